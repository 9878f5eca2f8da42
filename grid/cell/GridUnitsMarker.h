#pragma once
// A small block of content that the grid's owner places over a span in units, grouped with others by
// its key. The grid knows it as CGridBase::CUnitsMarker and owns every one it holds.

#include "grid/cell/GridInnerTextCell.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

class CGridUnitsMarker {
public:
    // The span is written into the copy of the content.
    CGridUnitsMarker(const CString& key, const CRect& span, const CGridInnerTextCell& content, bool clickable)
        : m_key(key)
        , m_content(content)
        , m_bClickable(clickable)
    {
        m_content.m_span = span;
    }

    CString m_key;
    CGridInnerTextCell m_content;
    bool m_bClickable;
};
