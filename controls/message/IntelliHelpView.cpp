#include "controls/message/IntelliHelpView.h"

#include "controls/ControlMessages.h"
#include "controls/scroll/ScrollBarResources.h"
#include "controls/status/StatusHintFrame.h"
#include "controls/scroll/WheelSteps.h"
#include "controls/message/IntelliHelpGraphics.h"
#include "controls/message/IntelliHelpLink.h"
#include "controls/message/IntelliHelpLinkButton.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "controls/message/IntelliHelpOwner.h"
#include "controls/message/IntelliHelpPages.h"
#include "controls/message/IntelliHelpSection.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxGradient.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxImageLists.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kButtonImagesId = 20713;
constexpr UINT kDisabledButtonImagesId = 20708;
constexpr UINT kSectionImagesId = 20710;
constexpr UINT kCheckImagesId = 20990;
constexpr UINT kClipboardEditId = 38123;
constexpr UINT_PTR kAutoRepeatTimer = 100;
constexpr UINT kAutoRepeatMilliseconds = 15;
constexpr int kBottomBand = 17;
constexpr int kScrollColumn = 18;
constexpr int kSectionSpacing = 10;
constexpr int kWheelLine = 37;
// Far more columns than any message uses; a placement beyond them stays in the last one.
constexpr int kMaxColumns = 64;

template <class TYPE>
void DeleteAll(CList<TYPE*>& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// A named picture from its key; a colour swatch keeps its colour as the index.
CGrfxImage PictureOf(const CString& key, int index, bool colorSwatch)
{
    CGrfxImage picture;
    if (colorSwatch) {
        picture = CGrfxImage(nullptr, index, 2);
        picture.SetDrawFlag(true);
    } else if (!key.IsEmpty()) {
        picture.SetFromKeyText(key);
    }
    return picture;
}

bool IsSet(const CDataColor& colour)
{
    return colour.GetRgb() != kHelpNoColor;
}

CRect Mirrored(const CRect& rect, int mirror)
{
    return mirror ? CRect(mirror - rect.right, rect.top, mirror - rect.left, rect.bottom) : rect;
}

}  // namespace

LPCTSTR RegisterIntelliHelpClass()
{
    WNDCLASS description{};
    description.style = CS_GLOBALCLASS | CS_DBLCLKS;
    description.lpfnWndProc = &DefWindowProc;
    description.lpszClassName = kIntelliHelpClassName;
    return AfxRegisterClass(&description) ? kIntelliHelpClassName : nullptr;
}

IMPLEMENT_DYNCREATE(CIntelliHelpView, CScrollView)

BEGIN_MESSAGE_MAP(CIntelliHelpView, CScrollView)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_CAPTURECHANGED()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
    ON_WM_CLOSE()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_APP_FADE_STEP, &CIntelliHelpView::OnFadeStep)
    ON_MESSAGE(WM_APP_HELP_LAYOUT, &CIntelliHelpView::OnHelpLayout)
    ON_MESSAGE(WM_APP_HELP_SET_TEXT, &CIntelliHelpView::OnHelpSetText)
    ON_MESSAGE(WM_APP_HELP_SHOW, &CIntelliHelpView::OnHelpShow)
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CIntelliHelpView::OnLanguageChanged)
END_MESSAGE_MAP()

CIntelliHelpView::CIntelliHelpView(int)
    : m_clrLink(23, 0)
    , m_clrScrollThumb(29, 0)
    , m_clrArrow(8, 0)
    , m_buttonImages(FindImageList(kButtonImagesId))
    , m_disabledButtonImages(FindImageList(kDisabledButtonImagesId))
    , m_sectionImages(FindImageList(kSectionImagesId))
    , m_checkImages(FindImageList(kCheckImagesId))
    , m_bRightToLeft(g_bRightToLeft)
{
    SetFontSize(-1);
    Clear();
}

CIntelliHelpView::~CIntelliHelpView()
{
    Clear(true);
}

