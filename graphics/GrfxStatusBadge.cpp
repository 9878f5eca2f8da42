#include "graphics/GrfxStatusBadge.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

#include <optional>

namespace {

struct BadgeLook {
    int shift = 0;  // how far the text rectangle moves left
    std::optional<COLORREF> outline;
    std::optional<COLORREF> fill;
};

// The statuses shown as a bar of their percentage, -2 as a full one.
bool ShowsBar(int status)
{
    return status == -2 || (status >= 0 && status < 100);
}

BadgeLook LookOf(int status, bool selected)
{
    if (ShowsBar(status))
        return {1, RGB(101, 177, 255), RGB(255, 255, 255)};
    switch (status) {
    case -3:
        return {1, RGB(92, 168, 92), RGB(149, 231, 149)};
    case -7:
        return {1, RGB(173, 173, 173), RGB(223, 223, 223)};
    case -4:
        return {2, GetThemeColor(selected ? THEME_ACCENT : THEME_FRAME_OR_SOFT),
            GetThemeColor(selected ? THEME_FRAME : THEME_PANE_BACK_LIGHT)};
    case -6:
        return {2, std::nullopt, std::nullopt};
    case -5:
        return {2, selected ? RGB(128, 0, 0) : RGB(247, 171, 181), selected ? RGB(255, 0, 0) : RGB(255, 227, 227)};
    case 100:
        return {1, RGB(128, 200, 128), RGB(192, 255, 192)};
    default:
        if (status > 100)
            return {1, RGB(229, 83, 83), RGB(255, 192, 192)};
        return {};
    }
}

}  // namespace

void PaintStatusBadge(CDC* dc, RECT* rect, int status, bool selected, bool fromRight)
{
    if (!dc || !rect || (status == -6 && !selected))
        return;
    const RECT given = *rect;
    CRect box(given.left + 2, given.top + 1, given.right - 2, given.bottom - 2);
    const BadgeLook look = LookOf(status, selected);
    *rect = RECT{given.left + 2 - look.shift, given.top, given.right - 2 - look.shift, given.bottom - 1};

    if (ShowsBar(status)) {
        CBrush outline(*look.outline);
        dc->FrameRect(&box, &outline);
        box.DeflateRect(1, 1);
        dc->FillSolidRect(&box, *look.fill);
        CRect filled = box;
        if (status >= 0) {
            const int width = box.Width() * status / 100;
            if (fromRight)
                filled.left = filled.right - width;
            else
                filled.right = filled.left + width;
        }
        dc->FillSolidRect(&filled, RGB(192, 222, 255));
    } else if (look.outline) {
        dc->FillSolidRect(&box, *look.outline);
        box.DeflateRect(1, 1);
        dc->FillSolidRect(&box, *look.fill);
    }

    if (!selected)
        dc->SetTextColor(GetThemeColor(THEME_EDIT_TEXT));
    else if (status == -4)
        dc->SetTextColor(GetThemeColor(THEME_TEXT));
    else if (status == -5)
        dc->SetTextColor(RGB(255, 255, 255));
}
