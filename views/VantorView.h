#pragma once
// The content of every document window: the timetable page of a caption strip, the browse tabs and
// the grid view, and the reports page; one per application thread, made by the document template.
// It answers the document and the frames as its thread's view, the grids of its grid view as their
// host and owner, and routes the commands it gets through itself, the document and the main frame.

#include "app/VantorFrameView.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/message/IntelliHelpOwner.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/views/BaseFormView.h"
#include "foundation/color/DataColor.h"
#include "foundation/data/DataColors.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataObjsMap.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/threads/ListThreads.h"
#include "foundation/xml/DataXml.h"
#include "grid/cell/GridHost.h"
#include "grid/cell/GridMapRowCol.h"
#include "grid/cell/GridOwner.h"
#include "model/SchedFilter.h"
#include "grid/cell/GridInnerTextCell.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "grid/cells/GridView.h"
#include "grid/reports/RepReportsPage.h"
#include "schedule/seams/SchedCellColorView.h"
#include "views/VantorColumnHeights.h"
#include "views/VantorPrintGridOptions.h"
#include "views/VantorViewBars.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CCtrlCalendarDrop;
class CCtrlToolBar;
class CCtrlTree;
class CRepListView;
class CRepReport;
class CGridCells;
class CDataMapPtrToString;
class CObj;
class CObjActivity;
class CSchedUndoDepth;
class CSchedule;
class CSchedSlot;
class CGridInnerTextCell;
class CGridTextCell;
class CImageList;
class CBitmap;
class COptCellSettings;
class COptFormatTextCell;
class COpts;
class CMenu;
class CVantorDoc;
class CSchedBrowseOwner;
class CSchedCell;
class CObj;
class CSchedTime;
class CListTempActivities;
class COleDateTime;
class CUtilWorkingThreadMessageData;
class CSchedComparisonTable;
struct CFeasibleCellsJob;
struct CVantorCaptionTime;
struct CVantorCellLabel;

// What SelectObjectCells selects.
struct CVantorObjectCellsRequest {
    const CSchedBrowse* browse = nullptr;
    CDataObj object;
    const CGridInnerTextCell* reference = nullptr;
    bool keep = false;      // after the current selection
    bool sameTime = false;  // only blocks at the reference's time
    bool sameDay = false;   // only blocks on the reference's day
    bool filter = false;    // only the object's lessons that the activities list's type filter shows
    bool parent = false;    // the parent activity's blocks too
};

// How a grid paints its cells: without colours (printed in black and white), all cells in one colour,
// and in which colour theme (0 the current one).
struct CVantorGridLook {
    bool noColor = false;
    bool sameColor = false;
    int theme = 0;
};

