#pragma once
// The properties pane, the mini bar's first page: the properties of what the document window selects
// in a four-column property tree, with a tab strip of the selection's kinds above it and a caption
// strip of kind buttons beside it. It keeps a history of its selections behind Back and Forward,
// defers a show while an undo step is open, remembers expanded list rows, and owns the window-free
// edits that apply what is typed in its rows. VantorBarMiniProperties.cpp holds the window, its
// messages and the tree owner's answers; VantorBarMiniPropertiesShow.cpp the showing of a selection;
// VantorBarMiniPropertiesObject.cpp the rows of an object's schema, VantorBarMiniPropertiesRows.cpp
// one property row, VantorBarMiniPropertiesLists.cpp the rows of listed objects filled on demand,
// VantorBarMiniPropertiesSubjects.cpp a person's subjects with their activities and states,
// VantorBarMiniPropertiesCells.cpp the rows of a cell selection, VantorBarMiniPropertiesClicks.cpp the
// balloons of a clicked row, VantorBarMiniPropertiesPattern.cpp the checks before placing by pattern
// and VantorBarMiniPropertiesNotify.cpp the tree's notifications.

#include "controls/caption/CtrlCaption.h"
#include "controls/panes/CtrlPaneKindCaption.h"
#include "controls/panes/CtrlPaneTabs.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "controls/tree/CtrlTreeView.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "model/ObjProperty.h"
#include "schedule/browse/SchedPropBrowses.h"
#include "views/panes/VantorMiniBarPage.h"
#include "views/panes/model/VantorPropertyHistory.h"
#include "views/panes/model/VantorPropertyRowMemory.h"
#include "views/panes/properties/VantorPropertyEditHost.h"
#include "views/panes/properties/VantorPropertyEdits.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDataObjStrs;
class CObjActivity;
class CObjPropertyInfo;
class CObjs;
class CObjSchool;
class CObjsSubjectsDictionary;
class CSchedCell;
class CSchedSelectionItem;
class CVantorDoc;
class CVantorSchoolOwner;
class CVantorView;

