#pragma once
// The program's owner-drawn tree and multi-column list. It shows a tree model: its own, which its
// owner fills through the control, or one that a collection, view or dialog owns and fills. A model
// may be shown by several controls; each hears the model's changes through CDataTreeControl. Through
// CDataTreeOwner the control answers for its own model.

#include "controls/CtrlButton.h"
#include "controls/CtrlScrollBars.h"
#include "controls/CtrlTip.h"
#include "controls/color/CtrlColor.h"
#include "controls/theme/ThemeColors.h"
#include "controls/tree/CtrlTreeCombo.h"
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
#include "vocabulary/GrfxImage.h"

#include <array>
#include <map>
#include <optional>

class CGrfxDC;
class CGrfxFont;
class CGrfxImageList;

inline constexpr UINT kTreeHeaderId = 370;
// The spin button's steps asked for by keys or the wheel are the edit's.
inline constexpr UINT kTreeEditId = 20487;
inline constexpr UINT kTreeSpinId = 20488;
inline constexpr UINT kTreeCellButtonId = 21814;
inline constexpr UINT kTreeComboId = 21823;
inline constexpr UINT kTreeColorPickerId = 33597;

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

    // Items. Null and TVI_ROOT stand for no item: every answer is null, false or 0 for them.
    static CDataTree* GetItemTree(HTREEITEM item);
    int GetItemCount() const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetLastRootItem() const;
    // Null for a top-level item.
    static HTREEITEM GetParentItem(HTREEITEM item);
    // The top-level ancestor; null for a top-level item.
    static HTREEITEM GetTopLevelItem(HTREEITEM item);
    static HTREEITEM GetChildItem(HTREEITEM item);
    static HTREEITEM GetLastChildItem(HTREEITEM item);
    static bool ItemHasChildren(HTREEITEM item);
    // Children that expanding would show.
    static bool HasExpandableChildren(HTREEITEM item);
    static HTREEITEM GetNextSiblingItem(HTREEITEM item, bool skipHidden);
    static HTREEITEM GetPrevSiblingItem(HTREEITEM item, bool skipHidden);
    static bool IsItemExpanded(HTREEITEM item);
    // Visible, and every ancestor expanded.
    static bool IsItemDisplayed(HTREEITEM item);
    // Without enterChildren the walk leaves the item's own subtree.
    static HTREEITEM GetNextDisplayedItem(HTREEITEM item, bool enterChildren);
    static HTREEITEM GetPrevDisplayedItem(HTREEITEM item, bool enterChildren);
    HTREEITEM GetFirstDisplayedItem() const;
    // Among the displayed items, from 0; -1 (and a data word of 0) for an item not displayed.
    int GetDisplayIndex(HTREEITEM item, DWORD* data) const;
    // Null when there is none there, or when expectedData is given and the item's differs.
    HTREEITEM GetItemAtDisplayIndex(int index, const DWORD* expectedData) const;
    static int GetItemShownRows(HTREEITEM item);
    static void SetItemImage(HTREEITEM item, const CGrfxImage& image);
    int GetRowsHeight(int rows) const { return rows * m_nRowHeight; }

    // The strip of item images that name none; a size index of 0 takes the strip's own.
    void SetImageList(CGrfxImageList* list, int sizeIndex, bool cachedImages);
    CGrfxImageList* GetImageList() const { return m_pImageList; }

    // Columns of the shown model, in the header's order.
    int GetColumnCount() const;
    // The column's property; 0 for a bad index.
    int GetColumnType(int column) const;
    int FindColumnByType(int type) const;
    // A colour of -1 is the background's; a width or share of -1 none. Returns the header index.
    int InsertColumn(int position, const CString& title, int alignment, int width, int widthShare,
        COLORREF color);
    void HideColumn(int column, bool hide);
    int HideColumnByType(int type, bool hide);
    bool IsColumnHidden(int column) const;
    // 0 for a hidden or missing column.
    int GetColumnWidth(int column) const;
    int GetColumnsSpanWidth(int first, int last) const;
    // 0 left, 1 right, 2 centre, left and right swapped right to left.
    int GetColumnAlignment(int column) const;
    int GetCellAlignment(HTREEITEM item, int column) const;
    static bool IsCellLeftAligned(HTREEITEM item, int column);
    void SetColumnColor(int column, COLORREF color);
    void SetColumnBold(int column, bool bold);
    int GetColumnsWidth() const { return m_nColumnsWidth; }

    // The width an item needs: its head and its cells' texts by the column widths and shares.
    int GetItemWidth(HTREEITEM item) const;
    // Over every item, hidden and collapsed ones too.
    int GetMaxItemWidth() const;

    // Geometry, in client coordinates, every x mirrored inside the item area right to left. Empty
    // for null and for an item without the part asked for; a row not in view lies below the area.
    // The client area (or the rectangle) less the header strip and the reserved band.
    CRect GetItemsRect(const RECT* rect = nullptr) const;
    int AddChromeHeight(int height) const { return height + m_nHeaderHeight + m_nReservedHeight; }
    // The columns from first to last, with the horizontal offset.
    CRect GetColumnsExtent(int first, int last) const;
    // Over all columns (-1) or one; with skipHead the first cell's head is left out (with its check
    // box and image unless headWithoutCheckAndImage); extraRows add merged rows below.
    CRect GetRowRect(HTREEITEM item, bool skipHead, int column, bool headWithoutCheckAndImage, int extraRows) const;
    CRect GetItemRect(HTREEITEM item, bool skipHead, int column, bool headWithoutCheckAndImage, int extraRows) const
    {
        return GetRowRect(item, skipHead, column, headWithoutCheckAndImage, extraRows);
    }
    CRect GetItemScreenRect(HTREEITEM item, bool skipHead, int column, bool headWithoutCheckAndImage) const;
    CRect GetCellRect(HTREEITEM item, int column, int span, int extraRows) const;
    // Indentation and expand column, with check box and image when asked.
    CRect GetItemHeadRect(HTREEITEM item, bool withCheckAndImage) const;
    void SkipItemHead(HTREEITEM item, CRect& rect, bool withCheckAndImage) const;
    CRect GetExpandButtonRect(HTREEITEM item) const;
    CRect GetCheckBoxRect(HTREEITEM item) const;
    CRect GetItemImageRect(HTREEITEM item) const;
    // Whole rows in the item area, or in a height that still holds the header strip and reserved band.
    int GetRowsInHeight(int height = -1) const;
    int CountRowsInView(bool wholeRowsOnly) const;
    bool IsItemInView(HTREEITEM item) const;

    // Layout and scrolling.
    void RefreshLayout();
    void UpdateScrolling();
    void UpdateColumnsWidth();
    // Over the item area of the rectangle, else of the client area: fixed widths first, then the
    // shares, at least 30 pixels each, the pixels left over one by one.
    void AutoSizeColumns(const RECT* rect);
    void UpdateScrollBars(bool autoSize);
    void UpdateHorizontalScrollBar();
    void ApplyHorizontalScroll();
    int GetHorzOffset() const { return m_nHorzOffset; }
    // The top item, found again when it is not known.
    HTREEITEM GetFirstVisibleItem();
    // Moved up so that the view stays filled; null forgets the top item.
    void SetTopItemFilled(HTREEITEM item);
    void SetFirstVisibleItem(HTREEITEM item);
    void ScrollItemToMiddle(HTREEITEM item);
    void EnsureVisible(HTREEITEM item, bool force);
    // Without an item, the owner's item of the key.
    void EnsureVisibleOrKey(DWORD_PTR key, HTREEITEM item, bool force);
    // After an expansion: its last new row comes into view, unless the item would leave the top.
    void EnsureExpandedVisible(HTREEITEM item);
    void ExpandParents(HTREEITEM item, bool notify);
    // The merged rows of every row that grows with its wrapped text, in empty rows below it; true
    // when rows were added or removed.
    bool UpdateAutoSpans();
    void SyncTopItemFromScrollPos();
    void SyncScrollPosFromTopItem();
    bool HasVerticalScrollBar() const;

    // The selected item from the top row down its siblings while rows are fully in view.
    HTREEITEM GetFirstVisibleSelectedItem();
    CRect GetSelectionScreenRect();
    // The item whose children fill the view, or null.
    HTREEITEM GetSingleExpandedParentInView();
    // A parent of the check style 0x200 is checked exactly when its children not hidden all are.
    void UpdateParentCheck(HTREEITEM item);
    void UpdateParentChecks();
    // Over all columns with the item's merged rows.
    void InvalidateItem(HTREEITEM item);
    void InvalidateCheckItem(HTREEITEM item);
    static constexpr DWORD kParentCheck = 0x200;

    // The item's image as painted: the control's strip and size where the item names none, the state
    // marker as its extra value. False when there is neither image nor marker.
    bool GetItemDrawImage(HTREEITEM item, CGrfxImage& image) const;

    // Painting, into a double buffer.
    void DrawItem(CGrfxDC& dc, HTREEITEM item);
    // One cell's content in its font and colour; a text colour of -1 takes the cell's own rules.
    // whiteText: over a highlight; editFrame: inside the frame of the cell being edited or hovered.
    using CDataTreeOwner::DrawCellText;
    void DrawCellText(CGrfxDC& dc, HTREEITEM item, const CString& text, const CRect& cell, bool selected,
        bool whiteText, bool editFrame, bool greyed, bool underline, int column, int mergedRows, COLORREF textColor);
    // Alignment 0 left, 1 right, another centred; nothing for white and black.
    void DrawColorSwatch(CGrfxDC& dc, COLORREF color, const CRect& rect, int alignment) const;
    // A badge of the status box's state (-4, -5 red, -6 in an edit frame) holding the text, in the
    // DC's font; alignment 2 fills the rectangle.
    void DrawButtonCell(CGrfxDC& dc, int state, const CString& text, const CRect& rect, int alignment,
        bool drawText) const;

    enum SelectMode { kSelectAdd = 0, kSelectRemove = 1, kSelectToggle = 2 };
    // In full-row mode the item becomes the hot item instead. Selecting the only selected item again
    // changes nothing and tells no one.
    bool SelectItem(HTREEITEM item, int mode, bool clear, bool notify, bool repaint, bool ensureVisible);
    // Selected items in the order they were selected.
    const CDataArrMap<HTREEITEM>& GetSelectedItems() const { return m_selection; }
    HTREEITEM GetHotItem() const { return m_hHotItem; }
    // In full-row mode the hot item; else the first (or last) selected item not hidden.
    HTREEITEM GetSelectedItem(bool last) const;
    bool IsItemSelected(HTREEITEM item) const;
    void SetSelectedItems(const CDataArrMap<HTREEITEM>& items, bool notify);
    // Every item from one to the other in display order, whichever comes first; to null: to the end.
    // Hidden items are passed, and items not displayed when onlyDisplayed.
    bool SelectItemRange(HTREEITEM from, HTREEITEM to, bool onlyDisplayed, int mode, bool notify);
    void SelectAll();
    bool CanCheckItem(HTREEITEM item) const;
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
    // The glyph strip of a theme index, and its images.
    static UINT GetGlyphStripId(int theme);
    static CGrfxImageList* GetGlyphImages(UINT stripId);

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
    int m_nTreeLines = 1;
    int m_nRowLines = 0;
    int m_nColumnLines = 0;
    // While set, as the rows are all deleted, nothing is painted.
    int m_nPaintingSuspended = 0;
    // The focused item stands for the selection.
    bool m_bFullRowMode = false;
    // While 0 no item counts as selected.
    int m_nSelectable = 1;
    bool m_bEditable = true;
    bool m_bPromptsShown = true;
    // In full-row mode the checked rows are drawn selected.
    bool m_bCheckedAsSelected = true;
    // Rows that grow with their text are merged again at every layout.
    bool m_bMergePending = false;
    // The cell under the mouse, and its parts (0x04: the cells).
    HTREEITEM m_hHotItem = nullptr;
    int m_nHotColumn = 0;
    int m_nHotPart = 0;

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnPaint();
    // A static edge: the window's frame, and the scroll bars' edges in the line colour.
    void OnNcPaint();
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
    void InvalidateRowsInView();
    // The displayed items before the node, by the counters of its ancestors and their siblings.
    static int CountDisplayedBefore(const CDataTreeNode* node);
    // Displayed rows from one displayed node down to another, negative upwards: the depth times the
    // siblings between, not the rows.
    static int CountDisplayedBetween(const CDataTreeNode* from, const CDataTreeNode* to);
    // The row painted first: the top item, or the merged row that covers it `covered` rows higher.
    HTREEITEM GetPaintedTopItem(int& covered) const;
    CDataTreeNode* FindDisplayedAt(int position) const;
    // Shown ancestors, each one step of indentation.
    static int GetLevels(const CDataTreeNode* node);
    // The expand button's column: below the top level, or where the item or a sibling has children.
    static bool IsExpandColumnReserved(const CDataTreeNode* node);
    int GetHeadWidth(const CDataTreeNode* node, bool withCheckAndImage) const;
    // The parts of a row whose rectangle is known, so that a row is found once as it is painted.
    CRect HeadIn(const CDataTreeNode* node, const CRect& row, bool withCheckAndImage) const;
    CRect CheckBoxIn(const CDataTreeNode* node, const CRect& row) const;
    CRect ImageIn(const CDataTreeNode* node, const CRect& head) const;
    CRect CellIn(const CRect& row, const CRect& head, int column, int span) const;
    static void SkipHead(CRect& rect, const CRect& head);
    static bool HasExpandButton(const CDataTreeNode* node);
    // The rows below its own that a row's wrapped texts need.
    int CountAutoSpanRows(const CDataTreeNode* node);
    // The image, its state marker and their gaps; 0 without either.
    int GetItemImageWidth(const CDataTreeNode* node) const;
    // The rectangle of the width at offset from within's leading edge (its right one right to left).
    static CRect AtLeadingEdge(const CRect& within, int offset, int width);
    // The span's fixed width (-1: none) and share summed over the columns it covers.
    void SumColumnSpanInfo(int column, int span, int& width, int& share) const;
    int GetCellSpan(const CDataTreeNode* node, int column) const;
    bool IsItemChecked(const CDataTreeNode* node) const;
    void DrawTreeLines(CGrfxDC& dc, const CDataTreeNode* node, const CRect& row, int levels) const;
    // In the checked rows' colours for the full-row mode, else in the selection's.
    void DrawSelection(CGrfxDC& dc, const CDataTreeNode* node, const CRect& text, bool checkedLook) const;
    void PaintHighlight(CGrfxDC& dc, const CRect& rect) const;
    void DrawItemCheckBox(CGrfxDC& dc, const CDataTreeNode* node, const CRect& box) const;
    void DrawItemImage(CGrfxDC& dc, const CDataTreeNode* node, const CRect& head);
    void DrawCell(CGrfxDC& dc, const CDataTreeNode* node, int column, const CRect& cell, bool selected, bool greyed,
        bool rowLine);
    // An image key, or a bare index into the control's strip.
    void DrawCellImage(CGrfxDC& dc, const CString& key, const CRect& cell, int alignment, COLORREF tint) const;
    // Read-only for checks, or greyed by its image or an ancestor's while the image is current.
    bool IsItemGreyed(const CDataTreeNode* node) const;
    bool IsCellFromOwner(const CDataTreeNode* node, int column) const;
    // The cell's own edit kind, else its column's; whether the control lets it be edited.
    int GetCellKind(const CDataTreeNode* node, int column, bool& editable) const;
    int GetCellFontIndex(const CDataTreeNode* node, int column, bool underline) const;

    static constexpr int kStateMarkerWidth = 7;
    static constexpr int kStateMarkerGap = 2;
    // With cached images, each row's image prepared on the background.
    struct CachedImage {
        CGrfxImage image;
        COLORREF tint = 0;
        COLORREF background = 0;
    };
    std::map<const CDataTreeNode*, CachedImage> m_imageCache;

    int m_nColumnsWidth = 0;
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
    bool m_bInLayout = false;
    int m_nLayoutBusy = 0;
    int m_nHeaderBusy = 0;
    int m_nHorzOffset = 0;
    CCtrlScrollBars m_scrollBars;
    CCtrlTreeHeader m_header;
    std::array<CGrfxFont*, 16> m_fonts{};
    CString m_strFaceName;
    int m_nFontSize = 0;
    CGrfxImageList* m_pImageList = nullptr;
    int m_nImageSize = 0;
    bool m_bCachedImages = false;
    int m_nRowHeight;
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
    CCtrlTreeCombo m_combo;
    CCtrlButton m_cellButton;
    CCtrlTreeSpin m_spin;
    CCtrlColor m_colorPicker;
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
