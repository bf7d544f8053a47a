/*
 * Implements the Join / Split dialog. prepareJoin or prepareSplit fills it before each opening,
 * and showEvent resets the counters and buttons. The run button dispatches on its own caption.
 * runJoin checks the output against the inputs and asks Replace or Append for an existing output;
 * runSplit checks Max. Size and lists parts as they are written. Both core runs report through
 * showProgress, which pumps events so that the close button can set `cancelled_` mid-run. A
 * finished run turns the close button into OK and disables the run button.
 */
#include "ui/fileops/SplitJoinDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>

#include "core/base/Text.h"
#include "core/fileops/JoinFiles.h"
#include "core/fileops/SplitFile.h"
#include "core/fileops/SplitJoinNames.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"

namespace kestrix::ui {

namespace {

QLineEdit* addDisplay(QFormLayout& form, const QString& label, const char* name) {
    auto* display = new QLineEdit;
    display->setObjectName(QString::fromLatin1(name));
    display->setReadOnly(true);
    form.addRow(label, display);
    return display;
}

// Not auto-default, so Enter in an edit does not press any of these buttons.
QPushButton* makeButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The Max. Size text as kilobytes: a whole number from 1 to MaxPartKilobytes.
bool parseKilobytes(const std::string& text, std::uint64_t& kilobytes) {
    // from_chars must use all of the text without overflow. Example: "0" fails the lower bound,
    // "1440" passes as long as it is not above MaxPartKilobytes.
    if (!isDecimalDigits(text))
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), kilobytes);
    return ec == std::errc() && end == text.data() + text.size() && kilobytes >= 1 &&
           kilobytes <= MaxPartKilobytes;
}

}  // namespace

SplitJoinDialog::SplitJoinDialog(FileSystem& fs, UserInterface& ui, DialogRunner& dialogs,
                                 QWidget* parent)
    : QDialog(parent), fs_(fs), ui_(ui), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TForm15"));
    setMinimumSize(186, 410);

    fileNameEdit_ = new QLineEdit;
    fileNameEdit_->setObjectName(QStringLiteral("LabeledEdit1"));
    QPushButton* browse = makeButton(QStringLiteral("..."), "Button3");
    connect(browse, &QPushButton::clicked, this, &SplitJoinDialog::chooseFileName);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(fileNameEdit_, 1);
    nameRow->addWidget(browse);

    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("ListBox1"));
    // One current row at a time, the row Up and Down move.
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QPushButton* up = makeButton(QStringLiteral("Up"), "Button1");
    QPushButton* down = makeButton(QStringLiteral("Down"), "Button2");
    connect(up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveSelected(1); });
    auto* order = new QHBoxLayout;
    order->addWidget(up);
    order->addWidget(down);

    auto* form = new QFormLayout;
    maxSize_ = new QLineEdit;
    maxSize_->setObjectName(QStringLiteral("LabeledEdit6"));
    form->addRow(QStringLiteral("Max. Size (Kb)"), maxSize_);
    run_ = makeButton(QStringLiteral("Join"), "Button4");
    connect(run_, &QPushButton::clicked, this, &SplitJoinDialog::runClicked);
    form->addRow(run_);
    filesRead_ = addDisplay(*form, QStringLiteral("Files read"), "LabeledEdit2");
    bytesRead_ = addDisplay(*form, QStringLiteral("Bytes read"), "LabeledEdit3");
    filesWritten_ = addDisplay(*form, QStringLiteral("Files written"), "LabeledEdit5");
    bytesWritten_ = addDisplay(*form, QStringLiteral("Bytes written"), "LabeledEdit4");

    cancelledPanel_ = new QLabel(QStringLiteral("Cancelled"));
    cancelledPanel_->setObjectName(QStringLiteral("Panel1"));
    cancelledPanel_->setAlignment(Qt::AlignCenter);
    cancelledPanel_->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
    close_ = makeButton(QStringLiteral("Cancel"), "BitBtn1");
    connect(close_, &QPushButton::clicked, this, &SplitJoinDialog::closeClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Filename: ")));
    layout->addLayout(nameRow);
    layout->addWidget(list_, 1);
    layout->addLayout(order);
    layout->addLayout(form);
    layout->addWidget(cancelledPanel_);
    layout->addWidget(close_);
}

