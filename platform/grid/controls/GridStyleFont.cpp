/*
 * Builds a GDI font from a style and keeps it selected for the object's lifetime. The destructor
 * puts the former font back before the member font is destroyed, so the context must outlive the
 * object.
 */
#include "platform/grid/controls/GridStyleFont.h"

#include "platform/gdi/Font.h"
#include "platform/mfc/DC.h"

#include <algorithm>

CGXStyleFont::CGXStyleFont(CDC* dc, const CGXStyle& style, int zoom)
    : m_dc(dc)
{
    if (Create(m_font, style, zoom, dc))
        m_before = dc->SelectObject(&m_font);
}

BOOL CGXStyleFont::Create(CFont& font, const CGXStyle& style, int zoom, CDC* dc)
{
    LOGFONT description{};
    // The height is in tenths of a point: size 8 at zoom 150 gives 120, which is 12 points.
    description.lfHeight = style.m_fontSize.value_or(8) * 10 * zoom / 100;
    description.lfWeight = style.m_fontWeight.value_or(FW_NORMAL);
    description.lfEscapement = description.lfOrientation = style.m_fontOrientation.value_or(0);
    const CString face = style.m_fontFace.value_or(CString());
    std::copy_n(static_cast<LPCTSTR>(face), std::min<int>(face.GetLength(), LF_FACESIZE - 1), description.lfFaceName);
    return font.CreatePointFontIndirect(&description, dc);
}

CGXStyleFont::~CGXStyleFont()
{
    if (m_before)
        m_dc->SelectObject(m_before);
}
