#pragma once

#include <string>

namespace kestrix {

// What the settings file keeps for the window alone: the main window's geometry and panes, its
// style and a few check boxes. The window puts its current values here before start-up (they
// are the defaults of the geometry keys) and before shut-down (they are what is written), and
// applies them after start-up and after "Reset selection criteria".
struct WindowSettings {
    // Start-up read the geometry, panes and style below from the file ("Save Window Position
    // and Size" on): the window stops centring itself and takes them.
    bool applyGeometry = false;
    int top = 0, left = 0, height = 0, width = 0;  // main window, screen pixels
    int split = 0;                                 // width of the left pane
    int split2 = 0;                                // height of the preview pane; 25 is collapsed
    std::string themeName = "Windows";             // user-interface style
    bool showSystem = false;                       // tree pane check box "System"
    bool showHidden = false;                       // tree pane check box "Hidden"
    bool skipIntro = false;                        // preview pane check box "Skip intro"
    int comboRename = 0;                           // rename pane mode: 0 "Template", 1 "Rename"
};

// A window larger than the desktop shrinks to it (a size from a damaged or hand-edited file
// would otherwise cost its area in memory, and be saved back), and the panes to the window.
// Then a window whose left edge lies beyond the screen's width moves to the right screen edge,
// and likewise for the top and the height. Negative positions stay: the window may straddle
// screens.
void keepOnScreen(WindowSettings& window, int screenWidth, int screenHeight);

}  // namespace kestrix
