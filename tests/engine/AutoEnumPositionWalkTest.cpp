// The enumeration half of the position enumerator: positions, patterns and the choices it serves.
#include "engine/AutoBestFirst.h"
#include "engine/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEnumPosition.h"
#include "tests/engine/TestBestFirst.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
    // Of equal scores the first enumerated is served first; the others in the queue's order.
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

}  // namespace
}  // namespace test
