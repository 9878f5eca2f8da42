/*
 * Turns each kind of log argument into text at once, so the sinks handle only strings, with a
 * format specifier matching each number's width and sign.
 */
#include "foundation/log/UtilLogParam.h"

CUtilLogParam::CUtilLogParam(LPCTSTR text)
    : m_text(text != nullptr ? text : L"")
{
}

CUtilLogParam::CUtilLogParam(const CString& text)
    : m_text(text)
{
}

CUtilLogParam::CUtilLogParam(INT_PTR number)
{
    m_text.Format(L"%Id", number);
}

CUtilLogParam::CUtilLogParam(UINT_PTR number)
{
    m_text.Format(L"%Iu", number);
}

CUtilLogParam::CUtilLogParam(ULONG number)
{
    m_text.Format(L"%lu", number);
}
