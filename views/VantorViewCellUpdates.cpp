// Texts of a grid cell brought up to date in place: the scheduled quantities of a header, and the
// times of a lesson being dragged to another time.
#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjQuantityView.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "views/VantorBrowseFields.h"

#include <algorithm>
#include <functional>

namespace {

// The property id sits in the upper 16 bits of the key. The cast to unsigned comes before the
// shift so that no sign bits are drawn in. Example: 0x00050002 gives 5.
int SubSectionProperty(const CGrfxFormattedTextSubSection& sub) { return static_cast<int>(static_cast<unsigned>(sub.key) >> 16); }

// Every section holding a sub-section of one of the properties gets that sub-section's value anew and
// its text again from its sub-sections; the other sections keep theirs.
void RewriteSections(CGridInnerTextCell& block, std::initializer_list<int> properties,
                     const std::function<CString(int propId)>& valueOf)
{
    // Goes through each section twice: first to see whether it is concerned, then to rebuild its
    // text. valueOf is called once for every matching sub-section.
    for (CGrfxFormattedText& text : block.m_blocks) {
        for (CGrfxFormattedTextSection& section : text.sections) {
            bool holds = false;
            for (int i = 0; i < section.subSections.GetCount(); ++i)
                holds = holds || std::ranges::find(properties, SubSectionProperty(section.subSections.GetAt(i))) !=
                                     properties.end();
            // Leaving here keeps the section's measurements valid, so untouched sections need no
            // new layout.
            if (!holds)
                continue;
            CString joined;
            for (int i = 0; i < section.subSections.GetCount(); ++i) {
                // Written through the pointer, because the new text has to stay in the
                // sub-section: the next rewrite of another property joins it in again.
                CGrfxFormattedTextSubSection& sub = *section.subSections.GetPtrAt(i);
                const int propId = SubSectionProperty(sub);
                if (std::ranges::find(properties, propId) != properties.end())
                    sub.text = valueOf(propId);
                // Sub-sections of other properties go in with their present text, so the order and
                // the affixes stay. Example: prefix "(", text "45" and suffix ")" add "(45)".
                joined += sub.prefix + sub.text + sub.suffix;
            }
            section.text = joined;
            // Measured again at the next drawing.
            section.complete = false;
            section.fitsAll = false;
            section.fitFont = nullptr;
        }
    }
}

}  // namespace

// Rewrites only the scheduled quantity in a header cell and leaves the rest of its text alone.
void CVantorView::FillScheduledCounts(const CSchedBrowse& browse, int row, int col)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    CGridTextCell* const cell = grid != nullptr ? grid->GetCell(row, col, true) : nullptr;
    // An empty cell is left out before GetHead is asked for its first inner cell below.
    if (cell == nullptr || cell->IsEmpty())
        return;
    const CDataObjs objects = GetCellObjects(grid, row, col);
    CObjQuantityView* const quantities = GetCurrentQuantityView();
    RewriteSections(cell->m_innerCells.GetHead(), {kPropScheduled}, [&](int) {
        CString text;
        // The quantity is formatted only for a header with exactly one object; with several
        // objects, or without a quantity view, the text stays blank.
        if (objects.GetCount() == 1 && quantities != nullptr && objects.GetPtrAt(0)->m_pObj != nullptr)
            text = quantities->FormatObjectQuantities(*objects.GetPtrAt(0)->m_pObj, kPropScheduled, true, 0, kPropName)
                       .m_strText;
        // A single space stands in for a missing value, so the sub-section's text is never empty.
        return text.IsEmpty() ? CString(L" ") : text;
    });
    // Follows the rewriting, so that the cell is drawn again with the new text.
    grid->MarkCellDirty(row, col);
}

