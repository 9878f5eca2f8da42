// The document's constraints: the kinds and their tree, instances and their values with undo, the
// status from compiled instances, and instances that go while others still point at them.

#include "engine/constraints/Constraint.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "tests/engine/TestEngineDoc.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

// Checks constraint instances against the document of EngineDocTest, mostly through one weekly
// gaps instance of one teacher. Values are addressed by a variant and a key; setting them inside a
// step makes the journal record what was there before, which undo puts back. Compiled instances
// point at their instance, which asks them for measurements when its status is updated. Removal
// unlists an instance but leaves it alive for undo, while loading the contents deletes it, so
// references to it end there.
class ConstraintsTest : public EngineDocTest {
protected:
    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
    // Initialised after m_teacher, as members follow their declaration order; swapping the two
    // would pass an unbound reference.
    CConstInstance& m_gaps = InstanceOf(kConstraintWeeklyGaps, m_teacher);
};

TEST_F(ConstraintsTest, TheKindsAndTheirTree)
{
    EXPECT_EQ(Constraints().GetConstraint(kConstraintFirstLesson), nullptr);
    EXPECT_EQ(Constraints().GetConstraint(kConstraintFreeDays), nullptr);
    // 12 and 14 are left out: those numbers belong to the first lesson and free days kinds, which
    // have no object.
    for (const int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17})
        EXPECT_NE(Constraints().GetConstraint(kind), nullptr) << kind;
    std::vector<int> kinds;
    Constraints().GetConstraint(kConstraintGaps)->GetKinds(kinds);
    Constraints().GetConstraint(kConstraintLateStarts)->GetKinds(kinds);
    Constraints().GetConstraint(kConstraintAdjacency)->GetKinds(kinds);
    // The three calls append to one vector. Kinds 1 and 5 yield the kinds grouped under them (2,
    // 3, 4 and 6, 7) and not themselves, while adjacency, which groups nothing, yields its own 10.
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 4, 6, 7, 10}));
    const CConstraint& range = *Constraints().GetConstraint(kConstraintLessonRange);
    EXPECT_EQ(range.m_name, L"Period Range");
    EXPECT_EQ(range.m_unit, kUnitPeriod);
    EXPECT_EQ(range.m_tag, 9);
    EXPECT_TRUE(Constraints().GetConstraint(kConstraintLastLesson)->AppliesTo(kKindActivity));
    EXPECT_FALSE(Constraints().GetConstraint(kConstraintLastLesson)->AppliesTo(kKindTeacher));
    EXPECT_FALSE(Constraints().GetConstraint(kConstraintLessonsPerWeek)->AppliesTo(kKindTeacher));

    CDataTree& tree = Constraints().GetTree();
    ASSERT_EQ(tree.GetColumnCount(), 1);
    EXPECT_EQ(tree.GetColumn(0)->title, L"Constraints");
    std::vector<DWORD> order;
    for (CDataTreeNode* node = tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
        order.push_back(node->GetItem().GetData());
        EXPECT_EQ(node->GetItem().GetStyle(), CConstraints::kTreeCheckStyle);
        EXPECT_TRUE(node->GetItem().IsCellBold(0));
    }
    // The walk follows the siblings below the root, so this is the display order, not the numeric
    // one. Kinds 0, 1, 5 and 13 have objects but no node here.
    EXPECT_EQ(order, (std::vector<DWORD>{8, 10, 3, 2, 4, 6, 7, 17, 11, 16, 15, 9}));

    EXPECT_EQ(Constraints().GetToolTip(nullptr, nullptr, kConstraintWeeklyGaps, nullptr, 0),
              L"Gaps\r" + GetPhrase(5693));
    EXPECT_EQ(Constraints().GetToolTip(nullptr, nullptr, kConstraintLastLesson, nullptr, 0),
              GetPhrase(6398) + L"\r" + GetPhrase(6399));
    // 0, 1 and 5 have objects, 12 has none and 99 is no kind at all; each must give an empty text
    // rather than fail.
    for (const DWORD none : {0, 1, 5, 12, 99})
        EXPECT_EQ(Constraints().GetToolTip(nullptr, nullptr, none, nullptr, 0), L"") << none;
}

