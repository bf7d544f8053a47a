#pragma once

#include "core/scan/LineStore.h"

namespace kestrix {

// Blocks for the item lists' text straight from the kernel, aligned to 2 MB and marked for
// transparent huge pages: a scan of a deep tree keeps tens of megabytes of paths, and memory is
// mapped on first touch, a fault for every 4 KB page, where a huge page takes one fault for 512.
// Where the kernel gives no huge pages the advice is ignored and the blocks are ordinary memory.
class HugePageBlocks final : public LineBlockSource {
public:
    char* allocate(std::size_t bytes) override;
    void release(char* block, std::size_t bytes) noexcept override;
};

// Makes HugePageBlocks the source of every item list's text from now on. First thing in main.
void keepLinesInHugePages();

}  // namespace kestrix
