#include "core/config/WindowSettings.h"

namespace kestrix {

void keepOnScreen(WindowSettings& window, int screenWidth, int screenHeight) {
    if (window.left > screenWidth)
        window.left = screenWidth - window.width;
    if (window.top > screenHeight)
        window.top = screenHeight - window.height;
}

}  // namespace kestrix
