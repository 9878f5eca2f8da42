// The paste engine: the clipboard's days go onto the selection's days, each lesson keeps its place in
// the copied region, aligned to the periods of both days, and the copied pattern repeats until the
// selected region is full.

#include "views/VantorView.h"

#include "controls/TipBalloons.h"
#include "document/VantorDoc.h"
#include "model/ObjActivity.h"
#include "model/temporary/ListTempActivities.h"
#include "model/temporary/ObjTempActivity.h"
#include "schedule/cells/SchedLessonArray.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kAddedOneActivityPhrase = 6298;
constexpr UINT kAddedActivitiesPhrase = 6299;
constexpr UINT kSkippedForDepartmentPhrase = 6559;
constexpr int kAddedTipMilliseconds = 2000;
constexpr int kSkippedTipMilliseconds = 3000;
constexpr int kActivitiesListClip = 2;
// The bit of a placing's answer that only the department's refusal sets.
constexpr int kRefusedForDepartment = CVantorDoc::kPlaceOutsideDepartment & ~CVantorDoc::kPlaceRefused;

// Works on a copy, so the filter's own order stays as it was. PasteCells pairs source and target
// days by index, so both lists have to come out in the same order before they are matched.
CDataObjs SortedDays(const CSchedFilter& filter)
{
    CDataObjs days = filter.m_days;
    days.Sort(true);
    return days;
}

bool FindPeriods(const CSchedLessonArray& lessons, const CSchedTime& time, int& first, int& last, bool* covered = nullptr)
{
    return lessons.FindLessons(time, first, last, covered) && first <= last;
}

}  // namespace

// With temps given, the copy is moved to the temporary activity found or added there for the
// lesson's own activity; if none comes back, or temps is null, it stays with the original
// activity.
CSchedCell CVantorView::MakePastedCopy(const CSchedCell& lesson, const CSchedTime& time, CListTempActivities* temps)
{
    CSchedCell copy(lesson);
    copy.m_next = nullptr;
    copy.m_time = time;
    copy.m_flags = static_cast<BYTE>((copy.m_flags & ~CSchedCell::kGridMark) | CSchedCell::kDocumentMark);
    if (temps != nullptr) {
        if (CObjTempActivity* const temp = m_pDoc->FindOrAddTempActivity(lesson.m_activity, temps, false))
            copy.m_activity = CDataObj(temp);
    }
    return copy;
}

// All the pieces go to the document in one placing. True means that the department refused; an
// empty list, a success or another refusal gives false, so a caller can count just the
// department's refusals.
bool CVantorView::PlacePasted(CSchedCellPtr& pieces, const CDataObjs& objects, bool allowDuplicates,
                              CListTempActivities* temps)
{
    if (pieces.IsEmpty())
        return false;
    const int placing = m_pDoc->PlaceCells(pieces.GetFirst(), &objects, !allowDuplicates, false, nullptr, nullptr, temps);
    return (placing & kRefusedForDepartment) != 0;
}

