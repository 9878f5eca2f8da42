#pragma once
// What a rich-edit control asks of its program about embedded objects: the callback that a program
// hands it with EM_SETOLECALLBACK (lParam; the answer is TRUE), which it holds a reference to until
// another callback, null or its window's end. Only static pictures are embedded, and none is
// activated in place, so the in-place members' interfaces are not built.

#include "platform/ole/OleObject.h"
#include "platform/richedit/RichEdit.h"
#include "platform/ui/WindowTypes.h"

inline constexpr IID IID_IRichEditOleCallback = {0x00020D03, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr UINT EM_SETOLECALLBACK = WM_USER + 70;

struct IOleInPlaceFrame;
struct IOleInPlaceUIWindow;
struct OLEINPLACEFRAMEINFO;

// In the order of the interface's slots.
struct IRichEditOleCallback : IUnknown {
    // A new storage for an object being inserted, which the control holds with the object.
    virtual HRESULT GetNewStorage(IStorage** storage) = 0;
    virtual HRESULT GetInPlaceContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
        OLEINPLACEFRAMEINFO* frameInfo) = 0;
    virtual HRESULT ShowContainerUI(BOOL show) = 0;
    // S_OK lets the object of the class be inserted at the position.
    virtual HRESULT QueryInsertObject(CLSID* clsid, IStorage* storage, LONG position) = 0;
    virtual HRESULT DeleteObject(IOleObject* object) = 0;
    virtual HRESULT QueryAcceptData(IDataObject* data, CLIPFORMAT* format, DWORD operation, BOOL really,
        HGLOBAL metafilePicture) = 0;
    virtual HRESULT ContextSensitiveHelp(BOOL enterMode) = 0;
    virtual HRESULT GetClipboardData(CHARRANGE* range, DWORD operation, IDataObject** data) = 0;
    virtual HRESULT GetDragDropEffect(BOOL drag, DWORD keyState, DWORD* effect) = 0;
    virtual HRESULT GetContextMenu(WORD selectionType, IOleObject* object, CHARRANGE* range, HMENU* menu) = 0;

protected:
    ~IRichEditOleCallback() = default;
};
