/*
 * Ties a document window's content together: it maps commands and messages to handlers, routes
 * commands between the view, the document and the main frame, and handles creation and teardown.
 * Page and mode live in the mode strip once there is one and in the view's own members until then,
 * so the code reads them through GetViewPage and GetScheduleMode. A switch goes through
 * SetPageAndMode and ends in ApplyPageAndMode, which shows, lays out and remembers the result for
 * the thread's next view. Background jobs work against the view, so both OnDestroy and the
 * destructor wait for jobs before they release what those jobs may use.
 */
#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "controls/CtrlButton.h"
#include "controls/ControlMessages.h"
#include "controls/menu/CtrlMenuItemTexts.h"
#include "controls/CtrlToolBar.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cells/GridCells.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/painting/Invalidation.h"
#include "reports/RepReport.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "views/VantorGridJob.h"
#include "views/VantorViewCommandIds.h"
#include "views/VantorViewCreators.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>

namespace {

// The page and mode of the thread's last view: each thread's window goes on where it was.
thread_local int t_lastViewPage = CVantorThreadView::kPageTimetable;
// Written together with the page by ApplyPageAndMode and read by the constructor, so a thread that
// has switched nothing yet opens in the interactive mode.
thread_local int t_lastViewMode = CVantorThreadView::kModeInteractive;

// Where the context menu of a key opens: inside the view's corner.
constexpr int kKeyMenuOffset = 5;
// The days list's notification that the view answers with 0.
constexpr int kDaysNotification = 1682;
// Here the number is the control that sends the notification. The command range 20998 to 20999
// uses it too, for a WM_COMMAND that goes to OnDaysChosen.
constexpr UINT kDaysDrop = 20999;
// Both save numbers lead to OnSaveHook. Because the view has an entry for them, routing ends here
// and the main frame is not asked.
constexpr UINT kSaveCommand = 3908;
constexpr UINT kSaveAgainCommand = 27969;
// Undo and Redo: the menu items' and the main frame's keys.
constexpr UINT kUndoCommand = 3922;
// The menu number and the key number of each command need their own entries in the map, for the
// handler and for the update handler alike, or one of the two would go unanswered.
constexpr UINT kUndoKey = 29519;
constexpr UINT kRedoCommand = 3923;
constexpr UINT kRedoKey = 29518;
// Print/Export from the menu, and from its key.
constexpr UINT kPrintExportCommand = 3914;
constexpr UINT kPrintExportKey = 33581;
// The status panes that speak of the shown document.
constexpr UINT kDocumentStatusPanes[] = {20144, 20145, kStatusRepaintOnly};

// Null when the thread has no main window, when its handle has no permanent CWnd, or when that
// window is of another class. Callers have to test the result each time, since the frame can go
// away while a command runs.
CVantorMainFrame* ThreadMainFrame()
{
    return dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
}

// GetKeyState sets the high bit of its SHORT for a key that is down, so a negative value means
// pressed. It reports the state as of the message being handled, not the state of the hardware at
// this moment.
bool IsAltDown()
{
    return ::GetKeyState(VK_LMENU) < 0 || ::GetKeyState(VK_RMENU) < 0 || ::GetKeyState(VK_MENU) < 0;
}

}  // namespace

// Lets the document template create the view from its runtime class, which is why the constructor
// takes no arguments and finds the document through GetCurrentDoc.
IMPLEMENT_DYNCREATE(CVantorView, CBaseFormView)

