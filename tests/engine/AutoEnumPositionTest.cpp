/*
 * Checks how CAutoEnumPosition walks the ways to carry out a choice, which names slots to empty
 * and sets of slots of which one each must be filled. Each RunChoice call leaves one combination
 * in the choice's m_cells; the caller then sets m_replay so that the next call goes on from the
 * path in m_stack. The tests follow one order: add objects and activities, Build, place lessons or
 * mark rooms as taken, then create the enumerator and its choices. Describe turns the resulting
 * cells into short texts that can be compared with expected ones.
 */
#include "engine/AutoEnumPosition.h"
#include "engine/AutoExCollections.h"
#include "tests/engine/TestEngineMoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <thread>
#include <vector>

namespace test {
namespace {

using Choice = CAutoEnumPosition::CAutoChooseData;

class AutoEnumPositionTest : public EngineMovesTest {
protected:
    // Works only after Build has made the groups; at() throws for an object that has none.
    CAutoGroup& TeacherGroup() const { return *m_engine->m_objGroups[0].at(&m_teacher); }
    // Starts from a fresh move and calls Initialize before handing the enumerator out, so the
    // tests can run choices on it at once.
    std::unique_ptr<CAutoEnumPosition> NewEnumerator(CAutoGroup& group) const
    {
        MovePtr base = NewMove();
        auto enumerator = std::make_unique<CAutoEnumPosition>(m_engine.get(), &group, *base);
        enumerator->Initialize();
        return enumerator;
    }
    // Per changed slot in key order, as "day,lesson" with "-" and the deleted, "+" and the added
    // activities' names.
    std::wstring Describe(const CAutoCellsDelAdd& cells) const
    {
        std::vector<uint32_t> keys;
        cells.GetSortedKeys(keys);
        std::wstring text;
        for (uint32_t key : keys) {
            const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
            // The key comes from the same cells, so the lookup finds an entry and may be
            // dereferenced.
            const CAutoCellDelAdd& changes = *cells.FindDelta(slot);
            text += std::to_wstring(slot.m_day) + L"," + std::to_wstring(slot.m_lesson);
            // Deletions are listed before additions, so a slot where B replaces C reads "0,2-C+B".
            for (const auto& [sign, records] : {std::pair{L'-', &changes.m_deletedRecords}, {L'+', &changes.m_addedRecords}}) {
                for (const auto& [record, notes] : *records)
                    (text += sign) += static_cast<LPCTSTR>(record->m_pObject->m_strId);
            }
            // Each slot ends in a space, which is why the expected texts do too; cells without
            // changes give an empty text.
            text += L" ";
        }
        return text;
    }
    // Every combination of the choice, one replay after the other.
    std::vector<std::wstring> Enumerate(CAutoEnumPosition& enumerator, Choice& choice) const
    {
        std::vector<std::wstring> combinations;
        // The limit of 20 makes an enumeration that does not end fail its comparison instead of
        // hanging the test. Tests that use this helper must expect fewer combinations than that.
        while (enumerator.RunChoice(choice) == CAutoEnumPosition::kCombinationReady && combinations.size() < 20) {
            combinations.push_back(Describe(choice.m_cells));
            // Without this the next run would start the choice over and deliver the first
            // combination again.
            choice.m_replay = true;
        }
        return combinations;
    }
    // Each entry of addSets asks for one of its slots to be filled, and all entries must be met
    // together. The slots in deleteSlots are emptied in every combination.
    std::unique_ptr<Choice> NewChoice(CAutoEnumPosition& enumerator, std::vector<std::vector<CAutoTimeSlot>> addSets,
                                      std::vector<CAutoTimeSlot> deleteSlots = {}) const
    {
        auto choice = std::make_unique<Choice>(enumerator.GetBaseMove());
        choice->m_addSets = std::move(addSets);
        choice->m_deleteSlots = std::move(deleteSlots);
        return choice;
    }
    // A and B of three lessons each, placed at lessons 0 and 1 of day 0.
    std::unique_ptr<CAutoEnumPosition> NewTwoPlacedEnumerator()
    {
        CObjActivity& first = AddLessons(L"A", {&m_teacher}, 3);
        CObjActivity& second = AddLessons(L"B", {&m_teacher}, 3);
        Build();
        // A goes to lesson 0 of day 0 and B to lesson 0 of day 1. Two lessons of each remain
        // unplaced, enough for one record to serve both sets of TwoPlacedSets without giving up a
        // placement.
        Place({{Record(first), {0, 0, 0}}, {Record(second), {0, 1, 0}}});
        return NewEnumerator(TeacherGroup());
    }
    // Days 1 and 2 at lesson 0, then at lesson 1: four slots, each open to both.
    static std::vector<std::vector<CAutoTimeSlot>> TwoPlacedSets()
    {
        // Slots are written lesson first: the first set is lessons 1 and 2 of day 0, the second
        // the same lessons of day 1. None of them is where A or B already stands.
        return {{{1, 0, 0}, {2, 0, 0}}, {{1, 1, 0}, {2, 1, 0}}};
    }

