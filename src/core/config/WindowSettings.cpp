/*
 * Clamps a saved window's size to the screen and its panes to that size, then pulls back a window
 * whose left or top edge lies past the screen's right or bottom.
 */
#include "core/config/WindowSettings.h"

#include <algorithm>

namespace kestrix {

void keepOnScreen(WindowSettings& window, int screenWidth, int screenHeight) {
    // The upper bound is kept at zero or more, as std::clamp needs its low bound not above its
    // high one.
    window.width = std::clamp(window.width, 0, std::max(0, screenWidth));
    window.height = std::clamp(window.height, 0, std::max(0, screenHeight));
    // Runs after the width is clamped, so a split of 3000 on a 1920-pixel screen ends at 1920.
    window.split = std::clamp(window.split, 0, window.width);
    window.split2 = std::clamp(window.split2, 0, window.height);
    if (window.left > screenWidth)
        window.left = screenWidth - window.width;
    if (window.top > screenHeight)
        window.top = screenHeight - window.height;
}

}  // namespace kestrix
