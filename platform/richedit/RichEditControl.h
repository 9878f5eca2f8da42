#pragma once
// One rich-edit window's state and its answers to the messages of the class (RichEdit.h). It lives
// from WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only.

#include "platform/gdi/images/ArgbImage.h"
#include "platform/richedit/RichFonts.h"
#include "platform/richedit/RichEditOle.h"
#include "platform/richedit/RichFormatRange.h"
#include "platform/richedit/RichHistory.h"
#include "platform/richedit/RichLayout.h"
#include "platform/richedit/RichOleInterface.h"
#include "platform/richedit/RichText.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/controls/EditCaret.h"
#include "platform/ui/controls/EditCommands.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class RichEditControl {
public:
    RichEditControl(HWND window, const CREATESTRUCT* creation);
    ~RichEditControl();
    RichEditControl(const RichEditControl&) = delete;
    RichEditControl& operator=(const RichEditControl&) = delete;

    // The answer to a message of the class; nothing for those that DefWindowProc answers.
    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Blink() { m_caret.Blink(m_window); }

    // What its IRichEditOle answers, the record's size checked.
    LONG ObjectCount() const;
    HRESULT GetObject(LONG index, REOBJECT& record, DWORD flags) const;
    HRESULT InsertObject(const REOBJECT& record);

private:
    std::optional<LRESULT> Answer(UINT message, WPARAM wParam, LPARAM lParam);
    DWORD Style() const;
    bool IsReadOnly() const;
    bool HasFocus() const;
    RECT TextArea() const;
    RichLayout Layout();
    POINT ToClient(POINT point) const;
    POINT FromClient(POINT point) const;
    RECT CaretPlace(const RichLayout& layout) const;
    std::size_t SelectionStart() const { return std::min(m_anchor, m_active); }
    std::size_t SelectionEnd() const { return std::max(m_anchor, m_active); }
    // The format that typing at the caret takes, and that text inserted at the position takes.
    RichCharFormat InsertionFormat() const;
    RichCharFormat FormatToInsertAt(std::size_t position) const;
    RichParaFormat ParagraphAtCaret() const;

    void Select(std::size_t anchor, std::size_t active);
    // EN_SELCHANGE, when the selection is not the one last told of.
    void NotifySelection();
    void Changed();
    void Redraw();
    void ScrollToCaret(const RichLayout& layout);
    void ShowScrollState(const RichLayout& layout);
    LRESULT OnVScroll(WORD code, int position);
    void ScrollBy(int pixels);

    // In place of the selection; typing and pasting keep to the limit. Undoable replacements are
    // steps of the history, the others move it.
    void Replace(const RichFragment& with, bool undoable, bool typing);
    void ReplaceRange(std::size_t start, std::size_t end, const RichFragment& with, bool undoable, bool typing);
    // Backspace and Delete: the selection, or the character before or after the caret.
    void Delete(bool forwards);
    // Backspace; with Ctrl and no selection, back to the start of the word before the caret.
    void DeleteBackwards(bool word);
    void ReplaceWithText(std::wstring_view text, bool undoable, bool typing);
    RichFragment PlainFragment(std::wstring_view text) const;
    void SetWholeText(std::wstring_view text);

    LRESULT OnChar(wchar_t character);
    LRESULT OnKeyDown(WPARAM key);
    std::size_t MovedBy(WPARAM key, bool control);
    LRESULT OnButtonDown(POINT point, bool extend);
    LRESULT OnMouseMove(POINT point);
    LRESULT OnDoubleClick(POINT point);
    LRESULT OnPaint();
    void PaintLine(HDC dc, const RichLayout& layout, const RichLayout::Line& line, bool showsSelection);

    void Copy() const;
    void Cut();
    void Paste();
    bool Undo();
    bool Redo();

    LRESULT SetCharFormat(WPARAM scope, LPARAM format);
    LRESULT GetCharFormat(WPARAM scope, LPARAM format) const;
    LRESULT SetParaFormat(LPARAM format);
    LRESULT GetParaFormat(LPARAM format) const;
    LRESULT Find(WPARAM flags, LPARAM find) const;
    LRESULT StreamIn(WPARAM format, LPARAM stream);
    LRESULT StreamOut(WPARAM format, LPARAM stream) const;
    LRESULT GetTextRange(LPARAM range) const;
    LRESULT FormatRange(WPARAM render, LPARAM range);
    RichFormatRange::Look FormattedLook() const;
    std::wstring TextWithBreaks() const;
    void SetFont(HFONT font);
    void SetStyleBits(DWORD bits, bool on);
    void SetOleCallback(IRichEditOleCallback* callback);
    // With one reference for the caller.
    IRichEditOle* OleInterface();
    // The object of a picture read from RTF, in the callback's new storage (or one in memory of the
    // control's own without a callback); null when there is none.
    std::shared_ptr<const RichPicture> ReadPicture(const ArgbImage& image, SIZEL size) const;

    const HWND m_window;
    RichText m_text;
    RichHistory m_history;
    RichFonts m_fonts;
    EditCaret m_caret;
    RichCharFormat m_default;
    std::optional<RichCharFormat> m_typing;  // set for the caret without a selection
    std::size_t m_anchor = 0;
    std::size_t m_active = 0;  // the end of the selection that the caret is at
    std::pair<std::size_t, std::size_t> m_toldSelection{0, 0};
    std::size_t m_limit;
    DWORD m_eventMask = ENM_NONE;
    std::optional<COLORREF> m_background;  // none: the system's window colour
    LONG m_lineWidth = 0;  // twips; 0: the window's width
    HFONT m_font = nullptr;
    int m_scrollY = 0;  // pixels of the text above the text area
    bool m_modified = false;
    bool m_backspaceCharacterDue = false;  // the next character is that of a Backspace key already taken
    EditMouseSelection m_mouse;
    std::optional<RichFormatRange> m_formatting;  // from EM_FORMATRANGE until it frees it
    IRichEditOleCallback* m_oleCallback = nullptr;  // with a reference
    RichOleInterface* m_oleInterface = nullptr;     // with a reference, made on first use
};
