// The grid layout of a browse: its layout code, Rotate Axes and Merge Resources, its time structure,
// and grid positions mapped to days, times and objects and back.
#include "views/VantorView.h"

#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "model/SchedTime.h"
#include "model/dates/TimeOfDayText.h"
#include "model/seams/ViewOperationCodes.h"
#include "options/OptCellSettings.h"
#include "options/OptMiscOptions.h"
#include "options/Opts.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorBrowseLayout.h"
#include "views/VantorGridJob.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kMergeResourcesPhrase = 5941;
constexpr UINT kMergeResourcesTipPhrase = 5942;
constexpr int kMergeTipTimeout = 5000;

// The next code of Rotate Axes: one object turns 0 and 4 in turn; several on one day never take 1 or 3.
int RotatedCode(int code, bool oneObject, bool oneDay)
{
    if (oneObject)
        return code == 0 ? 4 : 0;
    // Several objects stay at 4: this function offers them no way out of it.
    if (code == 4)
        return 4;
    if (oneDay)
        return code == 0 ? 2 : (code == 3 ? 2 : 0);
    // On several days the codes run 0, 2, 3, 1 and back to 0.
    switch (code) {
    case 0: return 2;
    case 2: return 3;
    case 3: return 1;
    default: return 0;
    }
}

int LowWord(int value) { return value & 0xFFFF; }
// Packed time units hold an index in the high word and minutes in the low one: 131672 is 2 * 65536
// + 600, so day 2 at minute 600. WithLowWord(131672, 660) gives 131732, the same day at minute
// 660.
int HighWord(int value) { return value >> 16; }
int WithLowWord(int value, int low) { return (value & ~0xFFFF) | (low & 0xFFFF); }

// Returns a borrowed pointer that lasts as long as the browse's day record holds the list; null
// for a day out of range or without a list.
const CSchedLessonArray* DayPeriods(const CSchedBrowse& browse, int day)
{
    return day >= 0 && day < static_cast<int>(browse.m_browseDays.size())
               ? browse.m_browseDays[static_cast<size_t>(day)].m_lessons.get()
               : nullptr;
}

}  // namespace

// Null without a document or when its options are of another type, so callers have to test the
// result.
COpts* CVantorView::GetOpts() const
{
    return m_pDoc != nullptr ? dynamic_cast<COpts*>(m_pDoc->GetOptions()) : nullptr;
}

// The layout code is settled in this order: 0 for the bottom pane, then the browse's own layout,
// then the default for screen or print. Every position mapping here depends on it, so a changed
// code calls for a rebuilt grid.
int CVantorView::GetBrowseViewType(const CSchedBrowse& browse) const
{
    if (BrowseHost(browse) == kBrowseHostBottomPane)
        return 0;
    COpts* const opts = GetOpts();
    const COptMiscOptions* const defaults = opts != nullptr ? opts->GetModeSettings(browse.m_printed != 0) : nullptr;
    // Merged objects count as one, and one and several objects have separate layouts.
    // RotateOrMerge has to draw the same line, or it would change the other setting.
    const bool several = browse.m_objects.GetCount() > 1 && !IsMergedBrowse(browse);
    const int own = BrowseOwnLayout(browse, several);
    // An own layout of -1 means none was chosen. With no defaults either, the maximum turns it
    // into 0.
    if (own != -1 || defaults == nullptr)
        return std::max(own, 0);
    return several ? defaults->m_changeXYMany : defaults->m_changeXY;
}

// Tells whether a browse starts out merged. The tests run from the most specific to the general
// setting, so their order matters.
bool CVantorView::GetDefaultMerge(const CSchedBrowse& browse) const
{
    const int host = BrowseHost(browse);
    if (browse.m_objects.GetCount() <= 1 || host == kBrowseHostBottomPane)
        return false;
    if (host == kBrowseHostMiniSchedule)
        return m_pMiniBar != nullptr && m_pMiniBar->IsMiniScheduleMerged();
    // Several activities are merged whatever the options say.
    if (BrowseKind(browse) == kKindActivity)
        return true;
    COpts* const opts = GetOpts();
    if (opts == nullptr)
        return false;
    const COptCellSettings* const cellOptions = opts->GetCellOptions(browse);
    // While lessons are dragged, their objects show merged unless they came from activities.
    if (cellOptions != nullptr && cellOptions->m_switches.mergedObjsSchedule == 0 && m_bDragging)
        return (browse.m_objects.GetFlags() & 2) == 0;
    return opts->GetModeSettings(browse.m_printed != 0)->m_mergedObjsScheduleMany;
}

