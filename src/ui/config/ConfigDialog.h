#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigValues.h"
#include "core/config/SessionState.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace kestrix::ui {

class DialogRunner;

// "Kestrix - Configuration" (TForm4): six tabs of options beside a picture strip, and the
// buttons Reset, Save, OK, Cancel and Help. It binds its controls to ConfigValues in one place
// and runs nothing itself: the command that shows it answers Reset, Save, OK and the three
// Clear buttons. Its own small dialogs (the folder and font pickers) go through the runner it
// is given; a chosen font is stored in the session at once.
class ConfigDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 2040;

    ConfigDialog(SessionState& state, DialogRunner& dialogs, QWidget* parent = nullptr);

    // The activation: every control shows its value. In scan-to-file mode "AutoScan" and the
    // sort buttons are shut.
    void showValues(const ConfigValues& values);
    ConfigValues values() const;

signals:
    void resetClicked();
    void saveClicked();
    void okClicked();
    void clearBookmarksClicked();
    void clearAddressesClicked();
    void clearHistoryClicked();
    // A chosen folder whose name the field cannot hold unchanged.
    void pathNotAccessible(const std::string& path);
    // Help: the window opens `topic`.
    void helpRequested(int topic);

private:
    using Flag = bool& (*)(ConfigValues&);
    using Text = std::string& (*)(ConfigValues&);
    using Number = int& (*)(ConfigValues&);

    QWidget* buildPictureStrip();
    QWidget* buildSelectTab();
    QWidget* buildScanTab();
    QWidget* buildOutputTab();
    QWidget* buildInterfaceTab();
    QWidget* buildAdvancedTab();
    QWidget* buildKeysTab();
    QWidget* buildButtonRow();

    QCheckBox* addCheck(const QString& caption, const QString& name, Flag field);
    QAbstractButton* addRadio(QButtonGroup* group, const QString& caption, const QString& name,
                              Flag field);
    QLineEdit* addText(const QString& name, Text field);
    QSpinBox* addEntries(const QString& name, Number field);
    QComboBox* addSelector(const QString& name, const QStringList& entries, Number field);
    QWidget* folderRow(const QString& name, Text field, std::string SessionState::*start);

    void csvClicked(bool checked);
    void chooseFolder(QLineEdit* field, const std::string& start);
    void chooseFont(FontSpec& font, bool screen);

    SessionState& state_;
    DialogRunner& dialogs_;

    // The one place where controls and values meet.
    std::vector<std::pair<QAbstractButton*, Flag>> flags_;
    std::vector<std::pair<QLineEdit*, Text>> texts_;
    std::vector<std::pair<QSpinBox*, Number>> numbers_;
    std::vector<std::pair<QComboBox*, Number>> selectors_;
    std::vector<QButtonGroup*> radioGroups_;
    std::vector<std::pair<QAbstractButton*, Combine>> combineButtons_;
    std::vector<std::pair<QAbstractButton*, Layout>> sortButtons_;
    QComboBox* scanArgument_ = nullptr;
    QComboBox* delimiter_ = nullptr;
    QComboBox* sizeMinUnit_ = nullptr;
    QComboBox* sizeMaxUnit_ = nullptr;
    QCheckBox* autoScan_ = nullptr;
    QCheckBox* csv_ = nullptr;
    std::vector<QCheckBox*> csvGoverned_;  // off and shut while ".CSV settings" is on
};

}  // namespace kestrix::ui