void CIntelliHelpView::Clear(bool noScrollParts)
{
    DeleteAll(m_sections);
    DeleteAll(m_links);
    DeleteAll(m_checkBoxes);
    m_upArrow = noScrollParts ? nullptr : AddScrollArrow(true);
    m_downArrow = noScrollParts ? nullptr : AddScrollArrow(false);
    m_scrollBar = noScrollParts ? nullptr : AddScrollBar();
    m_pictureCache.clear();
    m_hoveredLink = nullptr;
    m_pointInLink = false;
    m_scrollPos = 0;
    m_autoRepeat = 0;
    m_thumbDrag = false;
}

CIntelliHelpView::CTextSection* CIntelliHelpView::AddTextSection(const CString& title, const CString& body,
    const CGrfxImage& picture, bool boldBody, bool singleLineTitle)
{
    auto* section = new CTextSection(this, title, body, picture, boldBody, singleLineTitle);
    AppendSection(section);
    return section;
}

CIntelliHelpView::CLinkSection* CIntelliHelpView::AddLinkSection(const CString& header)
{
    auto* section = new CLinkSection(this, header);
    AppendSection(section);
    return section;
}

void CIntelliHelpView::AppendSection(CSection* section)
{
    m_sections.AddTail(section);
}

void CIntelliHelpView::AddSections(const CIntelliHelpMarkup& markup)
{
    for (const CIntelliHelpMarkupSection& part : markup.sections) {
        CSection* added = nullptr;
        if (part.kind == CIntelliHelpMarkupSection::Kind::Text) {
            CTextSection* text = AddTextSection(part.title, part.body,
                PictureOf(part.pictureKey, part.pictureIndex, part.colorSwatch), part.boldBody,
                part.singleLineTitle);
            text->SetColorSwatch(part.colorSwatch);
            text->SetTreeNumber(part.treeNumber);
            added = text;
        } else {
            CLinkSection* links = AddLinkSection(part.title);
            links->SetHeaderPicture(part.pictureIndex);
            links->SetColumns(part.columns);
            for (const CIntelliHelpMarkupLink& link : part.links)
                links->AddLink(link.label, link.numberText, PictureOf(link.pictureKey, -1, false), link.bold,
                    link.tipText, link.arrow);
            added = links;
        }
        added->SetPlacement(part.firstColumn, part.extraColumns);
        added->SetLeftToRight(part.leftToRight);
    }
}

CIntelliHelpView::CLinkButton* CIntelliHelpView::AddLinkButton(int picture)
{
    auto* button = new CLinkButton(this, picture);
    m_links.AddTail(button);
    return button;
}

CIntelliHelpView::CLinkScrollArrow* CIntelliHelpView::AddScrollArrow(bool up)
{
    auto* arrow = new CLinkScrollArrow(this, up);
    m_links.AddTail(arrow);
    return arrow;
}

CIntelliHelpView::CLinkScrollBar* CIntelliHelpView::AddScrollBar()
{
    auto* bar = new CLinkScrollBar(this);
    m_links.AddTail(bar);
    return bar;
}

void CIntelliHelpView::SetText(CString text, int, CString* outText)
{
    Clear();
    const CIntelliHelpMarkup markup = CIntelliHelpMarkup::Parse(text);
    m_footer = markup.footer;
    m_footerTicked = markup.footerTicked;
    m_footerBold = markup.footerBold;
    AddSections(markup);
    if (outText)
        *outText = markup.outText;
    if (!m_hWnd)
        return;
    for (POSITION at = m_sections.GetHeadPosition(); at;) {
        CSection* const section = m_sections.GetNext(at);
        if (section->GetKind() == CSection::Kind::Text)
            static_cast<CTextSection*>(section)->CreateTree();
    }
    Invalidate(FALSE);
    LayOutOnce();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    UpdateHover(cursor);
}

void CIntelliHelpView::SetFontSize(int size)
{
    m_fontSize = size > 0 ? size : GetPhraseInt(264);
    if (m_fontSize <= 0)
        m_fontSize = 100;
    const CString faces = GetPhrase(258);
    const struct {
        bool bold, underline, strikeout;
    } kinds[kFontCount] = {{false, false, false}, {true, false, false}, {false, false, true}, {false, true, false},
        {true, true, false}, {true, false, false}, {true, false, false}};
    for (int font = 0; font < kFontCount; ++font)
        m_fonts[font] = &GetGrfxFont(m_fontSize, faces, kinds[font].bold, kinds[font].underline,
            kinds[font].strikeout, false, 0)->screenFont;
}

