#pragma once
// The rich-edit tests' OLE callback: it keeps each new object in a storage of memory, counts the
// storages asked for, and refuses storages and insertions when told to.

#include "platform/richedit/RichEditOle.h"
#include "platform/win/com/ComObject.h"

class MemoryOleCallback final : public ComObject<IRichEditOleCallback, IID_IRichEditOleCallback> {
public:
    HRESULT GetNewStorage(IStorage** storage) override;
    HRESULT GetInPlaceContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, OLEINPLACEFRAMEINFO*) override
    {
        return E_NOTIMPL;
    }
    HRESULT ShowContainerUI(BOOL) override { return E_NOTIMPL; }
    HRESULT QueryInsertObject(CLSID*, IStorage*, LONG) override { return refuse ? S_FALSE : S_OK; }
    HRESULT DeleteObject(IOleObject*) override { return E_NOTIMPL; }
    HRESULT QueryAcceptData(IDataObject*, CLIPFORMAT*, DWORD, BOOL, HGLOBAL) override { return E_NOTIMPL; }
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT GetClipboardData(CHARRANGE*, DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT GetDragDropEffect(BOOL, DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT GetContextMenu(WORD, IOleObject*, CHARRANGE*, HMENU*) override { return E_NOTIMPL; }

    int storages = 0;
    bool refuse = false;
};
