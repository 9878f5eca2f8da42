/*
 * Translates between property ids and their fixed keys through two parallel tables that share the
 * row number. One direction scans the ids for the row and takes its keyword; the other finds the
 * row by keyword and reads the id there.
 */
#include "vocabulary/ObjectFieldKeys.h"

#include "foundation/data/ObjPropertyIds.h"
#include "vocabulary/KeywordTable.h"

#include <iterator>

namespace {

constexpr const wchar_t* kKeyRows[] = {
    L"obj-id", L"obj-name", L"obj-first-name", L"obj-middle-name", L"obj-last-name", L"obj-short", L"obj-note",
    L"parents-code", L"grand-parents", L"grand-parents-code", L"scheduled", L"objlist-count", L"len-periods",
    L"qty-periods", L"len-time", L"qty-time", L"custom", L"none",
    L"",
};

// Row by row the property of the key; -1 ends the table where the keys end.
constexpr int kPropertyIds[] = {
    252, 246, 247, 248, 249, 250, 256, 44, 43, 45, 268, 118, 137, 140, 215, 216, 298, 0,
    -1,
};

static_assert(std::size(kKeyRows) == 19 && std::size(kPropertyIds) == std::size(kKeyRows));
static_assert(*kKeyRows[18] == L'\0' && kPropertyIds[18] == -1, "the two tables end on the same row");

constinit const CKeywordTable kKeys(kKeyRows);

}  // namespace

CString GetObjectFieldKey(int propertyId)
{
    // Property 0 owns the row of "none", so without the lower bound it would give that key instead
    // of the empty text.
    if (propertyId < 1 || propertyId > kPropFirstExtra)
        return CString();
    for (int row = 0; kPropertyIds[row] != -1; ++row) {
        if (kPropertyIds[row] == propertyId)
            return kKeys.GetKeyword(row);
    }
    return CString();
}

int FindObjectFieldProperty(const CString& key)
{
    const int row = kKeys.FindRow(key);
    return row >= 0 ? kPropertyIds[row] : 0;
}