void CIntelliHelpView::RebuildArrowImages()
{
    BuildScrollArrowImages(m_arrowImages, m_clrArrow.GetRgb(), m_clrScrollThumb.GetRgb());
}

void CIntelliHelpView::ScrollTo(int position)
{
    m_scrollPos = position;
    if (!m_hWnd)
        return;
    Invalidate(FALSE);
    UpdateWindow();
}

void CIntelliHelpView::ScrollBy(int delta)
{
    ScrollTo(std::clamp(m_scrollPos + delta, 0, m_maxScrollPos));
}

CRect CIntelliHelpView::GetScrollTrackRect() const
{
    CRect frame = m_contentRect;
    if (frame.IsRectEmpty() && m_hWnd)
        GetClientRect(&frame);
    const int left = m_bRightToLeft ? frame.left + 3 : frame.right - kScrollColumn;
    return CRect(left, frame.top + 17, left + 15, frame.bottom - 17);
}

void CIntelliHelpView::GetScrollInfo(SCROLLINFO& info) const
{
    const int page = std::max(0, static_cast<int>(GetScrollTrackRect().Height()));
    info = SCROLLINFO{};
    info.cbSize = 0;
    info.nMin = 0;
    info.nMax = m_maxScrollPos + page;
    info.nPage = static_cast<UINT>(page);
    info.nPos = m_scrollPos;
}

void CIntelliHelpView::SendAnswer(int number)
{
    if (m_owner)
        m_owner->OnHelpCommand(this, number);
    if (m_host)
        ::PostMessage(m_host, WM_APP_HELP_ANSWER, static_cast<WPARAM>(number), reinterpret_cast<LPARAM>(this));
}

CIntelliHelpView::CLink* CIntelliHelpView::FindLink(int number) const
{
    for (POSITION at = m_links.GetHeadPosition(); at;) {
        CLink* const link = m_links.GetNext(at);
        if (link->GetSection() && link->GetNumber() == number)
            return link;
    }
    return nullptr;
}

CRect CIntelliHelpView::GetLinkScreenRect(int number) const
{
    const CLink* const link = FindLink(number);
    if (!link || !m_hWnd)
        return CRect(0, 0, 0, 0);
    CRect rect = link->GetRect();
    ClientToScreen(&rect);
    return rect;
}

COLORREF CIntelliHelpView::GetAccentColor() const
{
    if (m_pictureColor != kHelpNoColor)
        return m_pictureColor;
    return m_clrBackground.GetRgb() == GetThemeColor(33) ? GetThemeColor(32) : kHelpNoColor;
}

CIntelliHelpView::CCtrlCheck* CIntelliHelpView::CheckBoxAt(CPoint point) const
{
    for (POSITION at = m_checkBoxes.GetHeadPosition(); at;) {
        CCtrlCheck* const check = m_checkBoxes.GetNext(at);
        if (check->boxRect.PtInRect(point))
            return check;
    }
    return nullptr;
}

CIntelliHelpView::CSection* CIntelliHelpView::SectionAt(CPoint point) const
{
    for (POSITION at = m_sections.GetHeadPosition(); at;) {
        CSection* const section = m_sections.GetNext(at);
        if (section->GetRect().PtInRect(point))
            return section;
    }
    return nullptr;
}

bool CIntelliHelpView::CursorIn(const CRect& rect) const
{
    if (!m_hWnd)
        return false;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (::WindowFromPoint(cursor) != m_hWnd)
        return false;
    ScreenToClient(&cursor);
    return rect.PtInRect(cursor) != FALSE;
}

CGrfxImage& CIntelliHelpView::CachedPicture(const CGrfxImage& picture)
{
    std::unique_ptr<CGrfxImage>& cached = m_pictureCache[picture.GetKeyText()];
    if (!cached) {
        cached = std::make_unique<CGrfxImage>(picture);
        cached->SetSizeClass(m_sectionPictureSize);
        cached->RenderToCache(m_clrBackground.GetRgb(), m_pictureColor);
    }
    return *cached;
}

