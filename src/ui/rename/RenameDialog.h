#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/config/SessionState.h"
#include "core/rename/RenameRules.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace kestrix::ui {

// "Rename" (TForm11): one set of rename rules in five groups, (1) Filename, (2) Path,
// (3) Extension, (4) Text and (5) Template, plus "Remember parameters ". It only collects the
// rules: OK checks them and closes, and the command that showed it reads them with rules().
// Unless "Remember parameters " is on, every opening starts from the defaults, except the
// opening after a cancelled preview, which keeps the rules the user is working on.
class RenameDialog : public QDialog {
    Q_OBJECT

public:
    // The help topic of this dialog.
    static constexpr int HelpTopic = 2110;

    // "Remember parameters " is `state.rememberRename`.
    explicit RenameDialog(SessionState& state, QWidget* parent = nullptr);

    // The rules as the controls hold them.
    RenameRules rules() const;

    // Set by the batch rename when the user cancels its preview, so that the dialog reopens with
    // the rules unchanged; cleared when the dialog hides and by OK.
    bool previewCancelled() const { return previewCancelled_; }
    void setPreviewCancelled(bool cancelled) { previewCancelled_ = cancelled; }

    // ResetToDefault: every control at its default, the error panel hidden, and "Remember
    // parameters " off (so the session forgets the rules too).
    void resetToDefault();

signals:
    // Help (BitBtn3).
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildFilenameGroup();
    QGroupBox* buildPathGroup();
    QGroupBox* buildExtensionGroup();
    QGroupBox* buildTextGroup();
    QGroupBox* buildTemplateGroup();
    QWidget* buildButtonRow();
    QLineEdit* addTextField(const QString& name);
    QLineEdit* addNumberField(const QString& name, int digits);
    QCheckBox* addSwitch(const QString& caption, const QString& name);
    QButtonGroup* addChoices(QGroupBox* group,
                             const std::vector<std::pair<QString, QString>>& captionsAndNames);

    void showRules(const RenameRules& rules);
    void formActivate();
    void okClick();
    QString validationMessage() const;
    void showPanel(const QString& message);

    SessionState& state_;
    bool previewCancelled_ = false;

    // The one place where controls and rules meet: each control with the field it stands for.
    std::vector<std::pair<QLineEdit*, std::string RenameRules::*>> textFields_;
    std::vector<std::pair<QLineEdit*, int RenameRules::*>> countFields_;
    std::vector<std::pair<QLineEdit*, std::int64_t RenameRules::*>> numberFields_;
    std::vector<std::pair<QCheckBox*, bool RenameRules::*>> switches_;
    // The choices of each group, the button ids being the values of the operation's enum.
    QButtonGroup* nameOperation_ = nullptr;
    QButtonGroup* pathOperation_ = nullptr;
    QButtonGroup* extensionOperation_ = nullptr;
    QButtonGroup* caseOperation_ = nullptr;

    QLineEdit* insertText_ = nullptr;
    QLineEdit* findText_ = nullptr;
    QLineEdit* replaceText_ = nullptr;
    QLineEdit* extensionText_ = nullptr;
    QLineEdit* templateText_ = nullptr;
    QCheckBox* remember_ = nullptr;
    QLabel* panel_ = nullptr;
};

}  // namespace kestrix::ui