    // Created with the fixture, after its base class, so the teacher exists before a test adds its
    // first activity.
    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
};

TEST_F(AutoEnumPositionTest, DeleteOnlyAndAlreadySatisfiedChoicesHaveOneCombination)
{
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher}, 3);
    Build();
    Place({{Record(lessons), {1, 0, 0}}});
    auto enumerator = NewEnumerator(TeacherGroup());

    // With no set to fill, the deletion by itself is the one combination.
    auto deleteOnly = NewChoice(*enumerator, {}, {{1, 0, 0}});
    EXPECT_EQ(Enumerate(*enumerator, *deleteOnly), (std::vector<std::wstring>{L"0,1-A "}));
    // The second set asks for the slot that the first has filled.
    auto twice = NewChoice(*enumerator, {{{2, 0, 0}}, {{2, 0, 0}}});
    EXPECT_EQ(Enumerate(*enumerator, *twice), (std::vector<std::wstring>{L"0,2+A "}));
    // Clearing the flag starts the exhausted choice again from the beginning, so that its cells
    // can be inspected after a successful run.
    twice->m_replay = false;
    ASSERT_EQ(enumerator->RunChoice(*twice), CAutoEnumPosition::kCombinationReady);
    EXPECT_EQ(twice->m_cells.GetAmount(Record(lessons)), 1);
}

TEST_F(AutoEnumPositionTest, AFullyPlacedRecordGivesUpItsPlacementsInDayAndLessonOrder)
{
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher}, 2);
    Build();
    CAutoIDInfo* record = Record(lessons);
    // Both lessons are placed, so a third slot can be filled only by giving one up. The placement
    // on the earlier day has the later lesson (3 against 1), so an order by lesson alone would
    // fail the test.
    Place({{record, {3, 0, 0}}, {record, {1, 1, 0}}});
    auto enumerator = NewEnumerator(TeacherGroup());
    auto choice = NewChoice(*enumerator, {{{0, 2, 0}}});
    EXPECT_EQ(Enumerate(*enumerator, *choice), (std::vector<std::wstring>{L"0,3-A 2,0+A ", L"1,1-A 2,0+A "}));
}

TEST_F(AutoEnumPositionTest, ABlockTriesTheWindowsThatHoldTheSlotCheapestFirstWithinTheDay)
{
    CObjActivity& block = AddLessons(L"B", {&m_teacher}, 3, 3);
    CObjActivity& other = AddLessons(L"C", {&m_teacher}, 1);
    Build();
    // C's lesson makes every window over lesson 2 dearer.
    Place({{Record(other), {2, 0, 0}}});
    // The walk uses the block's own lesson group and not the teacher's, so that C is not among the
    // records to be placed.
    auto enumerator = NewEnumerator(*Record(block)->m_pLessonGroup);
    auto choice = NewChoice(*enumerator, {{{4, 0, 0}}});
    const std::vector<std::wstring> combinations = Enumerate(*enumerator, *choice);
    ASSERT_EQ(combinations.size(), 2U);
    // Lesson 4 lies in the blocks starting at 2, 3 and 4, but the last would need a lesson 6,
    // beyond the end of the day. Lessons 3 to 5 are free and come first; lessons 2 to 4 push out C
    // and come second.
    EXPECT_EQ(combinations[0], L"0,3+B 0,4+B 0,5+B ");
    // The second takes the place of C's lesson.
    EXPECT_EQ(combinations[1], L"0,2-C+B 0,3+B 0,4+B ");
}

