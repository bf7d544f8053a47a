#include "core/scan/LineStore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/scan/ItemList.h"

namespace kestrix {
namespace {

// Hands out heap blocks and remembers which are out, with their sizes; the source of every store
// made while it is installed.
class CountingBlocks final : public LineBlockSource {
public:
    CountingBlocks() : previous_(setLineBlockSource(*this)) {}
    ~CountingBlocks() override { setLineBlockSource(previous_); }

    char* allocate(std::size_t bytes) override {
        char* block = new char[bytes];
        out[block] = bytes;
        ++allocated;
        return block;
    }
    void release(char* block, std::size_t bytes) noexcept override {
        EXPECT_EQ(out[block], bytes);
        out.erase(block);
        delete[] block;
    }

    std::map<char*, std::size_t> out;
    int allocated = 0;

private:
    LineBlockSource& previous_;
};

TEST(LineStoreTest, KeptTextStaysWhereItIsAcrossBlocksUntilCleared) {
    CountingBlocks blocks;
    LineStore store;
    std::vector<std::string> texts;
    std::vector<std::string_view> kept;
    for (int i = 0; i < 3000; ++i) {
        // Lines of up to 4 KB, one longer than a whole block, and empty ones.
        std::string text = i == 1500 ? std::string(LineStore::BlockBytes + 7, 'L')
                                     : std::string(static_cast<std::size_t>(i * 37 % 4096), 'a');
        if (!text.empty())
            text.back() = static_cast<char>('0' + i % 10);
        texts.push_back(text);
        kept.push_back(store.keep(texts.back()));
    }
    EXPECT_GE(blocks.allocated, 3);  // two of ordinary lines, one of the long line alone
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(kept[i], texts[i]) << "line " << i;
        EXPECT_TRUE(texts[i].empty() || kept[i].data() != texts[i].data());
        bytes += texts[i].size();
    }
    EXPECT_EQ(store.keptBytes(), bytes);

    LineStore moved(std::move(store));
    EXPECT_EQ(kept[2999], texts[2999]);  // moving hands the blocks over, text and all
    moved.clear();
    EXPECT_TRUE(blocks.out.empty());
    EXPECT_EQ(moved.keptBytes(), 0u);
}

TEST(LineStoreTest, ItemListGivesBackTheTextOfLinesThatAreGone) {
    CountingBlocks blocks;
    {
        ItemList list;
        list.setSorted(false);
        const std::string big(128 * 1024, 'x');
        for (int i = 0; i < 64; ++i)
            list.add(std::to_string(i) + big);
        const std::string_view before = list.line(5);
        for (std::size_t i = 0; i < list.size(); ++i)
            list.replace(i, "new " + std::to_string(i));
        EXPECT_EQ(before.substr(0, 2), "5x");  // a replaced line's view keeps its old text
        const std::size_t blocksForOldText = blocks.out.size();

        // Most of the text is dead now: removing lines moves the rest into fresh blocks.
        list.setSelected(0, true);
        list.removeSelected();
        EXPECT_LT(blocks.out.size(), blocksForOldText);
        ASSERT_EQ(list.size(), 63u);
        EXPECT_EQ(list.line(0), "new 1");
        EXPECT_EQ(list.line(62), "new 63");
    }
    EXPECT_TRUE(blocks.out.empty());
}

}  // namespace
}  // namespace kestrix
