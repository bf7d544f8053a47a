/*
 * A modal dialog that edits the session's output-file options kept in SessionState. On each show
 * that is not spontaneous, formShow copies the state into the controls. Save resolves and checks
 * the typed file name and, only when it is valid, writes every control back to the state and
 * accepts, so Cancel or a rejected name leaves the state as it was. The ".CSV settings" box
 * applies a preset: it changes the extension and delimiter, switches on quoting and titles, and
 * locks the header, statistics and scan-string boxes. The delimiter combo lists the
 * DelimiterChoices captions but also takes typed text, and a separator is matched to its caption
 * by position in that list.
 */
#include "ui/output/SaveAsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/base/AbsolutePath.h"
#include "core/base/Text.h"
#include "core/scan/OutputFile.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"

namespace kestrix::ui {

namespace {

QString fromBytes(const std::string& bytes) {
    // The stored name is bytes, and QFile::decodeName turns it into text with the platform's
    // file-name encoding.
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The delimiter list's item for a separator, or -1 when the separator is typed text.
int delimiterIndex(const std::string& separator) {
    // The count follows DelimiterChoices in the same order buildFormatBox fills the combo, so a
    // match is also the combo's item index.
    int index = 0;
    for (const DelimiterChoice& choice : DelimiterChoices) {
        if (separator == choice.separator)
            return index;
        ++index;
    }
    return -1;
}

}  // namespace

SaveAsDialog::SaveAsDialog(SessionState& state, DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Save as..."));
    setModal(true);

    auto* nameLabel = new QLabel(QStringLiteral("File name:"), this);
    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("FileNameEdit"));
    fileName_->setMinimumWidth(360);
    nameLabel->setBuddy(fileName_);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("Button1"));
    // Browse and Cancel are not auto-default, so Enter in the name field presses Save, the default
    // button.
    browse->setAutoDefault(false);
    // The button is as wide as four dots plus 16 pixels.
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);

    invalidName_ = new QLabel(QStringLiteral(" Invalid File name: re-enter "), this);
    invalidName_->setObjectName(QStringLiteral("InvalidNameNotice"));
    invalidName_->setStyleSheet(
        QStringLiteral("QLabel { color: white; background-color: red; font-weight: bold; }"));
    invalidName_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The notice stays hidden until a save is refused; formShow and saveClick hide it again.
    invalidName_->hide();

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("BitBtn1"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(fileName_, 1);
    nameRow->addWidget(browse);
    auto* options = new QHBoxLayout;
    options->addWidget(buildFormatBox());
    options->addWidget(buildFieldsBox());
    options->addWidget(buildExistingFileBox());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(invalidName_);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(options);
    layout->addLayout(buttons);
    // Sized before the window exists, so that showing it does not resize it again.
    layout->activate();

    connect(save, &QPushButton::clicked, this, &SaveAsDialog::saveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &SaveAsDialog::browseClick);
    // Only the CSV box acts when clicked; every other control is read in saveClick. Because
    // formShow uses setChecked, which does not emit clicked, showing the dialog never reapplies
    // the preset.
    connect(saveCSV_, &QCheckBox::clicked, this, &SaveAsDialog::csvSettingsClick);
}

QCheckBox* SaveAsDialog::addCheckBox(const QString& caption, const QString& name) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    return box;
}

QWidget* SaveAsDialog::buildFormatBox() {
    auto* group = new QGroupBox(this);
    auto* delimiterLabel = new QLabel(QStringLiteral("Delimiter"), group);
    delimiter_ = new QComboBox(group);
    delimiter_->setObjectName(QStringLiteral("DelimiterCombo"));
    // Typed text stays as edit text and is never added to the list, and with no completer a partly
    // typed word is not completed to a caption.
    delimiter_->setEditable(true);
    delimiter_->setInsertPolicy(QComboBox::NoInsert);
    delimiter_->setCompleter(nullptr);
    // Item i is choice i of DelimiterChoices; both delimiterIndex and saveClick depend on this
    // order.
    for (const DelimiterChoice& choice : DelimiterChoices)
        delimiter_->addItem(QString::fromLatin1(choice.caption));
    delimiterLabel->setBuddy(delimiter_);
    quotes_ = addCheckBox(QStringLiteral("Quoted strings"), QStringLiteral("QuotesCheck"));
    titles_ = addCheckBox(QStringLiteral("Title columns"), QStringLiteral("TitlesCheck"));
    headers_ = addCheckBox(QStringLiteral("Include Header"), QStringLiteral("HeadersCheck"));
    statistics_ =
        addCheckBox(QStringLiteral("Include Statistics"), QStringLiteral("StatisticsCheck"));
    saveCSV_ = addCheckBox(QStringLiteral(".CSV settings"), QStringLiteral("CheckBox10"));

    auto* layout = new QGridLayout(group);
    layout->addWidget(delimiterLabel, 0, 0);
    layout->addWidget(delimiter_, 0, 1);
    int row = 1;
    // The delimiter takes row 0, and each box spans both columns from row 1, so five boxes fill
    // rows 1 to 5. The stretch on row 6 keeps them at the top.
    for (QCheckBox* box : {quotes_, titles_, headers_, statistics_, saveCSV_})
        layout->addWidget(box, row++, 0, 1, 2);
    layout->setRowStretch(row, 1);
    return group;
}

