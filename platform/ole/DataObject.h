#pragma once
// Data handed from a source to what is made of it: the format asked for (FORMATETC), the medium it
// comes in (STGMEDIUM), and the data object that answers for both. No target device is built: a
// format's ptd is always null.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/win/com/Storage.h"

using CLIPFORMAT = WORD;

inline constexpr IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064);
inline constexpr HRESULT DV_E_LINDEX = static_cast<HRESULT>(0x80040068);
inline constexpr HRESULT DV_E_TYMED = static_cast<HRESULT>(0x80040069);
inline constexpr HRESULT DV_E_DVASPECT = static_cast<HRESULT>(0x8004006B);

inline constexpr DWORD TYMED_NULL = 0;
inline constexpr DWORD TYMED_HGLOBAL = 1;
inline constexpr DWORD TYMED_ISTREAM = 4;
inline constexpr DWORD TYMED_ISTORAGE = 8;
inline constexpr DWORD TYMED_GDI = 16;

inline constexpr DWORD DVASPECT_CONTENT = 1;

struct DVTARGETDEVICE;

struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    DVTARGETDEVICE* ptd = nullptr;
    DWORD dwAspect = DVASPECT_CONTENT;
    LONG lindex = -1;
    DWORD tymed = TYMED_NULL;  // in a request, the media that would do, or-ed
};

struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    union {
        HBITMAP hBitmap = nullptr;
        HGLOBAL hGlobal;
        IStream* pstm;
        IStorage* pstg;
    };
    // When set, what is released in place of freeing the data, whose owner it is.
    IUnknown* pUnkForRelease = nullptr;
};

// Frees the data as its medium says (a bitmap deleted, a block freed, a stream or storage released),
// or releases pUnkForRelease instead; the medium is left empty.
void ReleaseStgMedium(STGMEDIUM* medium);

// The members that making objects from data uses.
struct IDataObject : IUnknown {
    // S_OK with a medium for the caller to release with ReleaseStgMedium; DV_E_FORMATETC for a format
    // (or target device) it does not have, DV_E_TYMED when none of the media asked for is the one it
    // has, DV_E_DVASPECT for another aspect, DV_E_LINDEX for an index other than -1; E_INVALIDARG for
    // a null argument.
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    // S_OK where GetData would give the data, and its failure otherwise.
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;

protected:
    ~IDataObject() = default;
};
