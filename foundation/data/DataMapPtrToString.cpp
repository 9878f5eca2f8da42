/*
 * Finds texts by key: GetOrAdd stores an empty text for a missing key, while Lookup copies the
 * text out and adds nothing.
 */
#include "foundation/data/DataMapPtrToString.h"

CString& CDataMapPtrToString::GetOrAdd(DWORD key)
{
    CString* text = Find(key);
    if (text == nullptr) {
        text = new CString;  // the map owns it from here
        SetAt(key, text);
    }
    // The reference holds only until the key's entry is replaced or removed.
    return *text;
}

bool CDataMapPtrToString::Lookup(DWORD key, CString& out) const
{
    if (const CString* text = Find(key)) {
        out = *text;
        return true;
    }
    out.Empty();
    return false;
}
