#pragma once
// The activities grid: a row per activity of the institution, the members of a set gathered under
// the set's head row as one block. Row 0 is the header; column 0 the row headers, column 1 always
// hidden, and column n from 2 on the column n - 2 of the activities collection's tree. A head row
// lays its set's name, type, a triangle and a filler over the data columns (SetRowLayout). The grid
// keeps the totals and load of all rows and of the rows its resource filter shows, and the objects
// of the selected rows. Filling, the filter and the selection are in VantorDbActivitiesListFill.cpp;
// row moves, sorting and the look of the rows in VantorDbActivitiesListOrder.cpp; the clipboard, the
// pastes and the keys in VantorDbActivitiesListClipboard.cpp.

#include "foundation/data/DataObjs.h"
#include "grid/list/ListBase.h"
#include "model/collections/ObjSavedProperties.h"
#include "views/database/VantorDbActivityTotals.h"

#include <functional>
#include <utility>
#include <vector>

class CCtrlTree;
class CCtrlTreeDrop;
class CDataTree;
class CObj;
class CObjActivity;
class CObjProperty;
class CObjPropertyInfo;
class CObjSchool;
class CObjSet;
class CObjs;
struct CDataTreeColumn;

class CVantorDbActivitiesList : public CListBase {
    DECLARE_DYNCREATE(CVantorDbActivitiesList)

public:
    // The pseudo properties of the two columns before the data columns.
    static constexpr int kRowHeaderProperty = -100;
    static constexpr int kHiddenColumnProperty = -99;
    static constexpr int kFirstDataColumn = 2;
    // The positions of a head row that belong to no schema.
    static constexpr int kSetTriangleProperty = 247;
    static constexpr int kSetFillerProperty = 248;
    // The tree of a tree cell's drop-down.
    static constexpr UINT kCellDropTreeId = 21821;
    // The view's Remove and moves, which the keys send to the owner.
    static constexpr UINT kViewRemoveCommand = 3674;
    static constexpr UINT kViewMoveUpCommand = 3688;
    static constexpr UINT kViewMoveDownCommand = 3687;

    class CHoursRowData : public CListRowData {
    public:
        CObj* object = nullptr;
        bool keptHidden = false;
    };

    // Where a head row puts its four set fields: first and last grid columns, 0 for none.
    struct SetRowLayout {
        struct Range {
            int first = 0;
            int last = 0;
        };
        Range name;
        Range type;
        Range triangle;
        Range filler;
    };

    // A set block: the head row, the last row (head plus its members with a row), the last row whose
    // object is not deleted, the set's colour (theme slot 20 for white or none).
    struct SetBlock {
        int head = 0;
        int last = 0;
        int lastLive = 0;
        COLORREF color = 0;
        CObjSet* set = nullptr;
    };

    CVantorDbActivitiesList();

    void OnInitialUpdate() override;

    // Columns.
    virtual const CDataTreeColumn* GetColumnInfo(int col) const;
    // With setRow, the set field of a head row's column (246 name, 180 type) or 0.
    virtual int GetColumnProperty(int col, bool setRow, int* subProperty = nullptr) const;
    virtual int GetColumnTextProperty(int col) const;
    // The first grid column of the property, 0 for none; lastCol the end of its run of columns.
    virtual int GetPropertyColumns(int propId, int* lastCol = nullptr) const;
    virtual int GetInfoColumn(int index) const;
    virtual int GetPropertyLastColumn(int propId) const;
    virtual int GetPropertyObjKind(int propId) const;
    virtual int GetInfoPropertyId(int index) const;
    virtual int GetLastTreeColumn() const;
    virtual void DefineColumns();
    SetRowLayout GetSetRowLayout() const;

    // Rows.
    virtual void FillActivityRow(int row, CObjActivity& activity, int propId, bool notify);
    virtual void FillSetRow(int row, CObjSet& set, bool notify);
    virtual CObjSchool& GetSchool();
    // The database dialog that the grid shows in; null outside one.
    virtual CWnd* GetDatabaseDialog() const;
    virtual void StyleRows(int first, int last, bool wholeRows);
    // The activity's row, or the set's whole block.
    virtual void RefreshObjectRows(CObj& object);
    virtual void SetRowControls(int row);
    virtual void FillList();
    virtual void MoveActivityRow(CObjActivity& activity, CObjSet* oldSet, CObjSet* newSet);

