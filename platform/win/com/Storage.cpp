#include "platform/win/com/Storage.h"

#include "platform/win/com/ComObject.h"
#include "platform/win/GlobalMemory.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace {

constexpr DWORD kAccessBits = STGM_WRITE | STGM_READWRITE;

bool Writes(DWORD mode)
{
    return (mode & kAccessBits) != 0;
}

// Exclusive sharing, read, write or both, and for creation STGM_CREATE: nothing else is built.
HRESULT CheckMode(DWORD mode, DWORD allowed)
{
    if ((mode & ~(allowed | kAccessBits | STGM_SHARE_EXCLUSIVE)) != 0 || (mode & kAccessBits) == kAccessBits ||
        (mode & STGM_SHARE_EXCLUSIVE) == 0)
        return STG_E_INVALIDFLAG;
    return S_OK;
}

bool ValidName(LPCWSTR name)
{
    if (!name)
        return false;
    const std::wstring_view text(name);
    return !text.empty() && text.size() < 32 && text.find_first_of(L"\\/:!") == std::wstring_view::npos;
}

struct StorageElement {
    HGLOBAL block = nullptr;
    bool open = false;
};

// What a storage and its open streams share, so that a stream outliving its storage knows it is gone.
struct StorageElements {
    std::mutex lock;
    bool released = false;
    std::map<std::wstring, StorageElement, std::less<>> streams;
};

using Elements = decltype(StorageElements::streams);

class ElementStream final : public ComObject<IStream, IID_ISequentialStream, IID_IStream> {
public:
    ElementStream(std::shared_ptr<StorageElements> elements, std::wstring name, IStream* bytes, bool writes)
        : m_elements(std::move(elements))
        , m_name(std::move(name))
        , m_bytes(bytes)
        , m_writes(writes)
    {
    }

    HRESULT Read(void* buffer, ULONG count, ULONG* read) override
    {
        if (read)
            *read = 0;
        return WhileThere([&] { return m_bytes->Read(buffer, count, read); });
    }

    HRESULT Write(const void* buffer, ULONG count, ULONG* written) override
    {
        if (written)
            *written = 0;
        if (!m_writes)
            return STG_E_ACCESSDENIED;
        return WhileThere([&] { return m_bytes->Write(buffer, count, written); });
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        return WhileThere([&] { return m_bytes->Seek(move, origin, position); });
    }

    HRESULT SetSize(ULARGE_INTEGER size) override
    {
        if (!m_writes)
            return STG_E_ACCESSDENIED;
        return WhileThere([&] { return m_bytes->SetSize(size); });
    }

    HRESULT Stat(STATSTG* status, DWORD flag) override
    {
        return WhileThere([&] { return m_bytes->Stat(status, flag); });
    }

private:
    ~ElementStream() override
    {
        {
            const std::lock_guard guard(m_elements->lock);
            if (const auto element = m_elements->streams.find(m_name); element != m_elements->streams.end())
                element->second.open = false;
        }
        m_bytes->Release();
    }

    template <class Call>
    HRESULT WhileThere(Call call)
    {
        const std::lock_guard guard(m_elements->lock);
        return m_elements->released ? E_POINTER : call();
    }

    const std::shared_ptr<StorageElements> m_elements;
    const std::wstring m_name;
    IStream* const m_bytes;
    const bool m_writes;
};

class MemoryStorage final : public ComObject<IStorage, IID_IStorage> {
public:
    MemoryStorage(ILockBytes* bytes, DWORD mode)
        : m_bytes(bytes)
        , m_mode(mode)
    {
        m_bytes->AddRef();
    }

