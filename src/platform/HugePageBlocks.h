#pragma once

#include <cstddef>
#include <future>
#include <mutex>

#include "core/scan/LineStore.h"

namespace kestrix {

// Blocks for the item lists' text straight from the kernel, aligned to 2 MB and marked for
// transparent huge pages: a scan of a deep tree keeps tens of megabytes of paths, and memory is
// mapped on first touch, a fault for every 4 KB page, where a huge page takes one fault for 512.
// Where the kernel gives no huge pages the advice is ignored and the blocks are ordinary memory.
//
// The first touch of a huge page still costs clearing 2 MB (much more in a virtual machine whose
// host has taken the memory back). So with each block of the usual size handed out, the next one
// is mapped and touched on a thread of its own, while the lines fill the block in hand.
class HugePageBlocks final : public LineBlockSource {
public:
    HugePageBlocks() = default;
    HugePageBlocks(const HugePageBlocks&) = delete;
    HugePageBlocks& operator=(const HugePageBlocks&) = delete;
    ~HugePageBlocks() override;

    char* allocate(std::size_t bytes) override;
    void release(char* block, std::size_t bytes) noexcept override;

private:
    std::mutex mutex_;
    std::future<char*> ahead_;  // the next block of LineStore::BlockBytes, being touched
};

// Makes HugePageBlocks the source of every item list's text from now on. First thing in main.
void keepLinesInHugePages();

}  // namespace kestrix
