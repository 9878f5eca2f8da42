#pragma once
// The program's owner-drawn tree and multi-column list. It shows a tree model: its own, which its
// owner fills through the control, or one that a collection, view or dialog owns and fills. A model
// may be shown by several controls; each hears the model's changes through CDataTreeControl. Through
// CDataTreeOwner the control answers for its own model.

#include "controls/CtrlButton.h"
#include "controls/scroll/CtrlScrollBars.h"
#include "controls/CtrlTip.h"
#include "controls/color/CtrlColor.h"
#include "controls/drop/CtrlDrop.h"
#include "graphics/theme/ThemeColors.h"
#include "controls/tree/CtrlTreeCombo.h"
#include "controls/tree/CtrlTreeEdit.h"
#include "controls/tree/CtrlTreeHeader.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "controls/tree/CtrlTreeSpin.h"
#include "controls/tree/CtrlTreeUpdateImagesParam.h"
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
#include <memory>
#include <optional>
#include <vector>

class CGrfxDC;
class CGrfxFont;
class CGrfxImageList;

inline constexpr UINT kTreeHeaderId = 370;
// The tree in the band below the rows, and the drop-down editors' tree, whose notices are its own.
inline constexpr UINT kTreeSubTreeId = 374;
inline constexpr UINT kTreeDropTreeId = 21821;
inline constexpr UINT kTreeDropCalendarId = 21855;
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
    void ClearTypeAhead() { m_strTypeAhead.Empty(); }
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
    static constexpr DWORD kAltCheck = 0x400;
    static constexpr DWORD kRadioKind = 1;
    static constexpr DWORD kCheckBoxKind = 2;
    // A row whose check leaves the other rows' checks as they are: a plain click in full-row mode
    // keeps its entry, and a drop-down page stays open when it is checked.
    static constexpr DWORD kIndependentCheck = 0x8000;
    // The choices flags: specific entries, "Any", the owner's bit kept through every change, "Any
    // available", "All available" and "All".
    static constexpr WORD kSpecificChosen = 0x01;
    static constexpr WORD kAnyChosen = 0x02;
    static constexpr WORD kKeptFlags = 0x10;
    static constexpr WORD kAvailableChosen = 0x20 | 0x40;
    static constexpr WORD kAllChosen = 0x80;

    // The item's image as painted: the control's strip and size where the item names none, the state
    // marker as its extra value. False when there is neither image nor marker. A state that an update
    // of this control's generation has not stamped is stale: none, or the blank marker while pending
    // images are shown.
    bool GetItemDrawImage(HTREEITEM item, CGrfxImage& image) const;
    static constexpr int kPendingImageState = 7;

    // Background image updates, run one at a time on a worker under the document's read lock while the
    // control paints; a later request absorbs the rows of an earlier one still waiting. A request
    // without rows updates the whole tree under a new generation, which makes every older state stale.
    void UpdateImages(CtrlTreeUpdateImagesCallback callback, std::unique_ptr<CCtrlTreeUpdateImagesParam> request,
        bool showPending);
    // Waits until the queue is empty, serving the workers' thread calls; the running one is told to stop.
    void StopImageUpdates();
    int GetImageGeneration() const { return m_nImageGeneration; }
    // The last update asked for, for its owner to ask again once it has attached its model anew.
    const CCtrlTreeUpdateImagesParam* GetLastImageRequest() const { return m_pLastImageRequest.get(); }
    CtrlTreeUpdateImagesCallback GetLastImageCallback() const { return m_lastImageCallback; }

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
    // Every item from one to the other as SelectItemRange orders them, hidden ones passed, in one batch.
    void SetCheckRange(HTREEITEM from, HTREEITEM to, bool check, int value, bool notify);

    enum ExpandCode { kCollapse = 1, kExpand = 2, kToggle = 3 };
    // Pending children are filled by the owner first (TREEN_ITEMEXPANDED); update refreshes the
    // model's controls when rows came or went, showNewRows scrolls them into view.
    bool Expand(HTREEITEM item, int code, bool update, bool showNewRows, bool recursive);
    // Every visible row, collapsed branches too; any code but kExpand and kToggle collapses.
    void ExpandAll(int code);

    // Structure changes through the control; TVI_ROOT stands for the whole tree as a parent.
    HTREEITEM InsertItem(const CDataStringID& text, HTREEITEM parent, HTREEITEM insertAfter);
    HTREEITEM InsertItemWithImage(const CDataStringID& text, const CGrfxImage& image, HTREEITEM parent,
        HTREEITEM insertAfter);
    bool DeleteItem(HTREEITEM item);
    void DeleteChildItems(HTREEITEM item);
    // Waits for the background image updates first; an open editor closes without notices.
    bool DeleteAllItems();
    void HideItem(HTREEITEM item, bool hide, bool withChildren);
    void HideChildItems(HTREEITEM item, bool hide);
    bool IsItemHidden(HTREEITEM item) const;
    // The first selected item passes its nearest visible sibling; the moved item, or null when
    // nothing moved. A move tells the parent TREEN_ITEMCHANGED.
    HTREEITEM MoveItemUp();
    HTREEITEM MoveItemDown();
    bool MoveItem(HTREEITEM item, HTREEITEM parent, HTREEITEM insertAfter, bool refresh);
    // A null compare sorts by the model's default order; the owner may refuse a sort of the root.
    bool SortItems(int column, HTREEITEM item, bool ascending, CDataTreeCompare compare, bool recursive);
    void SetItemChildrenPending(HTREEITEM item, bool pending);
    bool IsItemChildrenPending(HTREEITEM item) const;
    void DeleteAllColumns();
    // Pre-order below stop (null or TVI_ROOT: the whole tree), passing items not shown when
    // onlyShown and read-only choices when onlyChangeable.
    HTREEITEM GetNextItem(HTREEITEM item, HTREEITEM stop, bool intoChildren, bool onlyExpanded, bool onlyShown,
        bool onlyChangeable) const;
    HTREEITEM GetPrevItem(HTREEITEM item, HTREEITEM stop, bool intoChildren, bool onlyExpanded, bool onlyShown,
        bool onlyChangeable) const;
    HTREEITEM FindItemByData(DWORD data, HTREEITEM parent, bool recursive);
    HTREEITEM FindItemByObject(const CObj* object, HTREEITEM parent, bool recursive);
    // Letter case aside; never below the parent.
    HTREEITEM FindItemByText(const CString& text, int column, HTREEITEM parent, bool recursive);

    // Merged rows: a head row covers the rows after it, which lead back to it. An auto-span row
    // covers as many empty rows as its wrapped text needs.
    void SetItemAutoSpan(HTREEITEM item, bool on);
    bool GetItemAutoSpan(HTREEITEM item) const;
    void SetItemMergeCount(HTREEITEM item, int count);
    // Negative for a covered row: its distance from the head.
    int GetItemMergeCount(HTREEITEM item) const;
    HTREEITEM GetMergeHeadItem(HTREEITEM item) const;
    // True when rows were added or removed.
    bool UpdateAutoSpans();

    // Mouse and keyboard. The parts of a row a point lies on, tested in this order.
    static constexpr int kHitCells = 0x04;
    static constexpr int kHitExpandButton = 0x10;
    static constexpr int kHitCheckBox = 0x40;
    static constexpr int kHitImage = 0x02;
    static constexpr int kHitHead = 0x08;
    // Null outside the item area; the point in client coordinates.
    HTREEITEM HitTestItem(int x, int y, int* part) const;
    // The column is -1 where no column lies.
    HTREEITEM HitTest(int x, int y, int* column, int* part) const;
    // Tells the parent TREEN_LINKCLICK.
    virtual void OnLinkClick(HTREEITEM item, int column);
    // The cell under the cursor, and the rows a selection drag passes.
    void UpdateHover();
    int GetHotColumn() const { return m_nHotColumn; }
    int GetHotPart() const { return m_nHotPart; }
    // Rows dragged from another tree: the parent accepts a row as the target (TREEN_DROPQUERY) and
    // hears the drop (TREEN_DROP).
    void BeginDropTarget(CCtrlTree* source);
    bool UpdateDropTarget();
    void EndDropTarget();
    CCtrlTree* GetDropSource() const { return m_pDropSource; }
    // Editing in place, one cell at a time. Kind 0 is the cell's own; false when no editor opened.
    bool EditItem(HTREEITEM item, int column, bool keepClosed, int kind);
    // cancel closes without committing, as an unmodified text does; false when the owner or the
    // parent refused the value, which keeps the editor open.
    bool EndEdit(bool notify, bool cancel, bool setFocus, bool byKey);
    void PlaceEditor(HTREEITEM item, int column);
    // The owner hears first, then the parent (TREEN_ITEMEDITED). Reopening after an edit, the record's
    // item becomes the row found again, or null.
    void NotifyItemEdited(CCtrlTreeNotify& record);
    HTREEITEM GetEditItem() const { return m_hEditItem; }
    // The owner hears of a change in the drop field of the edited cell.
    virtual void NotifyEditChange();
    // The field of the drop-down editors, made at their first use; null before.
    CCtrlDrop* GetEditDrop() const { return m_pEditDrop.get(); }
    CCtrlTreeEdit& GetVisibleEdit();
    // The thread's tree whose cell is being edited, or null.
    static CCtrlTree* GetEditingTree();
    // Opening an editor selects its row alone.
    bool m_bEditSelects = false;
    // Enter in an editor moves to the next cell as Tab does, without starting over at the top.
    bool m_bEnterMovesOn = false;
    // A committed edit opens again on its row, found again by its place and data word.
    bool m_bReopenAfterEdit = false;
    bool m_bMultipleSelection = true;
    // A click on the text of a parent row that cannot be selected, edited or checked toggles it.
    bool m_bClickTogglesParent = false;
    // In a drop-down, a click on the first column of a checked row unchecks it rather than choosing
    // it again, so that the pick can be taken back.
    bool m_bRowClickToggles = false;
    // The hovered cell's tip shows in the main frame's status hint and as the cell's tip.
    bool m_bStatusHint = false;
    // Keeps the capture while the cursor is outside; the sub-tree never captures.
    bool m_bKeepCapture = false;
    bool m_bNoCapture = false;

    // Notices go to the owner window, else the parent: the record's head is filled here. Without
    // either nothing is sent and the answer is 0.
    LRESULT SendNotify(UINT code, CCtrlTreeNotify& record);
    void NotifySelChanged();

    // Update batches nest; every end with notify sends TREEN_UPDATED without an item, and the
    // outermost end refreshes the type-ahead text and the choice rows.
    void BeginUpdate() { ++m_nUpdateDepth; }
    void EndUpdate(bool notify);

    // The band below the rows shows another tree, this control its owner window; its height holds
    // the sub-tree's rows, or mostRows when that is fewer (0: all of them).
    void ShowSubTree(bool show, CDataTree* tree, int imageSize, int mostRows);
    CCtrlTree* GetSubTree() const { return m_pSubTree.get(); }
    // Answers 1; a tree that drops down closes on it.
    virtual void OnSubTreeItemClick(NMHDR* notification, LRESULT* result);
    virtual void CopyStyleTo(CCtrlTree& other) const;

    // Cells. Setters answer false, and getters 0, false or "", for null, TVI_ROOT and items of another
    // model; a column outside the item's cells is ignored. repaint repaints the row at once.
    bool SetItemText(HTREEITEM item, int column, const CDataStringID& text, bool repaint = false);
    // The text shown: the owner's (or the parent's) for a callback cell, the check value in the
    // check-value column, else the stored one. Given a context, the owner or the parent may draw a
    // callback cell itself, and then the answer is "".
    CString GetItemText(HTREEITEM item, int column, bool drawing = false, CGrfxDC* dc = nullptr,
        RECT* rect = nullptr);
    // Stands in for the stored text, which stays.
    bool SetItemTextBuffer(HTREEITEM item, int column, const CString* text, bool repaint = false);
    bool SetItemNumber(HTREEITEM item, int column, int number, const CString& unit, bool repaint = false);
    // -1 leaves the cell empty; the swatch is never edited.
    bool SetItemColorCell(HTREEITEM item, int column, int color, bool repaint = false);
    // "Face, points"; a colour of 0 or white is the automatic one.
    bool SetItemFont(HTREEITEM item, int column, const CString& face, int size, bool bold, bool underline,
        bool italic, bool strikeOut, COLORREF color);
    // False for an empty text, which leaves face and size as they were.
    bool GetItemFont(HTREEITEM item, int column, CString* face, int* size, bool* bold, bool* underline,
        bool* italic, bool* strikeOut, COLORREF* color);
    // A font dialog's choice, and the cell as one.
    bool SetItemLogFont(HTREEITEM item, int column, const LOGFONT& font, COLORREF color);
    bool GetItemLogFont(HTREEITEM item, int column, LOGFONT& font);
    // A font cell's text: "Face, points" of a size in tenths of a point, "" without a face.
    static CString FontCellText(const CString& face, int size);
    // In tenths of a point.
    static int LogFontSize(const LOGFONT& font);
    CGrfxFont* GetItemFontHandle(HTREEITEM item, int column) const;
    bool SetItemColor(HTREEITEM item, int column, COLORREF color);
    COLORREF GetItemColor(HTREEITEM item, int column) const;
    // On the first column only (last -1), else on every column from first to last.
    bool SetItemBold(HTREEITEM item, int first, bool bold, bool repaint = false, int last = -1);
    // Also for a bold column, and for a checked row in check-list mode.
    bool IsItemBold(HTREEITEM item, int column) const;
    bool SetItemUnderline(HTREEITEM item, int column, bool on);
    bool IsItemUnderline(HTREEITEM item, int column) const;
    bool SetItemItalic(HTREEITEM item, int column, bool on);
    bool IsItemItalic(HTREEITEM item, int column) const;
    bool SetItemStrikeOut(HTREEITEM item, int column, bool on);
    bool IsItemStrikeOut(HTREEITEM item, int column) const;
    bool SetItemHighlight(HTREEITEM item, int column, bool on);
    bool SetItemDisabled(HTREEITEM item, int first, bool disabled, int last = -1);
    bool IsItemDisabled(HTREEITEM item, int column) const;
    bool SetItemLink(HTREEITEM item, int column, bool on);
    bool IsItemLink(HTREEITEM item, int column) const;
    bool SetItemLinkButton(HTREEITEM item, int column, bool on);
    bool IsItemLinkButton(HTREEITEM item, int column) const;
    bool SetItemTextCallback(HTREEITEM item, int column, bool on);
    bool IsCellCallback(HTREEITEM item, int column) const;
    bool HasCallbackColumn() const;
    // Kind 0 first closes an editor open on that very cell.
    bool SetItemEditKind(HTREEITEM item, int column, int kind);
    // The cell's kind, else the owner's for its data word by column, then by the column's property,
    // else the column's. True when the cell can be edited now; forDisplay counts the read-only kinds
    // as found and, in a control that edits nothing, reports colours and choices as read-only.
    bool GetItemEditKind(HTREEITEM item, int column, int& kind, bool forDisplay) const;
    bool SetItemSpan(HTREEITEM item, int column, int span);
    // 255 is the header's span of the column.
    int GetItemSpan(HTREEITEM item, int column) const;
    bool SetItemData(HTREEITEM item, DWORD data);
    DWORD GetItemData(HTREEITEM item) const;
    // Tells the parent TREEN_ITEMCHANGED.
    bool SetItemObject(HTREEITEM item, CObj* object);
    CObj* GetItemObject(HTREEITEM item) const;
    bool SetItemStyle(HTREEITEM item, DWORD style);
    // The style set for the item's data word first; 0 for a read-only choice.
    DWORD GetItemStyle(HTREEITEM item) const;
    bool SetItemRowLines(HTREEITEM item, bool rowLine, bool columnLines);
    void SetColumnSpan(int column, int span);
    // Fixed width (-1: none) and share of a column.
    void GetColumnSpanInfo(int column, int& width, int& share) const;
    // Over the columns from first to first + count, values of -1 left out.
    void SumColumnSpanInfo(int first, int count, int& width, int& share) const;
    // With apply the same word is the choice mode of column 0.
    void SetStyleForData(DWORD data, DWORD style, bool apply);
    void SetCellOption(DWORD data, int column, int kind);
    // Data word 0 stands for every item of a column of that property.
    void SetEditKindForType(DWORD data, int type, int kind);

    // Checks. An entry names the item's object when it has one, so that every row of an object is
    // checked with it.
    bool SetItemCheckBox(HTREEITEM item, bool hasBox, bool checked, bool radio);
    bool SetItemCheckBoxAlt(HTREEITEM item, bool hasBox, bool checked, bool radioLook);
    int GetItemCheckKind(HTREEITEM item) const { return static_cast<int>(GetItemStyle(item) & 3); }
    bool HasAltCheckStyle(HTREEITEM item) const { return (GetItemStyle(item) & kAltCheck) != 0; }
    // TVI_ROOT checks every displayed item, or empties the entries. One batch that notifies when asked.
    void SetCheck(HTREEITEM item, bool checked, int value, bool notify);
    // TVI_ROOT: whether any entry is checked. The value is 0 when unchecked.
    bool GetCheck(HTREEITEM item, int* value = nullptr) const;
    bool IsItemChecked(HTREEITEM item) const { return GetCheck(item); }
    // exclusive unchecks the siblings of the alternative style; bold marks the checked row.
    void CheckItem(HTREEITEM item, bool checked, bool notify, bool exclusive, bool bold);
    // On every descendant not hidden that has a check style.
    void CheckAll(HTREEITEM item, bool checked, bool onlyExpanded);
    HTREEITEM GetFirstCheckedChild(HTREEITEM item) const;
    int GetCheckCount() const { return m_choices.GetCount(); }
    void SetChoices(const CCtrlTreeChoices& choices, bool notify);
    // With refresh, entries of objects first find their rows in the shown model again.
    const CCtrlTreeChoices& GetChoices(bool refresh = false);
    void RefreshChoiceItems();
    void SetReadOnlyChoices(const CCtrlTreeChoices& choices) { m_readOnlyChoices = choices; }
    bool IsItemReadOnlyChoice(HTREEITEM item) const;
    void SetChoicesFlags(WORD flags, bool notify);
    // The header's check-all mark of the column (mode & 2) and the choice rows (mode & 0xD4).
    void SetChoiceMode(int column, int mode);
    // The user changed a check (TVI_ROOT: the header's check-all mark). False for an item that
    // cannot change.
    bool OnItemCheckClicked(HTREEITEM item, DWORD style, bool checked);
    void SetChoicesTextMode(int mode);
    // The owner's summary of the entries, else the control's of the first 10.
    using CDataTreeOwner::GetChoicesText;
    CString GetChoicesText();
    // -1: every entry.
    CString FormatChoices(const CCtrlTreeChoices& choices, int most);
    CString GetSelectionText(const CDataArrMap<HTREEITEM>& items);
    // What a drop field shows for the control.
    CString GetDisplayText();
    // Every sibling but the item itself.
    void SetSiblingsBold(HTREEITEM item, int column, bool bold, bool onlyAltStyle);
    // Tips of the choice rows.
    CString GetToolTip(CCtrlTree* control, CDataTreeNode* item, DWORD data, CObj* object, int column) override;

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
    // An update still walking the rows stops first.
    void OnTreeRowsLeaving(CDataTree* model) override;
    bool IsControlVisible() const override;

    CCtrlTreeHeader& GetHeader() { return m_header; }
    CCtrlScrollBars& GetScrollBars() { return m_scrollBars; }
    const CCtrlScrollBars& GetScrollBars() const { return m_scrollBars; }
    // Set as they happen, cleared only by their readers: a drop-down page clears them as it opens.
    struct ChangeMarks {
        bool selection = false;
        bool updateNotified = false;
        bool edited = false;
        bool sorted = false;
        bool Any() const { return selection || updateNotified || edited || sorted; }
    };
    ChangeMarks m_changeMarks;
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
    // Off: no cell opens an editor, and colours and choices show as read-only.
    bool m_bEditable = true;
    // A click on a header column sorts by it.
    bool m_bSortable = false;
    // Checked rows show bold.
    bool m_bCheckListMode = false;
    // Ctrl+click checks a row of the alternative style without unchecking its siblings.
    bool m_bCtrlTogglesRadio = false;
    // A drop field shows the choices summary rather than the selection's.
    bool m_bChoicesTextShown = true;
    // Its number, time and duration cells show the rows' check values (-1: none).
    int m_nCheckValueColumn = -1;
    // Its texts make up the summaries.
    int m_nNameColumn = 0;
    int m_nTreeLines = 1;
    int m_nRowLines = 0;
    int m_nColumnLines = 0;
    // While set, as the rows are all deleted, nothing is painted.
    int m_nPaintingSuspended = 0;
    // The focused item stands for the selection.
    bool m_bFullRowMode = false;
    // While 0 no item counts as selected.
    int m_nSelectable = 1;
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
    // Passed on to the parent, in its coordinates.
    void OnRButtonDown(UINT flags, CPoint point);
    void OnPaint();
    // A static edge: the window's frame, and the scroll bars' edges in the line colour.
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnSelectPending(WPARAM, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);
    // The header's clicks; a child tree's notices go on to the parent, then to the message map.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSubTreeNotify(NMHDR* notification, LRESULT* result);
    // A shown model whose fill waits for a visible control fills now.
    void OnShowWindow(BOOL show, UINT status);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    // The cursor set as the mouse moves stays over the rows.
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    // The owner's tip of the hot cell, over the cell.
    LRESULT OnTipQuery(WPARAM tool, LPARAM);
    // The editors' text in the control's theme.
    LRESULT OnCtlColorEdit(WPARAM dc, LPARAM);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnCaptureChanged(CWnd* window);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    // While a cell is edited and the control holds the capture, to the edit.
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);
    // Inside a dialog the arrows and characters are the tree's; inside a window that takes every key
    // of a dialog (the message view), every key is, so that Enter and Escape reach the tree too.
    UINT OnGetDlgCode();
    LRESULT OnEditEnd(WPARAM, LPARAM);
    LRESULT OnEditKillFocus(WPARAM, LPARAM);
    LRESULT OnEditReturn(WPARAM, LPARAM);
    // Tab, the arrows and Enter move the editor from cell to cell.
    LRESULT OnEditKey(WPARAM, LPARAM key);
    // The colour picker's choice is committed at once; closing it without one ends the edit.
    void OnColorChosen();
    void OnColorCancelled();
    // Each choice in the list is committed; the list stays open.
    void OnComboSelChange();
    // The dialog of the edited kind, its choice committed.
    void OnCellButton();
    // The drop-down editors' value chosen, their popup closed without one, and closed.
    void OnDropSelChange();
    void OnDropCancelled();
    void OnDropClosed();

    DECLARE_MESSAGE_MAP()