void CIntelliHelpView::ShowStatusHint(const CString& text) const
{
    if (CStatusHintFrame* const frame = GetThreadStatusHintFrame())
        frame->SetStatusHint(text, CGrfxImage());
}

void CIntelliHelpView::InvalidateLink(const CLink* link)
{
    if (m_hWnd && link)
        InvalidateRect(link->GetRect(), FALSE);
}

void CIntelliHelpView::UpdateHover(CPoint point)
{
    bool valid = false;
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        CPoint screen = point;
        ClientToScreen(&screen);
        valid = client.PtInRect(point) && ::WindowFromPoint(screen) == m_hWnd;
    }
    m_pointInLink = false;
    CLink* const previous = m_hoveredLink;
    for (POSITION at = m_links.GetHeadPosition(); at;) {
        CLink* const link = m_links.GetNext(at);
        if (!link->enabled && !link->hover)
            continue;
        CRect hit = link->GetHitRect();
        hit.IntersectRect(hit, m_contentRect);
        if (valid && link->enabled && hit.PtInRect(point)) {
            m_pointInLink = true;
            if (link != m_hoveredLink || !link->hover) {
                link->hover = true;
                link->highlight = 10;
                m_hoveredLink = link;
                InvalidateLink(link);
            }
        } else if (link == m_hoveredLink || link->hover) {
            link->hover = false;
            link->highlight = 0;
            if (link == m_hoveredLink)
                m_hoveredLink = nullptr;
            InvalidateLink(link);
        }
    }
    const bool changed = m_hoveredLink != previous;
    if (changed) {
        if (m_hoveredLink && !m_hoveredLink->tipText.IsEmpty())
            ShowStatusHint(m_hoveredLink->tipText);
        else if (previous && !previous->tipText.IsEmpty())
            ShowStatusHint(CString());
        if (previous) {
            previous->highlight = 0;
            InvalidateLink(previous);
        }
    }
    if (valid && m_scrollBar && m_scrollBar->enabled && m_scrollBar->GetHitRect().PtInRect(point)) {
        const bool dragging = ::GetKeyState(VK_LBUTTON) < 0;
        ::SetCursor(dragging ? ScrollDragCursor() : ScrollThumbCursor());
    } else if (valid && ::GetCapture() == m_hWnd) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
    if (m_hWnd)
        UpdateWindow();
    if (changed && m_owner)
        m_owner->OnHelpHover(this, m_hoveredLink ? m_hoveredLink->GetNumber() : 0);
}

void CIntelliHelpView::ClearHover()
{
    if (!m_hoveredLink)
        return;
    m_hoveredLink->hover = false;
    m_hoveredLink->highlight = 0;
    if (!m_hoveredLink->tipText.IsEmpty())
        ShowStatusHint(CString());
    m_hoveredLink = nullptr;
    m_pointInLink = false;
    Invalidate(FALSE);
}

void CIntelliHelpView::PaintBackground(CGrfxDC& dc, const CRect& rect)
{
    const COLORREF background = m_clrBackground.GetRgb();
    const COLORREF light = m_clrButtonLight.GetRgb();
    const COLORREF dark = m_clrButtonDark.GetRgb();
    const CRect upper(rect.left, rect.top, rect.right, rect.bottom - kBottomBand);
    if (light == background)
        dc.FillRect(upper.left, upper.top, upper.right, upper.bottom, background);
    else if (!upper.IsRectEmpty())
        dc.GradientFill(upper, light, background, GRADIENT_BOTTOM_TO_TOP, -1);
    const CRect band(rect.left, rect.bottom - kBottomBand, rect.right, rect.bottom);
    if (dark == light || m_picture.GetImageList())
        dc.FillRect(band.left, band.top, band.right, band.bottom, light);
    else
        dc.GradientFill(band, dark, light, GRADIENT_BOTTOM_TO_TOP, -1);
    if (IsSet(m_clrLeftLine))
        dc.FillRect(rect.left, rect.top, rect.left + 1, rect.bottom, m_clrLeftLine.GetRgb());
    if (IsSet(m_clrRightLine))
        dc.FillRect(rect.right - 1, rect.top, rect.right, rect.bottom, m_clrRightLine.GetRgb());
    if (m_picture.GetImageList()) {
        const int width = m_picture.GetSize().cx + 16;
        const CRect column = m_bRightToLeft ? CRect(rect.left, rect.top, rect.left + width, rect.bottom)
                                            : CRect(rect.right - width, rect.top, rect.right, rect.bottom);
        dc.GradientFill(column, light, dark, GRADIENT_LEFT_TO_RIGHT, -1);
    }
}

