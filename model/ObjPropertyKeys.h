#pragma once
// The keys that name properties in files, column settings and import definitions: the key of a kind's
// schema row, or for a property without a row the key that every kind shares. With a reference
// property, the keys are those of the kind that the property's references name.

#include "foundation/data/DataArrMap.h"
#include "platform/mfc/values/String.h"

// Empty for a row that is deleted (unless asked for) and for an id without a key.
CString GetPropertyKey(int ownerKind, int propId, int refPropId, bool includeDeleted);
// 0 for the empty key and a key that names no property.
int GetPropertyIdByKey(int ownerKind, const CString& key, int refPropId, bool includeDeleted);
// The keys of the ids, deleted rows too, as a list text ("name, short"); ids without a key are left out.
CString FormatPropertyKeys(int ownerKind, const CDataArrMap<int>& propIds, int refPropId);
// The ids of the keys of a list text; keys that name no property are dropped.
CDataArrMap<int> ParsePropertyKeys(int ownerKind, const CString& text, int refPropId);
