#pragma once
// What the timetable view asks of the bars of its document window, one narrow interface per bar. Each
// bar's subsystem answers its own and sets its maker in the view's makers record (VantorViewCreators.h);
// the view owns every bar it made and asks nothing of a bar that was not made.

#include "document/VantorAppThread.h"
#include "platform/ui/WindowTypes.h"

#include <vector>

class CDataObjs;
class CGridCells;
class CObj;
class CSchedBrowse;
class CSchedCellPtr;
struct CSchedFilter;
class CVantorView;
class CSchedChangesRecalcData;
class CSchedConflictsRecalcData;
class CVantorConstInstance;
class CSchedPropBrowse;
class CSchedUndoDepth;
class CWnd;

// The side pane's activities list as the document's notices reach it: columns by their ids, rows by
// their objects.
class CVantorActivitiesList {
public:
    virtual ~CVantorActivitiesList() = default;
    // While frozen, rows change without being redrawn; the thaw refreshes what changed.
    virtual void SetFrozen(bool frozen) = 0;
    // Its rows brought up to date with what changed, redrawn.
    virtual void Refresh() = 0;
    virtual void SetRedraw(bool redraw) = 0;
    virtual bool HasRow(const CObj& object) const = 0;
    // Shown: visible and with a width.
    virtual bool ShowsColumn(int column) const = 0;
    // The column that shows the property of the objects in the kind's column; -1 for none.
    virtual int FindPropertyColumn(int kindColumn, int propId) const = 0;
    // The kind's objects are rows of the list themselves, and all of them go out of date.
    virtual bool HasKindRows(int kind) const = 0;
    virtual void MarkKindRows(int kind) = 0;
    // The row is written again at the list's next refresh.
    virtual void MarkRow(const CObj& object) = 0;
    virtual void RefreshRow(const CObj& object) = 0;
    virtual void RefreshCell(const CObj& object, int column) = 0;
    // The cells that show the object's property.
    virtual void RefreshProperty(const CObj& object, int propId) = 0;
    virtual void Resort() = 0;
    // The activity's row taken out of the former set's rows and put among the new set's (none: it left
    // its set).
    virtual void MoveToSet(CObj& /*activity*/, CObj* /*oldSet*/, CObj* /*newSet*/) {}
    // The objects' rows one place up or down.
    virtual void MoveRows(const CDataObjs& /*objects*/, bool /*up*/) {}
    // A row for the object, filled from it, below the row of the other object (null: at the top).
    virtual void InsertRow(CObj& /*object*/, const CObj* /*below*/) {}
    // The object's row hidden or shown again.
    virtual void ShowRow(const CObj& /*object*/, bool /*show*/) {}
    virtual void SelectObjects(const CDataObjs& /*objects*/, bool /*scroll*/) {}
    // The objects of its selected rows, in the list's order.
    virtual void CollectSelectedObjects(CDataObjs& /*out*/) {}
    virtual bool IsRedrawOn() const { return true; }
    // Every row built again.
    virtual void Rebuild() {}
    // The list's window, on which lessons dragged from the timetable are dropped to delete them; null
    // for none.
    virtual HWND GetDropWindow() const { return nullptr; }
};

// The side pane of the activities and objects lists.
class CVantorSidePaneBar : public CVantorThreadPane {
public:
    virtual ~CVantorSidePaneBar() = default;
    // Both lists filled as the view opens.
    virtual void FillLists() = 0;
    // The current browse's objects shown.
    virtual void ShowBrowse(const CSchedBrowse& browse) = 0;
    // The activities, changes and conflicts lists write their captions again.
    virtual void UpdateListCaptions() = 0;
    // The activities list's type filter: bit 32 curricular, bit 64 extracurricular activities shown.
    virtual int GetActivitiesTypeFilter() const { return 127; }
    // The view's grid selection, with its filter and lessons, for the panes that follow it.
    virtual void OnSelectionChanged(CVantorView* /*view*/, CSchedBrowse* /*browse*/, CSchedFilter* /*filter*/,
                                    CSchedCellPtr* /*cells*/)
    {
    }

    // What the document's notices reach of the side pane; nothing while it was not made.
    virtual CVantorActivitiesList* GetActivitiesList() { return nullptr; }
    virtual CWnd* GetResourcesTree() { return nullptr; }
    // In the automatic mode only, unless all.
    virtual void RefreshConstraints(bool /*all*/) {}
    // The constraints pane's row of the instance for a value kind and key.
    virtual void RefreshConstraintRow(CVantorConstInstance& /*instance*/, int /*valueKind*/, int /*key*/) {}
    // The constraints pane shows the scope of an undone or redone value edit.
    virtual void ShowConstraintObjects(const CSchedBrowse& /*browse*/) {}
    // The constraints pane's selected values emptied, or the clipboard's pasted there, as one step.
    virtual void DeleteConstraintValues() {}
    virtual void PasteConstraintValues() {}
    virtual void CopyConstraintValues() {}
    virtual void CutConstraintValues() {}
    // The activities list's selected rows duplicated.
    virtual void DuplicateActivities() {}
    // The pane's list that holds the focus window, for the view's keyboard commands.
    enum class FocusList { kNone, kConstraints, kActivities };
    virtual FocusList FindFocusList(HWND /*focus*/) const { return FocusList::kNone; }
    // The groups' list shows the column of the property.
    virtual bool ShowsGroupsColumn(int /*propId*/) const { return false; }
    // The resources page, the object pages' tabs, the activities page, the bottom pane's tabs and the
    // constraints pane take the changed phrases (null: all) and the kinds switched off.
    virtual void OnVocabularyChanged(const std::vector<UINT>* /*phrases*/) {}
    // A change step's updates end; its record says what changed.
    virtual void FinishUpdate(const CSchedUndoDepth& /*step*/) {}
    // A recalculation of the change tracking or the conflict store, for the Changes and Conflicts lists.
    virtual void UpdateAllChanges(const CSchedChangesRecalcData& /*recalculation*/) {}
    virtual void UpdateAllConflicts(const CSchedConflictsRecalcData& /*recalculation*/) {}
};