TEST_F(AutoEnumPositionTest, ARecordWithoutAFreeRequiredOrAlternativeObjectIsNoCandidate)
{
    CObj& required = AddRoom(L"R1");
    CObj& second = AddRoom(L"R2");
    CObj& third = AddRoom(L"R3");
    CObjActivity& fixed = AddLessons(L"A", {&m_teacher, &required});
    CObjActivity& choosing = AddLessons(L"D", {&m_teacher});
    choosing.AddRefs(kKindRoom, List({&second, &third}, CObjActivity::kListChoice));
    Build();
    // Marks the room as taken without placing a lesson in it, so there is nothing a combination
    // could remove to free the room.
    const auto occupy = [&](CObj& room, int lesson) { Ex(room)->m_occupancy[0].GetDay(0)->m_bits |= 1U << lesson; };
    occupy(required, 1);
    occupy(second, 2);
    occupy(third, 2);
    occupy(second, 3);
    auto enumerator = NewEnumerator(TeacherGroup());
    // At lesson 1 R1 is taken, which rules out A. At lesson 2 both of D's alternatives are taken,
    // which rules out D. At lesson 0 nothing is taken and both remain.
    const struct {
        int lesson;
        std::vector<CAutoIDInfo*> candidates;
    } cases[] = {
        {1, {Record(choosing)}},
        {2, {Record(fixed)}},
        {0, {Record(fixed), Record(choosing)}},
    };
    for (const auto& c : cases) {
        // The list is copied so that it can be sorted; the order of the candidates is not part of
        // this test.
        std::vector<CAutoIDInfo*> candidates = *enumerator->GetCandidates().Get({c.lesson, 0, 0}, true);
        std::sort(candidates.begin(), candidates.end());
        std::vector<CAutoIDInfo*> expected = c.candidates;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(candidates, expected) << c.lesson;
    }
    // Only the third room is left for D at lesson 3.
    auto choice = NewChoice(*enumerator, {{{3, 0, 0}}});
    std::vector<std::wstring> placed;
    while (enumerator->RunChoice(*choice) == CAutoEnumPosition::kCombinationReady) {
        placed.push_back(Describe(choice->m_cells));
        for (CObj* room : {&required, &second, &third}) {
            CAutoMapIDCellEx cells;
            choice->m_cells.CollectCellsAt(*Ex(*room)->m_pGroup, {3, 0, 0}, cells);
            const bool used = cells.GetExclusiveAmount(Ex(*room)) == 1;
            // R3 must be in use exactly when D was placed and R1 exactly when A was. For R2 the
            // comparison is with "-", which no description equals, so R2 must stay unused.
            EXPECT_EQ(used, placed.back() == (room == &third ? L"0,3+D " : room == &required ? L"0,3+A " : L"-"));
        }
        choice->m_replay = true;
    }
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (std::vector<std::wstring>{L"0,3+A ", L"0,3+D "}));
}

