#include "graphics/GrfxKeyCaps.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSize.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/GdiObject.h"

#include <algorithm>

namespace {

constexpr int kBoxPaddingX = 14;
constexpr int kBoxPaddingY = 4;
constexpr int kMargin = 3;

CFont* KeyCapFont()
{
    if (!RunningOnWine)
        return &GetUIFont(false)->screenFont;
    CGrfxFontDesc arial;
    arial.face = L"Arial";
    return &GetGrfxFontByDesc(arial)->screenFont;
}

CSize BoxSize(const CString& key)
{
    const CSize text = CalcTextSize(KeyCapFont(), key, -1, nullptr);
    return CSize(text.cx + kBoxPaddingX, text.cy + kBoxPaddingY);
}

int SeparatorWidth()
{
    return CalcTextSize(KeyCapFont(), L"+", -1, nullptr).cx + kBoxPaddingX / 2;
}

}  // namespace

CGrfxKeyCaps::CGrfxKeyCaps(const CString& first, const CString& second, const CString& third)
{
    for (const CString* key : {&first, &second, &third}) {
        if (!key->IsEmpty())
            m_keys.push_back(*key);
    }
}

CSize MeasureKeyCaps(const CGrfxKeyCaps& keys)
{
    if (keys.Keys().empty())
        return CSize(0, 0);
    CSize total(0, 0);
    for (const CString& key : keys.Keys()) {
        const CSize box = BoxSize(key);
        total.cx += box.cx;
        total.cy = std::max(total.cy, box.cy);
    }
    total.cx += SeparatorWidth() * static_cast<int>(keys.Keys().size() - 1) + 2 * kMargin;
    return total;
}

void DrawKeyCaps(const CGrfxKeyCaps& keys, CDC* dc, CRect rect, bool disabled)
{
    rect.DeflateRect(kMargin, kMargin);
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    const COLORREF text = GetThemeColor(THEME_TEXT);
    CFont* previousFont = dc->SelectObject(KeyCapFont());
    CPen outline(PS_SOLID, 1, GetThemeColor(THEME_ACCENT));
    CBrush fill(frame);
    CPen* previousPen = dc->SelectObject(&outline);
    CBrush* previousBrush = dc->SelectObject(&fill);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF previousColor = dc->SetTextColor(disabled ? BlendColor(text, frame, 50) : text);
    const int separator = SeparatorWidth();
    int x = rect.left;
    for (size_t i = 0; i < keys.Keys().size(); ++i) {
        const CString& key = keys.Keys()[i];
        const CSize size = BoxSize(key);
        const int top = rect.top + (rect.Height() - size.cy) / 2;
        CRect box(x, top, x + size.cx, top + size.cy);
        dc->Rectangle(box.left, box.top, box.right, box.bottom);
        dc->DrawText(key, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        x = box.right;
        if (i + 1 < keys.Keys().size()) {
            CRect plus(x, rect.top, x + separator, rect.bottom);
            dc->DrawText(CString(L"+"), &plus, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            x = plus.right;
        }
    }
    dc->SetTextColor(previousColor);
    dc->SetBkMode(previousMode);
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousPen);
    dc->SelectObject(previousFont);
}
