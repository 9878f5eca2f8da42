/*
 * Carries an error number and a description in an exception allocated with new and thrown by
 * pointer, so a handler must catch a pointer.
 */
#include "platform/dao/DaoException.h"

IMPLEMENT_DYNAMIC(CDaoException, CException)

CDaoException::CDaoException(long errorCode, const CString& description)
    : m_pErrorInfo(std::make_unique<CDaoErrorInfo>())
{
    m_pErrorInfo->m_lErrorCode = errorCode;
    m_pErrorInfo->m_strDescription = description;
}

BOOL CDaoException::GetErrorMessage(LPTSTR error, UINT maxError) const
{
    CopyErrorMessage(static_cast<LPCTSTR>(m_pErrorInfo->m_strDescription), error, maxError);
    // Tells whether there is a description, not whether it fitted the buffer.
    return !m_pErrorInfo->m_strDescription.IsEmpty();
}

void AfxThrowDaoException(long errorCode, const CString& description)
{
    throw new CDaoException(errorCode, description);
}
