/*
 * Turns window messages into edits of a text model, lays the text out and paints it. Handle passes
 * each message to Answer and then reports a changed selection, so the handlers need not. Most
 * edits end in ReplaceRange, which applies the limit, records history, moves the caret and calls
 * Changed; undo, redo and whole-text loads write the model directly. Layout builds a new layout on
 * each call, so a change of text, format or width must be followed by Redraw. Positions index the
 * stored text, where a paragraph end is one character.
 */
#include "platform/richedit/RichEditControl.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/ResolvedFont.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextOutput.h"
#include "platform/richedit/RichClipboard.h"
#include "platform/richedit/RichPicture.h"
#include "platform/richedit/RichStream.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"
#include "platform/ui/shell/ClipboardText.h"
#include "platform/ui/CopyToBuffer.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlParent.h"
#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/EditCommands.h"
#include "platform/win/MulDiv.h"

#include <algorithm>
#include <cwctype>
#include <utility>

namespace {

constexpr int kRichSideMargin = 1;
constexpr int kRichWheelLines = 3;
constexpr int kRichWheelDelta = 120;
// What a new control allows until a limit message arrives; a zero in EM_LIMITTEXT or
// EM_EXLIMITTEXT gives kExtendedDefaultLimit instead.
constexpr std::size_t kStartingLimit = 32767;
constexpr std::size_t kExtendedDefaultLimit = 65536;

bool KeyIsDown(int key)
{
    return GetKeyState(key) < 0;
}

// A paragraph ends with "\r" however the text ends its lines.
std::wstring WithMarks(std::wstring_view text)
{
    std::wstring marked;
    marked.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const wchar_t character = text[index];
        if (character == L'\n' || character == L'\r') {
            marked += kParagraphMark;
            // Skips the second half of a pair: "a\r\nb" gives three characters with one mark,
            // while "\n\r" gives two marks.
            if (character == L'\r' && index + 1 < text.size() && text[index + 1] == L'\n')
                ++index;
        } else {
            marked += character;
        }
    }
    return marked;
}

// The reverse of WithMarks, for text that leaves the control. The result is longer by one
// character per mark, so its indexes are not positions of the control.
std::wstring WithLineEnds(std::wstring_view text)
{
    std::wstring ended;
    ended.reserve(text.size());
    for (const wchar_t character : text) {
        if (character == kParagraphMark)
            ended += L"\r\n";
        else
            ended += character;
    }
    return ended;
}

bool IsWordCharacter(wchar_t character)
{
    return std::iswalnum(static_cast<wint_t>(character)) != 0 || character == L'_';
}

// Leaves the word at the position, then skips what separates it from the next, paragraph marks
// included. In "ab, cd" position 1 gives 4, and 4 gives 6, the end.
std::size_t NextWordStart(const std::wstring& text, std::size_t at)
{
    while (at < text.size() && IsWordCharacter(text[at]))
        ++at;
    while (at < text.size() && !IsWordCharacter(text[at]))
        ++at;
    return at;
}

// Skips separators backwards first, then the word before them. In "ab, cd" position 4 gives 0, and
// 5 gives 4.
std::size_t PreviousWordStart(const std::wstring& text, std::size_t at)
{
    while (at > 0 && !IsWordCharacter(text[at - 1]))
        --at;
    while (at > 0 && IsWordCharacter(text[at - 1]))
        --at;
    return at;
}

// What translating the Backspace key types: 0x7F with Ctrl held, else '\b'.
bool IsBackspaceCharacter(wchar_t character)
{
    return character == L'\b' || character == 0x7F;
}

// Both sides of a comparison must be folded with the same flag. One character folds to one, so a
// match is as long as the text sought.
wchar_t FoldedCharacter(wchar_t character, bool matchCase)
{
    return matchCase ? character : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character)));
}

// The caret is given a plain function, so the control is looked up by its window at each call; a
// window without a state is left alone.
void BlinkRichEditCaret(HWND window, UINT, UINT_PTR, DWORD)
{
    if (const auto control = ControlStates<RichEditControl>::Find(window))
        control->Blink();
}

}  // namespace

RichEditControl::RichEditControl(HWND window, const CREATESTRUCT* creation)
    : m_window(window), m_caret(&BlinkRichEditCaret), m_limit(kStartingLimit)
{
    const LPCTSTR text = creation ? creation->lpszName : nullptr;
    // SetWholeText does not go through Changed, so the first text neither marks the control as
    // modified nor notifies the parent.
    SetWholeText(text ? text : L"");
}

RichEditControl::~RichEditControl()
{
    SetOleCallback(nullptr);
    // OleInterface gives references to the program, so the object can outlive the control. It is
    // told so with Detach before the control's own reference goes.
    if (m_oleInterface) {
        m_oleInterface->Detach();
        m_oleInterface->Release();
    }
}

// Read from the window each time, so a style changed from outside counts at once and there is no
// copy to keep in step.
DWORD RichEditControl::Style() const
{
    return static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE));
}

bool RichEditControl::IsReadOnly() const
{
    return (Style() & ES_READONLY) != 0;
}

bool RichEditControl::HasFocus() const
{
    return GetFocus() == m_window;
}

// The client area less a margin at each side. In a window narrower than the margins the right edge
// is held at the left one, so the width does not become negative.
RECT RichEditControl::TextArea() const
{
    RECT client{};
    GetClientRect(m_window, &client);
    const LONG left = client.left + kRichSideMargin;
    return RECT{left, client.top, std::max(left, client.right - kRichSideMargin), client.bottom};
}

// Wraps at the width that EM_SETTARGETDEVICE set, turned from twips into pixels, else at the text
// area's. The result shows the text as it stands now: one taken before an edit must not be used
// after it.
RichLayout RichEditControl::Layout()
{
    const RECT area = TextArea();
    const int width = m_lineWidth > 0 ? MulDiv(m_lineWidth, RichFonts::kPixelsPerInch, kTwipsPerInch)
                                      : static_cast<int>(area.right - area.left);
    return RichLayout(m_text, m_fonts, InsertionFormat(), width);
}

// Layout coordinates start at the top of the whole text, not of the window. With m_scrollY 40, a
// line at 100 lies at 60 in the client area. FromClient must stay the exact inverse, or clicks
// land on other lines than those painted.
POINT RichEditControl::ToClient(POINT point) const
{
    const RECT area = TextArea();
    return POINT{area.left + point.x, area.top + point.y - m_scrollY};
}

POINT RichEditControl::FromClient(POINT point) const
{
    const RECT area = TextArea();
    return POINT{point.x - area.left, point.y - area.top + m_scrollY};
}

RECT RichEditControl::CaretPlace(const RichLayout& layout) const
{
    RECT client{};
    GetClientRect(m_window, &client);
    const RichLayout::Line& line = layout.Lines()[layout.LineOf(m_active)];
    POINT at = ToClient(layout.CaretPoint(m_active));
    // Keeps the caret visible on a line that fills the window or runs past it: in a client area
    // 200 pixels wide its left edge goes no further than 199.
    at.x = std::clamp<LONG>(at.x, client.left, std::max(client.left, client.right - 1));
    return RECT{at.x, at.y, at.x + 1, at.y + line.height};
}