class CVantorView : public CBaseFormView,
                    public CDataTreeOwner,
                    public CGridOwner,
                    public CIntelliHelpOwner,
                    public CVantorFrameView,
                    public CGridHost,
                    public CSchedCellColorView,
                    public CRepReportsPage {
    DECLARE_DYNCREATE(CVantorView)

public:
    static constexpr UINT kTemplateId = 20198;
    static constexpr int kThreadListCount = 8;
    // The modes of a browse's day list (its tag): the days chosen, or only the days on which its
    // objects are scheduled.
    static constexpr WORD kSelectedDays = 1;
    static constexpr WORD kOnlyScheduledDays = 8;
    static constexpr int kModeChanges = 2;
    // The label of a reports tab without a report.
    static constexpr UINT kReportPhrase = 3646;
    // The flags of AddTimePositions: also on the days that share the day's timetable, and the object's
    // header cell.
    static constexpr int kEqualDays = 1;
    static constexpr int kHeaderPosition = 2;

    // A docking bar's size, both 0 while it was hidden, with the main window's size when it was taken.
    struct CSizeBar {
        int width = 0;
        int height = 0;
        int frameWidth = 0;
        int frameHeight = 0;
    };
    // The bars of the column beside the view whose sizes are kept per mode and page.
    enum class CColumnBar { kCombinations, kSidePane, kMini };
    static constexpr int kBarLayoutModes = 4;
    static constexpr int kBarLayoutPages = 3;

    // At the page and mode its thread's last view showed.
    CVantorView();
    // Waits for its background jobs, and leaves the frame without a view.
    ~CVantorView() override;

    CVantorDoc* GetDoc() const { return m_pDoc; }

    // CVantorThreadView
    // The mode strip's, or the view's own while it has none.
    int GetViewPage() const override;
    int GetScheduleMode() const override;
    bool HasReport() const override { return m_pCurrentReport != nullptr; }
    bool GetShownReport(int& reportType, int& objKind) const override;
    int GetBrowseObjectType() const override;
    // Through the mode strip; without one the view shows the page's windows and lays them out, and
    // carries its browses into the new mode when either mode is the changes mode.
    void SetPageAndMode(int page, int mode) override { SetPageAndMode(page, mode, CVantorPageSwitch{}); }
    void SetPageAndMode(int page, int mode, const CVantorPageSwitch& how);
    // A copy of the browse in the current tab, with the ranges selected.
    void GoToBrowse(const CSchedBrowse& browse, const std::shared_ptr<const CGridCellRanges>& ranges) override;
    void ShowConstraintObjects(const CSchedBrowse& browse) override
    {
        if (m_pObjectsBar != nullptr)
            m_pObjectsBar->ShowConstraintObjects(browse);
    }
    void ShowStepViolations(const CSchedUndoDepth&) override {}
    RECT GetBrowseRect(const CSchedBrowse&) const override { return {}; }
    RECT GetCommandButtonRect(UINT command) const override;
    CSchedPropBrowse GetPropertiesSelection() const override;
    void StoreViewState(CDataContainerFile& container) override { SaveViewState(container); }

    // CVantorFrameView: no side pane, notifications or wizard yet.
    bool IsFullScreen() const override { return m_bFullScreen; }
    void OnFrameSize(UINT type, int cx, int cy) override;
    bool GetSidePaneRect(RECT&) const override { return false; }
    void ResizeSidePane(int, int) override {}
    // The frame's notice about the open file stands on the mode strip's caption button.
    void SetTabBarNotice(const CString& text, const CString& details) override
    {
        if (m_pModeBar != nullptr)
            m_pModeBar->SetCaption(text, details);
    }
    void ShowTabBarMessage(const CString&, int) override {}
    bool HasUnreadNotifications() const override { return false; }
    void StartNewFileWizard() override {}
    void FillFramePopup(CMenu& menu, bool switchTo) override;
    void HideDocumentWindows() override;
    bool DeferCloseUntilRunEnds(HWND window) override;
    // In the solver pane's message area while it has a started run; nothing without one.
    void ShowSolverMessage(const CString& text, bool fit, bool onlyIfNotFitting)
    {
        if (m_pMiniBar != nullptr)
            m_pMiniBar->ShowSolverMessage(text, fit, onlyIfNotFitting);
    }

    // CGridHost: the view owns every grid of its grid view and lists those alive.
    CGridOwner* GetHostedGridOwner() override { return this; }
    void AddLiveGrid(CGridBase* grid) override;
    bool IsLiveGrid(const CGridBase* grid) const override;
    void RemoveLiveGrid(CGridBase* grid) override;
    CWnd* GetPanesChangedWindow() override { return this; }

    // The reports page and the automatic mode give way to editing the timetable; nothing else changes.
    void SwitchToTimetableEditing();
    // The background jobs that the view must outlive register in these; the wait serves their calls.
    CListThreads& GetThreadList(int index) { return m_threads[static_cast<std::size_t>(index)]; }
    void WaitForBackgroundThreads();

    BOOL PreTranslateMessage(MSG* message) override;
    // The document may refuse a command first; then the view, the document and the main frame take it,
    // and on the reports page the report view a plain command that nobody took.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    void OnInitialUpdate() override;

    // The main frame's toolbars brought up to date with the page, mode, journal and clipboard, every
    // button the document refuses disabled (VantorViewToolBars.cpp); the number of toolbars.
    enum class CToolBarRules { kPage, kTimetableEditing, kSidePane, kReportEditing, kUndo };
    int UpdateToolBars();
    void UpdateToolBar(CCtrlToolBar& bar, CToolBarRules rules);

    // The browse tabs: every tab but the last, the placeholder that opens a new one, carries a copy of
    // a browse on which the view holds a reference.
    int AddBrowseTab(const CSchedBrowse& browse);
    void RemoveBrowse(CSchedBrowse* browse);
    void ReleaseAllBrowses();
    // Null for the placeholder and past the tabs.
    CSchedBrowse* GetTabBrowse(int tab) const;
    // The browse of the active grid; null before the first.
    CSchedBrowse* GetActiveBrowse() const { return m_pActiveBrowse; }
    // The bars beside the view; null while not made.
    CVantorSidePaneBar* GetSidePane() const { return m_pObjectsBar.get(); }
    CVantorMiniBar* GetMiniBar() const { return m_pMiniBar.get(); }
    CGridCells* GetTabGrid(int tab) const;
    // The pane of the tab's grid, of the active grid for -1.
    CWnd* GetTabPane(int tab) const;
    // -1 when no tab but the placeholder carries it.
    int FindBrowseTab(const CSchedBrowse* browse) const;
    void SelectTab(int tab);
    // The browse and its grid become the active ones, the tab's when the grid is the grid view's; with
    // activate or force the browse is refreshed. False for no browse.
    bool SetActiveBrowse(CSchedBrowse* browse, bool activate, bool force, bool focus);
    bool IsViewGrid(const CGridCells* grid) const;
    // A grid whose parents reach the grid view before the main window.
    bool IsInViewGridArea(HWND window) const;
    // False while the pane or the mini bar was not made.
    bool IsInBottomSchedule(HWND window) const;
    bool IsMiniScheduleGrid(HWND window) const;
    // The bottom pane through its maker, once.
    void CreateBottomSchedule();
    // The view's grid that shows the browse, null for none.
    CGridCells* GetBrowseGrid(const CSchedBrowse& browse) const;

    // Brings the browse (the active one for null) up to date: the first object of its kind when it
    // has none, the history with Back and Forward, the tab's label.
    void RefreshBrowse(bool recompute, bool updateCaptions, CSchedBrowse* browse, bool recordHistory);
    // Shows the browse's objects: in a tab that shows them already with a grid of 200 by 200 pixels
    // or more when lookInTabs is set, else in the current tab's grid with the ranges selected.
    void GoToBrowse(CSchedBrowse browse, bool lookInTabs, const CGridCellRanges* select, bool focus);
    // The objects of the cells of the kind the current tab shows, also those their activities leave to
    // a choice or open, else of the first kind in the cells, shown as GoToBrowse shows them.
    void GoToCellObjects(CSchedCellPtr cells, bool lookInTabs);
    // Every tab takes the term alone, and the days when given, keeping only the days its terms
    // accept; each tab that changed is refreshed.
    void ApplyTermToTabs(const CDataObj& term, const CDataObjs* days);
    // The browse's days under each of its terms that holds them, with the browse's day mode.
    void RememberDaySelection(const CSchedBrowse& browse);
    // The days last chosen in the term with their mode; null for a term never remembered.
    const CDataObjs* GetRememberedDays(const CDataObj& term) const { return m_daysPerTerm.Lookup(term); }
    // The tab's label from the browse's title (the current browse for null), or the kind's name.
    void UpdateBrowseTitle(const CSchedBrowse* browse);
    // The first kind the institution keeps on of subject, group, student, teacher and room; else
    // equipment.
    int GetDefaultType() const;
    // The first live term with a length or a valid start date; an empty reference without one.
    CDataObj GetDefaultTerm() const;
    // The days of the first term that gives any: its generic days outside the changes mode, else the
    // dated days of its working weekdays in the week of its start, or in the next week when none of
    // those lies inside the term.
    CDataObjs GetDatedDays(const CDataObjs& terms);
    // The dated days of the terms; without terms, the live days of the first planned week that has any.
    CDataObjs GetDaysOfTerms(const CDataObjs& terms);

    // Filling a grid from a browse (VantorViewGridFill.cpp). The browse's grid rebuilt from scratch on
    // a copy of the browse that it keeps, cut to what a grid can show, with its headers and bands; the
    // body stays empty for the refresh to fill.
    virtual void BuildGrid(CSchedBrowse& browse);
    void FillGrid(CSchedBrowse& filled, CGridCells& grid);
    // The grid's line width and cell margins for the context (null: the screen), and its least column
    // width and row height from the heights of the header texts.
    void MeasureHeaders(CSchedBrowse& browse, CDC* dc);
    // The warning of the grid's last build, taken once; empty without one.
    CString TakeGridWarning(const CGridCells& grid);
    // Every body position emptied, unmerged and queued for composition.
    virtual void RedrawAllCells(CSchedBrowse& browse);
    // The position is composed by the next refresh and repainted.
    void RedrawGridCell(CGridCells& grid, int row, int col);

    // The selection of the browse's grid (VantorViewSelection.cpp), its ranges in order, the first the
    // current one; a grid without a selection has the empty range (every bound -1) as current.
    POSITION GetSelectionStart(const CSchedBrowse& browse) const;
    CGridCellRange GetNextSelectedRange(const CSchedBrowse& browse, POSITION& position) const;
    CGridCellRange GetCurrentRange(const CSchedBrowse& browse) const;
    // With widen, each range grown to the merged blocks it touches.
    CGridCellRanges GetGridSelection(const CSchedBrowse& browse, bool widen) const;
    CRect GetRangeTimeRect(const CSchedBrowse& browse, const CGridCellRange& range) const;
    // A range over several slots of the time axis is the union of its parts' filters.
    CSchedFilter GetRangeFilter(const CSchedBrowse& browse, const CGridCellRange& range) const;
    // Of every valid range, with the ranges' times listed, or plain without them.
    CSchedFilter GetSelectionFilter(const CSchedBrowse& browse) const;
    CSchedFilter GetSelectionFilterPlain(const CSchedBrowse& browse) const;
    // The objects of every position, column by column.
    void GetRangeObjects(const CSchedBrowse& browse, const CGridCellRange& range, CDataObjs& collector) const;
    void GetSelectionObjectCount(const CSchedBrowse& browse, CDataObjs& collector) const;
    CSchedBrowse GetRangeBrowse(const CSchedBrowse& browse, const CGridCellRange& range) const;
    // Codes 0 and 1 of several objects over several days give a browse per object-day line of the range.
    void SetBrowseToRanges(const CSchedBrowse& browse, const CGridCellRange& range,
                           std::vector<CSchedBrowse>& browses) const;
    std::vector<CSchedBrowse> SetBrowseToSelection(const CSchedBrowse& browse) const;
    // The lessons at a body position, none on a dated day outside the browse's terms; the position's
    // objects into objects when given.
    CSchedCellPtr GetGridPositionCells(const CSchedBrowse& browse, int row, int col, CDataObjs* objects = nullptr) const;
    // From the browse's own schedules when it has them, else the document's.
    CSchedCellPtr GetCellsOfTime(const CSchedBrowse& browse, const CSchedTime& time, const CDataObjs& objects) const;
    CSchedCellPtr GetCellsOfTimes(const CSchedBrowse& browse, const CSchedFilter& filter, const CDataObjs& objects) const;
    // The object's day cut to the time's minutes, the grid's owner told when asked; false when the grid does
    // not show that day.
    bool SelectObjectTime(const CSchedBrowse& browse, const CDataObj& object, const CSchedTime& time, bool add,
                          bool notify = false);
    // What the saved browses covered selected again, on the browse's first object when none of theirs
    // finds a place.
    void SelectObjectTimes(const CSchedBrowse& browse, const std::vector<CSchedBrowse>& saved, bool scroll);
    // The ranges that show the objects at the filter's times; one empty range without a grid.
    CGridCellRanges GetRangesOfCells(const CSchedBrowse& browse, const CDataObjs& objects,
                                     const CSchedFilter& filter) const;

    // The blocks of those ranges that show the lesson (or an equal one), each as a range naming it;
    // none inside the limit.
    CGridCellRanges GetRangesOfCellChain(const CSchedBrowse& browse, const CDataObjs& objects,
                                         const CSchedFilter& filter, const CSchedCell& lesson,
                                         const CGridCellRange* limit) const;
    // The selection's filter, objects and lessons; true for a grid of the bottom pane.
    bool GetSelectionContents(const CSchedBrowse& browse, CDataObjs& objects, CSchedFilter& filter,
                              CSchedCellPtr& lessons) const;
    // On the screen; empty without a grid window.
    CRect GetRangeScreenRect(const CSchedBrowse& browse, const CGridCellRange& range) const;
    // The selection becomes every block whose lessons involve the object (and its parent activity),
    // at the reference's time or day when asked, after the kept selection; the reference is current.
    void SelectObjectCells(const CVantorObjectCellsRequest& request);
    // The blocks that show the lesson at its time on the browse's objects it touches, none inside the limit.
    CGridCellRanges GetCellRanges(const CSchedBrowse& browse, const CSchedCell& lesson, const CGridCellRange* limit) const;
    // The blocks of every lesson of the chain, for the caller to select.
    CGridCellRanges SelectCells(const CSchedBrowse& browse, const CSchedCellPtr& lessons) const;
    // The lessons' blocks become the selection, the first meeting the client rectangle current; false
    // when no block shows them.
    bool SelectLessons(const CSchedBrowse& browse, const CSchedCellPtr& lessons, const CRect* rect);

    // The grid layout of a browse (VantorViewGridLayout.cpp). The code: 0 for the bottom pane, else
    // the browse's own for its object count, else the options' default.
    int GetBrowseViewType(const CSchedBrowse& browse) const;
    bool GetDefaultMerge(const CSchedBrowse& browse) const;
    // Rotate Axes (merge false) and Merge Resources; an ordinary browse stores the result in the
    // options' screen defaults and every view of the document refreshes.
    void RotateOrMerge(CSchedBrowse& browse, bool merge);
    // The time structure of the browse before a refresh: its days, their lesson times and slots. A new
    // day list widens the job's steps to all.
    void PrepareBrowseTimes(CSchedBrowse& browse, int& steps);
    // Positions of the grid's filled browse; no result without a browse, objects or slots.
    bool GetCellTime(CGridBase* grid, int row, int col, CSchedTime& time) const;
    CDataObj GetCellDay(CGridBase* grid, int row, int col) const;
    CDataObjs GetCellObjects(CGridBase* grid, int row, int col) const;
    // At a point in the grid's time units.
    CDataObjs GetMergedCellObjects(CGridBase* grid, int x, int y) const;
    // The days a rectangle of time units covers (the end exclusive), each with its minutes.
    CSchedFilter GetTimeRectFilter(CGridBase* grid, const CRect& rect) const;
    // The position's units with the minutes on the time axis; -1 keeps the slot's bound.
    CRect GetTimeRect(CGridBase* grid, int row, int col, int start, int end) const;
    CRect MakeTimeRect(CGridBase* grid, CRect rect, int start, int end) const;
    bool AddTimePositions(CGridBase* grid, const CDataObj& day, int start, int end, const CDataObj& object, int flags,
                          std::vector<CGridRowCol>& positions) const;
    // From the first to the last slot of the object's day, in time units.
    CRect GetObjectDayRect(CGridBase* grid, const CDataObj& object, const CDataObj& day) const;

    // CGridOwner: the times at the sides of the time marker, and the joins of neighbouring cells.
    void GetSelectionLabels(CGridBase* grid, const CRect& units, CString texts[4]) override;
    bool CanJoinCells(CGridBase* grid, CGridRowCol first, CGridRowCol second) override;
    // A joined cell of several lessons is composed again over the chain, with its colours.
    bool OnJoinInnerCells(CGridBase* grid, CGridInnerTextCell* joined, CGridInnerTextCell* first,
                          CGridInnerTextCell* second) override;

    // Cell colours (VantorViewCellColors.cpp): a background list, of one colour unless the cell
    // options ask for gradients, and a text colour readable on its first colour.
    void GetCellColors(const CSchedBrowse* browse, const CSchedCell& cell, CDataColor& text, CDataColors& colors) const;
    // Whether the activities list's type filter shows the activity as curricular or extracurricular.
    static bool PassesActivitiesFilter(int filter, CObjActivity& activity);
    // Of a chain of lessons in one grid cell, each distinct lesson once.
    void GetCellsColors(const CSchedBrowse* browse, const CSchedCell& first, CDataColor& text, CDataColors& colors) const;
    // A null cell gives the colours of headers.
    void GetBlockedCellColors(const CSchedBrowse* browse, const CSchedCell* cell, CDataColor& text,
                              CDataColors& colors) const;
    // Of a grid without object colours; false, both unchanged, for a grid with them.
    bool GetPlainCellColors(const CSchedBrowse* browse, bool highlight, COLORREF& text, COLORREF& background) const;
    // Of a list of objects, for the panes.
    void GetObjectsColors(const CSchedBrowse& browse, const CDataObjs& objects, CDataColor& text,
                          CDataColors& colors) const;
    // Composes the block of a grid cell by the format (null: the browse's body format): with cells a
    // lesson, with combine the whole chain of cells, without cells a header of the header objects. The
    // field map holds ready texts under the sections' keys; a forced angle other than -1 turns every
    // text; the object list receives the objects shown; the header object (the browse's days when null)
    // is what the quantities of a header count over.
    void FillGridCell(const CSchedBrowse& browse, CGridInnerTextCell& block, bool combine, const CSchedCell* cells,
                      const CDataObjs& headerObjects, const COptFormatTextCell* format,
                      const CDataMapPtrToString* fieldMap, int forcedAngle, CDataObjs* objectList,
                      const CDataObj* headerObject) const;
    // The blocks of a grid cell (VantorViewInnerCells.cpp): one per lesson of the chain, a blocked cell
    // printed only with the print options' blocked cells, a grid-marked cell's in front.
    void FillInnerCells(const CSchedBrowse& browse, CGridTextCell& target, const CSchedCell* first,
                        const CDataObjs& headerObjects, const CDataMapPtrToString* fieldMap) const;
    // A header's "Scheduled" sections with the quantities of its one object, a blank without any
    // (VantorViewCellUpdates.cpp); the other sections keep their texts.
    void FillScheduledCounts(const CSchedBrowse& browse, int row, int col);
    // The period, start, end and length texts of a dragged block for the time its lessons now take,
    // and its break mark.
    void RefreshDraggedCellTimes(const CSchedBrowse& browse, CGridInnerTextCell& block);
    // The label's text alone in the first text block, as its kind's entry of the format shows it.
    void SetCellLabel(const CVantorCellLabel& label) const;
    const COptCellSettings* GetCellOptions(const CSchedBrowse& browse) const;
    // The look of the grid that shows a browse; a grid never set is a colour grid in the current theme.
    CVantorGridLook GetGridLook(const CSchedBrowse& browse) const;
    // CSchedCellColorView: the first colour of the cell in the active browse, so that the change
    // tracking marks a cell in the colour the grid paints it.
    CDataColor GetCellColor(const CSchedCell& cell) override;
    void SetGridLook(const CSchedBrowseOwner* grid, const CVantorGridLook& look);

    // The document's notices (VantorViewNotices.cpp): WM_APP_THREAD_CALL with the operation in wParam
    // and its record in lParam, run on the view's thread while the sender waits; a record that owns
    // its slots is deleted, with the reference it carries. Always 0.
    LRESULT OnThreadCall(WPARAM operation, LPARAM record);
    // The owning records posted to the view that it will not dispatch any more are deleted, and the
    // references the recalculation reports carry let go.
    void DiscardPostedThreadCalls();
    // Every thread's view of the document refreshes all its grids.
    static void RefreshAllViewsOfDocument(CVantorDoc& document);
    void RefreshConstraintsPane(bool all);
    void RefreshGridsNow();
    void RefreshActivityRowTexts(CObj* activity);
    // The activities list follows an activity into another set, rows moved by a step (selected when the
    // user's own step is open) and a sorted activities tree.
    void ForwardToActivitiesList(CObj* activity, CObj* oldSet, CObj* newSet);
    // The side pane's activities list; null while there is none.
    CVantorActivitiesList* GetActivitiesList() const;
    void OnActivitiesMoved(const CDataObjs& objects, bool up);
    void RefreshActivitiesList();
    void OnObjectPropertyChanged(CObj* object, int propId);
    void RefreshObjectRow(CObj* object);
    void RefreshPropertiesPane();
    void OnOptionsChanged();
    void OnDepartmentChanged();
    // Null for every phrase.
    void OnVocabularyChanged(const std::vector<UINT>* phrases);
    // The caption strips' kind buttons, days and periods in the vocabulary's words, icons and kind
    // order, switched-off kinds hidden (VantorViewCaptions.cpp).
    void UpdateCaptionVocabulary();

    // The answers to the journal's steps (VantorViewSteps.cpp); none waits for the document's lock,
    // which the sender holds.
    void OnStepBegin();
    void OnStepEnd();
    void OnEditBegin();
    void ShowAppliedTip(const CSchedUndoDepth& step);
    void OnStepApplied(const CSchedUndoDepth& step);
    // The cells of the schedule's object in the slot's time.
    void RefreshSlotCells(const CSchedUndoDepth& step, CSchedule& schedule, const CSchedSlot& slot);
    // The tree rows of the objects whose student counts changed, and the rows of the list's activities
    // of those groups.
    void RefreshStudentCounts(const CDataObjs& objects, bool groupRows, CVantorActivitiesList* list);
    // Every tab's grid after a step: fully or its cells, selecting again in the step's own grid.
    void RefreshStepGrids(const CSchedUndoDepth& step, bool structural, bool dayRelated, bool setRelated,
                          const CDataObjs& newDays);
    // Days added by a step join the days of their weeks that the browse shows, else replace them.
    void TakeNewDays(CSchedBrowse& browse, const CDataObjs& newDays);
    // Undo and Redo: the journal's last step; the menu item names it.
    void OnUndo();
    void OnRedo();
    void OnUpdateUndo(CCmdUI* item);
    void OnUpdateRedo(CCmdUI* item);

    // Lessons are being dragged.
    bool m_bDragging = false;
    // What printed grids take from the print options.
    CVantorPrintGridOptions m_printGridOptions;

    // The reports page (VantorViewReports.cpp): the grid's questions of its page, and the report of
    // each reports tab kept in step with the caption strip's choices.
    CVantorDoc* GetReportDocument() const override;
    bool IsReportsPageShown() const override;
    bool IsChangesMode() const override;
    int GetSelectedReportKind() const override;
    UINT GetReportKindFlags(int reportKind) const override;
    int GetReportObjectKind() const override;
    void EnableReportKinds(const std::set<int>& kinds, int pressed) override;
    bool GetTickedObjects(CDataObjs& objects) const override;
    void SetTickedObjects(const CDataObjs& objects) override;
    CDataObjs GetSelectedDays() const override;
    void SetSelectedDays(const CDataObjs& days) override;
    CDataObjs GetTickedPeriods() const override;
    void ShowPeriods(const CDataObjs& periods) override;
    void OpenReportsOptions(int columnId, int propertyId) override;
    // The kind becomes the report-kind tree's only choice; false when the tree lacks it.
    bool SelectReportKind(int reportKind);
    // Only the kind's objects drop shows; none for activities.
    void ShowReportObjectDrop(int kind);
    void SetReportObjectKind(int kind);
    // The objects tree of the pressed kind; null for activities or none pressed.
    CCtrlTree* GetReportObjectTree();
    // The caption strip's objects and filter become the report's, when it has any.
    void ApplySelectionToReport(CRepReport& report);
    void LoadReportIntoCaption(const CRepReport& report);
    // The current tab's report again: rebuilt in place with the caption's selection, made anew from the
    // caption strip, or given back as it was.
    void RebuildReport(bool takeSelection);
    CRepReport* GetCurrentReport() const { return m_pCurrentReport; }
    // The built reports' tabs in their order, and back: every report and tab before replaced, one empty
    // "Report" tab when none is read; the first tab selected.
    void WriteReportTabs(CDataXml::xml_node reports) const;
    void ReadReportTabs(CDataXml::xml_node reports);
    CRepListView* GetReportView() const;
    // The report grid of the view's reports page, for the program's view creators.
    static CWnd* MakeReportView(CVantorView& view);

    // The caption strips of the timetable and the reports page.
    CCtrlCaption m_caption;
    CCtrlCaption m_reportCaption;
    CGridView m_gridView{false};
    // The reports page's tabs, one per report before the placeholder.
    CCtrlTabs m_reportTabs;
    CCtrlTabs m_browseTabs;
    CSchedBrowse* m_pActiveBrowse = nullptr;
    CSchedBrowse* m_pTabBrowse = nullptr;
    // The report view of the reports page; a window of its own maker that goes with its window.
    CWnd* m_pReportView = nullptr;
    // One report per reports tab, null until it is built; the current tab's.
    std::vector<std::unique_ptr<CRepReport>> m_reports;
    CRepReport* m_pCurrentReport = nullptr;
    CGridCells* m_pActiveGrid = nullptr;

    // The bars, each made by its subsystem's maker; null while it was not made.
    std::unique_ptr<CVantorSidePaneBar> m_pObjectsBar;
    std::unique_ptr<CVantorCombinationsBar> m_pCombinationsBar;
    std::unique_ptr<CVantorModeStrip> m_pModeBar;
    std::unique_ptr<CVantorMiniBar> m_pMiniBar;
    // The mini bars that a further one replaced as the view's; they stay docked until the view goes.
    std::vector<std::unique_ptr<CVantorMiniBar>> m_earlierMiniBars;
    std::unique_ptr<CVantorBottomPane> m_pBottomSchedule;
    std::array<std::array<std::map<CColumnBar, CSizeBar>, kBarLayoutPages>, kBarLayoutModes> m_barSizes;
    // The bar's window, null while it has none.
    CWnd* GetColumnBarWindow(CColumnBar bar) const;
    // What the main window's client height leaves the column below the page toolbar and above the
    // status bar, and above the mode strip too unless the bar reaches it.
    int GetColumnHeight(int clientHeight, bool aboveModeStrip) const;
    // The mini bar's height given, else the one it asks for.
    CVantorColumnHeights SplitColumnHeights(int available, std::optional<int> miniHeight) const;

    // The sizes of the column's bars (VantorViewBarLayout.cpp), kept per mode and page with the main
    // window's client size they were taken at. The shown bars' own sizes from their windows (not before
    // a layout was applied), else their default sizes; a hidden bar's as 0 by 0.
    void RememberBarSizes(int mode, int page, bool fromWindows);
    void ForgetBarHeight(int mode, int page, CColumnBar bar);
    // The size kept for the same main window, else the default one for the current main window.
    CSize GetBarSize(int mode, int page, CColumnBar bar) const;
    // The column's bars sized for a main window client of that size (0 by 0: the current one), their
    // widths reset to the default when asked, the mini bar the height given or its default.
    void FitBarsToFrame(int width, int height, bool resetWidth, std::optional<int> miniHeight);
    // The column's bars docked in their order, combinations bar, side pane and mini bar, then the
    // side-pane toolbar (mirrored right to left), each at its size for the mode and page.
    void ArrangeBars(int mode, int page);
    // The mode strip, the bars and the toolbars that the mode and page show, the others hidden, and
    // the column arranged.
    void ApplyBarLayout(int mode, int page);
    // The resizable bars docked in the column: their width, never below a bar's own minimum; the
    // side panes' and the mini bars' heights.
    void SetDockedBarWidths(int width);
    void SetDockedBarHeights(int sideHeight, int miniHeight);
    // Set once a layout was applied; till then the windows' sizes are not remembered.
    bool m_bBarLayoutApplied = false;

    // The mode strip's switch, once it recorded the page and mode: the page's windows shown, the view
    // laid out, the browses moved between the modes when told.
    void ApplyPageAndMode(int oldMode, int mode, const CVantorPageSwitch& how);

    // The "Switch to" items of a cell (VantorViewObjectItems.cpp): the objects the selected cell shows,
    // at most nine, then the activities and the browse's whole kind. With an index n of 1 or more and
    // no menu, the n-th object's timetable is shown instead; true when an item was added or shown.
    bool AddCellObjectMenuItems(CMenu& menu);
    // The page's Edit, View and Tools popups under their buttons (VantorViewMenus.cpp).
    void OnEditMenu();
    void OnViewMenu();
    void OnToolsMenu();
    void TrackPagePopup(UINT command, int firstPosition);
    void AddKindMenuItems(CMenu& menu, int kind);
    bool CellObjectItems(int index, CMenu* menu);

    // The properties pane's questions (VantorViewProperties.cpp).
    // The activities' schema enables a time row (86, 196, 204 or 290) and a date row (85, 187, 226 or 227).
    bool HasRecurrenceProperties() const;
    // Whether the view offers objects of the kind: activities always; another kind the institution uses
    // when the activities' schema has a row for it (for teachers and students, or for groups).
    bool IsKindShown(int kind) const;
    // The lessons of the activities, and of the given sets' activities, as new cells in a sorted chain:
    // with onlyUnplaced those of activities that still have lessons to place on the tab, unless none
    // has (VantorViewActivityLessons.cpp).
    CSchedCellPtr MakeActivityLessons(const CDataObjs& activities, bool onlyUnplaced) const;
    // The department button (VantorViewDepartments.cpp): the institution's departments to choose the
    // one shown from, nothing with fewer than two. The answers: every department, or the one at an
    // index from the first; any other changes nothing.
    static constexpr int kAllDepartmentsAnswer = 99;
    static constexpr int kFirstDepartmentAnswer = 100;
    void ChooseDepartment();
    void ApplyDepartmentChoice(int answer);
    // The second list when it offers a choice, else the first; null when neither does.
    const CDataObjStrs* GetDepartmentChoices() const;

protected:
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;

    // An activity's property changed: a row inserted for an activity that was added, the property's
    // cell written again, the row hidden while the activity is deleted or outside the department.
    virtual void OnActivityPropertyChanged(CObj* object, int propId);
    // A set's property changed: its row as an activity's, and its activities' set cells written again.
    void OnActivityRowsChanged(CObj* object, int propId);

    // The view's own operations, each empty until its part of the view is built.
    // At once, without cells to select.
    virtual void UpdateGrid(CSchedBrowse& browse, int steps);
    // A notification answered 0.
    virtual BOOL AnswerNotification(NMHDR* header, LRESULT* result);

public:
    // Every browse with a grid, and every grid's browse, takes days and terms of the new mode: those it
    // had there last, or its days converted by their dates (VantorViewModeSwitch.cpp).
    virtual void SwitchBrowseMode(CSchedBrowse& browse, int fromMode, int toMode);
    virtual void SwitchBrowsesMode(int fromMode, int toMode);
    // The schedule days of the generic days' next dates in their term from the current week on, else the
    // seven days of the current week.
    CDataObjs DateGenericDays(CDataObjs days, bool changes, const COleDateTime& now);

protected:
    // What Save reaching the view does: nothing.
    virtual void OnSaveHook() {}
    virtual const CRuntimeClass* GetFormBaseClass() const { return RUNTIME_CLASS(CBaseFormView); }

    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    // Marks the active grid while Alt is held.
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnContextMenu(CWnd* window, CPoint point);
    // The active browse's tab takes its title in the new language.
    LRESULT OnLanguageChanged(WPARAM, LPARAM);
    void OnDaysNotify(NMHDR* header, LRESULT* result);
    void OnConsumedCommand(UINT) {}
    // The print/export dialog on its first set, through its opener.
    void OnPrintExport();
    void OnAlwaysEnabled(CCmdUI* item);
    void OnKeepState(CCmdUI*) {}
    // The window a command came from, while it is carried out.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The go-to commands act on the browse of the grid they came from, else on the active browse, or
    // the tab's when the active one stands beside it.
    CSchedBrowse* GetGoToBrowse() const;
    void GoToCellObject(CDataObj object, const CSchedTime& time);
    void OnGoToAllOfKind();
    void OnGoToSelectionActivities();
    void OnGoToCellObject(UINT command);
    void OnShowGroupsCommand(UINT command);
    // The combinations bar shown or hidden, as the document allows, never in the automatic mode.
    void OnCombinations();
    // Enabled by page, mode and the cell clipboard (VantorViewAvailability.cpp).
    bool IsCellEditingMode() const;
    void OnUpdateWholeTimetable(CCmdUI* item);
    void OnUpdateCellEditing(CCmdUI* item);
    void OnUpdatePasteCells(CCmdUI* item);
    void OnUpdateRestore(CCmdUI* item);
    void OnUpdateEitherPage(CCmdUI* item);
    void OnUpdateTimetablePage(CCmdUI* item);
    // The keyboard commands act on what holds the focus (VantorViewKeys.cpp).
    enum class KeyTarget { kNone, kConstraintsList, kResourcesTree, kActivitiesList, kGrid, kEdit };
    KeyTarget FindKeyTarget() const;
    void RouteKeyCommand(UINT key);
    void OnKeyDelete(UINT key);
    void OnKeyCopy();
    void OnKeyCut();
    void OnKeyPaste(UINT key);
    void OnKeyDuplicate();
    void OnKeyMoveUp();
    void OnKeyMoveDown();
    // An edit takes the Escape; elsewhere it leaves the full screen.
    void OnKeyEscape();
    void OnCopyConstraintValues();
    // The side pane shown or hidden; in a menu its item says which it will do.
    void OnSidePane();
    // The mini bar shown; while it shows already, a further one made, filled and shown, which becomes
    // the view's mini bar.
    void OnShowMiniBar();
    void OnUpdateSidePane(CCmdUI* item);
    bool IsSidePaneVisible() const;

    DECLARE_MESSAGE_MAP()

private:
    COpts* GetOpts() const;
    // The first colours of the kinds 0 to 5 in the body format's order, the browse's own kind last
    // with hide-same-object-name; none when no object of those kinds has a colour. colorsOf gives the
    // colours of a kind's objects.
    CDataColors GetFormatOrderColors(const CSchedBrowse& browse, const COptCellSettings* options,
                                     const std::function<CDataColors(int kind)>& colorsOf) const;
    // Steps of a lesson's colours from the bottom pane's owner to its periods; none when nothing has one.
    CDataColors FindLessonColors(const CSchedBrowse& browse, const COptCellSettings* options,
                                 const CSchedCell& cell) const;
    // At most 1000 object-day blocks, and fewer than 65,536 rows and columns; true when it cut any.
    bool CutToShownBlocks(CSchedBrowse& filled) const;
    CSchedFilter CollectSelectionFilter(const CSchedBrowse& browse, bool withTimes) const;
    // The grid's filled copy (before a build, the browse it shows) when it shows objects.
    CSchedBrowse* GetFilledBrowse(CGridBase* grid) const;
    void ShowMergeResourcesTip();

    // The page's windows shown and the other page's hidden.
    void ShowPageWindows();
    void Layout();

    // Both strips with their elements, hidden.
    void CreateCaptions();
    // The reports page's tab strip with its one report's tab and the placeholder, hidden.
    void CreateReportTabs();
    // The first browse of the default kind in the first tab, active.
    void OpenFirstBrowse();
    // The bars through their makers.
    void CreateBars();

    CVantorDoc* m_pDoc;
    std::vector<CGridCells*> m_grids;
    std::vector<CSchedBrowse*> m_browses;
    CDataObjsMap<CDataObjs> m_daysPerTerm;
    UINT m_nRoutedCommand = 0;
    HWND m_hAltMarkedGrid = nullptr;
    // While above 0 no size change lays out; the initial update ends by releasing it.
    int m_nLayoutLock = 1;
    std::array<CListThreads, kThreadListCount> m_threads;
    std::map<const CSchedBrowseOwner*, CVantorGridLook> m_gridLooks;
    std::map<const CGridCells*, CString> m_gridWarnings;
    // The page and mode, until the mode strip keeps them.
    int m_nPage;
    int m_nMode;
    HWND m_hCommandSource = nullptr;

public:
    // Choosing what the current tab shows in the caption strip (VantorViewCaptionsResources.cpp,
    // VantorViewCaptionsTrees.cpp). The types are the object kinds 0 to 6. The browse (the current
    // one for null) takes the type and its objects: those of the selected lessons, the whole
    // collection, or the checked entries of the type's tree; then its own days and activation.
    virtual void ShowTypeTimetable(int type, bool fromSelection, bool wholeCollection, CSchedBrowse* browse);
    // A single object whose own lesson days the browse shows none of brings at most 14 of them.
    virtual void ApplyOwnDays(CSchedBrowse* browse);
    // The tree of the type's resource drop-down (-1: the current tab's type); null without one.
    virtual CCtrlTree* GetKindTree(int type);
    virtual void GetTreeObjects(CDataObjs& out, int type);
    // The strip shows the current tab's browse: its type pressed, its drop-down alone, its checks.
    virtual void UpdateCaption();
    // Every caption tree connected to its collection, once at the initial update.
    void SetupCaptionTrees();
    // The terms and days of a page's strip (VantorViewCaptionsTime.cpp; page -1: the page shown). The
    // terms checked in the terms drop-down; the days chosen in its list or calendar, tagged with the day mode.
    void GetSelectedObjects(CDataObjs& out, int page);
    void GetSelectedDays(CDataObjs& out, int page);
    // The days list shows the days of the terms, both calendars their dates.
    void FillDaysList(const CDataObjs& terms, int page);
    void SetCalendarTerms(const CDataObjs& terms, int page);
    // The calendar selects the days' dates; true when its drop then shows it.
    bool SetCalendarDays(CCtrlCalendarDrop& calendar, const CDataObjs& days, int page);
    // The day mode's buttons pressed and, but for only scheduled days, the days checked and selected.
    void ShowDays(const CDataObjs& days, int page);
    // The terms checked, and the days list refilled for them when they changed.
    void ShowTerms(const CDataObjs& terms, int page);
    // The current tab takes the checked terms with the days last chosen in them and their mode.
    void ApplyTermsAndDays(int page);
    void EnableTermsDrop(bool enable, int page);
    void EnableDaysDrop(bool enable, int page);
    // No term chosen, or one without days.
    bool HasUndatedTerms(int page);

protected:
    virtual void OnTermsChosen(UINT);
    void OnReportObjectKindButton(UINT button);
    void OnReportChoiceChanged(UINT);
    CCtrlTree* GetReportKindTree();
    virtual void OnDaysChosen(UINT);
    virtual void OnSelectedDays();
    virtual void OnOnlyScheduledDays();
    virtual void OnActivitiesButton();
    virtual void OnRoomsButton();
    virtual void OnEquipmentButton();
    virtual void OnStudentsButton();
    virtual void OnTeachersButton();
    virtual void OnGroupsButton();
    virtual void OnSubjectsButton();
    virtual void OnRoomsChosen();
    virtual void OnEquipmentChosen();
    virtual void OnStudentsChosen();
    virtual void OnTeachersChosen();
    virtual void OnGroupsChosen();
    virtual void OnSubjectsChosen();
    virtual void OnActivitiesChosen();
    // 2 keeps the drop-down closed.
    LRESULT OnDropOpening(WPARAM element, LPARAM drop);
    LRESULT OnCaptionContextMenu(WPARAM element, LPARAM point);
    virtual void OnNextResource() { StepResource(true); }
    virtual void OnPreviousResource() { StepResource(false); }

private:
    // The type's drop-down page steps its check, or without a tree the browse takes the neighbour
    // of its first object in the collection.
    void StepResource(bool next);
    // UpdateCaption's steps on the strip, before the title.
    void ShowBrowseInCaption(const CSchedBrowse& browse);
    int CaptionPage(int page) const;
    CCtrlCaption& CaptionOf(int page);
    const CVantorCaptionTime& CaptionTimeOf(int page) const;
    CCtrlTree* GetCaptionTree(UINT drop, int page);
    CCtrlCalendarDrop* GetDaysCalendar(int page);
    CCtrlCalendarDrop* GetCalendarDrop(int page);

    // The days list's model, filled from the planned days for the chosen terms.
    std::unique_ptr<CDataTree> m_pDayTree;

public:
    // The print and export side (VantorViewPrint.cpp). The export grid filled from a printed table at
    // once, as a refresh with every step, under the print options given, which the view keeps; the grid
    // is one of the view's live grids for the fill, and the caller unlinks grid and table after drawing.
    void FillExportGrid(CSchedBrowse& table, CGridCells& grid, const CVantorPrintGridOptions& options);
    // The filled export grid made ready to draw into the context with the print options: its line
    // thickness, its cells' padding when the context prints, and the shrinking floor and size offset of
    // its text, the last in the thread's text settings.
    void PrepareGridForDC(CGridCells& grid, const CDC* dc) const;

public:
    // Refresh jobs (VantorViewRefresh.cpp, VantorGridJob.h). The third thread list is the jobs' list.
    static constexpr int kGridJobList = 2;
    // The browse's grid brought up to date by the steps (CGridJob): on a working thread when asked or
    // while the grid has a job in use, else at once. A browse holding deleted objects loses them and is
    // refreshed whole. After a job that ran at once the cells are selected when fewer than 100, and the
    // ranges then take the selection.
    virtual int UpdateGrid(CSchedBrowse& browse, int steps, bool threaded, const CSchedCellPtr* cells,
                           CGridCellRanges* ranges);
    // A job's step on the view's thread: the operation's slots as the job fills them.
    void RunGridJobOperation(int code, const CUtilWorkingThreadMessageData& data);
    // The answers to the jobs' positions: headers get their scheduled counts, body positions their
    // lessons; a window that is no live grid of the view, a grid without a browse and a position
    // outside the grid are ignored.
    LRESULT OnGridFillCell(WPARAM gridWindow, LPARAM position);
    LRESULT OnGridUpdateCell(WPARAM gridWindow, LPARAM position);
    void FillBodyCell(const CSchedBrowse& browse, int row, int col);
    // The position's cell built anew from the chain, emptied without one.
    void SetGridCellContent(const CSchedBrowse& browse, int row, int col, const CSchedCell* first);
    // On a changes day: the canceled placeholders or the planned day's lessons, by the browse's setting.
    void AddPlannedCells(const CSchedBrowse& browse, int row, int col, CSchedCellPtr& cells);
    // Every body position with all, else the positions of the list inside the grid.
    void RedrawGridCells(const CSchedBrowse& browse, const std::vector<CGridRowCol>& positions, bool all);
    // Repainted without being composed again.
    void UpdateGridCell(CGridCells& grid, int row, int col);
    virtual void SetGridBrowse(CSchedBrowse& browse);
    // The grid's pending positions move into the map.
    void TakePendingCells(const CSchedBrowse& browse, CGridMapRowCol<int>& positions);
    // The positions that show an activity composed in this job, but for the pending ones.
    void CollectChangedCells(const CSchedBrowse& browse, CGridMapRowCol<int>& positions,
                             const CGridMapRowCol<int>& pending);
    // The job's last step: the marks cleared, after a rebuild the selection and scroll position
    // restored, and the grid's warning shown.
    virtual void FinishGridJob(CSchedBrowse& browse, int steps);
    // After a job that ran at once: the cells selected unless they are many, the ranges given the
    // selection, the properties pane shown them.
    void SelectRefreshedCells(CSchedBrowse& browse, const CSchedCellPtr& cells, CGridCellRanges* ranges);
    // Every grid's current browse, rebuilt at once.
    virtual void RefreshAllGrids();
    // The positions of every grid that shows the object at the time marked for the next job; without
    // a time, the grids that show it are marked for a rebuild.
    virtual void RefreshChangedObject(const CDataObj& object, const CSchedTime* time);
    virtual bool IsGridMarkedForRebuild(const CGridCells& grid) const;
    // The browse's days on which the time falls.
    CDataObjs CollectTouchedDays(const CSchedBrowse& browse, const CSchedTime& time) const;
    // The browse's objects that the cell's objects concern.
    void GetTouchedObjects(const CSchedBrowse& browse, const CSchedCell& cell, CDataObjs& list) const;
    void CollectRelatedObjects(const CSchedBrowse& browse, const CDataObj& object, CDataObjs& list) const;
    // The lesson arrays the browses hold go: the document rebuilt the lesson times.
    virtual void ClearBrowseCaches();
    // Until the refresh jobs are done, with the busy window; false in the changes mode.
    virtual bool WaitForPendingJobs();
    // The browse's grid shows its change marks when asked to and its options let it: a printed browse
    // always, a screen browse outside the changes mode or with the cell options' switch on.
    void ShowChangeMarks(const CSchedBrowse& browse, bool show);
    // The marks cleared, and shown only when the browse begins on a changes day.
    void UpdateChangeMarks(const CSchedBrowse& browse);

private:
    bool AreChangeMarksWanted(const CSchedBrowse& browse) const;
    static bool StartsOnChangesDay(const CSchedBrowse& browse);
    // What the refresh of each grid keeps between its jobs: the activities composed, whose other
    // lessons' sequence numbers follow, the selection a rebuild restores, and the rebuild mark.
    struct CGridRefresh {
        std::set<const CObj*> activities;
        std::vector<CSchedBrowse> selection;
        bool rebuild = false;
    };

    // Once, at the first layout that finds the active grid filled.
    void SelectFirstDataCell();
    CGridCells* FindLiveGrid(HWND window) const;
    bool ShowsSequenceNumbers(const CSchedBrowse& browse) const;
    // The activities of the cell's lessons, and of the sets among them their members.
    void RecordCellActivities(CGridCells& grid, const CGridTextCell* cell);

    std::map<const CGridCells*, CGridRefresh> m_gridRefresh;
    bool m_bInitialSelectionPending = true;

public:
    // Dragging lessons to another time (VantorViewDrag.cpp). The pointer over the selection's handle
    // arms the grid; a press there starts the drag, which the view follows under its capture until
    // the button that started it comes up. The drop is one "Drag and Drop" step.
    void OnGridMouseMove(CGridBase* grid, UINT flags, int x, int y) override;
    // With Alt, the tutorial's checkpoints (VantorViewMouse.cpp).
    void OnGridLButtonDown(CGridBase* grid, UINT flags, int x, int y) override;
    // An Alt+click only reports them: true when Alt is down.
    bool ReportAltClick(CGridBase& grid);
    // The panes learn the new selection of a grid of the view's grid area or bottom pane: its objects,
    // filter and lessons (VantorViewGridOwner.cpp).
    void OnSelectionChanged(CGridBase* grid) override;
    // A new selection grows by every block that shows a lesson of its first range: a click on part of
    // a lesson selects all of it.
    void OnExtendSelection(CGridBase* grid, CGridCellRanges* selection) override;
    // From a lesson to its activity's lessons, from a day header to that day or its week or month,
    // from an object header to all of the kind or to the position's; each a step of the tab's history.
    void OnCellDblClick(CGridBase* grid) override;
    // Of the selection's lessons; for activities a set member stands for its set.
    CDataObjs GetSelectionObjectsOfKind(const CSchedBrowse& browse, int kind) const;
    // The timetable page's Edit menu at the pointer.
    void OnGridRButtonDown(CGridBase* grid, UINT flags, int x, int y) override;
    void OnOwnerClick(CGridBase* grid, int x, int y) override;
    void OnOwnerRightClick(CGridBase* grid, int x, int y) override;
    void OnCellsDragBegin(CGridBase* grid, int left, int top, int right, int bottom, bool copy) override;
    bool GetDropCells(CGridBase* grid, int x, int y, CList<CGridInnerTextCell>& cells) override;
    bool OnCellsDrop(CGridBase* grid, int left, int top, int right, int bottom, int x, int y) override;
    // With copy the lessons stay where they are and copies are placed.
    void BeginCellsDrag(CGridCells& grid, int x, int y, bool copy, bool rightButton);
    // New lessons dragged in from a pane (the activities list) onto the browse's grid, under the
    // view's capture: they have no place yet, and the drop lays each out from the released cell in
    // one "Drag and Drop" step. False while cells cannot be edited or the browse shows in no grid.
    bool BeginNewLessonsDrag(const CSchedBrowse& browse, const CSchedCellPtr& lessons);
    // The pointer at a point of the view's client area.
    void TrackCellsDrag(CPoint point);
    // Without cancel, a drop on the grid under the pointer.
    void EndCellsDrag(bool cancel);
    // While the pointer (screen) stays outside the grid with the left button down, the grid scrolls a
    // line toward it at the pace of AutoScrollPause, in milliseconds after the elapsed ones.
    void AutoScrollGrid(CPoint screen, CGridCells& grid);
    static int AutoScrollPause(DWORD elapsed);

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* window);

