/*
 * Switches the whole application between the platform's own look and two dark palettes over the
 * Fusion style. The platform's style name and palette are captured on the first call to setTheme
 * and are put back when "Windows" is chosen. The chosen name is kept in a function-local static
 * that activeTheme reports; it reads "Windows" before any theme has been set. Each dark palette is
 * built by darkPalette from eight colours.
 */
#include "ui/Themes.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace kestrix::ui {

namespace {

const QString PlatformTheme = QStringLiteral("Windows");
const QString CobaltTheme = QStringLiteral("Cobalt XEMedia");
const QString CharcoalTheme = QStringLiteral("Charcoal Dark Slate");

// What the platform gave the application before any style of ours was set: "Windows" returns
// to it.
struct PlatformLook {
    QString styleName;
    QPalette palette;
};

const PlatformLook& platformLook() {
    // Initialized on the first call only, so it holds whatever style and palette are active at
    // that moment.
    static const PlatformLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

QString& activeName() {
    static QString name = PlatformTheme;
    return name;
}

struct Colours {
    // Field order matters: cobaltPalette and charcoalPalette fill these positionally.
    QColor window, text, base, alternateBase, button, highlight, link, disabledText;
};

// A dark palette: light text on `window`, lists on `base`, selections in `highlight`.
QPalette darkPalette(const Colours& c) {
    QPalette p;
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternateBase);
    p.setColor(QPalette::ToolTipBase, c.button);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::PlaceholderText, c.disabledText);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, c.link);
    // lighter(130) makes a colour 30% brighter and darker(150) divides its brightness by 1.5, so
    // the bevel shades follow the button and window colours.
    p.setColor(QPalette::Light, c.button.lighter(130));
    p.setColor(QPalette::Midlight, c.button.lighter(115));
    p.setColor(QPalette::Mid, c.button.darker(130));
    p.setColor(QPalette::Dark, c.window.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        p.setColor(QPalette::Disabled, role, c.disabledText);
    // A disabled selection takes the button colour, so it no longer stands out.
    p.setColor(QPalette::Disabled, QPalette::Highlight, c.button);
    return p;
}

QPalette cobaltPalette() {
    return darkPalette({QColor(0x1d, 0x2b, 0x46), QColor(0xe6, 0xec, 0xf5),
                        QColor(0x13, 0x1f, 0x38), QColor(0x1a, 0x29, 0x47),
                        QColor(0x27, 0x40, 0x6b), QColor(0x3d, 0x7b, 0xe0),
                        QColor(0x7f, 0xb2, 0xff), QColor(0x7d, 0x8a, 0xa3)});
}

QPalette charcoalPalette() {
    return darkPalette({QColor(0x2f, 0x33, 0x36), QColor(0xdc, 0xdf, 0xe1),
                        QColor(0x24, 0x27, 0x29), QColor(0x2b, 0x2f, 0x32),
                        QColor(0x3b, 0x40, 0x44), QColor(0x5a, 0x6e, 0x80),
                        QColor(0x9c, 0xc3, 0xe0), QColor(0x80, 0x86, 0x8a)});
}

// The palettes are kept without style sheets: a style sheet would route the painting of every
// list line through the style-sheet style.
void applyLook(const QString& styleName, const QPalette& palette) {
    // The names are compared case-insensitively, so the style object is replaced only when the
    // name differs. QStyleFactory returns null for an unknown name; the current style then stays,
    // while the palette is still set.
    if (QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) != 0) {
        if (QStyle* style = QStyleFactory::create(styleName))
            QApplication::setStyle(style);
    }
    QApplication::setPalette(palette);
}

}  // namespace

QStringList themeNames() {
    return {PlatformTheme, CobaltTheme, CharcoalTheme};
}

bool setTheme(const QString& name) {
    const PlatformLook& platform = platformLook();
    // The comparison ignores case, so "cobalt xemedia" selects Cobalt, and the stored name takes
    // the spelling that themeNames() uses.
    if (name.compare(PlatformTheme, Qt::CaseInsensitive) == 0) {
        applyLook(platform.styleName, platform.palette);
        activeName() = PlatformTheme;
    } else if (name.compare(CobaltTheme, Qt::CaseInsensitive) == 0) {
        applyLook(QStringLiteral("Fusion"), cobaltPalette());
        activeName() = CobaltTheme;
    } else if (name.compare(CharcoalTheme, Qt::CaseInsensitive) == 0) {
        applyLook(QStringLiteral("Fusion"), charcoalPalette());
        activeName() = CharcoalTheme;
    } else {
        return false;
    }
    return true;
}

QString activeTheme() {
    return activeName();
}

}  // namespace kestrix::ui
