/*
 * Copies line text into large blocks from a replaceable source and returns views of the copies,
 * valid until the store is cleared. Each store takes the current source when made and gives every
 * block back to it, even after the source is replaced. keep appends to the last block, opening a
 * new one when the text does not fit.
 */
#include "core/scan/LineStore.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace kestrix {

namespace {

class HeapBlocks final : public LineBlockSource {
public:
    char* allocate(std::size_t bytes) override { return new char[bytes]; }
    void release(char* block, std::size_t) noexcept override { delete[] block; }
};

HeapBlocks heapBlocks;
LineBlockSource* currentSource = &heapBlocks;

}  // namespace

LineBlockSource& setLineBlockSource(LineBlockSource& source) {
    return *std::exchange(currentSource, &source);
}

LineStore::LineStore() : source_(currentSource) {}

LineStore::LineStore(LineStore&& other) noexcept
    : source_(other.source_),
      blocks_(std::exchange(other.blocks_, {})),
      used_(std::exchange(other.used_, 0)),
      kept_(std::exchange(other.kept_, 0)) {}

LineStore& LineStore::operator=(LineStore&& other) noexcept {
    if (this != &other) {
        // This store's own blocks go back to its own source before the other store's source and
        // blocks are taken over.
        clear();
        source_ = other.source_;
        blocks_ = std::exchange(other.blocks_, {});
        used_ = std::exchange(other.used_, 0);
        kept_ = std::exchange(other.kept_, 0);
    }
    return *this;
}

std::string_view LineStore::keep(std::string_view text) {
    // Empty text takes no block and yields an empty view.
    if (text.empty())
        return {};
    if (blocks_.empty() || blocks_.back().size - used_ < text.size()) {
        // A line longer than a block gets one of its own; what the last block had left stays
        // unused.
        const std::size_t size = std::max(BlockBytes, text.size());
        if (blocks_.size() == blocks_.capacity())  // so that push_back cannot throw and leak it
            blocks_.reserve(std::max<std::size_t>(8, 2 * blocks_.size()));
        blocks_.push_back({source_->allocate(size), size});
        // used_ counts the bytes of the last block only, so it restarts at 0, while kept_ goes on.
        used_ = 0;
    }
    char* at = blocks_.back().data + used_;
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    kept_ += text.size();
    return {at, text.size()};
}

void LineStore::clear() {
    for (const Block& block : blocks_)
        source_->release(block.data, block.size);
    blocks_.clear();
    used_ = 0;
    kept_ = 0;
}

}  // namespace kestrix
