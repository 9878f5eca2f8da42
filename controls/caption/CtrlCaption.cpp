/*
 * Runs a strip of buttons, drop fields, colour pickers and edits, each held by its id in a map
 * that owns it. An element keeps the rectangle asked for, the one the layout gives it and the one
 * its window gets; RecalcLayout works from the first to the second, and Place mirrors and applies
 * the result. Changes to visibility or extra width therefore show in the row only after the next
 * layout. Commands and notices from the controls go on to ownerWindow, and texts set by phrase are
 * looked up again when the language changes.
 */
#include "controls/caption/CtrlCaption.h"

#include "controls/ControlMessages.h"
#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDropCtrl.h"
#include "graphics/theme/FontSizeOption.h"
#include "graphics/theme/ThemeColors.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/UpDown.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>
#include <utility>

namespace {

constexpr UINT kInformationPhrase = 3466;
constexpr UINT kOtherColorPhrase = 2196;
constexpr UINT kFontSizePhrase = 264;
constexpr UINT kSpinId = 20488;
constexpr RECT kSpinRect{55, 0, 65, 30};
constexpr int kSpinMaximum = 99999;
constexpr int kCollapseGap = 2;  // beside the button that a collapsing button gives up
constexpr int kDropPadding = 3;

// The size percent of the UI font, a step larger for a larger text size.
int CaptionFontSize()
{
    return GetPhraseInt(kFontSizePhrase) + (IsFontSizeNormal() ? 0 : 10);
}

// Element n takes the width; the elements after it move with its right edge.
void Resize(std::vector<CCtrlCaptionElement*>& row, size_t n, int width)
{
    // A negative change pulls the followers left: going from 40 to 30 pixels moves each later
    // element by -10. Only the layout rectangles change here; the windows follow in Place.
    CRect& rect = row[n]->layoutRect;
    const int change = width - rect.Width();
    rect.right = rect.left + width;
    for (size_t after = n + 1; after < row.size(); ++after)
        row[after]->layoutRect.OffsetRect(change, 0);
}

// A new element of the kind at the rectangle, not yet laid out.
template <class Element>
std::unique_ptr<Element> MakeElement(UINT id, const RECT& rect, BOOL mirror)
{
    // The layout rectangle starts as the requested one, so that the element can be placed before
    // the first RecalcLayout.
    auto element = std::make_unique<Element>(id);
    element->requestedRect = rect;
    element->layoutRect = rect;
    element->mirror = mirror != FALSE;
    return element;
}

// Null for an unknown id. The map keeps ownership of what is returned.
template <class Element>
Element* Find(const std::map<UINT, std::unique_ptr<Element>>& elements, UINT id)
{
    const auto found = elements.find(id);
    return found != elements.end() ? found->second.get() : nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CCtrlCaption, CWnd)

BEGIN_MESSAGE_MAP(CCtrlCaption, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_APP_DROP_OPENING, &CCtrlCaption::OnDropOpening)
    MESSAGE_MAP_MESSAGES(
        WM_APP_CAPTION_NOTIFY_2, WM_APP_CAPTION_CONTEXT_MENU, self.PassOn(call.message, wParam, lParam))
    MESSAGE_MAP_MESSAGES(
        WM_APP_BUTTON_RBUTTONDOWN, WM_APP_BUTTON_RBUTTONDOWN, self.PassOn(call.message, wParam, lParam))
    ON_MESSAGE(WM_APP_BUTTON_STATE_CHANGED, &CCtrlCaption::OnButtonStateChanged)
    ON_MESSAGE(WM_APP_BUTTON_NOTIFY, &CCtrlCaption::OnButtonNotify)
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CCtrlCaption::OnLanguageChanged)
END_MESSAGE_MAP()

CCtrlCaption::CCtrlCaption()
    : buttonFontSize(CaptionFontSize())
    , buttonFaceColor(GetThemeColor(THEME_WINDOW_LIGHT))
{
}

