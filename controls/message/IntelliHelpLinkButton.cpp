/*
 * Paints the parts of the view that belong to no section and records, while painting, the
 * rectangles the mouse is later tested against. Each Draw stores its rectangle before anything can
 * end it early, so a part that is disabled or outside the painted area still knows its place.
 * State flows in through the enabled and hover flags, and the left button is read at paint time,
 * so a press shows only when the part is repainted. The scroll bar also derives its thumb from the
 * view's scroll info on each paint.
 */
#include "controls/message/IntelliHelpLinkButton.h"

#include "controls/message/IntelliHelpGraphics.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxImageList.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/scrolling/ScrollBars.h"

#include <algorithm>

namespace {

constexpr int kButtonPictureSize = 24;
constexpr int kMinimumThumb = 10;

}  // namespace

CIntelliHelpView::CLinkButton::CLinkButton(CIntelliHelpView* view, int picture)
    : CLink(view, nullptr)
    , m_picture(picture)
{
}

bool CIntelliHelpView::CLinkButton::IsPressed() const
{
    // GetKeyState sets the high bit while the key is down, which makes the returned SHORT
    // negative.
    return hover && ::GetKeyState(VK_LBUTTON) < 0;
}

void CIntelliHelpView::CLinkButton::Draw(CGrfxDC& dc, int left, int top, int right, int bottom)
{
    SetRect(CRect(left, top, right, bottom));
    const CIntelliHelpView& view = *GetView();
    CGrfxImageList* const pictures = enabled ? view.m_buttonImages : view.m_disabledButtonImages;
    const bool pressed = enabled && IsPressed();
    // A pressed button moves its picture one pixel right and down, and the swapped edge colours
    // below make it look sunken.
    const int shift = pressed ? 1 : 0;
    if (pictures)
        pictures->DrawOnDC(dc.m_pDC, m_picture, left + shift, top + shift, kButtonPictureSize, false,
            kHelpNoColor, false, 0);
    if (!enabled || !hover)
        return;
    const COLORREF light = BlendColor(view.m_clrButtonLight.GetRgb(), kHelpWhite, 50);
    const COLORREF dark = BlendColor(view.m_clrButtonDark.GetRgb(), kHelpBlack, 50);
    if (pressed)
        dc.Draw3dRect(left, top, right, bottom, dark, light);
    else
        dc.Draw3dRect(left, top, right, bottom, light, dark);
}

CIntelliHelpView::CLinkScrollArrow::CLinkScrollArrow(CIntelliHelpView* view, bool up)
    : CLinkButton(view, 0)
    , m_up(up)
{
    // Starts disabled, and Draw then shows the greyed picture until something else enables the
    // arrow.
    enabled = false;
}

void CIntelliHelpView::CLinkScrollArrow::Draw(CGrfxDC& dc, int left, int top, int right, int bottom)
{
    SetRect(CRect(left, top, right, bottom));
    if (!CIntelliHelpGraphics::Reaches(dc, GetRect()))
        return;
    CIntelliHelpView& view = *GetView();
    int shift = 0;
    if (!enabled) {
        m_shownPicture = m_up ? 6 : 7;
    } else {
        if (hover) {
            CIntelliHelpGraphics::PaintHighlight(dc, GetRect(), view.GetAccentColor(), 10);
            if (::GetKeyState(VK_LBUTTON) < 0)
                shift = 1;
        }
        // Hovering adds 8 to the plain picture: up goes from 2 to 10, down from 3 to 11. The
        // disabled pair is 6 and 7.
        m_shownPicture = (m_up ? 2 : 3) + (hover ? 8 : 0);
    }
    if (view.m_arrowImages.GetSafeHandle())
        view.m_arrowImages.Draw(dc.m_pDC, m_shownPicture, CPoint(left + shift, top + shift), ILD_TRANSPARENT);
}

CIntelliHelpView::CLinkScrollBar::CLinkScrollBar(CIntelliHelpView* view)
    : CLinkButton(view, 0)
{
    enabled = false;
}

void CIntelliHelpView::CLinkScrollBar::Draw(CGrfxDC& dc, int left, int top, int right, int bottom)
{
    SetRect(CRect(left, top, right, bottom));
    CIntelliHelpView& view = *GetView();
    const CRect track = view.GetScrollTrackRect();
    SCROLLINFO info;
    view.GetScrollInfo(info);
    // The range is inclusive, hence the 1. With positions 0 to 399, a page of 100 and a track 200
    // pixels high, the thumb is 200 * 100 / 400 = 50 long, and position 300 puts its top 150 below
    // the track's.
    const int positions = info.nMax - info.nMin + 1;
    const int trackHeight = track.Height();
    const int length = trackHeight * static_cast<int>(info.nPage) / positions;
    int thumbTop = (info.nPos - info.nMin) * trackHeight / positions + track.top;
    // The top stays at least the minimum thumb above the track's end, so a short thumb at the last
    // position remains large enough to grab; the outer max wins when the track itself is shorter
    // than that.
    thumbTop = std::max(std::min(thumbTop, track.bottom - kMinimumThumb), static_cast<int>(track.top));
    int thumbBottom = std::max(thumbTop + length, thumbTop + kMinimumThumb);
    thumbBottom = std::min(thumbBottom, static_cast<int>(track.bottom));
    // Stored before the early return, because GetHitRect answers this rectangle even when this
    // paint doesn't reach the thumb.
    m_thumb = CRect(track.left + 1, thumbTop, track.right, thumbBottom);
    if (m_thumb.Height() <= 0 || !CIntelliHelpGraphics::Reaches(dc, m_thumb))
        return;

    {
        const CIntelliHelpGraphics graphics(dc);
        Gdiplus::SolidBrush fill(Gdiplus::Color(ArgbFromColorRef(view.m_clrScrollThumb.GetRgb(), 255)));
        dc.DrawRoundRect(nullptr, &fill, m_thumb.left, m_thumb.top, m_thumb.Width() - 1, m_thumb.Height() - 1, 5);
    }
    // A drag keeps the thumb lit even after the mouse has left it.
    if ((enabled && hover) || view.IsDraggingThumb())
        CIntelliHelpGraphics::PaintHighlight(
            dc, CRect(m_thumb.left, m_thumb.top, m_thumb.right, m_thumb.bottom - 1), view.GetAccentColor(), 10);
}
