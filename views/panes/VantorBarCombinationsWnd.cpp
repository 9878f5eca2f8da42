/*
 * Runs one background search at a time for the current selection and the kinds ticked in the
 * caption's tree, shows the combinations it finds as tiles and applies one as a single undo step.
 * Changes of selection, document or options go through PostRefresh, which merges them into one
 * posted message that ends in StartSearch. The worker reports by posted messages, and m_searchId,
 * raised whenever the results are cleared, lets the window drop those of an earlier search. The
 * tiles point into combinations that m_search owns, so Reset removes the tiles before it releases
 * the search.
 */
#include "views/panes/VantorBarCombinationsWnd.h"

#include "controls/ControlMessages.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTree.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/combinations/SchedCombination.h"
#include "engine/combinations/SchedCombinations.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/FontSizeOption.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowState.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarBottomRooms.h"
#include "views/panes/VantorBarBottomSchedule.h"
#include "views/panes/VantorBarCombinations.h"
#include "views/panes/model/VantorCombinationOptions.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CVantorBarCombinationsWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_APP_COMBINATIONS_PROGRESS, &CVantorBarCombinationsWnd::OnProgress)
    ON_MESSAGE(WM_APP_COMBINATION_FOUND, &CVantorBarCombinationsWnd::OnCombinationFound)
    ON_MESSAGE(WM_APP_COMBINATIONS_REFRESH, &CVantorBarCombinationsWnd::OnRefreshMessage)
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarCombinationsWnd::OnResultTabSelected)
    ON_MESSAGE(WM_APP_TABS_CLOSE, &CVantorBarCombinationsWnd::OnResultTabsClose)
END_MESSAGE_MAP()

namespace {

constexpr int kCombinationsCaptionHeight = 30;
constexpr int kKindsLeft = 4;
constexpr CSize kKindsPageSize(165, 300);
constexpr UINT kKindsColumnPhrase = 3617;
constexpr int kKindsColumnShare = 100;
constexpr UINT kCheckStyle = CCtrlTree::kCheckBoxKind;
constexpr UINT kApplyCommand = 5427;
constexpr UINT kStepTitlePhrase = 6174;
constexpr DWORD kStepUpdateMask = 0xFABFFF;
constexpr UINT kAppliedPhrase = 6175;
constexpr int kAppliedTipTime = 3000;
// A shown result keeps the kinds from teacher to activity.
constexpr int kShownResultKinds = kKindActivity + 1;
constexpr UINT kWaitPhrase = 6176;
constexpr UINT kWaitDelay = 1000;
constexpr UINT kSelectPhrase = 6159;
constexpr UINT kNoneFoundPhrase = 5744;
constexpr int kHighestOption = kCombinationRooms;
constexpr int kCellsSelection = 7;
constexpr int kActivitiesSelection = 6;

// Collects references to the students that are not marked deleted; a school without a student
// collection gives an empty list.
CDataObjs AllStudents(CVantorDoc& document)
{
    CDataObjs students;
    CArray<CObj*> objects;
    if (CObjs* const all = document.GetSchool()->GetObjs(kKindStudent))
        all->GetObjArray(objects);
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        if (!objects[i]->m_deleted)
            students.Add(objects[i]->m_selfRef);
    return students;
}

}  // namespace

CVantorDoc* CVantorBarCombinationsWnd::CSearchView::GetDoc()
{
    return m_view.GetDoc();
}

const CSchedBrowse& CVantorBarCombinationsWnd::CSearchView::GetBrowse()
{
    return *m_view.GetActiveBrowse();
}

// The deleter of m_search: resetting the pointer waits without limit for the release. OnDestroy
// counts on that, as nothing may be posted after it has emptied the queue.
void CVantorBarCombinationsWnd::CSearchRelease::operator()(CSchedCombinations* search) const
{
    search->Release(false, CUtilThreadSafeBase::kWaitInfinite);
}

CVantorBarCombinationsWnd::CVantorBarCombinationsWnd(CVantorBarCombinations& bar, CVantorView& view)
    : m_bar(bar), m_view(view), m_searchView(view)
{
    m_thumbnails.m_pOwner = this;
}

