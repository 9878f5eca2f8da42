// The enumeration half of the position enumerator: positions, patterns and the choices it serves.
#include "engine/AutoBestFirst.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEnumPosition.h"
#include "engine/AutoGroups.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/InstanceValues.h"
#include "platform/win/NativeText.h"
#include "tests/engine/TestEngineGroups.h"
#include "tests/engine/TestEngineSchool.h"
#include "tests/engine/TestBestFirst.h"
#include "tests/engine/TestConstraintKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace test {
namespace {

struct PositionRelease {
    void operator()(CAutoEnumPosition* position) const { position->Release(); }
};
using PositionPtr = std::unique_ptr<CAutoEnumPosition, PositionRelease>;

class AutoEnumPositionWalkTest : public BestFirstTest {
protected:
    PositionPtr NewPosition(CAutoConstraintInstance* target, bool advance = true)
    {
        MovePtr base = NewMove();
        auto* position = new CAutoEnumPosition(&m_queue, target, *base, CAutoScore());
        position->AddRef();
        if (advance)
            position->Advance();
        return PositionPtr(position);
    }
    static std::wstring KeyOf(CAutoMove* move)
    {
        CString text;
        move->GetKeyText(text);
        move->Release();
        return static_cast<LPCTSTR>(text);
    }