public:
    // A press on an armed handle: a drag of the selection's lessons, or the hold where there are none.
    void StartOwnerClick(CGridCells& grid, int x, int y, bool rightButton);
    // The press-and-hold on a selection without lessons, until that button comes up.
    void BeginFeasibleHold(bool rightButton);
    void EndFeasibleHold();
    bool m_bHolding = false;

    // Feasible cells (VantorViewFeasibleCells.cpp, FeasibleCellsJob.h): while lessons are dragged or a
    // button is held on an empty selection, bands over the grid where they could go, computed on a
    // working thread from the starting place outward. The second thread list is the jobs' queue.
    static constexpr int kFeasibleCellsList = 1;
    // Nothing for a blocked chain. The start is the range browse's, else the grid's current range with
    // the days when given; days, when given, are the only ones evaluated.
    void StartFeasibleCellsForCell(const CSchedBrowse& browse, const CSchedCell* first, const CDataObjs* days,
                                   const CSchedBrowse* rangeBrowse);
    // Where the selection's objects' lessons could move to the selection; with the right button, where a
    // new lesson of each object could go.
    void StartFeasibleCellsLeftHold(const CSchedBrowse& browse, const CDataObjs& objects, const CSchedFilter& filter);
    void StartFeasibleCellsRightHold(const CSchedBrowse& browse, const CDataObjs& objects, const CSchedFilter& filter);
    // Operations 38 to 40; each leaves alone a grid that is no longer the view's.
    void OnFeasibleCellsBegin(const CSchedBrowse& browse);
    void OnFeasibleCellsResult(const CSchedBrowse& browse, CSchedComparisonTable& table, const CDataObjs& objects);
    // Waits for the running job with the busy window, then takes the bands away.
    void EndFeasibleCells(const CSchedBrowse& browse);
    void RunFeasibleCellsOperation(int code, const CUtilWorkingThreadMessageData& data);

