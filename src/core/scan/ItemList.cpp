#include "core/scan/ItemList.h"

#include <algorithm>

#include "core/base/Text.h"
#include "core/scan/LineOrder.h"
#include "core/scan/LineTournament.h"

namespace kestrix {

bool ItemList::lineLess(const std::string& a, const std::string& b) {
    return compareIgnoreAsciiCase(a, b) < 0;
}

void ItemList::aboutToChange() {
    if (observer_ && suspended_ == 0)
        observer_->itemListAboutToChange();
}

void ItemList::changed() {
    if (observer_ && suspended_ == 0)
        observer_->itemListChanged();
}

void ItemList::setSorted(bool sorted) {
    if (sorted_ == sorted)
        return;
    sorted_ = sorted;
    if (sorted_)
        sort();
}

namespace {

// Lines sorted at once while updating is suspended, and merged between two calls of `between`:
// a few milliseconds of work each, also where lines are as long as the paths of a deep tree.
constexpr std::size_t RunLength = 4096;
constexpr std::size_t RunBytes = std::size_t{1} << 20;
constexpr std::size_t MergeStepLines = 16384;
constexpr std::size_t MergeStepBytes = std::size_t{8} << 20;

}  // namespace

void ItemList::sort() {
    aboutToChange();
    sortRange(0, lines_.size(), 0);
    common_ = {};
    pendingFrom_ = lines_.size();
    runEnds_.clear();
    focused_ = NoFocus;
    changed();
}

void ItemList::sortRange(std::size_t from, std::size_t to, std::size_t shared) {
    const SortedLines sorted = sortedOrder(lines_.data() + from, to - from, shared);
    std::vector<std::string> lines(to - from);
    std::vector<std::uint8_t> selected(to - from);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = std::move(lines_[from + sorted.order[i]]);
        selected[i] = selected_[from + sorted.order[i]];
    }
    std::move(lines.begin(), lines.end(), lines_.begin() + static_cast<std::ptrdiff_t>(from));
    std::copy(selected.begin(), selected.end(),
              selected_.begin() + static_cast<std::ptrdiff_t>(from));
    common_.resize(lines_.size());
    std::copy(sorted.common.begin(), sorted.common.end(),
              common_.begin() + static_cast<std::ptrdiff_t>(from));
}

std::size_t ItemList::add(std::string line) {
    longest_ = std::max(longest_, line.size());
    if (suspended_ > 0) {
        if (sorted_)
            collectSorted(line);
        lines_.push_back(std::move(line));
        selected_.push_back(0);
        return lines_.size() - 1;
    }
    if (!sorted_) {
        insert(lines_.size(), std::move(line));
        return lines_.size() - 1;
    }
    const auto at = std::upper_bound(lines_.begin(), lines_.end(), line, lineLess);
    const auto index = static_cast<std::size_t>(at - lines_.begin());
    insert(index, std::move(line));
    return index;
}

void ItemList::collectSorted(const std::string& line) {
    if (lines_.size() - lastRunEnd() == RunLength || runBytes_ >= RunBytes) {
        sortRange(lastRunEnd(), lines_.size(), runShared_);
        runEnds_.push_back(lines_.size());
        runBytes_ = 0;
    }
    runBytes_ += line.size();
    // Found while the lines are in the cache, so that sorting the run passes over it at once.
    runShared_ = lines_.size() == lastRunEnd()
                     ? line.size()
                     : foldedCommonPrefix(
                           std::string_view(lines_[lastRunEnd()]).substr(0, runShared_), line);
}

void ItemList::insert(std::size_t index, std::string line) {
    aboutToChange();
    runEnds_.clear();  // any change but adding leaves the collected lines unsorted
    runShared_ = 0;
    longest_ = std::max(longest_, line.size());
    index = std::min(index, lines_.size());
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
    selected_.insert(selected_.begin() + static_cast<std::ptrdiff_t>(index), 0);
    if (focused_ >= static_cast<std::ptrdiff_t>(index))
        ++focused_;
    if (suspended_ == 0)
        pendingFrom_ = lines_.size();
    changed();
}

void ItemList::replace(std::size_t index, std::string line) {
    aboutToChange();
    runEnds_.clear();  // any change but adding leaves the collected lines unsorted
    runShared_ = 0;
    longest_ = std::max(longest_, line.size());
    lines_[index] = std::move(line);
    changed();
}

void ItemList::remove(std::size_t index) {
    aboutToChange();
    runEnds_.clear();  // any change but adding leaves the collected lines unsorted
    runShared_ = 0;
    if (selected_[index])
        --selectedCount_;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(index));
    if (focused_ == static_cast<std::ptrdiff_t>(index)) {
        focused_ = NoFocus;
    } else if (focused_ > static_cast<std::ptrdiff_t>(index)) {
        --focused_;
    }
    pendingFrom_ = std::min(pendingFrom_, lines_.size());
    recomputeLongest();
    changed();
}