// While the class is still whole, so that the elements' windows go before the elements.
CCtrlCaption::~CCtrlCaption()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CCtrlCaption::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // MFC calls PreSubclassWindow during creation, before WM_CREATE is handled. The cleared flag
    // keeps that call from making the tip, which OnCreate does for a created window.
    m_bSubclassed = false;
    if (!CWnd::Create(nullptr, nullptr, style, rect, parent, id))
        return FALSE;
    ownerWindow = parent->m_hWnd;
    return TRUE;
}

void CCtrlCaption::TakeStripStyle()
{
    // A created window comes through here twice, from PreSubclassWindow and from OnCreate, so the
    // steps must stand repeating. WS_CLIPCHILDREN keeps the strip's background fill from painting
    // over its controls.
    ModifyStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE, 0);
    ModifyStyle(0, WS_CLIPCHILDREN);
    ownerWindow = ::GetParent(m_hWnd);
}

void CCtrlCaption::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    TakeStripStyle();
    if (m_bSubclassed)
        InitTip();
}

int CCtrlCaption::OnCreate(CREATESTRUCT* creation)
{
    if (CWnd::OnCreate(creation) == -1)
        return -1;
    TakeStripStyle();
    InitTip();
    return 0;
}

void CCtrlCaption::InitTip()
{
    // A tip window that exists already is kept. If it can't be created the strip goes on without
    // one, which is why the relaying of mouse events checks the handle.
    if (m_tip.m_hWnd == nullptr && !m_tip.Create(this))
        return;
    m_tip.pointerSide = CCtrlTip::kBelow;
    m_tip.SetImage(GetPhraseImage(kInformationPhrase, 2));
}

CRect CCtrlCaption::Mirrored(const CRect& rect) const
{
    // In a client area 500 wide, 10 to 40 becomes 460 to 490. The result depends on the current
    // width, so mirrored elements need placing again after each change of size.
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - rect.right, rect.top, client.right - rect.left, rect.bottom);
}

void CCtrlCaption::Place(CCtrlCaptionElement& element)
{
    // The layout rectangle stays in left-to-right coordinates; only the window's rectangle is
    // mirrored. Mirroring the layout rectangle itself would flip the element back at the next
    // call.
    element.windowRect = element.mirror ? Mirrored(element.layoutRect) : element.layoutRect;
    const CRect& rect = element.windowRect;
    element.SetRect(rect.left, rect.top, rect.right, rect.bottom);
}

// The rectangle is also an output: when the text changes the button's width, it is moved by the
// same amount, so that the caller can go on from the button's new right edge.
void CCtrlCaption::AddButton(RECT* rect, BOOL mirror, const CGrfxImage& image, UINT id, const CString& text, bool bold)
{
    if (m_hWnd == nullptr)
        return;
    auto element = MakeElement<CCtrlCaptionButton>(id, *rect, mirror);
    element->image = image;
    CCtrlButton& button = element->button;
    button.transparent = true;
    button.pressedColorWhenTransparent[0] = true;
    button.noHoverWhileChecked = true;
    button.SetImageLayout(CCtrlButton::kImageOnly);
    button.faceColor = buttonFaceColor;
    button.painter.m_fontSize = buttonFontSize;
    button.painter.SetSelected(bold);
    const CRect place = element->mirror ? Mirrored(element->requestedRect) : element->requestedRect;
    // The element joins the map only after its window exists; on failure it is destroyed here and
    // the id stays as it was.
    if (!button.Create(text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place, this, id))
        return;
    button.SetImage(image, 0);
    if (!text.IsEmpty()) {
        CRect& requested = element->requestedRect;
        // For a rectangle from 100 to 130 and a text that needs 80 pixels, growth is 50: the
        // button takes 100 to 180 and the caller's rectangle becomes 150 to 180.
        const int growth = button.painter.CalcSize(100000, 100000).cx - requested.Width();
        requested.right += growth;
        element->layoutRect = requested;
        ::OffsetRect(rect, growth, 0);
    }
    // The window was created before its width was known, so it is placed again; a mirrored button
    // then grows to the left.
    Place(*element);
    m_buttons[id] = std::move(element);
}