BOOL CIntelliHelpView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CIntelliHelpView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    RebuildArrowImages();
    if (!m_clipboardEdit.m_hWnd)
        m_clipboardEdit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 10, 10), this, kClipboardEditId);
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    ModifyStyle(0, WS_CLIPCHILDREN);
    // A new view starts the help viewer's pages afresh.
    SetFirstHelpPage(1);
    SetLastHelpPage(0);
    SetCurrentHelpPage(0);
}

void CIntelliHelpView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The buffer covers what is painted: a strip repainted copies no more than the strip.
    CRect bounds;
    dc->GetClipBox(&bounds);
    bounds.IntersectRect(bounds, client);
    if (bounds.IsRectEmpty())
        return;
    CGrfxDC grfx(m_hWnd, true, dc, bounds, 0);
    Paint(grfx);
}

void CIntelliHelpView::LayOutOnce()
{
    CRect client;
    GetClientRect(&client);
    CClientDC screen(nullptr);
    CDC memory;
    CBitmap bitmap;
    if (client.IsRectEmpty() || !memory.CreateCompatibleDC(&screen)
        || !bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()))
        return;
    CBitmap* const previous = memory.SelectObject(&bitmap);
    {
        CGrfxDC grfx(m_hWnd, false, &memory, client, 0);
        Paint(grfx);
    }
    memory.SelectObject(previous);
}

void CIntelliHelpView::Paint(CGrfxDC& dc)
{
    dc.SetTextColor(m_clrTree2.GetRgb());
    CRect content;
    GetClientRect(&content);
    PaintBackground(dc, content);
    if (m_clrButtonDark.GetRgb() != m_clrButtonLight.GetRgb())
        content.bottom -= kBottomBand;
    m_contentRect = content;

    const int mirror = m_bRightToLeft ? content.left + content.right : 0;
    const CRect area(content.left + m_sideMargin, content.top + 2, content.right - kScrollColumn, content.bottom - 2);
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(Mirrored(area, mirror));
    LayOutSections(dc, area, mirror);
    dc.RestoreDC(saved);

    PaintFooter(dc);
    PaintScrollParts(dc);
}

