#include "platform/win/com/Stream.h"

#include "platform/win/com/ComObject.h"
#include "platform/win/GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

class GlobalStream final : public ComObject<IStream, IID_ISequentialStream, IID_IStream> {
public:
    GlobalStream(HGLOBAL block, bool deleteOnRelease)
        : m_block(block)
        , m_deleteOnRelease(deleteOnRelease)
    {
    }

    HGLOBAL Block() const { return m_block; }

    HRESULT Read(void* buffer, ULONG count, ULONG* read) override
    {
        if (!buffer && count > 0)
            return STG_E_INVALIDPOINTER;
        const std::lock_guard guard(m_lock);
        const ULONGLONG size = GlobalSize(m_block);
        const ULONG copied = m_position >= size ? 0 : static_cast<ULONG>(std::min<ULONGLONG>(count, size - m_position));
        if (copied > 0) {
            const auto* const bytes = static_cast<const BYTE*>(GlobalLock(m_block));
            std::memcpy(buffer, bytes + m_position, copied);
            GlobalUnlock(m_block);
        }
        m_position += copied;
        if (read)
            *read = copied;
        return S_OK;
    }

    HRESULT Write(const void* buffer, ULONG count, ULONG* written) override
    {
        if (written)
            *written = 0;
        if (!buffer && count > 0)
            return STG_E_INVALIDPOINTER;
        const std::lock_guard guard(m_lock);
        if (count == 0)
            return S_OK;
        const ULONGLONG end = m_position + count;
        if (end < m_position || end > std::numeric_limits<SIZE_T>::max() || (end > GlobalSize(m_block) && !Resize(end)))
            return STG_E_MEDIUMFULL;
        auto* const bytes = static_cast<BYTE*>(GlobalLock(m_block));
        std::memcpy(bytes + m_position, buffer, count);
        GlobalUnlock(m_block);
        m_position = end;
        if (written)
            *written = count;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        const std::lock_guard guard(m_lock);
        LONGLONG base = 0;
        if (origin == STREAM_SEEK_CUR)
            base = static_cast<LONGLONG>(m_position);
        else if (origin == STREAM_SEEK_END)
            base = static_cast<LONGLONG>(GlobalSize(m_block));
        else if (origin != STREAM_SEEK_SET)
            return STG_E_INVALIDFUNCTION;
        LONGLONG moved = 0;
        if (__builtin_add_overflow(base, move.QuadPart, &moved) || moved < 0)
            return STG_E_INVALIDFUNCTION;
        m_position = static_cast<ULONGLONG>(moved);
        if (position)
            position->QuadPart = m_position;
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER size) override
    {
        const std::lock_guard guard(m_lock);
        if (size.QuadPart > std::numeric_limits<SIZE_T>::max() || !Resize(size.QuadPart))
            return STG_E_MEDIUMFULL;
        return S_OK;
    }

    HRESULT Stat(STATSTG* status, DWORD flag) override
    {
        if (!status)
            return STG_E_INVALIDPOINTER;
        if (flag != STATFLAG_DEFAULT && flag != STATFLAG_NONAME)
            return STG_E_INVALIDFLAG;
        const std::lock_guard guard(m_lock);
        *status = STATSTG{};
        status->type = STGTY_STREAM;
        status->cbSize.QuadPart = GlobalSize(m_block);
        status->grfMode = STGM_READWRITE;
        return S_OK;
    }

private:
    ~GlobalStream() override
    {
        if (m_deleteOnRelease)
            GlobalFree(m_block);
    }

    bool Resize(ULONGLONG size) { return GlobalReAlloc(m_block, static_cast<SIZE_T>(size), GMEM_MOVEABLE) != nullptr; }

    const HGLOBAL m_block;
    const bool m_deleteOnRelease;
    std::mutex m_lock;
    ULONGLONG m_position = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream)
{
    if (!stream)
        return E_POINTER;
    *stream = nullptr;
    if (block) {
        if (!GlobalLock(block))
            return E_INVALIDARG;
        GlobalUnlock(block);
    }
    const HGLOBAL used = block ? block : GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!used)
        return E_OUTOFMEMORY;
    *stream = new GlobalStream(used, deleteOnRelease != FALSE);
    return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block)
{
    if (!block)
        return E_INVALIDARG;
    const auto* const global = dynamic_cast<const GlobalStream*>(stream);
    *block = global ? global->Block() : nullptr;
    return global ? S_OK : E_INVALIDARG;
}
