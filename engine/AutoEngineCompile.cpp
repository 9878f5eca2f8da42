/*
 * Turns the document's constraints into compiled instances that tie a constraint kind to an engine
 * group and a lesson class. CompileConstraints creates the kinds first, then
 * CompileDocumentConstraints feeds the listed document instances to CompileInstance, which finds
 * their groups through CollectGroups. The rebuild methods take the same path after an edit and
 * then drop what no longer has a listed source. Instances are neither compiled nor removed while
 * m_bSearching is set.
 */
#include "document/VantorDoc.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/constraints/AutoConstraintKinds.h"
#include "engine/AutoEngine.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr UINT kCompileConstraintsPhrase = 3423;
constexpr UINT kCompileCounterPhrase = 3561;
constexpr int kCompileStatusEvery = 25;
// The class is an index into m_objGroups: 0 for all lessons, 1 for those that are not online, 2
// for the online ones.
constexpr int kLessonClasses = 3;

// The memos grow with 2 to the periods: only wide days are worth a step of the bar per kind.
int CompileStepSpan(int periods)
{
    // The tests run from wide to narrow, so the first hit decides: 16 periods give 15, 15 give 10,
    // 13 or 14 give 5, and 12 or fewer give no steps.
    if (periods > 15)
        return 15;
    if (periods > 14)
        return 10;
    if (periods > 12)
        return 5;
    return 0;
}

}  // namespace

void CAutoEngine::CompileConstraints()
{
    // The width comes from the grid, so BuildDaysAndTimeScales has to have set m_nLessonsPerDay
    // before this.
    const int span = CompileStepSpan(m_nLessonsPerDay);
    if (span > 0)
        BeginProgressSteps(kCompiledKindCount, span, CString(), 0, 100);
    CreateCompiledKinds(this, [&](std::unique_ptr<CAutoConstraint> kind) {
        m_constraints.AddConstraint(std::move(kind));
        if (span > 0)
            StepProgress(CString());
    });
    // Must follow the creation of the kinds: CompileInstance looks for them in m_constraints and
    // would find no match in an empty list.
    CompileDocumentConstraints(true);
}

void CAutoEngine::CompileDocumentConstraints(bool showProgress)
{
    // A document made without its constraints part has none to compile.
    auto* constraints = static_cast<CConstraints*>(m_pDoc->GetConstraints());
    if (!constraints)
        return;
    if (showProgress)
        AppendStatusText(L"{\n" + GetPhrase(kCompileConstraintsPhrase) + L"...}");
    int counter = 0;
    for (const auto& [key, instances] : constraints->GetAllInstances()) {
        for (CConstInstance* instance : instances->GetListedInOrder()) {
            // The counter moves only when progress is shown, and the status text changes at 25,
            // 50, 75 and so on, not for each instance.
            if (showProgress && ++counter % kCompileStatusEvery == 0) {
                CString suffix;
                suffix.Format(L"{%s %d}", static_cast<LPCTSTR>(GetPhrase(kCompileCounterPhrase)), counter);
                SetStatusSuffix(suffix);
            }
            for (int lessonClass = 0; lessonClass < kLessonClasses; ++lessonClass)
                CompileInstance(instance, lessonClass);
        }
    }
}

void CAutoEngine::CompileInstance(CConstInstance* instance, int lessonClass)
{
    // The workers read the model without a lock.
    assert(!m_bSearching);
    if (m_bSearching)
        return;
    // The key holds both the constraint type and the kind of object the instance applies to;
    // objects of another kind in its list are passed over below.
    const int typeCode = CInstances::ConstraintKindOf(instance->GetKey());
    const int kind = CInstances::ObjKindOf(instance->GetKey());
    std::vector<CAutoGroup*> groups;
    const CDataObjs& objects = instance->GetObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        CObj* object = objects.GetAt(i).m_pObj;
        if (!object || object->m_kind != kind)
            continue;
        const size_t before = groups.size();
        CollectGroups(object, lessonClass, groups);
        // An activity without a group of its own in this class is measured through the group of
        // its effective set. Two activities of one set can therefore put the same group in the
        // list twice.
        if (groups.size() == before && kind == kKindActivity) {
            if (CObjSet* set = static_cast<CObjActivity*>(object)->GetEffectiveSet())
                CollectGroups(set, lessonClass, groups);
        }
    }
    // The loop goes on after a match, so kinds that share a type code are all tied to the groups.
    for (const std::unique_ptr<CAutoConstraint>& constraint : m_constraints.GetConstraints()) {
        if (constraint->m_typeCode != typeCode)
            continue;
        for (CAutoGroup* group : groups)
            m_constraints.GetOrCreateInstance(constraint.get(), group, instance, lessonClass);
    }
}

