// The view's own cell clipboard: Copy and Cut take the lessons of the active grid's selection with the
// region they came from, the Paste commands lay them over the selection in one step each. The system
// clipboard takes no part.

#include "views/VantorView.h"

#include "app/VantorTutorialCheckPoint.h"
#include "controls/TipBalloons.h"
#include "document/SchedUndo.h"
#include "document/SchedUndoDepth.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "grid/cells/GridCells.h"
#include "model/ObjSet.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/SchedSchedules.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kCopyCommand = 3717;
constexpr UINT kCutCommand = 3361;
constexpr UINT kPasteCommand = 3360;
// The undo steps of Cut and Paste are named with the phrases that bear the same numbers as their
// commands.
constexpr UINT kCutPhrase = 3361;
constexpr UINT kPastePhrase = 3360;
constexpr UINT kCutOtherDepartmentPhrase = 6551;
constexpr UINT kCutFixatedPhrase = 5679;
constexpr int kSelectionTipMilliseconds = 4000;
// The tutorial's step that waits for a copy, and the step it leads to at the grid.
constexpr UINT kCopyTutorialStep = 60228;
constexpr UINT kCopiedTutorialStep = 60231;

// GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
// negative; the toggle bit alone gives 1 and does not count.
bool IsKeyHeld(int key)
{
    return ::GetKeyState(key) < 0;
}

}  // namespace

// Joins the lessons of the selected ranges. A lesson that reaches into two ranges is found twice,
// and the overlap test keeps the first find. Partners come last, since they are looked up from the
// finished list.
CSchedCellPtr CVantorView::GetSelectionLessons(const CSchedBrowse& browse, bool withSetPartners) const
{
    CSchedCellPtr lessons(nullptr, true);
    for (POSITION at = GetSelectionStart(browse); at != nullptr;) {
        const CSchedCellPtr found = GetRangeLessons(browse, GetNextSelectedRange(browse, at));
        for (const CSchedCell* lesson = found.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
            if (!lessons.HasOverlappingMatch(*lesson, 0))
                lessons.AddCell(*lesson);
        }
    }
    if (withSetPartners)
        AddSimultaneousPartners(lessons);
    return lessons;
}

// Returns whole lessons, even where the range covers just a part of one. The result is empty
// without a grid, with an invalid range, or when the range's filter sets no time.
CSchedCellPtr CVantorView::GetRangeLessons(const CSchedBrowse& browse, const CGridCellRange& range) const
{
    CSchedCellPtr lessons(nullptr, true);
    CGridCells* const grid = GetBrowseGrid(browse);
    const CSchedFilter filter = GetRangeFilter(browse, range);
    if (grid == nullptr || !range.IsValid() || !filter.HasTimeRestriction())
        return lessons;
    const CGridCellRange cells = grid->ResolveRange(range);
    CSchedCellPtr found(nullptr, true);
    for (int col = cells.GetFirstCol(); col <= cells.GetLastCol(); ++col) {
        for (int row = cells.GetFirstRow(); row <= cells.GetLastRow(); ++row)
            found.AddCells(GetGridPositionCells(browse, row, col).GetFirst());
    }
    for (const CSchedCell* lesson = found.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
        // The probe is cut to the filter only to see whether anything is left; the uncut lesson
        // goes into the result. With a lesson from 8 to 10 and a range from 9 to 10, the probe
        // shrinks to one hour and the lesson is still taken from 8 to 10.
        CSchedCellPtr probe(*lesson, false);
        probe.RestrictToFilter(filter);
        if (!probe.IsEmpty() && !lessons.HasOverlappingMatch(*lesson, 0))
            lessons.AddCell(*lesson);
    }
    if (range.IsPrimary())
        lessons.SetFlags(CSchedCell::kGridMark);
    return lessons;
}

