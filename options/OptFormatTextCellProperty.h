#pragma once
// How one property of one object kind shows in a timetable cell: whether it shows, where, in which
// font, with which prefix and suffix, and how it wraps. The record's place in its cell (its order and
// font) is derived by the cell format's Arrange.

#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CGrfxFont;

// A colour effect in files: "background", "text" or "none"; any other text is the background.
LPCTSTR ColorEffectText(int effect);
int ColorEffectFromText(const CString& text);

class COptFormatTextCellProperty {
public:
    static constexpr int kDefaultPosition = 4;  // the middle of the cell
    static constexpr int kOrderLast = 100;      // after every other property of its place

    COptFormatTextCellProperty(int kind, int propId);

    // Every field but the kind.
    void CopyValues(const COptFormatTextCellProperty& other);
    // The shared font of the size, scaled by the text-size option, the face and the style.
    void UpdateFont();

    // Only the attributes that differ from a fresh record.
    void WriteXml(CDataXml::xml_node element) const;
    // From a fresh record; older files held the values as child elements.
    void ReadXml(CDataXml::xml_node element);

    int m_kind;
    int m_propId;
    bool m_visible = false;
    int m_fontSize = 100;  // tenths of a point at the normal text scale
    CString m_fontName;
    bool m_bold = false;
    bool m_underline = false;
    bool m_italic = false;
    int m_colorEffect = 1;  // 0 cell background, 1 text background, 2 none
    COLORREF m_textColor = 0;  // 0 is automatic
    CString m_prefix;
    CString m_suffix;
    int m_angle = 0;
    int m_wordWrap = 1;  // 0 no, 1 yes, 2 each word on a line of its own
    bool m_newLine = true;
    bool m_splitObjects = false;
    bool m_minutesOnly = false;
    bool m_abbreviated = false;
    bool m_hideOther = false;
    int m_position = kDefaultPosition;
    int m_order = 1;
    int m_userOrder = 0;  // 0 not set; kOrderLast right after the kind's last property of the place
    CGrfxFont* m_font = nullptr;  // owned by the font cache
};