void CIntelliHelpView::LayOutSections(CGrfxDC& dc, CRect area, int mirror)
{
    const int areaHeight = area.Height();
    int boxHeight = 0;
    if (m_picture.GetImageList()) {
        const CSize size = m_picture.GetSize();
        const CRect picture(area.right - 8 - size.cx, area.top + 8, area.right - 8, area.top + 8 + size.cy);
        const CRect drawn = Mirrored(picture, mirror);
        m_picture.GetImageList()->DrawOnDC(
            dc.m_pDC, m_picture.GetIndex(), drawn.left, drawn.top, size.cx, false, m_pictureColor, false, 0);
        boxHeight = size.cy + 16;
        area.right -= size.cx + 16;
        area.left += 8;
        area.top += 8;
    }

    int columns = 1;
    for (POSITION at = m_sections.GetHeadPosition(); at;)
        columns = std::max(columns, std::min(m_sections.GetNext(at)->GetFirstColumn(), kMaxColumns - 1) + 1);
    const int columnWidth = area.Width() / columns;
    const int gap = columns > 1 ? 5 : 0;
    std::vector<int> bottoms(static_cast<size_t>(columns), 0);

    CRect clip;
    dc.GetClipBox(&clip);
    for (POSITION at = m_sections.GetHeadPosition(); at;) {
        CSection* const section = m_sections.GetNext(at);
        const int first = std::min(section->GetFirstColumn(), columns - 1);
        const int last = first + std::min(section->GetExtraColumns(), columns - 1 - first);
        const int above = *std::max_element(bottoms.begin() + first, bottoms.begin() + last + 1);
        const int left = first * columnWidth + area.left;
        const int right = left + (last - first + 1) * columnWidth - gap;
        const int top = area.top - m_scrollPos + above;
        int height = section->GetHeight();
        const bool outside = top > clip.bottom || top + height < clip.top;
        const CRect placed = Mirrored(CRect(left, top, right, top), mirror);
        if (section->GetWidth() != right - left || !outside)
            height = section->Draw(dc, placed.left, top, placed.right, 100000);
        section->SetRect(CRect(placed.left, top, placed.right, top + height));
        const int spacing = at ? kSectionSpacing : 0;
        std::fill(bottoms.begin() + first, bottoms.begin() + last + 1, above + height + spacing);
    }

    const int contentHeight = std::max(*std::max_element(bottoms.begin(), bottoms.end()), boxHeight);
    m_maxScrollPos = std::max(0, contentHeight - areaHeight);
    m_scrollPos = std::min(m_scrollPos, m_maxScrollPos);

    int total = contentHeight + m_topMargin;
    if (m_clrButtonDark.GetRgb() != m_clrButtonLight.GetRgb())
        total += kBottomBand;
    if (total != m_contentHeight) {
        m_contentHeight = total;
        if (m_hWnd)
            PostMessage(WM_APP_HELP_LAYOUT, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
}

void CIntelliHelpView::PaintFooter(CGrfxDC& dc)
{
    if (m_footer.IsEmpty())
        return;
    const CRect& content = m_contentRect;
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SelectFont(GetFont(m_footerBold ? kFontBold : kFontNormal));
    CRect text(content.left + 18, content.bottom - 17, content.right - 34, content.bottom - 1);
    dc.m_pDC->DrawText(m_footer, &text,
        DT_SINGLELINE | DT_NOPREFIX | (m_bRightToLeft ? DT_RIGHT | DT_RTLREADING : DT_LEFT));
    dc.RestoreDC(saved);
    m_footerBox = CRect(content.left + 2, content.bottom - 17, content.left + 18, content.bottom - 1);
    if (m_buttonImages)
        m_buttonImages->DrawOnDC(dc.m_pDC, m_footerTicked ? 6 : 5, m_footerBox.left, m_footerBox.top,
            m_footerBox.Width(), false, kHelpNoColor, false, 0);
}

void CIntelliHelpView::PaintScrollParts(CGrfxDC& dc)
{
    if (!m_upArrow || !m_downArrow || !m_scrollBar)
        return;
    const CRect& content = m_contentRect;
    const int left = m_bRightToLeft ? content.left + 2 : content.right - kScrollColumn;
    m_upArrow->enabled = m_scrollPos >= 1 && content.Height() >= 33;
    m_downArrow->enabled = m_scrollPos < m_maxScrollPos && content.Height() > 32;
    // A track of no height has no positions to drag over.
    m_scrollBar->enabled = (m_upArrow->enabled || m_downArrow->enabled) && GetScrollTrackRect().Height() > 0;
    if (!m_upArrow->enabled && !m_downArrow->enabled)
        return;
    const CRect up(left, content.top + 1, left + 16, content.top + 18);
    const CRect down(left, content.bottom - 17, left + 16, content.bottom - 1);
    m_upArrow->Draw(dc, up.left, up.top, up.right, up.bottom);
    m_downArrow->Draw(dc, down.left, down.top, down.right, down.bottom);
    m_scrollBar->Draw(dc, left, up.bottom + 1, up.right, down.top - 1);
}

void CIntelliHelpView::OnMouseMove(UINT, CPoint point)
{
    if (m_thumbDrag) {
        const CRect track = GetScrollTrackRect();
        if (track.Height() > 0) {
            SCROLLINFO info;
            GetScrollInfo(info);
            const int positions = info.nMax - info.nMin + 1;
            const int position = (point.y - m_grabOffset.y - track.top) * positions / track.Height() + info.nMin;
            ScrollTo(std::clamp(position, 0, m_maxScrollPos));
        }
        return;
    }
    CRect window;
    GetWindowRect(&window);
    CPoint screen = point;
    ClientToScreen(&screen);
    const bool over = window.PtInRect(screen) && ::WindowFromPoint(screen) == m_hWnd && IsWindowEnabled();
    if (over && ::GetCapture() != m_hWnd)
        SetCapture();
    else if (!over && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    UpdateHover(point);
}

int CIntelliHelpView::ArrowStep() const
{
    if (m_autoRepeat > 60)
        return 30;
    return m_autoRepeat > 13 ? 15 : 6;
}

void CIntelliHelpView::OnLButtonDown(UINT, CPoint point)
{
    Default();
    SetFocus();
    if (m_scrollBar && m_scrollBar->enabled && m_scrollBar->GetHitRect().PtInRect(point)) {
        m_thumbDrag = true;
        m_grabOffset = CPoint(point.x - m_scrollBar->GetHitRect().left, point.y - m_scrollBar->GetHitRect().top);
        ::SetCursor(ScrollDragCursor());
        SetCapture();
        return;
    }
    m_pressed = true;
    if (m_pointInLink && m_hoveredLink) {
        if (m_hoveredLink == m_downArrow || m_hoveredLink == m_upArrow) {
            ScrollBy(m_hoveredLink == m_downArrow ? ArrowStep() : -ArrowStep());
            SetTimer(kAutoRepeatTimer, kAutoRepeatMilliseconds, nullptr);
        } else {
            InvalidateLink(m_hoveredLink);
        }
    }
    if (!m_footer.IsEmpty() && m_footerBox.PtInRect(point)) {
        m_footerTicked = !m_footerTicked;
        InvalidateRect(m_footerBox, FALSE);
        if (m_host)
            ::PostMessage(m_host, WM_APP_HELP_START, m_footerTicked ? 1 : 0, 0);
    }
    if (CCtrlCheck* const check = CheckBoxAt(point)) {
        check->ticked = !check->ticked;
        if (check->ticked && check->kind == 2) {
            for (POSITION at = check->section->GetCheckBoxes().GetHeadPosition(); at;) {
                CCtrlCheck* const other = check->section->GetCheckBoxes().GetNext(at);
                if (other != check)
                    other->ticked = false;
            }
        }
        InvalidateRect(check->section->GetRect(), FALSE);
    }
}

void CIntelliHelpView::OnTimer(UINT_PTR id)
{
    if (id != kAutoRepeatTimer)
        return;
    ++m_autoRepeat;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const bool onArrow = (m_upArrow && m_upArrow->GetRect().PtInRect(cursor))
                         || (m_downArrow && m_downArrow->GetRect().PtInRect(cursor));
    if (!onArrow) {
        KillTimer(kAutoRepeatTimer);
        m_autoRepeat = 0;
        return;
    }
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cursor.x, cursor.y));
}

void CIntelliHelpView::OnLButtonUp(UINT, CPoint point)
{
    Default();
    if (m_thumbDrag) {
        m_thumbDrag = false;
        ::ReleaseCapture();
        UpdateHover(point);
        Invalidate(FALSE);
    }
    if (!m_pressed)
        return;
    m_pressed = false;
    UpdateHover(point);
    CLink* const link = m_hoveredLink;
    if (!link)
        return;
    KillTimer(kAutoRepeatTimer);
    m_autoRepeat = 0;
    if (link == m_upArrow || link == m_downArrow || link == m_scrollBar) {
        InvalidateLink(link);
        return;
    }
    if (const int number = link->GetNumber()) {
        InvalidateLink(link);
        SendAnswer(number);
        return;
    }
    link->toggled = !link->toggled;
    Invalidate(FALSE);
    UpdateWindow();
    if (m_scrollPos > m_maxScrollPos)
        ScrollTo(m_maxScrollPos);
}

void CIntelliHelpView::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (::GetKeyState(VK_SHIFT) >= 0 || !m_clipboardEdit.m_hWnd) {
        OnLButtonDown(flags, point);
        return;
    }
    m_clipboardEdit.SetWindowText(L"");
    m_clipboardEdit.Paste();
    CString text;
    m_clipboardEdit.GetWindowText(text);
    text.Replace(L"\\n", L"\n");
    SetText(text);
}