TEST_F(AutoEnumPositionTest, AChoiceResumedFromItsPathGoesOnAsAnUninterruptedOne)
{
    auto enumerator = NewTwoPlacedEnumerator();
    const std::vector<std::vector<CAutoTimeSlot>> addSets = TwoPlacedSets();
    auto uninterrupted = NewChoice(*enumerator, addSets, {{0, 0, 0}});
    const std::vector<std::wstring> all = Enumerate(*enumerator, *uninterrupted);
    // Two slots per set, two candidates per slot.
    ASSERT_EQ(all.size(), 16U);
    // Stops one short of the end, because each resumed choice is compared with the combination
    // after the last one served.
    for (size_t served = 0; served + 1 < all.size(); ++served) {
        auto walked = NewChoice(*enumerator, addSets, {{0, 0, 0}});
        for (size_t i = 0; i <= served; ++i) {
            ASSERT_EQ(enumerator->RunChoice(*walked), CAutoEnumPosition::kCombinationReady);
            walked->m_replay = true;
        }
        // Only the path is kept of the suspended choice.
        auto resumed = NewChoice(*enumerator, addSets, {{0, 0, 0}});
        // The cells are not copied, so the resumed run has to rebuild them from the path,
        // including the deletion at lesson 0.
        resumed->m_stack = walked->m_stack;
        resumed->m_replay = true;
        ASSERT_EQ(enumerator->RunChoice(*resumed), CAutoEnumPosition::kCombinationReady) << served;
        EXPECT_EQ(Describe(resumed->m_cells), all[served + 1]) << served;
    }
}

TEST_F(AutoEnumPositionTest, ChoicesResumedInTurnGoOnAsEachWouldAlone)
{
    auto enumerator = NewTwoPlacedEnumerator();
    const std::vector<std::vector<CAutoTimeSlot>> addSets = TwoPlacedSets();
    // Different delete slots, so that each turn starts from other deletions than the last left.
    const std::vector<CAutoTimeSlot> deleteSlots[] = {{{0, 0, 0}}, {{0, 1, 0}}, {}};
    std::vector<std::vector<std::wstring>> alone;
    std::vector<std::unique_ptr<Choice>> choices;
    for (const std::vector<CAutoTimeSlot>& slots : deleteSlots) {
        alone.push_back(Enumerate(*enumerator, *NewChoice(*enumerator, addSets, slots)));
        // With more than two combinations each, the choices really are interrupted in the middle
        // and not just started and finished.
        ASSERT_GT(alone.back().size(), 2U);
        choices.push_back(NewChoice(*enumerator, addSets, slots));
    }
    std::vector<std::vector<std::wstring>> inTurn(choices.size());
    // Each round takes one combination from every choice that still has some. The loop ends after
    // a round in which no choice was run.
    for (bool any = true; any;) {
        any = false;
        for (size_t i = 0; i < choices.size(); ++i) {
            if (inTurn[i].size() == alone[i].size())
                continue;
            ASSERT_EQ(enumerator->RunChoice(*choices[i]), CAutoEnumPosition::kCombinationReady) << i;
            inTurn[i].push_back(Describe(choices[i]->m_cells));
            choices[i]->m_replay = true;
            any = true;
        }
    }
    EXPECT_EQ(inTurn, alone);
    // The replay flag is still set from the last turn, so this run looks for a further combination
    // and must find none.
    for (const auto& choice : choices)
        EXPECT_EQ(enumerator->RunChoice(*choice), CAutoEnumPosition::kNoCombination);
}

TEST_F(AutoEnumPositionTest, AStopWhileAChoiceIsSuspendedEndsItWithOnlyItsDeletions)
{
    auto enumerator = NewTwoPlacedEnumerator();
    auto choice = NewChoice(*enumerator, TwoPlacedSets(), {{0, 0, 0}});
    ASSERT_EQ(enumerator->RunChoice(*choice), CAutoEnumPosition::kCombinationReady);
    choice->m_replay = true;
    // The stop falls between two runs, while further combinations are still to come.
    m_engine->StopThreads(CUtilThreadSafeBase::kWaitNone);
    EXPECT_EQ(enumerator->RunChoice(*choice), CAutoEnumPosition::kNoCombination);
    EXPECT_EQ(Describe(choice->m_cells), L"0,0-A ");
    // With the path and the flag cleared, the choice no longer holds a position to resume from.
    EXPECT_TRUE(choice->m_stack.empty());
    EXPECT_FALSE(choice->m_replay);
}