// Each lesson is first tried by periods and, if that makes no piece, by minutes. temps goes to the
// document in either case, but replaces a copy's activity only when asNewActivity is set.
void CVantorView::PasteDayPair(const CDataObj& sourceDay, const CDataObj& targetDay, bool asNewActivity,
                               bool allowDuplicates, CListTempActivities* temps, int& skipped)
{
    const CSchedTime source = m_clipFilter.GetObjectTime(sourceDay);
    // Beyond skipping empty regions, this keeps sourceLength above zero. It is the step of the
    // minute loop below, and a zero step would never reach the target's end.
    if (!(source.m_start < source.m_end))
        return;
    CSchedFilter targetFilter;
    targetFilter.m_days.Add(targetDay);
    CDataObjs objects;
    for (POSITION at = GetSelectionStart(*m_pActiveBrowse); at != nullptr;) {
        const CGridCellRange range = GetNextSelectedRange(*m_pActiveBrowse, at);
        const CSchedFilter filter = GetRangeFilter(*m_pActiveBrowse, range);
        if (filter.m_days.Find(targetDay) < 0)
            continue;
        GetRangeObjects(*m_pActiveBrowse, range, objects);
        targetFilter.Merge(filter);
    }
    objects.SetFlags(objects.GetFlags() | CDataObjs::kTagAny);
    CSchedTime target = targetFilter.GetObjectTime(targetDay);
    target.m_obj = targetDay;
    if (!(target.m_start < target.m_end))
        return;
    CListTempActivities* const made = asNewActivity ? temps : nullptr;
    const int sourceLength = source.m_end - source.m_start;
    for (const CSchedCell* lesson = m_clipCells.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
        if (lesson->m_time.m_obj.IsSet() && !lesson->m_time.m_obj.IsSame(sourceDay))
            continue;
        bool aligned = false;
        const CSchedLessonArray* const from = m_pDoc->GetCellLessonArray(*lesson, sourceDay, nullptr);
        const CSchedLessonArray* const to = m_pDoc->GetCellLessonArray(*lesson, targetDay, nullptr);
        int first = 0;
        int last = -1;
        int lessonFirst = 0;
        int lessonLast = -1;
        int targetFirst = 0;
        int targetLast = -1;
        bool covered = false;
        const bool timed = lesson->m_time.IsValid();
        const bool fromClip = m_nClipKind != kActivitiesListClip;
        if (from != nullptr && to != nullptr && (!fromClip || FindPeriods(*from, source, first, last))
            && (!timed || (FindPeriods(*from, lesson->m_time, lessonFirst, lessonLast, &covered) && covered))
            && FindPeriods(*to, target, targetFirst, targetLast)) {
            const int span = timed ? lessonLast - lessonFirst : 0;
            // With copied periods 2 to 5 and a lesson on 3 to 4, span is 1, repeat 4 and offset 1.
            // A target of periods 0 to 7 then gets the lesson at k = 1 and k = 5, on periods 1 to
            // 2 and 5 to 6.
            const int repeat = fromClip ? last - first + 1 : span + 1;
            const int offset = timed && fromClip ? std::max(0, lessonFirst - first) : 0;
            for (int k = targetFirst + offset; k <= targetLast; k += repeat) {
                CSchedCellPtr pieces(nullptr, true);
                // The start of a repetition is bound by targetLast, its end by the day's last
                // period, so a double lesson that starts on the last selected period can run on
                // past the selection.
                for (int period = k; period <= k + span && period < to->GetSize(); ++period)
                    pieces.AddCell(MakePastedCopy(*lesson, to->GetLessonTime(targetDay, period), made));
                // Making a piece is enough, whether or not the document accepts it; otherwise a
                // refused lesson would be tried again by minutes.
                aligned = aligned || !pieces.IsEmpty();
                if (PlacePasted(pieces, objects, allowDuplicates, temps))
                    ++skipped;
            }
        }
        if (aligned)
            continue;
        // Without periods on both days the lesson keeps its minutes.
        CSchedCellPtr pieces(nullptr, true);
        const int length = lesson->m_time.m_end - lesson->m_time.m_start;
        // A source of 480 to 600 with a lesson at 510 to 540 steps by 120: on a target of 600 to
        // 840 it lands at 630 to 660 and at 750 to 780.
        for (int t = target.m_start; t < target.m_end; t += sourceLength) {
            int start = lesson->m_time.m_start + t - source.m_start;
            int end = start + length;
            // Lessons from the activities list have no place in a copied region, so they start
            // with the repetition and fill it unless their own length exceeds one.
            if (!fromClip) {
                start = t;
                end = t + (length > 1 ? length : sourceLength);
            }
            // Pieces are cut at the target's end just when the pattern is shorter than the target;
            // a source as long or longer lets a lesson keep its length.
            if (sourceLength < target.m_end - target.m_start)
                end = std::min(end, static_cast<int>(target.m_end));
            const CSchedTime time(targetDay, start, end);
            if (time.IsValid())
                pieces.AddCell(MakePastedCopy(*lesson, time, made));
        }
        if (PlacePasted(pieces, objects, allowDuplicates, temps))
            ++skipped;
    }
}