private:
    bool m_holdRightButton = false;
    // The job with the browse and the queue; the start object and day from the range.
    std::unique_ptr<CFeasibleCellsJob> MakeFeasibleCellsJob(const CSchedBrowse& browse);
    void StartFeasibleCellsHold(const CSchedBrowse& browse, const CDataObjs& objects, const CSchedFilter& filter,
                                bool rightButton);
    void QueueFeasibleCells(std::unique_ptr<CFeasibleCellsJob> job, const CSchedBrowse& range);
    // The browse's grid while it is one of the view's and shows the browse; null otherwise.
    CGridCells* GetFeasibleCellsGrid(const CSchedBrowse& browse) const;
    // The display that a drag or a hold started, ended.
    void EndFeasibleDisplay();
    // The browse of the display shown; null while none is.
    std::unique_ptr<CSchedBrowse> m_pFeasibleBrowse;
    void SelectActivitiesOfBlock(const CSchedBrowse& browse, const CGridInnerTextCell& block);
    void DrillIntoDay(CGridCells& grid, const CSchedBrowse& browse, const CGridCellIndices& hit, DWORD flags);
    // The document's day of the date, made first with create.
    void AddDateDay(const COleDateTime& date, bool changes, bool create, CDataObjs& days) const;
    void DrillIntoObjects(CGridCells& grid, const CSchedBrowse& browse, const CGridCellIndices& hit);
    void SelectMarkerTwins(CGridCells& grid, CPoint point);
    // A dragged lesson with the block that shows it, whose texts its preview takes.
    struct CDraggedLesson {
        CSchedCell lesson;
        CGridInnerTextCell block;
    };
    struct CLessonDrag {
        CGridCells* grid = nullptr;
        std::vector<CDraggedLesson> lessons;
        CRect units;  // the dragged block, in the grid's units
        // The selection when the drag began, the drop's step's selection before the change.
        std::shared_ptr<const CGridCellRanges> startRanges;
        bool copy = false;
        bool rightButton = false;
        bool overGrid = false;
        // Over the activities list or the resources tree, where a drop deletes the lessons.
        bool overDeleteTarget = false;
        // New lessons from a pane, placed from where they are dropped.
        bool fresh = false;
        // The picture of the lessons that follows the pointer over the activities list, and whether
        // it is shown there.
        std::shared_ptr<CImageList> image;
        bool overActivitiesList = false;
    };
    // The lessons of the grid's selection; a moving drag leaves out fixated lessons and those of other
    // departments, with a tip when nothing is left.
    void CollectDraggedLessons(CGridCells& grid);
    // The lessons as they would be placed with the block's corner at the units point, each piece a
    // block of its lesson when blocks is given; false when the point is no place for them.
    bool ComputeDrop(CGridBase* grid, int x, int y, CSchedCellPtr& placed, CList<CGridInnerTextCell>* blocks);
    // Moves or copies the lessons in one step; false when nothing was placed, which changes nothing.
    bool PlaceDroppedLessons(const CSchedBrowse& browse, CSchedCellPtr& placed);
    // The step of a drop: the moved lessons taken out unless copying, the placed ones placed, the
    // selection before it the ranges given. Lessons of activities deleted meanwhile are left out; false,
    // with nothing changed, when no lesson was placed.
    bool PlaceMovedLessons(CGridCells& grid, const CSchedBrowse& browse, CSchedCellPtr moved, CSchedCellPtr& placed,
                           const std::shared_ptr<const CGridCellRanges>& before, bool copy);

    // The side pane's windows that take the timetable's lessons: the activities list and the resources
    // tree, with the windows inside them.
    bool IsDeleteDropTarget(HWND window) const;
    // The dragged lessons taken out of the timetable in one "Delete" step; outside the changes mode not
    // the fixated ones nor those of other departments, as the Delete command leaves them.
    void DeleteDroppedLessons(const CLessonDrag& drag);

    CLessonDrag m_drag;

    // The drag's picture of the text cell (VantorViewDragImage.cpp), -1 for a size measured or a bound
    // taken from the activities list, the image-list drag begun with it; none when it cannot be made.
    void BuildDragImage(CGridTextCell& textCell, int width, int height, int maxWidth, int maxHeight);
    static void MirrorDragBitmap(CBitmap& bitmap, int width, int height);
    // -1 without an activities list.
    int ActivitiesListClientWidth() const;
    HWND ActivitiesListWindow() const;
    // Over the activities list the picture follows the pointer inside the list's width; elsewhere it
    // is hidden.
    void TrackDragImage(HWND under, POINT screen);
    void EndDragImage(CLessonDrag& drag);