TEST_F(AutoEnumPositionTest, ALaterSetWithoutCandidatesIsMetByAChainMemberTheEarlierPlacementAdds)
{
    CObj& form = AddObject(kKindGroup, L"7A");
    CObj& room = AddRoom(L"R1");
    CObjSet& row = AddSet(L"Row", CObjSet::SET_CONSECUTIVE);
    AddLessons(L"First", {&m_teacher, &room}, 2, 1, 1, &row);
    AddLessons(L"Second", {&form}, 2, 1, 1, &row);
    CObjSet& week = AddSet(L"Week", CObjSet::SET_SUCCESSIVE);
    AddLessons(L"Monday", {&m_teacher, &room}, 1, 1, 1, &week);
    AddLessons(L"Tuesday", {&form}, 1, 1, 1, &week);
    Build();
    // The room taken leaves the teacher's lessons no candidate at the second sets' slots.
    Ex(room)->m_occupancy[0].GetDay(0)->m_bits |= 1U << 2;
    Ex(room)->m_occupancy[0].GetDay(1)->m_bits |= 1U << 1;
    auto enumerator = NewEnumerator(TeacherGroup());
    const struct {
        const wchar_t* name;
        CAutoTimeSlot first;
        CAutoTimeSlot second;
        std::vector<std::wstring> combinations;
    } cases[] = {
        {L"the next lesson", {1, 0, 0}, {2, 0, 0}, {L"0,1+First 0,2+Second "}},
        {L"the next day", {1, 0, 0}, {1, 1, 0}, {L"0,1+Monday 1,1+Tuesday "}},
    };
    for (const auto& c : cases) {
        // Makes sure the second slot really has no candidate of its own, so that only the chain
        // can fill it.
        ASSERT_TRUE(enumerator->GetCandidates().Get(c.second, true)->empty()) << c.name;
        // First at lesson 1 brings Second to lesson 2, and Monday on day 0 brings Tuesday to day
        // 1. The chain that does not reach the second slot gives no combination, so each case has
        // just one.
        auto choice = NewChoice(*enumerator, {{c.first}, {c.second}});
        EXPECT_EQ(Enumerate(*enumerator, *choice), c.combinations) << c.name;
    }
}

