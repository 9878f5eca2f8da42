/*
 * Caches OLE media by format and serves them through a reference-counted data object that can
 * outlive the source. CacheData completes the format and passes the medium to the inner object;
 * GetData lends it out, and QueryGetData runs the same search without lending. One mutex guards
 * the entries and the detached flag. The source's destructor empties the object before giving up
 * its own reference.
 */
#include "platform/mfc/OleDataSource.h"

#include "platform/win/com/ComObject.h"

#include <algorithm>
#include <mutex>
#include <vector>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

// A medium handed out names the data object as its owner, so releasing it gives back a reference
// and never frees what stays cached.
class COleDataSource::DataObject final : public ComObject<IDataObject, IID_IDataObject> {
public:
    void Cache(const FORMATETC& format, const STGMEDIUM& medium)
    {
        const std::lock_guard guard(m_lock);
        // The medium's type is not compared: text cached first as a global handle and then as a
        // stream leaves one entry, the stream.
        const auto same = std::ranges::find_if(m_entries, [&](const Entry& entry) {
            return entry.format.cfFormat == format.cfFormat && entry.format.dwAspect == format.dwAspect &&
                entry.format.lindex == format.lindex;
        });
        if (same != m_entries.end()) {
            ReleaseStgMedium(&same->medium);
            *same = Entry{format, medium};
        } else {
            m_entries.push_back(Entry{format, medium});
        }
    }

    // The source has gone: its media with it.
    void Detach()
    {
        const std::lock_guard guard(m_lock);
        for (Entry& entry : m_entries)
            ReleaseStgMedium(&entry.medium);
        m_entries.clear();
        // Set apart from the empty list, so that later requests get E_POINTER instead of a format
        // error.
        m_detached = true;
    }

    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (!format || !medium)
            return E_INVALIDARG;
        const std::lock_guard guard(m_lock);
        const Entry* entry = nullptr;
        if (const HRESULT found = Find(*format, entry); FAILED(found))
            return found;
        *medium = entry->medium;
        // The receiver's ReleaseStgMedium calls Release on this object in place of freeing the
        // handle; the AddRef below pays for that call.
        medium->pUnkForRelease = this;
        AddRef();
        return S_OK;
    }

    HRESULT QueryGetData(FORMATETC* format) override
    {
        if (!format)
            return E_INVALIDARG;
        // The entry that Find points to lies in the vector and may move when another is cached, so
        // it is used under the lock alone.
        const std::lock_guard guard(m_lock);
        const Entry* entry = nullptr;
        return Find(*format, entry);
    }

private:
    struct Entry {
        FORMATETC format;
        STGMEDIUM medium;
    };

    // Under the lock.
    HRESULT Find(const FORMATETC& format, const Entry*& found) const
    {
        if (m_detached)
            return E_POINTER;
        if (format.ptd)
            return DV_E_FORMATETC;
        if (format.lindex != -1)
            return DV_E_LINDEX;
        // The error tells how near the search came. With text cached as a global handle, a request
        // for text as a stream gets DV_E_TYMED, while one for a bitmap gets DV_E_FORMATETC. Among
        // several near misses the last decides.
        HRESULT result = DV_E_FORMATETC;
        for (const Entry& entry : m_entries) {
            if (entry.format.cfFormat != format.cfFormat)
                continue;
            if (entry.format.dwAspect != format.dwAspect) {
                result = DV_E_DVASPECT;
            } else if ((entry.format.tymed & format.tymed) == 0) {
                result = DV_E_TYMED;
            } else {
                found = &entry;
                return S_OK;
            }
        }
        return result;
    }

    std::mutex m_lock;
    std::vector<Entry> m_entries;
    bool m_detached = false;
};

COleDataSource::COleDataSource()
    : m_data(new DataObject)
{
}

COleDataSource::~COleDataSource()
{
    // Detaching comes first because a client's reference may keep the object alive past the
    // Release.
    m_data->Detach();
    m_data->Release();
}

void COleDataSource::CacheData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* formatEtc)
{
    if (!medium)
        return;
    FORMATETC cached = formatEtc ? *formatEtc : FORMATETC{.cfFormat = format, .tymed = medium->tymed};
    // The format argument and the medium's actual type win over what formatEtc says in those two
    // fields.
    cached.cfFormat = format;
    cached.tymed = medium->tymed;
    m_data->Cache(cached, *medium);
}

IUnknown* COleDataSource::GetInterface(const IID* iid)
{
    if (!iid || (*iid != IID_IDataObject && *iid != IID_IUnknown))
        return nullptr;
    return static_cast<IDataObject*>(m_data);
}
