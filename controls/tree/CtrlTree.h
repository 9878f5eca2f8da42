#pragma once
// The program's owner-drawn tree and multi-column list. It shows a tree model: its own, which its
// owner fills through the control, or one that a collection, view or dialog owns and fills. A model
// may be shown by several controls; each hears the model's changes through CDataTreeControl. Through
// CDataTreeOwner the control answers for its own model.

#include "controls/CtrlButton.h"
#include "controls/CtrlScrollBars.h"
#include "controls/CtrlTip.h"
#include "controls/theme/ThemeColors.h"
#include "controls/tree/CtrlTreeEdit.h"
#include "controls/tree/CtrlTreeHeader.h"
#include "controls/tree/CtrlTreeSpin.h"
#include "foundation/color/DataColor.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeControl.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/threads/ListThreads.h"
#include "platform/mfc/Wnd.h"

#include <array>
#include <map>
#include <optional>

class CGrfxDC;
class CGrfxFont;

inline constexpr UINT kTreeHeaderId = 370;
// The spin button's steps asked for by keys or the wheel are the edit's.
inline constexpr UINT kTreeEditId = 20487;
inline constexpr UINT kTreeSpinId = 20488;
inline constexpr UINT kTreeCellButtonId = 21814;

// A model's column of this property shows colours: its header shows an image and no title.
inline constexpr int kTreeColorColumnProperty = 26;

// The image of the tips of the tree and its header.
inline constexpr UINT kTreeTipImagePhrase = 3466;

// The number of edit kinds a cell can have, each with its prompt.
inline constexpr int kTreeEditKindCount = 22;

class CCtrlTree : public CWnd, public CDataTreeOwner, public CDataTreeControl {
    DECLARE_DYNAMIC(CCtrlTree)

public:
    // The check style drawn as a text button ("All", "Any"...).
    static constexpr DWORD kTextButtonCheck = 0x100;

    CCtrlTree();
    using CWnd::Create;
    // Waits for the background image updates, serving their calls meanwhile.
    ~CCtrlTree() override;

    // Every tree window is of this class, registered once per process.
    static LPCTSTR RegisterWindowClass();
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Null shows the own model. resetChoices empties the checked entries, fullReset forgets what
    // owners set per column and data word, rebuildHeader makes the header's columns again.
    void SetDataTree(CDataTree* tree, bool resetChoices, bool fullReset, bool rebuildHeader);
    CDataTree* GetDataTree() const { return m_pTree; }
    CDataTree* GetOwnDataTree() { return &m_ownTree; }
    // Null for null and for TVI_ROOT.
    static CDataTreeNode* GetNode(HTREEITEM item);
    static CDataTreeItem* GetItemPtr(HTREEITEM item);

    using CWnd::SetFont;
    // The 16 cell fonts, the editors' and the header's from a face-name list and a size value.
    virtual void SetFont(const CString& face, int size);
    // One of the 16: bold 8 + underline 4 + italic 2 + strikeout 1.
    CGrfxFont* GetCellFont(int index) const { return m_fonts[index]; }
    CGrfxFont* GetEmptyTextFont() const { return m_pEmptyTextFont; }
    // 0 none, 1 to 7: 16, 24, 32, 48, 72, 128 and 256 pixels.
    void SetImageSize(int sizeIndex);
    void UpdateRowHeight();
    int GetRowHeight() const { return m_nRowHeight; }

    // Both return the previous flag.
    int SetRedraw(int redraw);
    int EnableLayout(int enable);
    void SetEmptyText(const CString& text) { m_strEmptyText = text; }
    const CString& GetEmptyText() const { return m_strEmptyText; }
    // Shows the type-ahead text in the header.
    virtual void UpdateSearchText();

    enum SelectMode { kSelectAdd = 0, kSelectRemove = 1, kSelectToggle = 2 };
    // In full-row mode the item becomes the hot item instead. Selecting the only selected item again
    // changes nothing and tells no one.
    bool SelectItem(HTREEITEM item, int mode, bool clear, bool notify, bool repaint, bool ensureVisible);
    // Selected items in the order they were selected.
    const CDataArrMap<HTREEITEM>& GetSelectedItems() const { return m_selection; }
    HTREEITEM GetHotItem() const { return m_hHotItem; }
    // TVN_SELCHANGEDW to the owner window, else the parent.
    void NotifySelChanged();

    // The header's check-all mark of the column (mode & 2); the choice rows come with the sub-tree.
    void SetChoiceMode(int column, int mode);
    // Fixed width (-1: none) and share of a column.
    void GetColumnSpanInfo(int column, int& width, int& share) const;

    // Glyphs and boxes, shared with the header.
    static CSize GetCheckBoxSize(DWORD style, int rowHeight);
    // The button of a row at the levels given, inside the row's rectangle (mirrored right to left).
    static CRect GetExpandButtonRect(const RECT& row, int levels);
    // The glyph of a check box, a radio or an alternative-style check centred on the box at the
    // rectangle's leading edge; checked 0 no, 1 yes, 2 partly.
    static void DrawCheckBox(CGrfxDC& dc, const RECT& rect, DWORD style, int checked, bool disabled, UINT stripId,
        int theme);
    static void DrawExpandButton(CGrfxDC& dc, POINT corner, bool expanded, UINT stripId);
    // The glyph strip of a theme index.
    static UINT GetGlyphStripId(int theme);

