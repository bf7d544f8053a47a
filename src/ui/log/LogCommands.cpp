/*
 * Wires the log's actions and context menu to the log core functions, using the list pages' log
 * view for selection. find decides which list is showing and asks for text. It then either lets
 * the item list search itself, or turns the log view's selected rows into a sorted index vector,
 * hands it to findInLog and writes the result back as the view's selection. The two switch actions
 * write their settings to the log when triggered and are re-checked from it by showSwitches, so
 * the log stays the one source of their state. buildLogMenu must run before addPrintLogAction,
 * which inserts before saveLog_.
 */
#include "ui/log/LogCommands.h"

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <algorithm>

#include "core/log/FindLines.h"
#include "core/log/LogFile.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/widgets/CommandActions.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

LogCommands::LogCommands(const WindowContext& context, ListPages& lists)
    : QObject(&context.window), context_(context), lists_(lists) {
    find_ = commandAction(this, QStringLiteral("Find"), QStringLiteral("Find1"));
    connect(find_, &QAction::triggered, this, &LogCommands::find);

    stopwatch_ =
        commandAction(this, QStringLiteral("Log Stopwatch"), QStringLiteral("LogStopwatch1"));
    stopwatch_->setCheckable(true);
    // triggered carries the new checked state after the click.
    connect(stopwatch_, &QAction::triggered, this,
            [this](bool on) { context_.log.setLogStopwatch(on); });
    logAll_ = commandAction(this, QStringLiteral("Log all commands"), QStringLiteral("LogAll1"));
    logAll_->setCheckable(true);
    // Checking "Log all commands" checks "Log Stopwatch" too.
    connect(logAll_, &QAction::triggered, this, [this](bool on) {
        context_.log.setLogAll(on);
        // Re-reading both switches shows any change setLogAll made to the stopwatch. setChecked
        // does not emit triggered, so this does not call back into the log.
        showSwitches();
    });
    // Sets the first check marks from the log's current settings.
    showSwitches();

    buildLogMenu();
}

void LogCommands::buildLogMenu() {
    logMenu_ = new QMenu(&context_.window);
    logMenu_->setObjectName(QStringLiteral("LogPopupMenu"));
    // The same Find action sits in this menu and elsewhere, so every place runs one command.
    logMenu_->addAction(find_);
    const auto addCommand = [this](const QString& caption, const QString& name,
                                   void (LogCommands::*command)()) {
        QAction* action = commandAction(this, caption, name);
        logMenu_->addAction(action);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    addCommand(QStringLiteral("Delete selected"), QStringLiteral("Deleteselected1"),
               &LogCommands::deleteSelected);
    addCommand(QStringLiteral("Clear log"), QStringLiteral("Clearlog1"), &LogCommands::clearLog);
    // Kept as the anchor before which addPrintLogAction inserts.
    saveLog_ =
        addCommand(QStringLiteral("Save log"), QStringLiteral("Savelog1"), &LogCommands::saveLog);

    QListView* view = lists_.logView();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { logMenu_->popup(view->viewport()->mapToGlobal(at)); });
}

void LogCommands::addPrintLogAction(QAction* action) {
    logMenu_->insertAction(saveLog_, action);
}

void LogCommands::showSwitches() {
    stopwatch_->setChecked(context_.log.logStopwatch());
    logAll_->setChecked(context_.log.logAll());
}

// Find1Click: selects the lines of the showing list that contain the text entered.
void LogCommands::find() {
    const bool inItems = lists_.itemsShowing();
    const bool inLog = lists_.logShowing();
    // A running scan holds back the lines it has found so far.
    if ((!inItems && !inLog) || (inItems && context_.host.runActive()))
        return;
    const std::optional<QString> typed = askFindText(
        QStringLiteral("Find in ") + (inItems ? QStringLiteral("Items") : QStringLiteral("Log")));
    // A cancelled box gives an empty text, which is still passed on.
    const std::string text = typed ? toUtf8String(*typed) : std::string();
    if (inItems) {
        // The list view follows the core list's selection by itself.
        findInItems(context_.items, text, context_.ui, context_.log);
        return;
    }
    // selected goes to findInLog as a vector it may change; whatever it holds afterwards becomes
    // the view's selection.
    std::vector<std::size_t> selected = logSelection();
    findInLog(context_.log, text, selected, context_.ui);
    showLogSelection(selected);
}

void LogCommands::deleteSelected() {
    // The rows arrive sorted from logSelection.
    context_.log.removeLines(logSelection());
}

void LogCommands::clearLog() {
    kestrix::clearLog(context_.log, context_.clock);
}

// Savelog1Click: the save asks for the file, whatever the save at exit is set to do.
void LogCommands::saveLog() {
    saveLogFile(
        true, [this](const std::string& current) { return chooseLogFile(current); }, context_.state,
        context_.log, context_.fs, context_.ui, context_.clock);
    // After saving, focus goes back to the scan combo on the Scan tab.
    context_.host.focusScanComboOnScanTab();
}

// The input box of Find; nothing when it is cancelled.
std::optional<QString> LogCommands::askFindText(const QString& caption) {
    // The box lives on the stack and runs through the dialog runner; only an accepted box yields
    // its text.
    QInputDialog box(&context_.window);
    box.setObjectName(QStringLiteral("FindInputBox"));
    box.setWindowTitle(caption);
    box.setLabelText(QStringLiteral("Enter text: "));
    box.setTextEchoMode(QLineEdit::Normal);
    if (context_.dialogs.exec(box) != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<std::string> LogCommands::chooseLogFile(const std::string& current) {
    // The question about an existing file comes afterwards, with Append among its answers.
    QFileDialog dialog(&context_.window, QStringLiteral("Write to filename"),
                       QFile::decodeName(QByteArray::fromStdString(current)),
                       QStringLiteral("Log files (*.log);;All files (*.*)"));
    dialog.setObjectName(QStringLiteral("SaveLogDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Overwrite confirmation is off here, and the default suffix adds .log when the typed name has
    // none.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("log"));
    if (context_.dialogs.exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The first chosen name is converted back to path bytes.
    return toPathBytes(dialog.selectedFiles().constFirst());
}

// The log view's selected rows, in order.
std::vector<std::size_t> LogCommands::logSelection() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : lists_.logView()->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    // selectedRows follows the order in which ranges were selected, not row order, so sorting
    // gives callers ascending rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Selects exactly `rows` (in order) in the log view, in runs of neighbours, and brings the first
// of them into sight.
void LogCommands::showLogSelection(const std::vector<std::size_t>& rows) {
    QListView* view = lists_.logView();
    const QAbstractItemModel* model = view->model();
    QItemSelection selection;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t first = rows[i];
        // Walks forward while rows stay consecutive, so each run becomes one selection range. For
        // example, rows 2, 3, 4 and 9 give the ranges 2–4 and 9–9.
        while (i + 1 < rows.size() && rows[i + 1] == rows[i] + 1)
            ++i;
        selection.select(model->index(static_cast<int>(first), 0),
                         model->index(static_cast<int>(rows[i]), 0));
    }
    // ClearAndSelect drops the old selection so the view shows exactly these rows; an empty vector
    // clears it.
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty())
        view->scrollTo(model->index(static_cast<int>(rows.front()), 0));
}

}  // namespace kestrix::ui
