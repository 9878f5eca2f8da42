#pragma once
// What the timetable view asks of the bars of its document window, one narrow interface per bar. Each
// bar's subsystem answers its own and sets its maker in the view's makers record (VantorViewCreators.h);
// the view owns every bar it made and asks nothing of a bar that was not made.

#include "document/VantorAppThread.h"
#include "platform/ui/WindowTypes.h"

class CSchedBrowse;
class CSchedPropBrowse;
class CWnd;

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
};

// The combinations bar, which the view so far only makes and owns.
class CVantorCombinationsBar {
public:
    virtual ~CVantorCombinationsBar() = default;
};

// The mini bar with its properties and solver panes and the mini schedule.
class CVantorMiniBar {
public:
    virtual ~CVantorMiniBar() = default;
    // The properties pane shows the current browse.
    virtual void ShowProperties(const CSchedBrowse& browse) = 0;
    // What the properties pane shows.
    virtual CSchedPropBrowse GetPropertiesSelection() const = 0;
    virtual void ShowInMiniSchedule(const CSchedBrowse& browse) = 0;
    // The mini schedule shows several objects merged.
    virtual bool IsMiniScheduleMerged() const { return false; }
    virtual bool IsMiniScheduleGrid(HWND window) const = 0;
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
    // The window lies inside the pane.
    virtual bool Contains(HWND window) const = 0;
};

// The mode strip, which holds the view's page and mode.
class CVantorModeStrip {
public:
    virtual ~CVantorModeStrip() = default;
    virtual int GetPage() const = 0;
    virtual int GetMode() const = 0;
    // Records both, shows the page's windows, lays the view out and refreshes it.
    virtual void SwitchPageAndMode(int page, int mode) = 0;
};
