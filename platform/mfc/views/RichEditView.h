#pragma once
// The framework's rich-edit view: a control view on the layer's rich-edit class, made from its
// run-time class (a splitter's pane, a frame's view) or with Create, with or without a document.
// Its first update gives the control the view's font as the default format and wraps the lines to
// the window; the edit commands go to the control. Finding goes over the thread's find state, which
// remembers the last search and whether the next one is fresh.

#include "platform/mfc/views/CtrlView.h"
#include "platform/mfc/controls/RichEditCtrl.h"

// The framework's edit commands, which the view carries out on its control.
inline constexpr UINT ID_EDIT_CLEAR = 0xE120;
inline constexpr UINT ID_EDIT_COPY = 0xE122;
inline constexpr UINT ID_EDIT_CUT = 0xE123;
inline constexpr UINT ID_EDIT_PASTE = 0xE125;
inline constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;
inline constexpr UINT ID_EDIT_UNDO = 0xE12B;
inline constexpr UINT ID_EDIT_REDO = 0xE12C;

// The last search of the thread's rich-edit views. A fresh search (bFirstSearch) starts where the
// selection stands and goes once round the text from there.
struct AfxRichEditState {
    CString strFind;
    BOOL bCase = FALSE;
    BOOL bWord = FALSE;
    BOOL bNext = TRUE;
    BOOL bFirstSearch = TRUE;
};
AfxRichEditState& AfxGetRichEditState();

class CRichEditView : public CCtrlView {
    DECLARE_DYNCREATE(CRichEditView)

public:
    CRichEditView();
    ~CRichEditView() override;

    // The control is the view's own window.
    CRichEditCtrl& GetRichEditCtrl() const;

    void OnInitialUpdate() override;

    // Of the selection's paragraphs, and of its characters (the mask saying what is the same all over).
    BOOL SetParaFormat(PARAFORMAT2& format);
    PARAFORMAT2& GetParaFormatSelection();
    void SetCharFormat(CHARFORMAT2 format);
    CHARFORMAT2& GetCharFormatSelection();

    // Selects the next match forwards (or backwards) from the selection, on from the match selected,
    // round the text's end to where a fresh search began; FALSE when there is none. The search is
    // the thread's last from now on.
    BOOL FindText(LPCTSTR text, BOOL matchCase = TRUE, BOOL wholeWord = TRUE, BOOL next = TRUE);

protected:
    // Keyboard focus makes the view its frame's active view, as a click does.
    void OnSetFocus(CWnd* previous);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditClear();
    void OnEditUndo();
    void OnEditRedo();
    void OnEditSelectAll();

    PARAFORMAT2 m_paraformat;
    CHARFORMAT2 m_charformat;
    LONG m_lInitialSearchPos = 0;

    DECLARE_MESSAGE_MAP()

private:
    // Shares the view's window without owning it.
    mutable CRichEditCtrl m_control;
};
