#pragma once
// The grid kit's styles map: the standard style, under every cell, the header style, between the
// standard style and the header cells, and the named base styles that styles name by id
// (CGXStyle::m_baseStyle). Ids start at 1; 0 names no base style.

#include "platform/grid/GridStyle.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <vector>

class CGXStylesMap {
public:
    CGXStylesMap();

    CGXStyle& GetStandardStyle() { return m_standard; }
    const CGXStyle& GetStandardStyle() const { return m_standard; }
    // Grey, read-only cells with centred text and a darker line at their right and bottom.
    CGXStyle& GetHeaderStyle() { return m_header; }
    const CGXStyle& GetHeaderStyle() const { return m_header; }

    // The id of the base style of that name, which the style given replaces when there is one.
    UINT RegisterStyle(const CString& name, const CGXStyle& style);
    // 0 when no base style has that name.
    UINT FindStyle(const CString& name) const;
    // Null for an id that names no base style.
    const CGXStyle* LookupStyle(UINT id) const;

private:
    struct Named {
        CString name;
        CGXStyle style;
    };

    CGXStyle m_standard;
    CGXStyle m_header;
    // Base style id - 1.
    std::vector<Named> m_bases;
};