// Takes over the page: it is deleted here when the strip has no window, and otherwise handed to
// the drop before the field is created. A caller must not use or delete it afterwards.
void CCtrlCaption::AddDrop(const RECT& rect, BOOL mirror, UINT id, int popupWidth, const CGrfxImage& image,
    CSize popupSize, bool bold, CCtrlDropCtrl* page)
{
    if (m_hWnd == nullptr) {
        delete page;
        return;
    }
    auto element = MakeElement<CCtrlCaptionDrop>(id, rect, mirror);
    CCtrlDrop& drop = element->drop;
    drop.AddCtrl(page);
    if (!drop.Create(rect.left, rect.top, rect.right, rect.bottom, this))
        return;
    CCtrlDropUp& field = drop.GetField();
    field.SetDlgCtrlID(static_cast<int>(id));
    field.m_bCaptionMode = true;
    CGrfxButton& painter = field.m_button;
    painter.m_fontSize = CaptionFontSize();
    painter.SetSelected(bold);
    painter.m_marginLeft = kDropPadding;
    painter.m_marginRight = kDropPadding;
    if (image.GetImageList() != nullptr)
        painter.SetImage(image);
    // A -1 keeps the drop's own size. The separate width comes second and so replaces the one in
    // popupSize, while the height set before it stays.
    if (popupSize.cx != -1 && popupSize.cy != -1)
        drop.SetDropSize(popupSize.cx, popupSize.cy);
    if (popupWidth != -1)
        drop.SetDropSize(popupWidth, drop.GetDropSize().cy);
    Place(*element);
    // The font comes after the pages and the popup size are in place; AddCalendarDrop counts on it
    // when it refreshes the field's text.
    drop.SetFont(font.face, font.size);
    m_drops[id] = std::move(element);
}

void CCtrlCaption::AddCalendarDrop(
    const RECT& rect, BOOL mirror, UINT id, int popupWidth, const CGrfxImage& image, CSize popupSize)
{
    if (m_hWnd == nullptr)
        return;
    AddDrop(rect, mirror, id, popupWidth, image, popupSize, false, new CCtrlCalendarDrop(static_cast<int>(id)));
    // Once the calendar has its font, so that the field shows its text.
    if (CCtrlDrop* const drop = GetDrop(id))
        drop->UpdateText();
}

void CCtrlCaption::AddTreeDrop(
    const RECT& rect, BOOL mirror, UINT id, int popupWidth, const CGrfxImage& image, CSize popupSize, bool bold)
{
    if (m_hWnd == nullptr)
        return;
    AddDrop(rect, mirror, id, popupWidth, image, popupSize, bold, new CCtrlTreeDrop(static_cast<int>(id)));
}

void CCtrlCaption::AddColorCombo(const RECT& rect, BOOL mirror, UINT id)
{
    if (m_hWnd == nullptr)
        return;
    auto element = MakeElement<CCtrlCaptionColor>(id, rect, mirror);
    CCtrlColor& color = element->color;
    if (!color.Create(L"", WS_CHILD | WS_VISIBLE, rect, this, id))
        return;
    color.SetCustomText(GetPhrase(kOtherColorPhrase));
    color.SetColor(0);
    Place(*element);
    const CDataFont* const stripFont = GetGrfxFontByDesc(font)->GetFontForDC(nullptr);
    color.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(stripFont->m_hObject));
    m_colors[id] = std::move(element);
}

