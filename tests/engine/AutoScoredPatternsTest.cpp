/*
 * Checks the store that keeps the scores of a group's instances under the lesson bits or the
 * pattern they were worked out for. Find takes the search, the group, the mode and the key,
 * whereas Add takes only a key and a number of scores, so Add relies on the Find just before it
 * for the rest. That is why each Add here follows a Find for the same key that returned null. Add
 * hands back room for the scores, which the caller fills in. The tests put a telling number into
 * part 4 of each score and read it back to see which entry was found.
 */
#include "engine/AutoGroups.h"
#include "engine/AutoScoredPatterns.h"
#include "tests/engine/TestEngineGroups.h"

#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <vector>

namespace test {
namespace {

using AutoScoredPatternsTest = EngineGroupsTest;
using Bits = std::vector<CAutoGroup::LessonBit>;

// What a search kept, as Find answers it: the first score, or -1 for none.
int Kept(const CAutoScore* scores)
{
    // The scores stored in these tests have 0 or more in part 4, so -1 cannot be mistaken for one
    // of them.
    return scores ? scores->Get(4) : -1;
}

// A look-up and the first score that it should find.
struct Case {
    const char* what;
    const CAutoScore* found;
    int expected;
};

TEST_F(AutoScoredPatternsTest, AScoredPatternIsFoundOnlyByItsGroupModeSearchAndKey)
{
    const EnginePtr engine = MakeEngine();
    CAutoGroups groups(engine.get());
    const CAutoGroup* group = groups.CreateGroup(L"G", -1, {});
    const CAutoGroup* other = groups.CreateGroup(L"O", -1, {});
    const Bits bits{{3, true}, {7, false}};
    // A pattern holding the plain value 5 needs no grid, so null will do.
    const CAutoPattern pattern(nullptr, 5);
    CAutoScoredPatterns kept;
    ASSERT_EQ(kept.Find(1, group, 0, bits), nullptr);
    *kept.Add(bits, 1) = CAutoScore(0, 0, 0, 0, 11);
    ASSERT_EQ(kept.Find(1, group, 0, pattern), nullptr);
    *kept.Add(pattern, 1) = CAutoScore(0, 0, 0, 0, 12);
    // The rows are evaluated in order, so the look-ups for search 2 run last, after those that
    // expect search 1's scores. The pointers are read only in the loop below, which means that the
    // scores found first must outlive the later look-ups, even those of another search.
    const Case cases[] = {
        {"the bits", kept.Find(1, group, 0, bits), 11},
        {"the pattern", kept.Find(1, group, 0, pattern), 12},
        {"the bits in the other mode", kept.Find(1, group, 1, bits), -1},
        {"the bits in another group", kept.Find(1, other, 0, bits), -1},
        {"a bit less", kept.Find(1, group, 0, std::span(bits).first(1)), -1},
        {"a bit turned", kept.Find(1, group, 0, Bits{{3, true}, {7, true}}), -1},
        {"a bit more", kept.Find(1, group, 0, Bits{{3, true}, {7, false}, {9, true}}), -1},
        {"another key", kept.Find(1, group, 0, Bits{{4, true}, {7, false}}), -1},
        {"no bits, though a pattern is kept", kept.Find(1, group, 0, Bits{}), -1},
        {"another pattern", kept.Find(1, group, 0, CAutoPattern(nullptr, 6)), -1},
        {"the bits in the next search", kept.Find(2, group, 0, bits), -1},
        {"the pattern in the search after", kept.Find(2, group, 0, pattern), -1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Kept(test.found), test.expected) << test.what;
}

// Bits of the second time scale, and of one too large for a few bits to stand for themselves.
constexpr uint32_t kScale1 = 1u << 16;
// The scale sits above the lower 16 bits, which hold the lesson. 300 needs nine bits, so it would
// be cut short in a field of eight.
constexpr uint32_t kScale300 = 300u << 16;

TEST_F(AutoScoredPatternsTest, BitsAreFoundOnlyByThemselvesWhateverTheirCountAndScale)
{
    const EnginePtr engine = MakeEngine();
    CAutoGroups groups(engine.get());
    const CAutoGroup* group = groups.CreateGroup(L"G", -1, {});
    // Neighbouring rows differ in one respect, such as a flag, a scale, the count or the last key.
    // No bits at all and key 0 with false are both listed, since a packed form could easily turn
    // both into zero.
    const Bits kinds[] = {
        {},
        {{0, false}},
        {{3, true}},
        {{3, false}},
        {{kScale1 | 3, true}},
        {{kScale300 | 3, true}},
        {{kScale300 | 3, false}},
        {{3, true}, {kScale1 | 7, false}},
        {{kScale1 | 3, true}, {7, false}},
        {{3, true}, {7, false}, {9, true}},
        {{kScale1 | 3, true}, {kScale1 | 7, false}, {kScale1 | 9, true}},
        {{3, true}, {7, false}, {9, true}, {11, true}},
        {{3, true}, {7, false}, {9, true}, {11, false}},
        {{3, true}, {7, false}, {9, true}, {12, true}},
    };
    // Each kind is kept alone in a new store and then every kind is asked for. A hit on another
    // row therefore means that two different keys were taken for the same one. The row's index
    // serves as its score.
    for (size_t added = 0; added < std::size(kinds); ++added) {
        CAutoScoredPatterns kept;
        ASSERT_EQ(kept.Find(1, group, 0, kinds[added]), nullptr);
        *kept.Add(kinds[added], 1) = CAutoScore(0, 0, 0, 0, static_cast<int>(added));
        for (size_t asked = 0; asked < std::size(kinds); ++asked)
            EXPECT_EQ(Kept(kept.Find(1, group, 0, kinds[asked])), asked == added ? static_cast<int>(added) : -1)
                << "kept " << added << ", asked " << asked;
    }
}

TEST_F(AutoScoredPatternsTest, EachPatternKeepsTheScoresOfAllItsInstances)
{
    const EnginePtr engine = MakeEngine();
    CAutoGroups groups(engine.get());
    const CAutoGroup* group = groups.CreateGroup(L"G", -1, {});
    const Bits first{{3, true}};
    const Bits second{{4, true}};
    const CAutoPattern pattern(nullptr, 5);
    CAutoScoredPatterns kept;
    // Add returns the first of three scores in a row, which are filled before the store is used
    // again. With from = 10 the instances get 10, 11 and 12.
    const auto add = [&kept](const auto& key, int from) {
        CAutoScore* scores = kept.Add(key, 3);
        for (int i = 0; i < 3; ++i)
            scores[i] = CAutoScore(0, 0, 0, 0, from + i);
    };
    ASSERT_EQ(kept.Find(1, group, 0, first), nullptr);
    add(first, 10);
    ASSERT_EQ(kept.Find(1, group, 0, second), nullptr);
    add(second, 20);
    ASSERT_EQ(kept.Find(1, group, 1, pattern), nullptr);
    add(pattern, 30);
    // The look-ups come after all three additions, so an entry that ran into its neighbour's
    // scores would show here. The starts 10, 20 and 30 are far enough apart to tell whose score
    // was overwritten.
    const Case cases[] = {
        {"the first bits", kept.Find(1, group, 0, first), 10},
        {"the second bits", kept.Find(1, group, 0, second), 20},
        {"the pattern of the other mode", kept.Find(1, group, 1, pattern), 30},
    };
    for (const Case& test : cases) {
        // Stops the test before a null pointer is indexed.
        ASSERT_NE(test.found, nullptr) << test.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(test.found[i].Get(4), test.expected + i) << test.what << ", instance " << i;
    }
}

TEST_F(AutoScoredPatternsTest, AFullSetGivesWayOldestFirst)
{
    const EnginePtr engine = MakeEngine();
    CAutoGroups groups(engine.get());
    const CAutoGroup* group = groups.CreateGroup(L"G", -1, {});
    // One bit, and bits too many to stand for themselves, which share the rest.
    for (const size_t count : {size_t{1}, size_t{5}}) {
        // Only the first bit depends on the key. For a count of 5 the bits 101 to 104 are added,
        // the same for every key, so the entries can be told apart by their first bit alone.
        const auto bitsOf = [count](uint32_t key) {
            Bits bits{{key, true}};
            for (uint32_t more = 1; more < count; ++more)
                bits.push_back({100 + more, false});
            return bits;
        };
        CAutoScoredPatterns kept;
        // The loop runs up to and including kKept and so adds one entry more than the store holds.
        // The last one pushes out key 0.
        for (uint32_t key = 0; key <= CAutoScoredPatterns::kKept; ++key) {
            ASSERT_EQ(kept.Find(1, group, 0, bitsOf(key)), nullptr) << count << " bits, key " << key;
            *kept.Add(bitsOf(key), 1) = CAutoScore(0, 0, 0, 0, static_cast<int>(key));
        }
        // This look-up also prepares the Add below, which needs a Find for the same key before it.
        EXPECT_EQ(kept.Find(1, group, 0, bitsOf(0)), nullptr) << count << " bits";
        // Added again, the first takes the place of the oldest left, the second.
        *kept.Add(bitsOf(0), 1) = CAutoScore(0, 0, 0, 0, 20);
        EXPECT_EQ(Kept(kept.Find(1, group, 0, bitsOf(0))), 20) << count << " bits";
        EXPECT_EQ(kept.Find(1, group, 0, bitsOf(1)), nullptr) << count << " bits";
        // What remains is keys 2 to kKept and the new key 0, together exactly kKept entries.
        // Adding again thus cost one entry and no more.
        for (uint32_t key = 2; key <= CAutoScoredPatterns::kKept; ++key)
            EXPECT_EQ(Kept(kept.Find(1, group, 0, bitsOf(key))), static_cast<int>(key))
                << count << " bits, key " << key;
    }
}

}  // namespace
}  // namespace test
