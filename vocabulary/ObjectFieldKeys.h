#pragma once
// The keys of the properties that objects of every kind share, under which files, column settings and
// import definitions name a property that the kind's own schema has no row for. The keys are part of
// those formats: none may ever move or change. Compared exactly.

#include "platform/mfc/values/String.h"

// Empty for 0, an id past 298 and any id without a shared key.
CString GetObjectFieldKey(int propertyId);
// 0 for a key without a shared property, the empty key included.
int FindObjectFieldProperty(const CString& key);
