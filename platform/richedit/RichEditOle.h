#pragma once
// Embedded objects in a rich-edit control. What the control asks of its program: the callback that a
// program hands it with EM_SETOLECALLBACK (lParam; the answer is TRUE), which it holds a reference to
// until another callback, null or its window's end. What the program asks of the control: its
// IRichEditOle (EM_GETOLEINTERFACE, lParam the IRichEditOle** to fill with one reference; TRUE), which
// inserts objects and tells of them. An object is one character of the text, kObjectCharacter, drawn
// at its size; it is selected, copied, deleted and undone as any character. Only static pictures are
// embedded, and none is activated in place, so the in-place members' interfaces are not built.

#include "platform/ole/OleObject.h"
#include "platform/richedit/RichEdit.h"
#include "platform/ui/WindowTypes.h"

inline constexpr IID IID_IRichEditOleCallback = {0x00020D03, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr IID IID_IRichEditOle = {0x00020D00, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr UINT EM_GETOLEINTERFACE = WM_USER + 60;
inline constexpr UINT EM_SETOLECALLBACK = WM_USER + 70;

inline constexpr wchar_t kObjectCharacter = L'\xFFFC';

// REOBJECT's cp: the selection, which the object replaces. GetObject's index: the selected object.
inline constexpr LONG REO_CP_SELECTION = -1;
inline constexpr LONG REO_IOB_SELECTION = -1;

inline constexpr DWORD REO_RESIZABLE = 0x00000001;

// Which interfaces GetObject fills in, each with a reference for the caller.
inline constexpr DWORD REO_GETOBJ_NO_INTERFACES = 0x00000000;
inline constexpr DWORD REO_GETOBJ_POLEOBJ = 0x00000001;
inline constexpr DWORD REO_GETOBJ_PSTG = 0x00000002;
inline constexpr DWORD REO_GETOBJ_POLESITE = 0x00000004;
inline constexpr DWORD REO_GETOBJ_ALL_INTERFACES = 0x00000007;

struct REOBJECT {
    DWORD cbStruct = sizeof(REOBJECT);
    LONG cp = 0;
    CLSID clsid;
    IOleObject* poleobj = nullptr;
    IStorage* pstg = nullptr;
    IOleClientSite* polesite = nullptr;
    SIZEL sizel{};  // HIMETRIC; 0 by 0 takes the object's own extent
    DWORD dvaspect = DVASPECT_CONTENT;
    DWORD dwFlags = 0;
    DWORD dwUser = 0;
};

// The members that embedding static pictures uses. Once the control's window has gone, every member
// answers E_POINTER (GetObjectCount 0) and changes nothing.
struct IRichEditOle : IUnknown {
    // A new site for an object to be inserted into the control.
    virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
    virtual LONG GetObjectCount() = 0;
    // The object by its index in the text's order (or REO_IOB_SELECTION: the one the selection is),
    // with the interfaces that flags ask for; E_INVALIDARG for no such object or a record of another
    // size.
    virtual HRESULT GetObject(LONG index, REOBJECT* object, DWORD flags) = 0;
    // Inserts the object at cp, holding its interfaces with it, as an edit that can be undone; the
    // callback's QueryInsertObject may refuse it (E_FAIL). E_INVALIDARG for a record of another size,
    // without an object, or a cp beyond the text; E_OUTOFMEMORY where the text's limit leaves no room.
    virtual HRESULT InsertObject(REOBJECT* object) = 0;

protected:
    ~IRichEditOle() = default;
};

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
