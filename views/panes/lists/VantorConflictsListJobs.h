#pragma once
// The jobs of the side pane's conflicts list, through its queue of the view: the filter job hides the
// rows that the pane's kind filters, scope, time range and the view's mode leave out; the update job
// replaces the rows of the objects whose conflicts were recalculated, or empties the list when the
// store was emptied. The list window answers their operations (PaneListOperations.h); what the
// starters read of the list and its pane comes through CVantorConflictsListSource, on the list's thread.

#include "foundation/threads/ListThreads.h"
#include "model/SchedFilter.h"
#include "platform/ui/WindowTypes.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/panes/lists/VantorConflictsListRows.h"

#include <vector>

class CSchedConflicts;
class CSchedConflictsRecalcData;
class CVantorDoc;

class CVantorConflictsListSource {
public:
    // What the filter job decides by.
    struct CScope {
        int masks = 0;  // the conflict kinds' bits << 8 | the object kinds' bits
        CSchedBrowse browse;
        bool resourceTab = false;  // the browse's objects' tab is active and visible
        CSchedFilter filter;
        bool timeTab = false;  // the time range's tab is active and visible
        bool allDays = false;  // the tab of all objects, or of all of a kind, is active and visible
        bool changesMode = false;  // the view shows the daily changes
    };

    virtual bool IsPaneShown() = 0;
    virtual void GetScope(CScope& scope) = 0;
    // The store computes what the pane shows (CVantorConflictsListJobs::EnsureConflicts).
    virtual void EnsureConflicts() = 0;
    // The data of the rows 1 to the last, as they stand now.
    virtual std::vector<CVantorConflictsListRows::CConflictData> CopyRows() = 0;

protected:
    ~CVantorConflictsListSource() = default;
};

class CVantorConflictsListJobs {
public:
    // The queue is the view's fourth.
    CVantorConflictsListJobs(CVantorConflictsListSource& source, CVantorDoc& document, HWND listWindow,
                             CListThreads& queue);

    // While the pane is hidden the list only becomes stale, for good; else the store first computes
    // what the pane shows.
    void ShowCheckedConflicts();
    // Nothing for a recalculation that changed nothing the list shows; a reset empties the list, also
    // while the pane is hidden.
    void UpdateAllConflicts(const CSchedConflictsRecalcData& recalculation);

    bool IsStale() const { return m_stale; }

    // On the list's thread: the store computes the conflicts of the terms of the scope (every object,
    // or those of one kind; kind -1 for none), else those of the resource tab's objects on its days,
    // else what it put off.
    static void EnsureConflicts(CSchedConflicts& store, const CSchedBrowse& browse, bool allObjects, int kind,
                                bool resourceTab, bool changesMode);

private:
    class CFilterJob;
    class CUpdateJob;

    CVantorConflictsListSource& m_source;
    CVantorDoc& m_document;
    const HWND m_listWindow;
    CListThreads& m_queue;
    bool m_stale = false;
};
