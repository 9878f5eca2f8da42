#include "foundation/cabinet/CabinetError.h"

#include <system_error>

namespace Cabinet {

CError::CError(std::span<const CErrorText> texts)
    : m_texts(texts)
{
}

void CError::Clear()
{
    m_platform = ERF();
    m_ownCode = 0;
    m_systemCode = 0;
}

void CError::SetOwn(int code, int systemCode)
{
    m_ownCode = code;
    m_systemCode = systemCode;
}

bool CError::HasFailed() const
{
    return m_platform.fError || m_ownCode != 0 || m_systemCode != 0;
}

CString CError::GetLastErrorText() const
{
    if (!HasFailed())
        return L"Success";
    const int code = m_ownCode ? m_ownCode : m_platform.erfOper;
    const int systemCode = m_systemCode ? m_systemCode : m_platform.erfType;
    CString message = L"Unknown error";
    for (const CErrorText& entry : m_texts) {
        if (entry.code == code)
            message = entry.text;
    }
    if (systemCode == 0)
        return message;
    CString text;
    text.Format(L"%s\nError %d: %s", message, systemCode, CString(std::generic_category().message(systemCode).c_str()));
    return text;
}

}  // namespace Cabinet