template <class Picks>
void CAutoEngine::RemoveInstancesWhere(Picks picks)
{
    // Picked first and removed afterwards, because removing from the container while walking it
    // could break the iteration.
    std::vector<CAutoConstraintInstance*> picked;
    for (const auto& [id, instance] : m_constraints.GetInstances()) {
        if (picks(*instance))
            picked.push_back(instance.get());
    }
    for (CAutoConstraintInstance* instance : picked)
        m_constraints.RemoveInstance(instance);
}

void CAutoEngine::RebuildInstances(bool showProgress)
{
    // The workers read the model without a lock.
    if (m_bSearching)
        return;
    // Compiling comes before the removal, so newly listed instances are added in the same call
    // that drops the unlisted ones.
    CompileDocumentConstraints(showProgress);
    // Every instance comes from a document instance: without a listed one it measures what the user
    // took away.
    RemoveInstancesWhere([](const CAutoConstraintInstance& instance) {
        return instance.m_pDocInstance == nullptr || !instance.m_pDocInstance->IsListed();
    });
}

void CAutoEngine::RebuildInstancesOf(CConstInstance* instance, int lessonClass)
{
    if (m_bSearching || instance == nullptr)
        return;
    // A listed instance is only compiled again for the one class. An unlisted one loses the
    // compiled instances that came from it in that class, and those of other classes stay.
    if (instance->IsListed()) {
        CompileInstance(instance, lessonClass);
        return;
    }
    RemoveInstancesWhere([instance, lessonClass](const CAutoConstraintInstance& compiled) {
        return compiled.m_pDocInstance == instance && compiled.m_nIndex == lessonClass;
    });
}

// Binds by type code the kinds that CompileConstraints has made, so it has to run after it;
// without a constraints part the kinds keep the binding they had.
void CAutoEngine::LinkDocumentConstraints()
{
    auto* constraints = static_cast<CConstraints*>(m_pDoc->GetConstraints());
    if (!constraints)
        return;
    for (const std::unique_ptr<CAutoConstraint>& constraint : m_constraints.GetConstraints())
        constraint->BindDocumentConstraint(constraints->GetConstraint(constraint->m_typeCode));
}

// Adds to out without clearing it, which CompileInstance relies on to gather several objects. Most
// kinds are looked up directly, but a subject stands for the groups of the activities that list
// it. A lesson class outside m_objGroups throws.
void CAutoEngine::CollectGroups(CObj* object, int lessonClass, std::vector<CAutoGroup*>& out) const
{
    const auto& groups = m_objGroups.at(static_cast<size_t>(lessonClass));
    if (object->m_kind != kKindSubject) {
        if (const auto found = groups.find(object); found != groups.end())
            out.push_back(found->second);
        return;
    }
    for (const auto& [number, record] : m_infos) {
        if (!record->m_pObject || record->m_pObject->m_kind != kKindActivity)
            continue;
        const CDataObjs& subjects = static_cast<CObjActivity*>(record->m_pObject)->GetRefs(kKindSubject);
        for (int i = 0; i < subjects.GetCount(); ++i) {
            if (subjects.GetAt(i).m_pObj != object)
                continue;
            const auto found = groups.find(record->m_pObject);
            // Several records can belong to one activity, so a group already in the list is not
            // added again.
            if (found != groups.end() && std::find(out.begin(), out.end(), found->second) == out.end())
                out.push_back(found->second);
            break;
        }
    }
}

bool CAutoEngine::HasNoActivities(CObj* object, int lessonClass) const
{
    std::vector<CAutoGroup*> groups;
    CollectGroups(object, lessonClass, groups);
    // Also true when no group was found, since all_of holds for an empty list.
    return std::all_of(groups.begin(), groups.end(), [](const CAutoGroup* group) { return group->m_members.empty(); });
}
