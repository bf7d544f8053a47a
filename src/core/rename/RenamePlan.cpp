#include "core/rename/RenamePlan.h"

#include <unordered_map>
#include <unordered_set>

#include "core/base/LocaleCase.h"
#include "core/base/Text.h"
#include "core/rename/RenameTarget.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ScanError.h"

namespace kestrix {

namespace {

constexpr std::string_view SourceGone = "It is no longer there";
constexpr std::string_view FolderRenamed = "Its folder is renamed by an earlier line";

// The disk as the renames planned so far will leave it: a name an earlier line took is there,
// one it gave up is free, and entries in a folder it renamed are no longer where they were.
// Every other path is as the file system says.
class PlannedDisk {
public:
    explicit PlannedDisk(FileSystem& fs) : fs_(fs) {}

    bool has(const std::string& path) const {
        if (const auto it = renamed_.find(path); it != renamed_.end())
            return it->second;
        return !inRenamedFolder(path) && fs_.exists(path);
    }
    bool takenByBatch(const std::string& path) const {
        const auto it = renamed_.find(path);
        return it != renamed_.end() && it->second;
    }
    bool inRenamedFolder(std::string_view path) const {
        for (std::string_view dir = directoryPart(path); dir.size() > 1;) {
            dir.remove_suffix(1);  // the trailing separator
            if (renamedFolders_.contains(std::string(dir)))
                return true;
            dir = directoryPart(dir);
        }
        return false;
    }
    void rename(const std::string& from, const std::string& to, bool directory) {
        renamed_[from] = false;
        renamed_[to] = true;
        if (directory)
            renamedFolders_.insert(from);
    }

private:
    FileSystem& fs_;
    std::unordered_map<std::string, bool> renamed_;  // path -> whether an entry is there now
    std::unordered_set<std::string> renamedFolders_;
};

// Why the rename of `target` would fail before any name is tried; empty when it would not.
std::string plannedFailure(const RenameTarget& target, const PlannedDisk& disk) {
    if (!target.refusal.empty())
        return target.refusal;
    if (disk.inRenamedFolder(target.fromPath))
        return std::string(FolderRenamed);
    if (!disk.has(target.fromPath))
        return std::string(SourceGone);
    return {};
}

PlannedRename planChange(std::size_t line, const RenameTarget& target, PlannedDisk& disk) {
    PlannedRename change;
    change.line = line;
    change.directory = target.directory;
    change.fromPath = target.fromPath;
    change.failure = plannedFailure(target, disk);
    if (!change.failure.empty())
        return change;
    const std::string& wanted = target.toPath;
    if (!equalsIgnoringCase(target.fromPath, wanted)) {
        change.clashesInBatch = disk.takenByBatch(wanted);
        change.clashesOnDisk = !change.clashesInBatch && disk.has(wanted);
    }
    std::string toPath =
        withCollisionSuffix(target.fromPath, wanted, target.directory,
                            [&disk](const std::string& path) { return disk.has(path); });
    // A suffix can make the name too long.
    change.failure = nameRefusal(lastComponent(toPath));
    if (!change.failure.empty())
        return change;
    disk.rename(target.fromPath, toPath, target.directory);
    change.toPath = std::move(toPath);
    return change;
}

}  // namespace

std::optional<std::string> planRenames(const ItemList& items, Layout layout,
                                       const RenameRules& rules, TemplateSources& sources,
                                       RenamePlan& plan) {
    plan = {};
    PlannedDisk disk(sources.fs);
    std::int64_t number = rules.startNumber;
    for (std::size_t line = 0; line < items.size(); ++line) {
        if (!items.isSelected(line))
            continue;
        ++plan.visited;
        const std::string_view text = items.line(line);
        RenameTarget target;
        try {
            target = computeRenameTarget(getItemListAttr(text), getItemListFilename(text, layout),
                                         number, rules, sources);
        } catch (const ScanError& error) {
            return error.what();
        }
        number += rules.increment;
        if (target.unchanged)
            continue;
        PlannedRename change = planChange(line, target, disk);
        if (!change.failure.empty())
            ++plan.failures;
        else if (change.clashesInBatch || change.clashesOnDisk)
            ++plan.clashes;
        plan.changes.push_back(std::move(change));
    }
    return std::nullopt;
}

}  // namespace kestrix