void CIntelliHelpView::OnRButtonUp(UINT, CPoint point)
{
    UpdateHover(point);
    if (!m_host)
        return;
    if (m_hoveredLink) {
        if (m_hoveredLink == m_upArrow || m_hoveredLink == m_downArrow || m_hoveredLink == m_scrollBar)
            return;
        if (const int number = m_hoveredLink->GetNumber())
            ::PostMessage(m_host, WM_APP_START_FILE_MENU, static_cast<WPARAM>(number), reinterpret_cast<LPARAM>(this));
        return;
    }
    if (CSection* const section = SectionAt(point))
        ::PostMessage(
            m_host, WM_APP_START_SERVER_MENU, reinterpret_cast<WPARAM>(section), reinterpret_cast<LPARAM>(this));
}

BOOL CIntelliHelpView::OnMouseWheel(UINT, short delta, CPoint)
{
    ScrollBy(-WheelSteps(delta) * kWheelLine);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    UpdateHover(cursor);
    return TRUE;
}

void CIntelliHelpView::OnCaptureChanged(CWnd*)
{
    Default();
    ClearHover();
}

void CIntelliHelpView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const HWND self = m_hWnd;
    // A parent that answers the key is closing, and may have closed the view's window with itself.
    CWnd* const parent = GetParent();
    if ((parent != nullptr && parent->SendMessage(WM_APP_HELP_KEY, key, MAKELPARAM(repeat, flags)) != 0)
        || !::IsWindow(self))
        return;
    if (key == VK_ESCAPE && m_escapeAnswer != 0)
        SendAnswer(m_escapeAnswer);
    else if (key == VK_RETURN && m_enterAnswer != 0)
        SendAnswer(m_enterAnswer);
}

