#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kestrix {

// Where line stores take their blocks of memory from.
class LineBlockSource {
public:
    virtual ~LineBlockSource() = default;
    // A block of at least `bytes`; throws std::bad_alloc when there is none.
    virtual char* allocate(std::size_t bytes) = 0;
    // Gives back a block, with the size it was asked for.
    virtual void release(char* block, std::size_t bytes) noexcept = 0;
};

// The source of every line store made from now on (not of those made before); by default the
// C++ heap. A program sets it once, before it makes any. Returns the source it replaces.
LineBlockSource& setLineBlockSource(LineBlockSource& source);

// The text of many lines, kept one after another in blocks of a few megabytes: one allocation
// for thousands of lines, where a string each would take one for every line, and memory the
// system can map in large pages. Kept text never moves, so a view of it stays valid, on any
// thread, until the store is cleared or goes.
class LineStore {
public:
    static constexpr std::size_t BlockBytes = std::size_t{4} << 20;

    LineStore();
    LineStore(LineStore&& other) noexcept;
    LineStore& operator=(LineStore&& other) noexcept;
    LineStore(const LineStore&) = delete;
    LineStore& operator=(const LineStore&) = delete;
    ~LineStore() { clear(); }

    // A copy of `text`, kept until clear().
    std::string_view keep(std::string_view text);
    // Gives back every block: every view of kept text is gone.
    void clear();
    // Bytes of text kept since the last clear().
    std::size_t keptBytes() const { return kept_; }

private:
    struct Block {
        char* data;
        std::size_t size;
    };

    LineBlockSource* source_;
    std::vector<Block> blocks_;
    std::size_t used_ = 0;  // of the last block
    std::size_t kept_ = 0;
};

}  // namespace kestrix