CVantorBarCombinationsWnd::~CVantorBarCombinationsWnd()
{
    // The search goes first, since its worker posts to this window and its results are shown by
    // the tiles. DestroyWindow at the end leads to OnDestroy, where the second reset finds nothing
    // to release.
    m_search.reset();
    m_thumbnails.DestroyWindow();
    m_resultTabs.DestroyWindow();
    m_caption.DestroyWindow();
    DestroyWindow();
}

// Returns FALSE just for the window itself. A child that could not be made is tolerated here;
// OnSize, ClearResults and Reset test the handles before they use one.
BOOL CVantorBarCombinationsWnd::Create(CWnd& parent)
{
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), &parent, kWindowId))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    if (m_caption.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), kCombinationsCaptionHeight), this, kCaptionId)) {
        m_caption.InitTip();
        const BOOL mirror = g_bRightToLeft ? TRUE : FALSE;
        const RECT drop{kKindsLeft, 1, kKindsLeft + UiBarButtonSize.cx, 1 + UiBarButtonSize.cy};
        m_caption.AddTreeDrop(drop, mirror, kKindsId, kKindsPageSize.cx, CGrfxImage(), kKindsPageSize, false);
        if (CCtrlTree* const tree = GetKindsTree()) {
            tree->InsertColumn(0, GetPhrase(kKindsColumnPhrase), 0, 0, kKindsColumnShare, static_cast<COLORREF>(-1));
            tree->SetImageSize(UiIconSizeClass);
            // The tree sits in the caption's drop page, so this window is made its owner; OnNotify
            // here handles the tree's TREEN_UPDATED.
            tree->SetOwner(this);
        }
    }
    m_resultTabs.m_bRightToLeft = g_bRightToLeft;
    m_resultTabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kResultTabsId);
    m_thumbnails.Create(static_cast<int>(kThumbnailsId), this, false);
    return TRUE;
}

CCtrlTree* CVantorBarCombinationsWnd::GetKindsTree()
{
    return m_caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(m_caption.GetDropPageWnd(kKindsId)) : nullptr;
}

// IsWindowVisible is also false when a parent window is hidden, so this can differ from the bar's
// m_shown, which records the last Show.
bool CVantorBarCombinationsWnd::IsBarVisible() const
{
    return m_bar.m_hWnd != nullptr && m_bar.IsWindowVisible();
}

void CVantorBarCombinationsWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    const int tabs = UiTextHeightPlus1;
    // The caption strip of the UI metrics.
    const int caption = IsFontSizeNormal() ? 39 : 47;
    if (m_resultTabs.m_hWnd != nullptr)
        m_resultTabs.MoveWindow(1, 1, cx - 2, tabs);
    if (m_caption.m_hWnd != nullptr)
        m_caption.MoveWindow(0, tabs + 3, cx, caption);
    const int top = tabs + caption + 7;
    if (m_thumbnails.m_hWnd != nullptr)
        m_thumbnails.MoveWindow(1, top, std::max(0, cx - 1), std::max(0, cy - 2 - top));
}

void CVantorBarCombinationsWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, false, &paint, client, 0);
    dc.FillRect(client.left, client.top, client.right, client.bottom, GetThemeColor(1));
}

void CVantorBarCombinationsWnd::OnDestroy()
{
    // The order matters: a worker still running could post another record after the queue was
    // emptied, and that record would never be deleted.
    m_search.reset();
    DiscardPostedResults();
    CWnd::OnDestroy();
}

void CVantorBarCombinationsWnd::DiscardPostedResults()
{
    // The worker has stopped: what it posted and the window never served dies with the window.
    MSG message;
    while (::PeekMessage(&message, m_hWnd, WM_APP_COMBINATION_FOUND, WM_APP_COMBINATION_FOUND, PM_REMOVE))
        delete reinterpret_cast<CSchedCombinationFound*>(message.wParam);
}

// Takes a new selection and queues a search if it differs. While a result is selected the call is
// ignored, so the search and its tiles keep the selection they were made for.
void CVantorBarCombinationsWnd::SetSelection(const CSchedPropBrowse& selection)
{
    if (m_selected != nullptr)
        return;
    const bool searchable = selection.m_kind == kCellsSelection || selection.m_kind == kActivitiesSelection;
    CVantorDoc* const document = m_view.GetDoc();
    // The selection is kept but starts nothing when its kind can't be searched, the bar is hidden
    // or an undo step is open. Results already shown stay, and the next refresh works from the
    // stored selection.
    if (!searchable || !IsBarVisible() || document == nullptr || document->GetUndo().GetOpenStep(nullptr)) {
        m_selection = selection;
        return;
    }
    // The browse is completed before the comparison, so that a change of the active browse alone
    // also counts as a new selection.
    CSchedPropBrowse taken = selection;
    if (taken.m_index == -1)
        TakeActiveBrowse(taken);
    // An equal selection is searched again only if there are no tiles, which covers a search that
    // found nothing or was reset.
    if (!(taken == m_selection) || m_thumbnails.GetCount() == 0) {
        m_selection = taken;
        PostRefresh();
    }
}

