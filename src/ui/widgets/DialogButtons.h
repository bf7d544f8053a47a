#pragma once

#include <QPushButton>

namespace kestrix::ui {

// The OK (the default button), Cancel and Help buttons a dialog ends with, named BitBtn1,
// BitBtn2 and BitBtn3; the dialog connects and places them.
struct DialogButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
};

inline DialogButtons okCancelHelpButtons(QWidget* parent) {
    auto* ok = new QPushButton(QStringLiteral("OK"), parent);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), parent);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    auto* help = new QPushButton(QStringLiteral("Help"), parent);
    help->setObjectName(QStringLiteral("BitBtn3"));
    return {ok, cancel, help};
}

}  // namespace kestrix::ui
