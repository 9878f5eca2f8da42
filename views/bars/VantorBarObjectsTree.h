#pragma once
// The objects tree of the side pane's Resources page: the object-kind tree on the open document's
// institution, with all eight kind buttons. Selecting items shows them in the properties pane and,
// when the timetable view shows the same kind, in the view; editing mode edits the rows in place, each
// edit one undo step; the quantity columns are drawn as bars; the header offers the sort orders.

#include "model/SchedFilter.h"
#include "views/bars/VantorDbObjectsTree.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <utility>

class CDC;
class CVantorBarActivitiesObjects;
class CMenu;
class CVantorBarObjects;
class CCtrlTreeUpdateImagesParam;
class CVantorMiniBarPage;
class CVantorSchoolItem;
class CVantorView;
struct CCtrlTreeNotify;

class CVantorBarObjectsTree : public CVantorDbObjectsTree {
public:
    static constexpr UINT kBarId = 20495;
    static constexpr UINT kSortByNameCommand = 6339;
    static constexpr UINT kSortByCodeCommand = 6340;
    static constexpr UINT kCustomOrderCommand = 6465;
    static constexpr UINT kColumnsCommand = 3588;
    static constexpr int kDepartmentTipTime = 4000;

    explicit CVantorBarObjectsTree(CVantorView& view);
    ~CVantorBarObjectsTree() override;

    // A bordered child of the parent with the bar's id, its initial update run.
    bool CreateInParent(CWnd& parent);
    void OnInitialUpdate() override;

    void CreateKindButtons() override;
    // Gives the tree the focus; a kind shown already changes nothing more.
    void ShowKind(int kind) override;
    CObjSchool* GetSchool() override;
    CVantorSidePanePane* GetNeighbourPane() override;
    // The shown kind's objects as their collection arranges them, or the institution's rows of the
    // shown special list.
    void FillTree() override;
    // After a change of the document, its undo or its redo: the rows follow the shown collection,
    // filled again when objects came or went, else their texts refreshed in place.
    void OnDocumentChanged();

    // The availability marks of the item and the items below it, or of every item for none, computed on
    // the tree's image thread; a whole-tree update without force waits for another time range.
    virtual void UpdateStates(HTREEITEM item, bool force);
    // 0 outside availability mode, else the object's conflict flags at the filter's times.
    int GetAvailabilityState(CObj& obj, const CSchedFilter& filter);
    // The image thread's walk: each object item's state asked of the bar's thread, marked and repainted.
    static void UpdateTreeStatesCallback(CDataTree* model, CCtrlTreeUpdateImagesParam* request, int generation,
                                         const std::atomic<bool>* stop);
    const CSchedFilter& GetStatesFilter() const { return m_statesFilter; }

    void SetEditMode(bool on);
    bool IsEditMode() const { return m_editMode; }
    // The selected objects as the view's browse: teachers, groups, rooms, equipment, students and
    // subjects only, the first alone outside availability mode.
    void ShowSelectionInView();
    // The sort menu's items for a click on the header of the column of the property.
    bool OffersSortItems(int propId) const;
    // The sort menu, with the three sort items when asked, and the Columns item.
    static bool BuildSortMenu(CMenu& menu, bool withSortItems);
    // The sort menu at the screen point, its chosen command carried out.
    void ShowSortMenu(int x, int y, bool withSortItems, bool rightAligned);
    // The command chosen from the menu carried out.
    void OnSortMenuCommand(UINT command);
    // The cell's "%s\n%d" text drawn as a quantity bar of the percentage after the line feed; false
    // when it holds none, which leaves the drawing to the tree.
    static bool DrawQuantityText(const CString& text, CDC* dc, const RECT& cell, int alignment);
    // The text before the line feed and the number after it; -1 without one.
    static int SplitQuantityText(const CString& text, CString& shown);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The strip as high as the UI metrics' caption strips, the tree inset below it.
    void LayoutChildren(int cx, int cy) override;
    // The page owns the bar.
    void PostNcDestroy() override {}
    // The tree passes its clicks on: the sort menu on a column header in kind mode.
    void OnRButtonDown(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // The image thread's calls to the bar's thread.
    static constexpr int kCallAvailabilityState = 7;
    static constexpr int kCallRepaintItem = 9;

    // Null outside a side pane.
    CVantorBarActivitiesObjects* GetSidePane() const;
    // Null outside the objects bar.
    CVantorBarObjects* GetObjectsBar() const;
    LRESULT OnThreadCall(WPARAM code, LPARAM record);
    // Null without a mini bar.
    CVantorMiniBarPage* GetPropertiesPage() const;
    void OnSelectionChanged();
    // The selected row of a special list in the properties pane; the Properties list's kind rows
    // stand for nothing there.
    void ShowSpecialListSelection();
    void OnEditOpened(CCtrlTreeNotify& record);
    using CVantorDbObjectsTree::OnItemEdited;
    void OnItemEdited(CCtrlTreeNotify& record);
    // A row's text of the Vocabulary or the Institution list stored in one step, or for the type and
    // online rows the drop-down's chosen entry; false when refused.
    bool ApplySpecialListEdit(DWORD data, int column, const CString& text, CCtrlTree* dropTree);
    // An institution type ticked in the Institution list.
    void OnTypeChosen(CCtrlTreeNotify& record);
    void OnCheckChanged(CCtrlTreeNotify& record);
    void OnGetDispText(CCtrlTreeNotify& record);
    void ApplyEditKinds();
    // The collection's rows in the objects bar's organisation: under the groups or the subjects (per
    // term when the students' subjects differ per term), else its own.
    CDataTree& ArrangedRows(CObjs& objs);
    // The institution's own rows of the shown special list; null in kind mode.
    CDataTree* GetSpecialListRows();
    // The rows given to the tree and its columns sized to its width.
    void AttachRows(CDataTree& rows, bool resetChoices);
    // Whether the rows below the tree's row stand for the collection's rows below its row, one for one.
    static bool MirrorsRows(const CDataTreeNode& from, const CDataTreeNode& to);
    void RefreshRowTexts(CDataTreeNode& node);
    // The rows below the collection's own row, with their expansion, under the tree's row.
    void MirrorRows(const CDataTreeNode& from, CDataTreeNode* to);
    // Runs the change in one undo step of the phrase's title; false when the journal refuses it.
    bool RunStep(UINT title, const std::function<void()>& change);

    CVantorView& m_view;
    CSchedFilter m_statesFilter;
    bool m_editMode = false;
    // The special lists' rows as the properties pane's selections, kept while the bar lives, as the
    // pane's history points at them.
    std::map<std::pair<const CDataTreeNode*, const CObj*>, std::unique_ptr<CVantorSchoolItem>> m_schoolItems;
};
