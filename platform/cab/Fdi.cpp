/*
 * Forwards the decompression interface to CabinetReader, which the caller's handle points to. The
 * callbacks are bundled into one structure at creation, and the later calls run a lambda on the
 * reader through RunCabinetCall.
 */
#include "platform/cab/Fdi.h"

#include "platform/cab/CabinetCall.h"
#include "platform/cab/CabinetReader.h"

HFDI FDICreate(PFNALLOC pfnalloc, PFNFREE pfnfree, PFNOPEN pfnopen, PFNREAD pfnread, PFNWRITE pfnwrite,
               PFNCLOSE pfnclose, PFNSEEK pfnseek, int, PERF perf)
{
    const ReaderCallbacks callbacks{pfnalloc, pfnfree, pfnopen, pfnread, pfnwrite, pfnclose, pfnseek};
    return CreateCabinetContext<CabinetReader>(perf, FDIERROR_ALLOC_FAIL, pfnalloc, pfnfree, callbacks, perf);
}

BOOL FDIIsCabinet(HFDI hfdi, INT_PTR hf, PFDICABINETINFO pfdici)
{
    // The result is assigned only once IsCabinet returns, so an exception from it leaves *pfdici
    // as it was.
    return RunCabinetCall(hfdi, [&](CabinetReader& reader) { *pfdici = reader.IsCabinet(hf); });
}

BOOL FDICopy(HFDI hfdi, const char* pszCabinet, const char* pszCabPath, int, PFNFDINOTIFY pfnfdin, PFNFDIDECRYPT,
             void* pvUser)
{
    return RunCabinetCall(hfdi, [&](CabinetReader& reader) { reader.Copy(pszCabinet, pszCabPath, pfnfdin, pvUser); });
}

BOOL FDIDestroy(HFDI hfdi)
{
    if (!hfdi)
        return FALSE;
    DestroyCabinetContext(hfdi);
    return TRUE;
}
