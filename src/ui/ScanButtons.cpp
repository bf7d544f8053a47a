/*
 * Builds a row of four push buttons and relays their clicks as the widget's own signals. A
 * right-click on Scan pops a menu of the five custom scan strings. The widget holds a reference to
 * the caller's array, and the menu rereads it each time it is about to show, so strings changed
 * elsewhere appear without rebuilding the menu. After construction, setScanRunning is the only
 * method that changes the buttons.
 */
#include "ui/ScanButtons.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include "ui/QtText.h"

namespace kestrix::ui {

ScanButtons::ScanButtons(const std::array<std::string, 5>& customScans, QWidget* parent)
    : QWidget(parent), customScans_(customScans) {
    setObjectName(QStringLiteral("ScanButtons"));
    scan_ = new QPushButton(QStringLiteral("Scan"), this);
    scan_->setObjectName(QStringLiteral("SpeedButton21"));
    dirAll_ = new QPushButton(QStringLiteral("Dir *.*"), this);
    dirAll_->setObjectName(QStringLiteral("SpeedButton14"));
    stop_ = new QPushButton(QStringLiteral("Stop"), this);
    stop_->setObjectName(QStringLiteral("SpeedButton16"));
    delete_ = new QPushButton(QStringLiteral("Delete"), this);
    delete_->setObjectName(QStringLiteral("SpeedButton6"));
    delete_->setToolTip(QStringLiteral("Delete selected item(s)"));
    // With autoDefault off, none of these buttons becomes a default button that Enter presses.
    for (QPushButton* button : {scan_, dirAll_, stop_, delete_})
        button->setAutoDefault(false);

    customScanMenu_ = buildCustomScanMenu();
    scan_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(scan_, &QPushButton::customContextMenuRequested, this,
            [this](const QPoint& at) { customScanMenu_->popup(scan_->mapToGlobal(at)); });

    connect(scan_, &QPushButton::clicked, this, &ScanButtons::scanClicked);
    connect(dirAll_, &QPushButton::clicked, this, &ScanButtons::dirAllClicked);
    connect(stop_, &QPushButton::clicked, this, &ScanButtons::stopClicked);
    connect(delete_, &QPushButton::clicked, this, &ScanButtons::deleteClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scan_);
    layout->addWidget(dirAll_);
    layout->addWidget(stop_);
    layout->addWidget(delete_);
    layout->addStretch();
}

QMenu* ScanButtons::buildCustomScanMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ScanStringMenu"));
    for (int n = 1; n <= static_cast<int>(customScans_.size()); ++n) {
        QAction* action = menu->addAction(QStringLiteral("Scan string %1").arg(n));
        action->setObjectName(QStringLiteral("ScanString%1").arg(n));
        // n is captured by value, so each entry emits its own number, 1 to 5.
        connect(action, &QAction::triggered, this, [this, n] { emit customScanChosen(n); });
    }
    menu->addSeparator();
    // Cancel has no connection: choosing it only closes the menu.
    QAction* cancel = menu->addAction(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("ScanStringCancel"));
    connect(menu, &QMenu::aboutToShow, this, &ScanButtons::updateCustomScanCaptions);
    return menu;
}

// The entries show the custom scan strings themselves.
void ScanButtons::updateCustomScanCaptions() {
    for (int n = 1; n <= static_cast<int>(customScans_.size()); ++n) {
        // The entries are found again by the object names given in buildCustomScanMenu, so the two
        // spellings must stay in step.
        auto* action = customScanMenu_->findChild<QAction*>(QStringLiteral("ScanString%1").arg(n));
        const std::string& text = customScans_[static_cast<std::size_t>(n - 1)];
        if (action == nullptr || text.empty())
            continue;
        // A single & would mark a shortcut letter in an action's text, so it is doubled and "R&D"
        // shows as R&D. An empty string leaves the caption as it was.
        action->setText(toQString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
}

void ScanButtons::setScanRunning(bool running) {
    // Stop is left untouched, so a running scan can always be stopped.
    scan_->setEnabled(!running);
    dirAll_->setEnabled(!running);
    delete_->setEnabled(!running);
}

}  // namespace kestrix::ui
