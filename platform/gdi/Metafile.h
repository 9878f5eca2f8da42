#pragma once
// A recorded metafile behind its handle: the records, header first and the end last, and the
// device its recording context stood for. A metafile never changes once made, so any thread may
// play it.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/handles/GdiObject.h"

#include <memory>
#include <vector>

class Metafile final : public GdiObject {
public:
    // The records as a recorder laid them out, whole and in order.
    Metafile(std::vector<DWORD> records, const DcDevice& reference);

    GdiObjectKind Kind() const override { return GdiObjectKind::EnhMetaFile; }

    // The metafile of a handle; null with ERROR_INVALID_HANDLE for one that is not open.
    static std::shared_ptr<const Metafile> Of(HENHMETAFILE handle);

    const ENHMETAHEADER& Header() const { return *reinterpret_cast<const ENHMETAHEADER*>(m_records.data()); }
    const DcDevice& Reference() const { return m_reference; }
    // The records in order, the header and the end included.
    const std::vector<const ENHMETARECORD*>& Records() const { return m_index; }
    // How many bytes of the metafile lie from the address on: none for one outside it.
    std::size_t BytesFrom(const void* address) const;

private:
    const std::vector<DWORD> m_records;
    const DcDevice m_reference;
    std::vector<const ENHMETARECORD*> m_index;
};
