/*
 * Merges cell styles attribute by attribute. InheritFrom fills the gaps of a style from one under
 * it, and Override lets the set attributes of another win. Both walk the same list of members,
 * then treat the borders and the user attributes apart, as these are an array and a map.
 */
#include "platform/grid/GridStyle.h"

// Passes a pointer to each optional member to the visitor. An attribute that is not listed here is
// skipped by both merges without any error, so a new member has to be added.
template <class Visit>
void CGXStyle::ForEachAttribute(Visit visit)
{
    visit(&CGXStyle::m_value);
    visit(&CGXStyle::m_horizontalAlignment);
    visit(&CGXStyle::m_verticalAlignment);
    visit(&CGXStyle::m_wrapText);
    visit(&CGXStyle::m_fontFace);
    visit(&CGXStyle::m_fontSize);
    visit(&CGXStyle::m_fontWeight);
    visit(&CGXStyle::m_fontItalic);
    visit(&CGXStyle::m_fontOrientation);
    visit(&CGXStyle::m_textColour);
    visit(&CGXStyle::m_interior);
    visit(&CGXStyle::m_readOnly);
    visit(&CGXStyle::m_itemData);
    visit(&CGXStyle::m_choiceList);
    visit(&CGXStyle::m_controlId);
    visit(&CGXStyle::m_frame3d);
    visit(&CGXStyle::m_maxLength);
    visit(&CGXStyle::m_editSwitches);
    visit(&CGXStyle::m_comboButtonAlways);
    visit(&CGXStyle::m_baseStyle);
}

void CGXStyle::InheritFrom(const CGXStyle& under)
{
    ForEachAttribute([&](auto member) {
        if (!(this->*member))
            this->*member = under.*member;
    });
    for (int side = 0; side < kGridBorderSides; ++side) {
        if (!m_borders[side])
            m_borders[side] = under.m_borders[side];
    }
    // A map's insert leaves an id that is already present alone, so this style's own texts win.
    m_userAttributes.insert(under.m_userAttributes.begin(), under.m_userAttributes.end());
}

void CGXStyle::Override(const CGXStyle& over)
{
    ForEachAttribute([&](auto member) {
        if (over.*member)
            this->*member = over.*member;
    });
    for (int side = 0; side < kGridBorderSides; ++side) {
        if (over.m_borders[side])
            m_borders[side] = over.m_borders[side];
    }
    // Assignment replaces the text of an id that both styles set; insert would keep the old one.
    for (const auto& [id, text] : over.m_userAttributes)
        m_userAttributes[id] = text;
}

bool CGXStyle::IsEmpty() const
{
    // A new attribute counts here by itself, through the defaulted comparison.
    return *this == CGXStyle();
}

const CString* CGXStyle::GetUserAttribute(UINT id) const
{
    const auto found = m_userAttributes.find(id);
    return found == m_userAttributes.end() ? nullptr : &found->second;
}