public:
    // The grid's own block drag with Shift or the right button on a range handle
    // (VantorViewDragBlock.cpp): the block's lessons shown snapped to the periods where the block lies,
    // moved there in one "Drag and Drop" step at the release. A grid without a browse is left alone.
    void OnDragBegin(CGridBase* grid, const CList<CGridInnerTextCell>& carried) override;
    void OnDragMove(CGridBase* grid, const CList<CGridInnerTextCell>& carried, CList<CGridInnerTextCell>& result,
                    CGridCellRange range, CGridCellRange previous) override;
    void OnDragEnd(CGridBase* grid, const CList<CGridInnerTextCell>& result) override;
    // The lessons of the blocks, each once.
    static CSchedCellPtr GetInnerCellsLessons(const CList<CGridInnerTextCell>& blocks);

private:
    // The block's lessons with those their sets bring, and the selection when the drag began.
    CSchedCellPtr m_blockCells;
    std::shared_ptr<const CGridCellRanges> m_blockStartRanges;
    // The pieces of the lesson at the target time, one per period of its lesson times that the time
    // overlaps, each appended to the result as a copy of the block.
    void AddBlockPreview(CGridBase* grid, const CSchedBrowse& browse, const CGridInnerTextCell& block,
                         const CSchedCell& lesson, const CSchedTime& target, const CRect& range,
                         CList<CGridInnerTextCell>& result);

