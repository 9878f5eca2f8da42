#pragma once
// The objects that OLE makes of data: only static pictures, of a bitmap or a device-independent
// bitmap.

#include "platform/ole/OleObject.h"

inline constexpr HRESULT OLE_S_STATIC = 0x00040001;

// OLE_S_STATIC when the data object has CF_BITMAP in TYMED_GDI or CF_DIB in TYMED_HGLOBAL, so that
// only a static object can be made of it; S_FALSE otherwise, E_INVALIDARG for no data object.
HRESULT OleQueryCreateFromData(IDataObject* data);

// A static picture of the data's bitmap (render OLERENDER_FORMAT with CF_BITMAP in TYMED_GDI or
// CF_DIB in TYMED_HGLOBAL, aspect DVASPECT_CONTENT; E_INVALIDARG for anything else), answering
// IOleObject and IViewObject, holding the site and the storage until its last reference goes. The
// pixels are copied: the data may go at once. A failure of the data's GetData is answered unchanged.
HRESULT OleCreateStaticFromData(IDataObject* data, REFIID iid, DWORD render, FORMATETC* format, IOleClientSite* site,
    IStorage* storage, void** object);

// A static picture of a copy of the bitmap's pixels, as OleCreateStaticFromData makes of CF_BITMAP:
// what a container makes of a picture it reads itself. E_INVALIDARG for a handle that is not a
// bitmap or no storage.
HRESULT CreateStaticPicture(HBITMAP bitmap, IOleClientSite* site, IStorage* storage, IOleObject** object);
