#include "platform/HugePageBlocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <system_error>

namespace kestrix {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

std::size_t roundedUp(std::size_t bytes) {
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

// `size` bytes on a 2 MB boundary (a multiple of 2 MB), advised to be huge pages.
char* mapBlock(std::size_t size) {
    // Mapped a huge page larger, then trimmed: only whole, aligned huge pages can be mapped as
    // such.
    void* mapped = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePage - 1) / HugePage * HugePage;
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + HugePage - aligned; tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    auto* block = reinterpret_cast<char*>(aligned);
    ::madvise(block, size, MADV_HUGEPAGE);  // advice only: without it the block still works
    return block;
}

const std::size_t UsualSize = roundedUp(LineStore::BlockBytes);

}  // namespace

HugePageBlocks::~HugePageBlocks() {
    if (ahead_.valid()) {
        try {
            ::munmap(ahead_.get(), UsualSize);
        } catch (const std::bad_alloc&) {  // none could be mapped
        }
    }
}

char* HugePageBlocks::allocate(std::size_t bytes) {
    const std::size_t size = roundedUp(bytes);
    const std::lock_guard lock(mutex_);
    if (size != UsualSize)
        return mapBlock(size);
    char* block = nullptr;
    if (ahead_.valid()) {
        try {
            block = ahead_.get();
        } catch (const std::bad_alloc&) {  // tried again below, and fails for good there
        }
    }
    if (block == nullptr)
        block = mapBlock(size);
    try {
        ahead_ = std::async(std::launch::async, [] {
            char* next = mapBlock(UsualSize);
            // Faults every page in now, here; a kernel without it leaves them to the first write.
            ::madvise(next, UsualSize, MADV_POPULATE_WRITE);
            return next;
        });
    } catch (const std::system_error&) {  // no thread to be had: the next block is made then
    }
    return block;
}

void HugePageBlocks::release(char* block, std::size_t bytes) noexcept {
    ::munmap(block, roundedUp(bytes));
}

void keepLinesInHugePages() {
    static HugePageBlocks blocks;
    setLineBlockSource(blocks);
}

}  // namespace kestrix