public:
    // The commands on the lessons of the active grid's selection (VantorViewClipboard.cpp,
    // VantorViewPaste.cpp, VantorViewBlocks.cpp, VantorViewCellCommands.cpp); each change is one undo
    // step. Each asks the document first and does nothing when it refuses.
    // The lessons of every selected range, each once; with the set partners, also the lessons that the
    // Simultaneously sets of the unblocked ones hold at the same time.
    CSchedCellPtr GetSelectionLessons(const CSchedBrowse& browse, bool withSetPartners = false) const;
    // Those within the range's filter; the current range's carry the grid mark.
    CSchedCellPtr GetRangeLessons(const CSchedBrowse& browse, const CGridCellRange& range) const;
    // Whether the commands take the set partners of the selected lessons too.
    bool GetCopyWidening() const;
    // The active grid's selection on the screen; empty without one.
    CRect GetSelectionRect() const;
    // The view's own cell clipboard: the lessons with the region they came from.
    void OnCopyCells();
    void OnCutCells();
    void OnPasteCells();
    void OnPasteAsNewActivity();
    void OnDuplicateCell();
    // Lays the clipboard over the selection period by period inside the caller's step, repeating the
    // copied pattern until the selection is full; the counters, when given, take the new activities and
    // the placings refused for the department.
    void PasteCells(bool asNewActivity, bool allowDuplicates, int* addedActivities, int* skippedForDepartment);
    void ShowAddedActivitiesTip(int added, int skipped, const RECT& rect);
    void OnBlock();
    void OnInvertBlocks();
    void OnUnblock();
    // Blocks the free parts of the selected objects' time; with invert unblocks the blocked parts too.
    void BlockSelection(bool invert);
    void OnDeleteCells();
    // The constraints toolbar's and the Edit menu's Delete and Paste are the Constraints tab's, in the
    // automatic mode.
    void OnDeleteConstraintValues();
    void OnPasteConstraintValues();
    void SetCellsFixated(bool fixate);
    void OnFixate() { SetCellsFixated(true); }
    void OnUnfixate() { SetCellsFixated(false); }
    // In the changes mode, one step (VantorViewRestore.cpp): a selection of shown planned lessons alone
    // puts them on their day; else each range of a changes day takes its planned day's lessons again.
    void OnRestore();
    void RestoreRange(const CSchedBrowse& browse, const CGridCellRange& range);
    // Through the later dialogs (VantorLaterDialogs.h); none of them is undoable.
    void DeleteAll(const COleDateTime* presetDate, int presetFlag);
    void OnDeleteAll() { DeleteAll(nullptr, 0); }
    void OnUnblockAll();
    void OnMoveAll();
    // The options' Settings dialog, for the reports' sets unless the timetable page is shown.
    void OnSettings();
    // The tip of the Add Day commands at the window.
    void ShowDaysLimitTip(HWND window);
    // The lesson's background colours, for the thumbnails of the combinations search.
    void GetCellColorList(const CSchedBrowse* browse, const CSchedCell& cell, CDataColors& colorList) const;

    // The clipboard's lessons, the region they were copied from, and its kind: 0 empty, 1 from a grid,
    // 2 from the activities list.
    CSchedCellPtr m_clipCells;
    CSchedFilter m_clipFilter;
    int m_nClipKind = 0;

