#pragma once
// One edit window's state and its answers to the messages of the class (Edit.h). It lives from
// WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only.

#include "platform/ui/controls/EditCaret.h"
#include "platform/ui/controls/EditCommands.h"
#include "platform/ui/controls/EditLayout.h"
#include "platform/ui/controls/EditText.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <string>
#include <string_view>

class EditControl {
public:
    EditControl(HWND window, const CREATESTRUCT* creation);

    // The answer to a message of the class; nothing for those that DefWindowProc answers.
    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Blink() { m_caret.Blink(m_window); }

private:
    DWORD Style() const;
    DWORD ExStyle() const;
    bool IsMultiLine() const;
    bool IsReadOnly() const;
    bool ShowsPassword() const;
    wchar_t PasswordChar() const;
    bool HasFocus() const;
    RECT TextArea() const;
    EditLayout Layout() const;
    EditLayout LayoutOf(const EditText& text) const;
    // Between the layout's coordinates and the client's.
    POINT ToClient(const EditLayout& layout, POINT point) const;
    POINT FromClient(const EditLayout& layout, POINT point) const;
    RECT CaretPlace(const EditLayout& layout) const;

    void Notify(int code);
    // After the text changed: scrolled to the caret and redrawn, EN_UPDATE and EN_CHANGE sent.
    void TextChanged();
    // After the selection or the view changed.
    void Redraw();
    void ScrollToCaret(const EditLayout& layout);
    // The lines that the text area shows whole, at least one.
    std::size_t VisibleLines(const EditLayout& layout) const;
    // A multi-line edit with WS_VSCROLL keeps its bar's range, page and position with its lines.
    void ShowScrollState(const EditLayout& layout);
    LRESULT OnVScroll(WORD code, int position);
    void Select(std::size_t anchor, std::size_t caret);
    // How much of the text a single-line edit that does not scroll shows beside the rest.
    std::size_t FittingLength(std::wstring_view text) const;
    // Typing, pasting and the like, in place of the selection: the limit, and the width of a
    // single-line edit that does not scroll, cut the text, and EN_MAXTEXT tells of it.
    void Replace(std::wstring_view text, bool undoable, bool typing);

    LRESULT OnChar(wchar_t character);
    LRESULT OnKeyDown(WPARAM key);
    // The arrows, Home and End: the position the key moves the caret to.
    std::size_t MovedBy(WPARAM key, bool control) const;
    LRESULT OnButtonDown(POINT point, bool extend);
    LRESULT OnMouseMove(POINT point);
    LRESULT OnDoubleClick(POINT point);
    LRESULT OnPaint();
    void PaintLines(HDC dc, const EditLayout& layout);
    HBRUSH ControlBrush(HDC dc) const;

    void Copy() const;
    void Cut();
    void Paste();
    void Clear();
    bool Undo();
    LRESULT GetSelection(WPARAM start, LPARAM end) const;
    void SetSelection(WPARAM start, LPARAM end);
    LRESULT CharFromPos(LPARAM point) const;
    LRESULT PosFromChar(WPARAM position) const;
    void SetPasswordChar(wchar_t character);
    void SetStyleBits(DWORD bits, bool on);
    void ScrollLines(int columns, int lines);

    const HWND m_window;
    EditText m_text;
    EditCaret m_caret;
    HFONT m_font = nullptr;
    wchar_t m_passwordChar = 0;  // 0: the default character
    int m_scrollX = 0;
    std::size_t m_topLine = 0;
    EditMouseSelection m_mouse;
};