// For a tab the result is written to the shared screen settings and all views are refreshed; any
// other host keeps its own layout and only its grid is updated.
void CVantorView::RotateOrMerge(CSchedBrowse& browse, bool merge)
{
    const bool ordinary = BrowseHost(browse) == kBrowseHostTab;
    COpts* const opts = GetOpts();
    COptMiscOptions* const screen = opts != nullptr ? opts->GetModeSettings(false) : nullptr;
    const int objects = browse.m_objects.GetCount();
    if (!merge) {
        const bool oneObject = objects <= 1 || IsMergedBrowse(browse);
        const int code = RotatedCode(GetBrowseViewType(browse), oneObject, browse.m_filter.m_days.GetCount() == 1);
        // The second argument picks the slot for one or for several objects, the same one
        // GetBrowseViewType reads.
        if (!ordinary)
            BrowseOwnLayout(browse, !oneObject) = code;
        else if (screen != nullptr)
            (oneObject ? screen->m_changeXY : screen->m_changeXYMany) = code;
    } else if (objects > 1) {
        SetMergedBrowse(browse, !IsMergedBrowse(browse));
        if (ordinary) {
            if (screen != nullptr)
                screen->m_mergedObjsScheduleMany = IsMergedBrowse(browse);
            // The tab control keeps its own copy of the state, so it has to be set and repainted
            // along with the browse.
            m_browseTabs.m_bMergeState = IsMergedBrowse(browse);
            if (m_browseTabs.m_hWnd != nullptr)
                m_browseTabs.Invalidate();
        }
    } else {
        // With fewer than two objects there is nothing to merge, so a tip explains the command;
        // the refresh below still runs.
        ShowMergeResourcesTip();
    }
    if (!ordinary) {
        UpdateGrid(browse, CGridJob::kAllSteps);
        return;
    }
    // The shared settings belong to the options, which are marked as modified before the views
    // read them again.
    if (opts != nullptr)
        opts->SetModified(true, false);
    if (m_pDoc != nullptr)
        m_pDoc->SendToViews(kOpRefreshViews);
}

void CVantorView::ShowMergeResourcesTip()
{
    CWnd* const anchor = GetKindTree(-1);
    // The tip is placed by the tree's screen rectangle, so without a window it is not shown.
    if (anchor == nullptr || anchor->m_hWnd == nullptr)
        return;
    CRect rect;
    anchor->GetWindowRect(&rect);
    const CString text = GetPhrase(kMergeResourcesPhrase) + L"\n" + GetPhrase(kMergeResourcesTipPhrase);
    ShowTipWithButton(text, &rect, kMergeTipTimeout, 0, anchor->m_hWnd, 0, CString(), CGrfxImage(), 0);
}

