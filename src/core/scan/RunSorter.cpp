/*
 * Sorts runs of lines as queued tasks on one lazily started worker thread, or at once on the
 * caller's thread when there is no second processor or no thread can be made. The mutex guards the
 * task queue and the stop flag, shared by `sort`, `help`, `work` and the destructor; `take` is the
 * only place a task leaves the queue, so each runs once.
 */
#include "core/scan/RunSorter.h"

#include <system_error>

namespace kestrix {

RunSorter::~RunSorter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

std::shared_future<SortedLines> RunSorter::sort(std::vector<std::string_view>& lines) {
    // The task holds `lines` by reference and swaps in the reordered copy, so the vector must
    // outlive the task.
    std::packaged_task<SortedLines()> task([&lines] {
        SortedLines sorted = sortedOrder(lines.data(), lines.size());
        std::vector<std::string_view> inOrder(lines.size());
        for (std::size_t i = 0; i < inOrder.size(); ++i)
            inOrder[i] = lines[sorted.order[i]];
        lines = std::move(inOrder);
        return sorted;
    });
    // The future is taken before the task is moved into the queue, since a moved-from task cannot
    // give one.
    std::shared_future<SortedLines> result = task.get_future().share();
    static const bool singleProcessor = std::thread::hardware_concurrency() < 2;
    if (!singleProcessor) {
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread(&RunSorter::work, this);
            } catch (const std::system_error&) {  // no thread to be had: sorted here
            }
        }
        if (thread_.joinable()) {
            tasks_.push_back(std::move(task));
            // Unlocking before the notify keeps the woken worker from blocking on the mutex at
            // once.
            lock.unlock();
            wake_.notify_one();
            return result;
        }
    }
    task();
    return result;
}

std::optional<std::packaged_task<SortedLines()>> RunSorter::take() {
    const std::lock_guard lock(mutex_);
    if (tasks_.empty())
        return std::nullopt;
    std::packaged_task<SortedLines()> task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
}

void RunSorter::help() {
    while (std::optional<std::packaged_task<SortedLines()>> task = take())
        (*task)();
}

void RunSorter::work() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // The predicate covers spurious wakeups; a stop wins over any queued task.
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_)
                return;
        }
        // The caller may have taken it in between.
        if (std::optional<std::packaged_task<SortedLines()>> task = take())
            (*task)();
    }
}

}  // namespace kestrix
