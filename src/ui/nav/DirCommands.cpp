/*
 * Runs the three folder commands of the tree menu by handing the core directory commands a context
 * and callbacks that ask the user. Each slot first checks that neither the tree nor a scan or
 * batch is busy, then runs the core command inside host.runBatch. The core asks for input through
 * askNewDirectories or askNewName, which run modal dialogs through context.dialogs, and it can
 * reach NavCommands::scanChangedDir through the context. The create dialog is made once and
 * reused.
 */
#include "ui/nav/DirCommands.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>

#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/nav/CreateDirectoryDialog.h"
#include "ui/nav/NavCommands.h"
#include "ui/widgets/CommandActions.h"

namespace kestrix::ui {

DirCommands::DirCommands(const WindowContext& context, const ConfirmOptions& confirm,
                         NavCommands& navigation)
    : QObject(&context.window), context_(context), confirm_(confirm), navigation_(navigation) {
    createDirectory_ =
        addAction(QStringLiteral("Create directory"), QStringLiteral("CreateDirectory1"));
    renameDirectory_ =
        addAction(QStringLiteral("Rename directory"), QStringLiteral("Renamedirectory1"));
    deleteDirectory_ =
        addAction(QStringLiteral("Delete directory"), QStringLiteral("Deletedirectory1"));
    connect(createDirectory_, &QAction::triggered, this, &DirCommands::createDirectory);
    connect(renameDirectory_, &QAction::triggered, this, &DirCommands::renameDirectory);
    connect(deleteDirectory_, &QAction::triggered, this, &DirCommands::deleteDirectory);
}

DirCommands::~DirCommands() = default;

QAction* DirCommands::addAction(const QString& caption, const QString& name) {
    QAction* action = commandAction(this, caption, name);
    // NavCommands::updateEnabling reads this property and disables any tree-menu action that has
    // it while This PC is selected.
    action->setProperty("needsFolder", true);
    return action;
}

void DirCommands::createDialogs() {
    // Later calls do nothing, so the dialog and its help connection exist only once; the window is
    // its parent.
    if (dialog_ != nullptr)
        return;
    dialog_ = new CreateDirectoryDialog(&context_.window);
    connect(dialog_, &CreateDirectoryDialog::helpRequested, this, &DirCommands::helpRequested);
}

DirectoryCommandContext DirCommands::commandContext() {
    // The last member gives the core a way to run NavCommands::scanChangedDir.
    return {context_.state,
            context_.log,
            context_.fs,
            context_.ui,
            confirm_,
            navigation_.tree(),
            [this] { navigation_.scanChangedDir(); }};
}

// The tree takes no second command while one runs, and a scan or batch may be walking the
// folders these commands change.
bool DirCommands::treeFree() const {
    return !navigation_.tree().busy() && !context_.host.runActive();
}

void DirCommands::createDirectory() {
    if (!treeFree())
        return;
    // The dialog must exist before the core's callback reaches askNewDirectories, which uses
    // dialog_ without checking it.
    createDialogs();
    context_.host.runBatch([this] {
        createDirectoryCommand(commandContext(), [this](const std::string& current) {
            return askNewDirectories(current);
        });
        // The folder field is emptied after the core command returns, so the next showing starts
        // with no folder while the series fields keep their values.
        dialog_->clearDirectory();
    });
}

void DirCommands::renameDirectory() {
    if (!treeFree())
        return;
    context_.host.runBatch([this] {
        renameDirectoryCommand(
            commandContext(),
            [this](const std::string& caption, const std::string& prompt, const std::string& name) {
                return askNewName(caption, prompt, name);
            });
    });
}

void DirCommands::deleteDirectory() {
    if (!treeFree())
        return;
    context_.host.runBatch([this] { deleteDirectoryCommand(commandContext()); });
}

std::optional<NewDirectories> DirCommands::askNewDirectories(const std::string& current) {
    // prepare refreshes only the current-folder field. A cancelled dialog gives nullopt.
    dialog_->prepare(current);
    if (context_.dialogs.exec(*dialog_) != QDialog::Accepted)
        return std::nullopt;
    return dialog_->choices();
}

// The input box of Rename directory (RenameDirectoryInputBox). A name whose bytes are no valid
// UTF-8 shows with replacement characters: given back untouched, it is the folder's own name
// again, not one spelt with those characters.
std::optional<std::string> DirCommands::askNewName(const std::string& caption,
                                                   const std::string& prompt,
                                                   const std::string& name) {
    QInputDialog box(&context_.window);
    box.setObjectName(QStringLiteral("RenameDirectoryInputBox"));
    box.setWindowTitle(toShownLine(caption));
    box.setLabelText(toQString(prompt));
    box.setTextEchoMode(QLineEdit::Normal);
    // The shown text is kept so that the answer can be compared with it below.
    const QString shown = toQString(name);
    box.setTextValue(shown);
    if (context_.dialogs.exec(box) != QDialog::Accepted)
        return std::nullopt;
    if (box.textValue() == shown)
        return name;
    return toPathBytes(box.textValue());
}

}  // namespace kestrix::ui
