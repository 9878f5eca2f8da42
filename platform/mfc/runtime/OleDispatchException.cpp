/*
 * Carries the code and description of a failed dispatch call to its handler; a null description is
 * stored as empty text, for which GetErrorMessage answers FALSE.
 */
#include "platform/mfc/runtime/OleDispatchException.h"

IMPLEMENT_DYNAMIC(COleDispatchException, CException)

COleDispatchException::COleDispatchException(LPCTSTR description, WORD code)
    : m_wCode(code)
    , m_strDescription(description ? description : L"")
{
}

BOOL COleDispatchException::GetErrorMessage(LPTSTR error, UINT maxError) const
{
    CopyErrorMessage(static_cast<LPCTSTR>(m_strDescription), error, maxError);
    return !m_strDescription.IsEmpty();
}

void AfxThrowOleDispatchException(WORD code, LPCTSTR description)
{
    throw new COleDispatchException(description, code);
}
