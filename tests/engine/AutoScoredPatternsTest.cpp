#include "engine/AutoGroups.h"
#include "engine/AutoScoredPatterns.h"
#include "tests/engine/TestEngineGroups.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace test {
namespace {

using AutoScoredPatternsTest = EngineGroupsTest;
using Bits = std::vector<CAutoGroup::LessonBit>;

// What a search kept, as Find answers it: the first score, or -1 for none.
int Kept(const std::vector<CAutoScore>* scores)
{
    return scores && !scores->empty() ? scores->front().Get(4) : -1;
}

TEST_F(AutoScoredPatternsTest, AScoredPatternIsFoundOnlyByItsGroupModeSearchAndKey)
{
    const EnginePtr engine = MakeEngine();
    CAutoGroups groups(engine.get());
    const CAutoGroup* group = groups.CreateGroup(L"G", -1, {});
    const CAutoGroup* other = groups.CreateGroup(L"O", -1, {});
    const Bits bits{{3, true}, {7, false}};
    const CAutoPattern pattern(nullptr, 5);
    CAutoScoredPatterns kept;
    ASSERT_EQ(kept.Find(1, group, 0, bits), nullptr);
    kept.Add(bits).push_back(CAutoScore(0, 0, 0, 0, 11));
    ASSERT_EQ(kept.Find(1, group, 0, pattern), nullptr);
    kept.Add(pattern).push_back(CAutoScore(0, 0, 0, 0, 12));
    struct Case {
        const char* what;
        const std::vector<CAutoScore>* found;
        int expected;
    };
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

TEST_F(AutoScoredPatternsTest, AFullSetGivesWayOldestFirst)
{
    const EnginePtr engine = MakeEngine();
    CAutoGroups groups(engine.get());
    const CAutoGroup* group = groups.CreateGroup(L"G", -1, {});
    CAutoScoredPatterns kept;
    const auto bitsOf = [](uint32_t key) { return Bits{{key, true}}; };
    for (uint32_t key = 0; key <= CAutoScoredPatterns::kKept; ++key) {
        ASSERT_EQ(kept.Find(1, group, 0, bitsOf(key)), nullptr) << key;
        kept.Add(bitsOf(key)).push_back(CAutoScore(0, 0, 0, 0, static_cast<int>(key)));
    }
    EXPECT_EQ(kept.Find(1, group, 0, bitsOf(0)), nullptr);
    // Added again, the first takes the place of the oldest left, the second.
    kept.Add(bitsOf(0)).push_back(CAutoScore(0, 0, 0, 0, 20));
    EXPECT_EQ(Kept(kept.Find(1, group, 0, bitsOf(0))), 20);
    EXPECT_EQ(kept.Find(1, group, 0, bitsOf(1)), nullptr);
    for (uint32_t key = 2; key <= CAutoScoredPatterns::kKept; ++key)
        EXPECT_EQ(Kept(kept.Find(1, group, 0, bitsOf(key))), static_cast<int>(key)) << key;
}

}  // namespace
}  // namespace test