class CVantorBarMiniProperties : public CCtrlTreeView,
                                 public CDataTreeOwner,
                                 public CVantorMiniBarPage,
                                 private CVantorPropertyEditHost {
public:
    static constexpr UINT kTabsId = 100;
    static constexpr UINT kCaptionId = 101;
    static constexpr UINT kTreeId = 28464;
    static constexpr UINT kPropertiesCommand = 5233;
    static constexpr UINT kPossibleValuesPhrase = 6253;
    static constexpr UINT kMorePropertiesPhrase = 6309;
    static constexpr UINT kMorePropertiesTip = 6310;
    static constexpr UINT kDeleteCellsCommand = 5589;
    static constexpr UINT kRemoveFromActivitiesCommand = 6311;
    static constexpr UINT kScheduleByPatternCommand = 5339;
    static constexpr UINT kEnrollCommand = 6305;
    static constexpr UINT kContextMenu = 33756;
    static constexpr UINT kNamePhrase = 1772;
    static constexpr UINT kCodePhrase = 1773;
    static constexpr UINT kSortByPhrase = 6339;
    static constexpr int kDaysPhrase = 3765;
    static constexpr int kCellSelectionKind = 7;
    // The caption strip's width at the normal text size and at a larger one.
    static constexpr int kCaptionWidth = 39;
    static constexpr int kLargeCaptionWidth = 47;
    static constexpr int kMargin = 2;
    // The theme's text colours of a membership row that is checked and of one that is not.
    static constexpr int kCheckedColorSlot = 8;
    static constexpr int kUncheckedColorSlot = 9;

    // The group rows whose expansion the pane keeps, by their item data.
    enum Group : int { kGroupRecurrence, kGroupResources, kGroupDays, kGroupCapacity, kGroupNewCell, kGroupCount };
    // The operations that working threads send as WM_APP_THREAD_CALL.
    enum ThreadCall : int {
        kCallCellConflicts = 0,
        kCallConflictsWithCells = 1,
        kCallRepaintNode = 2,
        kCallSetCheck = 3,
        kCallLoadDay = 4,
    };

    explicit CVantorBarMiniProperties(CVantorView& view);
    ~CVantorBarMiniProperties() override;

    // The mini bar's page.
    using CCtrlTreeView::Create;
    bool Create(CWnd& parent) override;
    CWnd& GetWindow() override { return *this; }
    void ShowPropBrowse(const CSchedPropBrowse& selection) override { ShowProperties(selection, true, true, false); }
    CSchedPropBrowse GetPropBrowse() const override { return m_browses.GetCurrentSelection(); }
    void OpenRowWhenShown(int propId, const CDataObjs& related) override;
    bool PointAtRow(int propId, const CString& text, int timeout) override;
    // The view's current browse, which a selection of list objects is re-read from.
    void ShowBrowse(const CSchedBrowse& browse) override;
    void Refresh() override { RefreshProperties(); }
    void RefreshProperties(bool now) override;
    void OnDocumentUpdated() override;
    void EndEdit() override;

    void OnInitialUpdate() override;

    // Shows a selection: nothing when it holds nothing to show, deferred while an undo step is open
    // unless forced, recorded in the history when asked and not held.
    void ShowProperties(const CSchedPropBrowse& selection, bool updateTabs, bool addToHistory, bool force);
    // The current selection again; also what the edits ask for.
    void RefreshProperties() override;
    bool IsSelectionKind(int kind) const { return m_browses.GetCurrentSelection().m_kind == kind; }
    const CSchedPropBrowses& GetBrowses() const { return m_browses; }
    const CVantorPropertyHistory& GetHistory() const { return m_history; }
    bool IsShowPending() const { return m_showPending; }
    // The view's applied step changed what the pane shows: it is rebuilt when the step has ended.
    void MarkShowPending() { m_showPending = true; }

    // The numeric limits of a property row; false when it has none. The unit is emptied on true.
    bool GetPropertyEditLimits(int propId, int& minimum, int& maximum, CString& unit, int& decimals, bool& flagA,
                               bool& flagB, bool& flagC) const;

    // The row memory of expanded list rows.
    bool IsRowExpanded(int propId, const CDataObjs* related) const { return m_rowCache.IsRowExpanded(propId, related); }
    bool IsItemExpanded(HTREEITEM item) const;
    void SetRowExpanded(int propId, const CDataObjs* related, bool expanded);
    void SetItemExpanded(HTREEITEM item, bool expanded);
    void ForgetRowsOfProperty(int propId) { m_rowCache.ForgetRowsOfProperty(propId); }
    bool IsGroupExpanded(Group group) const { return m_expanded[static_cast<size_t>(group)]; }

    // The checks of a membership list become the memberships of the selected students or teachers, in
    // one step; false, and the checks restored, when refused.
    bool ApplyMembershipChecks(CCtrlTreeNotify& record);

    // The dictionary that names subjects: the program's own unless another is given.
    void UseSubjectsDictionary(CObjsSubjectsDictionary& dictionary) { m_subjects = &dictionary; }

    // The edits, under the names the other subsystems call them by.
    bool ApplyPropertyEdit(const CVantorPropertyEditInput& edit, CDataObjs& selection);
    bool CanEditSelection(CDataObjs& selection, CString* message) { return m_edits.CanEditSelection(selection, message); }

    // The rows of a cell selection or an empty time slot, over the pane's copy of the record; without
    // times the objects' own rows.
    void ShowCellProperties(const CSchedPropBrowse& selection);
    // The empty time slot stands for an activity to be made there.
    bool IsNewActivitySelected() const;
    // One activity property over the cells, or without cells over the given value; none when the
    // property has no row among the cells'.
    HTREEITEM AddActivityPropertyRow(const CObjPropertyInfo& info, bool dated, const CSchedCell* cells,
                                     const CObjProperty* value, int textProperty);

    // The balloons' buttons of a collection: the time range of its quantities (0 per week, 1 per
    // day, 2 per term) and its order (0 by name, 1 by code, 2 none), each one undo step; the tree
    // is sorted again by the order.
    void SetTimeRange(CObjs* collection, int range);
    void SetSortBy(CObjs* collection, int order);

    // The rows of an object's kind, in schema order under their group rows, from the root: the tree
    // is rebuilt.
    void ShowObjectRows(CObj* object, HTREEITEM parent);
    // The object's rows built again from the root, laid out once.
    void RefillObjectRows(CObj* object);
    // One property row: none when the property gets no row.
    HTREEITEM AddPropertyRow(CObj& object, const CObjPropertyInfo& info, HTREEITEM parent, CObj* extra);
    // The editor of the row's value cell; 0 read-only.
    int GetPropertyEditKind(CObj* object, const CObjPropertyInfo& info);
    // The value common to the selection, its count in the caption, the Scheduled column, the mark.
    void FillPropertyRow(HTREEITEM row, CObj* object, const CObjPropertyInfo* info);
    // True when the caption changed.
    bool SetRowCountCaption(HTREEITEM row, int count);

    // The tree owner.
    void FillChildren(CDataTree* model, CDataTreeNode* node) override;
    bool DrawCellText(CCtrlTree* control, CDataTree* model, CDataTreeNode* node, int column, const CString& text,
                      CGrfxDC* dc, const RECT& cell, int alignment) override;
    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;
    void OnEditChange(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;
    void GetEditLimits(CCtrlTree* control, CDataTreeNode* item, int& minimum, int& maximum, CString& format,
                       int& decimals, bool& zeroIsInfinite, bool& negativeIsInfinite, bool& zeroIsEmpty) override;
    void OnItemEdited(CCtrlTree* control, CDataTreeNode* item, int column) override;
    bool GetChoicesText(CCtrlTree* control, CDataTree* model, const CCtrlTreeChoices& choices, int summaryMode,
                        CString& text) override;

    CCtrlTabs m_tabs;
    CCtrlCaption m_caption;

protected:
    // The mini bar owns the page; its window going does not delete it.
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy);
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    void OnRButtonDown(UINT flags, CPoint point);
    LRESULT OnTabSelected(WPARAM index, LPARAM);
    LRESULT OnTabsBack(WPARAM, LPARAM);
    LRESULT OnTabsForward(WPARAM, LPARAM);
    LRESULT OnThreadCall(WPARAM code, LPARAM data);
    LRESULT OnTipCommand(WPARAM command, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // What the edits ask of the windows.
    int GetScheduleMode() override;
    CObj* CreateNewSet(CObj* container) override;
    void GoToActivityRow(CObj*) override {}
    void SelectActivityRow(CObj*, bool) override {}
    bool GetProgressWindows(HWND& bar, HWND& text) override;
    void ShowTip(const CString& title, const CString& text, const RECT& anchor, int milliseconds) override;
    bool ShowsCells(const CSchedCellPtr&, const CSchedBrowse*) override { return false; }
    void SelectCells(const CSchedCellPtr&) override {}
    void ShowFirstTab() override;

    // The tabs of the institution, the vocabulary and the property definitions.
    static bool IsSchoolTab(int kind) { return kind == 19 || kind == 20 || kind == 21; }
    CVantorDoc* Doc() const;
    bool IsEditAllowed() const;
    // The history entry now at the position, shown without recording.
    void ShowHistoryEntry(const CSchedPropBrowse* entry);
    // Re-reads the current selection from its source; true when it rewrote any of it.
    bool ResyncSelection(bool keep);
    void ShowObjects(CDataObjs objects);
    void ClearRows();
    void AddMorePropertiesRow();
    // The sibling panes follow the shown selection.
    void PropagateSelection(const CSchedPropBrowse& selection);
    void UpdateHistoryButtons();
    const CDataObjs* GetItemRelated(HTREEITEM item) const;

    void AddDeletedRows(CObj& object, CObjs& objs, HTREEITEM parent);
    void AddObjectRow(CObj& object, const CObjPropertyInfo& info, HTREEITEM parent);
    // The row the schema row's row goes under; ok cleared while that row is still missing.
    HTREEITEM GetGroupRow(bool& ok, CObj& object, const CObjPropertyInfo& info, HTREEITEM parent);
    HTREEITEM FindGroupRow(HTREEITEM parent, DWORD data);
    HTREEITEM MakeGroupRow(HTREEITEM parent, UINT phrase, Group group);
    // Opens a flag's group row when it was left open or the object's flag is off.
    void OpenFlagGroup(HTREEITEM row, CObj& object, int flagId, Group group);
    // May replace the schema row by the one that stands for it.
    bool IsPropertyShown(CObj& object, const CObjPropertyInfo*& info) const;
    bool IsPropertyIdShown(CObj& object, int propId) const;
    bool IsKindRowShown(CObj& object, int propId) const;
    // The rows of the schema row's column-width entries beside its row: another row of the property
    // for each entry, showing that property of the listed objects; code and container rows go first.
    void AddSubPropertyRows(CObj& object, const CObjPropertyInfo& info, HTREEITEM row);
    void AddCellSubPropertyRows(const CObjPropertyInfo& info, HTREEITEM row, bool dated, const CSchedCell* cells);
    // The sub-rows that addRow makes, one per entry, read-only but the code's and placed.
    void PlaceSubRows(const CObjPropertyInfo& info, HTREEITEM row, const std::function<HTREEITEM(int shownId)>& addRow);
    void AddScheduleByPatternRow(CObj& object, HTREEITEM group);
    // The view places the selection by pattern unless a single activity's or set's own pattern
    // wants mending, which a balloon at its row then says (VantorBarMiniPropertiesPattern.cpp).
    void ScheduleByPattern();
    bool IsPatternIncomplete();
    // The objects' schema row of the property; null without one.
    const CObjPropertyInfo* FindInfo(int kind, int propId) const;

    // The parts of a property row.
    void UpdateRowCountCaption(HTREEITEM row, CObj& object, const CObjProperty& value);
    void ShowScheduledColumn(HTREEITEM row, CObj& object, int propId);
    void MarkInvalidValue(HTREEITEM row, CObj& object, int propId, const CObjProperty& value);
    void AddEnrollLinkRow(HTREEITEM parent);
    void OnTreeGetDispText(CCtrlTreeNotify& record);
    // A subject's terms in the drop-down's terms column.
    void OnDropTreeGetDispText(CCtrlTreeNotify& record);
    int CountSelected(int kind) const { return m_browses.GetSelection().CountKind(kind); }

    // The rows of listed objects, filled when opened or remembered open.
    // The lazy rule: false when the row keeps its children pending; else its old children are gone.
    bool BeginListFill(HTREEITEM row, int liveCount);
    void FillPersonRefRows(CObj& group, int kind, HTREEITEM row);
    void FillObjectListRows(int kind, CDataObjs list, HTREEITEM row, bool withImages);
    void FillGroupTreeRows(CObj& person, HTREEITEM row);
    void FillGroupStudentRows(CObj& activity, HTREEITEM row);
    void FillEmployerRows(CObj& teacher, HTREEITEM row);
    void FillListRow(int propId, CObj& object, HTREEITEM row);

    // The subjects a student or teacher takes, in their hierarchy, with the activities of each under it
    // checked where the person takes part (VantorBarMiniPropertiesSubjects.cpp).
    void FillSubjectRows(CObj& person, HTREEITEM row);
    // False when the row's children are pending or the subject only groups others.
    bool AddSubjectActivityRows(CObj& person, CObj& subject, HTREEITEM row, const CDataObjs& periods);
    // The activity's text with its students or teachers counted, for the person's kind.
    void FormatMembershipRow(int kind, CObjActivity& activity, HTREEITEM row);
    // The states of one subject list row's activities, or without one of every subject list row.
    void StartSubjectStatesUpdate(HTREEITEM row);
    // The background worker of the subject rows' states, under the document's read lock; what shows
    // goes to the pane's thread.
    static void UpdateSubjectStates(CDataTree* model, CCtrlTreeUpdateImagesParam* request, int generation,
                                    const std::atomic<bool>* stop);

    // The rows of a cell selection (VantorBarMiniPropertiesCells.cpp).
    // The first display copy of a chain that holds other cells too stands as the second chain.
    void SplitDisplayCopies();
    void DropCellsOutsideDepartment();
    HTREEITEM AddCellRow(const CString& caption, const CString& value, int propId, int editKind);
    // The singular or plural caption by the count, which the caption then carries.
    HTREEITEM AddCountedCellRow(UINT one, UINT many, int count, const CString& value, int propId, int editKind);
    void AddCellTimeRows(bool dated);
    void AddEmptySlotRows(bool dated);
    // The periods that the empty slot's times cover exactly, for each of its objects.
    void CollectSlotPeriods();
    void AddCellPropertyRows(const CSchedCell* cells);
    void AddCellTextRow(const CObjPropertyInfo& info, const CSchedCell* cells);
    void AddCellSequenceRow(const CObjPropertyInfo& info, const CSchedCell* cells);
    // Rooms for the room roles, teachers for the teacher roles.
    static int BaseResourceKind(int kind);
    // The kind of the objects that a cell's resource row lists; -1 for any other row.
    static int CellRowKind(int rowId);
    // Some cell has still to choose an object of the kind among its activity's.
    static bool HasCellToFill(const CSchedCell* cells, int kind);
    // The drop-down of a cell row: the days, or the objects of a resource row with their pages and
    // states; false when the pane shows no cell rows.
    bool BuildCellChoices(HTREEITEM row, CCtrlDrop& drop);
    // The periods of the first cell's list with their times, those the cells overlap checked.
    void BuildPeriodChoices(HTREEITEM row, CCtrlTree& choices);
    // The value a row shows, the one a list edit applies its differences from.
    void RememberValue(const CObjProperty& value);

    // The drop-down of a reference row.
    void BuildChoiceList(HTREEITEM row, CCtrlDrop& drop);
    // The subjects dictionary for a subject's name or code, its entry of the current one checked;
    // false when the row offers something else.
    bool BuildDictionaryChoices(CObj& object, int propId, CCtrlTree& choices, CCtrlDrop& drop);
    // The All, Relevant and By Groups pages of a lesson's resource row: Relevant, first, lists what
    // suits the selected lessons; none when only All would stand.
    void BuildResourcePages(CCtrlTree& choices, CCtrlDrop& drop, CObjs& collection, int kind);
    // The List, By Groups and By Subjects pages of a subject's or a group's members.
    void BuildMemberPages(CCtrlDrop& drop, int kind);
    // The Days page and, while some term is no cycle of days, the Calendar page of the object's dates.
    void BuildDayPages(CObj& object, int propId, CCtrlDrop& drop);
    // The page's tree shown; false when the drop-down has no such page.
    bool ShowChoicePage(CCtrlTree& choices, int index);
    // The page the user turned to shows its tree, its states computed again.
    void OnDropTreeState(CCtrlTreeNotify& record);
    // A row opened in the drop-down joins its states' update.
    void OnDropTreeExpanded(CCtrlTreeNotify& record);
    // The availability of the candidates of a kind for the activity, computed in the background.
    void StartChoiceStates(CCtrlTree& choices, CObj& activity, int kind);
    // The background worker of the drop-down's availability states, under the document's read lock;
    // it writes only the rows' states and hands their repaint to the pane.
    static void UpdateChoiceStates(CDataTree* model, CCtrlTreeUpdateImagesParam* request, int generation,
                                   const std::atomic<bool>* stop);

    // The rows of the institution, its vocabulary and the property definitions
    // (VantorBarMiniPropertiesSchool.cpp), and their editing (VantorBarMiniPropertiesSchoolEdits.cpp).
    void ShowSchoolRows(int tabKind, CSchedSelectionItem* ownerItem);
    HTREEITEM AddSchoolRow(const CDataStringID& caption, const CString& value, DWORD data, int editKind, HTREEITEM parent);
    void AddInformationRow(const CString& text);
    void AddInstitutionRows(CObjSchool& school, const CVantorSchoolOwner& owner);
    void AddVocabularyEntryRows(UINT phraseId);
    // A phrase's row, then its icon row and its switch row; a switch phrase makes it the switch row.
    void AddVocabularyRow(UINT phraseId, const CString& text, UINT switchPhrase);
    void AddDefinitionRows(CObjSchool& school, CObjs& collection, CObjPropertyInfo& info);
    void AddColumnWidthRows(CObjSchool& school, CObjPropertyInfo& info);
    void AddCollectionRow(CObjs& collection, int propId, int caption = 0);
    const CObjPropertyInfo* FindCollectionInfo(int propId) const;
    void AddPossibleValuesRows(CObjPropertyInfo& info);
    // The shared drop-down tree as every editor but the possible values' finds it.
    static void ResetDropTree(CCtrlTree& dropTree);
    void BuildSchoolChoices(HTREEITEM row, CCtrlDrop& drop);
    // False when the edit was refused.
    bool ApplySchoolEdit(CCtrlTreeNotify& record);
    // Each false when the value was none to store.
    bool ApplyInstitutionEdit(CObjSchool& school, int ownerId, int rowId, CCtrlTreeNotify& record,
                              const CDataTreeNode* chosen);
    bool ApplyDefinitionEdit(const CVantorSchoolOwner& owner, int rowId, int parentId, const CCtrlTreeNotify& record,
                             CCtrlTree* dropTree, const CDataTreeNode* chosen);
    void BuildPossibleValuesEditor(CCtrlTree& dropTree, CObjPropertyInfo& definition);
    CDataObjStrs ReadPossibleValues(CCtrlTree& dropTree, const CDataObjStrs& values);
    void StorePossibleValues(CCtrlTree& dropTree, CObjPropertyInfo& definition);
    void OnPossibleValueEdited(CCtrlTree& dropTree, CDataTreeNode* row, int column);
    // The working modes a cell property shows in, as their drop-down offers them.
    CDataTree& GetModesTree();

    // The balloons that explain a clicked row (VantorBarMiniPropertiesClicks.cpp).
    void OnTreeClick(CCtrlTreeNotify& record);
    // A cell row's value that the activity sets for all its cells says so at the Activity button;
    // false when the row is no such row or the button is not shown.
    bool ShowSetForActivityTip(HTREEITEM row, int propId);
    // A scheduled quantity's caption: its time range, with buttons for the two others.
    void ShowTimeRangeTip(CObjs& collection, int propId, const CRect& anchor);
    // A 40-pixel piece of the row's cell, from the far end for the Scheduled column.
    CRect TipAnchor(HTREEITEM row, int column) const;
    // The schema row that describes a row of the first selected object's kind.
    const CObjPropertyInfo* FindExplainedInfo(int propId) const;
    CObjs* StandingCollection(CObjs* collection) const;
    // False when the step could not begin; a value of -1 writes nothing.
    bool SetCollectionProperty(CObjs* collection, int propId, int value);

    // The tree's notifications.
    void OnTreeItemEdited(CCtrlTreeNotify& record);
    void OnTreeCheck(CCtrlTreeNotify& record);
    void OnTreeLinkClick(CCtrlTreeNotify& record);
    // The item data of the row's top-level ancestor; 0 for a top-level row.
    DWORD TopLevelData(HTREEITEM item) const;

    CVantorView& m_view;
    CCtrlPaneTabs m_paneTabs{m_tabs};
    CCtrlPaneKindCaption m_paneCaption{m_caption};
    // The caption strip is one button wide, so its kind buttons stand in a column.
    CSchedPropBrowses m_browses{&m_paneTabs, &m_paneCaption, true};
    CDataArrMap<CObjProperty> m_values;
    // The cell selection the cell rows show and edit.
    CSchedPropBrowse m_cellRecord;
    std::array<bool, kGroupCount> m_expanded{false, false, false, false, true};
    CVantorPropertyRowMemory m_rowCache;
    // The property of the referenced objects a reference row shows; none: the name.
    std::map<HTREEITEM, int> m_rowProperty;
    // The related objects of the rows that carry a list.
    std::map<HTREEITEM, CDataObjs> m_rowRelated;
    CDataTree m_rows{this, 0};
    CDataTree m_choiceTree{this, 0};
    CDataObjs m_choiceObjects;
    // The collection whose pages the open drop-down shows; null without pages.
    CObjs* m_choiceCollection = nullptr;
    // The tab data of each of its pages: 0 All, 1 Relevant, else the collection's arrangement.
    std::vector<INT_PTR> m_choicePages;
    // The period drop-down's rows, which the periods collection owns.
    std::unique_ptr<CDataTree> m_periodsTree;
    CDataTree m_possibleValuesTree{this, static_cast<int>(kPossibleValuesPhrase)};
    CDataTree m_multipleSelectionTree{this, 0};
    CDataTree m_yesNoTree{nullptr, 0};
    CDataTree m_modesTree{nullptr, 0};
    bool m_showPending = false;
    CVantorPropertyHistory m_history;
    std::unique_ptr<CSchedBrowse> m_viewBrowse;
    CVantorPropertyEdits m_edits{m_browses.GetSelection()};
    CObjsSubjectsDictionary* m_subjects;
};

// The maker that app/main.cpp sets for the mini bar's first page.
std::unique_ptr<CVantorMiniBarPage> MakeVantorBarMiniProperties(CVantorView& view);
