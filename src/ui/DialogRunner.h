#pragma once

class QDialog;

namespace kestrix::ui {

// How the main window and its command classes show a modal dialog, every one of them: the
// program's runner shows it to the user, a headless test's runner answers it through its
// controls, looked up by the dialog's objectName. A dialog that does not go through here cannot
// be answered in a test.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;

    // Shows `dialog` modally until it is answered and returns its result code (QDialog::Accepted,
    // QDialog::Rejected or the dialog's own). Once the window is closing no dialog opens any more:
    // each is answered Rejected, unseen, so that nothing holds the close up.
    int exec(QDialog& dialog);
    // The window is closing (asked during a run, or by a termination signal).
    void refuseFromNowOn() { refusing_ = true; }

protected:
    virtual int run(QDialog& dialog) = 0;

private:
    bool refusing_ = false;
};

// The program's runner: the dialog's own modal event loop.
class ModalDialogRunner final : public DialogRunner {
protected:
    int run(QDialog& dialog) override;
};

}  // namespace kestrix::ui