// Keeps the given bytes beside the shown text so that fileName() can return them unchanged.
void SplitJoinDialog::prepare(const QString& caption, const std::string& fileName) {
    list_->clear();
    setWindowTitle(caption);
    run_->setText(caption);
    fileNameBytes_ = fileName;
    fileNameEdit_->setText(toQString(fileName));
}

void SplitJoinDialog::prepareJoin(const std::vector<std::string>& inputs) {
    // With no inputs the output name is empty.
    prepare(QStringLiteral("Join"), inputs.empty() ? std::string() : joinedName(inputs.front()));
    for (const std::string& input : inputs)
        addPath(input);
}

void SplitJoinDialog::prepareSplit(const std::string& source) {
    prepare(QStringLiteral("Split"), source);
}

QString SplitJoinDialog::runCaption() const {
    return run_->text();
}

void SplitJoinDialog::addPath(const std::string& path) {
    auto* item = new QListWidgetItem(toShownLine(path), list_);
    // The exact path bytes ride in UserRole, so listedPaths returns them whatever the shown line
    // looks like.
    item->setData(Qt::UserRole, QByteArray::fromStdString(path));
}

std::vector<std::string> SplitJoinDialog::listedPaths() const {
    std::vector<std::string> paths;
    for (int row = 0; row < list_->count(); ++row)
        paths.push_back(list_->item(row)->data(Qt::UserRole).toByteArray().toStdString());
    return paths;
}

std::string SplitJoinDialog::fileName() const {
    // A name that is no valid UTF-8 cannot go through the edit unchanged: while the edit shows
    // the name it was given, that name's bytes are used.
    return fileNameEdit_->text() == toQString(fileNameBytes_) ? fileNameBytes_
                                                              : toPathBytes(fileNameEdit_->text());
}

// Runs on every showing, so a reused dialog starts with the Cancel look, empty counters and an
// enabled run button.
void SplitJoinDialog::showEvent(QShowEvent* event) {
    activate();
    QDialog::showEvent(event);
}

void SplitJoinDialog::activate() {
    setOkLook(false);
    cancelled_ = false;
    cancelledPanel_->hide();
    run_->setEnabled(true);
    for (QLineEdit* display : {filesRead_, bytesRead_, filesWritten_, bytesWritten_})
        display->clear();
}

