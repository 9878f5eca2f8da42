/*
 * Draws a conflict's marks either as one strip of colour segments or as two boxes joined by an
 * arrow. The visible marks are counted first, since the count both helps to choose the form and
 * divides the strip. The static entry function takes the data directly, so that the same drawing
 * serves callers other than the cell.
 */
#include "grid/list/ListCtrlConflicts.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "schedule/conflicts/ListConflictsData.h"

#include <utility>

IMPLEMENT_DYNAMIC(CListCtrlConflicts, CListMarkerStatic)

namespace {

constexpr COLORREF kSeparator = RGB(255, 0, 0);
constexpr COLORREF kUnpainted = RGB(255, 255, 255);

COLORREF ColourOf(const CListConflictsData::CMark& mark)
{
    return mark.m_color ? mark.m_color->GetRgb() : kUnpainted;
}

bool IsStripKind(int kind, int visible)
{
    // A single visible mark takes the strip whatever the kind, filling it with one segment.
    return (kind & 0x4000) != 0 || (kind & 8) != 0 || kind == 2 || kind == 1024 || kind == 2048 || visible == 1;
}

void DrawStrip(CDC* dc, const CRect& rect, const CListConflictsData& data, int visible)
{
    const int width = rect.Width() - 6;
    const int height = rect.Height() - 3;
    // The caller has ruled out a count of zero, which would divide by zero here.
    const int segment = width / visible;
    const int remainder = width % visible;
    const int y = rect.top + 1;
    int x = rect.left + 3;
    bool first = true;
    for (int i = 0; i < data.GetColorCount(); ++i) {
        const CListConflictsData::CMark& mark = data.GetMark(i);
        if (mark.m_hidden)
            continue;
        const int w = i < remainder ? segment + 1 : segment;
        dc->FillSolidRect(x, y, w, height, mark.m_blocked ? GetThemeColor(THEME_WINDOW) : ColourOf(mark));
        // Two columns of alternate pixels form a dotted separator between neighbours. The flag,
        // not the index, tells the first segment, because the marks before it may be hidden.
        if (!first) {
            for (int dot = y; dot < y + height; dot += 2)
                dc->SetPixelV(x, dot, kSeparator);
            for (int dot = y + 1; dot < y + height; dot += 2)
                dc->SetPixelV(x - 1, dot, kSeparator);
        }
        first = false;
        x += w;
    }
    // Drawn last, since the outline's top and bottom lines cover the first and last rows of the
    // segments.
    CPen pen(PS_SOLID, 1, GetThemeColor(THEME_LINE));
    CPen* const before = dc->SelectObject(&pen);
    dc->MoveTo(rect.left + 2, rect.top + 1);
    dc->LineTo(rect.right - 3, rect.top + 1);
    dc->LineTo(rect.right - 3, rect.bottom - 3);
    dc->LineTo(rect.left + 2, rect.bottom - 3);
    dc->LineTo(rect.left + 2, rect.top + 1);
    dc->SelectObject(before);
}

void DrawBox(CDC* dc, CRect box, COLORREF colour)
{
    // The whole box is filled in the line colour first; the smaller fill leaves a one-pixel border
    // of it.
    dc->FillSolidRect(&box, GetThemeColor(THEME_LINE));
    box.DeflateRect(1, 1);
    dc->FillSolidRect(&box, colour);
}

void DrawComparedBoxes(CDC* dc, CRect rect, const CListConflictsData& data, bool swap)
{
    rect.DeflateRect(3, 1);
    // A rectangle 66 wide becomes 60 here, so half is 25 and the boxes stand at 3..28 and 38..63
    // with a gap of 10 for the arrow.
    const int half = rect.Width() / 2 - 5;
    const CRect left(rect.left, rect.top + 1, rect.left + half, rect.bottom - 3);
    const CRect right(rect.right - half, rect.top + 1, rect.right, rect.bottom - 3);
    COLORREF first = ColourOf(data.GetMark(0));
    COLORREF second = ColourOf(data.GetMark(1));
    // Only the colours change places; the arrow goes on pointing right.
    if (swap)
        std::swap(first, second);
    DrawBox(dc, left, first);
    DrawBox(dc, right, second);
    const int cy = (left.top + left.bottom) / 2;
    dc->FillSolidRect(left.right + 1, cy, right.left - 2 - (left.right + 1), 1, kSeparator);
    // These two columns, 3 and then 5 pixels high, widen the line leftwards into an arrow head.
    dc->FillSolidRect(right.left - 4, cy - 2, 1, 3, kSeparator);
    dc->FillSolidRect(right.left - 5, cy - 3, 1, 5, kSeparator);
}

}  // namespace

CListCtrlConflicts::CListCtrlConflicts(CGXGridCore* grid)
    : CListMarkerStatic(grid)
{
}

void CListCtrlConflicts::DrawMarker(CDC* dc, const CRect& rect, const CGXItemData& data)
{
    DrawConflictStrip(dc, rect, data.GetRecord<CListConflictsData>(), false);
}

void CListCtrlConflicts::DrawConflictStrip(CDC* dc, const CRect& rect, const CListConflictsData* data, bool swap)
{
    if (!data)
        return;
    int visible = 0;
    for (int i = 0; i < data->GetColorCount(); ++i)
        visible += data->GetMark(i).m_hidden ? 0 : 1;
    // Leaves the cell without even an empty outline when all marks are hidden.
    if (visible == 0)
        return;
    const CRect inner(rect.left + 1, rect.top + 2, rect.right - 1, rect.bottom - 1);
    // The strip is tested first, so the boxes need a kind outside it and two marks to read; other
    // data draws nothing.
    if (IsStripKind(data->GetKind(), visible))
        DrawStrip(dc, inner, *data, visible);
    else if (data->GetKind() == kComparedKind && data->GetColorCount() >= 2)
        DrawComparedBoxes(dc, inner, *data, swap);
}