void CVantorBarCombinationsWnd::Refresh()
{
    if (IsBarVisible())
        PostRefresh();
    else
        Reset();
}

// Queues at most one refresh: further calls before the message is served add nothing, so a burst
// of changes costs one search. During Apply requests are dropped, not put off. If posting fails
// the flag stays false and the next call tries again.
void CVantorBarCombinationsWnd::PostRefresh()
{
    if (m_applying || m_refreshPosted || m_hWnd == nullptr)
        return;
    m_refreshPosted = PostMessage(WM_APP_COMBINATIONS_REFRESH) != FALSE;
}

void CVantorBarCombinationsWnd::ClearResults()
{
    // A new number makes messages still in the queue stale: OnProgress ignores them, and
    // OnCombinationFound deletes their record without adding a tile.
    ++m_searchId;
    m_foundCount = 0;
    m_selected = nullptr;
    if (m_resultTabs.m_hWnd != nullptr)
        m_resultTabs.DeleteAllTabs();
    if (m_thumbnails.m_hWnd != nullptr)
        m_thumbnails.RemoveAll();
}

// Returns to the state without a search. The tiles go before the search because their data points
// into its combinations. m_chosenOptions is left alone, so the user's choice of kinds outlasts the
// reset.
void CVantorBarCombinationsWnd::Reset()
{
    ClearResults();
    m_search.reset();
    m_searchKinds = 0;
    if (CCtrlTree* const tree = GetKindsTree())
        tree->DeleteAllItems();
    if (m_caption.m_hWnd != nullptr)
        m_caption.SetButtonImage(kKindsId, CGrfxImage());
}

// Returns whether the filter restricts the time. Without such a restriction the results are reset,
// unless a result is selected.
bool CVantorBarCombinationsWnd::OnViewSelectionChanged(const CSchedFilter& filter)
{
    const bool timed = filter.HasTimeRestriction();
    if (!timed && m_selected == nullptr)
        Reset();
    return timed;
}

void CVantorBarCombinationsWnd::StopAndDeselect()
{
    // Stops the threads but keeps the search object, because the tiles remain and still point into
    // its combinations.
    if (m_search != nullptr)
        m_search->StopThreads(CUtilThreadSafeBase::kWaitInfinite);
    m_selected = nullptr;
    if (m_thumbnails.m_hWnd != nullptr)
        m_thumbnails.SelectThumbnail(nullptr, false);
}

void CVantorBarCombinationsWnd::OnDocumentChanged()
{
    if (IsBarVisible())
        PostRefresh();
    else
        Reset();
}

void CVantorBarCombinationsWnd::DetachSearch(CSchedCombinations&)
{
    // The tiles point into the combinations of the one search there is.
    m_selected = nullptr;
    if (m_thumbnails.m_hWnd != nullptr)
        m_thumbnails.RemoveAll();
}

void CVantorBarCombinationsWnd::TakeActiveBrowse(CSchedPropBrowse& selection) const
{
    // A room picked in the bottom schedule keeps that schedule's browse, which marks it.
    if ((selection.m_browse.m_viewKind & ~0xFFFF) == CVantorBarBottomRooms::kBrowseMark)
        return;
    if (const CSchedBrowse* const active = m_view.GetActiveBrowse())
        selection.m_browse = *active;
}

CVantorBarBottomSchedule* CVantorBarCombinationsWnd::GetBottomBar() const
{
    return dynamic_cast<CVantorBarBottomSchedule*>(m_view.m_pBottomSchedule.get());
}