    CAutoBestFirst m_queue{0, CAutoBestFirst::kCapacity, m_engine.get()};
};

TEST_F(AutoEnumPositionWalkTest, AnInstanceOfAScopeWithoutPositionsFinishesAtTheFirstAdvance)
{
    CAutoConstraint lastLesson(m_engine.get(), 99, CAutoConstraint::kScopeNone, 0, 0);
    CAutoConstraintInstance instance(0);
    instance.m_pConstraint = &lastLesson;
    instance.m_pGroup = Record(*m_lessons)->m_pLessonGroup;
    PositionPtr position = NewPosition(&instance);
    EXPECT_TRUE(position->IsFinished());
    EXPECT_EQ(position->BestChoiceScore(), CAutoTopMoves::NoneScore());
    EXPECT_EQ(position->NextMove(), nullptr);
}

TEST_F(AutoEnumPositionWalkTest, AMissingLessonIsOfferedAtEveryFreeSlotOfTheWeekDayByDayAndLessonByLesson)
{
    PositionPtr position = NewPosition(Scheduling());
    // One time scale: its slots, of which the placed lesson's is taken.
    EXPECT_EQ(position->GetTargetCount(), 3 * 6);
    EXPECT_EQ(position->GetChoiceCount(), 3 * 6 - 1);
    EXPECT_LT(position->BestChoiceScore(), CAutoScore());

    std::vector<std::wstring> served;
    while (!position->IsFinished() && served.size() < 40) {
        served.push_back(KeyOf(position->NextMove()));
        position->Advance();
    }
    // Each slot once: without a related instance the first walker would only repeat the second. Of
    // equal scores the first enumerated is served first; the others in the queue's order.
    ASSERT_EQ(served.size(), 17U);
    EXPECT_EQ(served.front(), L"0,0+1|");
    std::set<std::wstring> free;
    for (int day = 0; day < 3; ++day) {
        for (int lesson = 0; lesson < 6; ++lesson) {
            if (day != 0 || lesson != 1)
                free.insert(std::to_wstring(day) + L"," + std::to_wstring(lesson) + L"+1|");
        }
    }
    EXPECT_EQ(std::set<std::wstring>(served.begin(), served.end()), free);
    EXPECT_TRUE(position->IsExhausted());
    EXPECT_EQ(position->BestChoiceScore(), CAutoTopMoves::NoneScore());
}

TEST_F(AutoEnumPositionWalkTest, TwoMovesWithoutAnAdvanceBetweenAreEqualAndAChoiceIsNotTriedTwiceAlongAPath)
{
    PositionPtr position = NewPosition(Scheduling());
    CAutoMove* first = position->NextMove();
    CAutoMove* second = position->NextMove();
    EXPECT_EQ(first->m_depth, 1);
    EXPECT_EQ(KeyOf(first), KeyOf(second));

    // A move made from that move does not make the same decision again.
    CAutoMove* child = position->NextMove();
    auto* grandchild = new CAutoEnumPosition(&m_queue, Scheduling(), *child, CAutoScore());
    grandchild->AddRef();
    grandchild->Advance();
    while (!grandchild->IsFinished()) {
        EXPECT_NE(KeyOf(grandchild->NextMove()).find(L"0,0+1|"), std::wstring::npos);
        grandchild->Advance();
    }
    grandchild->Release();
    child->Release();
}

TEST_F(AutoEnumPositionWalkTest, AStopDuringARefillFinishesTheEnumeratorWithPositionsLeft)
{
    PositionPtr position = NewPosition(Scheduling(), false);
    m_engine->StopThreads(CUtilThreadSafeBase::kWaitNone);
    position->Advance();
    m_engine->ClearStopRequest();
    EXPECT_TRUE(position->IsFinished());
    EXPECT_FALSE(position->IsExhausted());
    EXPECT_EQ(position->GetChoiceCount(), 0);
}

TEST_F(AutoEnumPositionWalkTest, TooManyLessonsOnADayAreOfferedOnlyAsTheDaysRemovalsThatMakeItStrictlyBetter)
{
    // A second lesson on the first day, two more on the second, one on the third.
    Place({{Record(*m_lessons), {3, 0, 0}}, {Record(*m_lessons), {0, 1, 0}}, {Record(*m_lessons), {4, 1, 0}}});
    CAutoConstraint* perDay = nullptr;
    for (const auto& kind : m_engine->m_constraints.GetConstraints()) {
        if (kind->m_typeCode == kConstraintLessonsPerDay)
            perDay = kind.get();
    }
    ASSERT_NE(perDay, nullptr);
    ASSERT_EQ(perDay->m_scope, CAutoConstraint::kScopeDays);
    CAutoConstraintInstance instance(0);
    instance.m_nID = 7;
    instance.m_pConstraint = perDay;
    instance.m_pGroup = Record(*m_lessons)->m_pLessonGroup;
    instance.AddValues(-1, CInstanceValues(L"", L"1", L""));

    PositionPtr position = NewPosition(&instance);
    std::set<std::wstring> served;
    while (!position->IsFinished() && served.size() < 40) {
        served.insert(KeyOf(position->NextMove()));
        position->Advance();
    }
    // Each change keeps to one day and leaves it at most one lesson: giving one up, both, or both and
    // taking another. Moving one within its day scores the same and is never offered; the third day
    // is within its limit.
    for (const wchar_t* single : {L"0,1-1|", L"0,3-1|", L"1,0-1|", L"1,4-1|", L"0,0+1|0,1-1|0,3-1|"})
        EXPECT_TRUE(served.contains(single)) << WideToUtf8(single);
    for (const std::wstring& key : served) {
        const wchar_t day = key.front();
        int lessons = 2;
        for (size_t at = 0; at < key.size(); at = key.find(L'|', at) + 1) {
            EXPECT_EQ(key[at], day) << WideToUtf8(key);
            lessons += key.find(L'+', at) < key.find(L'|', at) ? 1 : -1;
        }
        EXPECT_LE(lessons, 1) << WideToUtf8(key);
        EXPECT_NE(day, L'2');
    }
}

// The lessons of the first day; every other day measures three whatever it holds. The memo, made on
// the first day, offers the other days patterns of fewer lessons that change nothing there.
class FirstDayLessonsKind final : public CAutoConstraint {
public:
    explicit FirstDayLessonsKind(const CAutoSlotGrid* grid) : CAutoConstraint(grid, kConstraintLessonsPerDay, kScopeDays, 0, 0)
    {
        BuildValueMemo();
    }