void SplitJoinDialog::setOkLook(bool ok) {
    okLook_ = ok;
    close_->setText(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
}

void SplitJoinDialog::moveSelected(int step) {
    const int row = list_->currentRow();
    const int target = row + step;
    // Example: with 3 rows and row 2 current, Down gives target 3 and nothing moves; the current
    // row must also be selected.
    if (row < 0 || !list_->currentItem()->isSelected() || target < 0 || target >= list_->count())
        return;
    // Taking and reinserting the item keeps its UserRole path; the current row follows it.
    QListWidgetItem* item = list_->takeItem(row);
    list_->insertItem(target, item);
    list_->setCurrentRow(target);
}

void SplitJoinDialog::chooseFileName() {
    QFileDialog dialog(this, QStringLiteral("Save file"), fileNameEdit_->text());
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the join asks Replace or Append
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialogs_.exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The bytes are stored with the shown name, so fileName() uses them while the edit stays
    // unchanged.
    fileNameBytes_ = toPathBytes(dialog.selectedFiles().constFirst());
    fileNameEdit_->setText(dialog.selectedFiles().constFirst());
}

// In the OK look one press closes. In the Cancel look it sets the flag that stops a run, shows the
// panel and switches to OK, so a second press closes.
void SplitJoinDialog::closeClicked() {
    if (okLook_) {
        accept();
        return;
    }
    cancelled_ = true;
    cancelledPanel_->show();
    setOkLook(true);
}

void SplitJoinDialog::reject() {
    // Set before closing, so a run still calling showProgress gets false and stops.
    cancelled_ = true;
    QDialog::reject();
}

void SplitJoinDialog::keyPressEvent(QKeyEvent* event) {
    // Unmodified Esc goes through closeClicked instead of QDialog's own reject.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SplitJoinDialog::runClicked() {
    // The caption set in prepare decides between join and split.
    if (run_->text() == QStringLiteral("Join"))
        runJoin();
    else
        runSplit();
}

void SplitJoinDialog::showCounts(const SplitJoinCounts& counts) {
    filesRead_->setText(QString::number(counts.filesRead));
    bytesRead_->setText(QString::number(counts.bytesRead));
    filesWritten_->setText(QString::number(counts.filesWritten));
    bytesWritten_->setText(QString::number(counts.bytesWritten));
}

bool SplitJoinDialog::showProgress(const SplitJoinCounts& counts) {
    showCounts(counts);
    // Lets clicks on the close button be handled during the run; the returned flag is the run's
    // go-ahead.
    ui_.processEvents();
    return !cancelled_;
}

void SplitJoinDialog::runJoin() {
    const std::vector<std::string> inputs = listedPaths();
    const std::string output = fileName();
    bool refused = false;
    // Every message is shown, and any one of them refuses the join.
    for (const std::string& message : inputsSameAsOutput(fs_, inputs, output)) {
        ui_.showMessage(MessageKind::Error, message);
        refused = true;
    }
    WriteMode mode = WriteMode::Create;
    if (!refused && fs_.exists(output)) {
        const Answer answer =
            ui_.ask(MessageKind::Confirmation, output, Buttons::ReplaceAppendCancel);
        refused = answer == Answer::Cancel;
        // Cancel also sets Replace here, but the join is then refused and the mode is never used.
        mode = answer == Answer::Append ? WriteMode::Append : WriteMode::Replace;
    }
    SplitJoinResult result;
    if (!refused) {
        ui_.setBusy(true);
        result = joinFiles(fs_, inputs, output, mode,
                           [this](const SplitJoinCounts& counts) { return showProgress(counts); });
        ui_.setBusy(false);
        for (const std::string& message : result.messages)
            ui_.showMessage(MessageKind::Error, message);
        // A core refusal is handled like the checks above: zeroed counters, the Cancel look and an
        // enabled run button, so the join can be tried again.
        refused = result.outcome == SplitJoinOutcome::Refused;
    }
    if (refused) {
        showCounts({});
        setOkLook(false);
        return;
    }
    showCounts(result.counts);
    setOkLook(true);
    // Disabled, so each opening runs at most one successful join.
    run_->setEnabled(false);
}

void SplitJoinDialog::runSplit() {
    // The counters are cleared even when the size check fails.
    showCounts({});
    std::uint64_t kilobytes = 0;
    if (!parseKilobytes(toUtf8String(maxSize_->text()), kilobytes)) {
        ui_.showMessage(MessageKind::Error, "Max. Size (Kb) must be a whole number from 1 to " +
                                                std::to_string(MaxPartKilobytes));
        return;
    }
    list_->clear();
    const std::string source = fileName();
    // Lists the parts that already exist and asks Yes or No; only Yes lets the split replace them.
    const auto mayReplace = [this](const std::vector<std::string>& existing) {
        std::string text = "These parts exist already:\n";
        for (const std::string& part : existing)
            text += displayText(part) + "\n";
        text += "Replace them?";
        return ui_.ask(MessageKind::Confirmation, text, Buttons::YesNo) == Answer::Yes;
    };
    ui_.setBusy(true);
    const SplitJoinResult result =
        splitFile(fs_, source, kilobytes * 1024, mayReplace, [&](const SplitJoinCounts& counts) {
            // Adds one line per newly written part, numbered from 1. Example: 3 written with 1
            // listed adds parts 2 and 3.
            while (static_cast<std::uint64_t>(list_->count()) < counts.filesWritten)
                addPath(partName(source, static_cast<std::uint64_t>(list_->count()) + 1));
            return showProgress(counts);
        });
    ui_.setBusy(false);
    // The live lines are replaced by the parts the core reports.
    list_->clear();
    for (const std::string& part : result.parts)
        addPath(part);
    for (const std::string& message : result.messages)
        ui_.showMessage(MessageKind::Error, message);
    // A refused split keeps the Cancel look and an enabled run button.
    if (result.outcome == SplitJoinOutcome::Refused)
        return;
    showCounts(result.counts);
    setOkLook(true);
    run_->setEnabled(false);
}

}  // namespace kestrix::ui