RichCharFormat RichEditControl::InsertionFormat() const
{
    return FormatToInsertAt(SelectionStart());
}

RichCharFormat RichEditControl::FormatToInsertAt(std::size_t at) const
{
    // A format chosen with nothing selected waits in m_typing. It counts at the caret alone, so an
    // object inserted elsewhere does not take it.
    if (m_typing && at == SelectionStart())
        return *m_typing;
    // Typing goes on in the format of the character before the caret, or of the one after it at
    // the start of a paragraph, but never as an object.
    const auto plain = [](RichCharFormat format) {
        format.picture.reset();
        return format;
    };
    if (at > 0 && m_text.Text()[at - 1] != kParagraphMark) {
        if (const RichCharFormat* const before = m_text.FormatAt(at - 1))
            return plain(*before);
    }
    if (const RichCharFormat* const after = m_text.FormatAt(at); after && at < m_text.Length()
        && m_text.Text()[at] != kParagraphMark)
        return plain(*after);
    // Reached in an empty paragraph, which takes the format of the mark that ends the one before
    // it. At position 0 there is no such mark, and the default applies.
    if (const RichCharFormat* const before = at > 0 ? m_text.FormatAt(at - 1) : nullptr)
        return plain(*before);
    return m_default;
}

RichParaFormat RichEditControl::ParagraphAtCaret() const
{
    return m_text.Paragraphs()[m_text.ParagraphOf(SelectionStart())];
}

// Holds both ends to the text, so callers may pass positions beyond it. The anchor is where the
// selection began and the active end carries the caret, so the anchor may be the larger. A format
// waiting in m_typing is dropped.
void RichEditControl::Select(std::size_t anchor, std::size_t active)
{
    m_anchor = std::min(anchor, m_text.Length());
    m_active = std::min(active, m_text.Length());
    m_typing.reset();
    Redraw();
}

void RichEditControl::NotifySelection()
{
    const std::pair selection{SelectionStart(), SelectionEnd()};
    // Compares with the pair last told, so a message that leaves the selection alone sends
    // nothing, nor does swapping anchor and caret.
    if (selection == m_toldSelection)
        return;
    // Stored before the notice goes out, because the parent may send messages back from its
    // handler, and their Handle must not tell the same change again. It is stored with the event
    // masked too, so unmasking it later does not report an old change.
    m_toldSelection = selection;
    if ((m_eventMask & ENM_SELCHANGE) == 0)
        return;
    SELCHANGE change;
    change.chrg = CHARRANGE{static_cast<LONG>(selection.first), static_cast<LONG>(selection.second)};
    const std::size_t length = selection.second - selection.first;
    change.seltyp = length == 0 ? SEL_EMPTY : length == 1 ? SEL_TEXT : static_cast<WORD>(SEL_TEXT | SEL_MULTICHAR);
    SendNotifyToParent(m_window, EN_SELCHANGE, change.nmhdr);
}

void RichEditControl::Changed()
{
    m_modified = true;
    // The view is brought up to date before the parent hears of the change, so a handler that asks
    // for positions or scrolls finds them in step with the text.
    Redraw();
    if ((m_eventMask & ENM_CHANGE) != 0)
        SendCommandToParent(m_window, EN_CHANGE);
}

// Scrolling comes first because it settles m_scrollY, from which the bar's position and the
// caret's place are both taken. Nothing is erased: OnPaint fills the background.
void RichEditControl::Redraw()
{
    const RichLayout layout = Layout();
    ScrollToCaret(layout);
    ShowScrollState(layout);
    InvalidateRect(m_window, nullptr, FALSE);
    m_caret.MoveTo(m_window, CaretPlace(layout));
}

void RichEditControl::ScrollToCaret(const RichLayout& layout)
{
    const RECT area = TextArea();
    const int shown = area.bottom - area.top;
    const RichLayout::Line& line = layout.Lines()[layout.LineOf(m_active)];
    // Pulls the position back into range first, in case the text became shorter or the window
    // taller.
    m_scrollY = std::clamp(m_scrollY, 0, std::max(0, layout.Height() - shown));
    // Moves just far enough to show the caret's line. With 100 pixels shown and m_scrollY 50, a
    // line from 140 to 160 gives 60, and a line starting at 30 gives 30.
    if (line.top < m_scrollY)
        m_scrollY = line.top;
    else if (line.top + line.height > m_scrollY + shown)
        m_scrollY = std::max(0, line.top + line.height - shown);
}

void RichEditControl::ShowScrollState(const RichLayout& layout)
{
    if ((Style() & WS_VSCROLL) == 0)
        return;
    const RECT area = TextArea();
    // The range's end is inclusive: 500 pixels of text give 0 to 499, and with a page of 100 the
    // furthest position is 400, the same as in ScrollBy. SIF_DISABLENOSCROLL greys a bar that is
    // not needed instead of hiding it, which would change the text's width and wrap it anew.
    const SCROLLINFO info{.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
        .nMin = 0,
        .nMax = std::max(0, layout.Height() - 1),
        .nPage = static_cast<UINT>(std::max<LONG>(0, area.bottom - area.top)),
        .nPos = m_scrollY};
    SetScrollInfo(m_window, SB_VERT, &info, TRUE);
}

LRESULT RichEditControl::OnVScroll(WORD code, int position)
{
    const RECT area = TextArea();
    const int page = std::max<int>(1, area.bottom - area.top);
    // One step is the height of the default font, whatever sizes the text shows, and at least one
    // pixel.
    const int line = std::max(1, m_fonts.FontOf(m_default)->Resolved().Metrics().tmHeight);
    switch (code) {
    case SB_LINEUP: ScrollBy(-line); break;
    case SB_LINEDOWN: ScrollBy(line); break;
    case SB_PAGEUP: ScrollBy(-page); break;
    case SB_PAGEDOWN: ScrollBy(page); break;
    case SB_THUMBTRACK:
    // The thumb gives a position, while ScrollBy takes a distance, so the current position is
    // taken off.
    case SB_THUMBPOSITION: ScrollBy(position - m_scrollY); break;
    case SB_TOP: ScrollBy(-m_scrollY); break;
    // Goes beyond the end; ScrollBy holds it to the last position.
    case SB_BOTTOM: ScrollBy(Layout().Height()); break;
    default: break;
    }
    return 0;
}

// Moves the view and leaves the caret at its character. Redraw would not do here, since its
// ScrollToCaret would pull the view back to the caret's line.
void RichEditControl::ScrollBy(int pixels)
{
    const RichLayout layout = Layout();
    const RECT area = TextArea();
    m_scrollY = std::clamp(m_scrollY + pixels, 0, std::max(0, layout.Height() - static_cast<int>(area.bottom - area.top)));
    ShowScrollState(layout);
    InvalidateRect(m_window, nullptr, FALSE);
    m_caret.MoveTo(m_window, CaretPlace(layout));
}

// Gives text from outside the format and paragraph of the selection's start. An empty text makes
// the empty fragment that deletions put in place of what they remove.
RichFragment RichEditControl::PlainFragment(std::wstring_view text) const
{
    return RichFragment::Plain(WithMarks(text), InsertionFormat(), ParagraphAtCaret());
}

