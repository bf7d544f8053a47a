/*
 * Keeps the item list's lines as views into a LineStore, with a selection byte per line, a focused
 * index and an observer told around each change. Outside an update each add lands at once, at its
 * upper-bound place when the list is sorted. Between beginUpdate and endUpdate, a sorted list
 * collects its adds into runs, and each full run goes to a RunSorter while the next one fills.
 * endUpdate then merges the unchanged prefix, any tail taken back unsorted and the runs into fresh
 * vectors. Every other change first calls takeBackRuns, so it edits lines_ alone. Text of removed
 * or replaced lines counts as dead until compactText copies the live text into a fresh store.
 */
#include "core/scan/ItemList.h"

#include <algorithm>
#include <iterator>

#include "core/base/Text.h"
#include "core/scan/LineOrder.h"
#include "core/scan/RunMerge.h"

namespace kestrix {

bool ItemList::lineLess(std::string_view a, std::string_view b) {
    return compareIgnoreAsciiCase(a, b) < 0;
}

// Notifications are held back while updating is suspended; beginUpdate and endUpdate tell the
// observer once for the whole update instead.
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
    // Runs are taken back before the flag flips, so no run collected for a sorted list outlives
    // the switch; switching off leaves the collected lines in the order they came.
    takeBackRuns();
    sorted_ = sorted;
    if (sorted_)
        sort();
}

namespace {

// Lines sorted at once while updating is suspended.
constexpr std::size_t RunLength = 4096;
// A run closes at 4096 lines or once its text reaches 1 MiB, whichever comes first; with lines of
// 4 KiB each a run holds 256 lines and the 257th starts a new run.
constexpr std::size_t RunBytes = std::size_t{1} << 20;

}  // namespace

void ItemList::sort() {
    takeBackRuns();
    aboutToChange();
    sortRange(0, lines_.size(), 0);
    // Every line is now in order, so nothing counts as pending; focus is dropped because the
    // focused index no longer names the same line.
    pendingFrom_ = lines_.size();
    focused_ = NoFocus;
    changed();
}

void ItemList::sortRange(std::size_t from, std::size_t to, std::size_t shared) {
    const SortedLines sorted = sortedOrder(lines_.data() + from, to - from, shared);
    // sorted.order[i] is the offset within the range of the line that goes i-th; lines and
    // selections are gathered into scratch vectors first because permuting in place would
    // overwrite sources not yet read.
    std::vector<std::string_view> lines(to - from);
    std::vector<std::uint8_t> selected(to - from);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = lines_[from + sorted.order[i]];
        selected[i] = selected_[from + sorted.order[i]];
    }
    std::copy(lines.begin(), lines.end(), lines_.begin() + static_cast<std::ptrdiff_t>(from));
    std::copy(selected.begin(), selected.end(),
              selected_.begin() + static_cast<std::ptrdiff_t>(from));
}

std::size_t ItemList::add(std::string_view line) {
    if (suspended_ > 0) {
        longest_ = std::max(longest_, line.size());
        // No insert happens while suspended, so the text is kept here, and the returned index is
        // the line's arrival position, size() - 1, not its final sorted place.
        line = text_.keep(line);
        if (sorted_) {
            collectSorted(line);
        } else {
            lines_.push_back(line);
        }
        // selected_ grows for collected lines too, so it keeps one entry per line that size()
        // counts.
        selected_.push_back(0);
        return size() - 1;
    }
    if (!sorted_) {
        insert(lines_.size(), line);
        return lines_.size() - 1;
    }
    // upper_bound puts a line after any equal ones, so equal lines keep the order they were added
    // in.
    const auto at = std::upper_bound(lines_.begin(), lines_.end(), line, lineLess);
    const auto index = static_cast<std::size_t>(at - lines_.begin());
    insert(index, line);
    return index;
}

void ItemList::collectSorted(std::string_view line) {
    // A closed run goes to the sorter, which sorts it while the next run fills; the sorter is made
    // only when the first run closes. The run still filling is never handed over here, and
    // mergePending sorts it itself.
    if (runs_.empty() || runs_.back()->lines.size() == RunLength ||
        runs_.back()->bytes >= RunBytes) {
        if (!runs_.empty()) {
            Run& full = *runs_.back();
            if (!sorter_)
                sorter_ = std::make_unique<RunSorter>();
            full.sorted = sorter_->sort(full.lines);
        }
        runs_.push_back(std::make_unique<Run>());
        // size() here is the index the incoming line will get, because collected_ is bumped only
        // below: with 100 lines in lines_ and 4096 collected, the new run starts at 4196.
        runs_.back()->start = size();
    }
    Run& run = *runs_.back();
    run.bytes += line.size();
    run.lines.push_back(line);
    ++collected_;
}