private:
    // The pending changes of Block, collected before the step opens.
    struct CSchedBlock {
        CDataObj object;
        CSchedTime time;
        bool block = true;
    };
    // At the top centre of the active grid's selection.
    void ShowSelectionTip(UINT phrase) const;
    // Leaves out the lessons of other departments; true when there were any.
    static bool DropOutsideDepartment(CSchedCellPtr& lessons);
    void AddSimultaneousPartners(CSchedCellPtr& lessons) const;
    // The selection's lessons and region on the clipboard, once the document allows the command.
    bool FillClipboard(UINT command);
    // The tutorial's checkpoint of a copy, at the active grid.
    void ReportClipboardCheckPoint();
    // The Paste commands' step, once the document allows them.
    bool BeginPasteStep(const RECT& rect);
    // The lessons of one pair of days, on the target day, placed for the target objects.
    void PasteDayPair(const CDataObj& sourceDay, const CDataObj& targetDay, bool asNewActivity, bool allowDuplicates,
                      CListTempActivities* temps, int& skipped);
    // The lesson as a new copy at the time, with its new activity when temps is given.
    CSchedCell MakePastedCopy(const CSchedCell& lesson, const CSchedTime& time, CListTempActivities* temps);
    // The pieces placed for the objects; true when the department refused some.
    bool PlacePasted(CSchedCellPtr& pieces, const CDataObjs& objects, bool allowDuplicates, CListTempActivities* temps);
    // The block and unblock items of the object's time, by the sections its cells make there.
    void CollectBlocks(const CDataObj& object, const CSchedTime& time, bool invert, bool changes,
                       std::vector<CSchedBlock>& items);

