/*
 * Gathers the objects that activities require or may choose from into collections and looks those
 * collections up again. AddForActivity sorts an activity's list by its flags, then extends or
 * makes a collection, whose AddReference records the activity and the objects. Searches run from
 * the front, so the order of the collections decides which match is found.
 */
#include "engine/AutoExCollections.h"

#include "engine/AutoEngine.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoExTypeInfo.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"

CAutoExCollection::CAutoExCollection(const CAutoExCollection& other)
    : m_pType(other.m_pType), m_objects(other.m_objects), m_refs(other.m_refs)
{
    // The copied set came from one owned by the other collection, so its owner has to be set anew.
    m_objects.SetOwner(this);
}

void CAutoExCollection::AddReference(const CAutoEngine& engine, const CDataObj& activity, const CDataObjs& list)
{
    m_refs.Add(activity);
    m_objects.AddFromReferences(engine, list, this);
}

void CAutoExCollections::AddForActivity(const CAutoEngine& engine, CAutoExTypeInfo* type, const CDataObj& activity)
{
    // The cast also gives null for an empty object pointer, so such a reference adds nothing.
    auto* obj = dynamic_cast<CObjActivity*>(activity.m_pObj);
    if (obj == nullptr)
        return;
    const CDataObjs& list = obj->GetRefs(type->m_objKind);
    CDataObjs candidates;
    CAutoExCollection* extended = nullptr;
    const bool required = (list.GetFlags() & CObjActivity::kListFixed) != 0;
    if (required) {
        candidates = list;
        for (const std::unique_ptr<CAutoExCollection>& collection : m_collections) {
            // Required objects must not join a set of alternatives, so only a collection with
            // m_chooseOne at zero is extended.
            if (collection->m_pType == type && collection->m_objects.m_chooseOne == 0) {
                extended = collection.get();
                break;
            }
        }
    } else if ((list.GetFlags() & CObjActivity::kListChoice) != 0 && type->m_objKind == kKindRoom) {
        obj->CopyRefsIfFlagged(kKindRoom, candidates, nullptr);
        if (candidates.IsEmpty()) {
            // Every room the activity accepts.
            if (CObjs* rooms = obj->GetObjs(kKindRoom))
                rooms->GetAllRefs(candidates);
            obj->FilterCandidates(candidates, nullptr);
        }
        // However the candidates were found, the new collection sees only this list, so the choice
        // flag has to be set on it.
        candidates.SetFlags(CObjActivity::kListChoice);
    } else {
        return;
    }
    if (candidates.IsEmpty())
        return;
    if (extended == nullptr) {
        auto made = std::make_unique<CAutoExCollection>(type);
        extended = made.get();
        // Inserting at the front moves existing indexes up by one, so an earlier IndexOf result
        // goes stale. The raw pointer stays good, because only its owner moves.
        m_collections.insert(required ? m_collections.begin() : m_collections.end(), std::move(made));
    }
    candidates.RemoveDeleted();
    extended->AddReference(engine, activity, candidates);
}

void CAutoExCollections::Assign(const CAutoExCollections& other)
{
    // Assigning to itself would otherwise clear the source before it is copied.
    if (&other == this)
        return;
    m_collections.clear();
    for (const std::unique_ptr<CAutoExCollection>& collection : other.m_collections)
        m_collections.push_back(std::make_unique<CAutoExCollection>(*collection));
}

// The result is null when nothing matches; it stays owned here and dies with RemoveAll or Assign.
CAutoExCollection* CAutoExCollections::FindByReference(const CAutoExTypeInfo* type, const CDataObj& ref) const
{
    for (const std::unique_ptr<CAutoExCollection>& collection : m_collections) {
        if (collection->m_pType == type && collection->m_refs.Find(ref) >= 0)
            return collection.get();
    }
    return nullptr;
}

CAutoExCollection* CAutoExCollections::FindByObject(CAutoExObjectInfo* object) const
{
    for (const std::unique_ptr<CAutoExCollection>& collection : m_collections) {
        if (collection->m_pType == object->m_pType && collection->m_objects.Contains(object))
            return collection.get();
    }
    return nullptr;
}

// Compares addresses, so a copy of a held collection gives -1.
int CAutoExCollections::IndexOf(const CAutoExCollection* collection) const
{
    for (size_t i = 0; i < m_collections.size(); ++i) {
        if (m_collections[i].get() == collection)
            return static_cast<int>(i);
    }
    return -1;
}
