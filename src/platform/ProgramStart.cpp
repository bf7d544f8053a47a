/*
 * Starts a program unwaited by forking twice: the child opens a new session and forks the
 * grandchild that execs, then exits so the parent can reap it at once. Any fork or exec failure
 * comes back as an errno on a close-on-exec pipe, so only an empty read means exec succeeded.
 * fileUrl builds the URL that openWithAssociatedProgram hands to xdg-open.
 */
#include "platform/ProgramStart.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace kestrix {

namespace {

// In the forked child only async-signal-safe calls are made: the argument vector is built
// before the fork.
[[noreturn]] void runGrandchild(char* const* argv, int reportFd) {
    setsid();
    const pid_t grandchild = fork();
    if (grandchild < 0) {
        const int error = errno;
        (void)!write(reportFd, &error, sizeof error);
        _exit(1);
    }
    if (grandchild > 0)
        _exit(0);  // the grandchild is adopted by init, which reaps it
    execvp(argv[0], argv);
    const int error = errno;
    (void)!write(reportFd, &error, sizeof error);  // the pipe closes on a successful exec
    _exit(127);
}

}  // namespace

bool startDetachedProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int report[2];
    // With O_CLOEXEC the grandchild's copy of the write end closes on a successful exec, and that
    // is what ends the parent's read.
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        runGrandchild(argv.data(), report[1]);
    }
    // The parent must drop its own write end, or the read below would never see end of file.
    close(report[1]);
    int error = 0;
    ssize_t got;
    do {
        // Blocks until every write end is gone: zero bytes back means exec ran, while a full int
        // is the errno of the failed fork or exec.
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return got == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string fileUrl(const std::string& path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            url += c;
        } else {
            url += '%';
            // High nibble first, then low: a space, byte 0x20, becomes "%20".
            url += Hex[byte >> 4];
            url += Hex[byte & 0x0F];
        }
    }
    return url;
}

bool openWithAssociatedProgram(const std::string& path) {
    return startDetachedProgram("xdg-open", {fileUrl(path)});
}

}  // namespace kestrix