// Works out one time span from the block's cells, finds the periods it covers, sets the status
// mark and then rewrites the four time properties. The format's other sections are not composed
// again.
void CVantorView::RefreshDraggedCellTimes(const CSchedBrowse& browse, CGridInnerTextCell& block)
{
    const CSchedCell* const first = block.m_cells.GetFirst();
    if (first == nullptr || m_pDoc == nullptr)
        return;
    // Starts as a copy of the first cell's time, so the day comes from that cell, and grows to the
    // earliest start and the latest end. Example: 9:00 to 9:45 and 9:50 to 10:35 give 9:00 to
    // 10:35.
    CSchedTime time = first->m_time;
    const CSchedCell* withActivity = nullptr;
    int cellCount = 0;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next, ++cellCount) {
        time.m_start = std::min(time.m_start, cell->m_time.m_start);
        time.m_end = std::max(time.m_end, cell->m_time.m_end);
        // The first cell with an activity stands for the block, both for its lesson array and for
        // whether it is online.
        if (withActivity == nullptr && !cell->m_activity.IsNull())
            withActivity = cell;
    }
    const CSchedLessonArray* const lessons =
        withActivity != nullptr ? m_pDoc->GetLessonArray(withActivity->m_activity, time.m_obj, false, false, true)
                                : nullptr;
    // A last period of -1 means that no periods are known. Every use of the two indices below
    // tests for that first, and a failed search sets it again in case the call changed it.
    int firstPeriod = 0;
    int lastPeriod = -1;
    if (lessons != nullptr && !lessons->FindLessons(time, firstPeriod, lastPeriod))
        lastPeriod = -1;

    // The period header shows the whole periods the lesson covers.
    const COptCellSettings* const options = GetCellOptions(browse);
    const COptFormatTextCell* const headerFormat =
        options != nullptr ? &options->GetFormat(COptCellSettings::kKeyPeriod) : nullptr;
    const CSchedLessonArray* const header = browse.m_lessonArrays[0].get();
    bool wholePeriods = false;
    if (header != nullptr && !header->IsEmpty() && header->m_kind == CSchedLessonArray::kPeriods && lessons != nullptr &&
        lastPeriod >= 0) {
        int headerFirst = 0;
        int headerLast = -1;
        // The header must find the same indices and its periods must begin and end exactly with
        // the span. Example: a lesson over periods 3 and 4 that ends ten minutes before period 4
        // does is not whole. The starts and ends are read only once the search has succeeded.
        wholePeriods = header->FindLessons(time, headerFirst, headerLast) && headerFirst == firstPeriod &&
                       headerLast == lastPeriod && header->GetStart(headerFirst) == time.m_start &&
                       header->GetEnd(headerLast) == time.m_end;
    }
    // A property the header format doesn't have, or has hidden, counts as not shown, and so does a
    // missing format.
    auto headerShows = [&](int propId) {
        const COptFormatTextCellProperty* const entry =
            headerFormat != nullptr ? headerFormat->GetTextCellFormat(kKindPeriod).FindPropertyFormat(propId) : nullptr;
        return entry != nullptr && entry->m_visible;
    };
    CString ranges;
    // In a browse with proportional time a block of several cells lists each cell's start, for
    // example "9:00|10:00", instead of one start for the whole span.
    const bool severalRanges = HasProportionalTime(browse) && cellCount > 1;
    if (severalRanges) {
        for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
            ranges += (ranges.IsEmpty() ? L"" : L"|") + cell->m_time.FormatStart(false, true);
    }

    // How the lesson stands towards break periods.
    CObjSchool* const school = m_pDoc->GetSchool();
    CObjs* const activities = school != nullptr ? school->GetObjs(kKindActivity) : nullptr;
    // Find comes first, so IsEnabled is asked only for a property the school's activities have.
    const bool onlineEnabled = activities != nullptr && activities->m_infos.Find(kPropActivityOnline) != nullptr &&
                               activities->m_infos.IsEnabled(kPropActivityOnline);
    if (lessons != nullptr && withActivity != nullptr && lastPeriod >= 0) {
        const bool online = withActivity->IsOnline();
        // The header may be read with the lesson's own indices, because wholePeriods has already
        // shown that it exists and that both searches agree. An online lesson over breaks that the
        // header doesn't match keeps the mark it had.
        if (lessons->AllBreakPeriods(firstPeriod, lastPeriod)) {
            if (!onlineEnabled)
                block.m_nStatusMark = 1;
            else if (online && wholePeriods && header->AllBreakPeriods(firstPeriod, lastPeriod))
                block.m_nStatusMark = 0;
            else if (!online)
                block.m_nStatusMark = 3;
        } else if (!onlineEnabled) {
            block.m_nStatusMark = 0;
        } else if (online && lessons->HasBreak()) {
            // An online lesson only partly over breaks changes its mark if its array has a break
            // at all; in the remaining cases the old mark stays.
            block.m_nStatusMark = 2;
        }
    }

    RewriteSections(block, {kPropCellPeriods, kPropCellStartTime, kPropCellEndTime, kPropCellLength}, [&](int propId) {
        switch (propId) {
        case kPropCellPeriods:
            if (lessons == nullptr || lastPeriod < 0)
                return CString();
            // One period gives its name alone, several give the first and last. Example: "3" for a
            // single period, "3-5" for three.
            return firstPeriod == lastPeriod
                       ? (*lessons)[firstPeriod].m_strName
                       : (*lessons)[firstPeriod].m_strName + L"-" + (*lessons)[lastPeriod].m_strName;
        // A start that the period header already shows is left out, but only when the lesson fills
        // the periods exactly, since otherwise the header's time would not be the lesson's.
        case kPropCellStartTime:
            if (wholePeriods && headerShows(kPropFirstStartTime))
                return CString();
            return severalRanges ? ranges : time.FormatStart(false, true);
        // With several ranges the list of starts stands alone and no end is given.
        case kPropCellEndTime:
            if (severalRanges || (wholePeriods && headerShows(kPropPeriodEndTime)))
                return CString();
            return time.FormatEnd(false, true);
        // Only the length gets here, being the fourth property passed to RewriteSections. A
        // property added to that list needs its own case, or it would show the length.
        default: {
            if (wholePeriods && headerShows(kPropRangeLength))
                return CString();
            // Whether the length is given in minutes only comes from the body format; without an
            // entry there it is not.
            const COptFormatTextCellProperty* const entry =
                options != nullptr
                    ? options->GetFormat(COptCellSettings::kKeyCell).GetTextCellFormat(kKindCell).FindPropertyFormat(kPropCellLength)
                    : nullptr;
            return time.FormatLength(entry != nullptr && entry->m_minutesOnly);
        }
        }
    });
}
