#pragma once
// The grid kit's cell style: the attributes of a cell, its row, its column, a base style or the
// standard style, each of them set or not. The style the controls read is the merge of these,
// attribute by attribute, the nearest set one winning (CGXGridCoreStyles::ComposeStyleRowCol).
// A user attribute is a text under an id of the control that reads it; each id is set or not on
// its own.

#include "platform/gdi/Pen.h"
#include "platform/grid/GridItemData.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <map>
#include <optional>

enum class GridFrame3d { none, raised, inset };

// The pen of one side's border. Style 2 is a dotted line drawn as a pattern, every other pixel;
// every style but PS_NULL and that one draws a solid line.
inline constexpr int kGridPenDotted = 2;

struct CGXPen {
    int m_nStyle = PS_SOLID;
    COLORREF m_colour = 0;

    bool operator==(const CGXPen& other) const = default;
};

// The background of a cell: a colour, or hollow (the cell paints no background of its own).
struct CGXInterior {
    COLORREF m_colour = 0xFFFFFF;
    bool m_bHollow = false;

    bool operator==(const CGXInterior& other) const = default;
};

enum GridBorderSide { kGridBorderLeft, kGridBorderTop, kGridBorderRight, kGridBorderBottom, kGridBorderSides };

class CGXStyle {
public:
    // Every attribute not set here takes the one of the style under it.
    void InheritFrom(const CGXStyle& under);
    // Every attribute set in the other style replaces this one's.
    void Override(const CGXStyle& over);
    bool IsEmpty() const;

    // Null when the id is not set.
    const CString* GetUserAttribute(UINT id) const;
    void SetUserAttribute(UINT id, const CString& text) { m_userAttributes[id] = text; }

    bool operator==(const CGXStyle& other) const = default;

    std::optional<CString> m_value;
    // DrawText's flags: DT_LEFT, DT_CENTER or DT_RIGHT; DT_TOP, DT_VCENTER or DT_BOTTOM.
    std::optional<UINT> m_horizontalAlignment;
    std::optional<UINT> m_verticalAlignment;
    std::optional<bool> m_wrapText;
    std::optional<CString> m_fontFace;
    // In points, at a zoom of 100 %.
    std::optional<int> m_fontSize;
    std::optional<int> m_fontWeight;
    std::optional<bool> m_fontItalic;
    // In tenths of a degree, counter-clockwise: 900 and 2700 draw the text rotated.
    std::optional<int> m_fontOrientation;
    std::optional<COLORREF> m_textColour;
    std::optional<CGXInterior> m_interior;
    std::optional<CGXPen> m_borders[kGridBorderSides];
    std::optional<bool> m_readOnly;
    std::optional<CGXItemData> m_itemData;
    // The entries of a combo box, one a line.
    std::optional<CString> m_choiceList;
    // The cell control that draws and edits the cell; 0 is the default static control.
    std::optional<UINT> m_controlId;
    std::optional<GridFrame3d> m_frame3d;
    // Of the text an edit takes; 0 takes any length.
    std::optional<int> m_maxLength;
    // The switches of the cell's edit control, whose bits that control's header gives.
    std::optional<UINT> m_editSwitches;
    // A combo box cell shows its button in every cell, not only in the current one.
    std::optional<bool> m_comboButtonAlways;
    // A base style of the styles map (CGXStylesMap) under the ones set here.
    std::optional<UINT> m_baseStyle;

private:
    template <class Visit>
    static void ForEachAttribute(Visit visit);

    std::map<UINT, CString> m_userAttributes;
};
