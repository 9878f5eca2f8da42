/*
 * Translates between property ids and the text keys that stand for them, singly or as lists. Both
 * directions pick a schema through FindKeySchema, look for a row there, and turn to the keys
 * shared by all kinds when there is no schema or no row. The list functions apply the single ones
 * entry by entry.
 */
#include "model/ObjPropertyKeys.h"

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "vocabulary/ObjectFieldKeys.h"

namespace {

// The schema that names the keys: the owner kind's, or that of the kind the reference property names.
const CObjPropertyInfos* FindKeySchema(int ownerKind, int refPropId)
{
    CObjInstitution* school = GetCurrentSchool();
    const CObjs* owner = school != nullptr ? school->GetObjs(ownerKind) : nullptr;
    if (owner == nullptr || refPropId == 0)
        return owner != nullptr ? &owner->m_infos : nullptr;
    const CObjPropertyInfo* reference = owner->m_infos.Find(refPropId);
    if (reference == nullptr || reference->m_nRefKind == -1)
        return &owner->m_infos;
    const CObjs* referenced = school->GetObjs(reference->m_nRefKind);
    // A referenced kind without a collection gives null, not the owner's schema, which leaves the
    // callers with the shared keys alone.
    return referenced != nullptr ? &referenced->m_infos : nullptr;
}

}  // namespace

CString GetPropertyKey(int ownerKind, int propId, int refPropId, bool includeDeleted)
{
    const CObjPropertyInfos* schema = FindKeySchema(ownerKind, refPropId);
    // A row that is found settles the answer: when it is deleted and not asked for, the result is
    // empty and the shared key is not tried.
    if (const CObjPropertyInfo* row = schema != nullptr ? schema->Find(propId) : nullptr)
        return row->m_deleted && !includeDeleted ? CString() : row->m_strId;
    return propId <= kPropFirstExtra ? GetObjectFieldKey(propId) : CString();
}

int GetPropertyIdByKey(int ownerKind, const CString& key, int refPropId, bool includeDeleted)
{
    if (key.IsEmpty())
        return 0;
    const CObjPropertyInfos* schema = FindKeySchema(ownerKind, refPropId);
    const CObjPropertyInfo* row = schema != nullptr ? schema->FindByKey(key) : nullptr;
    // Here a deleted row that is not asked for counts as no row, so its key still goes on to the
    // shared ones.
    if (row != nullptr && (includeDeleted || !row->m_deleted))
        return row->GetPropertyId();
    return FindObjectFieldProperty(key);
}

CString FormatPropertyKeys(int ownerKind, const CDataArrMap<int>& propIds, int refPropId)
{
    CDataObjStrs keys;
    // Deleted rows are included here but not in ParsePropertyKeys, so the key of a deleted row
    // reads back only if the shared keys know it.
    for (int i = 0; i < propIds.GetCount(); ++i)
        keys.Add(CDataObjStr(GetPropertyKey(ownerKind, propIds.GetAt(i), refPropId, true)));
    return keys.Format(g_DefaultTextFormat);
}

CDataArrMap<int> ParsePropertyKeys(int ownerKind, const CString& text, int refPropId)
{
    const CDataObjStrs keys(text);
    CDataArrMap<int> propIds;
    for (int i = 0; i < keys.GetCount(); ++i)
        propIds.Add(GetPropertyIdByKey(ownerKind, keys.GetPtrAt(i)->m_strText, refPropId, false));
    return propIds;
}