// Adds the lessons that the other activities of a Simultaneously set have at the same time.
// Blocked lessons and those outside such a set bring no partners.
void CVantorView::AddSimultaneousPartners(CSchedCellPtr& lessons) const
{
    if (m_pDoc == nullptr)
        return;
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    const CUtilThreadSafeLock lock(schedules.GetLock());
    // Partners gather in a list of their own: adding to the lessons during the walk would lengthen
    // the chain being walked and look up partners of partners.
    CSchedCellPtr partners(nullptr, true);
    for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
        auto* const set = dynamic_cast<CObjSet*>(lesson->GetActivitySet());
        if (lesson->IsBlocked() || set == nullptr || set->m_setType != CObjSet::SET_SIMULTANEOUS)
            continue;
        const CDataObjs* const members = set->GetChildren();
        for (int i = 0; members != nullptr && i < members->GetCount(); ++i) {
            CObj* const member = members->GetAt(i).m_pObj;
            if (member != nullptr && member != lesson->m_activity.m_pObj && !member->IsDeleted())
                partners.AddCells(
                    schedules.GetActivityCells(member, lesson->m_time, false, false, false, false, true).GetFirst());
        }
    }
    for (const CSchedCell* partner = partners.GetFirst(); partner != nullptr; partner = partner->m_next) {
        if (!lessons.HasOverlappingMatch(*partner, 0))
            lessons.AddCell(*partner);
    }
}

// The variant is the high half of m_viewKind: 0x00010004 >> 16 gives 1, so no widening. Without an
// active browse the mode alone decides.
bool CVantorView::GetCopyWidening() const
{
    // A browse of variant 1 shows its lessons without their sets.
    return GetScheduleMode() != kModeChanges && (m_pActiveBrowse == nullptr || (m_pActiveBrowse->m_viewKind >> 16) != 1);
}

// Empty when there is no active grid, no window or no valid range, so callers must test it. Ranges
// are joined in the grid's client coordinates and turned into screen coordinates once at the end.
CRect CVantorView::GetSelectionRect() const
{
    CRect screen(0, 0, 0, 0);
    if (m_pActiveGrid == nullptr || m_pActiveGrid->m_hWnd == nullptr)
        return screen;
    for (POSITION at = m_pActiveGrid->GetSelection().GetHeadPosition(); at != nullptr;) {
        const CGridCellRange& range = m_pActiveGrid->GetSelection().GetNext(at);
        if (!range.IsValid())
            continue;
        CRect rect = m_pActiveGrid->GetRangeRect(range, false);
        screen = screen.IsRectEmpty() ? rect : (screen | rect);
    }
    if (!screen.IsRectEmpty())
        m_pActiveGrid->ClientToScreen(&screen);
    return screen;
}

bool CVantorView::DropOutsideDepartment(CSchedCellPtr& lessons)
{
    CSchedCellPtr kept(nullptr, lessons.IsMerging());
    bool dropped = false;
    for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
        if (lesson->IsInDepartment(CString()))
            kept.AddCell(*lesson);
        else
            dropped = true;
    }
    // The caller's list is replaced only when something was dropped; the new one has the same
    // merging setting.
    if (dropped)
        lessons = kept;
    return dropped;
}

void CVantorView::ShowSelectionTip(UINT phrase) const
{
    const CRect rect = GetSelectionRect();
    // A rectangle with an area comes only from an active grid, so m_pActiveGrid is not null below
    // this test.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    ShowTipAtPoint(GetPhrase(phrase), POINT{(rect.left + rect.right) / 2, rect.top}, m_pActiveGrid->m_hWnd,
                   kSelectionTipMilliseconds, 0);
}

// False leaves the clipboard as it was. True also covers an empty selection, which empties the
// clipboard and sets the kind to 0.
bool CVantorView::FillClipboard(UINT command)
{
    if (m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(command) || m_pActiveBrowse == nullptr)
        return false;
    m_clipCells = GetSelectionLessons(*m_pActiveBrowse, GetCopyWidening());
    m_clipFilter = GetSelectionFilter(*m_pActiveBrowse);
    m_nClipKind = m_clipCells.IsEmpty() ? 0 : 1;
    return true;
}

