/*
 * Wraps the messages of a rich-edit window as typed calls and keeps no copy of the control's
 * state, so a getter's answer is read from the window at that moment. Create makes the window and
 * attaches the object; the other members need that done first, as they send to m_hWnd. Records go
 * by address and the sends are synchronous, so a caller's local record lives long enough.
 */
#include "platform/mfc/controls/RichEditCtrl.h"

#include "platform/mfc/ControlCreation.h"
#include "platform/ui/messages/SendMessage.h"

#include <vector>

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL AfxInitRichEdit2()
{
    return TRUE;
}

BOOL AfxInitRichEdit()
{
    return AfxInitRichEdit2();
}

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateSubclassedControl(*this, kRichEditClassName, L"", style, rect, parent, id);
}

void CRichEditCtrl::GetSel(CHARRANGE& range) const
{
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CRichEditCtrl::GetSel(long& start, long& end) const
{
    CHARRANGE range;
    GetSel(range);
    start = range.cpMin;
    end = range.cpMax;
}

void CRichEditCtrl::SetSel(long start, long end)
{
    // A named record, since the overload takes a non-const reference. SetSel(0, -1) becomes {0,
    // -1} and selects the whole text.
    CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(end)};
    SetSel(range);
}

void CRichEditCtrl::SetSel(CHARRANGE& range)
{
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// Without a selection the text goes in at the caret. With canUndo FALSE the change cannot be
// undone.
void CRichEditCtrl::ReplaceSel(LPCTSTR text, BOOL canUndo)
{
    Send(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE range;
    GetSel(range);
    // The message is given no buffer size, so the buffer must hold the whole selection and its
    // terminator: 3 to 8 takes 5 + 1 characters. An empty selection still leaves one zero, hence
    // an empty string.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(range.cpMax - range.cpMin) + 1, L'\0');
    Send(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    return CString(buffer.data());
}

long CRichEditCtrl::GetTextLength() const
{
    return static_cast<long>(Send(WM_GETTEXTLENGTH));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2W& format)
{
    return static_cast<BOOL>(Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format)));
}

// Only the members that dwMask names are applied; the rest of the record is ignored.
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2W& format)
{
    return static_cast<BOOL>(Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2W& format) const
{
    return static_cast<DWORD>(Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT2& format)
{
    return static_cast<BOOL>(Send(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT2& format) const
{
    return static_cast<DWORD>(Send(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
}

// The record goes both ways: chrg bounds the search and chrgText receives the match.
long CRichEditCtrl::FindText(DWORD flags, FINDTEXTEXW* find) const
{
    return static_cast<long>(Send(EM_FINDTEXTEXW, flags, reinterpret_cast<LPARAM>(find)));
}

// The control calls the record's callback for the data, all within this call, and leaves a
// callback's error in dwError.
long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream)
{
    return static_cast<long>(Send(EM_STREAMIN, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
}

long CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream)
{
    return static_cast<long>(Send(EM_STREAMOUT, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
}

long CRichEditCtrl::GetEventMask() const
{
    return static_cast<long>(Send(EM_GETEVENTMASK));
}

// Replaces the whole mask: to add one event, combine it with GetEventMask first.
DWORD CRichEditCtrl::SetEventMask(DWORD mask)
{
    return static_cast<DWORD>(Send(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask)));
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL system, COLORREF colour)
{
    return static_cast<COLORREF>(Send(EM_SETBKGNDCOLOR, static_cast<WPARAM>(system), static_cast<LPARAM>(colour)));
}

BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly)
{
    return static_cast<BOOL>(Send(EM_SETREADONLY, static_cast<WPARAM>(readOnly)));
}

void CRichEditCtrl::LimitText(long most)
{
    Send(EM_EXLIMITTEXT, 0, static_cast<LPARAM>(most));
}

BOOL CRichEditCtrl::Undo()
{
    return static_cast<BOOL>(Send(EM_UNDO));
}

BOOL CRichEditCtrl::Redo()
{
    return static_cast<BOOL>(Send(EM_REDO));
}

BOOL CRichEditCtrl::CanUndo() const
{
    return static_cast<BOOL>(Send(EM_CANUNDO));
}

void CRichEditCtrl::Copy()
{
    Send(WM_COPY);
}

void CRichEditCtrl::Cut()
{
    Send(WM_CUT);
}

void CRichEditCtrl::Paste()
{
    Send(WM_PASTE);
}

// Deletes the selection without using the clipboard; the rest of the text stays.
void CRichEditCtrl::Clear()
{
    Send(WM_CLEAR);
}

LRESULT CRichEditCtrl::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
