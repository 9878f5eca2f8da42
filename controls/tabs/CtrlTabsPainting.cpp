#include "controls/tabs/CtrlTabs.h"

#include "controls/tabs/CtrlTabsBackground.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxTextWithNote.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/mfc/DC.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int kLabelInset = 8;
constexpr int kButtonTabInset = 4;
constexpr int kMinHoverWidth = 16;
constexpr int kHotButtonTab = 3;
constexpr int kNewTabGlyph = 24;
constexpr int kNewTabHotGlyph = 26;
constexpr int kLockedGlyph = 45;
constexpr int kUnlockedGlyph = 46;
constexpr int kLockHotGlyph = 47;
constexpr int kHotGlyph = 2;
constexpr int kDisabledGlyph = 1;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The three passes: unselected, selected, active.
enum Pass { kUnselected, kSelected, kActive };

void DrawLine(CGrfxDC& dc, int x, int x2, int y, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    CGdiObject* const before = dc.SelectObject(&pen);
    dc.MoveTo(x, y);
    dc.LineTo(x2, y);
    dc.SelectObject(before);
}

}  // namespace

void CCtrlTabs::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
    Gdiplus::Graphics* const previousGraphics = dc.SetGraphics(&graphics);
    const int saved = dc.SaveDC();

    PaintBackground(dc, client);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF previousText = dc.GetTextColor();

    for (const DWORD group : {kRightGroup, kLeftGroup})
        for (DWORD bits = group; bits != 0; bits &= bits - 1) {
            const DWORD bit = bits & (~bits + 1);
            if ((m_dwButtons & bit) == 0) {
                SetToolPlace(static_cast<int>(bit << 8), kNoPlace);
                continue;
            }
            DrawStripButton(dc, bit);
            CRect rect;
            GetButtonRect(bit, &rect);
            SetToolPlace(static_cast<int>(bit << 8), rect);
        }

    if (const int last = GetLastVisibleTab(); m_bBaseLine && last != -1) {
        const CRect box = GetTabRect(last);
        const int y = m_bUpright ? client.bottom - 1 : 0;
        if (m_bRightToLeft)
            DrawLine(dc, client.left, box.left, y, GetThemeColor(THEME_LINE));
        else
            DrawLine(dc, box.right, client.right, y, GetThemeColor(THEME_LINE));
    }

    CRect area;
    CalcTabArea(&area);
    dc.IntersectClipRect(area);
    std::vector<int> unselected;
    std::vector<int> selected;
    for (int index = GetTabCount() - 1; index >= 0; --index)
        if (!GetTab(index).m_bSelected && !(m_bActiveTab && index == m_nActiveTab))
            unselected.push_back(index);
    for (int index = 0; index < GetTabCount(); ++index)
        if (GetTab(index).m_bSelected && !(m_bActiveTab && index == m_nActiveTab))
            selected.push_back(index);
    CGdiObject* const previousBrush = dc.SelectObject(&m_brushes[kUnselected]);
    CGdiObject* const previousPen = dc.SelectObject(&m_pens[kUnselected]);
    CFont* const previousFont = dc.SelectFont(&m_fonts[kUnselected]);
    PaintPass(dc, kUnselected, unselected);
    PaintPass(dc, kSelected, selected);
    if (m_bActiveTab && m_nActiveTab >= 0 && m_nActiveTab < GetTabCount())
        PaintPass(dc, kActive, {m_nActiveTab});

    dc.SelectObject(previousBrush);
    dc.SelectObject(previousPen);
    dc.SelectFont(previousFont);
    dc.SetTextColor(previousText);
    dc.SetBkMode(previousMode);
    dc.RestoreDC(saved);
    dc.RestoreGraphics(previousGraphics);
}

bool CCtrlTabs::ParentPaintsBackground() const
{
    return dynamic_cast<CCtrlTabsBackground*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) != nullptr;
}

