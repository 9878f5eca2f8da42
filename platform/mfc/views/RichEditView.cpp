#include "platform/mfc/views/RichEditView.h"

#include "platform/gdi/StockObjects.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/messages/SendMessage.h"

#include <algorithm>
#include <string_view>

IMPLEMENT_DYNCREATE(CRichEditView, CCtrlView)

BEGIN_MESSAGE_MAP(CRichEditView, CCtrlView)
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_EDIT_COPY, &CRichEditView::OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CRichEditView::OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CRichEditView::OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, &CRichEditView::OnEditClear)
    ON_COMMAND(ID_EDIT_UNDO, &CRichEditView::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CRichEditView::OnEditRedo)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CRichEditView::OnEditSelectAll)
END_MESSAGE_MAP()

AfxRichEditState& AfxGetRichEditState()
{
    thread_local AfxRichEditState state;
    return state;
}

// Lines wrap at the window's width, so there is no horizontal scrolling.
CRichEditView::CRichEditView()
    : CCtrlView(kRichEditClassName, WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE | ES_NOHIDESEL)
{
}

CRichEditView::~CRichEditView()
{
    m_control.m_hWnd = nullptr;
}

CRichEditCtrl& CRichEditView::GetRichEditCtrl() const
{
    m_control.m_hWnd = m_hWnd;
    return m_control;
}

void CRichEditView::OnInitialUpdate()
{
    CCtrlView::OnInitialUpdate();
    const LRESULT font = ::SendMessage(m_hWnd, WM_GETFONT, 0, 0);
    ::SendMessage(m_hWnd, WM_SETFONT, font != 0 ? static_cast<WPARAM>(font) : reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
        FALSE);
    ::SendMessage(m_hWnd, EM_SETTARGETDEVICE, 0, 0);
}

BOOL CRichEditView::SetParaFormat(PARAFORMAT2& format)
{
    return GetRichEditCtrl().SetParaFormat(format);
}

PARAFORMAT2& CRichEditView::GetParaFormatSelection()
{
    m_paraformat = PARAFORMAT2{};
    GetRichEditCtrl().GetParaFormat(m_paraformat);
    return m_paraformat;
}

void CRichEditView::SetCharFormat(CHARFORMAT2 format)
{
    GetRichEditCtrl().SetSelectionCharFormat(format);
}

CHARFORMAT2& CRichEditView::GetCharFormatSelection()
{
    m_charformat = CHARFORMAT2{};
    GetRichEditCtrl().GetSelectionCharFormat(m_charformat);
    return m_charformat;
}

BOOL CRichEditView::FindText(LPCTSTR text, BOOL matchCase, BOOL wholeWord, BOOL next)
{
    AfxRichEditState& state = AfxGetRichEditState();
    state.strFind = text;
    state.bCase = matchCase;
    state.bWord = wholeWord;
    state.bNext = next;
    CRichEditCtrl& control = GetRichEditCtrl();
    CHARRANGE selection;
    control.GetSel(selection);
    if (state.bFirstSearch) {
        m_lInitialSearchPos = next ? selection.cpMin : selection.cpMax;
        state.bFirstSearch = FALSE;
    }
    const GETTEXTLENGTHEX characters;
    const auto length = static_cast<LONG>(::SendMessage(m_hWnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&characters), 0));
    const auto sought = static_cast<LONG>(std::wstring_view(text).size());
    const DWORD flags = (matchCase ? FR_MATCHCASE : 0) | (wholeWord ? FR_WHOLEWORD : 0) | (next ? FR_DOWN : 0);
    const bool onMatch = selection.cpMin != selection.cpMax;
    // From the selection to the text's end, then from the other end round to where the search began.
    const CHARRANGE legs[] = {
        next ? CHARRANGE{onMatch ? selection.cpMin + 1 : selection.cpMin, -1} : CHARRANGE{selection.cpMin, 0},
        next ? CHARRANGE{0, std::min(length, m_lInitialSearchPos + sought - 1)} : CHARRANGE{length, m_lInitialSearchPos},
    };
    for (const CHARRANGE& leg : legs) {
        FINDTEXTEXW find;
        find.chrg = leg;
        find.lpstrText = text;
        if (control.FindText(flags, &find) >= 0) {
            control.SetSel(find.chrgText);
            return TRUE;
        }
    }
    return FALSE;
}

void CRichEditView::OnSetFocus(CWnd*)
{
    if (CFrameWnd* const frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() != this)
        frame->SetActiveView(this, FALSE);
    Default();
}

void CRichEditView::OnEditCopy()
{
    GetRichEditCtrl().Copy();
}

void CRichEditView::OnEditCut()
{
    GetRichEditCtrl().Cut();
}

void CRichEditView::OnEditPaste()
{
    GetRichEditCtrl().Paste();
}

void CRichEditView::OnEditClear()
{
    GetRichEditCtrl().Clear();
}

void CRichEditView::OnEditUndo()
{
    GetRichEditCtrl().Undo();
}

void CRichEditView::OnEditRedo()
{
    GetRichEditCtrl().Redo();
}

void CRichEditView::OnEditSelectAll()
{
    GetRichEditCtrl().SetSel(0, -1);
}
