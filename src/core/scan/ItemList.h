#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scan/LineOrder.h"
#include "core/scan/LineStore.h"
#include "core/scan/RunSorter.h"

namespace kestrix {

// The lines of the item list (exact bytes), their selection, the focused line and the sorted
// flag. While updating is suspended, added lines are collected in runs of a few thousand, each
// sorted on a thread of its own as soon as it is full, while the next fills; the runs are merged
// into their places when updating resumes: the same list as inserting one at a time, at a
// fraction of the cost, and in steps short enough for a window to stay responsive in between.
//
// The lines' text is kept in a LineStore and handed out as views. A view stays valid through
// adding, inserting and replacing (a replaced line's view keeps the old text); remove(),
// removeSelected(), clear() and the end of a suspended update may move or free the text of every
// line, so read lines again after those.
class ItemList {
public:
    // Told before and after every change made while updating is not suspended.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void itemListAboutToChange() = 0;
        virtual void itemListChanged() = 0;
        virtual void itemSelectionChanged() {}
    };

    static constexpr std::ptrdiff_t NoFocus = -1;

    ItemList() = default;
    ItemList(ItemList&&) = default;
    // Not assigned: the runs a sorter still reads would go before the sorter.
    ItemList& operator=(ItemList&&) = delete;
    ~ItemList() = default;

    void setObserver(Observer* observer) { observer_ = observer; }

    std::size_t size() const { return lines_.size() + collected_; }
    bool empty() const { return size() == 0; }
    std::string_view line(std::size_t index) const {
        return index < lines_.size() ? lines_[index] : collectedLine(index);
    }
    // Every line, while updating is not suspended (while it is, the lines added since are left
    // out: read them with line()).
    const std::vector<std::string_view>& lines() const { return lines_; }

    bool sorted() const { return sorted_; }
    // Switching sorting on sorts the lines.
    void setSorted(bool sorted);
    // Re-sorts every line (also in an unsorted list, which stays unsorted).
    void sort();

    // Adds a line at its sorted place (or at the end when unsorted) and returns its index;
    // while updating is suspended the index is the line's place in the collected lines.
    std::size_t add(std::string_view line);
    // Inserts at an index without regard to sorting (moving an entry by hand).
    void insert(std::size_t index, std::string_view line);
    void replace(std::size_t index, std::string_view line);
    void remove(std::size_t index);
    void removeSelected();
    void clear();

    void beginUpdate();
    // `between` is called between the bounded steps of sorting the collected lines in.
    void endUpdate(const std::function<void()>& between = {});
    bool updating() const { return suspended_ == 0; }

    bool isSelected(std::size_t index) const { return selected_[index] != 0; }
    void setSelected(std::size_t index, bool selected);
    void selectAll(bool selected);
    // Selects exactly the lines at `indexes`, telling the observer once.
    void setSelection(const std::vector<std::size_t>& indexes);
    std::size_t selectedCount() const { return selectedCount_; }
    std::ptrdiff_t focused() const { return focused_; }
    void setFocused(std::ptrdiff_t index) { focused_ = index; }

    // Length in bytes of the longest line, for the horizontal scroll extent.
    std::size_t longestLineLength() const { return longest_; }

    // The order the sorted list keeps: ASCII case folded, then bytes.
    static bool lineLess(std::string_view a, std::string_view b);

private:
    // Lines added to a sorted list while updating is suspended: as they came until the run is
    // full, then in list order once the sorter has put them so (`sorted.order` says where
    // each came from).
    struct Run {
        std::size_t start = 0;  // the index of its first line in the list
        std::vector<std::string_view> lines;
        std::size_t bytes = 0;
        std::shared_future<SortedLines> sorted;
    };

    void aboutToChange();
    void changed();
    std::string_view collectedLine(std::size_t index) const;
    // Before `line` joins the lines collected for a sorted list.
    void collectSorted(std::string_view line);
    // Any change but adding: the collected lines join the list's vector, unsorted, in the order
    // they came (lines there from `pendingFrom_` on are sorted in when updating resumes).
    void takeBackRuns();
    void mergePending(const std::function<void()>& between);
    // Sorts the lines [from, to), which begin with the same `shared` bytes once folded,
    // carrying their selection.
    void sortRange(std::size_t from, std::size_t to, std::size_t shared);
    void recomputeLongest();
    // Copies the lines' text into a fresh store once half of the old one or more is text of
    // lines that are gone (removed or replaced).
    void compactText();

    LineStore text_;
    std::size_t deadBytes_ = 0;  // of text_, no longer any line's
    std::vector<std::string_view> lines_;
    std::vector<std::uint8_t> selected_;  // of every line, the collected ones too
    std::size_t selectedCount_ = 0;
    std::ptrdiff_t focused_ = NoFocus;
    bool sorted_ = true;
    int suspended_ = 0;
    std::size_t pendingFrom_ = 0;             // lines from here on were added while suspended
    std::vector<std::unique_ptr<Run>> runs_;  // the last one is filling
    std::size_t collected_ = 0;               // lines in runs_
    std::size_t longest_ = 0;
    Observer* observer_ = nullptr;
    // Last, so that it is gone, and reads no run any more, before the runs go.
    std::unique_ptr<RunSorter> sorter_;  // made with the first full run
};

}  // namespace kestrix