void CCtrlTabs::PaintBackground(CGrfxDC& dc, const CRect& client)
{
    if (!m_bButtonTabs) {
        const COLORREF fill = m_bFlatLook ? GetThemeColor(THEME_LINE) : m_crBackground;
        dc.FillRect(client.left, client.top, client.right, client.bottom, fill);
        return;
    }
    CWnd* const parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    auto* const painter = dynamic_cast<CCtrlTabsBackground*>(parent);
    if (painter == nullptr) {
        dc.FillRect(client.left, client.top, client.right, client.bottom, GetThemeColor(THEME_WINDOW));
        return;
    }
    // The parent paints in its own coordinates: its origin goes where this strip's corner lies on it.
    POINT corner{0, 0};
    MapWindowPoints(parent, &corner, 1);
    const POINT origin = dc.GetViewportOrg();
    dc.SetViewportOrg(origin.x - corner.x, origin.y - corner.y);
    painter->PaintBackground(dc);
    dc.SetViewportOrg(origin.x, origin.y);
}

void CCtrlTabs::PaintPass(CGrfxDC& dc, int pass, const std::vector<int>& tabs)
{
    dc.SelectObject(&m_brushes[pass]);
    dc.SelectObject(&m_pens[pass]);
    dc.SelectFont(&m_fonts[pass]);
    dc.SetTextColor(m_crText[pass]);
    for (const int index : tabs) {
        CRgn region;
        GetTabRegion(index, region);
        DrawTab(dc, index, region);
    }
}

void CCtrlTabs::SetToolPlace(int tool, const CRect& rect)
{
    if (m_tip.m_hWnd == nullptr)
        return;
    const CRect place = rect.IsRectEmpty() ? CRect(kNoPlace) : rect;
    m_tip.SetToolRect(this, tool, place.left, place.top, place.right, place.bottom);
}

