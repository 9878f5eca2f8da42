#pragma once
// What the rich-edit view's control asks of the program about embedded objects: each new object is
// kept in a storage in memory, every object may be inserted, and nothing else is offered. The control
// holds the references; the callback goes with the last of them.

#include "platform/richedit/RichEditOle.h"

class MyREOLECallback final : public IRichEditOleCallback {
public:
    MyREOLECallback() = default;
    MyREOLECallback(const MyREOLECallback&) = delete;
    MyREOLECallback& operator=(const MyREOLECallback&) = delete;

    // A new storage on a growable block of memory, which goes with the storage.
    static HRESULT NewMemoryStorage(IStorage** storage);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetNewStorage(IStorage** storage) override;
    HRESULT GetInPlaceContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
        OLEINPLACEFRAMEINFO* frameInfo) override;
    HRESULT ShowContainerUI(BOOL show) override;
    HRESULT QueryInsertObject(CLSID* clsid, IStorage* storage, LONG position) override;
    HRESULT DeleteObject(IOleObject* object) override;
    HRESULT QueryAcceptData(IDataObject* data, CLIPFORMAT* format, DWORD operation, BOOL really,
        HGLOBAL metafilePicture) override;
    HRESULT ContextSensitiveHelp(BOOL enterMode) override;
    HRESULT GetClipboardData(CHARRANGE* range, DWORD operation, IDataObject** data) override;
    HRESULT GetDragDropEffect(BOOL drag, DWORD keyState, DWORD* effect) override;
    HRESULT GetContextMenu(WORD selectionType, IOleObject* object, CHARRANGE* range, HMENU* menu) override;

private:
    // Only Release ends it.
    ~MyREOLECallback() = default;

    ULONG m_references = 0;
};
