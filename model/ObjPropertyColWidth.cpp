#include "model/ObjPropertyColWidth.h"

#include "foundation/text/LeadingNumber.h"

CObjPropertyColWidth::CObjPropertyColWidth(int propId, const CString& width) : m_nPropertyId(propId)
{
    Parse(width);
}

void CObjPropertyColWidth::Parse(const CString& width)
{
    const bool percent = !width.IsEmpty() && width[width.GetLength() - 1] == L'%';
    m_nWidth = percent ? -1 : ReadLeadingInt(width);
    m_nPercent = percent ? ReadLeadingInt(width) : 0;
}

CString CObjPropertyColWidth::Format() const
{
    CString text;
    if (m_nPercent > 0)
        text.Format(L"%d%%", m_nPercent);
    else if (m_nWidth > 0)
        text.Format(L"%d", m_nWidth);
    return text;
}