BEGIN_MESSAGE_MAP(CVantorView, CBaseFormView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CVantorView::OnLanguageChanged)
    ON_MESSAGE(WM_APP_THREAD_CALL, &CVantorView::OnThreadCall)
    ON_MESSAGE(WM_APP_GRID_FILL_CELL, &CVantorView::OnGridFillCell)
    ON_MESSAGE(WM_APP_GRID_UPDATE_CELL, &CVantorView::OnGridUpdateCell)
    ON_COMMAND(kUndoCommand, &CVantorView::OnUndo)
    ON_COMMAND(kUndoKey, &CVantorView::OnUndo)
    ON_COMMAND(kRedoCommand, &CVantorView::OnRedo)
    ON_COMMAND(kRedoKey, &CVantorView::OnRedo)
    ON_UPDATE_COMMAND_UI(kUndoCommand, &CVantorView::OnUpdateUndo)
    ON_UPDATE_COMMAND_UI(kUndoKey, &CVantorView::OnUpdateUndo)
    ON_UPDATE_COMMAND_UI(kRedoCommand, &CVantorView::OnUpdateRedo)
    ON_UPDATE_COMMAND_UI(kRedoKey, &CVantorView::OnUpdateRedo)
    ON_NOTIFY(kDaysNotification, kDaysDrop, &CVantorView::OnDaysNotify)
    ON_MESSAGE(WM_APP_DROP_OPENING, &CVantorView::OnDropOpening)
    ON_MESSAGE(WM_APP_CAPTION_CONTEXT_MENU, &CVantorView::OnCaptionContextMenu)
    ON_COMMAND_RANGE(29512, 29513, &CVantorView::OnTermsChosen)
    ON_COMMAND_RANGE(20424, 20428, &CVantorView::OnReportObjectKindButton)
    ON_COMMAND_RANGE(20441, 20441, &CVantorView::OnReportObjectKindButton)
    ON_COMMAND_RANGE(21856, 21856, &CVantorView::OnReportObjectKindButton)
    ON_COMMAND_RANGE(20429, 20436, &CVantorView::OnReportChoiceChanged)
    ON_COMMAND_RANGE(21851, 21853, &CVantorView::OnReportChoiceChanged)
    ON_COMMAND_RANGE(20998, 20999, &CVantorView::OnDaysChosen)
    ON_COMMAND_RANGE(21854, 21854, &CVantorView::OnDaysChosen)
    ON_COMMAND(33601, &CVantorView::OnSelectedDays)
    ON_COMMAND(33593, &CVantorView::OnOnlyScheduledDays)
    ON_COMMAND(33592, &CVantorView::OnActivitiesButton)
    ON_COMMAND(20401, &CVantorView::OnRoomsButton)
    ON_COMMAND(20402, &CVantorView::OnEquipmentButton)
    ON_COMMAND(20406, &CVantorView::OnStudentsButton)
    ON_COMMAND(20404, &CVantorView::OnTeachersButton)
    ON_COMMAND(20405, &CVantorView::OnGroupsButton)
    ON_COMMAND(29501, &CVantorView::OnSubjectsButton)
    ON_COMMAND(20413, &CVantorView::OnRoomsChosen)
    ON_COMMAND(20415, &CVantorView::OnEquipmentChosen)
    ON_COMMAND(20412, &CVantorView::OnStudentsChosen)
    ON_COMMAND(20414, &CVantorView::OnTeachersChosen)
    ON_COMMAND(20411, &CVantorView::OnGroupsChosen)
    ON_COMMAND(29502, &CVantorView::OnSubjectsChosen)
    ON_COMMAND(33604, &CVantorView::OnActivitiesChosen)
    ON_COMMAND(3715, &CVantorView::OnNextResource)
    ON_COMMAND(3716, &CVantorView::OnPreviousResource)
    ON_COMMAND(3925, &CVantorView::OnCopyCells)
    ON_COMMAND(3926, &CVantorView::OnCutCells)
    ON_COMMAND(3927, &CVantorView::OnPasteCells)
    ON_COMMAND(6547, &CVantorView::OnPasteAsNewActivity)
    ON_COMMAND(6548, &CVantorView::OnDuplicateCell)
    ON_COMMAND(3974, &CVantorView::OnRestore)
    ON_COMMAND(3928, &CVantorView::OnBlock)
    ON_COMMAND(5336, &CVantorView::OnInvertBlocks)
    ON_COMMAND(3929, &CVantorView::OnUnblock)
    ON_COMMAND(3924, &CVantorView::OnDeleteCells)
    ON_COMMAND(3919, &CVantorView::OnDeleteConstraintValues)
    ON_COMMAND(3920, &CVantorView::OnCopyConstraintValues)
    ON_COMMAND(3921, &CVantorView::OnPasteConstraintValues)
    ON_COMMAND_RANGE(28040, 28040, &CVantorView::OnKeyDelete)
    ON_COMMAND_RANGE(27849, 27849, &CVantorView::OnKeyDelete)
    ON_COMMAND(28225, &CVantorView::OnKeyCopy)
    ON_COMMAND(29517, &CVantorView::OnKeyCut)
    ON_COMMAND_RANGE(28226, 28226, &CVantorView::OnKeyPaste)
    ON_COMMAND_RANGE(33775, 33775, &CVantorView::OnKeyPaste)
    ON_COMMAND(33617, &CVantorView::OnKeyDuplicate)
    ON_COMMAND(33757, &CVantorView::OnKeyMoveUp)
    ON_COMMAND(33758, &CVantorView::OnKeyMoveDown)
    ON_COMMAND(28041, &CVantorView::OnKeyEscape)
    ON_COMMAND(5382, &CVantorView::OnFixate)
    ON_COMMAND(33478, &CVantorView::OnFixate)
    ON_COMMAND(5383, &CVantorView::OnUnfixate)
    ON_COMMAND(33479, &CVantorView::OnUnfixate)
    ON_COMMAND(3932, &CVantorView::OnDeleteAll)
    ON_COMMAND(3933, &CVantorView::OnUnblockAll)
    ON_COMMAND(5431, &CVantorView::OnMoveAll)
    ON_COMMAND(3940, &CVantorView::OnSettings)
    ON_COMMAND(kSaveCommand, &CVantorView::OnSaveHook)
    ON_COMMAND(kSaveAgainCommand, &CVantorView::OnSaveHook)
    ON_COMMAND(kPrintExportCommand, &CVantorView::OnPrintExport)
    ON_COMMAND(kPrintExportKey, &CVantorView::OnPrintExport)
    ON_COMMAND_RANGE(3941, 3941, &CVantorView::OnConsumedCommand)
    ON_COMMAND_RANGE(3943, 3943, &CVantorView::OnConsumedCommand)
    ON_COMMAND_RANGE(3948, 3948, &CVantorView::OnConsumedCommand)
    ON_COMMAND_RANGE(3952, 3954, &CVantorView::OnConsumedCommand)
    ON_COMMAND_RANGE(3967, 3967, &CVantorView::OnConsumedCommand)
    ON_COMMAND_RANGE(3970, 3972, &CVantorView::OnConsumedCommand)
    ON_UPDATE_COMMAND_UI(3890, &CVantorView::OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(3930, 3931, &CVantorView::OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(3934, 3939, &CVantorView::OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(3946, &CVantorView::OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(5772, 5773, &CVantorView::OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(6460, &CVantorView::OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(3943, 3944, &CVantorView::OnKeepState)
    ON_UPDATE_COMMAND_UI(3948, &CVantorView::OnKeepState)
    ON_UPDATE_COMMAND_UI_RANGE(3951, 3952, &CVantorView::OnKeepState)
    ON_COMMAND(3951, &CVantorView::OnShowMiniBar)
    ON_COMMAND(ID_INSTITUTION_NAME, &CVantorView::ChooseDepartment)
    ON_UPDATE_COMMAND_UI_RANGE(3953, 3954, &CVantorView::OnKeepState)
    ON_UPDATE_COMMAND_UI_RANGE(3970, 3972, &CVantorView::OnKeepState)
    ON_UPDATE_COMMAND_UI_RANGE(5903, 5904, &CVantorView::OnKeepState)
    ON_UPDATE_COMMAND_UI(5941, &CVantorView::OnKeepState)
    ON_UPDATE_COMMAND_UI(6521, &CVantorView::OnKeepState)
    ON_UPDATE_COMMAND_UI(20884, &CVantorView::OnKeepState)
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorView::OnTabSelected)
    ON_MESSAGE(WM_APP_TABS_CLOSE, &CVantorView::OnTabsClose)
    ON_MESSAGE(WM_APP_TABS_SPLIT, &CVantorView::OnTabsSplit)
    ON_MESSAGE(WM_APP_TABS_BACK, &CVantorView::OnTabsBack)
    ON_MESSAGE(WM_APP_TABS_FORWARD, &CVantorView::OnTabsForward)
    ON_MESSAGE(WM_APP_TABS_ZOOM, &CVantorView::OnTabsZoom)
    ON_MESSAGE(WM_APP_TABS_FULL_SCREEN, &CVantorView::OnTabsFullScreen)
    ON_MESSAGE(WM_APP_TABS_ROTATE, &CVantorView::OnTabsRotate)
    ON_MESSAGE(WM_APP_TABS_MERGE, &CVantorView::OnTabsMerge)
    ON_MESSAGE(WM_APP_TABS_SPLIT_CELLS, &CVantorView::OnTabsSplitCells)
    ON_MESSAGE(WM_APP_TABS_SETTINGS, &CVantorView::OnTabsSettings)
    ON_MESSAGE(WM_APP_GRID_PANES_CHANGED, &CVantorView::OnGridPanesChanged)
    ON_COMMAND(3677, &CVantorView::OnCloseTab)
    ON_COMMAND(5506, &CVantorView::OnSplitHorizontally)
    ON_COMMAND(5507, &CVantorView::OnSplitVertically)
    ON_COMMAND(2889, &CVantorView::OnBack)
    ON_COMMAND(2890, &CVantorView::OnForward)
    ON_UPDATE_COMMAND_UI(2889, &CVantorView::OnUpdateBack)
    ON_UPDATE_COMMAND_UI(2890, &CVantorView::OnUpdateForward)
    ON_COMMAND(5903, &CVantorView::OnZoomIn)
    ON_COMMAND(5904, &CVantorView::OnZoomOut)
    ON_COMMAND(5738, &CVantorView::OnFullScreen)
    ON_COMMAND(3962, &CVantorView::OnEditMenu)
    ON_COMMAND(33589, &CVantorView::OnEditMenu)
    ON_COMMAND(3963, &CVantorView::OnViewMenu)
    ON_COMMAND(33590, &CVantorView::OnViewMenu)
    ON_COMMAND(3964, &CVantorView::OnToolsMenu)
    ON_UPDATE_COMMAND_UI(3962, &CVantorView::OnAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(3963, &CVantorView::OnUpdateEitherPage)
    ON_UPDATE_COMMAND_UI(3964, &CVantorView::OnUpdateTimetablePage)
    ON_UPDATE_COMMAND_UI(kPrintExportCommand, &CVantorView::OnUpdateEitherPage)
    ON_UPDATE_COMMAND_UI(kDeleteAllCommand, &CVantorView::OnUpdateWholeTimetable)
    ON_UPDATE_COMMAND_UI(3933, &CVantorView::OnUpdateWholeTimetable)
    ON_UPDATE_COMMAND_UI(kMoveAllCommand, &CVantorView::OnUpdateWholeTimetable)
    ON_UPDATE_COMMAND_UI_RANGE(3924, 3926, &CVantorView::OnUpdateCellEditing)
    ON_UPDATE_COMMAND_UI_RANGE(3928, 3929, &CVantorView::OnUpdateCellEditing)
    ON_UPDATE_COMMAND_UI(5336, &CVantorView::OnUpdateCellEditing)
    ON_UPDATE_COMMAND_UI_RANGE(5382, 5383, &CVantorView::OnUpdateCellEditing)
    ON_UPDATE_COMMAND_UI(5419, &CVantorView::OnUpdateCellEditing)
    ON_UPDATE_COMMAND_UI(3927, &CVantorView::OnUpdatePasteCells)
    ON_UPDATE_COMMAND_UI(6547, &CVantorView::OnUpdatePasteCells)
    ON_UPDATE_COMMAND_UI(3974, &CVantorView::OnUpdateRestore)
    ON_COMMAND(3944, &CVantorView::OnRotateAxes)
    ON_COMMAND(29515, &CVantorView::OnRotateAxes)
    ON_COMMAND(33580, &CVantorView::OnRotateAxes)
    ON_COMMAND(5941, &CVantorView::OnMergeResources)
    ON_COMMAND(29516, &CVantorView::OnMergeResources)
    ON_COMMAND(6521, &CVantorView::OnSplitCells)
    ON_COMMAND(33998, &CVantorView::OnSplitCells)
    ON_COMMAND_RANGE(33621, 33720, &CVantorView::OnSavedSetting)
    ON_COMMAND(3947, &CVantorView::OnSidePane)
    ON_UPDATE_COMMAND_UI(3947, &CVantorView::OnUpdateSidePane)
    ON_COMMAND(5419, &CVantorView::OnCombinations)
    ON_COMMAND(33767, &CVantorView::OnCombinations)
    ON_COMMAND(28060, &CVantorView::OnGoToAllOfKind)
    ON_COMMAND(28061, &CVantorView::OnGoToSelectionActivities)
    ON_COMMAND(28244, &CVantorView::OnGoToSelectionActivities)
    ON_COMMAND_RANGE(28062, 28070, &CVantorView::OnGoToCellObject)
    ON_COMMAND_RANGE(33885, 33886, &CVantorView::OnShowGroupsCommand)
END_MESSAGE_MAP()

CVantorView::CVantorView()
    : CBaseFormView(kTemplateId)
    , m_pDoc(GetCurrentDoc())
    , m_nPage(t_lastViewPage)
    , m_nMode(t_lastViewMode)
{
}

// Members are released by hand in a fixed order instead of being left to their own destructors,
// which would run only after this body and in reverse order of declaration.
CVantorView::~CVantorView()
{
    // This comes first because a job that is still running could reach the bars, browses and grids
    // that the next lines take apart.
    WaitForBackgroundThreads();
    m_pModeBar.reset();
    m_pObjectsBar.reset();
    m_pCombinationsBar.reset();
    m_pMiniBar.reset();
    m_earlierMiniBars.clear();
    m_pBottomSchedule.reset();
    // OnDestroy has normally done this already; the repetition covers a view that goes without its
    // window having been destroyed through that handler. ReleaseAllBrowses must therefore stand
    // being called twice.
    ReleaseAllBrowses();
    m_gridView.Cleanup();
    // The document's windows were hidden as the child frame closed: a frame that is being destroyed
    // around the view must not be laid out again.
    UnregisterFrameView(*this, *this);
}

CVantorView* GetCurrentTimetableView()
{
    return dynamic_cast<CVantorView*>(GetCurrentView());
}

// m_nPage is only the fallback: once the strip exists it keeps the page, and the member may be out
// of date. Code that needs the page should call this method instead of reading the member.
int CVantorView::GetViewPage() const
{
    return m_pModeBar != nullptr ? m_pModeBar->GetPage() : m_nPage;
}

int CVantorView::GetScheduleMode() const
{
    return m_pModeBar != nullptr ? m_pModeBar->GetMode() : m_nMode;
}

int CVantorView::GetBrowseObjectType() const
{
    // Only the low 16 bits of the view kind are the object type, so a value of 0x20003 gives 3.
    // Without an active browse the answer is -1, which is no object kind.
    return m_pActiveBrowse != nullptr ? m_pActiveBrowse->m_viewKind & 0xFFFF : -1;
}

void CVantorView::SetPageAndMode(int page, int mode, const CVantorPageSwitch& how)
{
    // With a strip, the strip records the new values and brings about the rest of the switch;
    // doing the steps below as well would carry it out twice.
    if (m_pModeBar != nullptr) {
        m_pModeBar->SwitchPageAndMode(page, mode, how);
        return;
    }
    const int oldMode = m_nMode;
    // Must run before m_nPage and m_nMode change, because the sizes belong to the page and mode
    // that are being left.
    RememberBarSizes(oldMode, m_nPage, true);
    m_nPage = page;
    m_nMode = mode;
    ApplyPageAndMode(oldMode, mode, how);
}

// Expects the new page and mode to be recorded already: the page is not a parameter but is read
// back through GetViewPage. The old mode has to be passed in, since by now nothing else holds it.
void CVantorView::ApplyPageAndMode(int oldMode, int mode, const CVantorPageSwitch& how)
{
    t_lastViewPage = GetViewPage();
    t_lastViewMode = mode;
    // The page's windows and bars are settled before Layout divides the space, so that it works
    // with the windows that are really shown.
    ShowPageWindows();
    ApplyBarLayout(mode, GetViewPage());
    if (m_pBottomSchedule != nullptr)
        m_pBottomSchedule->OnModeChanged(mode);
    Layout();
    UpdateToolBars();
    // Browses already in the mode stay as they are, and a view opening in the changes mode converts its own.
    if (how.notifyView && (oldMode == kModeDailyChanges || mode == kModeDailyChanges))
        SwitchBrowsesMode(oldMode, mode);
}

// Page and mode are decided separately. The reports page in the changes mode becomes the timetable
// page still in the changes mode, and the timetable page in the automatic mode becomes
// interactive. When neither value differs, no switch takes place and nothing is laid out again.
void CVantorView::SwitchToTimetableEditing()
{
    const int oldPage = GetViewPage();
    const int oldMode = GetScheduleMode();
    const int page = oldPage == kPageReports ? kPageTimetable : oldPage;
    const int mode = oldMode == kModeAutomatic ? kModeInteractive : oldMode;
    if (page != oldPage || mode != oldMode)
        SetPageAndMode(page, mode);
}

// The rectangle is in screen coordinates. A missing frame, an unknown command or a button without
// a window leaves it as it was constructed.
RECT CVantorView::GetCommandButtonRect(UINT command) const
{
    CVantorMainFrame* const frame = ThreadMainFrame();
    CCtrlButton* const button = frame != nullptr ? frame->GetCaptionButton(command) : nullptr;
    CRect rect;
    if (button != nullptr && button->m_hWnd != nullptr)
        button->GetWindowRect(&rect);
    return rect;
}

CSchedPropBrowse CVantorView::GetPropertiesSelection() const
{
    // The selection made from -1 stands for having no mini bar to ask.
    return m_pMiniBar != nullptr ? m_pMiniBar->GetPropertiesSelection() : CSchedPropBrowse(-1);
}

void CVantorView::OnFrameSize(UINT, int, int)
{
    Layout();
}

bool CVantorView::DeferCloseUntilRunEnds(HWND window)
{
    return m_pMiniBar != nullptr && m_pMiniBar->DeferCloseUntilRunEnds(window);
}

// Clears what the main frame shows about this document: the texts of its status panes and four of
// its toolbars. The windows belong to the frame and are only hidden, never destroyed.
void CVantorView::HideDocumentWindows()
{
    CVantorMainFrame* const frame = ThreadMainFrame();
    if (frame == nullptr)
        return;
    CCtrlStatusBar& status = frame->GetStatusBar();
    if (status.m_hWnd != nullptr) {
        // A status bar need not contain each of these panes; CommandToIndex gives a negative index
        // for one it lacks, and that pane is skipped.
        for (const UINT pane : kDocumentStatusPanes) {
            if (const int index = status.CommandToIndex(pane); index >= 0)
                status.SetPaneTextNow(index, CString());
        }
    }
    for (CCtrlToolBar* const bar : {&frame->GetEditToolBar(), &frame->GetDatabaseToolBar(), &frame->GetReportsToolBar(),
                                    &frame->GetConstraintsToolBar()}) {
        // The last FALSE asks for the change at once instead of at the next idle time.
        if (bar->m_hWnd != nullptr)
            frame->ShowControlBar(bar, FALSE, FALSE);
    }
}

void CVantorView::AddLiveGrid(CGridBase* grid)
{
    // Grids that are not CGridCells are silently left out. The check for a listed grid keeps each
    // one in the list once, however often it reports itself.
    if (auto* cells = dynamic_cast<CGridCells*>(grid); cells != nullptr && !IsLiveGrid(cells))
        m_grids.push_back(cells);
}

bool CVantorView::IsLiveGrid(const CGridBase* grid) const
{
    // The pointer is compared with the list and not read through, so the question can also be
    // asked about a grid that may be gone already.
    return std::find(m_grids.begin(), m_grids.end(), grid) != m_grids.end();
}

// The active grid is dropped together with the list entry, or later commands would work on a grid
// that no longer exists. m_pActiveBrowse is left as it is, so an active browse without an active
// grid is a possible state.
void CVantorView::RemoveLiveGrid(CGridBase* grid)
{
    std::erase(m_grids, grid);
    if (m_pActiveGrid == grid)
        m_pActiveGrid = nullptr;
}

void CVantorView::WaitForBackgroundThreads()
{
    // The lists are emptied one after the other, so the call returns only after the slowest job of
    // all eight has ended.
    for (CListThreads& list : m_threads)
        list.WaitUntilEmpty(false, nullptr);
}

BOOL CVantorView::PreTranslateMessage(MSG* message)
{
    // F10 is a system key and normally arrives as WM_SYSKEYDOWN, so both messages are accepted.
    // Shift is read separately because the message does not carry it.
    const bool shiftF10 = (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) &&
                          message->wParam == VK_F10 && ::GetKeyState(VK_SHIFT) < 0;
    // The test for Alt is needed because Windows also sends WM_SYSKEYDOWN without Alt when no
    // window has the keyboard focus.
    if (message->message == WM_SYSKEYDOWN && (message->wParam == VK_LEFT || message->wParam == VK_RIGHT) &&
        ::GetKeyState(VK_MENU) < 0) {
        // The physical arrow is passed on as it is; what it means in a right-to-left layout is
        // left to the two handlers.
        if (message->wParam == VK_LEFT)
            OnBackKey();
        else
            OnForwardKey();
        // TRUE marks the message as consumed, so neither the focused control nor the menu handling
        // sees the key.
        return TRUE;
    }
    if (shiftF10 || message->message == WM_CONTEXTMENU) {
        // The position in the message is ignored: a menu asked for by key opens 5 pixels inside
        // the view's top left corner, converted to screen coordinates.
        CPoint point(kKeyMenuOffset, kKeyMenuOffset);
        ClientToScreen(&point);
        OnContextMenu(this, point);
        return TRUE;
    }
    return CBaseFormView::PreTranslateMessage(message);
}

// Offers a command to the view first and then to the main frame, and on the reports page finally
// to the report view. The document's veto is applied here to update queries only, so a command
// handler that depends on it has to ask IsCommandEnabled itself, as OnCombinations does.
BOOL CVantorView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // A probe for a handler asks no one else.
    if (handlerInfo != nullptr)
        return CBaseFormView::OnCmdMsg(id, code, extra, handlerInfo);
    // The main frame gives the command back to its view while the view routes it there.
    if (id == m_nRoutedCommand)
        return FALSE;
    // Becomes TRUE only for an update query. The item has then been enabled already, so the query
    // counts as answered even when no handler took it.
    BOOL fallBack = FALSE;
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* const item = static_cast<CCmdUI*>(extra);
        // Returning here keeps a later update handler from enabling an item that the document
        // refused.
        if (m_pDoc != nullptr && !m_pDoc->IsCommandEnabled(id)) {
            item->Enable(FALSE);
            return TRUE;
        }
        // Enabled is the starting state; the handlers asked below may still disable the item by
        // page, mode or clipboard.
        item->Enable(TRUE);
        fallBack = TRUE;
    }
    if (CBaseFormView::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CVantorMainFrame* const frame = ThreadMainFrame()) {
        // Set before the frame is asked, because the frame's routing can come back into this
        // method. The nested call then returns FALSE at once and does not ask the frame again
        // without end.
        m_nRoutedCommand = id;
        const BOOL handled = static_cast<CCmdTarget*>(frame)->OnCmdMsg(id, code, extra, handlerInfo);
        // The command may have closed or replaced the view: nothing of it is touched then.
        CVantorMainFrame* const after = ThreadMainFrame();
        // TRUE ends the routing here, since the steps below would read members of a view that may
        // be deleted. The comparison itself uses only the pointer's value.
        if (after == nullptr || after->GetView() != this)
            return TRUE;
        // Zero means that nothing is being routed; without this reset, the same command would be
        // refused the next time it is chosen.
        m_nRoutedCommand = 0;
        if (handled)
            return TRUE;
    }
    if (code == CN_COMMAND && GetViewPage() == kPageReports && m_pReportView != nullptr && m_pReportView->m_hWnd != nullptr) {
        // Sent in the form of a menu command, with the report view's own handle as the source. Its
        // answer is not looked at: the command counts as handled whatever the report view does
        // with it.
        m_pReportView->SendMessage(WM_COMMAND, id, reinterpret_cast<LPARAM>(m_pReportView->m_hWnd));
        return TRUE;
    }
    return fallBack;
}

void CVantorView::OnActivateView(BOOL activate, CView* activated, CView* deactivated)
{
    CBaseFormView::OnActivateView(activate, activated, deactivated);
}

BOOL CVantorView::AnswerNotification(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // The answer says only whether there was a header; OnDaysNotify drops it, because the result
    // for the sender travels through the result pointer.
    return header != nullptr;
}

void CVantorView::OnDaysNotify(NMHDR* header, LRESULT* result)
{
    AnswerNotification(header, result);
}

void CVantorView::OnPrintExport()
{
    // Without a registered opener the command does nothing, yet it still counts as handled.
    if (const auto open = GetVantorViewCreators().printExportDialog)
        open(-1);
}

void CVantorView::OnCombinations()
{
    // The document is asked about this number whichever way the command came, so the key 33767 is
    // refused whenever the menu item is.
    constexpr UINT kCombinationsCommand = 5419;
    if (m_pCombinationsBar == nullptr || GetScheduleMode() == kModeAutomatic || m_pDoc == nullptr ||
        !m_pDoc->IsCommandEnabled(kCombinationsCommand))
        return;
    m_pCombinationsBar->Show(!m_pCombinationsBar->IsShown());
}

// The bar's interface is cast across to its window, and a bar not yet made casts to null.
// IsWindowVisible also needs every parent to be visible, so a pane inside a hidden window counts
// as hidden.
bool CVantorView::IsSidePaneVisible() const
{
    const auto* const pane = dynamic_cast<const CWnd*>(m_pObjectsBar.get());
    return pane != nullptr && pane->m_hWnd != nullptr && pane->IsWindowVisible();
}

void CVantorView::OnSidePane()
{
    auto* const bar = dynamic_cast<CControlBar*>(m_pObjectsBar.get());
    CVantorMainFrame* const frame = ThreadMainFrame();
    if (bar != nullptr && bar->m_hWnd != nullptr && frame != nullptr)
        frame->ShowControlBar(bar, !IsSidePaneVisible(), FALSE);
}

void CVantorView::OnShowMiniBar()
{
    CVantorMainFrame* const frame = ThreadMainFrame();
    // Looks the member up anew at each call, so after the exchange below it gives the new bar and
    // not the one the method started with.
    const auto shownBar = [this] {
        auto* const bar = dynamic_cast<CControlBar*>(m_pMiniBar.get());
        return bar != nullptr && bar->m_hWnd != nullptr ? bar : nullptr;
    };
    if (frame == nullptr || shownBar() == nullptr)
        return;
    const auto makeMiniBar = GetVantorViewCreators().miniBar;
    // A bar that exists but is hidden is simply shown again; a further one is made only when the
    // present one is visible and a maker is registered.
    if (shownBar()->IsWindowVisible() && makeMiniBar != nullptr) {
        if (std::unique_ptr<CVantorMiniBar> further = makeMiniBar(*this)) {
            // The old bar has to move into the list first: assigning over m_pMiniBar would destroy
            // a bar that is still docked. When the maker returns null, neither line runs and the
            // present bar stays.
            m_earlierMiniBars.push_back(std::move(m_pMiniBar));
            m_pMiniBar = std::move(further);
            // A new bar starts without contents, so it is given the active browse before it is
            // shown.
            if (m_pActiveBrowse != nullptr)
                m_pMiniBar->ShowProperties(*m_pActiveBrowse);
        }
    }
    // Asked again because the new bar may have come without a window, in which case there is
    // nothing to show.
    if (CControlBar* const bar = shownBar())
        frame->ShowControlBar(bar, TRUE, FALSE);
}

void CVantorView::OnUpdateSidePane(CCmdUI* item)
{
    constexpr UINT kSidePanePhrase = 3947;
    constexpr UINT kHidePhrase = 3656;
    constexpr UINT kShowPhrase = 3655;
    item->Enable(GetScheduleMode() == kModeInteractive && GetViewPage() == kPageTimetable);
    // Toolbar buttons come through here without a menu; they are enabled or disabled only and keep
    // their text.
    if (item->m_pMenu == nullptr)
        return;
    // The text names what the command will do, not the present state: a visible pane gives the
    // hide phrase, followed by a space and the pane's name.
    const CString text = GetPhrase(IsSidePaneVisible() ? kHidePhrase : kShowPhrase) + L" " + GetPhrase(kSidePanePhrase);
    item->m_pMenu->ModifyMenu(item->m_nID, MF_BYCOMMAND | MF_STRING, item->m_nID, text);
    // The same text is kept under the command's number, so the menu and the stored text change
    // together.
    g_mapMenuItemTexts.Set(item->m_nID, text);
}

// OnCmdMsg has already enabled the item. The handler matters because it ends the routing at the
// view, so the main frame's update handlers cannot change the state.
void CVantorView::OnAlwaysEnabled(CCmdUI* item)
{
    item->Enable(TRUE);
}

int CVantorView::OnCreate(CREATESTRUCT* creation)
{
    // A result of -1 makes Windows abandon the window, so the view is registered only after the
    // base class has succeeded.
    if (CBaseFormView::OnCreate(creation) == -1)
        return -1;
    // Paired with the call in OnDestroy; both pointers are the view itself, once for each role it
    // has towards the frame.
    RegisterFrameView(*this, *this);
    SetCellColorView(this);
    return 0;
}

void CVantorView::OnDestroy()
{
    // The refresh jobs send their last steps, the releases among them, to the window while it lives.
    GetThreadList(kGridJobList).WaitUntilEmpty(false, nullptr);
    // Follows the wait because a running job can still post records; discarding earlier would miss
    // those that arrive later.
    DiscardPostedThreadCalls();
    ReleaseAllBrowses();
    // Cleared only while it is still this view, so that another view which has taken the place
    // since keeps it.
    if (GetCellColorView() == this)
        SetCellColorView(nullptr);
    UnregisterFrameView(*this, *this);
    // Comes last, so that the steps above still find the view's window and its children in place.
    CBaseFormView::OnDestroy();
}

BOOL CVantorView::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetThemeColor(THEME_WINDOW));
    // TRUE tells Windows that the background is done, so it does not paint over it with the class
    // brush.
    return TRUE;
}

void CVantorView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_MENU || key == VK_LMENU || key == VK_RMENU) {
        if (IsAltDown() && m_pActiveGrid != nullptr && m_pActiveGrid->m_hWnd != nullptr) {
            m_pActiveGrid->SetAltHeld(true);
            // The window handle is kept because the active grid can be another one, or none, by
            // the time the mark is taken away.
            m_hAltMarkedGrid = m_pActiveGrid->m_hWnd;
            ::InvalidateRect(m_hAltMarkedGrid, nullptr, TRUE);
        } else if (!IsAltDown() && m_hAltMarkedGrid != nullptr) {
            ::InvalidateRect(m_hAltMarkedGrid, nullptr, TRUE);
            m_hAltMarkedGrid = nullptr;
        }
    }
    CBaseFormView::OnKeyDown(key, repeat, flags);
}

// The empty body ends the message here; the default handling would pass WM_CONTEXTMENU on to the
// parent window.
void CVantorView::OnContextMenu(CWnd*, CPoint) {}