void CCtrlCaption::AddEdit(const RECT& rect, BOOL mirror, UINT id, bool spin)
{
    if (m_hWnd == nullptr)
        return;
    auto element = MakeElement<CCtrlCaptionEdit>(id, rect, mirror);
    // In a right-to-left layout the arrows sit at the left of the edit and its text is aligned
    // right.
    const DWORD spinAlignment = g_bRightToLeft ? UDS_ALIGNLEFT : UDS_ALIGNRIGHT;
    if (spin
        && !element->spin.Create(
            WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | spinAlignment, kSpinRect, this, kSpinId))
        return;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;
    // The spin button reads and writes the edit's text as a whole number, so only digits may be
    // typed.
    if (spin)
        style |= ES_NUMBER;
    if (g_bRightToLeft)
        style |= ES_RIGHT;
    CCtrlEdit& edit = element->edit;
    if (!edit.Create(style, rect, this, id))
        return;
    // Windows keeps the old frame until it is told that the frame has changed, so the new edge
    // needs SWP_FRAMECHANGED.
    edit.ModifyStyleEx(0, WS_EX_STATICEDGE | (g_bRightToLeft ? WS_EX_RTLREADING : 0), SWP_FRAMECHANGED);
    if (spin)
        element->spin.SetRange(0, kSpinMaximum, CString(), 0);
    Place(*element);
    m_edits[id] = std::move(element);
}

void CCtrlCaption::AddSeparator(int position, BOOL mirror, int firstStyle, int secondStyle)
{
    if (m_hWnd == nullptr)
        return;
    // Separators and radio texts are plain records without a window. GatherRow does not collect
    // them, so the layout neither moves nor shrinks them.
    auto separator = std::make_unique<CCtrlCaptionSeparator>();
    separator->position = position;
    separator->mirror = mirror != FALSE;
    separator->firstStyle = firstStyle;
    separator->secondStyle = secondStyle;
    m_separators.push_back(std::move(separator));
}

void CCtrlCaption::AddRadioText(const RECT& rect, int value, const std::vector<UINT>& ids)
{
    if (m_hWnd == nullptr)
        return;
    auto radioText = std::make_unique<CCtrlCaptionRadioText>();
    radioText->rect = rect;
    radioText->value = value;
    radioText->ids = ids;
    m_radioTextIds.insert(ids.begin(), ids.end());
    m_radioTexts.push_back(std::move(radioText));
}

CCtrlButton* CCtrlCaption::GetButton(UINT id)
{
    CCtrlCaptionButton* const element = Find(m_buttons, id);
    return element != nullptr ? &element->button : nullptr;
}

CCtrlDrop* CCtrlCaption::GetDrop(UINT id)
{
    CCtrlCaptionDrop* const element = Find(m_drops, id);
    return element != nullptr ? &element->drop : nullptr;
}

CWnd* CCtrlCaption::GetDropPageWnd(UINT id)
{
    CCtrlCaptionDrop* const element = Find(m_drops, id);
    return element != nullptr ? element->GetWnd() : nullptr;
}

CWnd* CCtrlCaption::GetCombo(UINT id)
{
    CCtrlCaptionColor* const element = Find(m_colors, id);
    return element != nullptr ? element->GetWnd() : nullptr;
}

CCtrlEdit* CCtrlCaption::GetEdit(UINT id)
{
    CCtrlCaptionEdit* const element = Find(m_edits, id);
    return element != nullptr ? &element->edit : nullptr;
}

// If an id is used in more than one map, the first match in this order wins. Edits are left out
// where a text is to be set.
CCtrlCaptionElement* CCtrlCaption::FindElement(UINT id, bool withEdits)
{
    if (CCtrlCaptionElement* const color = Find(m_colors, id))
        return color;
    if (CCtrlCaptionElement* const drop = Find(m_drops, id))
        return drop;
    if (CCtrlCaptionElement* const button = Find(m_buttons, id))
        return button;
    return withEdits ? Find(m_edits, id) : nullptr;
}

