#pragma once
// The objects that OLE makes of data: only static pictures, of a bitmap or a device-independent
// bitmap.

#include "platform/ole/DataObject.h"

inline constexpr HRESULT OLE_S_STATIC = 0x00040001;

// OLE_S_STATIC when the data object has CF_BITMAP in TYMED_GDI or CF_DIB in TYMED_HGLOBAL, so that
// only a static object can be made of it; S_FALSE otherwise, E_INVALIDARG for no data object.
HRESULT OleQueryCreateFromData(IDataObject* data);