void CCtrlTabs::DrawTab(CGrfxDC& dc, int index, CRgn& region)
{
    CCtrlTabsTab& tab = GetTabRecord(index);
    if (!tab.m_bVisible) {
        SetToolPlace(index + 1, kNoPlace);
        return;
    }
    CRect rect;
    region.GetRgnBox(&rect);
    if (!m_bUpright)
        --rect.bottom;
    const bool active = m_bActiveTab && index == m_nActiveTab;
    const bool highlighted = (active || tab.m_bSelected) && !tab.m_bDisabled;
    const int hover = tab.m_button.m_hoverLevel;
    COLORREF text = GetThemeColor(THEME_TEXT);
    const int corners = m_bUpright ? 2 : 4;

    if (highlighted || m_bFlatLook) {
        // Opaque at the tip, fading towards the strip; a hanging tab on the mode strip in a light theme
        // the other way round.
        const bool opaqueTop = m_bUpright || (ParentPaintsBackground() && !DarkThemeActive);
        const COLORREF light = GetThemeColor(THEME_GRADIENT_LIGHT);
        Gdiplus::Color top(ArgbFromColorRef(light, opaqueTop ? 255 : 0));
        Gdiplus::Color bottom(ArgbFromColorRef(light, opaqueTop ? 0 : 255));
        if (m_bAccentSelection && highlighted) {
            const Gdiplus::Color accent(ArgbFromColorRef(GetThemeColor(THEME_WINDOW_SOFT), 255));
            const Gdiplus::Color white(ArgbFromColorRef(kWhite, 255));
            top = m_bUpright ? accent : white;
            bottom = m_bUpright ? white : accent;
            text = GetThemeColor(THEME_EDIT_TEXT);
        }
        if (highlighted) {
            Gdiplus::LinearGradientBrush gradient(
                Gdiplus::Point(0, rect.top - 1), Gdiplus::Point(0, rect.bottom + 1), top, bottom);
            dc.DrawTab(nullptr, &gradient, rect.left, rect.top, rect.Width(), rect.Height(), corners, false);
        }
        if (m_bFlatLook) {
            Gdiplus::Pen outline(Gdiplus::Color(ArgbFromColorRef(GetThemeColor(THEME_LINE), 255)), 1);
            Gdiplus::SolidBrush fill(Gdiplus::Color(ArgbFromColorRef(GetThemeColor(THEME_WINDOW), 255)));
            dc.DrawTab(&outline, highlighted ? nullptr : &fill, rect.left + 1, rect.top, rect.Width() - 2,
                rect.Height(), corners, false);
        }
    }

    const bool hoverDrawn = hover >= 1 && !tab.m_bDisabled
        && (!tab.m_bSelected || m_bClickDeactivates || IsTabMarked(index)) && rect.Width() >= kMinHoverWidth;
    if (hoverDrawn) {
        Gdiplus::GraphicsPath outline;
        CGrfxDC::AddTabPath(&outline, rect.left, rect.top, rect.Width(), rect.Height(), corners);
        dc.PaintThemedElement(nullptr, nullptr, MakeGdipRect(rect.left, rect.top, rect.right, rect.bottom), false, 6,
            false, false, false, hover, &outline);
        text = BlendColor(text, GetThemeColor(THEME_WHITE), hover * 10);
    }

    if (tab.IsNewTab())
        SetToolPlace(kNewTabTool, rect);
    if (!(tab.m_tip == CDataStringID()))
        SetToolPlace(index + 1, rect);

    if (m_bButtonTabs) {
        CRect face = rect;
        face.DeflateRect(kButtonTabInset, 0);
        const int level = tab.m_button.m_hoverLevel;
        tab.m_button.m_hoverLevel = 0;
        const bool hot = (hoverDrawn && hover >= kHotButtonTab) || (highlighted && DarkThemeActive);
        tab.m_button.Draw(dc, face, false, tab.m_bDisabled, hot);
        tab.m_button.m_hoverLevel = level;
    } else {
        DrawTabLabel(dc, tab, rect, text, hoverDrawn, highlighted);
    }

    if (m_bBaseLine && (!tab.m_bSelected || m_bBaseLineUnderSelected || m_bAccentSelection)) {
        CRect box;
        region.GetRgnBox(&box);
        POINT points[4];
        GetTabCorners(index, points);
        const int y = m_bUpright ? box.bottom - 1 : box.top;
        const bool accent = tab.m_bSelected && m_bAccentSelection;
        DrawLine(dc, points[0].x, points[3].x, y, accent ? kWhite : GetThemeColor(THEME_LINE));
        if (accent) {
            dc.SetPixel(points[0].x, y, GetThemeColor(THEME_LINE));
            dc.SetPixel(points[3].x - 1, y, GetThemeColor(THEME_LINE));
        }
    }
}

void CCtrlTabs::DrawTabLabel(
    CGrfxDC& dc, CCtrlTabsTab& tab, CRect rect, COLORREF text, bool hoverDrawn, bool highlighted)
{
    const CGrfxImage& icon = tab.m_button.m_image;
    const bool hasIcon = !tab.IsNewTab() && icon.GetImageList() != nullptr && icon.GetIndex() >= 0;
    if (tab.IsNewTab()) {
        if (!rect.IsRectEmpty() && m_imageList.GetSafeHandle() != nullptr) {
            const CPoint centre = rect.CenterPoint();
            m_imageList.Draw(dc.m_pDC, hoverDrawn ? kNewTabHotGlyph : kNewTabGlyph,
                CPoint(centre.x - 5, centre.y - 4), ILD_TRANSPARENT);
        }
    } else if (hasIcon) {
        const CSize size = icon.GetSize();
        const int x = g_bRightToLeft ? rect.right - kLabelInset - size.cx : rect.left + kLabelInset;
        icon.GetImageList()->DrawOnDC(dc.m_pDC, icon.GetIndex(), x, rect.top + (rect.Height() - size.cy) / 2, size.cx,
            hoverDrawn, static_cast<COLORREF>(-1), false, 0);
        if (g_bRightToLeft)
            rect.right -= size.cx + kIconGap;
        else
            rect.left += size.cx + kIconGap;
    }

    CRect area;
    CalcTabArea(&area);
    const int left = rect.left + (g_bRightToLeft ? kLabelInset + 1 : kLabelInset);
    const int top = m_bUpright ? 1 : area.top;
    const CRect label(left, top, left + rect.Width() - 2 * kLabelInset, top + rect.Height());
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (!hasIcon)
        flags |= DT_CENTER;
    else
        flags |= g_bRightToLeft ? DT_RIGHT : DT_LEFT;
    const COLORREF note = hoverDrawn || (highlighted && DarkThemeActive) ? 0 : GetThemeColor(THEME_TEXT_ACCENT);
    const COLORREF before = dc.SetTextColor(text);
    DrawTextWithNote(dc.m_pDC, tab.m_strLabel, label, flags, note);
    dc.SetTextColor(before);
}

