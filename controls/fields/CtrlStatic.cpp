#include "controls/fields/CtrlStatic.h"

#include "controls/ControlMessages.h"
#include "controls/status/CtrlStatusBar.h"
#include "controls/paint/EtchedFrame.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageList.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/images/ImageList.h"
#include "platform/gdi/TextOutput.h"
#include "platform/ui/painting/PathCompaction.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/controls/ImageList.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Static.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>

namespace {

// The character set of the UI language's fonts.
constexpr UINT kFontCharSetPhrase = 269;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBitmapMask = RGB(255, 0, 255);
constexpr UINT kBlinkInterval = 500;
constexpr UINT kAlternationInterval = 300;

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlStatic, CStatic)

BEGIN_MESSAGE_MAP(CCtrlStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_ENABLE()
    ON_WM_SETTEXT()
    ON_WM_NCPAINT()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_APP_LABEL_SET_TEXT_COLOR, &CCtrlStatic::OnSetTextColorMessage)
END_MESSAGE_MAP()

CCtrlStatic::CCtrlStatic()
    : m_crText(GetThemeColor(THEME_TEXT))
    , m_crBack(GetThemeColor(THEME_WINDOW))
{
}

void CCtrlStatic::SetBkColor(COLORREF colour, int value, bool noBrush)
{
    m_crBack = colour;
    m_nBkValue = value;
    m_bBkNoBrush = noBrush;
    Redraw();
}

void CCtrlStatic::SetTextColor(COLORREF colour)
{
    m_crText = colour;
    Redraw();
}

void CCtrlStatic::SetText(const CString& text)
{
    SetWindowText(text);
    Redraw();
}

void CCtrlStatic::SetBold(bool bold)
{
    m_logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    RecreateFont();
    Redraw();
}

void CCtrlStatic::SetFontName(const CString& face)
{
    std::wcsncpy(m_logFont.lfFaceName, face, LF_FACESIZE - 1);
    m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    RecreateFont();
    Redraw();
}

void CCtrlStatic::SetUnderline(bool underline)
{
    m_logFont.lfUnderline = underline ? 1 : 0;
    RecreateFont();
    Redraw();
}

void CCtrlStatic::SetItalic(bool italic)
{
    m_logFont.lfItalic = italic ? 1 : 0;
    RecreateFont();
    Redraw();
}

void CCtrlStatic::SetFontSize(int size)
{
    const CGrfxFont* const cached = GetGrfxFont(size <= 20 ? size * 10 : size, m_logFont.lfFaceName,
        m_logFont.lfWeight >= FW_BOLD, m_logFont.lfUnderline != 0, m_logFont.lfStrikeOut != 0, m_logFont.lfItalic != 0,
        0);
    LOGFONT sized{};
    cached->screenFont.GetLogFont(&sized);
    m_logFont.lfHeight = sized.lfHeight;
    m_logFont.lfWidth = sized.lfWidth;
    RecreateFont();
    Redraw();
}

void CCtrlStatic::SetStaticEdge(bool edge)
{
    ModifyStyleEx(edge ? 0 : WS_EX_STATICEDGE, edge ? WS_EX_STATICEDGE : 0, SWP_FRAMECHANGED);
}

void CCtrlStatic::SetBorder(bool border)
{
    ModifyStyle(border ? 0 : WS_BORDER, border ? WS_BORDER : 0, SWP_FRAMECHANGED);
}

void CCtrlStatic::SetTransparent(bool transparent)
{
    m_bTransparent = transparent;
    // The style stays once given: an opaque label fills its whole area anyway.
    ModifyStyleEx(0, WS_EX_TRANSPARENT);
    Redraw();
}

void CCtrlStatic::SetBlink(bool blink)
{
    StopTimer();
    m_nBlinkMode = 0;
    if (blink) {
        m_bBlinkPhase = false;
        StartTimer(kBlinkInterval);
        m_nBlinkMode = 1;
    }
}

void CCtrlStatic::SetBlinkAlternate(bool blink)
{
    StopTimer();
    if (blink) {
        m_bBlinkPhase = false;
        StartTimer(kBlinkInterval);
        m_nBlinkMode = 2;
    }
}

void CCtrlStatic::SetClickNotify(bool notify, CWnd* window)
{
    m_bClickNotify = notify;
    m_pNotifyWnd = window;
    ModifyStyle(notify ? 0 : SS_NOTIFY, notify ? SS_NOTIFY : 0);
}

void CCtrlStatic::SetLabelCursor(HCURSOR cursor)
{
    m_hCursor = cursor;
}

void CCtrlStatic::SetStoredValues(int first, int second)
{
    m_nFirstValue = first;
    m_nSecondValue = second;
}

void CCtrlStatic::SetTextAngle(int degrees, bool centred)
{
    m_logFont.lfEscapement = degrees * 10;
    m_logFont.lfOrientation = degrees * 10;
    m_bRotated = centred;
    RecreateFont();
    Redraw();
}

void CCtrlStatic::SetSecondColor(COLORREF colour)
{
    m_crSecond = colour;
}

