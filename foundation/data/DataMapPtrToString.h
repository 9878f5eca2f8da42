#pragma once
// Texts by a 32-bit key (the ready texts of header cells, keyed by property, item kind and format
// kind), owned by the map. The owner id tells its readers whose texts they are.

#include "foundation/data/DataMap.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CDataMapPtrToString : public CDataMapSelfDeleting<DWORD, CString*> {
public:
    // The text under the key, an empty one made for it when it has none.
    CString& GetOrAdd(DWORD key);
    // Without a text under the key, out becomes the empty text.
    bool Lookup(DWORD key, CString& out) const;

    int GetOwnerId() const { return m_ownerId; }
    void SetOwnerId(int ownerId) { m_ownerId = ownerId; }

private:
    int m_ownerId = 0;
};
