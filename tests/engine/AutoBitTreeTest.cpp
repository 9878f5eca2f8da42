// The tries of bit patterns, their match and avoid groups and the walker that gives the patterns near
// a base, nearest first.

#include "engine/patterns/AutoBitTreeWalker.h"
#include "tests/engine/TestConstraintKinds.h"
#include "tests/engine/TestSlotGrid.h"
#include "tests/engine/TestThreads.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

// Written with bit 0 first.
uint32_t Bits(const std::string& text)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < text.size(); ++i)
        bits |= text[i] == '1' ? 1U << i : 0;
    return bits;
}

std::string Text(uint32_t bits, int width)
{
    std::string text;
    for (int i = 0; i < width; ++i)
        text += ((bits >> i) & 1U) ? '1' : '0';
    return text;
}

std::unique_ptr<CAutoBitTree> MakeTree(int width, const std::vector<std::string>& patterns)
{
    auto tree = std::make_unique<CAutoBitTree>(width);
    for (const std::string& pattern : patterns)
        tree->Insert(Bits(pattern));
    return tree;
}

// Every pattern the walker gives from the base at the count, in order.
std::vector<std::string> Walk(CAutoBitTreeWalker& walker, const std::string& base, int count)
{
    std::vector<std::string> found;
    const uint32_t from = Bits(base);
    for (uint32_t previous = from;;) {
        const uint32_t next = walker.Search(previous, from, count);
        if (next == from)
            return found;
        found.push_back(Text(next, walker.GetWidth()));
        previous = next;
    }
}

TEST(AutoBitTreeTest, MatchAndAvoidGroupsFollowThePrefixesOfTheTree)
{
    const auto tree = MakeTree(3, {"101", "100"});
    EXPECT_TRUE(tree->Contains(Bits("101")));
    EXPECT_FALSE(tree->Contains(Bits("110")));
    CAutoBitTreeGroup match(CAutoBitTreeGroup::kMatch, {tree.get()});
    CAutoBitTreeGroup avoid(CAutoBitTreeGroup::kAvoid, {tree.get()});
    const struct {
        int bit;
        bool matchZero, matchOne;
    } steps[] = {{1, false, true}, {0, true, false}, {1, true, true}};
    for (const auto& step : steps) {
        EXPECT_EQ(match.Allows(0), step.matchZero);
        EXPECT_EQ(match.Allows(1), step.matchOne);
        EXPECT_EQ(avoid.Allows(0), !step.matchZero);
        EXPECT_EQ(avoid.Allows(1), !step.matchOne);
        match.Advance(step.bit);
        avoid.Advance(step.bit);
    }
    // Cursors that left the tree: a match group allows nothing, an avoid group everything.
    match.Reset();
    avoid.Reset();
    match.Advance(0);
    avoid.Advance(0);
    EXPECT_EQ(match.GetCursor(0), CAutoBitTree::kNoNode);
    EXPECT_FALSE(match.Allows(0) || match.Allows(1));
    EXPECT_TRUE(avoid.Allows(0) && avoid.Allows(1));

    // The avoid group forbids bit 1 first, so 110 and 111 are rejected although the tree holds neither.
    const TestRunControl run;
    CAutoBitTreeWalker walker(&run, 3, -1);
    const auto all = MakeTree(3, {"000", "001", "010", "011", "100", "101", "110", "111"});
    walker.AddGroup(CAutoBitTreeGroup::kMatch, {all.get()});
    walker.AddGroup(CAutoBitTreeGroup::kAvoid, {tree.get()});
    EXPECT_EQ(Walk(walker, "000", 2), (std::vector<std::string>{"011"}));
    EXPECT_TRUE(Walk(walker, "000", 3).empty());
}