void CVantorView::ReportClipboardCheckPoint()
{
    if (m_pActiveGrid != nullptr)
        NotifyTutorialCheckPoint({kCopyTutorialStep, kCopiedTutorialStep, this, {}, m_pActiveGrid->m_hWnd});
}

void CVantorView::OnCopyCells()
{
    if (!FillClipboard(kCopyCommand))
        return;
    UpdateToolBars();
    ReportClipboardCheckPoint();
}

void CVantorView::OnCutCells()
{
    if (!FillClipboard(kCutCommand))
        return;
    CSchedCellPtr removed(m_clipCells.GetFirst(), false);
    removed.RemoveBlocked();
    bool outsideDepartment = false;
    bool fixated = false;
    // In the changes mode neither check runs, so fixated lessons and those of other departments
    // are removed as well.
    if (GetScheduleMode() != kModeChanges) {
        outsideDepartment = DropOutsideDepartment(removed);
        fixated = removed.RemoveFixated();
    }
    if (removed.IsEmpty()) {
        // When both reasons apply, the department's phrase wins. If only blocked lessons were
        // selected, both flags stay false and Cut ends without a tip.
        if (outsideDepartment || fixated)
            ShowSelectionTip(outsideDepartment ? kCutOtherDepartmentPhrase : kCutFixatedPhrase);
        return;
    }
    CSchedUndo& journal = m_pDoc->GetUndo();
    if (!journal.BeginStep(m_pActiveBrowse, GetPhrase(kCutPhrase), 0, RECT{}))
        return;
    m_pDoc->GetSchedules().RemoveCells(removed.GetFirst(), CString());
    journal.EndStep(true);
    ReportClipboardCheckPoint();
}

// BeginStep is tested last, so a step is open only when the result is true. The caller must then
// close it with EndStep, and can use m_pDoc and m_pActiveBrowse without testing them again.
bool CVantorView::BeginPasteStep(const RECT& rect)
{
    return m_pDoc != nullptr && m_pDoc->IsCommandEnabled(kPasteCommand) && m_pActiveBrowse != nullptr
        && m_pDoc->GetUndo().BeginStep(m_pActiveBrowse, GetPhrase(kPastePhrase), CSchedUndoDepth().m_updateMask, rect);
}

void CVantorView::OnPasteCells()
{
    // Taken before the paste, so that the tip afterwards stands where the selection was, even if
    // the paste changes it.
    const CRect rect = GetSelectionRect();
    if (!BeginPasteStep(rect))
        return;
    int added = 0;
    int skipped = 0;
    // Ctrl and Shift held together turn Paste into the same call that OnPasteAsNewActivity makes,
    // but with the counts for the tip.
    PasteCells(IsKeyHeld(VK_CONTROL) && IsKeyHeld(VK_SHIFT), false, &added, &skipped);
    const bool done = m_pDoc->GetUndo().EndStep(true);
    // Skipped lessons are reported even when nothing was added: 0 added and 2 skipped shows the
    // tip, while 3 added in a step that did not take, with none skipped, does not.
    if ((done && added > 0) || skipped > 0)
        ShowAddedActivitiesTip(added, skipped, rect);
}

void CVantorView::OnPasteAsNewActivity()
{
    if (!BeginPasteStep(GetSelectionRect()))
        return;
    PasteCells(true, false, nullptr, nullptr);
    m_pDoc->GetUndo().EndStep(true);
}

void CVantorView::OnDuplicateCell()
{
    if (!BeginPasteStep(GetSelectionRect()))
        return;
    // The copy goes through the view's one clipboard, so it replaces what an earlier Copy or Cut
    // left there.
    OnCopyCells();
    for (CSchedCell* lesson = m_clipCells.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
        lesson->SetText(lesson->GetText() + L" ");
    PasteCells(false, true, nullptr, nullptr);
    m_pDoc->GetUndo().EndStep(true);
}
