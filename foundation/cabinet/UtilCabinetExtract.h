#pragma once
// Extracts every file of a cabinet (a disk file, a named memory file or a buffer in memory) into a
// folder, or with the in-memory flag into memory files named by the folder and the stored name. A
// cabinet written with a password reads only with the same password. Every operation holds the
// reader's own lock: readers of different threads extract side by side.
//
// A failed extraction (not a cabinet, a wrong password, a damaged file, a stored name that would leave
// the target folder, a file that cannot be written) leaves no file of it half-written; its result and
// GetLastErrorText tell why.

#include "foundation/cabinet/UtilCabinet.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>

namespace Cabinet {
class CExtract;
}

class CUtilCabinetExtract : public CUtilCabinet {
public:
    // An empty password reads the cabinet plain. A reader that cannot be made is logged; its
    // extractions fail.
    CUtilCabinetExtract(const CString& password, bool inMemory, CDataMemoryFiles* memoryFiles);
    ~CUtilCabinetExtract() override;

    // A cabinet path that names a memory file of the set is read from memory.
    bool ExtractFile(const CString& cabinetPath, const CString& targetFolder);
    // The buffer stays the caller's.
    bool ExtractMemory(const BYTE* data, UINT length, const CString& targetFolder);

    CString GetLastErrorText();

private:
    std::unique_ptr<Cabinet::CExtract> m_engine;
};
