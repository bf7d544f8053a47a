#pragma once

#include <string>

namespace kestrix {

// Answers a question can get; the buttons offered decide which are possible.
enum class Answer { Ok, Yes, No, Cancel, YesToAll, Replace, Append };

// YesCancelYesToAll and YesCancel are the questions after a failed item of a batch.
// ReplaceAppendCancel is the "Saving file" question about an existing file; its text is the file's
// name.
enum class Buttons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    YesNoCancelYesToAll,
    YesCancelYesToAll,
    YesCancel,
    ReplaceAppendCancel
};

enum class MessageKind { Information, Warning, Error, Confirmation };

// The one seam through which the logic talks to the user. The Qt main window implements it
// with real message boxes; tests implement it with a scripted fake.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    virtual Answer ask(MessageKind kind, const std::string& text, Buttons buttons) = 0;
    virtual void showMessage(MessageKind kind, const std::string& text) = 0;
    virtual void setStatus(const std::string& text) = 0;
    virtual std::string status() const = 0;
    // Progress of a batch run; total 0 hides it.
    virtual void setProgress(long long done, long long total) = 0;
    virtual void setBusy(bool busy) = 0;
    // Lets pending window events run: this is where Stop, Esc and criteria changes arrive.
    virtual void processEvents() = 0;
};

// A failure as the user is told of it: the program's own message, then the system's reason (a
// full disk, a FIFO where a file belongs) on a line of its own.
inline std::string withReason(const std::string& message, const std::string& reason) {
    return reason.empty() ? message : message + "\n" + reason;
}

}  // namespace kestrix
