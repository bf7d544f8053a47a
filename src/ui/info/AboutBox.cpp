#include "ui/info/AboutBox.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/ProgramPicture.h"
#include "ui/info/ClickableLabel.h"

namespace kestrix::ui {

AboutBox::AboutBox(const QString& webAddress, QWidget* parent)
    : ClickAwayDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("AboutBox"));
    picture_ = new QLabel(this);
    version_ = new QLabel(this);
    version_->setObjectName(QStringLiteral("Version"));
    copyright_ = new QLabel(this);
    copyright_->setObjectName(QStringLiteral("Copyright"));
    auto* web = new ClickableLabel(webAddress, this);
    web->setObjectName(QStringLiteral("WebAddress"));
    QFont underlined = web->font();
    underlined.setUnderline(true);
    web->setFont(underlined);
    connect(web, &ClickableLabel::clicked, this,
            [this, webAddress] { emit webPageRequested(webAddress); });
    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {picture_, version_, copyright_, static_cast<QLabel*>(web)})
        layout->addWidget(label, 0, Qt::AlignHCenter);
}

void AboutBox::showProgram(const QString& version, const QString& copyright) {
    picture_->setPixmap(programPicture(version, copyright));
    version_->setText(QLatin1Char(' ') + version + QLatin1Char(' '));
    copyright_->setText(copyright + QLatin1Char(' '));
    // Resizes the frameless box to fit the new texts and picture.
    adjustSize();
}

}  // namespace kestrix::ui
