/*
 * Checks how the constraints entered in the document become compiled instances in the engine's
 * groups, and how they follow later changes. WithMaximum writes a limit on lessons per day to the
 * document; Build, or a later RebuildInstances, RebuildInstancesOf or CompileInstance, carries it
 * over; InstancesIn and InstanceIn then search the group of an object for it. Changing the
 * document alone is not enough: the tests rebuild after each change before they look.
 */
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjKinds.h"
#include "vocabulary/PhraseLookup.h"
#include "tests/engine/TestEngineMoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

class AutoEngineCompileTest : public EngineMovesTest {
protected:
    void WithMaximum(CObj& object, const wchar_t* maximum)
    {
        InstanceOf(kConstraintLessonsPerDay, object).SetMaxText(0, -1, maximum);
    }
    // Finds the compiled constraint by its type code and gives null if the engine holds none of
    // that type.
    CAutoConstraint* Compiled(int typeCode) const
    {
        for (const auto& constraint : m_engine->m_constraints.GetConstraints()) {
            if (constraint->m_typeCode == typeCode)
                return constraint.get();
        }
        return nullptr;
    }
    // The group's instances of the compiled kind of the type.
    int InstancesIn(const CAutoGroup& group, int typeCode) const
    {
        int count = 0;
        for (const auto& [id, instance] : group.m_instances)
            count += instance->m_pConstraint == Compiled(typeCode) ? 1 : 0;
        return count;
    }
    // Returns the first match and null when there is none. The pointer belongs to the engine, so
    // fetch it again after a rebuild.
    const CAutoConstraintInstance* InstanceIn(const CAutoGroup& group, int typeCode) const
    {
        for (const auto& [id, instance] : group.m_instances) {
            if (instance->m_pConstraint == Compiled(typeCode))
                return instance;
        }
        return nullptr;
    }
    // Gives null for an object without a group in lesson class 0. Callers that dereference the
    // result at once rely on the group being there.
    CAutoGroup* GroupOf(CObj& object) const
    {
        const auto found = m_engine->m_objGroups[0].find(&object);
        return found == m_engine->m_objGroups[0].end() ? nullptr : found->second;
    }

    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
};

TEST_F(AutoEngineCompileTest, DocumentInstancesReachTheGroupsOfTheirObjectsOrOfTheActivitiesSets)
{
    CObjSet& set = AddSet(L"S1");
    CObjActivity& alone = AddLessons(L"A", {&m_teacher});
    CObjActivity& member = AddLessons(L"B", {&m_teacher}, 2, 1, 1, &set);
    AddLessons(L"C", {&m_teacher}, 2, 1, 1, &set);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (CObj* object : {static_cast<CObj*>(&m_teacher), static_cast<CObj*>(&alone), static_cast<CObj*>(&member)})
        WithMaximum(*object, L"1");
    Build();

    ASSERT_NE(Compiled(kConstraintLessonsPerDay), nullptr);
    EXPECT_EQ(Compiled(kConstraintLessonsPerDay)->m_strName,
              Constraints().GetConstraint(kConstraintLessonsPerDay)->m_name);
    EXPECT_EQ(InstancesIn(*GroupOf(m_teacher), kConstraintLessonsPerDay), 1);
    EXPECT_EQ(InstancesIn(*GroupOf(alone), kConstraintLessonsPerDay), 1);
    EXPECT_EQ(InstancesIn(*GroupOf(member), kConstraintLessonsPerDay), 1);
    // The set gets nothing as long as its member has a group of its own to carry the instance.
    EXPECT_EQ(InstancesIn(*GroupOf(set), kConstraintLessonsPerDay), 0);
    // An activity without a group of its own stands for its set.
    m_engine->m_objGroups[0].erase(&member);
    m_engine->CompileInstance(&InstanceOf(kConstraintLessonsPerDay, member), 0);
    EXPECT_EQ(InstancesIn(*GroupOf(set), kConstraintLessonsPerDay), 1);
}

