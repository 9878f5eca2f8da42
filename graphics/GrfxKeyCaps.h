#pragma once
// The key caps that menus show for a keyboard shortcut: each key's name in a themed box, "+" between
// them, in the UI font ("Arial" under Wine).

#include "platform/mfc/DC.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

#include <vector>

class CGrfxKeyCaps {
public:
    CGrfxKeyCaps() = default;
    // The empty texts are left out.
    explicit CGrfxKeyCaps(const CString& first, const CString& second = CString(), const CString& third = CString());

    const std::vector<CString>& Keys() const { return m_keys; }

private:
    std::vector<CString> m_keys;
};

// (0, 0) for no keys; else the boxes, the separators and 3 pixels of margin on each side.
CSize MeasureKeyCaps(const CGrfxKeyCaps& keys);
// From the rectangle's left after its margin, each box centred vertically; the DC's font is kept.
void DrawKeyCaps(const CGrfxKeyCaps& keys, CDC* dc, CRect rect, bool disabled);