// Advancing only where allowed reads the trees once for both steps: on every path of two trees, down
// to their width and past it, it answers as Allows does and leaves the cursors Advance leaves, or
// the group where it stood.
TEST(AutoBitTreeTest, AnAdvanceWhereAllowedIsTheTestAndTheStepTogether)
{
    const auto first = MakeTree(3, {"101", "100", "011"});
    const auto second = MakeTree(3, {"110", "000"});
    int advanced = 0;
    int refused = 0;
    for (const int form : {CAutoBitTreeGroup::kMatch, CAutoBitTreeGroup::kAvoid}) {
        for (uint32_t path = 0; path < 16; ++path) {
            CAutoBitTreeGroup group(form, {first.get(), second.get()});
            for (int depth = 0; depth < 4; ++depth) {
                for (const int bit : {0, 1}) {
                    CAutoBitTreeGroup fused = group;
                    CAutoBitTreeGroup stepped = group;
                    const bool allowed = group.Allows(bit);
                    EXPECT_EQ(fused.AdvanceIfAllowed(bit), allowed);
                    if (allowed)
                        stepped.Advance(bit);
                    (allowed ? advanced : refused) += 1;
                    for (int tree = 0; tree < 2; ++tree)
                        EXPECT_EQ(fused.GetCursor(tree), stepped.GetCursor(tree)) << form << path << depth << bit;
                }
                group.Advance(static_cast<int>((path >> depth) & 1U));
            }
        }
    }
    EXPECT_GT(advanced, 20);
    EXPECT_GT(refused, 20);
}

// A search that goes on from the pattern found last takes the cursors of its path as they were left,
// and must find what a walker that walks that path afresh finds: step by step, with two walks on one
// walker taking turns, and after a group is added.
TEST(AutoBitTreeTest, ASearchFromThePatternFoundLastFindsWhatAFreshWalkerFinds)
{
    const TestRunControl run;
    constexpr int kWidth = 6;
    uint32_t seed = 12345;
    const auto randomTree = [&](int count) {
        auto tree = std::make_unique<CAutoBitTree>(kWidth);
        std::set<uint32_t> patterns;
        while (static_cast<int>(patterns.size()) < count) {
            seed = seed * 1103515245 + 12345;
            patterns.insert((seed >> 16) & ((1U << kWidth) - 1));
        }
        for (const uint32_t pattern : patterns)
            tree->Insert(pattern);
        return tree;
    };
    std::vector<std::unique_ptr<CAutoBitTree>> trees;
    for (const int count : {40, 30, 36})
        trees.push_back(randomTree(count));
    // An avoid group refuses a first bit that any of its patterns starts with.
    trees.push_back(MakeTree(kWidth, {"110100", "111001", "101110"}));
    const auto addGroups = [&](CAutoBitTreeWalker& walker, bool avoid) {
        walker.AddGroup(CAutoBitTreeGroup::kMatch, {trees[0].get(), trees[1].get()});
        walker.AddGroup(CAutoBitTreeGroup::kMatch, {trees[2].get()});
        if (avoid)
            walker.AddGroup(CAutoBitTreeGroup::kAvoid, {trees[3].get()});
    };
    const auto fresh = [&](bool avoid, uint32_t previous, uint32_t base, int changes) {
        CAutoBitTreeWalker walker(&run, kWidth, -1);
        addGroups(walker, avoid);
        return walker.Search(previous, base, changes);
    };
    int found = 0;
    for (const int changes : {1, 2, 3}) {
        CAutoBitTreeWalker turns(&run, kWidth, -1);
        addGroups(turns, true);
        CAutoBitTreeWalker grown(&run, kWidth, -1);
        addGroups(grown, false);
        const uint32_t bases[] = {Bits("101100"), Bits("010011")};
        uint32_t previous[] = {bases[0], bases[1]};
        bool ended[] = {false, false};
        for (int step = 0; !ended[0] || !ended[1]; ++step) {
            const int walk = step % 2;
            if (ended[walk])
                continue;
            const uint32_t next = turns.Search(previous[walk], bases[walk], changes);
            ASSERT_EQ(next, fresh(true, previous[walk], bases[walk], changes)) << changes << " " << step;
            ended[walk] = next == bases[walk];
            previous[walk] = next;
            found += ended[walk] ? 0 : 1;
        }
        // A group added after a pattern was found narrows the search from it.
        const uint32_t first = grown.Search(bases[0], bases[0], changes);
        if (first == bases[0])
            continue;
        grown.AddGroup(CAutoBitTreeGroup::kAvoid, {trees[3].get()});
        EXPECT_EQ(grown.Search(first, bases[0], changes), fresh(true, first, bases[0], changes)) << changes;
    }
    EXPECT_GT(found, 10);
}

