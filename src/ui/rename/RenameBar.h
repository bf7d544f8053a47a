#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "core/rename/RenameRun.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kestrix::ui {

// The rename bar at the bottom of the main window (Panel10): the mode (ComboBox5, "Template" or
// "Rename"), the template or the new name (Edit1), the start number (MaskEdit3) and increment
// (MaskEdit4) of "#", and the button that runs it (SpeedButton20). Enter in one of its fields
// runs it too. What a run does is the rename commands' business; the bar only holds the input.
class RenameBar : public QWidget {
    Q_OBJECT

public:
    explicit RenameBar(QWidget* parent = nullptr);

    RenameBarMode mode() const;
    void setMode(RenameBarMode mode);
    // Edit1's text as the bytes of a name. A name put in by showName() keeps its exact bytes
    // while it is not edited, so that one not valid UTF-8 stays the name it is.
    std::string text() const;
    // Puts a line's name into Edit1, the caret at its start and nothing selected.
    void showName(const std::string& name);
    // Clears Edit1's text and hint.
    void clearField();
    void focusField();

    QLineEdit* startNumberField() const { return startNumber_; }
    QLineEdit* incrementField() const { return increment_; }

    // While a scan or a batch runs the bar starts nothing.
    void setRunActive(bool active);

signals:
    // SpeedButton20, or Enter in Edit1, MaskEdit3 or MaskEdit4 while the bar shows.
    void runRequested();
    // The user chose a mode in ComboBox5 (ComboBox5Click).
    void modeChosen(RenameBarMode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelectionHint();

    QComboBox* mode_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLineEdit* startNumber_ = nullptr;
    QLineEdit* increment_ = nullptr;
    QPushButton* run_ = nullptr;
    bool runActive_ = false;
    // The name showName() put in, as shown and as its bytes.
    QString shownName_;
    std::string nameBytes_;
};

}  // namespace kestrix::ui
