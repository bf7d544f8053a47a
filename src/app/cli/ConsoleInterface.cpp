/*
 * Sends the console's output to standard error, where `ConsoleInterface` answers questions itself
 * and keeps the last status.
 */
#include "app/cli/ConsoleInterface.h"

#include <cstdio>

namespace kestrix::cli {

void printLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

void printLogLines(ActivityLog& log) {
    log.onChange = [&log](long long index) {
        // A negative index is ignored; setting `onChange` replaces any earlier handler.
        if (index >= 0) {
            printLine(log.lines()[std::size_t(index)]);
        }
    };
}

Answer ConsoleInterface::ask(MessageKind, const std::string& text, Buttons buttons) {
    if (buttons == Buttons::YesCancelYesToAll || buttons == Buttons::YesCancel) {
        // Cut before the last CR LF; with none, `rfind` gives npos and the whole text is kept.
        printLine(text.substr(0, text.rfind("\r\n")));
        return Answer::Yes;
    }
    if (verbose_) {
        printLine(text + " No");
    }
    return Answer::No;
}

void ConsoleInterface::showMessage(MessageKind kind, const std::string& text) {
    if (kind == MessageKind::Error) {
        errorShown_ = true;
    }
    printLine(text);
}

void ConsoleInterface::setStatus(const std::string& text) {
    status_ = text;
    if (verbose_) {
        printLine(text);
    }
}

}  // namespace kestrix::cli