void CCtrlStatic::SetBitmapId(int id)
{
    m_bBitmap = true;
    m_nBitmapId = id;
}

void CCtrlStatic::SetBitmapName(const CString& name)
{
    m_bBitmap = true;
    m_strBitmapName = name;
    m_nBitmapId = -1;
}

void CCtrlStatic::SetImageList(CImageList* list)
{
    m_pImageList = list;
}

void CCtrlStatic::SetImage(const CGrfxImage& image)
{
    m_image = image;
}

void CCtrlStatic::SetImageTint(COLORREF tint)
{
    m_crImageTint = tint;
}

void CCtrlStatic::SetImageIndex(int index)
{
    m_nImageIndex = index;
    m_bAlternating = false;
    StopTimer();
}

void CCtrlStatic::SetAlternatingImages(int index, int secondIndex)
{
    m_nImageIndex = index;
    m_nSecondImageIndex = secondIndex;
    m_bAlternating = true;
    StopTimer();
    StartTimer(kAlternationInterval);
}

void CCtrlStatic::SetEllipsis(bool ellipsis)
{
    m_bEllipsis = ellipsis;
    Redraw();
}

void CCtrlStatic::SetPathEllipsis(bool ellipsis)
{
    m_bPathEllipsis = ellipsis;
    Redraw();
}

CString CCtrlStatic::GetShownText(CDC& dc, int width) const
{
    CString text;
    GetWindowText(text);
    if (!m_bPathEllipsis)
        return text;
    wchar_t path[MAX_PATH] = {};
    wcsncpy(path, text, MAX_PATH - 1);
    PathCompactPathW(dc, path, static_cast<UINT>(std::max(width, 0)));
    return path;
}

void CCtrlStatic::SetVCenter(bool centre)
{
    m_bVCenter = centre;
    Redraw();
}

void CCtrlStatic::SetHCenter(bool centre)
{
    m_bHCenter = centre;
    Redraw();
}

void CCtrlStatic::Redraw()
{
    if (m_hWnd == nullptr)
        return;
    if (CWnd* const parent = m_bTransparent ? GetParent() : nullptr) {
        const CRect under = RectInParent();
        parent->InvalidateRect(&under);
        parent->UpdateWindow();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CCtrlStatic::RecreateFont()
{
    m_font.DeleteObject();
    m_logFont.lfCharSet = static_cast<BYTE>(GetPhraseInt(kFontCharSetPhrase));
    m_font.CreateFontIndirect(&m_logFont);
}

void CCtrlStatic::PreSubclassWindow()
{
    GetUIFont(false)->screenFont.GetLogFont(&m_logFont);
    RecreateFont();
    CStatic::PreSubclassWindow();
}

void CCtrlStatic::StopTimer()
{
    if (m_bTimerRunning) {
        KillTimer(kTimer);
        m_bTimerRunning = false;
    }
}

void CCtrlStatic::StartTimer(UINT elapse)
{
    SetTimer(kTimer, elapse, nullptr);
    m_bTimerRunning = true;
}

CRect CCtrlStatic::RectInParent() const
{
    CRect rect;
    GetWindowRect(&rect);
    if (const CWnd* const parent = GetParent())
        parent->ScreenToClient(&rect);
    return rect;
}

void CCtrlStatic::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, !m_bTransparent, &paint, client, 0);
    CDC& out = *dc.m_pDC;
    CFont* const previousFont = out.SelectObject(&m_font);
    const COLORREF previousColour = out.GetTextColor();
    if (auto* const bar = dynamic_cast<CCtrlStatusBar*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)))) {
        CRect barRect;
        CRect own;
        bar->GetWindowRect(&barRect);
        GetWindowRect(&own);
        const POINT origin = dc.GetViewportOrg();
        dc.SetViewportOrg(origin.x + barRect.left - own.left, origin.y + barRect.top - own.top);
        bar->DrawPanes(&dc);
        dc.SetViewportOrg(origin.x, origin.y);
    } else if (!m_bTransparent) {
        dc.FillRect(client.left, client.top, client.right, client.bottom, m_crBack);
    }
    const int previousMode = out.SetBkMode(TRANSPARENT);
    out.SetTextColor(m_crText);
    out.SelectObject(&m_font);
    PaintContent(out, client);
    out.SetBkMode(previousMode);
    out.SelectObject(previousFont);
    out.SetTextColor(previousColour);
}