    CObj* GetRowObject(int row) const;
    CObjActivity* GetRowActivity(int row) const;
    // 0 when the object has no row in this grid; only activities and sets have rows.
    int GetObjectRow(const CObj& object) const;
    void SetObjectRow(CObj& object, int row);
    bool GetSetBlock(int row, SetBlock& block) const;
    bool IsSetHeadRow(int row) const;
    void SetRowKeptHidden(CObj& object, bool hidden);
    // The shown rows from first up to last, last not included.
    int CountShownRows(int first, int last) const;
    std::vector<int> GetObjectRows(const CDataObjs& objects, bool ascending, bool withMembers) const;
    // Each selected row once: sets, the sets of the selected members, and the stand-alone activities,
    // whose number the count gets.
    void ForEachSelectedRow(const std::function<void(CObjSet&)>& onSet,
                            const std::function<void(CObjSet&)>& onMemberSet,
                            const std::function<void(CObjActivity&)>& onActivity, int* count = nullptr) const;
    bool HideRows(int first, int last, bool hide, const std::vector<bool>* hidden = nullptr) override;

    // Filling, filter and selection.
    void RefreshAllRows();
    // Only rows that hold one of the objects among their resources, whole set blocks; none: all.
    void FilterByResources(const CDataObjs& objects);
    void SubtractFromTotals(const CDataObjs& objects, CDataObjs& sets);
    void AddToTotals(const CDataObjs& objects, CDataObjs& sets);
    // The selected rows' objects in ascending row order, reversed unless kept.
    void CollectSelection(bool keepOrder);
    // The tree emptied and filled in grid order: sets at the top, their members below them.
    void FillObjectTree(CDataTree& tree);

    // Row order and sorting.
    // The new first row of the moved row or block; 0 when nothing moved.
    int MoveRowUpDown(int row, bool up);
    // The rows in the order of their objects' order numbers.
    void RestoreObjectOrder();
    void InsertSetRow(int& row, int& count, CObjSet& set);
    bool SelectSetBlock(CObj& object);
    int GetObjectLastRow(CObj& object) const;
    CDataObjs GetRowObjects(int first, int last) const;
    void RemoveAllRows();
    static bool IsGridSortedProperty(int propId);
    // A header click: ascending, descending when the column was last sorted ascending less than
    // five seconds ago.
    void SortByColumn(int col);
    // The grid's rows by their texts, or the activities collection's tree and the rows after it.
    virtual void OnSortRows(int col, bool ascending);
    bool IsInitialized() const { return m_initialized; }

    // The clipboard: the selected rows' objects with all their values, a copied head row bringing
    // its members. Each paste is one step, into new rows after the selection's lowest row.
    void OnCopy();
    void OnCut();
    void OnPaste();
    // Each copied row once for every combination of its reference lists, with only those.
    void OnPasteOneByOne();
    // The copied rows folded into one, their reference lists joined.
    void OnPasteInAddition();
    void OnPasteWithCells();
    virtual void CopyCells(CObjSavedProperties& clipboard);
    virtual void PasteCells(const CObjSavedProperties& clipboard, bool inAddition, bool withCells);
    // The grid ignores inAddition.
    virtual void SetObjectProperty(CObj& object, const CObjProperty& value, bool inAddition);
    // Adds rows: here the owner's Insert command, with which the activities page adds an activity.
    virtual void OnInsertKey();
    // Removes the selected rows' objects; nothing here.
    virtual void OnDeleteKey() {}
    // A command of the timetable view that a key stands for; here to the owner.
    virtual void SendViewCommand(UINT command);
    // The rows a paste goes into: count new activities after the row, members of its block's set
    // when they stay inside the block.
    virtual void AddPastedRows(int count, int after, bool insideBlock, bool sameSet);
    // Count new activities of the institution in rows after the row given, members of the set when
    // there is one; their rows filled, the set's head row too.
    CDataObjs InsertNewActivities(int after, int count, CObjSet* set);
    // The totals and load of all rows, and of the rows that show, counted again.
    void RecountTotals();
    const CObjSavedProperties& GetClipboard() const { return m_clipboard; }
    // An activity outside the user's department is not edited; a balloon at the cell says why. A set's
    // type cell drops the set types, the set's own checked.
    BOOL OnStartEditing(int row, int col) override;
    // The tree of a tree cell's drop-down; null for another cell.
    CCtrlTreeDrop* GetCellDropTree(int row, int col) const;
    // What fills an activity's tree cell's drop-down with the choices of the cell's property.
    using CChoicesFiller = std::function<void(CCtrlTree& choices, int propId, CObj& object)>;
    void SetCellChoicesFiller(CChoicesFiller filler) { m_fillChoices = std::move(filler); }