int CVantorBarCombinationsWnd::GetAvailableOptions() const
{
    CCombinationSelection facts;
    facts.kind = m_selection.m_kind;
    facts.filterWord = m_selection.m_browse.m_viewKind;
    const CSchedCell* const first = m_selection.m_cells.GetFirst();
    // The first cell alone decides: a selection that begins with a cell without an activity does
    // not count as real, whatever follows.
    facts.realCell = first != nullptr && !first->m_activity.IsNull();
    facts.timeRestricted = m_selection.m_filter.HasTimeRestriction();
    CVantorDoc* const document = m_view.GetDoc();
    facts.usesStudents = document != nullptr && document->GetSchool()->IsKindUsed(kKindStudent);
    return GetCombinationAvailableOptions(facts);
}

int CVantorBarCombinationsWnd::GetDefaultOption(int available) const
{
    // Looks for one period that is not deleted; the loop ends at the first, since its existence is
    // all the default depends on.
    bool periods = false;
    if (CVantorDoc* const document = m_view.GetDoc()) {
        CArray<CObj*> objects;
        if (CObjs* const all = document->GetSchool()->GetObjs(kKindPeriod))
            all->GetObjArray(objects);
        for (INT_PTR i = 0; i < objects.GetSize() && !periods; ++i)
            periods = !objects[i]->m_deleted;
    }
    CVantorBarBottomSchedule* const bottom = GetBottomBar();
    const bool bottomShowsRooms = bottom != nullptr && bottom->GetRooms().IsShown() &&
                                  bottom->GetRooms().GetKind() == kKindRoom;
    return GetCombinationDefaultOption(available, bottomShowsRooms, periods);
}

void CVantorBarCombinationsWnd::FillOptions()
{
    CCtrlTree* const tree = GetKindsTree();
    const int available = GetAvailableOptions();
    const int chosen = ChooseCombinationOptions(available, m_chosenOptions, GetDefaultOption(available));
    if (tree != nullptr) {
        tree->DeleteAllItems();
        // Walks the single bits up to the highest one available. With 6 available, and
        // kHighestOption at least 4, it tries 1, 2 and 4, skips 1 and inserts two items. The bit
        // is stored as item data, from which ReadOptions and OnOptionChecked get it back.
        for (int bit = 1; bit <= available && bit <= kHighestOption; bit <<= 1) {
            if ((available & bit) == 0)
                continue;
            const HTREEITEM item = tree->InsertItemWithImage(CDataStringID(GetPhrase(GetCombinationOptionText(bit))),
                                                             GetPhraseImage(GetCombinationOptionsIcon(bit), 3), TVI_ROOT,
                                                             TVI_LAST);
            tree->SetItemStyle(item, kCheckStyle);
            tree->SetItemData(item, static_cast<DWORD>(bit));
            tree->CheckItem(item, (chosen & bit) != 0, false, false, false);
        }
    }
    m_availableOptions = available;
}

// Joins the bits of the ticked items, then lets ExcludeCombinationOptions remove what can't go
// together. If that changes anything, the ticks are rewritten, so the tree shows the kinds that
// are really searched. Without a tree the ticked set is 0.
int CVantorBarCombinationsWnd::ReadOptions()
{
    CCtrlTree* const tree = GetKindsTree();
    int ticked = 0;
    if (tree != nullptr) {
        for (HTREEITEM item = tree->GetRootItem(); item != nullptr;
             item = tree->GetNextItem(item, nullptr, true, false, false, false))
            if (tree->IsItemChecked(item))
                ticked |= static_cast<int>(tree->GetItemData(item));
    }
    const int options = ExcludeCombinationOptions(ticked);
    if (options != ticked && tree != nullptr) {
        tree->BeginUpdate();
        for (HTREEITEM item = tree->GetRootItem(); item != nullptr;
             item = tree->GetNextItem(item, nullptr, true, false, false, false))
            tree->CheckItem(item, (options & static_cast<int>(tree->GetItemData(item))) != 0, false, false, false);
        tree->EndUpdate(false);
    }
    m_checkedOptions = options;
    if (m_caption.m_hWnd != nullptr)
        m_caption.SetButtonImage(kKindsId, GetPhraseImage(GetCombinationOptionsIcon(options), 3));
    return options;
}