CRect CCtrlCaption::GetElementRect(UINT id)
{
    // The rectangle asked for, not the laid-out or mirrored one; an unknown id gives an empty
    // rectangle at 0.
    const CCtrlCaptionElement* const element = FindElement(id, true);
    return element != nullptr ? element->requestedRect : CRect(0, 0, 0, 0);
}

void CCtrlCaption::GetSortedElementRects(const std::array<UINT, 6>& ids, std::array<CRect, 6>& rects)
{
    std::ranges::transform(ids, rects.begin(), [this](UINT id) { return GetElementRect(id); });
    // The sorted rectangles no longer correspond to the ids by index. Empty ones of unknown ids
    // have their left edge at 0 and so come before those further right.
    std::ranges::stable_sort(rects, {}, &CRect::left);
}

void CCtrlCaption::ArrangeElements(const std::array<UINT, 6>& ids, const std::array<int, 6>& ranks)
{
    // The places are read before the first element moves, because SetElementRect overwrites the
    // requested rectangles they come from.
    std::array<CRect, 6> places;
    GetSortedElementRects(ids, places);
    std::array<std::size_t, 6> ranked{0, 1, 2, 3, 4, 5};
    // Turns ranks into an order of indices: ranks 2, 0, 1, 3, 4, 5 give 1, 2, 0, 3, 4, 5, so the
    // second id takes the leftmost place. Equal ranks keep the order of the ids, and an element
    // takes the width of its new place too.
    std::ranges::stable_sort(ranked, {}, [&ranks](std::size_t index) { return ranks[index]; });
    for (std::size_t place = 0; place < ranked.size(); ++place) {
        const CRect& rect = places[place];
        SetElementRect(ids[ranked[place]], rect.left, rect.top, rect.right, rect.bottom);
    }
}

void CCtrlCaption::SetElementText(UINT id, UINT phrase, const CDataStringID& tip)
{
    if (phrase == 0 && tip.IsEmpty())
        return;
    // With a tip but no phrase the element's text becomes empty, and the stored phrase 0 makes a
    // language change pass it over.
    UpdateElementText(id, phrase != 0 ? GetPhrase(phrase) : CString(), phrase, tip);
}

void CCtrlCaption::UpdateElementText(UINT id, const CString& text, UINT phrase, const CDataStringID& tip)
{
    // Without a tip of its own the element shows its text as the tip, which is how a button
    // showing only an image gets its name across.
    const CDataStringID shown = tip.IsEmpty() ? CDataStringID(text) : tip;
    CCtrlCaptionElement* const element = FindElement(id, false);
    if (element == nullptr)
        return;
    element->textPhrase = phrase;
    CWnd* tool = element->GetWnd();
    if (auto* const button = dynamic_cast<CCtrlCaptionButton*>(element)) {
        button->button.SetWindowText(text);
        button->button.painter.SetText(text);
    } else if (auto* const drop = dynamic_cast<CCtrlCaptionDrop*>(element)) {
        // The pointer rests on the field, not on the page.
        tool = &drop->drop.GetField();
    }
    m_tip.AddTool(tool, static_cast<int>(id), shown, RECT{0, 0, 0, 0});
}

void CCtrlCaption::SetButtonImage(UINT id, const CGrfxImage& image)
{
    if (CCtrlCaptionButton* const element = Find(m_buttons, id)) {
        element->image = image;
        element->button.SetImage(image, 0);
        element->button.Invalidate();
        // Painted at once, without waiting for the next paint message.
        element->button.UpdateWindow();
    } else if (CCtrlCaptionDrop* const drop = Find(m_drops, id)) {
        CCtrlDropUp& field = drop->drop.GetField();
        field.m_button.SetImage(image);
        field.Invalidate();
        field.UpdateWindow();
    }
}

