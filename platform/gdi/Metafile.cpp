/*
 * Walks the raw records once, when the metafile is made, into an index of pointers that players
 * step through and bound their reads by.
 */
#include "platform/gdi/Metafile.h"

#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/win/ErrorCodes.h"

#include <functional>
#include <utility>

Metafile::Metafile(std::vector<DWORD> records, const DcDevice& reference)
    : GdiObject(false)
    , m_records(std::move(records))
    , m_reference(reference)
{
    // The index points into m_records, which is const, so the pointers hold as long as the
    // metafile does.
    std::size_t offset = 0;
    const std::size_t size = m_records.size() * sizeof(DWORD);
    while (offset + sizeof(EMR) <= size) {
        const auto* const record = reinterpret_cast<const ENHMETARECORD*>(
            reinterpret_cast<const std::byte*>(m_records.data()) + offset);
        // A size of 0 would keep the walk in place for good, so a bad size ends it; the records
        // before it stay indexed.
        if (record->nSize < sizeof(EMR) || record->nSize % sizeof(DWORD) != 0 || record->nSize > size - offset)
            break;
        m_index.push_back(record);
        offset += record->nSize;
    }
}

std::shared_ptr<const Metafile> Metafile::Of(HENHMETAFILE handle)
{
    auto metafile = GdiHandleTable::Find<const Metafile>(handle);
    if (!metafile)
        SetLastError(ERROR_INVALID_HANDLE);
    return metafile;
}

std::size_t Metafile::BytesFrom(const void* address) const
{
    const auto* const begin = reinterpret_cast<const std::byte*>(m_records.data());
    const auto* const end = begin + m_records.size() * sizeof(DWORD);
    const auto* const at = static_cast<const std::byte*>(address);
    // std::less orders addresses of different objects too.
    const std::less<const std::byte*> before;
    // An address 12 bytes before the end gives 12, the end itself 0.
    return !before(at, begin) && before(at, end) ? static_cast<std::size_t>(end - at) : 0;
}