// Rebuilds everything in the browse that depends on time: its days, one record per day, the common
// lists and the slot range. Steps is left as it came unless the document changed the days, which
// makes a full rebuild necessary.
void CVantorView::PrepareBrowseTimes(CSchedBrowse& browse, int& steps)
{
    CSchedFilter& filter = browse.m_filter;
    if (filter.m_days.GetFlags() == kOnlyScheduledDays && RederiveBrowseDays(browse) != 0) {
        // Cleared before the document is asked, so one request leads to one derivation.
        RederiveBrowseDays(browse) = 0;
        const bool changesDays = GetScheduleMode() == kModeChanges;
        if (m_pDoc != nullptr && m_pDoc->FillBrowseDays(&browse, changesDays, false, false))
            steps = CGridJob::kAllSteps;
    }
    CDataObjs days;
    for (int i = 0; i < filter.m_days.GetCount(); ++i) {
        const CDataObj& day = *filter.m_days.GetPtrAt(i);
        // Objects of other kinds are dropped, as each entry gets a day record below.
        if (day.GetKind() == kKindDay || day.GetKind() == kKindChangesDay)
            days.Add(day);
    }
    // The mode in the flags would be lost with the new list unless it is copied.
    days.SetFlags(filter.m_days.GetFlags());
    days.Sort(true);
    filter.m_days = days;
    // Results of an earlier run are dropped first, since the loops below set the common lists only
    // when all days agree.
    CommonPeriods(browse).reset();
    CommonTimeScale(browse).reset();
    TwoLinePeriodHeader(browse) = 0;
    const int dayCount = days.GetCount();
    // Record i belongs to day i of the sorted list. Without a document the records stay empty and
    // the function ends here.
    browse.m_browseDays.assign(static_cast<size_t>(dayCount), CSchedBrowseDay());
    if (m_pDoc == nullptr)
        return;

    // Each day's periods list and time scale; a list stays common while every day shares it.
    std::vector<CSchedLessonArrayHold> scales(static_cast<size_t>(dayCount));
    bool commonPeriods = true;
    bool commonScale = true;
    for (int i = 0; i < dayCount; ++i) {
        const CDataObj& day = *days.GetPtrAt(i);
        CSchedBrowseDay& record = browse.m_browseDays[static_cast<size_t>(i)];
        record.m_lessons = CSchedLessons::Hold(m_pDoc->GetBrowseLessonArray(browse, day, false));
        scales[static_cast<size_t>(i)] = CSchedLessons::Hold(m_pDoc->GetBrowseLessonArray(browse, day, true));
        // One day whose time grid has a scale of its own is enough to give the period header two
        // lines.
        if (record.m_lessons != nullptr && record.m_lessons->m_kind == CSchedLessonArray::kTimeGrid &&
            record.m_lessons->m_pOwnerLessons != nullptr && record.m_lessons->m_pOwnerLessons->m_ownScale)
            TwoLinePeriodHeader(browse) = 1;
        // Lists are compared by pointer, so two lists with equal content but different objects do
        // not count as common.
        commonPeriods = commonPeriods && (i == 0 || record.m_lessons == browse.m_browseDays[0].m_lessons);
        commonScale = commonScale && (i == 0 || scales[static_cast<size_t>(i)] == scales[0]);
    }
    if (dayCount > 0 && commonPeriods)
        CommonPeriods(browse) = browse.m_browseDays[0].m_lessons;
    if (dayCount > 0 && commonScale)
        CommonTimeScale(browse) = scales[0];
    const CSchedLessons& defaults = m_pDoc->GetAllLessons();
    // Days with different scales fall back to the document's general time grid.
    if (CommonTimeScale(browse) == nullptr)
        CommonTimeScale(browse) = CSchedLessons::Hold(&defaults.m_timeGrid);
    // A second header line needs a scale to show, so it is taken back if there is none.
    if (CommonTimeScale(browse) == nullptr || CommonTimeScale(browse)->IsEmpty())
        TwoLinePeriodHeader(browse) = 0;
    // Without a common list, days that have none or just a time grid take the common scale, and
    // the first default list is the last resort. Days with real periods keep their own.
    if (CommonPeriods(browse) == nullptr) {
        for (CSchedBrowseDay& record : browse.m_browseDays) {
            if (record.m_lessons == nullptr || record.m_lessons->m_kind == CSchedLessonArray::kTimeGrid)
                record.m_lessons = CommonTimeScale(browse);
            if (record.m_lessons == nullptr)
                record.m_lessons = CSchedLessons::Hold(defaults.m_defaultArrays[0]);
        }
    }

    // The slots within the limits: the widest span, the largest count, the smallest first index.
    const CSchedTime limits(CDataObj(), BrowseStartLimit(browse), BrowseEndLimit(browse));
    // -1 stands for no slot found yet; it becomes 0 at the end so that it can be used as an index.
    BrowseFirstSlot(browse) = -1;
    BrowseSlotCount(browse) = 0;
    int offset = 0;
    auto takeIn = [&](const CSchedLessonArray* lessons, CSchedBrowseDay* record) {
        int first = 0;
        // These starting values give a count of 0 when no lesson lies within the limits.
        int last = -1;
        if (lessons != nullptr && lessons->FindLessons(limits, first, last)) {
            CSchedTime::WidenRange(filter.m_start, filter.m_end, lessons->GetStart(first), lessons->GetEnd(last));
            BrowseSlotCount(browse) = std::max(BrowseSlotCount(browse), last - first + 1);
            // All days share the smallest first index: with first slots 2 and 4 every day counts
            // from 2. A cell's lesson index is therefore this value plus its slot.
            BrowseFirstSlot(browse) = BrowseFirstSlot(browse) < 0 ? first : std::min(BrowseFirstSlot(browse), first);
        }
        if (record != nullptr) {
            // Days are stacked without gaps: with 6 and 4 slots the first day has rows 0 to 5 and
            // the second starts at 6.
            record->m_firstRow = offset;
            record->m_rowCount = std::max(last - first + 1, 0);
            offset += record->m_rowCount;
        }
    };
    for (CSchedBrowseDay& record : browse.m_browseDays)
        takeIn(record.m_lessons.get(), &record);
    // The common list widens the range and the count too, but without a record it does not move
    // the offset.
    takeIn(CommonPeriods(browse).get(), nullptr);
    BrowseFirstSlot(browse) = std::max(BrowseFirstSlot(browse), 0);
}