// Equal problems leave the queue in the order their instances entered it, which must not follow where
// the objects happen to lie in memory.
TEST_F(AutoEngineCompileTest, DocumentInstancesCompileInTheOrderTheyWereMadeNotByTheirObjectsAddresses)
{
    std::vector<CObj*> teachers{&m_teacher};
    for (const wchar_t* id : {L"T2", L"T3", L"T4"})
        teachers.push_back(&AddObject(kKindTeacher, id));
    for (CObj* teacher : teachers)
        AddLessons((L"A" + std::wstring(teacher->m_strId)).c_str(), {teacher});
    // Made from the highest address down, against the order of a map of their objects.
    std::ranges::sort(teachers, std::greater<>());
    // Order of making and order of addresses are opposed here, so compiling by address would give
    // falling numbers below.
    for (CObj* teacher : teachers)
        WithMaximum(*teacher, L"1");
    Build();

    int previous = 0;
    for (CObj* teacher : teachers) {
        const CAutoConstraintInstance* instance = InstanceIn(*GroupOf(*teacher), kConstraintLessonsPerDay);
        ASSERT_NE(instance, nullptr) << static_cast<LPCTSTR>(teacher->m_strId);
        // Numbers must rise from one teacher to the next; the start at 0 also demands that the
        // first is positive.
        EXPECT_GT(instance->m_nID, previous) << static_cast<LPCTSTR>(teacher->m_strId);
        previous = instance->m_nID;
    }
}