void CCtrlCaption::HideElement(UINT id, bool hide, bool collapse)
{
    CCtrlCaptionElement* const element = FindElement(id, true);
    if (element == nullptr)
        return;
    if (auto* const drop = dynamic_cast<CCtrlCaptionDrop*>(element)) {
        drop->Show(hide);
    } else {
        element->GetWnd()->ShowWindow(hide ? SW_HIDE : SW_SHOW);
        // A spin button without its edit would step nothing.
        if (auto* const edit = dynamic_cast<CCtrlCaptionEdit*>(element); edit != nullptr && edit->spin.m_hWnd != nullptr)
            edit->spin.ShowWindow(hide ? SW_HIDE : SW_SHOW);
    }
    // Only recorded here; the elements after it move at the next RecalcLayout. The collapse flag
    // counts only for a hidden button.
    element->hidden = hide;
    element->collapse = collapse;
}

void CCtrlCaption::SetElementRect(UINT id, int left, int top, int right, int bottom)
{
    CCtrlCaptionElement* const element = FindElement(id, true);
    if (element == nullptr)
        return;
    // The window moves at once to the rectangle as given. Mirroring, collapsed neighbours, extra
    // widths and shrinking come in with the next RecalcLayout, which starts from the requested
    // rectangle.
    element->requestedRect.SetRect(left, top, right, bottom);
    element->SetRect(left, top, right, bottom);
}

void CCtrlCaption::SetElementExtraWidth(UINT id, int pixels)
{
    if (CCtrlCaptionElement* const drop = Find(m_drops, id))
        drop->extraWidth = pixels;
    else if (CCtrlCaptionElement* const button = Find(m_buttons, id))
        button->extraWidth = pixels;
}

std::vector<CCtrlCaptionElement*> CCtrlCaption::GatherRow()
{
    std::vector<CCtrlCaptionElement*> row;
    for (const auto& [id, button] : m_buttons) {
        // A hidden button that collapses stays in the row, because RecalcLayout must see its width
        // to close the gap; other hidden elements are left out and their space stays empty.
        if (!button->hidden || button->collapse)
            row.push_back(button.get());
    }
    const auto addShown = [&row](const auto& elements) {
        for (const auto& [id, element] : elements) {
            if (!element->hidden)
                row.push_back(element.get());
        }
    };
    addShown(m_colors);
    addShown(m_drops);
    addShown(m_edits);
    // The order comes from the requested rectangles, as the layout ones still hold the last
    // result. The later steps rely on this order from left to right.
    std::ranges::stable_sort(row, {}, [](const CCtrlCaptionElement* element) { return element->requestedRect.left; });
    return row;
}

void CCtrlCaption::RecalcLayout()
{
    // With layoutSuspended set, an owner can make many changes and then have them laid out by one
    // call.
    if (layoutSuspended || m_hWnd == nullptr)
        return;
    std::vector<CCtrlCaptionElement*> row = GatherRow();

    // What collapsed buttons give up moves the elements after them left, and extra widths take it.
    int shift = 0;
    const CCtrlCaptionElement* last = nullptr;
    for (CCtrlCaptionElement* const element : row) {
        element->layoutRect = element->requestedRect;
        if (element->hidden) {
            // With buttons 30 wide at 0, 32 and 64 and the middle one collapsed, the shift is 30 +
            // 2 = 32 and the third button moves to 32.
            shift += element->requestedRect.Width() + kCollapseGap;
            continue;
        }
        if (shift > 0)
            element->layoutRect.OffsetRect(-shift, 0);
        if (element->extraWidth != 0) {
            element->layoutRect.right += element->extraWidth;
            // Extra width uses up what collapsed buttons gave up: after a shift of 32 and an extra
            // width of 20, the following elements move left by only 12.
            shift -= element->extraWidth;
        }
        last = element;
    }
    for (size_t n = 0; n < row.size(); ++n) {
        // Each shown element takes the width it reports, and Resize passes the difference on to
        // those after it. This comes before shrinking, which needs the final right edge of the
        // row.
        if (!row[n]->hidden)
            Resize(row, n, row[n]->GetSize().cx);
    }
    if (last != nullptr)
        ShrinkToFit(row, *last);
    for (CCtrlCaptionElement* const element : row)
        Place(*element);
}