// Any grid pointer may be passed: null, another grid type or a browse without objects gives null,
// so the callers here need this one test.
CSchedBrowse* CVantorView::GetFilledBrowse(CGridBase* grid) const
{
    CGridCells* const cells = dynamic_cast<CGridCells*>(grid);
    // The copy the last build filled; before any build, the browse the grid shows.
    CSchedBrowse* const browse =
        cells == nullptr ? nullptr : cells->m_pOwnBrowse != nullptr ? cells->m_pOwnBrowse : cells->m_pCurrentBrowse;
    return browse != nullptr && !browse->m_objects.IsEmpty() ? browse : nullptr;
}

bool CVantorView::GetCellTime(CGridBase* grid, int row, int col, CSchedTime& time) const
{
    // Cleared first, so a caller that gets false finds an empty time and not an old one.
    time = CSchedTime();
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return false;
    CVantorBrowseLayout::CSlot slot;
    if (!CVantorBrowseLayout(*browse, GetBrowseViewType(*browse)).GetSlotAt(row, col, slot))
        return false;
    const CSchedLessonArray* const periods = DayPeriods(*browse, slot.day);
    const int index = BrowseFirstSlot(*browse) + slot.slot;
    // A day may have fewer lessons than the grid has slots: with first slot 2, slot 3 is index 5,
    // which a list of 5 entries lacks.
    if (periods == nullptr || index >= periods->GetSize())
        return false;
    const CSchedLesson& lesson = (*periods)[index];
    time = CSchedTime(*browse->m_filter.m_days.GetPtrAt(slot.day), lesson.m_start, lesson.m_end);
    return true;
}

CDataObj CVantorView::GetCellDay(CGridBase* grid, int row, int col) const
{
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return CDataObj();
    const int day = CVantorBrowseLayout(*browse, GetBrowseViewType(*browse)).GetDayAt(row, col);
    return day >= 0 ? *browse->m_filter.m_days.GetPtrAt(day) : CDataObj();
}

CDataObjs CVantorView::GetCellObjects(CGridBase* grid, int row, int col) const
{
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return CDataObjs();
    // In a merged browse every position stands for all the objects, so row and column are not
    // looked at.
    if (IsMergedBrowse(*browse))
        return browse->m_objects;
    const int object = CVantorBrowseLayout(*browse, GetBrowseViewType(*browse)).GetObjectAt(row, col);
    return object >= 0 ? CDataObjs(*browse->m_objects.GetPtrAt(object)) : CDataObjs();
}

CDataObjs CVantorView::GetMergedCellObjects(CGridBase* grid, int x, int y) const
{
    if (grid == nullptr)
        return CDataObjs();
    // The coordinates are grid units on the time axis, not pixels, so the grid has to find the
    // cell.
    const CGridCellIndices cell = grid->GetCellAtUnits(x, y, false);
    return cell.IsSet() ? GetCellObjects(grid, cell.m_nRow, cell.m_nCol) : CDataObjs();
}

