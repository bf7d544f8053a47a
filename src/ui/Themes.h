#pragma once

#include <QString>
#include <QStringList>

namespace kestrix::ui {

// The user-interface styles a user can choose: "Windows" is the platform's own style and
// palette; "Cobalt XEMedia" and "Charcoal Dark Slate" are palettes of ours over Fusion. A style
// belongs to the whole application, so every window follows it.
QStringList themeNames();

// Switches to the style named `name` (letter case aside). False when no style has that name;
// the active one then stays.
bool setTheme(const QString& name);

// The name of the active style, as themeNames() spells it.
QString activeTheme();

}  // namespace kestrix::ui
