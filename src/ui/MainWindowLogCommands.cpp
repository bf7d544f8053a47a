// The commands of the "Log" tab: its context menu with "Find" (shared with the item list),
// "Delete selected", "Clear log" and "Save log".
#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>

#include "core/log/FindLines.h"
#include "core/log/LogFile.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/widgets/ItemListView.h"

namespace kestrix::ui {

void MainWindow::buildLogMenu() {
    logMenu_ = new QMenu(this);
    logMenu_->setObjectName(QStringLiteral("LogPopupMenu"));
    logMenu_->addAction(findAction_);
    const auto addCommand = [this](const QString& caption, const QString& name,
                                   void (MainWindow::*command)()) {
        QAction* action = logMenu_->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, command);
    };
    addCommand(QStringLiteral("Delete selected"), QStringLiteral("Deleteselected1"),
               &MainWindow::deleteSelectedClick);
    addCommand(QStringLiteral("Clear log"), QStringLiteral("Clearlog1"),
               &MainWindow::clearLogClick);
    addCommand(QStringLiteral("Save log"), QStringLiteral("Savelog1"), &MainWindow::saveLogClick);

    listBox2_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listBox2_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { logMenu_->popup(listBox2_->viewport()->mapToGlobal(at)); });
}

// Find1Click: selects the lines of the showing list that contain the text entered.
void MainWindow::findClick() {
    const bool inItems = listPages_->currentWidget() == listBox1_;
    const bool inLog = listPages_->currentWidget() == listBox2_;
    // A running scan holds back the lines it has found so far.
    if ((!inItems && !inLog) || (inItems && scanRunning()))
        return;
    const QString where = inItems ? QStringLiteral("Items") : QStringLiteral("Log");
    const std::optional<QString> typed =
        inputText(QStringLiteral("Find in ") + where, QStringLiteral("Enter text: "));
    const std::string text = typed ? toUtf8String(*typed) : std::string();
    if (inItems) {
        // The list view follows the core list's selection by itself.
        findInItems(items_, text, *this, log_);
        return;
    }
    std::vector<std::size_t> selected = logSelection();
    findInLog(log_, text, selected, *this);
    showLogSelection(selected);
}

void MainWindow::deleteSelectedClick() {
    log_.removeLines(logSelection());
}

void MainWindow::clearLogClick() {
    clearLog(log_, clock_);
}

// Savelog1Click: the save asks for the file, whatever the save at exit is set to do.
void MainWindow::saveLogClick() {
    saveLogFile(
        true, [this](const std::string& current) { return chooseLogFile(current); }, state_, log_,
        fs_, *this, clock_);
    focusScanComboOnScanTab();
}

std::optional<std::string> MainWindow::chooseLogFile(const std::string& current) {
    if (dialogScript_.saveLog)
        return dialogScript_.saveLog(current);
    // The question about an existing file comes afterwards, with Append among its answers.
    QFileDialog dialog(this, QStringLiteral("Write to filename"),
                       QFile::decodeName(QByteArray::fromStdString(current)),
                       QStringLiteral("Log files (*.log);;All files (*.*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("log"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return toPathBytes(dialog.selectedFiles().constFirst());
}

std::optional<QString> MainWindow::inputText(const QString& caption, const QString& prompt) {
    if (dialogScript_.inputText)
        return dialogScript_.inputText(caption, prompt);
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

// The log view's selected rows, in order.
std::vector<std::size_t> MainWindow::logSelection() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : listBox2_->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Selects exactly `rows` (in order) in the log view, in runs of neighbours, and brings the first
// of them into sight.
void MainWindow::showLogSelection(const std::vector<std::size_t>& rows) {
    const QAbstractItemModel* model = listBox2_->model();
    QItemSelection selection;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t first = rows[i];
        while (i + 1 < rows.size() && rows[i + 1] == rows[i] + 1)
            ++i;
        selection.select(model->index(static_cast<int>(first), 0),
                         model->index(static_cast<int>(rows[i]), 0));
    }
    listBox2_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty())
        listBox2_->scrollTo(model->index(static_cast<int>(rows.front()), 0));
}

}  // namespace kestrix::ui