// Replaces everything whatever the limit, and drops the undo steps, whose positions belong to the
// old text. It neither redraws nor notifies; WM_SETTEXT calls Changed for that.
void RichEditControl::SetWholeText(std::wstring_view text)
{
    // The new text keeps the first paragraph's format, so an alignment set before survives. This
    // needs a model that holds a paragraph even when empty.
    RichFragment whole = RichFragment::Plain(WithMarks(text), m_default, m_text.Paragraphs().front());
    m_text.Assign(std::move(whole));
    m_history.Clear();
    m_anchor = 0;
    m_active = 0;
    m_scrollY = 0;
    m_typing.reset();
}

void RichEditControl::Replace(const RichFragment& with, bool undoable, bool typing)
{
    ReplaceRange(SelectionStart(), SelectionEnd(), with, undoable, typing);
}

void RichEditControl::Delete(bool forwards)
{
    if (IsReadOnly())
        return;
    // A selection goes as a whole, in either direction; without one a single character goes, and
    // nothing at the ends of the text. A paragraph mark is one character too, so deleting it joins
    // two paragraphs.
    if (m_anchor != m_active)
        ReplaceWithText({}, true, false);
    else if (forwards && m_active < m_text.Length())
        ReplaceRange(m_active, m_active + 1, PlainFragment({}), true, false);
    else if (!forwards && m_active > 0)
        ReplaceRange(m_active - 1, m_active, PlainFragment({}), true, false);
}

void RichEditControl::DeleteBackwards(bool word)
{
    // Removing by word applies with nothing selected: with the caret at the end of "ab cd" it
    // leaves "ab ". At the start of the text the range is empty and ReplaceRange ignores it.
    if (!word || m_anchor != m_active)
        Delete(false);
    else if (!IsReadOnly())
        ReplaceRange(PreviousWordStart(m_text.Text(), m_active), m_active, PlainFragment({}), true, false);
}

void RichEditControl::ReplaceRange(std::size_t start, std::size_t end, const RichFragment& with, bool undoable, bool typing)
{
    RichFragment kept = with;
    if (typing || undoable) {
        // What is replaced makes room before the new text is counted: a limit of 10, a length of 9
        // and 3 characters replaced leave 4. The inner minimum gives 0 for a text already over its
        // limit, where a plain subtraction would wrap around.
        const std::size_t room = m_limit - std::min(m_limit, m_text.Length() - (end - start));
        if (kept.text.size() > room)
            kept = kept.Prefix(room);
    }
    // Nothing removed and nothing put in: no undo step and no EN_CHANGE. Typing into a full text
    // with nothing selected ends here too.
    if (kept.text.empty() && start == end)
        return;
    // Must run before the text changes, while the removed part can still be copied and the anchor
    // and caret are those that Undo restores. A change that cannot be undone is passed on with its
    // place and lengths instead, because recorded steps hold positions.
    if (undoable)
        m_history.Record(RichEditStep{start, m_text.Copy(start, end), kept, m_anchor, m_active, typing});
    else
        m_history.Pass(start, end - start, kept.text.size());
    m_text.Replace(start, end, kept);
    // The caret goes behind the new text even when the range was not the selection, as when
    // InsertObject is given a position.
    m_anchor = m_active = start + kept.text.size();
    m_typing.reset();
    Changed();
}

void RichEditControl::ReplaceWithText(std::wstring_view text, bool undoable, bool typing)
{
    Replace(PlainFragment(text), undoable, typing);
}

std::optional<LRESULT> RichEditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::optional<LRESULT> answer = Answer(message, wParam, lParam);
    NotifySelection();
    return answer;
}

