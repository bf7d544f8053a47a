#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/fileops/SplitJoinCounts.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kestrix::ui {

class DialogRunner;

// "Join / Split" (TForm15): two or more files joined, in an order changed with Up and Down, into
// one output file, or one file split into numbered parts of a maximum size. The run button does
// the work (Button4Click) with the four counters showing; the close button (BitBtn1) first
// cancels (a run stops at its next chunk), then closes. Each opening runs at most one split or
// join; a join that was refused may be tried again.
class SplitJoinDialog : public QDialog {
    Q_OBJECT

public:
    SplitJoinDialog(FileSystem& fs, UserInterface& ui, DialogRunner& dialogs,
                    QWidget* parent = nullptr);

    // Sets the dialog up for a join of `inputs` (in this order) into "<first>.joined<ext>".
    void prepareJoin(const std::vector<std::string>& inputs);
    // Sets the dialog up for a split of `source`.
    void prepareSplit(const std::string& source);
    // "Join" or "Split": the run button's caption.
    QString runCaption() const;

public slots:
    // The window's close box: a run stops at its next chunk, and the dialog closes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Esc presses the close button, in whichever look it has.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate();  // FormActivate
    void moveSelected(int step);
    void chooseFileName();
    void runClicked();
    void closeClicked();
    void runJoin();
    void runSplit();
    // The pace of a run: shows the counts, lets events run; false once cancelled.
    bool showProgress(const SplitJoinCounts& counts);
    void showCounts(const SplitJoinCounts& counts);
    void setOkLook(bool ok);
    void prepare(const QString& caption, const std::string& fileName);
    std::string fileName() const;
    std::vector<std::string> listedPaths() const;
    void addPath(const std::string& path);

    FileSystem& fs_;
    UserInterface& ui_;
    DialogRunner& dialogs_;
    QLineEdit* fileNameEdit_;
    QListWidget* list_;
    QLineEdit* maxSize_;
    QPushButton* run_;
    QLineEdit* filesRead_;
    QLineEdit* bytesRead_;
    QLineEdit* filesWritten_;
    QLineEdit* bytesWritten_;
    QLabel* cancelledPanel_;
    QPushButton* close_;
    // The exact bytes of the file name the edit was given.
    std::string fileNameBytes_;
    bool cancelled_ = false;
    bool okLook_ = false;
};

}  // namespace kestrix::ui
