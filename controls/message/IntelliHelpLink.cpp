/*
 * Links keep their rectangle relative to their section, so a section that moves carries its links
 * along; a link without a section already holds client coordinates.
 */
#include "controls/message/IntelliHelpLink.h"

#include "controls/message/markup/IntelliHelpMarkup.h"
#include "controls/message/IntelliHelpSection.h"

CIntelliHelpView::CLink::CLink(CIntelliHelpView* view, CLinkSection* section)
    : m_view(view)
    , m_section(section)
{
}

CRect CIntelliHelpView::CLink::GetRect() const
{
    // A link stored at (10, 5) in a section drawn at (100, 200) answers (110, 205).
    if (!m_section)
        return m_rect;
    return m_rect + m_section->GetRect().TopLeft();
}

void CIntelliHelpView::CLink::Draw(CGrfxDC&, int, int, int, int)
{
}

int CIntelliHelpView::CLink::GetNumber() const
{
    return CIntelliHelpMarkup::ReadNumber(numberText);
}
