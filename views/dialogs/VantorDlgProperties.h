#pragma once
// The base of the program's small form dialogs: a message box with a two-column tree of properties
// (name, value) between its text and its buttons. The derived dialog fills the tree's own model in its
// constructor, each row named by its data word; the base styles the tree (no header, no selection,
// lines only from three rows on), sizes the dialog to it, and points at a bad value with a balloon at
// its cell. A derived dialog checks its rows in OnAnswer and stays open on a bad one.

#include "controls/tree/CtrlTree.h"
#include "views/dialogs/VantorDlgMessage.h"

class CVantorDlgProperties : public CVantorDlgMessage {
public:
    static constexpr int kTreeId = 21070;
    // The tree height that fits every row.
    static constexpr int kFitRows = -1;
    static constexpr int kNameColumn = 0;
    static constexpr int kValueColumn = 1;
    // The span of a cell across both columns.
    static constexpr int kBothColumns = 2;
    // How long a balloon at a bad value stays.
    static constexpr int kTipTime = 3000;

    CVantorDlgProperties(const CString& text, const CString& caption, UINT style, int treeHeight);
    ~CVantorDlgProperties() override;

    // The dialog resized for the rows, never narrower, and centred; again after rows came or went.
    void FitToTree();
    // Between the text and the button row.
    void PlaceTree();
    // The balloon at the cell of the row with the data word, found at any depth, expanded and scrolled
    // into view; nothing when no row has it. An empty button text shows no button; an icon phrase of 0
    // is the information icon.
    void ShowItemTip(const CString& tipText, DWORD itemData, int timeout, int column, const CString& button1Text = {},
        UINT button1Command = 0, const CString& button2Text = {}, UINT button2Command = 0, UINT iconPhrase = 0);

    // With form keys on, Enter and Escape sent to the dialog, or to the tree while no editor is open,
    // answer 1 and 2.
    BOOL PreTranslateMessage(MSG* message) override;

    CCtrlTree& GetTree() { return m_tree; }
    // The row of the data word, null for none.
    HTREEITEM FindRow(DWORD itemData);

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

    // The rows in a model of the derived dialog's own, so that its owner answers the tree (drop pages,
    // edits), with the property columns; the rows added from then on go to it.
    void ShowOwnRows(CDataTree& rows);

    // The rows and balloons of a password.
    static constexpr UINT kPasswordPhrase = 2814;
    static constexpr UINT kRetypePhrase = 5448;
    static constexpr UINT kWeakPasswordPhrase = 6302;
    static constexpr UINT kMismatchPhrase = 5493;
    static constexpr UINT kNoteImagePhrase = 3918;

    // A named row: the name bold in column 0, the value in column 1 with its edit kind.
    HTREEITEM AddValueRow(DWORD itemData, UINT namePhrase, const CString& value, int editKind);
    // A text across both columns, as many rows high as it wraps to, with the image of the phrase (0:
    // none); an empty text is a spacer row.
    HTREEITEM AddNoteRow(const CString& note, UINT imagePhrase);
    // Below the rows of a new password: a spacer, the note on what it must hold and the warning that
    // the file cannot be opened without it.
    void AddPasswordNotes(bool strongRule);
    // The value column's text, an open editor committed first.
    CString GetValue(DWORD itemData);
    // Of the tree's cell-edited notice: the row's editor was closed with Enter.
    bool EndedWithEnter(const NMHDR* notification, DWORD itemData) const;

    int m_nTreeHeight;
    // The form dialogs' Enter and Escape (PreTranslateMessage).
    bool m_bFormKeys = false;
    CCtrlTree m_tree;

private:
    static void AddPropertyColumns(CDataTree& rows);
    void StyleTree();
    // The lower of the text's and the icon's bottoms, and the margin.
    int TreeTop() const;
};
