#pragma once
// What the mini bar asks of each of its pages (properties, mini schedule, calendar, solver). Each
// page's subsystem answers it and sets its maker in the mini bar's makers record
// (VantorMiniBarCreators.h). The mini bar owns the page: its window, a child of the bar, does not
// delete it.

#include "platform/ui/WindowTypes.h"
#include "schedule/browse/SchedPropBrowse.h"

class CDataObjs;
class CSchedBrowse;
class CSchedCellPtr;
struct CSchedFilter;
class CVantorView;
class CWnd;

class CVantorMiniBarPage {
public:
    virtual ~CVantorMiniBarPage() = default;

    // The window as a hidden child of the bar with id 0, its initial update run.
    virtual bool Create(CWnd& parent) = 0;
    virtual CWnd& GetWindow() = 0;

    // The view's grid selection: the properties pane is given it as a pane selection, the others as it is.
    virtual void ShowPropBrowse(const CSchedPropBrowse&) {}
    virtual void ShowSelection(CVantorView*, CSchedBrowse*, CSchedFilter*, CSchedCellPtr*) {}
    // What the page shows, kind -1 for nothing.
    virtual CSchedPropBrowse GetPropBrowse() const { return CSchedPropBrowse(); }
    // The current browse of the view (properties) or one of the mini schedule's own.
    virtual void ShowBrowse(const CSchedBrowse&) {}
    virtual void Refresh() {}
    // The properties pane: its selection shown again now, or marked to be once the change has ended;
    // a change ended, which shows a marked selection again; its in-place edit saved and closed.
    virtual void RefreshProperties(bool /*now*/) {}
    virtual void OnDocumentUpdated() {}
    virtual void EndEdit() {}
    // The properties pane: the property's row for the related objects opens the next time the pane shows
    // its object, whatever it remembered of that property's rows before.
    virtual void OpenRowWhenShown(int /*propId*/, const CDataObjs& /*related*/) {}
    // The properties pane: a balloon of the text at the property's row, scrolled into view; false
    // without that row.
    virtual bool PointAtRow(int /*propId*/, const CString& /*text*/, int /*timeout*/) { return false; }

    // The mini schedule: the tab it shows for the object kind it shows now, merged objects, its grids.
    virtual void SetKindTab(int) {}
    virtual bool IsMerged() const { return false; }
    virtual bool HoldsGrid(HWND) const { return false; }

    // The solver: a window's close waits for the run on the window's thread to end (CVantorFrameView).
    virtual bool DeferCloseUntilRunEnds(HWND) { return false; }
    virtual void ShowSolverMessage(const CString& /*text*/, bool /*fit*/, bool /*onlyIfNotFitting*/) {}
};
