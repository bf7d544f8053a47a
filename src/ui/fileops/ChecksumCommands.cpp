/*
 * Offers CRC32, MD5 and SHA256 as two actions each, differing only in objectName, and every action
 * leads to checksumSelectedItems. That runs the checksum command as a batch over the selected
 * items, keeps the resulting pairs in pairs_ while the ChecksumDialog is shown modally, and
 * empties them afterwards. During that showing the dialog's Save and Copy buttons work on pairs_,
 * and Verify checks a list file the user chooses. createDialogs is called on demand and builds the
 * dialog only once.
 */
#include "ui/fileops/ChecksumCommands.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <optional>

#include "core/fileops/ChecksumKind.h"
#include "core/fileops/ChecksumListFile.h"
#include "core/fileops/ChecksumVerify.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/fileops/ChecksumDialog.h"
#include "ui/fileops/VerifyResultsDialog.h"
#include "ui/models/ItemListModel.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

namespace {

// The most the clipboard is given of the list's text, in characters.
constexpr qsizetype ClipboardLimit = 1048576;

QString startFolder(const SessionState& state) {
    // "This PC" is not a folder, so an empty QString lets the file dialog choose its own starting
    // place.
    return state.selectedDir == ThisPC
               ? QString()
               : QFile::decodeName(QByteArray::fromStdString(state.selectedDir));
}

}  // namespace

ChecksumCommands::ChecksumCommands(const WindowContext& context)
    : QObject(&context.window), context_(context) {
    crc32_ = addAction(QStringLiteral("CRC32"), QStringLiteral("CRC322"), DigestKind::Crc32);
    crc32Context_ = addAction(QStringLiteral("CRC32"), QStringLiteral("CRC321"), DigestKind::Crc32);
    md5_ = addAction(QStringLiteral("MD5"), QStringLiteral("MD52"), DigestKind::Md5);
    md5Context_ = addAction(QStringLiteral("MD5"), QStringLiteral("MD53"), DigestKind::Md5);
    sha256_ = addAction(QStringLiteral("SHA256"), QStringLiteral("SHA2562"), DigestKind::Sha256);
    sha256Context_ =
        addAction(QStringLiteral("SHA256"), QStringLiteral("SHA2561"), DigestKind::Sha256);
}

ChecksumCommands::~ChecksumCommands() = default;

QAction* ChecksumCommands::addAction(const QString& caption, const QString& name, DigestKind kind) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    // The kind is captured by value, so each action always runs its own algorithm.
    connect(action, &QAction::triggered, this, [this, kind] { checksumSelectedItems(kind); });
    return action;
}

void ChecksumCommands::createDialogs() {
    // Later calls keep the existing dialog; without this check its signals would be connected
    // again and each button would fire twice.
    if (dialog_ != nullptr)
        return;
    dialog_ = new ChecksumDialog(&context_.window);
    connect(dialog_, &ChecksumDialog::saveClicked, this, &ChecksumCommands::save);
    connect(dialog_, &ChecksumDialog::copyClicked, this, &ChecksumCommands::copy);
    connect(dialog_, &ChecksumDialog::verifyClicked, this, &ChecksumCommands::verify);
}

void ChecksumCommands::setRunActive(bool active) {
    runActive_ = active;
}

BatchEnvironment ChecksumCommands::environment() {
    return BatchEnvironment{context_.state, context_.ui, context_.log, context_.clock};
}

void ChecksumCommands::checksumSelectedItems(DigestKind kind) {
    createDialogs();
    std::optional<ChecksumOutcome> outcome;
    // outcome is set only inside the lambda, so it stays empty when runBatch does not call it.
    context_.host.runBatch([&] {
        BatchEnvironment env = environment();
        outcome =
            checksumCommand(env, context_.fs, kind, context_.items, context_.state.sortOutput);
    });
    if (!outcome)
        return;  // another run was going on
    emit renameBarClearRequested();
    // pairs_ holds the results that Save and Copy use while the modal dialog is open.
    pairs_ = std::move(outcome->pairs);
    dialog_->showList(checksumTexts(kind), pairs_);
    context_.dialogs.exec(*dialog_);
    // Once the dialog closes, its list and pairs_ are emptied, so a large result is not kept until
    // the next run.
    dialog_->clearList();
    pairs_.clear();
}

void ChecksumCommands::save() {
    // The chooser is parented to the checksum dialog so it opens over it.
    QFileDialog dialog(dialog_, QStringLiteral("Save MD5"), startFolder(context_.state),
                       QStringLiteral("Text files (*.txt);;All files (*.*)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // Proposes Checksum.txt; the default suffix adds ".txt" to a name typed without one.
    dialog.selectFile(QStringLiteral("Checksum.txt"));
    if (context_.dialogs.exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::string file = toPathBytes(dialog.selectedFiles().constFirst());
    std::string error;
    // The dialog asked before overwriting, so an existing file is replaced.
    if (!saveChecksumList(context_.fs, file, pairs_, WriteMode::Replace, error))
        context_.ui.showMessage(MessageKind::Warning, withReason("Cannot write: " + file, error));
}

void ChecksumCommands::copy() {
    QString text = toQString(checksumListText(pairs_));
    // The limit counts QString characters; e.g. a text of 1,048,577 characters is cut to 1,048,576
    // and the warning follows.
    const bool truncated = text.size() > ClipboardLimit;
    if (truncated)
        text.truncate(ClipboardLimit);
    QGuiApplication::clipboard()->setText(text);
    if (truncated) {
        context_.ui.showMessage(MessageKind::Warning,
                                "Too many items selected, clipboard data truncated");
    }
}

void ChecksumCommands::verify() {
    QFileDialog chooser(dialog_, QStringLiteral("Verify checksums"), startFolder(context_.state),
                        QStringLiteral("Text files (*.txt);;All files (*.*)"));
    chooser.setObjectName(QStringLiteral("VerifyOpenDialog"));
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    if (context_.dialogs.exec(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const std::string listFile = toPathBytes(chooser.selectedFiles().constFirst());
    std::optional<VerifyOutcome> outcome;
    std::string error;
    context_.host.runBatch([&] {
        BatchEnvironment env = environment();
        outcome = verifyChecksumList(env, context_.fs, listFile, error);
    });
    // A missing outcome with an empty error shows nothing; otherwise the error text becomes the
    // warning.
    if (!outcome) {
        if (!error.empty())
            context_.ui.showMessage(MessageKind::Warning, error);
        return;
    }
    // The results dialog lives on the stack, parented to the checksum dialog, and is gone once it
    // closes.
    VerifyResultsDialog results(*outcome, dialog_);
    context_.dialogs.exec(results);
}

}  // namespace kestrix::ui
