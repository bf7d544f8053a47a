#include "platform/HugePageBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace kestrix {
namespace {

TEST(HugePageBlocksTest, BlocksAreAlignedToHugePagesWritableToTheirEndAndDistinct) {
    HugePageBlocks blocks;
    // Usual blocks one after another (each the one made ready while the last was in use), and
    // blocks of other sizes in between.
    const std::size_t usual = LineStore::BlockBytes;
    const std::vector<std::size_t> sizes{usual, usual, 1, usual, std::size_t{5} << 20, usual};
    std::vector<char*> held;
    for (const std::size_t size : sizes) {
        char* block = blocks.allocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::size_t{2} << 20), 0u);
        std::memset(block, 0x5a, size);
        EXPECT_EQ(block[size - 1], 0x5a);
        held.push_back(block);
    }
    EXPECT_EQ(std::set<char*>(held.begin(), held.end()).size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i][0], 0x5a) << "block " << i;  // none was handed out twice
        blocks.release(held[i], sizes[i]);
    }
}

}  // namespace
}  // namespace kestrix
