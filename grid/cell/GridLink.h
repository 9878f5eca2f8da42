#pragma once
// A link found in the text of a cell, where it was drawn, kept for the export of the grid.

#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

class CGridLink {
public:
    CGridLink(const CString& link, const RECT& rect, const CString& source)
        : m_strLink(link)
        , m_rect(rect)
        , m_strSource(source)
    {
    }

    CString m_strLink;
    CRect m_rect;
    CString m_strSource;  // what the caller found the link in
};