void CCtrlCaption::ShrinkToFit(std::vector<CCtrlCaptionElement*>& row, const CCtrlCaptionElement& last)
{
    CRect client;
    GetClientRect(&client);
    // Computed anew at each call, since every Resize moves the last element: a right edge of 520
    // in a client area of 500 gives 20, and after a cut of 15 it gives 5.
    const auto overflow = [&] { return last.layoutRect.right + client.left - client.right; };
    if (overflow() <= 0)
        return;

    // Indices instead of pointers, because Resize needs the position in the row to move the
    // followers.
    std::vector<size_t> first;
    std::vector<size_t> final;
    for (size_t n = 0; n < row.size(); ++n) {
        if (row[n]->hidden)
            continue;
        const int kind = row[n]->GetShrinkKind();
        if (kind == CCtrlCaptionElement::kShrinkFirst)
            first.push_back(n);
        else if (kind == CCtrlCaptionElement::kShrinkLast)
            final.push_back(n);
    }
    const auto width = [&row](size_t n) { return row[n]->layoutRect.Width(); };
    const int minimum = UiBarButtonSize.cx;

    if (!first.empty()) {
        const int smallest = width(std::ranges::min(first, {}, width));
        // The wider fields give way first, from the end of the row, down to the narrowest one.
        while (overflow() > 0) {
            const auto wider = std::find_if(first.rbegin(), first.rend(), [&](size_t n) { return width(n) > smallest; });
            if (wider == first.rend())
                break;
            // Widths of 120, 80 and 100 with 30 too many: the last goes from 100 to 80, which
            // leaves 10, then the first from 120 to 110. Each pass either ends the overflow or
            // brings one field down to the narrowest, so the loop ends.
            Resize(row, *wider, std::max(smallest, width(*wider) - overflow()));
        }
        // Then all of them alike, the remainder a pixel each from the end of the row.
        if (overflow() > 0 && minimum < smallest) {
            const int count = static_cast<int>(first.size());
            // Share and remainder are fixed before the first cut, as each cut lowers the overflow.
            // For 11 pixels over three fields they are 3 and 2, and the cuts from the end are 4, 4
            // and 3.
            const int share = overflow() / count;
            int remainder = overflow() % count;
            for (auto n = first.rbegin(); n != first.rend(); ++n) {
                const int cut = share + (remainder > 0 ? 1 : 0);
                if (remainder > 0)
                    --remainder;
                Resize(row, *n, std::max(minimum, width(*n) - cut));
            }
        }
    }
    if (final.empty() || overflow() <= 0)
        return;
    // The last resort, reached only when the first group could not free enough: these elements all
    // go to the width of a bar button at once, however small the rest of the overflow is.
    if (minimum < width(std::ranges::max(final, {}, width))) {
        for (const size_t n : final)
            Resize(row, n, minimum);
    }
}

void CCtrlCaption::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Both the mirrored places and the shrinking depend on the client width, so every change of
    // size needs a new layout before the repaint.
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CCtrlCaption::PaintChildBackground(CGrfxDC& dc, const CRect& rect)
{
    dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, GetThemeColor(THEME_WINDOW));
}

void CCtrlCaption::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    PaintChildBackground(dc, client);
}

LRESULT CCtrlCaption::OnNcHitTest(CPoint)
{
    // Every point counts as client area, so the strip gets its mouse messages even when it
    // subclasses a control that would answer HTTRANSPARENT, as a static does without SS_NOTIFY.
    return HTCLIENT;
}

HBRUSH CCtrlCaption::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    // Disabled and read-only edits ask with CTLCOLOR_STATIC and so keep the default colours.
    if (ctlColor != CTLCOLOR_EDIT)
        return CWnd::OnCtlColor(dc, control, ctlColor);
    dc->SetTextColor(GetThemeColor(THEME_TEXT));
    dc->SetBkColor(GetThemeColor(THEME_FRAME));
    return EditBrush();
}

