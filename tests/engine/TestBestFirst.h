#pragma once
// The best-first queues' and the position enumeration's fixture.

#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEnumMoveRef.h"
#include "engine/AutoTopMoves.h"
#include "tests/engine/TestEngineMoves.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {

inline CAutoScore Plain(int violations) { return CAutoScore(0, 0, violations, 0, 0); }

// A teacher's activity of three lessons with one placed: its scheduling instance is a problem that one
// added lesson solves.
class BestFirstTest : public EngineMovesTest {
protected:
    BestFirstTest()
    {
        m_lessons = &AddLessons(L"A", {&m_teacher}, 3);
        Build();
        Place({{Record(*m_lessons), {1, 0, 0}}});
    }
    // A move that adds the lesson at the slot: a key of its own per slot.
    MovePtr MoveAt(int lesson, int day) const
    {
        MovePtr move = NewMove();
        EXPECT_FALSE(CAutoCellsDelAdd::IsStop(move->AddLessonBlock(Record(*m_lessons), {lesson, day, 0}, {})));
        return move;
    }
    // The instance that counts the record's lessons.
    CAutoConstraintInstance* Scheduling() const
    {
        for (const auto& [id, instance] : Record(*m_lessons)->m_pLessonGroup->m_instances) {
            if (instance->m_pConstraint->m_typeCode == 0)
                return instance;
        }
        ADD_FAILURE() << "no scheduling instance";
        return nullptr;
    }
    static std::vector<CAutoMove*> PopAll(CAutoTopMoves& queue)
    {
        std::vector<CAutoMove*> moves;
        CAutoEnumMoveRef ref;
        CAutoScore score;
        while (queue.PopBest(ref, score))
            moves.push_back(ref.GetMove());
        return moves;
    }

    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
    CObjActivity* m_lessons = nullptr;
};

}  // namespace test
