/*
 * Passes each modal dialog to the subclass's run(), or answers it Rejected, unshown, once
 * refuseFromNowOn() has been called.
 */
#include "ui/DialogRunner.h"

#include <QDialog>

namespace kestrix::ui {

int DialogRunner::exec(QDialog& dialog) {
    if (refusing_)
        return QDialog::Rejected;
    return run(dialog);
}

int ModalDialogRunner::run(QDialog& dialog) {
    return dialog.exec();
}

}  // namespace kestrix::ui