// An empty answer says that the message is not handled here, unlike a handled one whose answer is
// 0.
std::optional<LRESULT> RichEditControl::Answer(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        SetWholeText(lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"");
        Changed();
        return TRUE;
    case WM_GETTEXT:
        if (wParam == 0 || lParam == 0)
            return 0;
        return static_cast<LRESULT>(CopyToBuffer(TextWithBreaks(), reinterpret_cast<LPTSTR>(lParam), wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(TextWithBreaks().size());
    case EM_GETTEXTLENGTHEX: {
        // The record comes in wParam. Without GTL_USECRLF, or without a record, a mark counts
        // once: "a\rb" is 3 long, and 4 with the flag.
        const auto* const how = reinterpret_cast<const GETTEXTLENGTHEX*>(wParam);
        const bool lineEnds = how && (how->flags & GTL_USECRLF) != 0;
        return static_cast<LRESULT>(lineEnds ? TextWithBreaks().size() : m_text.Length());
    }
    case EM_GETTEXTRANGE: return GetTextRange(lParam);
    case EM_FORMATRANGE: return FormatRange(wParam, lParam);
    case EM_SETOLECALLBACK:
        SetOleCallback(reinterpret_cast<IRichEditOleCallback*>(lParam));
        return TRUE;
    case EM_GETOLEINTERFACE: {
        // The pointer stored here carries a reference of its own, which the program has to
        // release.
        auto* const out = reinterpret_cast<IRichEditOle**>(lParam);
        if (!out)
            return FALSE;
        *out = OleInterface();
        return TRUE;
    }
    case EM_DISPLAYBAND: {
        const auto* const band = reinterpret_cast<const RECT*>(lParam);
        return band && m_formatting ? m_formatting->Display(FormattedLook(), *band) : FALSE;
    }
    case EM_GETSELTEXT: {
        auto* const buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer)
            return 0;
        // The message carries no buffer size, so the caller must have room for the selection and a
        // null. Paragraph ends stay a single "\r" here, unlike in WM_GETTEXT.
        const std::wstring_view selected = std::wstring_view(m_text.Text()).substr(SelectionStart(), SelectionEnd() - SelectionStart());
        std::copy(selected.begin(), selected.end(), buffer);
        buffer[selected.size()] = L'\0';
        return static_cast<LRESULT>(selected.size());
    }
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam));
        // The low word asks for the new look at once; otherwise the invalidated control waits for
        // its next WM_PAINT.
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            UpdateWindow(m_window);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the paint fills its background itself
    case WM_SIZE:
    case WM_STYLECHANGED:
        // Either message can come with another width or a scroll bar, so the lines are broken anew
        // and the caret is placed again.
        Redraw();
        return 0;
    case WM_SETFOCUS:
        m_caret.Focus(m_window, CaretPlace(Layout()));
        // The selection is painted while the control has the focus, so gaining or losing it needs
        // a repaint.
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        // Ends a drag still under way, so that later mouse moves do not go on selecting.
        m_mouse.End(m_window);
        m_caret.Unfocus(m_window);
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_CHAR: return OnChar(static_cast<wchar_t>(wParam));
    case WM_KEYDOWN: return OnKeyDown(wParam);
    case WM_LBUTTONDOWN:
        return OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_SHIFT) != 0);
    case WM_MOUSEMOVE: return OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_LBUTTONUP:
        m_mouse.End(m_window);
        return 0;
    case WM_LBUTTONDBLCLK: return OnDoubleClick(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_CAPTURECHANGED: m_mouse.CaptureLost(); return 0;
    case WM_MOUSEWHEEL: {
        const int line = m_fonts.FontOf(m_default)->Resolved().Metrics().tmHeight;
        // A positive delta scrolls towards the start: 120 with a line height of 16 gives -120 /
        // 120 * 3 * 16 = -48 pixels.
        ScrollBy(-static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(wParam))) / kRichWheelDelta * kRichWheelLines * line);
        return 0;
    }
    case WM_VSCROLL: return OnVScroll(LOWORD(wParam), HIWORD(wParam));
    case WM_COPY: Copy(); return 0;
    case WM_CUT: Cut(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_CLEAR:
        if (!IsReadOnly())
            ReplaceWithText({}, true, false);
        return 0;
    case WM_UNDO:
    case EM_UNDO: return Undo() ? TRUE : FALSE;
    case EM_REDO: return Redo() ? TRUE : FALSE;
    case EM_CANUNDO: return m_history.CanUndo() ? TRUE : FALSE;
    case EM_CANREDO: return m_history.CanRedo() ? TRUE : FALSE;
    case EM_GETSEL: {
        const auto start = static_cast<DWORD>(SelectionStart());
        const auto end = static_cast<DWORD>(SelectionEnd());
        if (auto* const out = reinterpret_cast<DWORD*>(wParam))
            *out = start;
        if (auto* const out = reinterpret_cast<DWORD*>(lParam))
            *out = end;
        // The packed answer has 16 bits for each position. The end is never below the start, so
        // testing it covers both; with -1 the caller has to use the pointers.
        return end > 0xFFFF ? -1 : static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_SETSEL: {
        const auto anchor = static_cast<INT_PTR>(wParam);
        const auto active = static_cast<INT_PTR>(lParam);
        const auto position = [&](INT_PTR value) { return value < 0 ? m_text.Length() : static_cast<std::size_t>(value); };
        // A negative anchor drops the selection and leaves the caret where it is. A negative
        // active end means the end of the text, so 0 and -1 select everything.
        if (anchor < 0)
            Select(m_active, m_active);
        else
            Select(position(anchor), position(active));
        return 0;
    }
    case EM_EXGETSEL:
        if (auto* const range = reinterpret_cast<CHARRANGE*>(lParam))
            *range = CHARRANGE{static_cast<LONG>(SelectionStart()), static_cast<LONG>(SelectionEnd())};
        return 0;
    case EM_EXSETSEL: {
        const auto* const range = reinterpret_cast<const CHARRANGE*>(lParam);
        if (!range)
            return static_cast<LRESULT>(SelectionEnd());
        if (range->cpMin < 0)
            Select(m_active, m_active);
        else
            Select(static_cast<std::size_t>(range->cpMin), range->cpMax < 0 ? m_text.Length() : static_cast<std::size_t>(range->cpMax));
        // Taken after Select, so the answer is the end as held to the text, not the one asked for.
        return static_cast<LRESULT>(SelectionEnd());
    }
    case EM_REPLACESEL:
        // Read-only is not tested, since that binds the user and not the program. wParam decides
        // whether the change can be undone, and with it whether the limit applies.
        ReplaceWithText(lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"", wParam != 0, false);
        return 0;
    case EM_SETCHARFORMAT: return SetCharFormat(wParam, lParam);
    case EM_GETCHARFORMAT: return GetCharFormat(wParam, lParam);
    case EM_SETPARAFORMAT: return SetParaFormat(lParam);
    case EM_GETPARAFORMAT: return GetParaFormat(lParam);
    case EM_FINDTEXTEXW: return Find(wParam, lParam);
    case EM_STREAMIN: return StreamIn(wParam, lParam);
    case EM_STREAMOUT: return StreamOut(wParam, lParam);
    case EM_GETEVENTMASK: return static_cast<LRESULT>(m_eventMask);
    case EM_SETEVENTMASK: return static_cast<LRESULT>(std::exchange(m_eventMask, static_cast<DWORD>(lParam)));
    case EM_LIMITTEXT:
        // A limit below the present length cuts nothing off; it just leaves no room for more
        // typing or undoable text.
        m_limit = wParam == 0 ? kExtendedDefaultLimit : static_cast<std::size_t>(wParam);
        return 0;
    case EM_EXLIMITTEXT:
        m_limit = lParam == 0 ? kExtendedDefaultLimit : static_cast<std::size_t>(lParam);
        return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(m_limit);
    case EM_GETMODIFY: return m_modified ? TRUE : FALSE;
    case EM_SETMODIFY: m_modified = wParam != 0; return 0;
    case EM_SETREADONLY: SetStyleBits(ES_READONLY, wParam != 0); return TRUE;
    case EM_SETBKGNDCOLOR: {
        // With no colour set, the answer is the system's colour of the moment. A program that
        // later sets this answer fixes that colour, while a non-zero wParam follows the system
        // again.
        const COLORREF before = m_background.value_or(GetSysColor(COLOR_WINDOW));
        m_background = wParam != 0 ? std::nullopt : std::optional<COLORREF>(static_cast<COLORREF>(lParam));
        InvalidateRect(m_window, nullptr, FALSE);
        return static_cast<LRESULT>(before);
    }
    case EM_SETTARGETDEVICE:
        // 1, which asks for no wrapping, wraps to the window too.
        m_lineWidth = lParam > 1 ? static_cast<LONG>(lParam) : 0;
        Redraw();
        return TRUE;
    default: return std::nullopt;
    }
}

LRESULT RichEditControl::OnChar(wchar_t character)
{
    // The flag covers the next character alone, whatever that is. A '\b' sent without a key press
    // finds it unset and deletes below.
    if (std::exchange(m_backspaceCharacterDue, false) && IsBackspaceCharacter(character))
        return 0;
    if (IsReadOnly())
        return 0;
    if (character == L'\b') {
        Delete(false);
        return 0;
    }
    if (character == L'\r' || character == L'\n') {
        ReplaceWithText(std::wstring(1, kParagraphMark), true, true);
        return 0;
    }
    // Ctrl with a letter also arrives as a character, such as 0x03 for Ctrl+C. OnKeyDown has run
    // the command by then, so these must not become text; a tab is text.
    if ((character < L' ' && character != L'\t') || character == 0x7F)
        return 0;
    Replace(RichFragment::Plain(std::wstring(1, character), InsertionFormat(), ParagraphAtCaret()), true, true);
    return 0;
}

// Finds where a caret key leads without moving anything; OnKeyDown selects the result. A key that
// leads nowhere gives the present position.
std::size_t RichEditControl::MovedBy(WPARAM key, bool control)
{
    const RichLayout layout = Layout();
    const RichLayout::Line& line = layout.Lines()[layout.LineOf(m_active)];
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
        const bool rightwards = key == VK_RIGHT;
        // Arrow keys follow the screen: on a right-to-left line the right arrow leads backwards
        // through the text.
        const bool forwards = rightwards != line.rightToLeft;
        if (control)
            return forwards ? NextWordStart(m_text.Text(), m_active) : PreviousWordStart(m_text.Text(), m_active);
        // Without Shift, an arrow key first drops the selection at its edge on that side instead
        // of moving by a character.
        if (m_anchor != m_active && !KeyIsDown(VK_SHIFT))
            return forwards ? SelectionEnd() : SelectionStart();
        if (const auto moved = layout.MovedVisually(m_active, rightwards))
            return *moved;
        // The line has no further place on that side, so the caret goes on to the next line's
        // start or the previous line's shownEnd, by the direction in the text.
        const std::size_t index = layout.LineOf(m_active);
        if (forwards && index + 1 < layout.Lines().size())
            return layout.Lines()[index + 1].start;
        if (!forwards && index > 0)
            return layout.Lines()[index - 1].shownEnd;
        return m_active;
    }
    case VK_HOME: return control ? 0 : line.start;
    case VK_END: return control ? m_text.Length() : line.shownEnd;
    case VK_UP:
    case VK_DOWN: {
        const std::size_t index = layout.LineOf(m_active);
        if ((key == VK_UP && index == 0) || (key == VK_DOWN && index + 1 >= layout.Lines().size()))
            return m_active;
        const RichLayout::Line& other = layout.Lines()[key == VK_UP ? index - 1 : index + 1];
        // Keeps the caret's place across the window, not its count of characters: its x is looked
        // up in the neighbouring line.
        return layout.PositionAt(POINT{layout.CaretPoint(m_active).x, other.top});
    }
    default: return m_active;
    }
}

