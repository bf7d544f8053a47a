#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace kestrix {

namespace {

int writeEnd = -1;

extern "C" void onTerminationSignal(int signal) {
    // Only async-signal-safe calls here: one byte on the pipe, errno kept for the code we broke
    // into. A full pipe already holds a wake-up, so a failed write loses nothing.
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

int watchTerminationSignals() {
    static const int readEnd = [] {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return -1;
        writeEnd = ends[1];
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            ::sigaction(signal, &action, nullptr);
        return ends[0];
    }();
    return readEnd;
}

int takeTerminationSignal(int fd) {
    int last = 0;
    char bytes[64];
    ssize_t n;
    while ((n = ::read(fd, bytes, sizeof bytes)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            last = static_cast<unsigned char>(bytes[n - 1]);
    }
    return last;
}

std::string terminationSignalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        case SIGINT:
            return "SIGINT";
        default:
            return std::to_string(signal);
    }
}

}  // namespace kestrix
