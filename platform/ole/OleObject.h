#pragma once
// The interfaces of an embedded object as its container sees them: the object (IOleObject), the
// container's site for it (IOleClientSite) and its drawing (IViewObject), with the members that a
// static picture answers.

#include "platform/gdi/EnhMetaFile.h"
#include "platform/ole/DataObject.h"

inline constexpr IID IID_IOleObject = {0x00000112, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IOleClientSite = {0x00000118, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IViewObject = {0x0000010D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// The user class of a static picture of a bitmap.
inline constexpr CLSID CLSID_StaticDib = {0x00000316, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Objects' extents are HIMETRIC: hundredths of a millimetre.
inline constexpr int kHimetricPerInch = 2540;

inline constexpr DWORD OLERENDER_NONE = 0;
inline constexpr DWORD OLERENDER_DRAW = 1;
inline constexpr DWORD OLERENDER_FORMAT = 2;

inline constexpr DWORD OLECLOSE_SAVEIFDIRTY = 0;
inline constexpr DWORD OLECLOSE_NOSAVE = 1;

struct IOleClientSite : IUnknown {
protected:
    ~IOleClientSite() = default;
};

struct IOleObject : IUnknown {
    // The object holds a reference to the site until another one, null or Close.
    virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
    // S_OK with one reference more, or E_FAIL and null without a site.
    virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
    // Lets go of the site; a static object has nothing to save.
    virtual HRESULT Close(DWORD option) = 0;
    virtual HRESULT GetUserClassID(CLSID* clsid) = 0;
    // In HIMETRIC; DV_E_DVASPECT for another aspect than DVASPECT_CONTENT.
    virtual HRESULT GetExtent(DWORD aspect, SIZEL* size) = 0;

protected:
    ~IOleObject() = default;
};

// Continuing a long drawing is never asked: the callback and its value are kept to the signature.
using DrawContinue = BOOL (*)(ULONG_PTR value);

struct IViewObject : IUnknown {
    // Into dc, stretched to the bounds (logical units of dc); DV_E_DVASPECT for another aspect, and
    // E_INVALIDARG without a context or bounds.
    virtual HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target, HDC targetInfo,
        HDC dc, const RECTL* bounds, const RECTL* metafileBounds, DrawContinue proceed, ULONG_PTR value) = 0;

protected:
    ~IViewObject() = default;
};