TEST_F(ConstraintsTest, InstancesAreFoundByKeyAndObject)
{
    const int key = CInstances::MakeKey(kConstraintWeeklyGaps, kKindTeacher);
    // 2 * 0x10000: the constraint kind sits above the low 16 bits, which are 0 for a teacher.
    EXPECT_EQ(key, 0x20000);
    EXPECT_EQ(Constraints().GetInstances(key, false)->GetInstance(m_teacher.m_selfRef, false), &m_gaps);
    EXPECT_EQ(Constraints().GetInstances(CInstances::MakeKey(kConstraintAdjacency, kKindTeacher), false), nullptr);
    CObj& other = AddObject(kKindTeacher, L"T2");
    EXPECT_EQ(Constraints().GetInstances(key, false)->GetInstance(other.m_selfRef, false), nullptr);
    EXPECT_EQ(m_gaps.GetKey(), key);
    EXPECT_EQ(m_gaps.GetObject().m_pObj, &m_teacher);
    // The last kinds on both sides, 17 and 49, are still valid; 18 and 50 are the first that are
    // not.
    for (const int valid : {CInstances::MakeKey(0, 0), CInstances::MakeKey(17, 49)})
        EXPECT_TRUE(CInstances::IsValidKey(valid));
    for (const int invalid : {CInstances::MakeKey(18, 0), CInstances::MakeKey(0, 50), -1})
        EXPECT_FALSE(CInstances::IsValidKey(invalid));
}

TEST_F(ConstraintsTest, ChangedValuesAreRecordedOncePerVariantAndKeyAndUndone)
{
    m_gaps.SetMinText(1, -1, L"2");
    ASSERT_TRUE(BeginConstraintStep());
    m_gaps.SetMaxText(1, -1, L"4!");
    m_gaps.SetDesText(1, -1, L"3?");
    m_gaps.SetIgnoredScore(1, -1, CAutoScore(0, 0, 1, 0, 0));
    m_gaps.SetMinText(2, 3, L"1");
    m_gaps.SetStatus(0, -1, L"+1", {1, 0, 0, 0, 0});
    const auto& recorded = Journal().GetOpenStepRecord()->GetData()->m_constraints.at(&m_gaps);
    // Three calls changed this variant and key, yet the record holds the values from before the
    // first of them. Recording again at the second call would store the new maximum, and undo
    // would stop there.
    EXPECT_EQ(CInstanceValues::Of(*recorded[1].at(-1)), CInstanceValues(L"2", L"", L""));
    EXPECT_EQ(CInstanceValues::Of(*recorded[2].at(3)), CInstanceValues());
    // The status is not the user's: nothing recorded it.
    EXPECT_TRUE(recorded[0].empty());
    ASSERT_TRUE(Journal().EndStep());

    CInstanceValues left(L"2", L"4!", L"3?");
    left.m_ignored = CAutoScore(0, 0, 1, 0, 0);
    EXPECT_EQ(m_gaps.GetValues(1, -1), left);
    EXPECT_EQ(m_gaps.GetValues(2, 3), CInstanceValues(L"1", L"", L""));
    Journal().UndoLastStep();
    EXPECT_EQ(m_gaps.GetValues(1, -1), CInstanceValues(L"2", L"", L""));
    EXPECT_FALSE(m_gaps.HasValues(2, 3));
    Journal().RedoLastStep();
    EXPECT_EQ(m_gaps.GetValues(1, -1), left);
    EXPECT_EQ(m_gaps.GetValues(0, -1).m_strStatus, L"+1");
}

TEST_F(ConstraintsTest, ValuesOfAKeyAndOfAVariant)
{
    m_gaps.SetMinText(0, 4, L"1");
    EXPECT_EQ(m_gaps.GetValues(0, 4), CInstanceValues(L"1", L"", L""));
    EXPECT_TRUE(m_gaps.HasValues(0, 4));
    EXPECT_FALSE(m_gaps.HasValues(0, -1));
    EXPECT_TRUE(m_gaps.HasAnyValues(0));
    m_gaps.SetStatus(1, -1, L"-2", {0, 1, 0, 0, 0});
    m_gaps.SetIgnoredScore(2, -1, CAutoScore(0, 1, 0, 0, 0));
    // Neither a status nor an accepted score is a value.
    EXPECT_FALSE(m_gaps.HasValues(1, -1));
    EXPECT_FALSE(m_gaps.HasAnyValues(1));
    EXPECT_FALSE(m_gaps.HasValues(2, -1));
}

struct StatusCase {
    const char* what;
    std::vector<CAutoInstanceStatus> measured;
    CAutoScore accepted;
    CString text;
    CInstanceValues::CStatusFlags flags;
    CAutoScore sum;
};

