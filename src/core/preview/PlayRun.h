#pragma once

#include <cstdint>
#include <string>

#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemList.h"

namespace kestrix {

// What "Play" asks of the window's preview pane and its player.
class MediaPreview {
public:
    virtual ~MediaPreview() = default;
    // ViewFile: shows `path` in the pane; a media file starts playing.
    virtual void viewFile(const std::string& path, bool forceText) = 0;
    virtual bool playing() const = 0;
    virtual void closePlayer() = 0;
    // StopPreview: the player stopped and closed, the views emptied.
    virtual void stopPreview() = 0;
    // SetPreview: the pane opens or collapses as SessionState::showPreview says.
    virtual void setPreview() = 0;
    virtual void showTreeTab() = 0;
};

struct PlayEnvironment {
    SessionState& state;  // the cancel request, the list's layout, ShowPreview
    UserInterface& ui;
    ActivityLog& log;
};

struct PlayCounts {
    std::int64_t played = 0;
    std::int64_t total = 0;
};

// PlaySelectedItems: plays the selected media lines one after another, in list order, waiting
// (with events running) while each plays, until Stop or Esc. A played line is deselected; a line
// of another kind is passed over and stays selected. Ends with "Played=n Total=m" in the status
// bar and the log. Not a batch of the shared loop: nothing is confirmed and nothing fails.
PlayCounts playSelectedItems(PlayEnvironment& env, ItemList& items, MediaPreview& preview);

}  // namespace kestrix
