#pragma once

#include <QDialog>
#include <vector>

#include "core/fileops/ChecksumKind.h"
#include "core/fileops/ChecksumRun.h"

class QTableWidget;

namespace kestrix::ui {

// The "Checksum" dialog (TForm19): the list of checksum and full path (ValueListEditor1), with
// "Save" (BitBtn3), "Copy" (BitBtn4), "Verify..." (VerifyButton) and OK (BitBtn1). It only
// shows the list; its buttons ask the command class, which saves, copies and verifies.
class ChecksumDialog : public QDialog {
    Q_OBJECT

public:
    explicit ChecksumDialog(QWidget* parent);

    // The caption, the checksum column's title and width of `texts`, and one row per pair.
    void showList(const ChecksumTexts& texts, const std::vector<ChecksumPair>& pairs);
    // Empties the list, as after each showing.
    void clearList();

signals:
    void saveClicked();
    void copyClicked();
    void verifyClicked();

private:
    QTableWidget* list_ = nullptr;
};

}  // namespace kestrix::ui
