#include "platform/win/com/LockBytes.h"

#include "platform/win/com/ComObject.h"

#include <mutex>

namespace {

// A stream on the block does the work; the lock keeps each seek with the read or write after it.
class GlobalLockBytes final : public ComObject<ILockBytes, IID_ILockBytes> {
public:
    explicit GlobalLockBytes(IStream* stream)
        : m_stream(stream)
    {
    }

    HRESULT ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override
    {
        if (read)
            *read = 0;
        const std::lock_guard guard(m_lock);
        const HRESULT sought = SeekTo(offset);
        return FAILED(sought) ? sought : m_stream->Read(buffer, count, read);
    }

    HRESULT WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) override
    {
        if (written)
            *written = 0;
        const std::lock_guard guard(m_lock);
        const HRESULT sought = SeekTo(offset);
        return FAILED(sought) ? sought : m_stream->Write(buffer, count, written);
    }

    HRESULT Flush() override { return S_OK; }

    HRESULT SetSize(ULARGE_INTEGER size) override
    {
        const std::lock_guard guard(m_lock);
        return m_stream->SetSize(size);
    }

    HRESULT Stat(STATSTG* status, DWORD flag) override
    {
        const HRESULT result = m_stream->Stat(status, flag);
        if (SUCCEEDED(result))
            status->type = STGTY_LOCKBYTES;
        return result;
    }

private:
    ~GlobalLockBytes() override { m_stream->Release(); }

    HRESULT SeekTo(ULARGE_INTEGER offset)
    {
        if (offset.QuadPart > static_cast<ULONGLONG>(INT64_MAX))
            return STG_E_INVALIDFUNCTION;
        LARGE_INTEGER move;
        move.QuadPart = static_cast<LONGLONG>(offset.QuadPart);
        return m_stream->Seek(move, STREAM_SEEK_SET, nullptr);
    }

    IStream* const m_stream;
    std::mutex m_lock;
};

}  // namespace

HRESULT CreateILockBytesOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, ILockBytes** bytes)
{
    if (!bytes)
        return E_POINTER;
    *bytes = nullptr;
    IStream* stream = nullptr;
    const HRESULT made = CreateStreamOnHGlobal(block, deleteOnRelease, &stream);
    if (FAILED(made))
        return made;
    *bytes = new GlobalLockBytes(stream);
    return S_OK;
}
