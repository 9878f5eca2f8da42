// The solver pane's Ignore over rows that stand in for the violations list's: a violation on several
// rows is ignored at its largest score, a constraints cell sets its score, and an instance already
// ignored at its current score is no longer ignored.
#include "views/panes/model/VantorIgnoreScores.h"

#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "tests/views/TestTimetableWindow.h"

#include <vector>

namespace test {
namespace {

// A listed violation: the row's variant, its document instance and the engine's current score.
struct IgnoreScoresRow {
    int variant;
    CConstInstance* instance;
    CAutoScore score;
};

class IgnoreScoresTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Ann\"/></T>"}}));
        auto& constraints = *dynamic_cast<CConstraints*>(m_view->GetDoc()->GetConstraints());
        CInstances& instances = *constraints.GetInstances(CInstances::MakeKey(kConstraintLessonsPerDay, kKindTeacher), true);
        m_tom = instances.GetInstance(Obj(L"T1"), true);
        m_ann = instances.GetInstance(Obj(L"T2"), true);
    }
    void TearDown() override { m_frame->CloseDocumentWindow(); }

    static CAutoScore Ignored(const CConstInstance& instance, int variant) { return instance.GetValues(variant, -1).m_ignored; }

    CConstInstance* m_tom = nullptr;
    CConstInstance* m_ann = nullptr;
};

TEST_F(IgnoreScoresTest, AViolationOnSeveralRowsIsIgnoredOnceAtItsLargestScorePerVariant)
{
    const CAutoScore small(0, 0, 1, 0, 0);
    const CAutoScore large(0, 0, 3, 0, 0);
    const std::vector<IgnoreScoresRow> rows{
        {0, m_tom, small}, {0, m_tom, large}, {0, m_tom, small}, {2, m_tom, small}, {1, m_ann, large}, {7, m_ann, large}};
    CVantorIgnoreScores scores;
    for (const IgnoreScoresRow& row : rows)
        scores.KeepLarger(row.variant, *row.instance, row.score);
    EXPECT_EQ(scores.GetScores(0).size(), 1U);
    scores.Apply();
    EXPECT_EQ(Ignored(*m_tom, 0), large);
    EXPECT_EQ(Ignored(*m_tom, 2), small) << "each variant keeps its own";
    EXPECT_EQ(Ignored(*m_ann, 1), large);
    EXPECT_TRUE(Ignored(*m_ann, 0).IsZero()) << "a variant out of range is left out";
}

TEST_F(IgnoreScoresTest, IgnoringAtNoMoreThanTheStoredScoreClearsItAndALargerOneReplacesIt)
{
    const CAutoScore stored(0, 1, 0, 0, 0);
    m_tom->SetIgnoredScore(0, -1, stored);
    m_ann->SetIgnoredScore(0, -1, stored);
    CVantorIgnoreScores scores;
    EXPECT_TRUE(scores.IsEmpty());
    scores.Replace(0, *m_tom, CAutoScore(0, 0, 9, 0, 0));
    scores.Replace(0, *m_tom, stored);
    scores.Replace(0, *m_ann, CAutoScore(0, 2, 0, 0, 0));
    EXPECT_FALSE(scores.IsEmpty());
    scores.Apply();
    EXPECT_TRUE(Ignored(*m_tom, 0).IsZero()) << "the cell's last score equals the stored one: no longer ignored";
    EXPECT_EQ(Ignored(*m_ann, 0), CAutoScore(0, 2, 0, 0, 0));
}

}  // namespace
}  // namespace test
