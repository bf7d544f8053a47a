#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/config/SessionState.h"
#include "core/fileops/CopyMoveChoices.h"
#include "core/fileops/CopyMoveRun.h"
#include "core/nav/DirectoryTree.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kestrix::ui {

class TreePane;

// "Copy / Move" (TForm8), captioned with the action word: the target folder as an address
// (ComboBox3, its list the address bar's), a bookmark list (ComboBox1) and a folder tree of its
// own (TreeView1) that both move the address; "full path", "Replace existing files " / "Skip
// existing files" (never both), "Goto target directory after copy/move", and the rename group
// under "Rename during" (Old/New, Prefix/Suffix, the number's place, Start, Step, Zero fill and
// the separator). OK accepts only names whose last character a file name may end in; otherwise
// the red panel shows and the dialog stays. It only gathers the choices; the command runs them.
class CopyMoveDialog : public QDialog {
    Q_OBJECT

public:
    // `tree` is what the dialog's own tree works with; its current folder is kept apart from
    // the window's, so that browsing here never moves the window's start folder.
    CopyMoveDialog(const TreeContext& tree, QWidget* parent = nullptr);
    ~CopyMoveDialog() override;

    // Readies a showing for `action` (FormShow and FormActivate): every check box off, the
    // address at `selectedDir` when it still reads "This PC", the address list and bookmarks
    // as given, the tree rebuilt with the window tree's switches.
    void prepare(CopyMoveAction action, const std::string& selectedDir,
                 const std::vector<std::string>& addresses,
                 const std::vector<std::string>& bookmarks, TreeSwitches switches);

    CopyMoveChoices choices() const;

signals:
    void helpRequested(int topic);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildRenameGroup();
    void enableRenameGroup(bool on);
    void okClicked();
    void addressChosen(int index);
    void bookmarkChosen(int index);
    void moveTreeTo(const std::string& dir);
    void showAddress(const std::string& dir);
    std::string addressPath() const;
    void logAll(const std::string& text);

    ActivityLog& log_;
    SessionState treeState_;  // the dialog tree's own current folder and cancel request
    DirectoryTree tree_;
    TreePane* pane_ = nullptr;
    QComboBox* address_ = nullptr;
    QComboBox* bookmarks_ = nullptr;
    QCheckBox* fullPath_ = nullptr;
    QCheckBox* replace_ = nullptr;
    QCheckBox* skip_ = nullptr;
    QCheckBox* gotoTarget_ = nullptr;
    QCheckBox* renameDuring_ = nullptr;
    QLineEdit* oldText_ = nullptr;
    QLineEdit* newText_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* suffix_ = nullptr;
    QRadioButton* noNumber_ = nullptr;
    QRadioButton* numberBefore_ = nullptr;
    QRadioButton* numberAfter_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* step_ = nullptr;
    QLineEdit* zeroFill_ = nullptr;
    QCheckBox* useSeparator_ = nullptr;
    QLineEdit* separator_ = nullptr;
    QLabel* invalid_ = nullptr;
    QWidget* renameGroup_ = nullptr;
    std::vector<std::string> addressPaths_;   // the exact bytes behind the address list
    std::vector<std::string> bookmarkPaths_;  // and behind the bookmark list
    std::string shownPath_;                   // the exact bytes the address shows
};

}  // namespace kestrix::ui
