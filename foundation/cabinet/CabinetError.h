#pragma once
// The error record of a cabinet engine: what the cabinet library reported of its last failure, and what
// the engine found wrong itself, its own code with the run-time error number (errno) that goes with it.
// Each engine brings the table of texts for the codes of its direction.

#include "platform/cab/CabinetTypes.h"
#include "platform/mfc/values/String.h"

#include <span>

namespace Cabinet {

struct CErrorText {
    int code;
    LPCTSTR text;
};

class CError {
public:
    // The table is the engine's, for the library's codes and its own; it outlives the record.
    explicit CError(std::span<const CErrorText> texts);

    // For the library to fill.
    PERF GetPlatformRecord() { return &m_platform; }
    void Clear();
    void SetOwn(int code, int systemCode = 0);
    int GetOwnCode() const { return m_ownCode; }
    bool HasFailed() const;
    // "Success", or the text of the code, followed, when an error number goes with it, by a line
    // "Error %d: " and the system's message for that number.
    CString GetLastErrorText() const;

private:
    ERF m_platform;
    std::span<const CErrorText> m_texts;
    int m_ownCode = 0;
    int m_systemCode = 0;
};

}  // namespace Cabinet
