/*
 * Checks the large-block allocator directly at sizes around two megabytes, and indirectly through
 * a string that grows far beyond that size and shrinks again.
 */
#include "platform/win/LargeBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using LargeString = std::basic_string<wchar_t, std::char_traits<wchar_t>, LargeBlockAllocator<wchar_t>>;

TEST(LargeBlock, BlocksOnBothSidesOfTheHugePageSizeHoldAllTheirBytes)
{
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    for (const std::size_t bytes : {std::size_t{1}, 2 * kMegabyte - 1, 2 * kMegabyte, 2 * kMegabyte + 1, 5 * kMegabyte}) {
        auto* block = static_cast<unsigned char*>(AllocateLargeBlock(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << bytes;
        // Touches every byte, so a block shorter than requested is likely to fault or be
        // corrupted.
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(block[0], 0xA5) << bytes;
        EXPECT_EQ(block[bytes - 1], 0xA5) << bytes;
        // The block is freed with the size it was requested with.
        FreeLargeBlock(block, bytes);
    }
}

TEST(LargeBlock, AStringKeepsItsTextAsItGrowsIntoLargeBlocksAndBack)
{
    LargeString text;
    // Appending one character at a time up to 3145728 of them forces many reallocations, each of
    // which must carry the text along.
    for (int i = 0; text.size() < (std::size_t{3} << 20); ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    EXPECT_EQ(text.substr(0, 3), L"abc");
    EXPECT_EQ(text[text.size() - 1], static_cast<wchar_t>(L'a' + (text.size() - 1) % 26));

    text.resize(10);
    text.shrink_to_fit();
    EXPECT_EQ(text, L"abcdefghij");
    // Half the largest size fits as an element count, but multiplied by the size of a wchar_t it
    // overflows, so it must throw before allocating.
    EXPECT_THROW(LargeBlockAllocator<wchar_t>().allocate(static_cast<std::size_t>(-1) / 2), std::bad_array_new_length);
}

}  // namespace
