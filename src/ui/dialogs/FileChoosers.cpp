/*
 * Wraps QFileDialog for the folder, list-file and program choosers. Each chooser sets up a dialog
 * on the stack, and run executes it through the DialogRunner and turns the first selected path
 * into bytes. Cancelling, or accepting with nothing selected, yields nullopt. Load and save share
 * one builder that differs only in title, objectName, accept mode and file mode.
 */
#include "ui/dialogs/FileChoosers.h"

#include <QDir>
#include <QFileDialog>

#include "core/base/Text.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"

namespace kestrix::ui {

namespace {

QString pathText(const std::string& path) {
    // Paths are held as raw bytes; QFile::decodeName turns them into a QString using the local
    // file-name encoding.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::optional<std::string> run(DialogRunner& dialogs, QFileDialog& dialog) {
    // Only the first selected file is returned; an accepted dialog with an empty selection counts
    // as cancelled.
    if (dialogs.exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return toPathBytes(dialog.selectedFiles().constFirst());
}

std::optional<std::string> chooseListFile(DialogRunner& dialogs, QWidget* parent,
                                          const std::string& current, bool save) {
    QFileDialog dialog(parent,
                       save ? QStringLiteral("Write to filename") : QStringLiteral("Load from..."));
    dialog.setObjectName(save ? QStringLiteral("SaveListDialog")
                              : QStringLiteral("LoadListDialog"));
    dialog.setNameFilters(
        {QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setDirectory(pathText(std::string(directoryPart(current))));
    dialog.selectFile(pathText(std::string(lastComponent(current))));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // No overwrite question here, because the caller's "Saving file" dialog asks whether to
        // replace or append afterwards.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        // With ExistingFile only a file that already exists can be accepted for loading.
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    return run(dialogs, dialog);
}

}  // namespace

std::optional<std::string> chooseFolder(DialogRunner& dialogs, QWidget* parent,
                                        const std::string& start) {
    // "This PC" has no folder of its own, so the chooser starts in the home folder instead.
    const QString folder = start == ThisPC ? QDir::homePath() : pathText(start);
    QFileDialog dialog(parent, QStringLiteral("Select Folder"), folder);
    dialog.setObjectName(QStringLiteral("SelectFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    // Directory mode together with ShowDirsOnly makes the result a folder, never a file.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return run(dialogs, dialog);
}

std::optional<std::string> chooseListToLoad(DialogRunner& dialogs, QWidget* parent,
                                            const std::string& current) {
    return chooseListFile(dialogs, parent, current, false);
}

std::optional<std::string> chooseListToSave(DialogRunner& dialogs, QWidget* parent,
                                            const std::string& current) {
    return chooseListFile(dialogs, parent, current, true);
}

std::optional<std::string> chooseProgram(DialogRunner& dialogs, QWidget* parent,
                                         const std::string& folder) {
    QFileDialog dialog(parent, QStringLiteral("Open with..."), pathText(folder));
    dialog.setObjectName(QStringLiteral("OpenWithDialog"));
    dialog.setNameFilters({QStringLiteral("Program files (*)"), QStringLiteral("All files (*.*)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialogs, dialog);
}

}  // namespace kestrix::ui