void CVantorView::PasteCells(bool asNewActivity, bool allowDuplicates, int* addedActivities, int* skippedForDepartment)
{
    if (addedActivities != nullptr)
        *addedActivities = 0;
    if (skippedForDepartment != nullptr)
        *skippedForDepartment = 0;
    if (m_clipCells.IsEmpty() || m_pActiveBrowse == nullptr || m_pDoc == nullptr)
        return;
    // An activity removed since the copy, by an undo or another user, has no lessons to paste.
    m_clipCells.RemoveDeletedActivityCells();
    if (m_clipCells.IsEmpty()) {
        m_nClipKind = 0;
        UpdateToolBars();
        return;
    }
    // A list of activities brings no region of its own, so the present selection becomes the
    // source region, replacing the stored filter.
    if (m_nClipKind == kActivitiesListClip)
        m_clipFilter = GetSelectionFilter(*m_pActiveBrowse);
    const CDataObjs sourceDays = SortedDays(m_clipFilter);
    const CDataObjs targetDays = SortedDays(GetSelectionFilterPlain(*m_pActiveBrowse));
    const int n = sourceDays.GetCount();
    const int m = targetDays.GetCount();
    if (n == 0 || m == 0)
        return;
    CListTempActivities temps;
    CListTempActivities* const made = asNewActivity ? &temps : nullptr;
    int skipped = 0;
    if (n > 1 && m == 1) {
        // Several days onto one: the copied block moves as a whole.
        const CSchedTime from = m_clipFilter.GetObjectTime(sourceDays.GetAt(0));
        CSchedTime to = GetSelectionFilter(*m_pActiveBrowse).GetObjectTime(targetDays.GetAt(0));
        to.m_obj = targetDays.GetAt(0);
        CDataObjs objects;
        GetSelectionObjectCount(*m_pActiveBrowse, objects);
        for (const CSchedCell* lesson = m_clipCells.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
            CSchedTimes times;
            if (!m_pDoc->LayOutCell(*lesson, m_pActiveBrowse, from, to, times, true, false))
                continue;
            CSchedCellPtr pieces(nullptr, true);
            for (POSITION at = times.GetHeadPosition(); at != nullptr;)
                pieces.AddCell(MakePastedCopy(*lesson, times.GetNext(at), made));
            if (PlacePasted(pieces, objects, allowDuplicates, &temps))
                ++skipped;
        }
    } else {
        // Source days repeat over the target days: with n = 2 and m = 5, source 0 goes to targets
        // 0, 2 and 4 and source 1 to 1 and 3. With n = 3 and m = 2 the third source day has no
        // target and is not pasted.
        for (int i = 0; i < n; ++i) {
            for (int j = i; j < m; j += n)
                PasteDayPair(sourceDays.GetAt(i), targetDays.GetAt(j), asNewActivity, allowDuplicates, &temps, skipped);
        }
    }
    if (addedActivities != nullptr)
        *addedActivities = static_cast<int>(temps.GetCount());
    // This counts refused placings, not lessons: one lesson repeated by periods can add several.
    if (skippedForDepartment != nullptr)
        *skippedForDepartment = skipped;
}

// With nothing added and nothing skipped no tip appears. Three added and one skipped give two
// lines, shown for 3000 ms instead of 2000.
void CVantorView::ShowAddedActivitiesTip(int added, int skipped, const RECT& rect)
{
    CString text;
    if (added == 1) {
        text = GetPhrase(kAddedOneActivityPhrase);
    } else if (added > 1) {
        CString number;
        number.Format(L"%d", added);
        text = GetPhrase(kAddedActivitiesPhrase);
        text.Replace(L"[2]", number);
    }
    if (skipped > 0) {
        if (!text.IsEmpty())
            text += L"\n";
        text += GetPhrase(kSkippedForDepartmentPhrase);
    }
    if (!text.IsEmpty())
        ShowTip(text, &rect, skipped > 0 ? kSkippedTipMilliseconds : kAddedTipMilliseconds, 0, 0, m_hWnd);
}
