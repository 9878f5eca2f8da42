/*
 * Keeps the counted objects of a record or cell as a map from object to notes, and does the
 * arithmetic on it. Deltas are put in with AddAll and taken out with Subtract, both of which pair
 * entries by object and then ask whether the owners match. AddFromReferences fills the map from a
 * record's references and stamps the owner on the entries; SelectByOwner goes the other way.
 * RemapOwners moves the owner pointers to another set of collections.
 */
#include "engine/AutoExObjects.h"

#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoExObjectInfo.h"
#include "model/ObjActivity.h"

#include <algorithm>

void CAutoExObjects::AddAll(const CAutoExObjects& other)
{
    for (const auto& [object, notes] : other.m_objects) {
        const auto [held, added] = m_objects.try_emplace(object, notes);
        if (added)
            continue;
        // Holding 2 with owner A, an addition of 3 with owner A gives 5, while 3 with owner B
        // gives 3 and hands the entry to B. The sum is taken before the notes are replaced, since
        // that overwrites the held amount.
        const int amount = held->second.Matches(notes) ? held->second.m_amount + notes.m_amount : notes.m_amount;
        held->second = notes;
        held->second.m_amount = amount;
    }
}

void CAutoExObjects::Subtract(const CAutoExObjects& other)
{
    for (const auto& [object, notes] : other.m_objects) {
        const auto held = m_objects.find(object);
        if (held == m_objects.end() || !held->second.Matches(notes))
            continue;
        held->second.m_amount -= notes.m_amount;
        if (held->second.m_amount <= 0)
            m_objects.erase(held);
    }
}

bool CAutoExObjects::IsEqual(const CAutoExObjects& other) const
{
    // Objects are unique keys, so equal sizes plus a match for each of the other's entries prove
    // equality without a second pass. The choose-one flag is not compared.
    if (m_objects.size() != other.m_objects.size())
        return false;
    for (const auto& [object, notes] : other.m_objects) {
        const auto held = m_objects.find(object);
        if (held == m_objects.end() || !held->second.Matches(notes) || held->second.m_amount != notes.m_amount)
            return false;
    }
    return true;
}

bool CAutoExObjects::Lookup(CAutoExObjectInfo* object, CAutoCellNotes& notes) const
{
    const auto held = m_objects.find(object);
    if (held == m_objects.end())
        return false;
    // Written only on a hit; on a miss the caller's notes keep what they held.
    notes = held->second;
    return true;
}

bool CAutoExObjects::ContainsOrPartner(CAutoExObjectInfo* object) const
{
    // Most objects have no parts, and a cell's one or two objects are compared as they are sooner
    // than searched for in their order.
    if (object->m_secondPartners.empty())
        return std::any_of(m_objects.begin(), m_objects.end(),
                           [object](const auto& entry) { return entry.first == object; });
    // The smaller side is walked: a building has dozens of parts, a cell uses one or two objects.
    if (m_objects.size() <= object->m_secondPartners.size()) {
        return std::any_of(m_objects.begin(), m_objects.end(), [object](const auto& entry) {
            return entry.first == object || object->m_secondPartners.contains(entry.first);
        });
    }
    if (m_objects.contains(object))
        return true;
    for (const auto& [part, flag] : object->m_secondPartners) {
        if (m_objects.contains(part))
            return true;
    }
    return false;
}

void CAutoExObjects::SetOwner(CAutoExCollection* owner)
{
    for (auto& [object, notes] : m_objects)
        notes.m_pOwner = owner;
}

void CAutoExObjects::RemapOwners(const CAutoExCollections& from, const CAutoExCollections& to)
{
    for (auto& [object, notes] : m_objects) {
        const CAutoExCollection* owner = notes.m_pOwner;
        // Entries without an owner, or with one outside from, keep it. An owner in from that has
        // no references leaves its entry without an owner.
        if (owner == nullptr || from.IndexOf(owner) < 0)
            continue;
        notes.m_pOwner = owner->m_refs.IsEmpty() ? nullptr : to.FindByReference(owner->m_pType, owner->m_refs.GetAt(0));
    }
}

void CAutoExObjects::AddFromReferences(const CAutoEngine& engine, const CDataObjs& refs, CAutoExCollection* owner)
{
    for (int i = 0; i < refs.GetCount(); ++i) {
        const CDataObj& ref = refs.GetAt(i);
        CAutoExObjectInfo* object = engine.FindExObject(ref);
        if (object == nullptr)
            continue;
        CAutoCellNotes notes;
        notes.m_amount = ref.GetQuantityOrOne();
        notes.m_pOwner = owner;
        // A later reference to the same object replaces the notes of an earlier one: quantities 1
        // and then 2 leave 2.
        m_objects[object] = notes;
    }
    if ((refs.GetFlags() & CObjActivity::kListChoice) != 0)
        m_chooseOne = 1;
}

CDataObjs CAutoExObjects::SelectByOwner(const CAutoExCollection* owner) const
{
    CDataObjs refs;
    for (const auto& [object, notes] : m_objects) {
        if (notes.m_pOwner == owner)
            refs.Add(object->m_obj);
    }
    return refs;
}
