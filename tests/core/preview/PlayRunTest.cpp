/*
 * Drives playSelectedItems over an ItemList. The run walks the list in order, plays each selected
 * file the Play command takes, deselects what it played and waits through user-interface event
 * runs until the player stops. Afterwards it restores the preview pane and reports "Played=n
 * Total=m" to the status and the log. ScriptedPreview measures playing time in FakeUserInterface
 * event runs, so no real media is opened. The tests also steer the stop flag through ui.onEvents.
 */
#include "core/preview/PlayRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeUserInterface.h"
#include "core/scan/ItemEntry.h"

namespace kestrix {
namespace {

using fixture::FakeUserInterface;
using fixture::FixedClock;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A player that "plays" each file for a set number of event runs, and records what the run
// asked of the pane.
class ScriptedPreview : public MediaPreview {
public:
    explicit ScriptedPreview(FakeUserInterface& ui) : ui_(ui) {}

    // A file plays from the event run in which viewFile is called until playsFor runs later.
    int playsFor = 3;  // event runs each file plays
    std::vector<std::string> calls;
    std::vector<std::string> viewed;
    bool showPreviewWhenSet = false;
    const SessionState* state = nullptr;

    void viewFile(const std::string& path, bool forceText) override {
        viewed.push_back(path);
        calls.push_back(forceText ? "viewText" : "view");
        // Measured from the current run count, so playing() stays true for exactly playsFor
        // further event runs, whatever came before.
        endsAt_ = ui_.eventRuns + playsFor;
    }
    bool playing() const override { return ui_.eventRuns < endsAt_; }
    void closePlayer() override { calls.push_back("close"); }
    void stopPreview() override { calls.push_back("stop"); }
    // Records showPreview at the moment the pane is set back, so a test can see which state the
    // run restored.
    void setPreview() override {
        calls.push_back("set");
        showPreviewWhenSet = state->showPreview;
    }
    void showTreeTab() override { calls.push_back("tree"); }

private:
    FakeUserInterface& ui_;
    int endsAt_ = 0;
};

class PlayRunTest : public ::testing::Test {
protected:
    // cancelStopEsc starts true, so a run that did not clear it first would stop before playing
    // anything.
    PlayRunTest() {
        state.showPreview = false;
        state.cancelStopEsc = true;  // left over from an earlier Stop: the run clears it
        preview.state = &state;
    }

    // Every entry sits in "/m/", which is why viewed paths read "/m/a.mp3". The entry is added
    // first and then selected by the index it returned.
    void addFile(const std::string& name, bool selected) {
        const std::size_t index = items.add(
            formatItemEntry({":", "disk", "/m/", name, "1", "2026-12-12 10:30"}, state.sortOutput));
        items.setSelected(index, selected);
    }
    std::vector<bool> selection() const {
        std::vector<bool> out;
        for (std::size_t i = 0; i < items.size(); ++i)
            out.push_back(items.isSelected(i));
        return out;
    }
    // A fresh environment is built per call, so run() can be called more than once in a test.
    PlayCounts run() {
        PlayEnvironment env{state, ui, log};
        return playSelectedItems(env, items, preview);
    }

    SessionState state;
    FixedClock clock;
    ActivityLog log{clock};
    FakeUserInterface ui;
    ItemList items;
    ScriptedPreview preview{ui};
};

TEST_F(PlayRunTest, PlaysTheSelectedMediaInListOrderAndDeselectsThem) {
    addFile("a.mp3", true);
    addFile("b.txt", true);
    addFile("c.WAV", true);
    addFile("d.wav", false);
    addFile("e.mid", true);  // previewed as media, never played by Play

    // Total counts the selected items walked (a, b, c, e = 4), but only a.mp3 and c.WAV are
    // played. b.txt and e.mid stay selected and unselected d.wav is untouched, so the selection
    // ends false, true, false, false, true.
    const PlayCounts counts = run();

    EXPECT_EQ(counts.played, 2);
    EXPECT_EQ(counts.total, 4);
    EXPECT_THAT(preview.viewed, ElementsAre("/m/a.mp3", "/m/c.WAV"));
    EXPECT_THAT(selection(), ElementsAre(false, true, false, false, true));
    // Each file played to its end before the next one started.
    EXPECT_GE(ui.eventRuns, 2 * preview.playsFor);
    // Preview is stopped and the tree tab shown before the first file, and the player is closed
    // before the pane is set back.
    EXPECT_THAT(preview.calls, ElementsAre("stop", "tree", "view", "view", "close", "set"));
    // The pane was open while playing and went back to how the user had it.
    EXPECT_FALSE(preview.showPreviewWhenSet);
    EXPECT_FALSE(state.showPreview);
    EXPECT_EQ(ui.status(), "Played=2 Total=4");
    EXPECT_THAT(log.lines().back(), ::testing::EndsWith(" Played=2 Total=4"));
}

TEST_F(PlayRunTest, StopWhilePlayingEndsTheRunAtOnce) {
    addFile("a.mp3", true);
    addFile("b.mp3", true);
    preview.playsFor = 1000;
    // Setting the flag during the second event run stops the run inside a.mp3's 1000-run play.
    // Total then counts only the one item reached, and b stays selected.
    ui.onEvents = [this](int run) {
        if (run == 2)
            state.cancelStopEsc = true;
    };

    const PlayCounts counts = run();

    EXPECT_EQ(counts.played, 1);
    EXPECT_EQ(counts.total, 1);
    EXPECT_EQ(ui.eventRuns, 2);
    EXPECT_THAT(selection(), ElementsAre(false, true));
    EXPECT_EQ(preview.calls.back(), "set");
    EXPECT_EQ(ui.status(), "Played=1 Total=1");
}

// An empty list gets a message and no status line. A list with nothing selected gets a different
// message but still reports zero counts.
TEST_F(PlayRunTest, EmptyListOrNoSelectionIsToldAndPlaysNothing) {
    run();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot play from empty item list");
    EXPECT_THAT(ui.statuses, IsEmpty());

    addFile("a.mp3", false);
    run();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "No items selected to play");
    EXPECT_THAT(preview.viewed, IsEmpty());
    EXPECT_EQ(ui.status(), "Played=0 Total=0");
}

}  // namespace
}  // namespace kestrix
