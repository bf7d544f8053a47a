#include "platform/HugePageBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace kestrix {
namespace {

TEST(HugePageBlocksTest, BlocksAreAlignedToHugePagesAndWritableToTheirEnd) {
    HugePageBlocks blocks;
    for (const std::size_t size : {std::size_t{1}, LineStore::BlockBytes, std::size_t{5} << 20}) {
        char* block = blocks.allocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::size_t{2} << 20), 0u);
        std::memset(block, 0x5a, size);
        EXPECT_EQ(block[size - 1], 0x5a);
        blocks.release(block, size);
    }
}

}  // namespace
}  // namespace kestrix