int CCtrlTabs::ButtonGlyph(DWORD bit, bool disabled, bool hover) const
{
    if (bit == kLock) {
        if (hover)
            return kLockHotGlyph;
        if (m_bLocked)
            return DarkThemeActive ? kLockHotGlyph : kLockedGlyph;
        return kUnlockedGlyph;
    }
    const bool mirrored = m_bRightToLeft != FALSE;
    int base = -1;
    switch (bit) {
    case kScrollLeft: base = mirrored ? 3 : 0; break;
    case kScrollRight: base = mirrored ? 0 : 3; break;
    case kClose: base = 6; break;
    case kSplitHorizontally: base = 9; break;
    case kSplitVertically: base = 12; break;
    case kBack: base = mirrored ? 18 : 15; break;
    case kForward: base = mirrored ? 15 : 18; break;
    case kRotate: base = 27; break;
    case kFullScreen:
        if (m_bFullScreenButton)
            base = m_bFullScreen ? 33 : 30;
        else if (m_bMaximizeButton)
            base = m_bFullScreen ? 57 : 54;
        break;
    case kSettings: base = 36; break;
    case kZoomIn: base = 39; break;
    case kZoomOut: base = 42; break;
    case kMerge: base = m_bMergeState ? 51 : 48; break;
    case kSplitCells: base = m_bSplitCellsState ? 60 : 63; break;
    case kToday:
    case kTomorrow: base = 66; break;
    case kThisWeek:
    case kNextWeek: base = 69; break;
    case kThisMonth:
    case kNextMonth: base = 72; break;
    case kAvailability: base = g_bRightToLeft ? 78 : 75; break;
    default: break;
    }
    if (base == -1)
        return -1;
    return base + (disabled ? kDisabledGlyph : hover ? kHotGlyph : 0);
}

void CCtrlTabs::DrawStripButton(CGrfxDC& dc, DWORD bit)
{
    const bool disabled = (m_dwDisabledButtons & bit) != 0;
    CRect rect;
    GetButtonRect(bit, &rect);
    const int hover = ButtonHover(bit);
    if (hover > 0 && !disabled) {
        const Gdiplus::ARGB close = ArgbFromColorRef(GetThemeColor(THEME_CLOSE_HOT), 255);
        dc.PaintThemedElement(nullptr, bit == kClose ? &close : nullptr,
            Gdiplus::Rect(rect.left, rect.top + 1, rect.Width(), rect.Height() - 1), false, 6, false, false, false,
            hover, nullptr);
    }
    const bool pushed = m_nPressedButton == bit && hover > 0 && !disabled;
    const int x = (rect.left + rect.right) / 2 - kGlyphWidth / 2 + (pushed ? 1 : 0);
    const int y = (rect.top + rect.bottom - kGlyphHeight) / 2 + (pushed ? 1 : 0);
    // The lock shows its state rather than whether it acts.
    const int glyph = ButtonGlyph(bit, disabled && bit != kLock, hover > 0 && !disabled);
    if (glyph != -1 && m_imageList.GetSafeHandle() != nullptr)
        m_imageList.Draw(dc.m_pDC, glyph, CPoint(x, y), ILD_TRANSPARENT);
    if (m_bBaseLine)
        DrawLine(dc, rect.left, rect.right, m_bUpright ? rect.bottom - 1 : rect.top, GetThemeColor(THEME_LINE));
}
