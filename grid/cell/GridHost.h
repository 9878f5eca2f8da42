#pragma once
// What the grids of a grid view ask of the view that shows them on the calling thread (the timetable
// view): the owner to give them, its list of the grids that are alive, and the window told when a
// pane of a split grid view has been dragged shut. The view installs the lookup; without one, or on
// a thread without such a view, grids get no owner and nothing is listed or told.

class CGridBase;
class CGridOwner;
class CWnd;

class CGridHost {
public:
    virtual CGridOwner* GetHostedGridOwner() = 0;
    virtual void AddLiveGrid(CGridBase* grid) = 0;
    virtual bool IsLiveGrid(const CGridBase* grid) const = 0;
    virtual void RemoveLiveGrid(CGridBase* grid) = 0;
    // Gets WM_APP_GRID_PANES_CHANGED.
    virtual CWnd* GetPanesChangedWindow() = 0;

protected:
    CGridHost() = default;
    CGridHost(const CGridHost&) = default;
    CGridHost& operator=(const CGridHost&) = default;
    ~CGridHost() = default;
};

class CGridHostLookup {
public:
    virtual ~CGridHostLookup() = default;
    // The calling thread's host, null for a thread without one.
    virtual CGridHost* GetThreadGridHost() = 0;
};

// The lookup stays the caller's; null takes it away again.
void SetGridHostLookup(CGridHostLookup* lookup);
CGridHost* GetThreadGridHost();