private:
    void CreateChildren();
    void TakeThemeColors();
    void RebuildHeader(bool fullReset);
    void LayoutChildren();
    // Hides every editor and forgets the edited cell.
    void ClearEdit();
    void OpenTextEditor(HTREEITEM item, int column, int kind);
    // A font dialog's choice, stored as the cell's font.
    struct CellFont {
        LOGFONT font;
        COLORREF color;
    };
    // The owner and the parent asked, the text (or the font) stored unless the cell is a callback cell;
    // false when refused. The records name the control given as the editor, this one when null.
    bool CommitEdit(HTREEITEM item, int column, int kind, CString text, bool notify, bool byKey,
        const CellFont* font = nullptr, CCtrlTree* control = nullptr);
    // The cell button in the cell, opposite its text; what it leaves of the cell.
    CRect PlaceCellButton(HTREEITEM item, int column, const CRect& cell);
    // The dialog of the edited kind; true when its choice was committed, or the edit replaced.
    bool RunCellButton();
    bool ChooseCellFont(HTREEITEM item, int column);
    bool ChooseCellFiles(HTREEITEM item, int column);
    // The field of kinds 12, 15, 16 and 18 over the cell, filled and, unless kept closed, open.
    void OpenDropEditor(HTREEITEM item, int column, int kind, bool keepClosed);
    // The field made, with the page the kind needs: the tree's, or the calendar of dates.
    void EnsureDropEditor(int kind);
    // Editable, by an editor rather than at once.
    bool IsEditTarget(HTREEITEM item, int column) const;
    void MoveEditTo(HTREEITEM item, int column);
    // The next (or previous) shown column, else the first (last) of the next (previous) displayed
    // row; false past the last row.
    bool StepEditCell(HTREEITEM& item, int& column, bool ahead) const;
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
    bool IsItemPainted(HTREEITEM item) const;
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
    // The image, its state marker and their gaps; 0 without either.
    int GetItemImageWidth(const CDataTreeNode* node) const;
    // The rectangle of the width at offset from within's leading edge (its right one right to left).
    static CRect AtLeadingEdge(const CRect& within, int offset, int width);
    int GetCellSpan(const CDataTreeNode* node, int column) const;
    static CCtrlTreeChoice EntryOf(CDataTreeNode* node, int value);
    // Ordered as they are displayed; false when from is none.
    static bool OrderRange(HTREEITEM from, HTREEITEM to, CDataTreeNode*& first, CDataTreeNode*& last);
    // The items' texts in the name column, sorted, joined as the flags say.
    CString JoinNameTexts(const std::vector<CDataTreeNode*>& items, WORD flags);
    // Null for null, TVI_ROOT and items of another model.
    CDataTreeNode* FindShownNode(HTREEITEM item) const;
    // Runs the change on the item's record; false for an item FindShownNode does not find.
    template <class Change>
    bool ChangeItem(HTREEITEM item, Change change)
    {
        CDataTreeNode* const node = FindShownNode(item);
        if (node != nullptr)
            change(node->GetItem());
        return node != nullptr;
    }
    // False for an item FindShownNode does not find.
    template <class Read>
    bool ReadItem(HTREEITEM item, Read read) const
    {
        const CDataTreeNode* const node = FindShownNode(item);
        return node != nullptr && read(node->GetItem());
    }
    // The kind before the read-only and editable rules; 0 for none.
    int ResolveEditKind(const CDataTreeNode* node, int column) const;
    // 1, 13 or 14 when the cell mirrors the item's check value, else 0.
    int GetCheckValueKind(const CDataTreeNode* node, int column) const;
    void SortByHeaderColumn(int column);
    // Empties the entries, repainting the check boxes in view.
    void ClearChoices();
    void InvalidateChecksInView();
    void InvalidateObjectChecks(HTREEITEM item);
    // The header's check-all mark of column 0 shows the entries.
    void UpdateHeaderCheck();
    void CreateChoiceRows();
    // Texts, shown rows and checks from the flags.
    void UpdateChoiceRows();
    // The sub-tree's rows, or the most it shows, and a line.
    int GetSubTreeHeight() const;
    // The reserved height changed: the rows and children are laid out again.
    void ApplyReservedHeight();
    void PlaceSubTree(const CRect& items);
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
    // The kind a cell shows as; whether it can be edited now.
    bool GetPaintedEditKind(HTREEITEM item, int column, int& kind) const;

    static constexpr int kStateMarkerWidth = 7;
    static constexpr int kStateMarkerGap = 2;
    // With cached images, each row's image prepared on the background.
    struct CachedImage {
        CGrfxImage image;
        COLORREF tint = 0;
        COLORREF background = 0;
    };
    std::map<const CDataTreeNode*, CachedImage> m_imageCache;
    // The rows beyond its own that the node's wrapped texts need; 0 for a hidden node.
    int CountAutoSpanRows(HTREEITEM item, CDC& dc);
    using NodeStep = CDataTreeNode* (CDataTreeNode::*)(const CDataTreeNode*, bool, bool) const;
    HTREEITEM StepItem(HTREEITEM item, HTREEITEM stop, NodeStep step, bool intoChildren, bool onlyExpanded,
        bool onlyShown, bool onlyChangeable) const;
    // The press of a left button or a double click; the part under the point, -1 when the press
    // ended before the row was looked at.
    int HandleLeftPress(CPoint point);
    // While the control holds the capture, a press or release over an open editor or the sub-tree is
    // theirs; true when one took it.
    bool ForwardToEditors(UINT message, UINT flags, CPoint point);
    // The hand over a link, else the arrow.
    void UpdateCursor();
    CString GetHotCellTip();
    void ShowStatusHint();
    void EndSelectionDrag();
    // Selects the item alone, or adds it when extending, telling the parent and scrolling to it.
    void MoveSelectionTo(HTREEITEM item, bool extend);
    // The rows passed on the way to the item a page away.
    HTREEITEM StepPage(HTREEITEM from, bool down, bool extend);
    void SearchTypeAhead();
    // The neighbour of the first selected item that it passes, moved by the model's step.
    HTREEITEM MoveSelectedItem(CDataTreeNode* (CDataTree::*step)(CDataTreeNode*));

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
    std::unique_ptr<CCtrlDrop> m_pEditDrop;
    std::array<CString, kTreeEditKindCount> m_prompts;
    CCtrlTip m_tip{false};
    int m_nImageGeneration = 0;
    bool m_bShowPendingImages = false;
    CListThreads m_imageThreads;  // the background image updates, one at a time
    std::unique_ptr<CCtrlTreeUpdateImagesParam> m_pLastImageRequest;
    CtrlTreeUpdateImagesCallback m_lastImageCallback = nullptr;
    static int UpdateImagesThread(LPVOID parameter);
    bool m_bSelectPendingPosted = false;
    int m_nUpdateDepth = 0;
    int m_nChoicesTextMode = -1;
    std::unique_ptr<CDataTree> m_pChoiceRows;  // before the sub-tree that shows them
    std::unique_ptr<CCtrlTree> m_pSubTree;
    int m_nSubTreeRows = 0;
    std::map<DWORD, DWORD> m_styleByData;
    std::map<DWORD, int> m_editKindByCell;  // column << 16 | data word
    std::map<DWORD, int> m_editKindByType;  // property type << 16 | data word
    std::map<int, bool> m_callbackColumns;
    std::map<int, DWORD> m_spanByColumn;  // low word the fixed width (0xFFFF: none), high word the share
    bool m_bMouseInside = false;
    CPoint m_suppressedCursor{-1000, -1000};  // where the cursor stood as keys moved the highlight
    DWORD m_dwTypeAheadTime = 0;
    bool m_bDropTargetMode = false;
    CCtrlTree* m_pDropSource = nullptr;
    HTREEITEM m_hDropTarget = nullptr;
};