std::string_view ItemList::collectedLine(std::size_t index) const {
    // Runs are in increasing start order, so upper_bound finds the first run starting after index
    // and the one before it holds the line; index must lie at or past lines_.size() and below
    // size().
    const auto after = std::upper_bound(
        runs_.begin(), runs_.end(), index,
        [](std::size_t at, const std::unique_ptr<Run>& run) { return at < run->start; });
    const Run& run = **std::prev(after);
    const std::size_t added = index - run.start;
    if (!run.sorted.valid())
        return run.lines[added];
    const std::vector<std::size_t>& order = run.sorted.get().order;  // waits for the sorter
    // In a sorted run, lines[i] arrived at position order[i], so the line that arrived at `added`
    // is found by searching order for it, which is linear in the run length.
    return run.lines[static_cast<std::size_t>(std::find(order.begin(), order.end(), added) -
                                              order.begin())];
}

void ItemList::takeBackRuns() {
    for (const std::unique_ptr<Run>& run : runs_) {
        // Each run is appended in arrival order by scattering its sorted lines back through order;
        // selected_ already has their entries, so only lines_ grows, and the lines stay at or past
        // pendingFrom_ for endUpdate to sort in.
        const std::size_t from = lines_.size();
        lines_.resize(from + run->lines.size());
        if (!run->sorted.valid()) {
            std::copy(run->lines.begin(), run->lines.end(),
                      lines_.begin() + static_cast<std::ptrdiff_t>(from));
            continue;
        }
        // Back in the order they came.
        const std::vector<std::size_t>& order = run->sorted.get().order;  // waits for the sorter
        for (std::size_t i = 0; i < order.size(); ++i)
            lines_[from + order[i]] = run->lines[i];
    }
    runs_.clear();
    collected_ = 0;
}

void ItemList::insert(std::size_t index, std::string_view line) {
    // Runs are taken back first so that index counts over lines_ alone.
    takeBackRuns();
    aboutToChange();
    longest_ = std::max(longest_, line.size());
    index = std::min(index, lines_.size());
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), text_.keep(line));
    selected_.insert(selected_.begin() + static_cast<std::ptrdiff_t>(index), 0);
    // A line going in at or above the focused one shifts it down, so focus stays on the same line.
    if (focused_ >= static_cast<std::ptrdiff_t>(index))
        ++focused_;
    // Outside an update the whole list counts as in place; while suspended, pendingFrom_ stays
    // where beginUpdate set it.
    if (suspended_ == 0)
        pendingFrom_ = lines_.size();
    changed();
}

void ItemList::replace(std::size_t index, std::string_view line) {
    takeBackRuns();
    aboutToChange();
    longest_ = std::max(longest_, line.size());
    // The old text stays in text_, so views of it remain valid; it is only counted as dead for
    // compactText.
    deadBytes_ += lines_[index].size();
    lines_[index] = text_.keep(line);
    changed();
}

void ItemList::remove(std::size_t index) {
    takeBackRuns();
    aboutToChange();
    if (selected_[index])
        --selectedCount_;
    deadBytes_ += lines_[index].size();
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(index));
    if (focused_ == static_cast<std::ptrdiff_t>(index)) {
        focused_ = NoFocus;
    } else if (focused_ > static_cast<std::ptrdiff_t>(index)) {
        --focused_;
    }
    pendingFrom_ = std::min(pendingFrom_, lines_.size());
    // The removed line may have been the longest, so the maximum is found again over every line.
    recomputeLongest();
    changed();
}

void ItemList::removeSelected() {
    if (selectedCount_ == 0)
        return;
    takeBackRuns();
    aboutToChange();
    std::size_t kept = 0;
    // Kept lines slide down over the selected ones in order: A B C D with B and D selected leaves
    // A C.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (selected_[i]) {
            deadBytes_ += lines_[i].size();
            continue;
        }
        lines_[kept++] = lines_[i];
    }
    lines_.resize(kept);
    compactText();
    selected_.assign(kept, 0);
    selectedCount_ = 0;
    focused_ = NoFocus;
    pendingFrom_ = std::min(pendingFrom_, lines_.size());
    recomputeLongest();
    changed();
}

void ItemList::clear() {
    takeBackRuns();
    aboutToChange();
    lines_.clear();
    // No line refers to the store any more, so it is emptied whole and the dead count restarts.
    text_.clear();
    deadBytes_ = 0;
    selected_.clear();
    selectedCount_ = 0;
    focused_ = NoFocus;
    pendingFrom_ = 0;
    longest_ = 0;
    changed();
}

void ItemList::beginUpdate() {
    // Only the outermost call notifies and marks where the already-ordered lines end, while nested
    // calls just count; the observer is called directly because aboutToChange stays silent once
    // suspended_ is nonzero.
    if (suspended_++ == 0) {
        if (observer_)
            observer_->itemListAboutToChange();
        pendingFrom_ = lines_.size();
    }
}

void ItemList::endUpdate(const std::function<void()>& between) {
    // An endUpdate without a matching beginUpdate is ignored, and inner ones only count down.
    if (suspended_ == 0 || --suspended_ > 0)
        return;
    // An unsorted list keeps its lines where add put them, so only a sorted one is merged; by the
    // call below runs_ is empty, which compactText requires.
    if (sorted_)
        mergePending(between);
    compactText();
    pendingFrom_ = lines_.size();
    if (observer_)
        observer_->itemListChanged();
}

