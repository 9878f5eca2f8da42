#pragma once
// The error of the database classes: the engine's error number and its description.

#include "platform/mfc/runtime/Exception.h"
#include "platform/mfc/values/String.h"

#include <memory>

struct CDaoErrorInfo {
    long m_lErrorCode = 0;
    CString m_strDescription;
};

// The engine's error numbers that the layer raises.
enum : long {
    kDaoErrorFileNotFound = 3024,
    kDaoErrorCannotOpenFile = 3051,
    kDaoErrorObjectNotFound = 3011,
    kDaoErrorItemNotFound = 3265,
    kDaoErrorObjectClosed = 3420,
    kDaoErrorUnrecognizedFormat = 3343,
    kDaoErrorNoCurrentRecord = 3021,
};

class CDaoException : public CException {
    DECLARE_DYNAMIC(CDaoException)
public:
    CDaoException(long errorCode, const CString& description);

    // The description; FALSE when there is none.
    BOOL GetErrorMessage(LPTSTR error, UINT maxError) const override;

    std::unique_ptr<CDaoErrorInfo> m_pErrorInfo;
};

// Throws a new CDaoException, which its handler deletes.
[[noreturn]] void AfxThrowDaoException(long errorCode, const CString& description);