QWidget* SaveAsDialog::buildFieldsBox() {
    auto* group = new QGroupBox(this);
    listScan_ = addCheckBox(QStringLiteral("Include Scan string"), QStringLiteral("ListScanCheck"));
    listAttr_ = addCheckBox(QStringLiteral("Include Attribute"), QStringLiteral("ListAttrCheck"));
    listVolume_ = addCheckBox(QStringLiteral("Include Volume"), QStringLiteral("ListVolumeCheck"));
    listPath_ = addCheckBox(QStringLiteral("Include Pathname"), QStringLiteral("ListPathCheck"));
    listSize_ = addCheckBox(QStringLiteral("Include FileSize"), QStringLiteral("ListSizeCheck"));
    listDate_ = addCheckBox(QStringLiteral("Include FileDate"), QStringLiteral("ListDateCheck"));
    gluePath_ = addCheckBox(QStringLiteral("Glue Path\\Filename"), QStringLiteral("GluePathCheck"));
    auto* layout = new QVBoxLayout(group);
    for (QCheckBox* box :
         {listScan_, listAttr_, listVolume_, listPath_, listSize_, listDate_, gluePath_})
        layout->addWidget(box);
    layout->addStretch();
    return group;
}

QWidget* SaveAsDialog::buildExistingFileBox() {
    auto* group = new QGroupBox(QStringLiteral("Existing file"), this);
    // The three radio buttons share one group box as parent, so Qt keeps them mutually exclusive
    // without a button group.
    prompt_ = new QRadioButton(QStringLiteral("Prompt"), group);
    prompt_->setObjectName(QStringLiteral("PromptRadio"));
    append_ = new QRadioButton(QStringLiteral("Append "), group);
    append_->setObjectName(QStringLiteral("AppendRadio"));
    replace_ = new QRadioButton(QStringLiteral("Replace"), group);
    replace_->setObjectName(QStringLiteral("ReplaceRadio"));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(prompt_);
    layout->addWidget(append_);
    layout->addWidget(replace_);
    layout->addStretch();
    return group;
}

void SaveAsDialog::showEvent(QShowEvent* event) {
    // A window shown again after being minimised keeps what the user has entered.
    if (!event->spontaneous())
        formShow();
    QDialog::showEvent(event);
}

// FormShow: the controls show the session's output options.
void SaveAsDialog::formShow() {
    invalidName_->hide();
    fileName_->setText(fromBytes(state_.saveName));
    const int index = delimiterIndex(state_.outputSep);
    // For typed text the index is -1, which clears the list selection before the stored text is
    // put into the edit field.
    delimiter_->setCurrentIndex(index);
    if (index < 0)
        delimiter_->setEditText(toQString(state_.outputSep));
    quotes_->setChecked(state_.quotes);
    titles_->setChecked(state_.titles);
    headers_->setChecked(state_.headers);
    statistics_->setChecked(state_.statistics);
    saveCSV_->setChecked(state_.saveCSV);
    listScan_->setChecked(state_.listScan);
    listAttr_->setChecked(state_.listAttr);
    listVolume_->setChecked(state_.listVolume);
    listPath_->setChecked(state_.listPath);
    listSize_->setChecked(state_.listSize);
    listDate_->setChecked(state_.listDate);
    gluePath_->setChecked(state_.gluePath);
    // The CSV preset keeps the blocks it switched off out of reach.
    for (QCheckBox* box : {headers_, statistics_, listScan_})
        box->setEnabled(!state_.saveCSV);
    // Replace takes priority over Append, and Prompt is used when neither is set, so exactly one
    // radio is checked whatever combination of flags the state holds.
    if (state_.outFileReplace) {
        replace_->setChecked(true);
    } else if (state_.outFileAppend) {
        append_->setChecked(true);
    } else {
        prompt_->setChecked(true);
    }
    fileName_->setFocus();
}