void ItemList::mergePending(const std::function<void()>& between) {
    // Nothing was added or taken back during the update, so the list is as it was.
    if (pendingFrom_ >= lines_.size() && runs_.empty())
        return;
    if (sorter_)
        sorter_->help();
    const bool hadLines = pendingFrom_ > 0;
    // The runs in the order their lines came: those there before (in order already), those
    // collected unsorted after a change, and the collected runs. On equal lines the earlier run
    // goes first, as a stable sort.
    std::vector<MergeRun> runs;
    // Of the runs sorted here (reserved, so that what the runs point at stays put).
    std::vector<SortedLines> orders;
    // There is at most one entry for the unsorted tail plus one per run, so the reservation is not
    // exceeded.
    orders.reserve(runs_.size() + 1);
    const auto addRun = [&](std::string_view* lines, std::size_t start, std::size_t count,
                            const std::size_t* order, const std::size_t* common,
                            const std::size_t* origin) {
        if (count > 0)
            runs.push_back({{lines, order, common, count}, origin, start});
    };
    // What each line there before shares with the one before it.
    std::vector<std::size_t> common(pendingFrom_);
    // common[i] is the folded prefix that lines i-1 and i share; common[0] stays 0.
    for (std::size_t i = 1; i < pendingFrom_; ++i)
        common[i] = foldedCommonPrefix(lines_[i - 1], lines_[i]);
    addRun(lines_.data(), 0, pendingFrom_, nullptr, common.data(), nullptr);
    const std::size_t unsorted = lines_.size() - pendingFrom_;
    if (unsorted > 0) {
        const SortedLines& sorted =
            orders.emplace_back(sortedOrder(lines_.data() + pendingFrom_, unsorted));
        // Lines taken back into lines_ during the update are sorted here in one go.
        addRun(lines_.data() + pendingFrom_, pendingFrom_, unsorted, sorted.order.data(),
               sorted.common.data(), nullptr);
    }
    for (const std::unique_ptr<Run>& run : runs_) {
        // A run the sorter finished already holds its lines in sorted order, so its order is
        // passed as where each line came from, not as the order to read them in.
        if (run->sorted.valid()) {
            const SortedLines& sorted = run->sorted.get();  // waits for the sorter
            addRun(run->lines.data(), run->start, run->lines.size(), nullptr, sorted.common.data(),
                   sorted.order.data());
            continue;
        }
        // The run still filling was never handed to the sorter and is sorted here.
        const SortedLines& sorted =
            orders.emplace_back(sortedOrder(run->lines.data(), run->lines.size()));
        addRun(run->lines.data(), run->start, run->lines.size(), sorted.order.data(),
               sorted.common.data(), nullptr);
    }

    std::vector<std::string_view> lines(size());
    std::vector<std::uint8_t> selected(size());
    // The merge writes all size() lines, with their selection carried over from selected_, into
    // fresh vectors, calling between between its steps.
    mergeRuns(runs, selected_, lines.data(), selected.data(), between);
    lines_ = std::move(lines);
    selected_ = std::move(selected);
    runs_.clear();
    collected_ = 0;
    // Focus is kept only when the list was empty before the update or nothing is selected.
    if (hadLines && selectedCount_ != 0)
        focused_ = NoFocus;
}

void ItemList::setSelected(std::size_t index, bool selected) {
    // Setting the state a line already has changes nothing and tells no one, which keeps
    // selectedCount_ exact.
    if ((selected_[index] != 0) == selected)
        return;
    selected_[index] = selected ? 1 : 0;
    selected ? ++selectedCount_ : --selectedCount_;
    if (observer_ && suspended_ == 0)
        observer_->itemSelectionChanged();
}

void ItemList::selectAll(bool selected) {
    std::fill(selected_.begin(), selected_.end(), selected ? 1 : 0);
    // size() counts collected lines too, matching selected_.
    selectedCount_ = selected ? size() : 0;
    if (observer_ && suspended_ == 0)
        observer_->itemSelectionChanged();
}

void ItemList::setSelection(const std::vector<std::size_t>& indexes) {
    std::fill(selected_.begin(), selected_.end(), 0);
    selectedCount_ = 0;
    for (std::size_t index : indexes) {
        // Out-of-range indexes are skipped, and a repeated index counts once.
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
    for (const std::string_view line : lines_)
        longest_ = std::max(longest_, line.size());
}

void ItemList::compactText() {
    // Compaction waits until the dead text is at least a block and at least half of what the store
    // has kept: with 10 MiB kept, it waits for 5 MiB dead. Runs hold views into text_ that this
    // loop would not re-point, so it also waits until there are none.
    if (deadBytes_ < LineStore::BlockBytes || deadBytes_ < text_.keptBytes() / 2 || !runs_.empty())
        return;
    LineStore fresh;
    for (std::string_view& line : lines_)
        line = fresh.keep(line);
    // Moving the fresh store in frees the old text, so every earlier view of a line is invalid
    // from here.
    text_ = std::move(fresh);
    deadBytes_ = 0;
}

}  // namespace kestrix