    HRESULT CreateStream(LPCWSTR name, DWORD mode, DWORD reserved1, DWORD reserved2, IStream** stream) override
    {
        if (!stream)
            return STG_E_INVALIDPOINTER;
        *stream = nullptr;
        if (reserved1 != 0 || reserved2 != 0)
            return STG_E_INVALIDPARAMETER;
        if (const HRESULT checked = CheckMode(mode, STGM_CREATE); FAILED(checked))
            return checked;
        if (!ValidName(name))
            return STG_E_INVALIDNAME;
        if (!Writes(m_mode))
            return STG_E_ACCESSDENIED;
        const std::lock_guard guard(m_elements->lock);
        const auto existing = m_elements->streams.find(name);
        if (existing != m_elements->streams.end()) {
            if ((mode & STGM_CREATE) == 0)
                return STG_E_FILEALREADYEXISTS;
            if (existing->second.open)
                return STG_E_ACCESSDENIED;
        }
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!block)
            return E_OUTOFMEMORY;
        if (existing != m_elements->streams.end()) {
            GlobalFree(existing->second.block);
            existing->second.block = block;
        } else {
            m_elements->streams.emplace(name, StorageElement{block});
        }
        return OpenElement(name, Writes(mode), stream);
    }

    HRESULT OpenStream(LPCWSTR name, void* reserved1, DWORD mode, DWORD reserved2, IStream** stream) override
    {
        if (!stream)
            return STG_E_INVALIDPOINTER;
        *stream = nullptr;
        if (reserved1 || reserved2 != 0)
            return STG_E_INVALIDPARAMETER;
        if (const HRESULT checked = CheckMode(mode, 0); FAILED(checked))
            return checked;
        if (!ValidName(name))
            return STG_E_INVALIDNAME;
        if (Writes(mode) && !Writes(m_mode))
            return STG_E_ACCESSDENIED;
        const std::lock_guard guard(m_elements->lock);
        Elements::iterator existing;
        if (const HRESULT found = FindClosed(name, existing); FAILED(found))
            return found;
        return OpenElement(name, Writes(mode), stream);
    }

    HRESULT DestroyElement(LPCWSTR name) override
    {
        if (!ValidName(name))
            return STG_E_INVALIDNAME;
        if (!Writes(m_mode))
            return STG_E_ACCESSDENIED;
        const std::lock_guard guard(m_elements->lock);
        Elements::iterator existing;
        if (const HRESULT found = FindClosed(name, existing); FAILED(found))
            return found;
        GlobalFree(existing->second.block);
        m_elements->streams.erase(existing);
        return S_OK;
    }

    HRESULT Commit(DWORD) override { return S_OK; }

    HRESULT Stat(STATSTG* status, DWORD flag) override
    {
        if (!status)
            return STG_E_INVALIDPOINTER;
        if (flag != STATFLAG_DEFAULT && flag != STATFLAG_NONAME)
            return STG_E_INVALIDFLAG;
        *status = STATSTG{};
        status->type = STGTY_STORAGE;
        status->grfMode = m_mode;
        return S_OK;
    }

private:
    ~MemoryStorage() override
    {
        {
            const std::lock_guard guard(m_elements->lock);
            m_elements->released = true;
            for (const auto& [name, element] : m_elements->streams)
                GlobalFree(element.block);
            m_elements->streams.clear();
        }
        m_bytes->Release();
    }

    // Under the elements' lock.
    HRESULT FindClosed(LPCWSTR name, Elements::iterator& found)
    {
        found = m_elements->streams.find(name);
        if (found == m_elements->streams.end())
            return STG_E_FILENOTFOUND;
        return found->second.open ? STG_E_ACCESSDENIED : S_OK;
    }

    // Under the elements' lock, with the element there and not open.
    HRESULT OpenElement(std::wstring_view name, bool writes, IStream** stream)
    {
        StorageElement& element = m_elements->streams.find(name)->second;
        IStream* bytes = nullptr;
        const HRESULT made = CreateStreamOnHGlobal(element.block, FALSE, &bytes);
        if (FAILED(made))
            return made;
        element.open = true;
        *stream = new ElementStream(m_elements, std::wstring(name), bytes, writes);
        return S_OK;
    }

    ILockBytes* const m_bytes;
    const DWORD m_mode;
    const std::shared_ptr<StorageElements> m_elements = std::make_shared<StorageElements>();
};

}  // namespace

HRESULT StgCreateDocfileOnILockBytes(ILockBytes* bytes, DWORD mode, DWORD reserved, IStorage** storage)
{
    if (!storage)
        return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    if (!bytes)
        return STG_E_INVALIDPOINTER;
    if (reserved != 0)
        return STG_E_INVALIDPARAMETER;
    if (const HRESULT checked = CheckMode(mode, STGM_CREATE); FAILED(checked))
        return checked;
    if (!Writes(mode))
        return STG_E_INVALIDFLAG;
    STATSTG status;
    if (const HRESULT stat = bytes->Stat(&status, STATFLAG_NONAME); FAILED(stat))
        return stat;
    if (status.cbSize.QuadPart > 0) {
        if ((mode & STGM_CREATE) == 0)
            return STG_E_FILEALREADYEXISTS;
        if (const HRESULT emptied = bytes->SetSize(ULARGE_INTEGER{}); FAILED(emptied))
            return emptied;
    }
    *storage = new MemoryStorage(bytes, mode);
    return S_OK;
}
