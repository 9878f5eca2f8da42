/*
 * Plays a metafile record by record, dropping background colour records and clearing the opaque
 * flag of wide text records.
 */
#include "tests/support/gdi/BackgroundFilter.h"

#include "platform/gdi/TextOutput.h"

#include <cstring>
#include <vector>

int WithoutBackgrounds(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM)
{
    if (record->iType == EMR_SETBKCOLOR)
        return 1;
    if (record->iType == EMR_EXTTEXTOUTW) {
        // The record is const, so the flag is cleared in a copy; DWORD elements keep it aligned
        // for the cast.
        std::vector<DWORD> copy(record->nSize / sizeof(DWORD));
        std::memcpy(copy.data(), record, record->nSize);
        auto* const text = reinterpret_cast<EMREXTTEXTOUTW*>(copy.data());
        text->emrtext.fOptions &= ~ETO_OPAQUE;
        PlayEnhMetaFileRecord(dc, handles, reinterpret_cast<const ENHMETARECORD*>(copy.data()), static_cast<UINT>(count));
        return 1;
    }
    PlayEnhMetaFileRecord(dc, handles, record, static_cast<UINT>(count));
    return 1;
}
