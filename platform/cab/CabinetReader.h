#pragma once
// The context behind HFDI (Fdi.h): the caller's callbacks, the memory they give, and the folder
// stream that every FDICopy of the context reads with. Failures are thrown as CabinetFailure.

#include "platform/cab/CabinetSource.h"
#include "platform/cab/CallbackMemory.h"
#include "platform/cab/Fdi.h"
#include "platform/cab/FolderStream.h"

class CabinetReader {
public:
    CabinetReader(const ReaderCallbacks& callbacks, PERF errors);
    CabinetReader(const CabinetReader&) = delete;
    CabinetReader& operator=(const CabinetReader&) = delete;

    PERF Errors() const { return m_errors; }
    PFNFREE FreeFunction() const { return m_memory.FreeCallback(); }

    FDICABINETINFO IsCabinet(INT_PTR file) const;
    void Copy(const char* cabinet, const char* path, PFNFDINOTIFY notify, void* pv);

private:
    ReaderCallbacks m_callbacks;
    PERF m_errors;
    CallbackMemory m_memory;
    FolderStream m_stream;
};