// BitBtn1Click: an invalid name keeps the dialog open with its notice.
void SaveAsDialog::saveClick() {
    invalidName_->hide();
    // A relative name is taken in the folder of the file named before (else the documents
    // folder), "~" in the home folder.
    const std::string typed = toPathBytes(fileName_->text());
    // A previous folder that does not start with "/" is not used as the base; the documents folder
    // takes its place.
    const std::string previous(directoryPart(state_.saveName));
    const std::string name = absoluteTypedPath(
        typed, state_.homeDir, startsWith(previous, "/") ? previous : state_.myDocs);
    // The typed text must pass isValidFileName, and the resolved path must not be empty. Nothing
    // has been written to the state before this check, so a refused name changes nothing.
    if (!isValidFileName(typed) || name.empty()) {
        invalidName_->show();
        fileName_->setFocus();
        return;
    }
    state_.saveName = name;
    // A typed text that names a list item stands for that item's delimiter.
    const QString delimiter = delimiter_->currentText();
    // The match is exact and case-sensitive. Typing a caption exactly, as in COMMA, stores that
    // choice's separator; any other text, such as "comma", is stored as it stands.
    const int index = delimiter_->findText(delimiter, Qt::MatchExactly | Qt::MatchCaseSensitive);
    state_.outputSep =
        index >= 0 ? std::string(DelimiterChoices[index].separator) : toUtf8String(delimiter);
    state_.quotes = quotes_->isChecked();
    state_.titles = titles_->isChecked();
    state_.headers = headers_->isChecked();
    state_.statistics = statistics_->isChecked();
    state_.saveCSV = saveCSV_->isChecked();
    state_.listScan = listScan_->isChecked();
    state_.listAttr = listAttr_->isChecked();
    state_.listVolume = listVolume_->isChecked();
    state_.listPath = listPath_->isChecked();
    state_.listSize = listSize_->isChecked();
    state_.listDate = listDate_->isChecked();
    state_.gluePath = gluePath_->isChecked();
    // formShow always checks one radio, so after a save exactly one of the three flags is true.
    state_.outFilePrompt = prompt_->isChecked();
    state_.outFileAppend = append_->isChecked();
    state_.outFileReplace = replace_->isChecked();
    // accept comes only after the state has been written, so a caller that sees Accepted finds the
    // new options already in place.
    accept();
}

// Button1Click: picks the file with the platform's save-file dialog.
void SaveAsDialog::browseClick() {
    // The filter follows the CSV box as it is now checked, not the saved option.
    const QString types = saveCSV_->isChecked() ? QStringLiteral("Text files (*.csv)")
                                                : QStringLiteral("Text files (*.txt)");
    QFileDialog dialog(this, QStringLiteral("Write to filename"), fileName_->text(),
                       types + QStringLiteral(";;All files (*.*)"));
    dialog.setObjectName(QStringLiteral("OutputFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The platform dialog does not ask about overwriting; what happens to an existing file is left
    // to the "Existing file" choice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialogs_.exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        fileName_->setText(dialog.selectedFiles().constFirst());
}

// CheckBox10Click: the preset for comma-separated files, and back.
void SaveAsDialog::csvSettingsClick(bool checked) {
    changeExtension(checked ? QStringLiteral(".csv") : QStringLiteral(".txt"));
    // The delimiter moves to the COMMA item when checked and back to the TAB item when unchecked.
    delimiter_->setCurrentIndex(
        delimiter_->findText(checked ? QStringLiteral("COMMA") : QStringLiteral("TAB")));
    // Quotes and titles are only switched on; unchecking leaves them as they are.
    if (checked) {
        quotes_->setChecked(true);
        titles_->setChecked(true);
    }
    for (QCheckBox* box : {headers_, statistics_, listScan_}) {
        // When checked, the three boxes are cleared and locked. When unchecked, they are unlocked
        // but stay cleared.
        if (checked)
            box->setChecked(false);
        box->setEnabled(!checked);
    }
}

// The extension is what follows the last point of the name part; a name without one gets it.
void SaveAsDialog::changeExtension(const QString& extension) {
    QString name = fileName_->text();
    if (name.isEmpty())
        return;
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    // A point counts only if it comes after the last slash. "/tmp/list.txt" becomes
    // "/tmp/list.csv", while in "/tmp/a.b/list" the point falls before the slash, so the result is
    // "/tmp/a.b/list.csv".
    if (point > slash)
        name.truncate(point);
    fileName_->setText(name + extension);
}

}  // namespace kestrix::ui