// Inserts start from the path of the pattern before, which must not matter for the order they come in.
TEST(AutoBitTreeTest, AnyInsertionOrderHoldsThePatternsWithOneNodePerPrefix)
{
    const std::vector<std::vector<std::string>> orders = {
        {"00000", "00001", "00110", "01011", "11010", "11011"},
        {"11011", "11010", "01011", "00110", "00001", "00000"},
        {"01011", "00000", "11011", "00110", "11010", "00001"},
        {"00110", "00110", "11010", "00000", "11010", "01011", "00001", "11011", "00000"},
    };
    const std::set<std::string> held(orders[0].begin(), orders[0].end());
    std::set<std::string> prefixes;
    for (const std::string& pattern : held) {
        for (size_t length = 1; length <= pattern.size(); ++length)
            prefixes.insert(pattern.substr(0, length));
    }
    for (const auto& order : orders) {
        const auto tree = MakeTree(5, order);
        EXPECT_EQ(tree->GetNodeCount(), static_cast<int>(prefixes.size()) + 1);
        for (uint32_t bits = 0; bits < 32; ++bits)
            EXPECT_EQ(tree->Contains(bits), held.count(Text(bits, 5)) == 1) << Text(bits, 5);
    }
}

TEST(AutoBitTreeTest, TheWalkerGivesThePatternsNearestFirstInBitOrder)
{
    const TestRunControl run;
    const auto all = MakeTree(3, {"000", "001", "010", "011", "100", "101", "110", "111"});
    CAutoBitTreeWalker walker(&run, 3, 3);
    EXPECT_FALSE(walker.AdvanceAllIfAllowed(0, 0));
    EXPECT_EQ(walker.Search(Bits("000"), Bits("000"), 0), Bits("000"));
    walker.AddGroup(CAutoBitTreeGroup::kMatch, {all.get()});
    EXPECT_EQ(Walk(walker, "000", 1), (std::vector<std::string>{"001", "010", "100"}));
    EXPECT_EQ(Walk(walker, "000", 2), (std::vector<std::string>{"011", "101", "110"}));
    EXPECT_EQ(Walk(walker, "000", 3), (std::vector<std::string>{"111"}));
    // After a given pattern, the search goes on from it.
    EXPECT_EQ(walker.Search(Bits("010"), Bits("000"), 1), Bits("100"));

    CAutoBitTreeWalker first(&run, 3, 1);
    first.AddGroup(CAutoBitTreeGroup::kMatch, {all.get()});
    EXPECT_EQ(Walk(first, "000", 1), (std::vector<std::string>{"100"}));
    EXPECT_TRUE(Walk(first, "000", 2).empty());

    // The next value, count by count, through a kind's own search.
    const TestSlotGrid grid({3, 3});
    const TestLessonsPerDayKind kind(&grid);
    uint32_t value = Bits("000");
    int count = 1;
    std::vector<std::string> found;
    while (kind.FindNextValue(walker, value, Bits("000"), count))
        found.push_back(Text(value, 3));
    EXPECT_EQ(found, (std::vector<std::string>{"001", "010", "100", "011", "101", "110", "111"}));
    EXPECT_EQ(count, 4);
}

TEST(AutoBitTreeTest, AStoppedRunGivesTheBase)
{
    TestRunControl run;
    const auto all = MakeTree(2, {"00", "01", "10", "11"});
    CAutoBitTreeWalker walker(&run, 2, -1);
    walker.AddGroup(CAutoBitTreeGroup::kMatch, {all.get()});
    run.m_stop = true;
    EXPECT_EQ(walker.Search(Bits("00"), Bits("00"), 1), Bits("00"));
    const TestSlotGrid grid({2});
    const TestLessonsPerDayKind kind(&grid);
    uint32_t value = 0;
    int count = 1;
    EXPECT_FALSE(kind.FindNextValue(walker, value, 0, count));
}

TEST(AutoBitTreeTest, WalkersOnFourThreadsShareTheTreesOfAMemo)
{
    const TestSlotGrid grid({8, 8});
    const TestLessonsPerDayKind kind(&grid);
    const TestRunControl run;
    // Every pattern of three or four lessons, from one of two.
    const auto walk = [&](int /*thread*/) {
        CAutoBitTreeWalker walker(&run, 8, -1);
        walker.AddGroup(CAutoBitTreeGroup::kMatch, {kind.FindTree(3, -1), kind.FindTree(4, -1)});
        std::vector<uint32_t> found;
        uint32_t value = Bits("11000000");
        int count = 1;
        while (kind.FindNextValue(walker, value, Bits("11000000"), count))
            found.push_back(value);
        return found;
    };
    const std::vector<uint32_t> expected = walk(0);
    EXPECT_EQ(expected.size(), 56U + 70U);
    for (const auto& result : RunOnThreads(4, walk))
        EXPECT_EQ(result, expected);
}

}  // namespace
}  // namespace test
