#include "platform/cab/Fci.h"

#include "platform/cab/CabinetCall.h"
#include "platform/cab/CabinetWriter.h"

HFCI FCICreate(PERF perf, PFNFCIFILEPLACED pfnfcifp, PFNFCIALLOC pfna, PFNFCIFREE pfnf, PFNFCIOPEN pfnopen,
               PFNFCIREAD pfnread, PFNFCIWRITE pfnwrite, PFNFCICLOSE pfnclose, PFNFCISEEK pfnseek,
               PFNFCIDELETE pfndelete, PFNFCIGETTEMPFILE pfnfcigtf, PCCAB pccab, void* pv)
{
    const CabinetWriter::Callbacks callbacks{{pfnopen, pfnread, pfnwrite, pfnclose, pfnseek, pfndelete, pv},
                                             pfnfcifp, pfnfcigtf, pfna, pfnf};
    return CreateCabinetContext<CabinetWriter>(perf, FCIERR_ALLOC_FAIL, pfna, pfnf, callbacks, *pccab, perf);
}

BOOL FCIAddFile(HFCI hfci, const char* pszSourceFile, const char* pszFileName, BOOL fExecute,
                PFNFCIGETNEXTCABINET, PFNFCISTATUS pfnfcis, PFNFCIGETOPENINFO pfnfcigoi, TCOMP typeCompress)
{
    return RunCabinetCall(hfci, [&](CabinetWriter& writer) {
        writer.AddFile(pszSourceFile, pszFileName, fExecute != FALSE, pfnfcis, pfnfcigoi, typeCompress);
    });
}

BOOL FCIFlushFolder(HFCI hfci, PFNFCIGETNEXTCABINET, PFNFCISTATUS pfnfcis)
{
    return RunCabinetCall(hfci, [&](CabinetWriter& writer) { writer.FlushFolder(pfnfcis); });
}

BOOL FCIFlushCabinet(HFCI hfci, BOOL fGetNextCab, PFNFCIGETNEXTCABINET pfnfcignc, PFNFCISTATUS pfnfcis)
{
    return RunCabinetCall(hfci, [&](CabinetWriter& writer) {
        if (fGetNextCab)
            throw CabinetFailure{FCIERR_CAB_FORMAT_LIMIT};
        writer.FlushCabinet(pfnfcignc, pfnfcis);
    });
}

BOOL FCIDestroy(HFCI hfci)
{
    if (!hfci)
        return FALSE;
    const bool removed = hfci->RemoveTempFile();
    DestroyCabinetContext(hfci);
    return removed;
}
