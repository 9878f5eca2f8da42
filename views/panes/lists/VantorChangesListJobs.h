#pragma once
// The jobs of the side pane's changes list, through its queue of the view: the filter job hides the
// rows that the pane's type filter, scope and time range leave out; the update job replaces the rows
// of the objects that the change tracking recalculated. The list window answers their operations
// (PaneListOperations.h); what the starters read of the list and its pane comes through
// CVantorChangesListSource, on the list's thread.

#include "foundation/threads/ListThreads.h"
#include "model/SchedFilter.h"
#include "platform/ui/WindowTypes.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/panes/lists/VantorChangesListRows.h"

#include <vector>

class CSchedChangesRecalcData;
class CVantorDoc;

class CVantorChangesListSource {
public:
    // What the filter job decides by.
    struct CScope {
        int masks = 0;  // the change types << 16 | the object kinds' bits
        CSchedBrowse browse;
        bool resourceTab = false;  // the browse's objects' tab is active and visible
        CSchedFilter filter;
        bool timeTab = false;  // the time range's tab is active and visible
    };

    virtual bool IsPaneShown() = 0;
    virtual void GetScope(CScope& scope) = 0;
    // The data of the rows 1 to the last, as they stand now.
    virtual std::vector<CVantorChangesListRows::CChangeData> CopyRows() = 0;

protected:
    ~CVantorChangesListSource() = default;
};

class CVantorChangesListJobs {
public:
    // The queue is the view's third.
    CVantorChangesListJobs(CVantorChangesListSource& source, CVantorDoc& document, HWND listWindow,
                           CListThreads& queue);

    // While the pane is hidden the list only becomes stale, for good: the side pane runs this again
    // each time it brings the list to the front.
    void ShowCheckedChanges();
    // The rows of the recalculated objects replaced, also while the pane is hidden.
    void UpdateAllChanges(const CSchedChangesRecalcData& recalculation);

    bool IsStale() const { return m_stale; }

private:
    class CFilterJob;
    class CUpdateJob;

    CVantorChangesListSource& m_source;
    CVantorDoc& m_document;
    const HWND m_listWindow;
    CListThreads& m_queue;
    bool m_stale = false;
};
