/*
 * Frees the data of a storage medium by its kind, or leaves that to the owner it names, then
 * empties the medium, so that a second call finds nothing to free.
 */
#include "platform/ole/DataObject.h"

#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/win/GlobalMemory.h"

namespace {

void ReleaseInterface(IUnknown* object)
{
    if (object)
        object->Release();
}

}  // namespace

void ReleaseStgMedium(STGMEDIUM* medium)
{
    if (!medium)
        return;
    if (medium->pUnkForRelease) {
        medium->pUnkForRelease->Release();
    } else {
        switch (medium->tymed) {
        case TYMED_GDI: DeleteObject(medium->hBitmap); break;
        case TYMED_HGLOBAL: GlobalFree(medium->hGlobal); break;
        case TYMED_ISTREAM: ReleaseInterface(medium->pstm); break;
        case TYMED_ISTORAGE: ReleaseInterface(medium->pstg); break;
        default: break;
        }
    }
    *medium = STGMEDIUM{};
}