UINT CIntelliHelpView::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CIntelliHelpView::OnSize(UINT, int, int)
{
    Default();
    if (m_scrollPos > m_maxScrollPos) {
        ScrollTo(m_maxScrollPos);
    } else {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CIntelliHelpView::OnKillFocus(CWnd* newWindow)
{
    Default();
    if (CWnd* const parent = GetParent())
        parent->SendMessage(WM_APP_HELP_FOCUS_LOST, reinterpret_cast<WPARAM>(newWindow ? newWindow->m_hWnd : nullptr));
}

void CIntelliHelpView::OnClose()
{
    if (CWnd* const parent = GetParent())
        parent->SendMessage(WM_CLOSE);
}

int CIntelliHelpView::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_ACTIVATE;
}

LRESULT CIntelliHelpView::OnFadeStep(WPARAM link, LPARAM level)
{
    for (POSITION at = m_links.GetHeadPosition(); at;) {
        CLink* const own = m_links.GetNext(at);
        if (reinterpret_cast<WPARAM>(own) != link)
            continue;
        own->highlight = static_cast<int>(level);
        InvalidateLink(own);
        UpdateWindow();
        break;
    }
    return 0;
}

LRESULT CIntelliHelpView::OnHelpLayout(WPARAM view, LPARAM)
{
    if (CWnd* const parent = GetParent())
        parent->PostMessage(WM_APP_HELP_LAYOUT, view, 0);
    return 0;
}

LRESULT CIntelliHelpView::OnHelpSetText(WPARAM text, LPARAM)
{
    const std::unique_ptr<CString> markup(reinterpret_cast<CString*>(text));
    if (markup)
        SetText(*markup);
    return 0;
}

LRESULT CIntelliHelpView::OnHelpShow(WPARAM host, LPARAM)
{
    m_host = reinterpret_cast<HWND>(host);
    const CString page = ReadHelpPage(GetCurrentHelpPage());
    if (CWnd* parent = GetParent())
        parent->ShowWindow(SW_SHOW);
    SetText(page);
    return 1;
}

LRESULT CIntelliHelpView::OnLanguageChanged(WPARAM, LPARAM)
{
    m_bRightToLeft = g_bRightToLeft;
    Invalidate(FALSE);
    return 0;
}