TEST_F(ConstraintsTest, TheStatusSumsWhatTheCompiledInstancesMeasure)
{
    const CAutoScore two(0, 0, 2, 0, 0);
    // A measurement holds a weighted score, the violations, and whether it is above the maximum or
    // below the minimum. Violations are added by component: (0,1,0,0,0) and (0,0,0,2,0) give
    // (0,1,0,2,0), and the text shows their total, 3. In these rows the first flag goes with a
    // missed minimum, the second with an exceeded maximum alone, the third and fourth with a
    // fourth or fifth component above zero, the last with a weighted score that the accepted one
    // covers.
    const std::vector<StatusCase> cases = {
        {"no compiled instances", {}, CAutoScore(), L"", {0, 0, 0, 0, 0}, CAutoScore()},
        {"above the maximum", {{two, CAutoScore(0, 0, 1, 1, 0), true, false}}, CAutoScore(), L"+2", {0, 1, 1, 0, 0},
         CAutoScore(0, 0, 1, 1, 0)},
        {"below the minimum", {{two, CAutoScore(1, 0, 0, 0, 3), false, true}}, CAutoScore(), L"-4", {1, 0, 0, 1, 0},
         CAutoScore(1, 0, 0, 0, 3)},
        {"both ways, over two instances",
         {{two, CAutoScore(0, 1, 0, 0, 0), true, false}, {two, CAutoScore(0, 0, 0, 2, 0), false, true}},
         CAutoScore(), L"\u00B13", {1, 0, 1, 0, 0}, CAutoScore(0, 1, 0, 2, 0)},
        {"no weighted violation counts nothing", {{CAutoScore(), CAutoScore(0, 0, 5, 0, 0), true, true}}, CAutoScore(),
         L"", {0, 0, 0, 0, 0}, CAutoScore()},
        {"the accepted score covers an equal one", {{two, two, true, false}}, two, L"+2", {0, 1, 0, 0, 1}, two},
        {"a greater one is not covered", {{CAutoScore(0, 0, 3, 0, 0), two, true, false}}, two, L"+2", {0, 1, 0, 0, 0},
         two},
    };
    for (const StatusCase& c : cases) {
        // Written for every row, the empty score included, since m_gaps is shared and would keep
        // the score of the row before.
        m_gaps.SetIgnoredScore(2, 5, c.accepted);
        // Nothing hands these to UpdateStatus: it reaches them through m_gaps, which their
        // constructor receives. They go at the end of the row, so the next sum starts without
        // them.
        std::vector<std::unique_ptr<TestCompiledInstance>> compiled;
        for (const CAutoInstanceStatus& status : c.measured) {
            compiled.push_back(std::make_unique<TestCompiledInstance>(&m_gaps, 2));
            compiled.back()->m_status = status;
        }
        EXPECT_EQ(m_gaps.UpdateStatus(2, 5), c.sum) << c.what;
        EXPECT_EQ(m_gaps.GetValues(2, 5).m_strStatus, c.text) << c.what;
        EXPECT_EQ(m_gaps.GetValues(2, 5).m_flags, c.flags) << c.what;
        for (const auto& instance : compiled)
            EXPECT_EQ(instance->m_keys, std::vector<int>{5}) << c.what;
    }
}

TEST_F(ConstraintsTest, ARemovedInstanceLivesOnForTheUndoThatPutsItBack)
{
    TestCompiledInstance compiled(&m_gaps, 0);
    CInstances& set = *Constraints().GetInstances(m_gaps.GetKey(), false);
    m_gaps.SetMinText(0, -1, L"1");
    ASSERT_TRUE(BeginConstraintStep());
    m_gaps.SetMinText(0, -1, L"3");
    // The removal joins the change of the minimum in one step, so a single undo must bring back
    // both the listing and the 1.
    set.RemoveInstance(m_teacher.m_selfRef);
    ASSERT_TRUE(Journal().EndStep());
    EXPECT_EQ(set.GetInstance(m_teacher.m_selfRef, false), nullptr);
    EXPECT_FALSE(m_gaps.IsListed());

    // A new instance of the object while the old one is away gives way when undo lists the old one.
    CConstInstance& newer = InstanceOf(kConstraintWeeklyGaps, m_teacher);
    ASSERT_NE(&newer, &m_gaps);
    Journal().UndoLastStep();
    EXPECT_EQ(set.GetInstance(m_teacher.m_selfRef, false), &m_gaps);
    EXPECT_EQ(m_gaps.GetValues(0, -1), CInstanceValues(L"1", L"", L""));
    EXPECT_FALSE(newer.IsListed());
    // The compiled instance was never repointed: the old object stayed alive while unlisted, so
    // the pointer still holds.
    EXPECT_EQ(compiled.m_instance, &m_gaps);

    // A reading of the contents deletes every instance, and the compiled one is told.
    const int key = m_gaps.GetKey();
    // m_gaps, newer and set must not be used after this call; that is why the key was copied
    // first.
    m_document->LoadFromContainer();
    EXPECT_EQ(compiled.m_instance, nullptr);
    EXPECT_EQ(Constraints().GetInstances(key, false), nullptr);
}

}  // namespace
}  // namespace test
