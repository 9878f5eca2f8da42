#include "platform/ole/StaticObject.h"

#include "platform/ui/Clipboard.h"

HRESULT OleQueryCreateFromData(IDataObject* data)
{
    if (!data)
        return E_INVALIDARG;
    FORMATETC bitmap{.cfFormat = CF_BITMAP, .tymed = TYMED_GDI};
    FORMATETC dib{.cfFormat = CF_DIB, .tymed = TYMED_HGLOBAL};
    return data->QueryGetData(&bitmap) == S_OK || data->QueryGetData(&dib) == S_OK ? OLE_S_STATIC : S_FALSE;
}