LRESULT RichEditControl::OnKeyDown(WPARAM key)
{
    // AltGr arrives as Ctrl together with Alt. Counting it as Ctrl would run commands in place of
    // the characters typed with it.
    const bool control = KeyIsDown(VK_CONTROL) && !KeyIsDown(VK_MENU);
    const bool shift = KeyIsDown(VK_SHIFT);
    if (MovesCaret(key)) {
        const std::size_t moved = MovedBy(key, control);
        // With Shift the anchor stays and the selection follows the caret; without it both ends
        // meet at the new place.
        Select(shift ? m_anchor : moved, moved);
        return 0;
    }
    if (key == VK_BACK) {
        DeleteBackwards(control);
        // The key deletes whether or not it is translated; the character that translating it
        // queued is then the same Backspace and must not delete again.
        MSG queued;
        // PM_NOREMOVE leaves the character in the queue for OnChar to drop. When none is waiting,
        // as in a program that does not translate the key, the flag becomes false and a later
        // character is not lost.
        m_backspaceCharacterDue = PeekMessage(&queued, m_window, WM_CHAR, WM_CHAR, PM_NOREMOVE | PM_NOYIELD)
                                  && IsBackspaceCharacter(static_cast<wchar_t>(queued.wParam));
        return 0;
    }
    // Read-only is tested inside the commands that change text, so copying and selecting all still
    // work in such a control.
    switch (EditKeyCommand(key, control, shift)) {
    case EditCommand::DeleteForwards: Delete(true); break;
    case EditCommand::Cut: Cut(); break;
    case EditCommand::Copy: Copy(); break;
    case EditCommand::Paste: Paste(); break;
    case EditCommand::SelectAll: Select(0, m_text.Length()); break;
    case EditCommand::Undo: Undo(); break;
    case EditCommand::Redo: Redo(); break;
    case EditCommand::None: break;
    }
    return 0;
}

LRESULT RichEditControl::OnButtonDown(POINT point, bool extend)
{
    if (!HasFocus())
        SetFocus(m_window);
    // Looked up after SetFocus, whose messages may run handlers that change the text or scroll it.
    const std::size_t position = Layout().PositionAt(FromClient(point));
    Select(extend ? m_anchor : position, position);
    // Starts the drag that OnMouseMove follows, until the button goes up or the focus or capture
    // is lost.
    m_mouse.Begin(m_window);
    return 0;
}

LRESULT RichEditControl::OnMouseMove(POINT point)
{
    if (!m_mouse.Dragging(m_window))
        return 0;
    const std::size_t position = Layout().PositionAt(FromClient(point));
    // Select lays out and invalidates the whole control, so moves that stay at one position are
    // passed over.
    if (position != m_active)
        Select(m_anchor, position);
    return 0;
}

LRESULT RichEditControl::OnDoubleClick(POINT point)
{
    const std::size_t position = Layout().PositionAt(FromClient(point));
    const std::wstring& text = m_text.Text();
    // Grows both ways over word characters: in "ab cd" position 4 selects 3 to 5. Between two
    // separators neither end moves, and just the caret is placed.
    std::size_t start = position;
    std::size_t end = position;
    while (start > 0 && IsWordCharacter(text[start - 1]))
        --start;
    while (end < text.size() && IsWordCharacter(text[end]))
        ++end;
    Select(start, end);
    return 0;
}

LRESULT RichEditControl::OnPaint()
{
    const ControlPaint paint(m_window);
    const HDC dc = paint.Dc();
    if (!dc)
        return 0;
    const RECT client = paint.Client();
    const HBRUSH background = CreateSolidBrush(m_background.value_or(GetSysColor(COLOR_WINDOW)));
    FillRect(dc, &client, background);
    DeleteObject(background);
    const RichLayout layout = Layout();
    const int saved = SaveDC(dc);
    const RECT area = TextArea();
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SetBkMode(dc, TRANSPARENT);
    const bool showsSelection = m_anchor != m_active && HasFocus();
    for (const RichLayout::Line& line : layout.Lines()) {
        const int top = ToClient(POINT{0, line.top}).y;
        // Lines run downwards, so the first one below the area ends the loop, while those above it
        // are skipped.
        if (top >= area.bottom)
            break;
        if (top + line.height > area.top)
            PaintLine(dc, layout, line, showsSelection);
    }
    // Lifts the clipping before the caret is drawn, because CaretPlace may put it in the side
    // margin, outside the text area.
    RestoreDC(dc, saved);
    m_caret.Paint(dc);
    return 0;
}