// The combinations bar, which the view makes and owns.
class CVantorCombinationsBar {
public:
    virtual ~CVantorCombinationsBar() = default;
    // The grid was refreshed: the combinations window, when it is open, shows its combination there again.
    virtual void ShowCurrentCombination(CGridCells& /*grid*/) {}
    virtual bool IsShown() const { return false; }
    virtual void Show(bool /*show*/) {}
    // What the properties pane shows, searched while the bar is shown.
    virtual void SetSelection(const CSchedPropBrowse& /*selection*/) {}
    // The grid's selection changed: the results dropped unless the filter restricts the time or a
    // combination is selected; answers whether the filter restricts the time.
    virtual bool OnViewSelectionChanged(const CSchedFilter& /*filter*/) { return false; }
    // Before a change is applied to the document the search stops and its combination is deselected;
    // after it, a shown bar searches again and a hidden one drops its results.
    virtual void StopAndDeselect() {}
    virtual void OnDocumentChanged() {}
};

// The mini bar with its properties and solver panes and the mini schedule.
class CVantorMiniBar {
public:
    virtual ~CVantorMiniBar() = default;
    // The properties pane shows the current browse.
    virtual void ShowProperties(const CSchedBrowse& browse) = 0;
    // The view's grid selection: its objects, filter and lessons; the properties pane is left as it is
    // while lessons are dragged.
    virtual void ShowSelection(CVantorView* view, CSchedBrowse* browse, const CDataObjs& objects, CSchedFilter* filter,
                               CSchedCellPtr* cells, bool skipProperties) = 0;
    // What the properties pane shows.
    virtual CSchedPropBrowse GetPropertiesSelection() const = 0;
    virtual void ShowInMiniSchedule(const CSchedBrowse& browse) = 0;
    // The mini schedule shows several objects merged.
    virtual bool IsMiniScheduleMerged() const { return false; }
    virtual bool IsMiniScheduleGrid(HWND window) const = 0;
    // The height it takes of the column's available height when it is given none.
    virtual int GetColumnHeight(int /*available*/) const { return 0; }

    // The properties pane shows its selection again: now, or at the end of the change it is marked in.
    virtual void RefreshProperties(bool /*now*/) {}
    // Its in-place edit saved and closed.
    virtual void EndPropertiesEdit() {}
    // The properties pane and the two mini panes refresh.
    virtual void RefreshPanes() {}
    // The caption repainted; the mode strip's and the pages' titles in the vocabulary's words.
    virtual void RepaintCaption() {}
    virtual void RetitlePages() {}
    // The solver pane's run stops, and the window's close comes again once it has ended.
    virtual bool DeferCloseUntilRunEnds(HWND) { return false; }
    // The solver pane's message area, while a run is started.
    virtual void ShowSolverMessage(const CString& /*text*/, bool /*fit*/, bool /*onlyIfNotFitting*/) {}
    // What a list or tree of the window selects, shown in the properties pane.
    virtual void ShowPropBrowse(const CSchedPropBrowse& /*selection*/) {}
    // The properties pane brought forward with a balloon of the text at the property's row; false
    // without that row.
    virtual bool PointAtPropertyRow(int /*propId*/, const CString& /*text*/, int /*timeout*/) { return false; }
};

// The bottom schedule pane, a child window of the view along its bottom.
class CVantorBottomPane {
public:
    virtual ~CVantorBottomPane() = default;
    virtual CWnd& GetWindow() = 0;
    virtual bool IsShown() const = 0;
    // The height it takes when shown: the collapsed height while collapsed, else the docked one.
    virtual int GetHeight() const = 0;
    virtual void ShowBrowse(const CSchedBrowse& browse) = 0;
    // The grid selection of the view's own grids changed.
    virtual void OnViewSelectionChanged() {}
    // The window lies inside the pane.
    virtual bool Contains(HWND window) const = 0;
    // The tabs take the changed phrases (null: all) and hide the kinds switched off.
    virtual void OnVocabularyChanged(const std::vector<UINT>* /*phrases*/) {}
    // The view entered or left full screen, during which the pane is not shown.
    virtual void SetFullScreen(bool /*on*/) {}
    // The view's schedule mode after a page or mode switch.
    virtual void OnModeChanged(int /*mode*/) {}
};

// What a page and mode switch tells beyond the strip: the view's browses carried into or out of the
// changes mode and the reports refreshed; the panes of the automatic mode refreshed; the switch run,
// with its changes-mode reminder, even when the mode stays.
struct CVantorPageSwitch {
    bool notifyView = true;
    bool notifyAutomatic = true;
    bool force = false;
};

// The mode strip, which holds the view's page and mode.
class CVantorModeStrip {
public:
    virtual ~CVantorModeStrip() = default;
    virtual int GetPage() const = 0;
    virtual int GetMode() const = 0;
    // Records both, shows the page's windows, lays the view out and refreshes it.
    virtual void SwitchPageAndMode(int page, int mode, const CVantorPageSwitch& how) = 0;
    // The line about the open file, with what a click on it shows, and a balloon at it.
    virtual void SetCaption(const CString& /*text*/, const CString& /*detail*/) {}
    virtual void ShowCaptionTip(const CString& /*text*/, int /*milliseconds*/) {}
    // The screen rectangle of the control that a wait the strip asks for stands over; empty for none.
    virtual RECT GetBusyRect() const { return RECT{}; }
};
