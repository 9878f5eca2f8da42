#pragma once
// What the side pane asks of each pane window it holds (objects bar, Activities, Conflicts, Changes,
// Constraints, violations). Each pane's subsystem answers it and sets its maker in the side pane's
// makers record (VantorPaneCreators.h). The side pane owns the pane: its window, a child of the
// side pane, does not delete it.

#include "platform/win/BaseTypes.h"

class CSchedBrowse;
class CSchedCellPtr;
class CSchedChangesRecalcData;
class CSchedConflictsRecalcData;
struct CSchedFilter;
class CSchedUndoDepth;
class CVantorActivitiesList;
class CVantorConstInstance;
class CVantorView;
class CWnd;

class CVantorSidePanePane {
public:
    virtual ~CVantorSidePanePane() = default;

    // The window as a child of the side pane with an empty rectangle and id 0, its initial update run.
    virtual bool Create(CWnd& parent, DWORD style) = 0;
    virtual CWnd& GetWindow() = 0;

    // The view's grid selection, the timetable it shows, and a change step the document applied.
    virtual void OnSelectionChanged(CVantorView*, CSchedBrowse*, CSchedFilter*, CSchedCellPtr*) {}
    virtual void OnBrowseChanged(const CSchedBrowse&) {}
    virtual void OnChangeApplied() {}
    // The same with the step's record, for a pane that keeps a model of the document.
    virtual void OnDocumentChanged(const CSchedUndoDepth& /*change*/) {}
    // Drag-and-drop rows or cells edited in place.
    virtual void SetEditingMode(bool) {}
    // The control that takes the focus when the pane's tab is active; null for none.
    virtual CWnd* GetFocusControl() { return nullptr; }

    // The activities list that the document's notices reach; null for every other pane.
    virtual CVantorActivitiesList* GetActivitiesList() { return nullptr; }
    // The pane's list: emptied with its drawing held off, filled from the institution, its caption.
    virtual void EmptyList() {}
    virtual void FillList() {}
    virtual void UpdateListCaption() {}
    // A list that went out of date while hidden runs its filter job again when shown.
    virtual bool IsListOutOfDate() const { return false; }
    virtual void RunFilterJob() {}
    // A recalculation of the change tracking or the conflict store, for the pane that lists it.
    virtual void UpdateAllChanges(const CSchedChangesRecalcData&) {}
    virtual void UpdateAllConflicts(const CSchedConflictsRecalcData&) {}
    // The constraints pane: its list again, an instance's rows after a change step, the step's end,
    // and the scope of an undone or redone value edit.
    virtual void RefreshConstraints(bool /*all*/) {}
    virtual void RefreshConstraintRow(CVantorConstInstance& /*instance*/, int /*variant*/, int /*key*/) {}
    virtual void FinishConstraintUpdate() {}
    virtual void ShowConstraintObjects(const CSchedBrowse&) {}
    // Its selected values emptied, or the clipboard's pasted, as one step; copied, or cut as one step.
    virtual void DeleteConstraintValues() {}
    virtual void PasteConstraintValues() {}
    virtual void CopyConstraintValues() {}
    virtual void CutConstraintValues() {}
};
