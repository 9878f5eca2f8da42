#include "engine/AutoConstraints.h"

#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/InstanceValues.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kInstanceTextPhrase = 3524;
constexpr UINT kInstanceTextSecondPhrase = 3525;

} // namespace

CAutoConstraints::CAutoConstraints() : m_problems(true) {}

CAutoConstraints::~CAutoConstraints() = default;

CAutoConstraint* CAutoConstraints::AddConstraint(std::unique_ptr<CAutoConstraint> constraint)
{
    return m_constraints.emplace_back(std::move(constraint)).get();
}

CAutoConstraintInstance* CAutoConstraints::GetOrCreateInstance(CAutoConstraint* constraint, CAutoGroup* group,
                                                               CConstInstance* document, int index)
{
    CAutoConstraintInstance* instance = nullptr;
    for (const auto& [id, candidate] : group->m_instances) {
        if (candidate->m_pConstraint == constraint && candidate->m_nIndex == index) {
            instance = candidate;
            break;
        }
    }
    if (document && !document->HasAnyValues(index)) {
        if (instance)
            RemoveInstance(instance);
        return nullptr;
    }
    if (!instance) {
        auto made = std::make_unique<CAutoConstraintInstance>(index);
        made->m_nID = ++m_counter;
        instance = made.get();
        m_instances.emplace(instance->m_nID, std::move(made));
        m_byId.resize(static_cast<size_t>(m_counter) + 1);
        m_byId.back() = instance;
    }

    instance->m_pSet = this;
    instance->m_pConstraint = constraint;
    if (instance->m_pDocInstance != document) {
        if (instance->m_pDocInstance)
            instance->m_pDocInstance->RemoveCompiledInstance(index, instance);
        if (document)
            document->AddCompiledInstance(index, instance);
        instance->m_pDocInstance = document;
    }
    instance->m_pGroup = group;
    group->AddInstance(instance);
    instance->m_strText = InstanceText();

    if (document) {
        instance->ClearValues();
        for (const auto& [key, values] : document->GetAllValues(index)) {
            // A key that only holds a status would hide the default values of its item.
            if (key != -1 && !values.HasValues())
                continue;
            instance->AddValues(key, values).m_weight = group->m_representedCount > 1 ? group->m_representedCount : 1;
        }
        instance->SetSkipUndefined(constraint->m_noValue);
    }
    for (const auto& [record, soft] : group->m_members)
        record->m_instances[instance->m_nID] = instance;
    instance->Recompute();
    return instance;
}

const CString& CAutoConstraints::InstanceText()
{
    // Never empty once made, for the space between the phrases.
    if (m_instanceText.IsEmpty())
        m_instanceText.Format(L"%s %s", static_cast<LPCTSTR>(GetPhrase(kInstanceTextPhrase)),
                              static_cast<LPCTSTR>(GetPhrase(kInstanceTextSecondPhrase)));
    return m_instanceText;
}

void CAutoConstraints::RemoveInstance(CAutoConstraintInstance* instance)
{
    m_problems.Remove(instance);
    if (CAutoGroup* group = instance->m_pGroup) {
        group->RemoveInstance(instance->m_nID);
        for (const auto& [record, soft] : group->m_members) {
            record->m_instances.erase(instance->m_nID);
            if (record->m_pSchedulingInstance == instance)
                record->m_pSchedulingInstance = nullptr;
        }
    }
    if (const auto id = static_cast<size_t>(instance->m_nID); id < m_byId.size() && m_byId[id] == instance)
        m_byId[id] = nullptr;
    // Its destructor leaves the document instance.
    m_instances.erase(instance->m_nID);
}

void CAutoConstraints::Clear()
{
    m_problems.Clear();
    m_byId.clear();
    // The instances leave their document instances, then the kinds their document constraints.
    m_instances.clear();
    m_constraints.clear();
    m_counter = 0;
}

void CAutoConstraints::Exclude(CAutoConstraintInstance* instance)
{
    instance->Exclude();
    instance->Recompute();
}

void CAutoConstraints::Include(CAutoConstraintInstance* instance)
{
    instance->Include();
    instance->Recompute();
}

void CAutoConstraints::IncludeList(const std::vector<CAutoConstraintInstance*>& instances)
{
    for (CAutoConstraintInstance* instance : instances)
        Include(instance);
}

void CAutoConstraints::SelectByFilter(int filter, const CDataObjs* selection)
{
    for (const auto& [id, instance] : m_instances) {
        const bool scheduling = instance->m_pConstraint->m_typeCode == 0;
        const bool kind = filter == 0 || (scheduling && (filter & (kFilterScheduling | kFilterMarked)) != 0) ||
                          (!scheduling && (filter & kFilterMarked) != 0 && instance->HasMarkedLimits(-1)) ||
                          (!scheduling && (filter & kFilterOthers) != 0);
        const bool object = !selection || instance->ConcernsSelection(*selection);
        if (kind && object)
            Include(instance.get());
        else
            Exclude(instance.get());
    }
}

void CAutoConstraints::ExcludeAll()
{
    for (const auto& [id, instance] : m_instances)
        Exclude(instance.get());
}

int CAutoConstraints::CountIncluded() const
{
    int count = 0;
    for (const auto& [id, instance] : m_instances)
        count += instance->m_excluded == 0 ? 1 : 0;
    return count;
}

void CAutoConstraints::PlaceProblem(CAutoConstraintInstance* instance, const CAutoScore& score)
{
    if (score > CAutoScore())
        m_problems.Set(instance, score);
    else
        m_problems.Remove(instance);
}

bool CAutoConstraints::GetWorstProblem(CAutoConstraintInstance*& instance, CAutoScore& score) const
{
    return m_problems.Top(instance, score);
}
