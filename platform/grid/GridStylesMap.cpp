/*
 * Sets up the standard and header styles, and keeps the named base styles in a vector where an id
 * is the position plus 1. RegisterStyle appends or replaces and no entry is ever taken out, so an
 * id stays good for the life of the map.
 */
#include "platform/grid/GridStylesMap.h"

#include "platform/gdi/DrawText.h"
#include "platform/gdi/Font.h"

#include <algorithm>

CGXStylesMap::CGXStylesMap()
{
    // Every attribute a control reads is set here, so the merged style of any cell has them all.
    m_standard.m_value = CString();
    m_standard.m_horizontalAlignment = DT_LEFT;
    m_standard.m_verticalAlignment = DT_VCENTER;
    m_standard.m_wrapText = false;
    m_standard.m_fontFace = CString(L"Tahoma");
    m_standard.m_fontSize = 8;
    m_standard.m_fontWeight = FW_NORMAL;
    m_standard.m_fontOrientation = 0;
    m_standard.m_textColour = RGB(0, 0, 0);
    m_standard.m_interior = CGXInterior{};
    // A null pen is a set border that draws nothing, so the merge ends here with a value and not
    // with an unset side.
    for (auto& border : m_standard.m_borders)
        border = CGXPen{PS_NULL, 0};
    m_standard.m_readOnly = false;
    m_standard.m_itemData = CGXItemData();
    m_standard.m_choiceList = CString();
    m_standard.m_controlId = 0U;
    m_standard.m_frame3d = GridFrame3d::none;
    m_standard.m_maxLength = 0;
    m_standard.m_editSwitches = 0U;
    m_standard.m_comboButtonAlways = false;

    // Sets just what differs from the standard style; the other attributes stay unset and come
    // from the style under it.
    m_header.m_horizontalAlignment = DT_CENTER;
    m_header.m_interior = CGXInterior{RGB(192, 192, 192)};
    m_header.m_borders[kGridBorderRight] = CGXPen{PS_SOLID, RGB(128, 128, 128)};
    m_header.m_borders[kGridBorderBottom] = CGXPen{PS_SOLID, RGB(128, 128, 128)};
    m_header.m_readOnly = true;
}

UINT CGXStylesMap::RegisterStyle(const CString& name, const CGXStyle& style)
{
    // Replacing in place keeps the id, so styles that already name it take on the new attributes.
    if (const UINT id = FindStyle(name)) {
        m_bases[id - 1].style = style;
        return id;
    }
    m_bases.push_back({name, style});
    // The size after the append is the new id: the first style gets 1.
    return static_cast<UINT>(m_bases.size());
}

UINT CGXStylesMap::FindStyle(const CString& name) const
{
    const auto found = std::find_if(m_bases.begin(), m_bases.end(), [&](const Named& base) { return base.name == name; });
    return found == m_bases.end() ? 0 : static_cast<UINT>(found - m_bases.begin() + 1);
}

const CGXStyle* CGXStylesMap::LookupStyle(UINT id) const
{
    // Id 0 must be refused before the subtraction, which would wrap round. The pointer goes into
    // the vector, so registering a new name may leave it dangling.
    return id >= 1 && id <= m_bases.size() ? &m_bases[id - 1].style : nullptr;
}