void CCtrlStatic::PaintContent(CDC& dc, const CRect& client)
{
    const bool rightToLeft = g_bRightToLeft;
    UINT format = DT_WORDBREAK;
    if (m_bHCenter)
        format |= DT_CENTER;
    else if (rightToLeft)
        format |= DT_RIGHT;
    if (rightToLeft)
        format |= DT_RTLREADING;

    const int width = client.Width();
    const int height = client.Height();
    const DWORD type = GetStyle() & SS_TYPEMASK;
    if (type == SS_ETCHEDFRAME) {
        DrawEtchedFrame(dc, CRect(-1, 8, width, height - 1));
    } else if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT) {
        DrawEtchedRect(dc, CRect(-1, -1, width, 1));
    } else if (CGrfxImageList* const strip = m_image.GetImageList()) {
        const CSize size = m_image.GetSize();
        const int y = m_bVCenter ? client.CenterPoint().y - size.cy / 2 : 0;
        strip->DrawOnDC(&dc, m_image.GetIndex(), 0, y, size.cx, false, m_crImageTint, false, 0);
    } else if (m_pImageList != nullptr) {
        const int index = m_bAlternating && !m_bBlinkPhase ? m_nSecondImageIndex : m_nImageIndex;
        m_pImageList->Draw(&dc, index, CPoint(0, 0), ILD_TRANSPARENT);
    } else if (m_bBitmap) {
        PaintBitmap(dc);
    } else if (m_bRotated) {
        CString text;
        GetWindowText(text);
        const UINT previousAlign = dc.SetTextAlign(TA_BASELINE);
        const CPoint middle = client.CenterPoint();
        const POINT origin = dc.OffsetViewportOrg(middle.x, middle.y);
        dc.TextOut(0, 0, text);
        dc.SetViewportOrg(origin.x, origin.y);
        dc.SetTextAlign(previousAlign);
    } else {
        PaintText(dc, client, format);
    }
}

void CCtrlStatic::PaintText(CDC& dc, const CRect& client, UINT format)
{
    const CString text = GetShownText(dc, client.Width());
    format |= DT_EXPANDTABS;
    if (m_bPathEllipsis)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE;
    CRect measured = client;
    dc.DrawText(text, &measured, format | DT_CALCRECT);
    if (measured.Height() > client.Height() && m_bEllipsis) {
        format = (format & ~DT_WORDBREAK) | DT_PATH_ELLIPSIS;
        measured = client;
        dc.DrawText(text, &measured, format | DT_CALCRECT);
    }
    CRect area = client;
    if (measured.Height() < client.Height() && m_bVCenter)
        area.top = client.CenterPoint().y - measured.Height() / 2 - 1;
    if (!IsWindowEnabled()) {
        // Embossed: a white copy one pixel down and right under the frame-coloured text.
        CRect embossed = area;
        embossed.OffsetRect(1, 1);
        dc.SetTextColor(kWhite);
        dc.DrawText(text, &embossed, format);
        dc.SetTextColor(GetThemeColor(THEME_FRAME));
    }
    dc.DrawText(text, &area, format);
}

void CCtrlStatic::PaintBitmap(CDC& dc)
{
    CBitmap bitmap;
    const BOOL loaded = m_nBitmapId == -1 ? bitmap.LoadBitmap(m_strBitmapName)
                                          : bitmap.LoadBitmap(static_cast<UINT>(m_nBitmapId));
    BITMAP info{};
    if (!loaded || bitmap.GetBitmap(&info) == 0)
        return;
    CImageList list;
    if (!list.Create(info.bmWidth, info.bmHeight, ILC_COLORDDB | ILC_MASK, 1, 1))
        return;
    list.Add(&bitmap, kBitmapMask);
    list.SetBkColor(kWhite);
    list.Draw(&dc, 0, CPoint(0, 0), ILD_NORMAL);
}

BOOL CCtrlStatic::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlStatic::OnEnable(BOOL)
{
    Invalidate();
}

int CCtrlStatic::OnSetText(LPCTSTR)
{
    // The static's own handling would paint the text in its plain look first.
    SetRedraw(FALSE);
    Default();
    if (CWnd* const parent = m_bTransparent ? GetParent() : nullptr) {
        const CRect under = RectInParent();
        parent->InvalidateRect(&under);
    }
    SetRedraw(TRUE);
    Invalidate();
    return TRUE;
}

void CCtrlStatic::OnNcPaint()
{
    Default();
    if ((GetExStyle() & WS_EX_STATICEDGE) == 0)
        return;
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(&rect);
    rect.OffsetRect(-rect.left, -rect.top);
    DrawEtchedRect(dc, rect);
}

void CCtrlStatic::OnSysColorChange()
{
    Redraw();
}

void CCtrlStatic::OnTimer(UINT_PTR id)
{
    if (id == kTimer) {
        m_bBlinkPhase = !m_bBlinkPhase;
        Redraw();
    }
    Default();
}

BOOL CCtrlStatic::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hCursor == nullptr)
        return static_cast<BOOL>(Default());
    ::SetCursor(m_hCursor);
    return TRUE;
}

void CCtrlStatic::OnLButtonDown(UINT, CPoint)
{
    Default();
    NotifyClick();
}

void CCtrlStatic::OnLButtonDblClk(UINT, CPoint)
{
    Default();
    NotifyClick();
}

void CCtrlStatic::NotifyClick()
{
    if (!m_bClickNotify)
        return;
    if (CWnd* const target = m_pNotifyWnd != nullptr ? m_pNotifyWnd : GetParent())
        target->SendMessage(WM_APP_LABEL_CLICKED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CCtrlStatic::OnSetTextColorMessage(WPARAM wParam, LPARAM)
{
    SetTextColor(static_cast<COLORREF>(wParam));
    return 0;
}
