/*
 * Runs the built command-line program as a child process for end-to-end tests and builds file
 * trees with set times and modes. runCli captures standard output and error in temporary files,
 * gives the child a small fixed environment and /dev/null as input, and reports its exit code.
 * Tree adds stamped files, stamped links and modes on top of the shared temporary tree. Failed
 * system calls are thrown as std::system_error carrying errno.
 */
#include "CliHarness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace kestrix::e2e {

namespace {

// errno is read at the throw, so this must be called right after the failing call.
[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Reads "Y-M-D h:m:s" with an optional ".ms" as UTC, and fewer than six fields throw. The digits
// after the dot count milliseconds, so ".250" gives 250000000 nanoseconds.
timespec parseStamp(std::string_view text) {
    std::tm tm{};
    int millis = 0;
    std::string s(text);
    if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d.%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &millis) < 6) {
        throw std::invalid_argument("bad time stamp " + s);
    }
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return timespec{timegm(&tm), long(millis) * 1000000L};
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

CliRun runCli(const std::vector<std::string>& args, const std::string& workingDir,
              const std::vector<std::string>& environment) {
    // With files rather than pipes, the parent can wait for the exit first and read afterwards,
    // and the child never blocks on a full pipe.
    char outTemplate[] = "/tmp/kestrix-e2e-out-XXXXXX";
    char errTemplate[] = "/tmp/kestrix-e2e-err-XXXXXX";
    int outFd = mkstemp(outTemplate);
    int errFd = mkstemp(errTemplate);
    if (outFd < 0 || errFd < 0) {
        fail("mkstemp");
    }

    std::vector<std::string> argStore{KESTRIX_CLI};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStore) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::string path = std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "");
    // The child sees only these variables: UTC and the C locale keep times and messages
    // repeatable, and a caller's variable replaces one of the same name or is added.
    std::vector<std::string> envStore{"TZ=UTC0", "LC_ALL=C", path};
    for (const std::string& variable : environment) {
        const std::string name = variable.substr(0, variable.find('=') + 1);
        auto same = std::find_if(envStore.begin(), envStore.end(),
                                 [&](const std::string& v) { return v.rfind(name, 0) == 0; });
        if (same != envStore.end()) {
            *same = variable;
        } else {
            envStore.push_back(variable);
        }
    }
    std::vector<char*> envp;
    for (std::string& var : envStore) {
        envp.push_back(var.data());
    }
    envp.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) {
        fail("fork");
    }
    if (pid == 0) {
        int devNull = open("/dev/null", O_RDONLY);
        // A failed folder change or redirect makes the child exit 127, as does a failed execve; if
        // /dev/null cannot be opened, the first dup2 fails.
        if ((!workingDir.empty() && chdir(workingDir.c_str()) != 0) || dup2(devNull, 0) < 0 ||
            dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) {
            _exit(127);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The parent closes its copies, and the child keeps writing through its own descriptors.
    close(outFd);
    close(errFd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            fail("waitpid");
        }
    }

    CliRun run;
    // A child killed by a signal reports 128 plus the signal number, as a shell does.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readWhole(outTemplate);
    run.err = readWhole(errTemplate);
    unlink(outTemplate);
    unlink(errTemplate);
    return run;
}

void Tree::file(const std::string& relative, std::size_t size, std::string_view mtime) {
    fixture::TempTree::file(relative, size);
    stamp(relative, mtime);
}

void Tree::symlink(const std::string& relative, const std::string& target, std::string_view mtime) {
    if (::symlink(target.c_str(), path(relative).c_str()) != 0) {
        fail("symlink " + path(relative));
    }
    stamp(relative, mtime);
}

void Tree::stamp(const std::string& relative, std::string_view mtime) {
    // Access and modification times are both set; AT_SYMLINK_NOFOLLOW stamps a link itself, not
    // its target.
    timespec times[2] = {parseStamp(mtime), parseStamp(mtime)};
    if (utimensat(AT_FDCWD, path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        fail("utimensat " + path(relative));
    }
}

void Tree::chmod(const std::string& relative, unsigned mode) {
    if (::chmod(path(relative).c_str(), mode) != 0) {
        fail("chmod " + path(relative));
    }
}

// Each "@/" becomes root() with both characters consumed, so "x@/y" gives "x", then root(), then
// "y"; a lone "@" is copied.
std::string Tree::expand(std::string_view text) const {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "@/") {
            result += root();
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Splits on '\n' without an empty entry after a final newline, and carriage returns stay in the
// lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace kestrix::e2e
