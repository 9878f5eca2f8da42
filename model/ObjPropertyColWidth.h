#pragma once
// The width of a property's column while the column shows a given property of the referenced objects:
// in pixels, or in percent of the width available. Entries are told apart by their shown property.

#include "platform/mfc/values/String.h"

class CObjPropertyColWidth {
public:
    CObjPropertyColWidth() = default;
    explicit CObjPropertyColWidth(int propId) : m_nPropertyId(propId) {}
    // The text as Parse reads it.
    CObjPropertyColWidth(int propId, const CString& width);

    bool operator==(const CObjPropertyColWidth& other) const { return m_nPropertyId == other.m_nPropertyId; }

    // "40%" sets the percent (and no pixels), any other text the pixels (and no percent).
    void Parse(const CString& width);
    // "40%", "80", or empty when no width is set.
    CString Format() const;
    bool IsSet() const { return m_nWidth > 0 || m_nPercent > 0; }

    int m_nPropertyId = 0;
    int m_nWidth = -1;   // pixels; -1 not set
    int m_nPercent = 0;  // 0 not set
};
