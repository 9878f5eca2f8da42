#include "controls/message/IntelliHelpSection.h"

#include "controls/message/IntelliHelpLink.h"

#include <algorithm>

CIntelliHelpView::CSection::CSection(Kind kind, CIntelliHelpView* view, const CString& title)
    : m_kind(kind)
    , m_view(view)
    , m_title(title)
{
}

void CIntelliHelpView::CSection::SetPlacement(int firstColumn, int extraColumns)
{
    // Negative placements would index the view's columns below 0.
    m_firstColumn = std::max(firstColumn, 0);
    m_extraColumns = std::max(extraColumns, 0);
}

CIntelliHelpView::CTextSection::CTextSection(CIntelliHelpView* view, const CString& title,
    const CString& body, const CGrfxImage& picture, bool boldBody, bool singleLineTitle)
    : CSection(Kind::Text, view, title)
    , m_body(body)
    , m_picture(picture)
    , m_boldBody(boldBody)
    , m_singleLineTitle(singleLineTitle)
{
}

CIntelliHelpView::CCtrlCheck* CIntelliHelpView::CTextSection::AddCheckBox(int kind)
{
    auto* check = new CCtrlCheck(kind, this);
    GetView()->m_checkBoxes.AddTail(check);
    m_checkBoxes.AddTail(check);
    return check;
}

CIntelliHelpView::CLinkSection::CLinkSection(CIntelliHelpView* view, const CString& header)
    : CSection(Kind::Link, view, header)
{
}

void CIntelliHelpView::CLinkSection::SetColumns(int columns)
{
    m_columns = std::max(columns, 1);
}

CIntelliHelpView::CLink* CIntelliHelpView::CLinkSection::AddLink(const CString& label,
    const CString& numberText, const CGrfxImage& picture, bool bold, const CString& tipText, bool arrow)
{
    auto* link = new CLink(GetView(), this);
    link->label = label;
    link->numberText = numberText;
    link->picture = picture;
    link->bold = bold;
    link->tipText = tipText;
    link->arrow = arrow;
    GetView()->m_links.AddTail(link);
    m_links.AddTail(link);
    return link;
}