    // The model's notices.
    void OnTreeChanged(bool forgetPositions, bool refreshChoices) override;
    void OnTreeItemChanged(CDataTreeNode* node) override;
    void OnTreeItemHidden(CDataTreeNode* node) override;
    void OnTreeItemRemoved(CDataTreeNode* node, bool hiding) override;
    void OnTreeItemInserted(CDataTreeNode* node, bool selectPending) override;
    void OnTreeDeleted(CDataTree* model) override;
    void UpdateHeaderExpandState() override;
    void ReattachDataTree(CDataTree* model) override;
    bool IsControlVisible() const override;

    CCtrlTreeHeader& GetHeader() { return m_header; }
    const CCtrlTreeChoices& GetChoices() const { return m_choices; }
    const CCtrlTreeChoices& GetReadOnlyChoices() const { return m_readOnlyChoices; }
    const CString& GetPrompt(int editKind) const { return m_prompts[editKind]; }

    // Colours that owners may fix before the window is made; still slots then, they take the theme.
    CDataColor m_background{THEME_CELL_BACK, 0};
    std::optional<CDataColor> m_textColor;  // none: the edit text slot
    CDataColor m_editCellFill{THEME_PANE_BACK, 0};
    CDataColor m_editCellFrame{THEME_FRAME_OR_SOFT, 0};
    CDataColor m_editCellText{THEME_EDIT_TEXT, 0};
    CDataColor m_linkColor{THEME_LINK_ALT, 0};
    CDataColor m_linkButtonColor{THEME_LINK, 0};
    CDataColor m_promptColor{THEME_TEXT_ACCENT, 0};
    // Of every slot the control reads; 4 also picks the other glyph strip.
    int m_nTheme = 0;
    int m_nMinRowHeight;
    int m_nHeaderHeight;
    int m_nReservedHeight = 0;
    int m_nChoiceMode = 0;
    // The focused item stands for the selection.
    bool m_bFullRowMode = false;

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnSelectPending(WPARAM, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void CreateChildren();
    void TakeThemeColors();
    void RebuildHeader(bool fullReset);
    void LayoutChildren();
    // Closes the open editor without saving.
    void EndEdit();
    // The displayed item after the node's subtree, else its previous displayed sibling or ancestor.
    CDataTreeNode* FindFallBackSelection(CDataTreeNode* node) const;
    void PostSelectPending();
    void ForgetPositions();
    void InvalidateNode(CDataTreeNode* node);

    CDataTree m_ownTree;
    CDataTree* m_pTree;
    HTREEITEM m_hTopItem = nullptr;
    CCtrlTreeChoices m_choices;
    CCtrlTreeChoices m_readOnlyChoices;
    CDataArrMap<HTREEITEM> m_selection{50};
    CCtrlTreeChoices m_pendingSelection;
    CString m_strEmptyText;
    CGrfxFont* m_pEmptyTextFont;
    int m_nRedraw = 1;
    int m_nLayoutEnabled = 1;
    CCtrlScrollBars m_scrollBars;
    CCtrlTreeHeader m_header;
    std::array<CGrfxFont*, 16> m_fonts{};
    CString m_strFaceName;
    int m_nFontSize = 0;
    int m_nImageSize = 0;
    int m_nRowHeight;
    HTREEITEM m_hHotItem = nullptr;
    bool m_bDragSelecting = false;
    HTREEITEM m_hDragAnchor = nullptr;
    HTREEITEM m_hDragItem = nullptr;
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    DWORD m_dwSortTime = 0;
    CString m_strTypeAhead;
    HTREEITEM m_hEditItem = nullptr;
    int m_nEditColumn = 0;
    int m_nEditKind = 0;
    CCtrlTreeEdit m_edit;
    CCtrlTreeEdit m_multiLineEdit;
    CCtrlButton m_cellButton;
    CCtrlTreeSpin m_spin;
    std::array<CString, kTreeEditKindCount> m_prompts;
    CCtrlTip m_tip{false};
    int m_nImageGeneration = 0;
    bool m_bShowPendingImages = false;
    CListThreads m_imageThreads;  // the background image updates, one at a time
    bool m_bSelectPendingPosted = false;
    std::map<DWORD, DWORD> m_styleByData;
    std::map<DWORD, int> m_editKindByCell;  // column << 16 | data word
    std::map<DWORD, int> m_editKindByType;  // property type << 16 | data word
    std::map<int, bool> m_callbackColumns;
    int m_nCheckValueColumn = -1;
    int m_nNameColumn = 0;
    std::map<int, DWORD> m_spanByColumn;  // low word the fixed width (0xFFFF: none), high word the share
};