// Turns a rectangle in grid units into days and times. What the units mean depends on the layout
// code, so each case unpacks them in its own way.
CSchedFilter CVantorView::GetTimeRectFilter(CGridBase* grid, const CRect& rect) const
{
    CSchedFilter filter;
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return filter;
    const CVantorBrowseLayout layout(*browse, GetBrowseViewType(*browse));
    const CDataObjs& days = browse->m_filter.m_days;
    auto addDay = [&](int day, int start, int end) {
        // A day is added once, so several lines that cross the same day block do not repeat its
        // time.
        if (day < 0 || day >= days.GetCount() || filter.m_days.Find(*days.GetPtrAt(day)) >= 0)
            return;
        filter.m_days.Add(*days.GetPtrAt(day));
        filter.m_times.AddTail(CSchedTime(*days.GetPtrAt(day), start, end));
    };
    switch (layout.GetCode()) {
    case 0:
    case 1: {
        // The day blocks that the lines across the time axis cover, at the rectangle's minutes.
        const bool down = layout.GetCode() == 0;
        // In code 0 the columns are lines and minutes run down, in code 1 it is the other way
        // round. The end line is excluded.
        const int from = down ? rect.left : rect.top;
        const int to = down ? rect.right : rect.bottom;
        for (int line = from; line < to; ++line)
            addDay(down ? layout.GetDayAt(0, line) : layout.GetDayAt(line, 0), down ? rect.top : rect.left,
                   down ? rect.bottom : rect.right);
        break;
    }
    case 2:
    case 3: {
        const bool across = layout.GetCode() == 2;
        const int from = across ? rect.left : rect.top;
        const int to = across ? rect.right : rect.bottom;
        const int first = HighWord(from);
        const int last = HighWord(to);
        const int earliest = browse->m_filter.m_start;
        const int latest = browse->m_filter.m_end;
        // The first day starts and the last day ends at the rectangle's minutes; days between are
        // taken whole. From 66136 (day 1, 600) to 197148 (day 3, 540) this gives day 1 from 600,
        // all of day 2 and day 3 until 540.
        for (int day = first; day <= last; ++day)
            addDay(day, day == first ? LowWord(from) : earliest, day == last ? LowWord(to) : latest);
        break;
    }
    default:
        for (int row = rect.top; row < rect.bottom; ++row)
            addDay(layout.GetDayAt(row, 0), LowWord(rect.left), LowWord(rect.right));
        break;
    }
    return filter;
}

// Takes the units rectangle of the single cell and lets MakeTimeRect replace its two ends on the
// time axis.
CRect CVantorView::GetTimeRect(CGridBase* grid, int row, int col, int start, int end) const
{
    if (grid == nullptr)
        return CRect(-1, -1, -1, -1);
    return MakeTimeRect(grid, grid->GetRangeUnitsRect(row, col, row, col), start, end);
}

// Moves the rectangle's ends on the time axis to the given minutes, -1 leaving an end as it is.
// The other axis is unchanged.
CRect CVantorView::MakeTimeRect(CGridBase* grid, CRect rect, int start, int end) const
{
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return rect;
    const int code = GetBrowseViewType(*browse);
    const bool across = CVantorBrowseLayout(*browse, code).AreSlotsAcross();
    // References into the local rectangle, so the assignments below change the value that is
    // returned.
    LONG& low = across ? rect.left : rect.top;
    LONG& high = across ? rect.right : rect.bottom;
    // Codes 2 to 4 keep the day (code 4: the object) in the high word of the time axis.
    const bool packed = code >= 2;
    if (start != -1)
        low = packed ? WithLowWord(static_cast<int>(low), start) : start;
    if (end != -1)
        high = packed ? WithLowWord(static_cast<int>(high), end) : end;
    return rect;
}

// Appends the cells where an object's lesson at this time is shown. Positions already in the list
// stay, and the result tells whether new ones were added.
bool CVantorView::AddTimePositions(CGridBase* grid, const CDataObj& day, int start, int end, const CDataObj& object,
                                   int flags, std::vector<CGridRowCol>& positions) const
{
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return false;
    const CVantorBrowseLayout layout(*browse, GetBrowseViewType(*browse));
    // A merged browse has a single object place, so index 0 stands for whichever object is asked
    // for.
    const int objectIndex = IsMergedBrowse(*browse) ? 0 : browse->m_objects.Find(object);
    if (objectIndex < 0 || objectIndex >= layout.GetObjectCount())
        return false;
    const CDataObjs& days = browse->m_filter.m_days;
    const CDataObjs sameDays = (flags & kEqualDays) != 0 && day.GetKind() == kKindDay && m_pDoc != nullptr
                                   ? m_pDoc->GetSourceDays(day)
                                   : CDataObjs();
    const size_t before = positions.size();
    const CSchedTime covered(day, start, end);
    for (int d = 0; d < days.GetCount(); ++d) {
        const CDataObj& shown = *days.GetPtrAt(d);
        // With kEqualDays the relation is tried both ways: the shown day may be a source of the
        // given one, or the given one a source of the shown.
        const bool match = shown.IsSame(day) ||
                           ((flags & kEqualDays) != 0 &&
                            (sameDays.Find(shown) >= 0 || (m_pDoc != nullptr && m_pDoc->GetSourceDays(shown).Find(day) >= 0)));
        const CSchedLessonArray* const periods = DayPeriods(*browse, d);
        if (!match || periods == nullptr)
            continue;
        for (int k = 0; k < layout.GetDaySlotCount(d); ++k) {
            const int index = BrowseFirstSlot(*browse) + k;
            // Touching ends do not count as overlap: for 600 to 700 a lesson from 540 to 600 is
            // left out and one from 690 to 750 is taken.
            if (index >= periods->GetSize() || (*periods)[index].m_end <= start || (*periods)[index].m_start >= end)
                continue;
            int row = -1;
            int col = -1;
            if (layout.GetPosition({d, k, objectIndex}, row, col))
                positions.emplace_back(row, col);
        }
        // The header is added even if no slot of the day overlapped the time.
        if ((flags & kHeaderPosition) != 0) {
            int row = -1;
            int col = -1;
            if (layout.GetObjectHeader(d, objectIndex, row, col))
                positions.emplace_back(row, col);
        }
    }
    return positions.size() > before;
}