TEST_F(AutoEnumPositionTest, ALaterSetWithoutCandidatesOnTheSameDayIsMetByAChainMemberBeforeOrBeyondTheBlock)
{
    CObj& form = AddObject(kKindGroup, L"7A");
    CObj& rowRoom = AddRoom(L"R1");
    CObj& pairRoom = AddRoom(L"R2");
    CObjSet& row = AddSet(L"Row", CObjSet::SET_CONSECUTIVE);
    AddLessons(L"First", {&form}, 2, 1, 1, &row);
    AddLessons(L"Second", {&m_teacher, &rowRoom}, 2, 1, 1, &row);
    CObjSet& pair = AddSet(L"Pair", CObjSet::SET_SIMULTANEOUS);
    AddLessons(L"Short", {&m_teacher, &pairRoom}, 2, 1, 1, &pair);
    CObjActivity& longer = AddLessons(L"Long", {&form}, 2, 2, 1, &pair);
    Build();
    // The chain's members may differ in length, as the placement lays them.
    Record(longer)->m_length = 2;
    // The teacher's lessons have no candidate on either side of lesson 2.
    for (CObj* room : {&rowRoom, &pairRoom})
        Ex(*room)->m_occupancy[0].GetDay(0)->m_bits |= 1U << 1 | 1U << 3;
    auto enumerator = NewEnumerator(TeacherGroup());
    const struct {
        const wchar_t* name;
        CAutoTimeSlot later;
        std::vector<std::wstring> combinations;
    } cases[] = {
        {L"the first member, a lesson before", {1, 0, 0}, {L"0,1+First 0,2+Second "}},
        {L"the longer member, a lesson beyond", {3, 0, 0}, {L"0,2+Short+Long 0,3+Long "}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(enumerator->GetCandidates().Get(c.later, true)->empty()) << c.name;
        // Second at lesson 2 puts First at lesson 1, which meets the first case. Short at lesson 2
        // brings Long, which covers lessons 2 and 3 and meets the second.
        auto choice = NewChoice(*enumerator, {{{2, 0, 0}}, {c.later}});
        EXPECT_EQ(Enumerate(*enumerator, *choice), c.combinations) << c.name;
    }
}

TEST_F(AutoEnumPositionTest, AChainMemberForbiddenAtTheSlotRefusesTheBlockOnlyWhileThePatternsAreChecked)
{
    CObj& form = AddObject(kKindGroup, L"7A");
    CObjSet& pair = AddSet(L"Pair", CObjSet::SET_SIMULTANEOUS);
    AddLessons(L"Led", {&m_teacher}, 2, 1, 1, &pair);
    CObjActivity& follower = AddLessons(L"Follower", {&form}, 2, 1, 1, &pair);
    Build();
    // Only Follower is forbidden at lesson 2. Led, the member found through the teacher, may go
    // there, so a refusal can come only from the rest of the chain.
    Record(follower)->m_forbidden.GetDay(0)->m_bits |= 1U << 2;
    auto enumerator = NewEnumerator(TeacherGroup());
    // Refused again after the first refusal, placed by a choice that ignores the patterns in between.
    for (const int patterns : {1, 0, 1}) {
        auto choice = NewChoice(*enumerator, {{{2, 0, 0}}});
        // The switch belongs to the cells of this one choice, so all three rounds can share an
        // enumerator.
        choice->m_cells.m_checkPatterns = patterns;
        std::vector<std::wstring> placed;
        if (patterns == 0)
            placed.push_back(L"0,2+Led+Follower ");
        EXPECT_EQ(Enumerate(*enumerator, *choice), placed) << patterns;
    }
}

TEST_F(AutoEnumPositionTest, EachMemberOfASimultaneouslySetPlacesTheBlockInItsOwnOrderWhereTheBlockMeetsOthers)
{
    CObj& first = AddObject(kKindGroup, L"7A");
    CObj& second = AddObject(kKindGroup, L"7B");
    CObjSet& pair = AddSet(L"Pair", CObjSet::SET_SIMULTANEOUS);
    AddLessons(L"Both", {&m_teacher, &first}, 2, 1, 1, &pair);
    AddLessons(L"One", {&m_teacher, &second}, 2, 1, 1, &pair);
    CObjSet& other = AddSet(L"Other", CObjSet::SET_SIMULTANEOUS);
    CObjActivity& placed = AddLessons(L"Near", {&first}, 2, 1, 1, &other);
    AddLessons(L"Far", {&first, &second}, 2, 1, 1, &other);
    Build();
    // The member meeting both lessons there counts both; the other one, whose removal takes the
    // other along, counts one.
    Place({{Record(placed), {2, 0, 0}}});
    // Both shares 7A with Near and Far and so removes two lessons. One shares 7B with Far alone
    // and removes one, Near leaving along with it.
    auto enumerator = NewEnumerator(TeacherGroup());
    auto choice = NewChoice(*enumerator, {{{2, 0, 0}}});
    std::vector<int> removed;
    while (enumerator->RunChoice(*choice) == CAutoEnumPosition::kCombinationReady) {
        // The resulting cells are the same whichever member leads; the two combinations differ
        // only in the removal count.
        EXPECT_EQ(Describe(choice->m_cells), L"0,2-Near-Far+Both+One ");
        removed.push_back(choice->m_cells.m_removedCount);
        choice->m_replay = true;
    }
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<int>{1, 2}));
}

