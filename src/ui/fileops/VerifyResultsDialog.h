#pragma once

#include <QDialog>

#include "core/fileops/ChecksumVerify.h"

namespace kestrix::ui {

// What "Verify..." found: one line per file listed ("NAME: OK", "NAME: FAILED", ...) in
// VerifyResults and the totals in VerifyTotals, closed by OK (VerifyOk).
class VerifyResultsDialog : public QDialog {
    Q_OBJECT

public:
    VerifyResultsDialog(const VerifyOutcome& outcome, QWidget* parent);
};

}  // namespace kestrix::ui
