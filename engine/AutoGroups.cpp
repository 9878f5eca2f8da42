/*
 * Creates, files, finds and destroys groups through two maps that have to change together.
 * FindOrCreate looks a record list up by its key and, when no filed group matches, makes one,
 * files it and links its records. RemoveGroup undoes this in reverse: instances, record links, key
 * entry, then the group itself. The key map views text owned by the groups, so a view has to go or
 * be moved before its group is destroyed.
 */
#include "engine/AutoGroups.h"

#include "engine/AutoConstraintInstance.h"
#include "engine/AutoConstraints.h"
#include "engine/AutoIDInfo.h"
#include "foundation/text/UtilString.h"

#include <atomic>
#include <tuple>
#include <utility>

namespace {

// Two document windows may build their engines at once.
std::atomic<int> g_nextGroupID{1};

} // namespace

int CAutoGroups::ReserveID()
{
    // Relaxed order is enough: the ids only have to differ, and no other data is published through
    // the counter.
    return g_nextGroupID.fetch_add(1, std::memory_order_relaxed);
}

CAutoGroup* CAutoGroups::CreateGroup(CString name, int objectKind, const CDataObjs& objects, int id)
{
    // Mostly the id was taken just now: the new group goes last.
    const auto made = m_groups.emplace_hint(m_groups.end(), std::piecewise_construct, std::forward_as_tuple(id),
                                            std::forward_as_tuple(m_pEngine, id, std::move(name), objectKind, objects));
    return &made->second;
}

CAutoGroup* CAutoGroups::FindOrCreate(const std::vector<CAutoIDInfo*>& records, const CString& name, int objectKind,
                                      const CDataObjs& objects, const CAutoIDInfo* namedAfter)
{
    CString key = CAutoGroup::MakeMembersKey(records);
    auto filed = m_keys.find(ViewOf(key));
    if (filed != m_keys.end()) {
        for (CAutoGroup* group : filed->second) {
            // The key only narrows the choice: the members themselves are compared before a group
            // is reused.
            if (group->HasSameMembers(records)) {
                group->KeepLongerName(namedAfter != nullptr ? namedAfter->GetName() : name);
                return group;
            }
        }
    }
    CAutoGroup* group = CreateGroup(name, objectKind, objects);
    group->NameAfter(namedAfter);
    group->m_strKey = std::move(key);
    // The entry views the group's own text, as the local key was moved from and ends with this
    // call.
    if (filed == m_keys.end())
        filed = m_keys.emplace(ViewOf(group->m_strKey), std::vector<CAutoGroup*>()).first;
    filed->second.push_back(group);
    group->m_members.reserve(records.size());
    for (CAutoIDInfo* record : records)
        group->AddMember(record, false);
    return group;
}

void CAutoGroups::RemoveGroup(CAutoGroup* group)
{
    // Each instance leaves its set, and with it the group's map.
    std::vector<CAutoConstraintInstance*> instances;
    // Collected first, because removing an instance changes the map this loop walks.
    for (const auto& [id, instance] : group->m_instances)
        instances.push_back(instance);
    for (CAutoConstraintInstance* instance : instances)
        instance->m_pSet->RemoveInstance(instance);
    // Its records outlive it; at RemoveAll they may be gone already.
    for (const auto& [record, soft] : group->m_members)
        record->m_groups.erase(group->m_nID);
    if (!group->m_strKey.IsEmpty()) {
        const auto filed = m_keys.find(ViewOf(group->m_strKey));
        if (filed != m_keys.end()) {
            std::erase(filed->second, group);
            if (filed->second.empty()) {
                m_keys.erase(filed);
            } else if (filed->first.data() == static_cast<LPCTSTR>(group->m_strKey)) {
                // The key viewed the text of the group that goes: it views the first one left.
                auto entry = m_keys.extract(filed);
                // The new key has the same text, only in another group's memory, so the order of
                // the map holds. Extracting the node lets its key be changed without copying the
                // list of groups.
                entry.key() = ViewOf(entry.mapped().front()->m_strKey);
                m_keys.insert(std::move(entry));
            }
        }
    }
    m_groups.erase(group->m_nID);
}

void CAutoGroups::RemoveAll()
{
    // The views go first, while the texts they point into still exist.
    m_keys.clear();
    m_groups.clear();
}

CAutoGroup* CAutoGroups::Find(int id)
{
    const auto found = m_groups.find(id);
    return found == m_groups.end() ? nullptr : &found->second;
}

const std::vector<CAutoGroup*>* CAutoGroups::FindKey(const CString& key) const
{
    const auto found = m_keys.find(ViewOf(key));
    return found == m_keys.end() ? nullptr : &found->second;
}
