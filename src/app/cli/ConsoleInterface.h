#pragma once

#include <string>

#include "core/base/UserInterface.h"
#include "core/log/ActivityLog.h"

namespace kestrix::cli {

// The user as a console sees it: messages go to standard error, questions answer themselves,
// and there are no window events to let through.
class ConsoleInterface : public UserInterface {
public:
    explicit ConsoleInterface(bool verbose) : verbose_(verbose) {}

    // Nobody is there to answer. The question after a failed item of a batch (Yes, Cancel and
    // perhaps Yes to All) is told without its last line, the one that asks, and answered Yes: every
    // failure is told and the run goes on, as a shell command over many files does. Any other
    // question is answered No: the one a scan asks is whether to go on past the item limit, and
    // stopping there is what --limit asks for.
    Answer ask(MessageKind kind, const std::string& text, Buttons buttons) override;
    void showMessage(MessageKind kind, const std::string& text) override;
    void setStatus(const std::string& text) override;
    std::string status() const override { return status_; }
    void setProgress(long long, long long) override {}
    void setBusy(bool) override {}
    void processEvents() override {}

    bool verbose() const { return verbose_; }
    // An error was shown: the scan ended on an invalid mask, expression or size.
    bool errorShown() const { return errorShown_; }

private:
    bool verbose_;
    bool errorShown_ = false;
    std::string status_;
};

// Writes `text` and a line feed to standard error, bytes as they are.
void printLine(const std::string& text);

// From now on, every line added to `log` is also printed on standard error.
void printLogLines(ActivityLog& log);

}  // namespace kestrix::cli