TEST_F(AutoEnumPositionTest, EitherMemberOfASimultaneouslySetTakesEachOfItsAlternativeRoomsInTurn)
{
    // Whichever member a chain starts with, one of the two pairs has the alternatives on the other.
    struct Pair {
        CObj* teacher;
        std::vector<CObj*> rooms;
        bool ledChooses;
    };
    std::vector<Pair> pairs = {{&m_teacher, {}, true}, {&AddObject(kKindTeacher, L"T2"), {}, false}};
    for (Pair& pair : pairs) {
        const std::wstring name = static_cast<LPCTSTR>(pair.teacher->m_strId);
        // Names are built from the teacher's id, such as T1F and T1R1, so the two pairs share no
        // objects and cannot affect each other.
        CObj& form = AddObject(kKindGroup, (name + L"F").c_str());
        pair.rooms = {&AddRoom((name + L"R1").c_str()), &AddRoom((name + L"R2").c_str())};
        CObjSet& set = AddSet((name + L"Pair").c_str(), CObjSet::SET_SIMULTANEOUS);
        CObjActivity& led = AddLessons(L"Led", {pair.teacher}, 2, 1, 1, &set);
        CObjActivity& follower = AddLessons(L"Follower", {&form}, 2, 1, 1, &set);
        CObjActivity& choosing = pair.ledChooses ? led : follower;
        choosing.AddRefs(kKindRoom, List({pair.rooms[0], pair.rooms[1]}, CObjActivity::kListChoice));
    }
    Build();
    for (const Pair& pair : pairs) {
        const std::wstring name = static_cast<LPCTSTR>(pair.teacher->m_strId);
        auto enumerator = NewEnumerator(*m_engine->m_objGroups[0].at(pair.teacher));
        auto choice = NewChoice(*enumerator, {{{2, 0, 0}}});
        std::vector<std::wstring> used;
        // Two combinations are expected; the limit of five ends the loop if rooms were offered
        // again and again.
        while (enumerator->RunChoice(*choice) == CAutoEnumPosition::kCombinationReady && used.size() < 5) {
            EXPECT_EQ(Describe(choice->m_cells), L"0,2+Led+Follower ") << name;
            // Ids of all rooms in use are joined, so a combination taking both rooms or neither
            // would not match an expected text.
            std::wstring rooms;
            for (CObj* room : pair.rooms) {
                CAutoMapIDCellEx cells;
                choice->m_cells.CollectCellsAt(*Ex(*room)->m_pGroup, {2, 0, 0}, cells);
                if (cells.GetExclusiveAmount(Ex(*room)) == 1)
                    rooms += static_cast<LPCTSTR>(room->m_strId);
            }
            used.push_back(rooms);
            choice->m_replay = true;
        }
        std::sort(used.begin(), used.end());
        EXPECT_EQ(used, (std::vector<std::wstring>{name + L"R1", name + L"R2"})) << name;
    }
}

TEST_F(AutoEnumPositionTest, AStopFromAnotherThreadEndsAChoiceWithoutCombinationAtOnce)
{
    // Eighteen lessons are one for each of the six lessons on three days, the slots collected
    // below.
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher}, 18);
    Build();
    CAutoIDInfo* record = Record(lessons);
    record->m_forbidden.GetDay(2)->m_bits |= 1U << 5;
    auto enumerator = NewEnumerator(TeacherGroup());
    // Every slot in each of twelve sets, then one where the lessons may not go: no combination, after
    // far more tries than a run could wait for.
    std::vector<CAutoTimeSlot> everySlot;
    for (int day = 0; day < 3; ++day) {
        for (int lesson = 0; lesson < 6; ++lesson)
            everySlot.emplace_back(lesson, day, 0);
    }
    std::vector<std::vector<CAutoTimeSlot>> addSets(12, everySlot);
    // Lesson 5 of day 2 was forbidden above, so this last set cannot be met however the twelve
    // before it are filled.
    addSets.push_back({{5, 2, 0}});
    auto choice = NewChoice(*enumerator, addSets, {});
    std::thread stopper([&] {
        // The pause gives the run time to get under way, so that the stop reaches it in the middle
        // of its search.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_engine->StopThreads(CUtilThreadSafeBase::kWaitNone);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(enumerator->RunChoice(*choice), CAutoEnumPosition::kNoCombination);
    stopper.join();
    // The bound is far above the 50 milliseconds before the stop, so a slow machine passes while a
    // search that ignores the stop does not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The choice deletes nothing, so a stopped run must leave no changes at all.
    EXPECT_TRUE(choice->m_cells.IsEmpty());
    EXPECT_TRUE(choice->m_stack.empty());
    // The stop stays in force: another run on the same choice ends without a combination as well.
    EXPECT_EQ(enumerator->RunChoice(*choice), CAutoEnumPosition::kNoCombination);
}

}  // namespace
}  // namespace test