TEST_F(AutoEngineCompileTest, AnObjectHasNoActivitiesWithoutAGroupOfRecordsInTheClass)
{
    CObj& subject = AddObject(kKindSubject, L"M");
    CObj& unused = AddObject(kKindSubject, L"E");
    CObj& idle = AddObject(kKindTeacher, L"T2");
    CObjActivity& lessons = AddLessons(L"A", {&m_teacher});
    // M takes part in a lesson and so gets a group; E exists in the school but no activity refers
    // to it.
    lessons.AddRefs(kKindSubject, List({&subject}, CObjActivity::kListFixed));
    Build();
    const struct {
        CObj* object;
        int lessonClass;
        bool none;
    } cases[] = {
        {&m_teacher, 0, false}, {&idle, 0, true}, {&subject, 0, false}, {&unused, 0, true}, {&lessons, 0, false},
        // Without online lessons there are no groups of the other classes.
        {&m_teacher, 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine->HasNoActivities(c.object, c.lessonClass), c.none) << static_cast<LPCTSTR>(c.object->m_strId);
}

TEST_F(AutoEngineCompileTest, CompilingShowsTheCountOfEveryTwentyFifthInstance)
{
    AddLessons(L"A", {&m_teacher});
    Build();
    // The first pair fixes the element type and the braces after it convert to it. The count shown
    // stays at the last multiple of 25: none at 24, 25 at both 25 and 49, then 50.
    for (const auto& [count, suffix] : {std::pair{24, std::wstring()}, {25, L"{%s 25}"}, {49, L"{%s 25}"}, {50, L"{%s 50}"}}) {
        // Instances of the round before would add to the count, so each round starts from an empty
        // list.
        Constraints().RemoveAllInstances();
        for (int i = 0; i < count; ++i)
            WithMaximum(AddObject(kKindTeacher, (L"X" + std::to_wstring(count) + L"_" + std::to_wstring(i)).c_str()), L"1");
        // Cleared because the round with 24 expects an empty suffix, which a text left over from
        // the build would hide.
        m_engine->SetStatusSuffix(CString());
        m_engine->CompileDocumentConstraints(true);
        CString expected;
        if (!suffix.empty())
            expected.Format(suffix.c_str(), static_cast<LPCTSTR>(GetPhrase(3561)));
        EXPECT_EQ(m_engine->m_statusSuffix, expected) << count;
    }
}

TEST_F(AutoEngineCompileTest, RebuildingFollowsTheDocumentsInstancesEmptiedFilledAndUnlisted)
{
    AddLessons(L"A", {&m_teacher});
    WithMaximum(m_teacher, L"1");
    Build();
    // The reference is kept through the whole test: the instance is taken off its list twice below
    // and its object is still used afterwards.
    CConstInstance& document = InstanceOf(kConstraintLessonsPerDay, m_teacher);
    ASSERT_EQ(InstancesIn(*GroupOf(m_teacher), kConstraintLessonsPerDay), 1);

    document.SetMaxText(0, -1, CString());
    // An instance without values is not compiled, so emptying the text removes it from the group
    // on the next rebuild.
    m_engine->RebuildInstances(false);
    EXPECT_EQ(InstancesIn(*GroupOf(m_teacher), kConstraintLessonsPerDay), 0) << "emptied";
    document.SetMaxText(0, -1, L"2");
    m_engine->RebuildInstances(false);
    EXPECT_EQ(InstancesIn(*GroupOf(m_teacher), kConstraintLessonsPerDay), 1) << "filled again";

    // Unlisted with its values kept, as its set removes it: gone from the engine, all or one.
    Constraints().GetInstances(CInstances::MakeKey(kConstraintLessonsPerDay, kKindTeacher), false)
        ->RemoveInstance(m_teacher.m_selfRef);
    // This call rebuilds for the one instance, the later RebuildInstances for all; a removed
    // instance must vanish either way.
    m_engine->RebuildInstancesOf(&document, 0);
    EXPECT_EQ(InstancesIn(*GroupOf(m_teacher), kConstraintLessonsPerDay), 0);
    // Writing a value puts the instance back on its list, which the rebuild then finds.
    document.SetMaxText(0, -1, L"3");
    m_engine->RebuildInstancesOf(&document, 0);
    ASSERT_EQ(InstancesIn(*GroupOf(m_teacher), kConstraintLessonsPerDay), 1) << "listed again by its values";
    Constraints().GetInstances(CInstances::MakeKey(kConstraintLessonsPerDay, kKindTeacher), false)
        ->RemoveInstance(m_teacher.m_selfRef);
    m_engine->RebuildInstances(false);
    EXPECT_EQ(InstancesIn(*GroupOf(m_teacher), kConstraintLessonsPerDay), 0);
}

TEST_F(AutoEngineCompileTest, AnInstancesCategoryFollowsItsKindItsScoreAndItsIgnoredScore)
{
    CObjActivity& activity = AddLessons(L"A", {&m_teacher});
    WithMaximum(m_teacher, L"1");
    Build();
    const CAutoConstraintInstance* limit = InstanceIn(*GroupOf(m_teacher), kConstraintLessonsPerDay);
    ASSERT_NE(limit, nullptr);
    // Nothing is placed yet, so no day can exceed the maximum of 1.
    EXPECT_EQ(limit->GetCategory(), CAutoConstraintInstance::kCategoryMet);
    const CAutoConstraintInstance* scheduling = Record(activity)->m_pSchedulingInstance;
    ASSERT_NE(scheduling, nullptr);
    bool tooMany = false;
    bool tooFew = false;
    // The scheduling instance asks for lessons and none is placed, hence a violation and the
    // category for lessons not scheduled.
    EXPECT_GT(scheduling->ComputeViolation(false, tooMany, tooFew).Total(), 0) << "no lesson is placed";
    EXPECT_EQ(scheduling->GetCategory(), CAutoConstraintInstance::kCategoryNotScheduled);

    // Accepted up to a score above its own: ignored.
    InstanceOf(kConstraintLessonsPerDay, m_teacher).SetIgnoredScore(0, -1, CAutoScore(1, 0, 0, 0, 0));
    m_engine->RebuildInstancesOf(&InstanceOf(kConstraintLessonsPerDay, m_teacher), 0);
    // Looked up anew because the rebuild may have replaced the instance the old pointer led to.
    limit = InstanceIn(*GroupOf(m_teacher), kConstraintLessonsPerDay);
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->GetCategory(), CAutoConstraintInstance::kCategoryIgnored);
}

}  // namespace
}  // namespace test