    int MeasureDay(int day, const CAutoLesPattern& bits, int /*datum*/) const override
    {
        return day == 0 ? CountBits(CAutoBitPattern(bits.m_width, bits.m_bits)) : 3;
    }
};

TEST_F(AutoEnumPositionWalkTest, ADayPatternThatTheMemoAdmitsButThatScoresTheSameThereIsNoChoice)
{
    FirstDayLessonsKind kind(m_engine.get());
    CAutoConstraintInstance instance(0);
    instance.m_pConstraint = &kind;
    instance.m_pGroup = Record(*m_lessons)->m_pLessonGroup;
    instance.AddValues(-1, CInstanceValues(L"", L"1", L""));
    CAutoValueArray values;
    instance.Evaluate(values, nullptr);
    ASSERT_EQ(values.Get(1), 3);

    // The first day keeps to its limit; the other two are over it, and no pattern of the memo moves them.
    PositionPtr position = NewPosition(&instance);
    EXPECT_TRUE(position->IsFinished());
    EXPECT_TRUE(position->IsExhausted());
    EXPECT_EQ(position->GetChoiceCount(), 0);
    EXPECT_EQ(position->NextMove(), nullptr);
}

// A month of one period a day: a days pattern is wider than a memo holds.
class AutoEnumPositionMonthTest : public EngineSchoolTest {
protected:
    AutoEnumPositionMonthTest()
    {
        AddShownWeek(CAutoEngine::kMostDays);
        AddPeriod(AddList(AddScale(L"S"), L"L"), L"P1", 480, 525);
        CObjActivity& activity = AddActivity(L"A", {});
        activity.AddRefs(kKindTeacher, List({&m_teacher}, CObjActivity::kListFixed));
        activity.m_inMinutes = false;
        activity.m_quantity = 2;
    }

    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
};

TEST_F(AutoEnumPositionMonthTest, ADaysPatternInstanceWithoutAMemoFinishesAtOnce)
{
    const EnginePtr engine = BuildEngine();
    ASSERT_EQ(engine->GetDayCount(), 31);
    CAutoConstraint* filledDays = nullptr;
    for (const auto& kind : engine->m_constraints.GetConstraints()) {
        if (kind->m_scope == CAutoConstraint::kScopeDayPattern)
            filledDays = kind.get();
    }
    ASSERT_NE(filledDays, nullptr);
    EXPECT_TRUE(filledDays->GetValueMemo().empty());
    CAutoConstraintInstance instance(0);
    instance.m_pConstraint = filledDays;
    instance.m_pGroup = engine->m_objGroups[0].at(&m_teacher);
    instance.AddValues(-1, CInstanceValues(L"2", L"2", L""));

    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, engine.get());
    CAutoMove* base = new CAutoMove(engine.get());
    base->AddRef();
    auto* position = new CAutoEnumPosition(&queue, &instance, *base, CAutoScore());
    position->AddRef();
    position->Advance();
    EXPECT_TRUE(position->IsFinished());
    EXPECT_EQ(position->BestChoiceScore(), CAutoTopMoves::NoneScore());
    position->Release();
    base->Release();
}

using AutoEnumPositionScalesTest = EngineGroupsTest;

TEST_F(AutoEnumPositionScalesTest, AGroupKeepsAsManyChoicesAsItsTimeScaleHasSlotsOrAsTheWeekWhenItSpansSeveral)
{
    AddShownWeek(2);
    AddPeriods(AddList(AddScale(L"S"), L"L"), 4, 480, 60);
    AddPeriods(AddList(AddScale(L"T"), L"M"), 8, 480, 30, L"Q");
    const EnginePtr engine = BuildEngine();
    CAutoIDInfo* hour = AddRecord(*engine);
    CAutoIDInfo* half = AddRecord(*engine);
    half->m_timeScale = 1;
    CAutoGroups groups(engine.get());
    CAutoGroup* both = groups.FindOrCreate({hour, half}, L"G", -1, {});
    CAutoGroup* hours = groups.FindOrCreate({hour}, L"H", -1, {});
    for (CAutoGroup* group : {both, hours})
        group->CollectTimeScales();
    ASSERT_EQ(both->m_singleTimeScale, -1);

    CAutoConstraint none(engine.get(), 99, CAutoConstraint::kScopeNone, 0, 0);
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, engine.get());
    CAutoMove* base = new CAutoMove(engine.get());
    base->AddRef();
    for (const auto& [group, count] : {std::pair{both, 2 * 8}, std::pair{hours, 2 * 4}}) {
        CAutoConstraintInstance instance(0);
        instance.m_pConstraint = &none;
        instance.m_pGroup = group;
        auto* position = new CAutoEnumPosition(&queue, &instance, *base, CAutoScore());
        position->AddRef();
        EXPECT_EQ(position->GetTargetCount(), count) << static_cast<LPCTSTR>(group->GetName());
        position->Release();
    }
    base->Release();
}

}  // namespace
}  // namespace test