// Draws each piece in its own colours, then draws the text's selected parts again on top in the
// highlight colours. The whole piece is output both times and clipped the second time, so its
// glyphs stay in the same places.
void RichEditControl::PaintLine(HDC dc, const RichLayout& layout, const RichLayout::Line& line, bool showsSelection)
{
    for (const RichLayout::Piece& piece : line.pieces) {
        // Pieces of different sizes share a baseline: a piece with ascent 12 on a line with ascent
        // 20 starts 8 pixels below the line's top.
        const POINT at = ToClient(POINT{piece.left, line.top + line.ascent - piece.ascent});
        const RichCharFormat& format = *piece.format;
        // A piece without text is an object, and its picture is in its format.
        if (!piece.text) {
            const RECT bounds{at.x, at.y, at.x + piece.picture.cx, at.y + piece.picture.cy};
            format.picture->Draw(dc, bounds);
            // A selected object shows inverted.
            if (showsSelection && piece.start >= SelectionStart() && piece.end <= SelectionEnd()) {
                const HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
                PatBlt(dc, bounds.left, bounds.top, piece.picture.cx, piece.picture.cy, PATINVERT);
                SelectObject(dc, brush);
            }
            continue;
        }
        SetTextAlign(dc, TA_LEFT | TA_TOP | (piece.rightToLeft ? TA_RTLREADING : 0));
        const LPCWSTR text = m_text.Text().c_str() + piece.start;
        const auto count = static_cast<UINT>(piece.end - piece.start);
        const std::vector<int> advances = piece.Advances();
        const auto draw = [&](UINT options, const RECT* clip) {
            // With no advances given, the font's own spacing applies.
            if (advances.empty())
                ExtTextOutW(dc, at.x, at.y, options, clip, text, count, nullptr);
            else
                ExtTextOutWithAdvances(dc, at.x, at.y, options, clip, text, count, advances.data());
        };
        SelectObject(dc, piece.font);
        SetTextColor(dc, format.Has(CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : format.color);
        if (!format.Has(CFE_AUTOBACKCOLOR)) {
            // The colour covers the line's full height, not the piece's, so runs of different
            // sizes make an even band.
            const POINT lineTop = ToClient(POINT{piece.left, line.top});
            const RECT behind{lineTop.x, lineTop.y, lineTop.x + piece.Width(), lineTop.y + line.height};
            const HBRUSH brush = CreateSolidBrush(format.back);
            FillRect(dc, &behind, brush);
            DeleteObject(brush);
        }
        draw(0, nullptr);
        if (!showsSelection)
            continue;
        const COLORREF textColour = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF backColour = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        const std::size_t from = std::max(SelectionStart(), piece.start);
        const std::size_t to = std::min(SelectionEnd(), piece.end);
        // Spans is asked about a line that holds this piece alone. With the whole line it would
        // also give the places of other pieces, and this one's highlight would be drawn over them.
        RichLayout::Line alone = line;
        alone.pieces.assign(1, piece);
        for (const auto& [left, right] : layout.Spans(alone, from, to)) {
            const POINT lineTop = ToClient(POINT{left, line.top});
            const RECT selected{lineTop.x, lineTop.y, lineTop.x + (right - left), lineTop.y + line.height};
            // ETO_OPAQUE fills the rectangle with the highlight colour although the background
            // mode is transparent.
            draw(ETO_OPAQUE | ETO_CLIPPED, &selected);
        }
        SetTextColor(dc, textColour);
        SetBkColor(dc, backColour);
    }
}

void RichEditControl::Copy() const
{
    if (m_anchor == m_active)
        return;
    const RichFragment selected = m_text.Copy(SelectionStart(), SelectionEnd());
    const std::wstring text = WithLineEnds(selected.text);
    // Kept only once the clipboard has taken the text, and in the same form with "\r\n", because
    // Formatted compares it with the clipboard's text when pasting.
    if (PutTextOnClipboard(m_window, text))
        RichClipboard::Keep(m_window, text, selected);
}

void RichEditControl::Cut()
{
    if (IsReadOnly() || m_anchor == m_active)
        return;
    Copy();
    ReplaceWithText({}, true, false);
}

void RichEditControl::Paste()
{
    if (IsReadOnly())
        return;
    const auto text = ClipboardText(m_window);
    if (!text)
        return;
    // The kept copy brings its own formats; any other text takes the format at the selection.
    if (const auto formatted = RichClipboard::Formatted(*text))
        Replace(*formatted, true, false);
    else
        ReplaceWithText(*text, true, false);
}

bool RichEditControl::Undo()
{
    if (IsReadOnly())
        return false;
    const RichEditStep* const step = m_history.Undo();
    if (!step)
        return false;
    // The text holds what the step put in, so that length gives the range to replace. If "abc" at
    // 5 became "x", undo replaces 5 to 6 with "abc", and redo 5 to 8 with "x".
    m_text.Replace(step->start, step->start + step->inserted.text.size(), step->removed);
    // Brings back the selection from before the edit, held to the text as it is now.
    m_anchor = std::min(step->anchor, m_text.Length());
    m_active = std::min(step->caret, m_text.Length());
    Changed();
    return true;
}

bool RichEditControl::Redo()
{
    if (IsReadOnly())
        return false;
    const RichEditStep* const step = m_history.Redo();
    if (!step)
        return false;
    m_text.Replace(step->start, step->start + step->removed.text.size(), step->inserted);
    // The caret ends behind the text put in, as after the first time in ReplaceRange.
    m_anchor = m_active = step->start + step->inserted.text.size();
    Changed();
    return true;
}

LRESULT RichEditControl::SetCharFormat(WPARAM scope, LPARAM format)
{
    const auto* const record = reinterpret_cast<const CHARFORMATW*>(format);
    // Either record arrives through the same pointer, and cbSize tells which it is. The members
    // that CHARFORMAT2W adds may be touched only when it names the larger one.
    const std::optional<bool> extended = record ? CharFormatIsExtended(record->cbSize) : std::nullopt;
    if (!extended)
        return FALSE;
    const auto change = [&](RichCharFormat& changed) { changed.Apply(*record, *extended); };
    if ((scope & SCF_ALL) != 0) {
        m_text.FormatCharacters(0, m_text.Length(), change);
        change(m_default);
    } else if ((scope & SCF_SELECTION) != 0) {
        // With nothing selected no text changes. The format waits in m_typing until the next
        // insertion or move of the caret, and members outside the mask come from the format in use
        // there.
        if (m_anchor == m_active) {
            RichCharFormat typing = InsertionFormat();
            change(typing);
            m_typing = typing;
        } else {
            m_text.FormatCharacters(SelectionStart(), SelectionEnd(), change);
        }
    } else {
        change(m_default);
        // Text already there keeps its formats. In an empty control a waiting typing format would
        // hide the new default, so it is dropped.
        if (m_text.Length() == 0)
            m_typing.reset();
    }
    // Redraw and not Changed: formatting neither marks the text as modified nor sends EN_CHANGE.
    Redraw();
    return TRUE;
}

LRESULT RichEditControl::GetCharFormat(WPARAM scope, LPARAM format) const
{
    auto* const record = reinterpret_cast<CHARFORMATW*>(format);
    const std::optional<bool> extended = record ? CharFormatIsExtended(record->cbSize) : std::nullopt;
    if (!extended)
        return 0;
    if ((scope & SCF_SELECTION) == 0 || m_anchor == m_active) {
        ((scope & SCF_SELECTION) != 0 ? InsertionFormat() : m_default).Fill(*record, *extended);
        return static_cast<LRESULT>(record->dwMask);
    }
    const std::vector<const RichCharFormat*> formats = m_text.FormatsIn(SelectionStart(), SelectionEnd());
    // Fills the record from the first format, then takes out of the mask whatever differs in
    // another. Bold and plain text in one face leave CFM_FACE set and CFM_BOLD clear. The
    // selection is not empty here, so there is a first format.
    formats.front()->Fill(*record, *extended);
    DWORD differing = 0;
    for (const RichCharFormat* const other : formats)
        differing |= formats.front()->Differences(*other);
    record->dwMask &= ~differing;
    return static_cast<LRESULT>(record->dwMask);
}

LRESULT RichEditControl::SetParaFormat(LPARAM format)
{
    const auto* const record = reinterpret_cast<const PARAFORMAT*>(format);
    const std::optional<bool> extended = record ? ParaFormatIsExtended(record->cbSize) : std::nullopt;
    if (!extended)
        return FALSE;
    // Paragraphs are formatted whole, even when the selection covers part of one; a caret alone
    // stands for its own.
    m_text.FormatParagraphs(m_text.ParagraphOf(SelectionStart()), m_text.ParagraphOf(SelectionEnd()),
        [&](RichParaFormat& changed) { changed.Apply(*record, *extended); });
    Redraw();
    return TRUE;
}

LRESULT RichEditControl::GetParaFormat(LPARAM format) const
{
    auto* const record = reinterpret_cast<PARAFORMAT*>(format);
    const std::optional<bool> extended = record ? ParaFormatIsExtended(record->cbSize) : std::nullopt;
    if (!extended)
        return 0;
    const std::size_t first = m_text.ParagraphOf(SelectionStart());
    const std::size_t last = m_text.ParagraphOf(SelectionEnd());
    const RichParaFormat& shown = m_text.Paragraphs()[first];
    shown.Fill(*record, *extended);
    DWORD differing = 0;
    // The last paragraph is included. Within a single paragraph the loop does not run, and the
    // mask stays as Fill set it.
    for (std::size_t index = first + 1; index <= last; ++index)
        differing |= shown.Differences(m_text.Paragraphs()[index]);
    record->dwMask &= ~differing;
    return static_cast<LRESULT>(record->dwMask);
}

LRESULT RichEditControl::Find(WPARAM flags, LPARAM find) const
{
    auto* const record = reinterpret_cast<FINDTEXTEXW*>(find);
    if (!record || !record->lpstrText)
        return -1;
    // Set ahead of the search, so that each way of failing below leaves -1 and -1.
    record->chrgText = CHARRANGE{-1, -1};
    const std::wstring_view sought = record->lpstrText;
    const std::wstring& text = m_text.Text();
    const auto length = static_cast<LONG>(text.size());
    // An empty text would match everywhere, and one longer than the whole would wrap the unsigned
    // subtraction below.
    if (sought.empty() || sought.size() > text.size())
        return -1;
    const bool matchCase = (flags & FR_MATCHCASE) != 0;
    // Reads as many characters as are sought without testing the end, so both loops must keep the
    // position at or below last.
    const auto matchesAt = [&](std::size_t at) {
        for (std::size_t index = 0; index < sought.size(); ++index) {
            if (FoldedCharacter(text[at + index], matchCase) != FoldedCharacter(sought[index], matchCase))
                return false;
        }
        if ((flags & FR_WHOLEWORD) == 0)
            return true;
        // Only the neighbours of the match are tested: in "cat category", "cat" is found at 0 but
        // not at 4.
        const std::size_t after = at + sought.size();
        return (at == 0 || !IsWordCharacter(text[at - 1])) && (after >= text.size() || !IsWordCharacter(text[after]));
    };
    const LONG from = std::clamp<LONG>(record->chrg.cpMin, 0, length);
    const auto last = static_cast<LONG>(text.size() - sought.size());
    if ((flags & FR_DOWN) != 0) {
        const LONG to = record->chrg.cpMax < 0 ? length : std::min(record->chrg.cpMax, length);
        // The whole match must lie before the range's end. In "abcabc", "bc" searched from 2 is
        // found at 4 when the range ends at 6, and not at all when it ends at 5.
        for (LONG at = from; at <= last && at + static_cast<LONG>(sought.size()) <= to; ++at) {
            if (matchesAt(static_cast<std::size_t>(at))) {
                record->chrgText = CHARRANGE{at, at + static_cast<LONG>(sought.size())};
                return at;
            }
        }
        return -1;
    }
    const LONG to = std::max<LONG>(0, record->chrg.cpMax);
    // Going back, a match must end at or before cpMin, so searching again from a match's start
    // does not find it twice. In "abcabc", "bc" from 4 is tried at 2 and found at 1. The signed
    // type matters: the first position can be negative, and then the loop does not run.
    for (LONG at = std::min(from - static_cast<LONG>(sought.size()), last); at >= to; --at) {
        if (matchesAt(static_cast<std::size_t>(at))) {
            record->chrgText = CHARRANGE{at, at + static_cast<LONG>(sought.size())};
            return at;
        }
    }
    return -1;
}

LRESULT RichEditControl::StreamIn(WPARAM format, LPARAM stream)
{
    auto* const edit = reinterpret_cast<EDITSTREAM*>(stream);
    if (!edit || !edit->pfnCallback)
        return 0;
    edit->dwError = 0;
    const RichStream::Input input = RichStream::Read(*edit);
    if (input.failed)
        return 0;  // the callback failed: nothing is replaced, so that a retry starts from here
    RichFragment read;
    if ((format & SF_RTF) != 0) {
        RtfReader::Result result = RtfReader::Read(input.bytes, InsertionFormat(),
            [this](const ArgbImage& image, SIZEL size) { return ReadPicture(image, size); });
        // What was read up to the stop is still put into the control; dwError tells the program
        // that it is not all.
        if (!result.complete || input.cut)
            edit->dwError = kRtfReadError;
        read = std::move(result.fragment);
    } else {
        if (input.cut)
            edit->dwError = kRtfReadError;
        read = PlainFragment((format & SF_UNICODE) != 0 ? RichStream::FromUtf16(input.bytes) : RichStream::FromWestern(input.bytes));
    }
    // Counted now, because the fragment is moved from below. In plain text a "\r\n" has already
    // become one mark and counts once.
    const std::size_t characters = read.text.size();
    if ((format & SFF_SELECTION) != 0) {
        // Neither undoable nor typing, so the limit does not cut what a program streams in.
        Replace(read, false, false);
    } else {
        // The fragment brings its own paragraph formats, unlike SetWholeText, which carries the
        // old first one over. The history goes because its steps belong to the text just replaced.
        m_text.Assign(std::move(read));
        m_history.Clear();
        m_anchor = m_active = 0;
        m_scrollY = 0;
        m_typing.reset();
        Changed();
    }
    return static_cast<LRESULT>(characters);
}

LRESULT RichEditControl::StreamOut(WPARAM format, LPARAM stream) const
{
    auto* const edit = reinterpret_cast<EDITSTREAM*>(stream);
    if (!edit || !edit->pfnCallback)
        return 0;
    edit->dwError = 0;
    const bool selection = (format & SFF_SELECTION) != 0;
    // The text is copied and turned into bytes before the callback first runs, so what the
    // callback does to the control does not alter the stream.
    const RichFragment written = selection ? m_text.Copy(SelectionStart(), SelectionEnd()) : m_text.Copy(0, m_text.Length());
    std::string bytes;
    if ((format & SF_RTF) != 0)
        bytes = RtfWriter::Write(written);
    else if ((format & SF_UNICODE) != 0)
        bytes = RichStream::ToUtf16(WithLineEnds(written.text));
    else
        bytes = RichStream::ToWestern(WithLineEnds(written.text));
    // The answer counts characters of the control, not bytes, and a paragraph end as one; a failed
    // write answers 0.
    return RichStream::Write(*edit, bytes) ? static_cast<LRESULT>(written.text.size()) : 0;
}

LRESULT RichEditControl::GetTextRange(LPARAM range) const
{
    auto* const record = reinterpret_cast<TEXTRANGEW*>(range);
    if (!record || !record->lpstrText)
        return 0;
    const std::size_t length = m_text.Length();
    const std::size_t start = std::min(static_cast<std::size_t>(std::max<LONG>(0, record->chrg.cpMin)), length);
    // A negative end means the end of the text, and an end before the start gives an empty range:
    // 4 to 2 copies just the null.
    const std::size_t end = record->chrg.cpMax < 0 ? length : std::clamp(static_cast<std::size_t>(record->chrg.cpMax), start, length);
    const std::wstring_view piece = std::wstring_view(m_text.Text()).substr(start, end - start);
    std::copy(piece.begin(), piece.end(), record->lpstrText);
    record->lpstrText[piece.size()] = L'\0';
    return static_cast<LRESULT>(piece.size());
}

LRESULT RichEditControl::FormatRange(WPARAM render, LPARAM range)
{
    auto* const formatted = reinterpret_cast<FORMATRANGE*>(range);
    // Dropping the state also takes away what EM_DISPLAYBAND draws from, which answers FALSE until
    // a range has been formatted again.
    if (!formatted) {
        m_formatting.reset();
        return 0;
    }
    if (!m_formatting)
        m_formatting.emplace();
    return m_formatting->Format(FormattedLook(), *formatted, render != 0);
}

// Made anew for each call, so formatting and display use the present text and background colour.
RichFormatRange::Look RichEditControl::FormattedLook() const
{
    return RichFormatRange::Look{m_text, InsertionFormat(), m_background.value_or(GetSysColor(COLOR_WINDOW))};
}

std::wstring RichEditControl::TextWithBreaks() const
{
    return WithLineEnds(m_text.Text());
}

void RichEditControl::SetFont(HFONT font)
{
    // A handle that is not a known font changes nothing, and WM_GETFONT goes on giving the one
    // before.
    const auto found = GdiHandleTable::Find<::Font>(font);
    if (!found)
        return;
    m_font = font;
    const LOGFONTW& description = found->Description();
    CHARFORMAT2W format;
    // The weight is given as a number, not as CFM_BOLD, so weights other than normal and bold are
    // kept. Colours are not in the mask, so the text's own stay.
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_WEIGHT | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_CHARSET;
    // The sign of lfHeight is dropped: -16 and 16 both count as 16 pixels.
    const LONG pixels = description.lfHeight < 0 ? -description.lfHeight : description.lfHeight;
    format.yHeight = MulDiv(pixels, kTwipsPerInch, RichFonts::kPixelsPerInch);
    format.wWeight = static_cast<WORD>(description.lfWeight == FW_DONTCARE ? FW_NORMAL : description.lfWeight);
    format.dwEffects = (description.lfItalic ? CFE_ITALIC : 0) | (description.lfUnderline ? CFE_UNDERLINE : 0)
                       | (description.lfStrikeOut ? CFE_STRIKEOUT : 0);
    format.bCharSet = description.lfCharSet;
    format.bPitchAndFamily = description.lfPitchAndFamily;
    std::copy(std::begin(description.lfFaceName), std::end(description.lfFaceName), format.szFaceName);
    SetCharFormat(SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

// Takes the new reference before giving up the old one, so setting the same callback again cannot
// free it in between. A null just releases what is held.
void RichEditControl::SetOleCallback(IRichEditOleCallback* callback)
{
    if (callback)
        callback->AddRef();
    if (m_oleCallback)
        m_oleCallback->Release();
    m_oleCallback = callback;
}

// Made at the first request. The control holds one reference until its destructor and adds one for
// each caller, so a program's Release does not end the object while the control uses it.
IRichEditOle* RichEditControl::OleInterface()
{
    if (!m_oleInterface)
        m_oleInterface = new RichOleInterface(*this);
    m_oleInterface->AddRef();
    return m_oleInterface;
}

std::shared_ptr<const RichPicture> RichEditControl::ReadPicture(const ArgbImage& image, SIZEL size) const
{
    // With no callback the picture is made from the image alone. With one, the program has to
    // supply the storage, and if it does not there is no picture.
    if (!m_oleCallback)
        return RichPicture::OfImage(image, size);
    IStorage* storage = nullptr;
    if (FAILED(m_oleCallback->GetNewStorage(&storage)) || !storage)
        return nullptr;
    std::shared_ptr<const RichPicture> picture = RichPicture::OfImage(image, size, storage);
    // Gives back the reference that GetNewStorage handed over, whether or not a picture came of
    // it.
    storage->Release();
    return picture;
}

LONG RichEditControl::ObjectCount() const
{
    LONG count = 0;
    for (const RichRun& run : m_text.Runs()) {
        // One run can hold several objects in a row that share a format, so its length counts, not
        // the run.
        if (run.format.picture)
            count += static_cast<LONG>(run.length);
    }
    return count;
}

HRESULT RichEditControl::GetObject(LONG index, REOBJECT& record, DWORD flags) const
{
    std::size_t position = 0;
    LONG passed = 0;
    for (const RichRun& run : m_text.Runs()) {
        if (run.format.picture) {
            // Objects are numbered in text order across runs, so inserting one earlier in the text
            // shifts the numbers of those behind it.
            for (std::size_t at = position; at < position + run.length; ++at, ++passed) {
                const bool selected = SelectionStart() == at && SelectionEnd() == at + 1;
                // REO_IOB_SELECTION asks for the object that is exactly the selection. An index
                // beyond the last object, or a selection of anything else, ends in E_INVALIDARG.
                if (index == REO_IOB_SELECTION ? selected : passed == index) {
                    run.format.picture->Fill(record, static_cast<LONG>(at), flags);
                    return S_OK;
                }
            }
        }
        position += run.length;
    }
    return E_INVALIDARG;
}

HRESULT RichEditControl::InsertObject(const REOBJECT& record)
{
    const bool atSelection = record.cp == REO_CP_SELECTION;
    // A position equal to the length is allowed and appends.
    if (!atSelection && (record.cp < 0 || static_cast<std::size_t>(record.cp) > m_text.Length()))
        return E_INVALIDARG;
    const std::size_t start = atSelection ? SelectionStart() : static_cast<std::size_t>(record.cp);
    const std::size_t end = atSelection ? SelectionEnd() : start;
    // Tested here because ReplaceRange would otherwise cut the object away without a word, and the
    // caller would still get S_OK. What the selection removes counts as room.
    if (m_text.Length() - (end - start) >= m_limit)
        return E_OUTOFMEMORY;
    if (m_oleCallback) {
        // The program may refuse, and anything but S_OK stops the insertion before the text is
        // touched. It is given a copy of the class, so the caller's record stays as it was.
        CLSID clsid = record.clsid;
        if (m_oleCallback->QueryInsertObject(&clsid, record.pstg, static_cast<LONG>(start)) != S_OK)
            return E_FAIL;
    }
    // Takes the surrounding text's format, already freed of a neighbour's picture, and adds this
    // one, so the object keeps the size and colours of its place.
    RichCharFormat format = FormatToInsertAt(start);
    format.picture = std::make_shared<const RichPicture>(record);
    ReplaceRange(start, end,
        RichFragment::Plain(std::wstring(1, kObjectCharacter), format, m_text.Paragraphs()[m_text.ParagraphOf(start)]),
        true, false);
    return S_OK;
}

void RichEditControl::SetStyleBits(DWORD bits, bool on)
{
    const DWORD style = Style();
    const DWORD changed = on ? style | bits : style & ~bits;
    // An unchanged style is not written again, since SetWindowLongPtr sends WM_STYLECHANGED, for
    // which the control lays out and redraws everything.
    if (changed != style)
        SetWindowLongPtr(m_window, GWL_STYLE, static_cast<LONG_PTR>(changed));
}
