#include "controls/views/MyREOLECallback.h"

#include "platform/win/com/LockBytes.h"
#include "platform/win/com/Storage.h"

HRESULT MyREOLECallback::NewMemoryStorage(IStorage** storage)
{
    ILockBytes* bytes = nullptr;
    if (const HRESULT made = CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes); FAILED(made))
        return made;
    const HRESULT made = StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, storage);
    // The storage holds the bytes from now on.
    bytes->Release();
    return made;
}

HRESULT MyREOLECallback::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IRichEditOleCallback) {
        *object = static_cast<IRichEditOleCallback*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG MyREOLECallback::AddRef()
{
    return ++m_references;
}

ULONG MyREOLECallback::Release()
{
    if (--m_references != 0)
        return m_references;
    delete this;
    return 0;
}

HRESULT MyREOLECallback::GetNewStorage(IStorage** storage)
{
    return NewMemoryStorage(storage);
}

HRESULT MyREOLECallback::GetInPlaceContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, OLEINPLACEFRAMEINFO*)
{
    return E_NOTIMPL;
}

HRESULT MyREOLECallback::ShowContainerUI(BOOL)
{
    return E_NOTIMPL;
}

HRESULT MyREOLECallback::QueryInsertObject(CLSID*, IStorage*, LONG)
{
    return S_OK;
}

HRESULT MyREOLECallback::DeleteObject(IOleObject*)
{
    return E_NOTIMPL;
}

HRESULT MyREOLECallback::QueryAcceptData(IDataObject*, CLIPFORMAT*, DWORD, BOOL, HGLOBAL)
{
    return E_NOTIMPL;
}

HRESULT MyREOLECallback::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

HRESULT MyREOLECallback::GetClipboardData(CHARRANGE*, DWORD, IDataObject**)
{
    return E_NOTIMPL;
}

HRESULT MyREOLECallback::GetDragDropEffect(BOOL, DWORD, DWORD*)
{
    return E_NOTIMPL;
}

HRESULT MyREOLECallback::GetContextMenu(WORD, IOleObject*, CHARRANGE*, HMENU*)
{
    return E_NOTIMPL;
}
