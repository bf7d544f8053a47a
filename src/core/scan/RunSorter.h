#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "core/scan/LineOrder.h"

namespace kestrix {

// Sorts runs of lines on a thread of its own, so that a walk goes on finding the next lines while
// the last ones are put in order. The thread starts with the first run; on a machine with a
// single processor, or where no thread can be made, each run is sorted at once on the caller's
// thread instead.
class RunSorter {
public:
    RunSorter() = default;
    RunSorter(const RunSorter&) = delete;
    RunSorter& operator=(const RunSorter&) = delete;
    // Runs not begun yet are dropped (their futures report a broken promise); the one being
    // sorted is finished first.
    ~RunSorter();

    // Puts `lines` in list order and tells where each came from (see sortedOrder). The caller
    // leaves them alone until the result is ready.
    std::shared_future<SortedLines> sort(std::vector<std::string_view>& lines);

    // Sorts the runs the thread has not begun on the caller's thread, while the thread finishes
    // the one it is on: for when the caller is about to wait for them all.
    void help();

private:
    // The next run not begun, or none.
    std::optional<std::packaged_task<SortedLines()>> take();
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<SortedLines()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kestrix