    const CActivityTotals& GetTotals() const { return m_totals; }
    const CActivityTotals& GetLoad() const { return m_load; }
    const CActivityTotals& GetShownTotals() const { return m_shownTotals; }
    const CActivityTotals& GetShownLoad() const { return m_shownLoad; }
    const CDataObjs& GetSelectedObjects() const { return m_selectedObjects; }
    const CDataObjs& GetSelectedRowObjects() const { return m_selectedRows; }

protected:
    std::unique_ptr<CListRowData> CreateRowData() override;
    void SetRowDataIndex(CListRowData* data, int row) override;
    int GetFirstSelectableCol() const override { return kFirstDataColumn; }
    int GetLastSelectableCol() const override { return GetLastTreeColumn(); }
    BOOL OnGridLButtonDown(UINT flags, CPoint point) override;
    UINT OnGridGetDlgCode() override;
    BOOL PreTranslateMessage(MSG* message) override;

    void OnContextMenu(CWnd* window, CPoint point);
    // Tab stores a cell being edited and, in the database dialog, gives the grid the page's whole
    // height.
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnCellDropTreeChanged(NMHDR* notification, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The first face of the program's list fonts.
    static CString ListFontFace();
    CHoursRowData* RowData(int row) const;
    CObjs* Activities();
    const CObjs* Activities() const;
    const CObjPropertyInfo* FindInfo(int propId) const;
    // The activities of a row's set block, or the row's activity alone.
    std::vector<CObjActivity*> RowActivities(int row, int& last) const;
    void AddSetToTotals(CObjSet& set, CActivityTotals& totals, CActivityTotals& load, int sign) const;
    // Moves the rows from first on into the order given, restyling them.
    void PermuteRows(int first, const std::vector<int>& order);
    // The set's members that have a row in this grid.
    int CountMemberRows(CObjSet& set) const;
    void StyleSetBlock(const SetBlock& block, bool wholeRows);
    void StylePlainRow(int row);
    // The selected ranges, the current cell's when nothing is selected.
    CGXRangeList SelectedRanges() const;
    bool IsEditingCell() const;
    // A cell of a head row's type field.
    bool IsSetTypeCell(int row, int col) const;
    void ShowSetTypeChoices(int row, int col, const CObjSet& set);
    // What the grid's keys do in the database dialog; false for a key left to the kit.
    bool OnGridKey(WPARAM key);
    // One of the four pastes, in a step of its own titled by the phrase.
    void PasteAsStep(const CObjSavedProperties& clipboard, UINT titlePhrase, DWORD updateMask, bool inAddition,
                     bool withCells);
    // The copied row's values onto the row's object; false when the kinds differ.
    bool PasteRow(const CObjSavedProperties& clipboard, int source, CObj& target, bool inAddition);

    CActivityTotals m_totals;
    CActivityTotals m_load;
    CActivityTotals m_shownTotals;
    CActivityTotals m_shownLoad;
    CDataObjs m_selectedObjects;
    CDataObjs m_selectedRows;
    CObjSavedProperties m_clipboard;
    CChoicesFiller m_fillChoices;
    CObjSchool* m_pSchool = nullptr;
    int m_sortColumn = 0;
    bool m_sortAscending = false;
    DWORD m_sortTime = 0;
    bool m_initialized = false;
};
