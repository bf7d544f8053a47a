#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "FakeUserInterface.h"
#include "TempTree.h"
#include "core/base/Text.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/nav/DirectoryTree.h"
#include "platform/PosixFileSystem.h"

namespace kestrix::fixture {

// The real file system, with the computer level made up for the test: the volumes are the
// folders the test names, so that the tree never reads the machine's own folders.
class NavFileSystem : public PosixFileSystem {
public:
    std::vector<std::string> volumes;
    std::vector<std::string> listed;  // every folder listed, in order
    // Below this folder, names are found without regard to case, as on a file system that
    // ignores it (the names there are lower case).
    std::string ignoresCaseBelow;

    ListStatus listSubdirectories(const std::string& dir, std::vector<DirEntry>& out,
                                  const ListingPace* pace) override {
        listed.push_back(dir);
        return PosixFileSystem::listSubdirectories(dir, out, pace);
    }
    std::optional<std::uint32_t> attributes(const std::string& path) override {
        if (ignoresCaseBelow.empty() || !startsWith(path, ignoresCaseBelow))
            return PosixFileSystem::attributes(path);
        return PosixFileSystem::attributes(ignoresCaseBelow +
                                           asciiLower(path.substr(ignoresCaseBelow.size())));
    }
    std::vector<std::string> mountedVolumes() override { return volumes; }
    std::string volumeRoot(const std::string& path) override {
        std::string best = "/";
        for (const std::string& v : volumes) {
            if (startsWith(withTrailingSeparator(path), v) && v.size() > best.size())
                best = v;
        }
        return best;
    }
};

// Records what a view of the tree is told.
class RecordingObserver : public TreeObserver {
public:
    std::vector<std::string> events;
    std::string address;

    void treeRebuilt() override { events.push_back("rebuilt"); }
    void childrenAdded(const TreeNode& parent) override {
        events.push_back("added " + parent.text + " " + std::to_string(parent.children.size()));
    }
    void childrenAboutToBeRemoved(const TreeNode& parent) override {
        events.push_back("removed " + parent.text);
    }
    void nodeExpanded(const TreeNode& node) override { events.push_back("expanded " + node.text); }
    void nodeSelected(const TreeNode& node) override { events.push_back("selected " + node.text); }
    void addressShown(const std::string& dir) override { address = dir; }
};

// A directory tree over a temporary folder that is the computer's only volume.
struct NavFixture {
    TempTree tree;
    NavFileSystem fs;
    FakeUserInterface ui;
    FixedClock clock;
    ActivityLog log{clock};
    SessionState state;
    DirectoryTree directoryTree{{state, log, fs, ui, clock}};
    RecordingObserver observer;

    NavFixture() {
        fs.volumes = {tree.root()};
        state.initInProgress = false;
        directoryTree.setObserver(&observer);
    }

    // The log lines without their time stamps.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const std::string& line : log.lines())
            out.push_back(line.substr(24));
        return out;
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& message : ui.messages)
            out.push_back(message.text);
        return out;
    }
    std::vector<std::string> childTexts(const TreeNode& node) const {
        std::vector<std::string> out;
        for (const auto& child : node.children)
            out.push_back(child->text);
        std::sort(out.begin(), out.end());
        return out;
    }
    // The node at `relative` below the volume, or null.
    TreeNode* node(const std::string& relative) const {
        TreeNode* root = directoryTree.root();
        if (root == nullptr || root->children.empty())
            return nullptr;
        TreeNode* current = root->children.front().get();
        std::size_t from = 0;
        while (from < relative.size()) {
            const std::size_t slash = std::min(relative.find('/', from), relative.size());
            const std::string name = relative.substr(from, slash - from);
            from = slash + 1;
            TreeNode* next = nullptr;
            for (const auto& child : current->children) {
                if (child->text == name)
                    next = child.get();
            }
            if (next == nullptr)
                return nullptr;
            current = next;
        }
        return current;
    }
};

}  // namespace kestrix::fixture