// Spans the block of one object on one day, from its first slot to its last. A rectangle of -1
// values means that the block is not in the grid.
CRect CVantorView::GetObjectDayRect(CGridBase* grid, const CDataObj& object, const CDataObj& day) const
{
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return CRect(-1, -1, -1, -1);
    const CVantorBrowseLayout layout(*browse, GetBrowseViewType(*browse));
    const int objectIndex = IsMergedBrowse(*browse) ? 0 : browse->m_objects.Find(object);
    const int dayIndex = browse->m_filter.m_days.Find(day);
    // A day without slots must stop here, as its last slot would be -1.
    if (objectIndex < 0 || dayIndex < 0 || layout.GetDaySlotCount(dayIndex) == 0)
        return CRect(-1, -1, -1, -1);
    int firstRow = -1;
    int firstCol = -1;
    int lastRow = -1;
    int lastCol = -1;
    if (!layout.GetPosition({dayIndex, 0, objectIndex}, firstRow, firstCol) ||
        !layout.GetPosition({dayIndex, layout.GetDaySlotCount(dayIndex) - 1, objectIndex}, lastRow, lastCol))
        return CRect(-1, -1, -1, -1);
    return grid->GetRangeUnitsRect(firstRow, firstCol, lastRow, lastCol);
}

// The four texts stand for left, top, right and bottom. Just the two on the time axis are written,
// so the caller's other texts remain.
void CVantorView::GetSelectionLabels(CGridBase* grid, const CRect& units, CString texts[4])
{
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return;
    switch (GetBrowseViewType(*browse)) {
    case 0:
        texts[1] = FormatTimeOfDay(units.top);
        texts[3] = FormatTimeOfDay(units.bottom);
        break;
    case 1:
        texts[0] = FormatTimeOfDay(units.left);
        texts[2] = FormatTimeOfDay(units.right);
        break;
    // Codes 0 and 1 have plain minutes as units; from here on the high word must be removed before
    // formatting.
    case 3:
        texts[1] = FormatTimeOfDay(LowWord(units.top));
        texts[3] = FormatTimeOfDay(LowWord(units.bottom));
        break;
    default:
        texts[0] = FormatTimeOfDay(LowWord(units.left));
        texts[2] = FormatTimeOfDay(LowWord(units.right));
        break;
    }
}

// Forbids a merge in one case only: joining consecutive lessons is switched off, the day uses a
// periods list and the cells lie in different slots. Whatever cannot be decided, such as a header
// position, may be joined.
bool CVantorView::CanJoinCells(CGridBase* grid, CGridRowCol first, CGridRowCol second)
{
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return true;
    COpts* const opts = GetOpts();
    const COptCellSettings* const cellOptions = opts != nullptr ? opts->GetCellOptions(*browse) : nullptr;
    if (cellOptions != nullptr && cellOptions->m_switches.mergeConsecutiveLessonCells != 0)
        return true;
    const CVantorBrowseLayout layout(*browse, GetBrowseViewType(*browse));
    CVantorBrowseLayout::CSlot a;
    CVantorBrowseLayout::CSlot b;
    if (!layout.GetSlotAt(first.m_nRow, first.m_nCol, a) || !layout.GetSlotAt(second.m_nRow, second.m_nCol, b))
        return true;
    // The list of the first cell's day decides for both cells.
    const CSchedLessonArray* const periods = DayPeriods(*browse, a.day);
    if (periods == nullptr || periods->m_kind != CSchedLessonArray::kPeriods)
        return true;
    // With slots across, cells (4, 2) and (5, 2) share a slot and may join, while (4, 2) and (4,
    // 3) may not.
    return layout.AreSlotsAcross() ? first.m_nCol == second.m_nCol : first.m_nRow == second.m_nRow;
}