void ItemList::removeSelected() {
    if (selectedCount_ == 0)
        return;
    aboutToChange();
    runEnds_.clear();  // any change but adding leaves the collected lines unsorted
    runShared_ = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (selected_[i])
            continue;
        if (kept != i)
            lines_[kept] = std::move(lines_[i]);
        ++kept;
    }
    lines_.resize(kept);
    selected_.assign(kept, 0);
    selectedCount_ = 0;
    focused_ = NoFocus;
    pendingFrom_ = std::min(pendingFrom_, lines_.size());
    recomputeLongest();
    changed();
}

void ItemList::clear() {
    aboutToChange();
    runEnds_.clear();  // any change but adding leaves the collected lines unsorted
    runShared_ = 0;
    lines_.clear();
    selected_.clear();
    selectedCount_ = 0;
    focused_ = NoFocus;
    pendingFrom_ = 0;
    longest_ = 0;
    changed();
}

void ItemList::beginUpdate() {
    if (suspended_++ == 0) {
        if (observer_)
            observer_->itemListAboutToChange();
        pendingFrom_ = lines_.size();
        runEnds_.clear();
        runBytes_ = 0;
        runShared_ = 0;
    }
}

void ItemList::endUpdate(const std::function<void()>& between) {
    if (suspended_ == 0 || --suspended_ > 0)
        return;
    if (sorted_)
        mergePending(between);
    pendingFrom_ = lines_.size();
    runEnds_.clear();
    common_ = {};
    if (observer_)
        observer_->itemListChanged();
}

void ItemList::mergePending(const std::function<void()>& between) {
    if (pendingFrom_ >= lines_.size())
        return;
    const bool hadLines = pendingFrom_ > 0;
    sortRange(lastRunEnd(), lines_.size(), runShared_);
    // The lines there before are the first run; on equal lines the earlier run goes first, as a
    // stable sort. What each of them shares with the one before it is found here.
    std::vector<LineTournament::Run> runs;
    std::size_t begin = 0;
    const auto addRun = [&](std::size_t end) {
        if (end > begin)
            runs.push_back({begin, end});
        begin = std::max(begin, end);
    };
    addRun(pendingFrom_);
    for (const std::size_t end : runEnds_)
        addRun(end);
    addRun(lines_.size());
    if (runs.size() <= 1)
        return;
    for (std::size_t i = 1; i < pendingFrom_; ++i)
        common_[i] = foldedCommonPrefix(lines_[i - 1], lines_[i]);

    // One pass over every run at once, the selection carried: the heads of the runs stay in the
    // cache, so each line is fetched from memory once (merging runs two by two would fetch it
    // once per pass).
    LineTournament tournament(lines_.data(), common_.data(), std::move(runs));
    std::vector<std::string> lines;
    std::vector<std::uint8_t> selected;
    lines.reserve(lines_.size());
    selected.reserve(lines_.size());
    std::size_t stepLines = 0, stepBytes = 0;
    while (!tournament.done()) {
        const std::size_t from = tournament.take();
        stepBytes += lines_[from].size();
        lines.push_back(std::move(lines_[from]));
        selected.push_back(selected_[from]);
        if (between && (++stepLines == MergeStepLines || stepBytes >= MergeStepBytes)) {
            stepLines = stepBytes = 0;
            between();
        }
    }
    lines_ = std::move(lines);
    selected_ = std::move(selected);
    if (hadLines && selectedCount_ != 0)
        focused_ = NoFocus;
}

void ItemList::setSelected(std::size_t index, bool selected) {
    if ((selected_[index] != 0) == selected)
        return;
    selected_[index] = selected ? 1 : 0;
    selected ? ++selectedCount_ : --selectedCount_;
    if (observer_ && suspended_ == 0)
        observer_->itemSelectionChanged();
}

void ItemList::selectAll(bool selected) {
    std::fill(selected_.begin(), selected_.end(), selected ? 1 : 0);
    selectedCount_ = selected ? lines_.size() : 0;
    if (observer_ && suspended_ == 0)
        observer_->itemSelectionChanged();
}

void ItemList::setSelection(const std::vector<std::size_t>& indexes) {
    std::fill(selected_.begin(), selected_.end(), 0);
    selectedCount_ = 0;
    for (std::size_t index : indexes) {
        if (index < selected_.size() && !selected_[index]) {
            selected_[index] = 1;
            ++selectedCount_;
        }
    }
    if (observer_ && suspended_ == 0)
        observer_->itemSelectionChanged();
}

void ItemList::recomputeLongest() {
    longest_ = 0;
    for (const std::string& line : lines_)
        longest_ = std::max(longest_, line.size());
}

}  // namespace kestrix