HBRUSH CCtrlCaption::EditBrush()
{
    // Made at first use and kept by the strip: the control paints with the brush after OnCtlColor
    // has returned, and a new brush for each call would pile up.
    if (m_editBrush.m_hObject == nullptr)
        m_editBrush.CreateSolidBrush(GetThemeColor(THEME_FRAME));
    return m_editBrush;
}

BOOL CCtrlCaption::PreTranslateMessage(MSG* message)
{
    // The tip sees the mouse messages before they are dispatched, since they go to the child
    // controls and not to the strip.
    if (m_tip.m_hWnd != nullptr)
        m_tip.RelayEvent(message, false);
    return CWnd::PreTranslateMessage(message);
}

BOOL CCtrlCaption::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A control's own reflected handling comes first, as under any parent: the colour picker opens so.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    const UINT id = LOWORD(wParam);
    switch (HIWORD(wParam)) {
    case BN_CLICKED:
    case CBN_SELCHANGE:
    // The owner gets the bare id, with notification code 0, so that a click, a new choice and a
    // picked colour all arrive as the same plain command: id 300 with CBN_SELCHANGE comes in as
    // 65836 and goes out as 300.
    case WM_APP_COLOR_CLOSEUP: ::SendMessage(ownerWindow, WM_COMMAND, id, lParam); return TRUE;
    case CBN_DROPDOWN:
    // These keep their notification code, so the owner can tell an opening list or a typed
    // character from a choice.
    case EN_CHANGE: ::SendMessage(ownerWindow, WM_COMMAND, wParam, lParam); return TRUE;
    default: return FALSE;
    }
}

BOOL CCtrlCaption::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* const header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    // A changed date goes out as a command with the control's id; the strip's own pass-on code
    // stays a notification, with its header. Other notices are left to the base class.
    if (header->code == DTN_DATETIMECHANGE)
        ::SendMessage(ownerWindow, WM_COMMAND, wParam, 0);
    else if (header->code == NM_APP_CAPTION_PASS_ON)
        ::SendMessage(ownerWindow, WM_NOTIFY, wParam, lParam);
    *result = 0;
    return CWnd::OnNotify(wParam, lParam, result);
}

LRESULT CCtrlCaption::OnDropOpening(WPARAM wParam, LPARAM lParam)
{
    // The owner's answer goes back to the sender, unlike in PassOn, which answers 0.
    return ::SendMessage(ownerWindow, WM_APP_DROP_OPENING, wParam, lParam);
}

LRESULT CCtrlCaption::PassOn(UINT message, WPARAM wParam, LPARAM lParam)
{
    ::SendMessage(ownerWindow, message, wParam, lParam);
    return 0;
}

LRESULT CCtrlCaption::OnButtonStateChanged(WPARAM record, LPARAM)
{
    // The record points to a MSG and is read only during this call, so the button must send the
    // message and not post it.
    if (m_tip.m_hWnd != nullptr)
        m_tip.RelayEvent(reinterpret_cast<const MSG*>(record), false);
    return 0;
}

LRESULT CCtrlCaption::OnButtonNotify(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CCtrlCaption::OnLanguageChanged(WPARAM, LPARAM)
{
    // The ids and phrases are copied first, so the maps are not being walked while the texts are
    // set. Elements without a phrase keep their text.
    std::vector<std::pair<UINT, UINT>> phrases;
    const auto collect = [&phrases](const auto& elements) {
        for (const auto& [id, element] : elements) {
            if (element->textPhrase != 0)
                phrases.emplace_back(id, element->textPhrase);
        }
    };
    collect(m_buttons);
    collect(m_colors);
    collect(m_drops);
    for (const auto& [id, phrase] : phrases)
        SetElementText(id, phrase, CDataStringID());
    return 0;
}