public:
    // The tab strips' commands (VantorViewTabStrip.cpp), the saved settings popup
    // (VantorViewSettingsMenu.cpp) and the view state in the timetable file (VantorViewState.cpp).
    LRESULT OnTabSelected(WPARAM tab, LPARAM);
    LRESULT OnTabsClose(WPARAM, LPARAM);
    void OnCloseTab();
    LRESULT OnGridPanesChanged(WPARAM removedPane, LPARAM survivor);
    // 0 when the pane is too deep to split.
    LRESULT OnTabsSplit(WPARAM direction, LPARAM);
    void OnSplitHorizontally() { OnTabsSplit(kSplitRows, 0); }
    void OnSplitVertically() { OnTabsSplit(kSplitColumns, 0); }
    LRESULT OnTabsBack(WPARAM, LPARAM);
    LRESULT OnTabsForward(WPARAM, LPARAM);
    void OnBack() { StepHistory(false); }
    void OnForward() { StepHistory(true); }
    // Alt+Left and Alt+Right, swapped right to left.
    void OnBackKey();
    void OnForwardKey();
    void OnUpdateBack(CCmdUI* item);
    void OnUpdateForward(CCmdUI* item);
    LRESULT OnTabsZoom(WPARAM direction, LPARAM);
    void OnZoomIn() { OnTabsZoom(kZoomIn, 0); }
    void OnZoomOut() { OnTabsZoom(kZoomOut, 0); }
    LRESULT OnTabsFullScreen(WPARAM, LPARAM);
    void OnFullScreen();
    LRESULT OnTabsRotate(WPARAM, LPARAM);
    LRESULT OnTabsMerge(WPARAM, LPARAM);
    LRESULT OnTabsSplitCells(WPARAM, LPARAM);
    void OnRotateAxes() { RotateOrMergeTab(false); }
    void OnMergeResources() { RotateOrMergeTab(true); }
    // Inverts the strip's Split Cells and stores it in the screen's view defaults for every view.
    void OnSplitCells();
    void OnGridFocus(CGridBase* grid) override;
    // The saved view option sets of the page shown, the current one bold; false when none belongs to it.
    bool BuildSettingsMenu(CMenu& popup, bool addSettingsItem) const;
    LRESULT OnTabsSettings(WPARAM, LPARAM);
    void OnSavedSetting(UINT id);
    void SaveViewState();
    void SaveViewState(CDataContainerFile& container);
    // True when a browse tab was restored in place of the default one.
    bool LoadViewState();
    void WriteGridLayout(const CGridView& pane, CDataXml::xml_node parent) const;
    int ReadGridLayout(CGridView& pane, CDataXml::xml_node element, CSchedBrowse** active);

    static constexpr WPARAM kSplitRows = 512;
    static constexpr WPARAM kSplitColumns = 1024;
    static constexpr WPARAM kZoomIn = 64;
    static constexpr WPARAM kZoomOut = 128;
    bool m_bFullScreen = false;
    bool m_bSelectionLock = false;

private:
    // The selected tab one entry on or back in its history, in the mode the entry's days ask for.
    void StepHistory(bool forward);
    void RotateOrMergeTab(bool merge);
    // Reads one "split" child into the pane that was split; the number of tabs restored.
    int ReadSplitLayout(CGridView& pane, CDataXml::xml_node element, CDataXml::xml_node split,
                        CSchedBrowse** active);
    int ReadGridElements(CGridView& pane, CDataXml::xml_node element, CSchedBrowse** active);
};

// The calling thread's view when it is a timetable view, null otherwise.
CVantorView* GetCurrentTimetableView();