// Ticking an item unticks the ones that exclude it; removing a tick changes no other item. No
// search starts here, that waits for the command handled by OnOptionsCommand.
void CVantorBarCombinationsWnd::OnOptionChecked(HTREEITEM item)
{
    CCtrlTree* const tree = GetKindsTree();
    if (tree == nullptr || item == nullptr || !tree->IsItemChecked(item))
        return;
    const int unticked = GetCombinationOptionsUntickedBy(static_cast<int>(tree->GetItemData(item)));
    for (HTREEITEM other = tree->GetRootItem(); other != nullptr;
         other = tree->GetNextItem(other, nullptr, true, false, false, false))
        if ((unticked & static_cast<int>(tree->GetItemData(other))) != 0)
            tree->CheckItem(other, false, false, false, false);
}

void CVantorBarCombinationsWnd::OnOptionsCommand()
{
    // StartSearch empties and refills the tree, so the choice has to be remembered outside it;
    // FillOptions reads it back from m_chosenOptions.
    m_chosenOptions = RememberCombinationOptions(m_chosenOptions, ReadOptions());
    PostRefresh();
}

BOOL CVantorBarCombinationsWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kKindsId) {
        OnOptionsCommand();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CVantorBarCombinationsWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kKindsId && header->code == TREEN_UPDATED) {
        OnOptionChecked(reinterpret_cast<const CCtrlTreeNotify*>(lParam)->item);
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

LRESULT CVantorBarCombinationsWnd::OnRefreshMessage(WPARAM, LPARAM)
{
    // Cleared before the search starts, so that a refresh asked for during StartSearch is posted
    // again instead of being taken for this one.
    m_refreshPosted = false;
    StartSearch();
    return 0;
}

// Replaces the current search by one for m_selection. Without a document or an active browse it
// returns before the reset and leaves the old results standing.
void CVantorBarCombinationsWnd::StartSearch()
{
    CVantorDoc* const document = m_view.GetDoc();
    CSchedBrowse* const active = m_view.GetActiveBrowse();
    if (document == nullptr || active == nullptr)
        return;
    {
        const CGrfxSetRedraw quiet(m_caption.m_hWnd);
        Reset();
        m_thumbnails.ShowMessageDelayed(GetPhrase(kWaitPhrase), kWaitDelay);
        // The browse comes before FillOptions, which derives the available kinds from it, and the
        // tree must be filled before ReadOptions can read its ticks. Reset has to precede these,
        // as it empties the tree and zeroes m_searchKinds.
        TakeActiveBrowse(m_selection);
        FillOptions();
        m_searchKinds = ReadOptions();
    }
    m_caption.Invalidate();
    // Enrollment only modifies another kind, so it is masked out to choose the case but stays in
    // m_searchKinds for the search. Moves with enrollment, for example, count as a cell search and
    // also load the students.
    const int kinds = m_searchKinds & ~kCombinationEnrollment;
    // Moves and swaps may be combined; the other kinds must stand alone. Any other mixture, or
    // enrollment by itself, ends in the message that asks for a selection.
    const bool cells = kinds == kCombinationMoves || kinds == kCombinationSwaps ||
                       kinds == (kCombinationMoves | kCombinationSwaps) || kinds == kCombinationRooms;
    const bool fills = kinds == kCombinationFillGap || kinds == kCombinationFillCell;
    // The object count is tested because the activity branch below dereferences the first object.
    const bool activity = kinds == kCombinationScheduling && m_selection.m_objects.GetCount() > 0;
    if (!cells && !fills && !activity) {
        // Zeroed so that the bar's IsSearchingFor does not report kinds for which no search was
        // started.
        m_searchKinds = 0;
        m_thumbnails.ShowMessage(GetPhrase(kSelectPhrase));
        return;
    }
    // Must run before the search starts, since it replaces the browse in m_selection with that of
    // the bottom rooms.
    if (kinds == kCombinationRooms)
        ShowBottomRooms();
    m_search.reset(new CSchedCombinations(m_searchView, m_searchKinds, this));
    if ((m_searchKinds & kCombinationEnrollment) != 0)
        m_search->m_students = AllStudents(*document);
    const CSchedBrowse& browse = m_selection.m_browse;
    // Rooms are tested first because the cells flag is true for them as well.
    if (kinds == kCombinationRooms)
        m_search->StartForRooms(browse, m_selection.m_cells);
    else if (cells)
        m_search->StartForCells(browse, m_selection.m_cells);
    else if (fills)
        m_search->StartForEmptyCells(browse, m_selection.m_objects, m_selection.m_filter);
    else
        m_search->StartForActivity(browse, *m_selection.m_objects.GetPtrAt(0));
}

// Switches the bottom bar to its rooms unless they are already shown in the wanted form. The
// selection takes over the rooms' browse in either case; without a bottom bar it keeps its own.
void CVantorBarCombinationsWnd::ShowBottomRooms()
{
    CVantorBarBottomSchedule* const bottom = GetBottomBar();
    if (bottom == nullptr)
        return;
    CVantorBarBottomRooms& rooms = bottom->GetRooms();
    if (!rooms.IsShown() || rooms.IsRelevantTabShown() || rooms.GetKind() != kKindRoom)
        bottom->ShowTab(CVantorBarBottomRooms::kModeResources, kKindRoom, true);
    m_selection.m_browse = rooms.GetBrowse();
}

void CVantorBarCombinationsWnd::PostProgress(int level, int searchId)
{
    // Posted, not sent: the window's thread may be waiting in StopThreads for the worker, and a
    // worker waiting in turn for a sent message would block both.
    if (m_hWnd != nullptr)
        ::PostMessage(m_hWnd, WM_APP_COMBINATIONS_PROGRESS, static_cast<WPARAM>(level), static_cast<LPARAM>(searchId));
}

// Copies the result to the heap, as the message outlives the call. The message owns the copy only
// once posting has succeeded; otherwise the unique_ptr deletes it here.
void CVantorBarCombinationsWnd::PostCombinationFound(const CSchedCombinationFound& found)
{
    auto record = std::make_unique<CSchedCombinationFound>(found);
    if (m_hWnd != nullptr &&
        ::PostMessage(m_hWnd, WM_APP_COMBINATION_FOUND, reinterpret_cast<WPARAM>(record.get()), 0) != FALSE)
        record.release();
}

CString CVantorBarCombinationsWnd::GetResultsLabel(bool searching) const
{
    return FormatCombinationsLabel(searching, m_thumbnails.GetCount());
}

LRESULT CVantorBarCombinationsWnd::OnProgress(WPARAM level, LPARAM searchId)
{
    if (static_cast<int>(searchId) != m_searchId || m_resultTabs.m_hWnd == nullptr)
        return 0;
    // The first message of a search creates the result tab, whatever its level, so the label can
    // be set below even if that message is already the final one.
    if (m_resultTabs.GetTabCount() == 0) {
        m_resultTabs.AddTab(CDataStringID(GetResultsLabel(true)), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
        if (m_resultTabs.GetTabCount() == 1)
            m_resultTabs.ActivateTab(0);
    }
    // Level -1 marks the end of the search. Results posted earlier by the same worker have been
    // served by now, so a tile count of 0 means that nothing was found.
    if (static_cast<int>(level) == -1) {
        m_resultTabs.SetTabLabel(0, CDataStringID(GetResultsLabel(false)), CDataStringID());
        if (m_thumbnails.GetCount() == 0)
            m_thumbnails.ShowMessage(GetPhrase(kNoneFoundPhrase));
    }
    return 0;
}

LRESULT CVantorBarCombinationsWnd::OnCombinationFound(WPARAM record, LPARAM)
{
    // Takes the record back before any test, so it is deleted on the early return too.
    const std::unique_ptr<CSchedCombinationFound> found(reinterpret_cast<CSchedCombinationFound*>(record));
    if (found == nullptr || found->searchId != m_searchId || m_search == nullptr)
        return 0;
    ++m_foundCount;
    m_thumbnails.AddThumbnail(found->combination, 0);
    m_thumbnails.Refresh();
    if (m_resultTabs.GetTabCount() > 0) {
        // The label counts the tiles, so it is set after the new one was added. The tab is
        // activated for the first result only.
        m_resultTabs.SetTabLabel(0, CDataStringID(GetResultsLabel(true)), CDataStringID());
        if (m_foundCount == 1)
            m_resultTabs.ActivateTab(0);
    }
    return 0;
}

LRESULT CVantorBarCombinationsWnd::OnResultTabSelected(WPARAM, LPARAM)
{
    if (m_thumbnails.m_hWnd != nullptr)
        m_thumbnails.ShowWindow(SW_SHOW);
    return 0;
}

LRESULT CVantorBarCombinationsWnd::OnResultTabsClose(WPARAM, LPARAM)
{
    m_bar.Show(false);
    return 0;
}

void CVantorBarCombinationsWnd::DrawThumbnail(CCtrlThumbnails*, CGrfxDC* dc, int left, int top, int right, int bottom,
                                              bool, void* data)
{
    const auto* const combination = static_cast<const CSchedCombination*>(data);
    if (dc == nullptr || combination == nullptr)
        return;
    int steps = 0;
    // Counts the links up to the root, which is no step itself. A combination with order 3 whose
    // parent's parent is the root is drawn as "3: 2".
    for (const CSchedCombination* step = combination; step->GetParent() != nullptr; step = step->GetParent())
        ++steps;
    CString text;
    text.Format(L"%d: %d", combination->m_order, steps);
    RECT rect{left, top, right, bottom};
    dc->SetBkMode(TRANSPARENT);
    if (dc->m_pDC != nullptr)
        dc->m_pDC->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Makes the tile the selected result and gathers, for each kind, the objects of the target and
// displaced cells along its chain, root included. The index in m_shownResult is the kind. A null
// tile leaves browses without objects. The panes are refreshed last, when the list is complete.
void CVantorBarCombinationsWnd::SelectCombination(CCtrlThumbnail* thumbnail)
{
    m_selected = thumbnail;
    m_shownResult.assign(kShownResultKinds, CSchedBrowse());
    for (int kind = 0; kind < kShownResultKinds; ++kind) {
        CSchedBrowse& browse = m_shownResult[static_cast<size_t>(kind)];
        browse.m_objectKind = kind;
        for (const CSchedCombination* step = GetSelectedCombination(); step != nullptr; step = step->GetParent()) {
            browse.m_objects.AddArrayMax(step->m_to.GetObjects(kind));
            browse.m_objects.AddArrayMax(step->m_displaced.GetObjects(kind));
        }
    }
    if (CVantorMiniBar* const miniBar = m_view.GetMiniBar())
        miniBar->RefreshPanes();
}

CSchedCombination* CVantorBarCombinationsWnd::GetSelectedCombination() const
{
    return m_selected != nullptr ? static_cast<CSchedCombination*>(m_selected->data) : nullptr;
}

// Applies a tile's combination as one undo step. On success the results are reset and the bar is
// hidden; if EndStep fails, the tile is selected again and the results stay, though the search
// remains stopped.
void CVantorBarCombinationsWnd::Apply(CCtrlThumbnail* thumbnail)
{
    CVantorDoc* const document = m_view.GetDoc();
    if (document == nullptr || !document->IsCommandEnabled(kApplyCommand) || thumbnail == nullptr || m_search == nullptr ||
        thumbnail->strip == nullptr)
        return;
    // Holds until the end, so that document changes caused by the step itself don't queue a new
    // search through PostRefresh.
    m_applying = true;
    // The worker reads the schedules that Apply writes.
    m_search->StopThreads(CUtilThreadSafeBase::kWaitInfinite);
    CRect anchor = thumbnail->rect;
    thumbnail->strip->ClientToScreen(&anchor);
    CSchedUndo& undo = document->GetUndo();
    if (undo.BeginStep(m_view.GetActiveBrowse(), GetPhrase(kStepTitlePhrase), kStepUpdateMask, anchor)) {
        m_search->Apply(*static_cast<const CSchedCombination*>(thumbnail->data), anchor);
        if (undo.EndStep(true, nullptr)) {
            // From here on the tile is gone, so neither it nor its data may be used after the
            // reset.
            Reset();
            m_bar.Show(false);
            ShowAppliedTip();
        } else {
            m_thumbnails.SelectThumbnail(thumbnail, true);
            m_thumbnails.UpdateHover();
        }
    }
    m_applying = false;
}

// The tip is placed on the grid of the active browse, because the bar has just been hidden. No
// grid, no window or an empty rectangle means no tip.
void CVantorBarCombinationsWnd::ShowAppliedTip()
{
    CSchedBrowse* const browse = m_view.GetActiveBrowse();
    CGridCells* const grid = browse != nullptr ? m_view.GetBrowseGrid(*browse) : nullptr;
    if (grid == nullptr || grid->m_hWnd == nullptr)
        return;
    CRect rect;
    grid->GetWindowRect(&rect);
    if (rect.Width() == 0 || rect.Height() == 0)
        return;
    ShowTip(GetPhrase(kAppliedPhrase), &rect, kAppliedTipTime, 0, 0, grid->m_hWnd);
}
