/*
 * Fills a timetable grid for one browse: it sizes the grid, writes the header cells of the fixed
 * rows and columns, lays coloured bands over the body and hides slots that hold nothing but
 * breaks. CVantorBrowseLayout tells where a day, slot and object lie, and its code decides which
 * axis a header runs on. Fill drives the steps in a set order: counts, corner, headers and bands
 * per day and object, then hidden lines, title and merge rules. Headers share one path: BodyExtent
 * finds the body lines covered, HeaderSpan turns them into header cells, HeaderCell and
 * ComposeHeader prepare the content, and PutHeader stores it.
 */
#include "views/VantorGridFiller.h"

#include "document/VantorDoc.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/DataMapPtrToString.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxFont.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cell/GridUnitsMarker.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/ObjHoliday.h"
#include "model/collections/ObjsHolidays.h"
#include "model/dates/DateTexts.h"
#include "model/institution/ObjSchool.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "options/OptMiscOptions.h"
#include "options/Opts.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorCellLabel.h"
#include "views/VantorView.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

using CLine = CVantorBrowseLayout::CLine;
using CSlot = CVantorBrowseLayout::CSlot;

// The slots are colour indexes looked up in the browse's theme through Theme(); the two
// kMonochrome values are fixed colours that replace them when the grid look asks for no colour.
constexpr int kSlotHeaderBackground = 14;
constexpr int kSlotHeaderText = 8;
constexpr int kSlotBandBackground = 21;
constexpr int kSlotBandText = 19;
constexpr int kSlotGridLine = 5;
constexpr COLORREF kMonochromeHeader = RGB(223, 223, 223);
constexpr COLORREF kMonochromeBandText = RGB(192, 192, 192);

// In these flags bit 2 goes with the fixed rows and bit 1 with the fixed columns, so the corner
// has both (3). The other bits tell the line: an object header is 16 plus the side, giving 18 or
// 17, and a period header is 8 plus the side, giving 10 or 9.
constexpr DWORD kCornerFlags = 3;
constexpr DWORD kDayInRows = 2;
constexpr DWORD kDayInCols = 1;
// The two day lines carry no side of their own; FillDayHeader combines them with kDayInRows or
// kDayInCols.
constexpr DWORD kDayGroupLine = 32;
constexpr DWORD kDayLine = 4;
constexpr DWORD kObjectInRows = 18;
constexpr DWORD kObjectInCols = 17;
constexpr DWORD kPeriodInRows = 10;
constexpr DWORD kPeriodInCols = 9;
constexpr DWORD kTitleFlags = 18;
constexpr DWORD kTimeScaleInRows = 66;
constexpr DWORD kTimeScaleInCols = 65;

constexpr UINT kPhraseNonEmptyCell = 5304;
constexpr UINT kPhraseCellOfKind = 5293;
constexpr UINT kPhraseNothingSelected = 5321;
constexpr UINT kPhraseNotScheduled = 5322;
constexpr UINT kPhraseTooManyActivities = 5583;
constexpr UINT kPhraseBandFaces = 258;
constexpr int kBandFontSize = 75;
constexpr int kNormalFontPercent = 100;
constexpr int kCentredPlacement = 5;
constexpr int kBandLightening = 70;

// Merge rules are bits that SetMergeRules combines, so each needs its own power of two: always,
// consecutive and sets together give 1 + 2 + 16 = 19.
constexpr int kMergeAlways = 1;
constexpr int kMergeConsecutive = 2;
constexpr int kMergeActivities = 8;
constexpr int kMergeSets = 16;
constexpr int kMergeSubjects = 32;
constexpr int kMergeExtracurricular = 64;
// The two filters are bits of the objects bar's activity type filter, not merge rules, although
// their values equal two of the rules above.
constexpr int kCurricularFilter = 32;
constexpr int kExtracurricularFilter = 64;

const wchar_t kNoSlotsText[] = L"No time scales or periods have been defined.";
const wchar_t kTermWithoutDaysText[] = L"The selected term does not contain any days.";
const wchar_t kTermDatesText[] = L"Please define its start and end dates, or add generic days.";

// Packs a property and a format kind into one map key, with the kind in both low bytes: property 2
// in kind 3 gives 131072 + 768 + 3 = 131843. The kind must stay below 256 or it runs into the
// neighbouring parts of the key.
int FieldKey(int propId, int formatKind) { return propId * 65536 + formatKind * 256 + formatKind; }

const CObjDay* DayObject(const CDataObj& day) { return CObjDay::FromRef(day); }

// Generic days and references without a day object give NoDate(), so callers test the status for
// valid before they use the date.
COleDateTime DateOf(const CDataObj& day)
{
    const CObjDay* const object = DayObject(day);
    return object != nullptr && object->IsDated() ? object->m_date : NoDate();
}

// Compares the calendar parts alone, because the current time passed in by FillDayHeader also
// carries hours and minutes.
bool SameDate(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

// ", " and " (" start new lines.
CString BrokenIntoLines(CString text)
{
    // The comma goes first so that "A, (B)" becomes "A" and "(B)" with a single break. In the
    // other order the bracket would use up the space and a comma would stay at the end of the
    // first line.
    text.Replace(L", ", L"\n");
    text.Replace(L" (", L"\n(");
    return text;
}

// "8:00" shows as "8", "8:30" as 8 with superscript minutes.
CString WholeHourText(CString text)
{
    // Indexed by digit, so the string must keep the superscripts in order from 0 to 9.
    static const wchar_t kSuperscripts[] = L"\x2070\x00B9\x00B2\x00B3\x2074\x2075\x2076\x2077\x2078\x2079";
    text.Replace(L":00", L"");
    const int colon = text.Find(L':');
    // A range keeps its ordinary digits: "8:00-9:30" leaves here as "8-9:30", with just the whole
    // hour shortened.
    if (colon < 0 || text.Find(L'-') >= 0)
        return text;
    // The colon itself is dropped: "8:30" gives "8" followed by superscript 3 and 0. Characters
    // after it that are not digits are copied as they are.
    CString result = text.Left(colon);
    for (int i = colon + 1; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        result += c >= L'0' && c <= L'9' ? CString(kSuperscripts[c - L'0']) : CString(c);
    }
    return result;
}

// Header texts wrap only where the filler allows it, and then as their items ask.
void LimitWrapping(CGridInnerTextCell& block, bool allowed)
{
    // Call this after the block has been composed: it changes the sections that exist now, and
    // sections added later would keep their own wrapping.
    if (allowed)
        return;
    for (CGrfxFormattedText& text : block.m_blocks) {
        for (CGrfxFormattedTextSection& section : text.sections)
            section.wordWrap = false;
    }
}

// A text that breaks into lines at least this long may wrap in a header.
constexpr int kWrappingLength = 5;

}  // namespace

// The code is read from m_layout, so the class must declare m_layout before m_code: members are
// initialised in the order of their declaration. The options may be null, and the methods that use
// them test for that.
CVantorGridFiller::CVantorGridFiller(CVantorView& view, CGridCells& grid, CSchedBrowse& browse)
    : m_view(view),
      m_grid(grid),
      m_browse(browse),
      m_options(view.GetCellOptions(browse)),
      m_layout(browse, view.GetBrowseViewType(browse)),
      m_code(m_layout.GetCode()),
      m_theme(view.GetGridLook(browse).theme),
      m_monochrome(view.GetGridLook(browse).noColor)
{
}

// An empty result means that the grid can be filled; Fill relies on this and then indexes days and
// objects freely. Otherwise the tests run from the most particular reason to the general one, and
// the first that fits gives the text.
CString CVantorGridFiller::GetMessage() const
{
    const CDataObjs& objects = m_browse.m_objects;
    const CDataObjs& days = m_browse.m_filter.m_days;
    if (!days.IsEmpty() && !objects.IsEmpty() && m_layout.GetSlotCount() > 0)
        return CString();
    // With both days and objects present, the missing part can only be the slots.
    if (!days.IsEmpty() && !objects.IsEmpty())
        return kNoSlotsText;
    switch (BrowseHost(m_browse)) {
    case kBrowseHostMiniSchedule: return GetPhrase(kPhraseNonEmptyCell);
    case kBrowseHostBottomPane:
        return GetKindPluralName(BrowseKind(m_browse)) + L":\n" + GetPhrase(kPhraseCellOfKind);
    default: break;
    }
    // This flag on the day list says that the days were narrowed to scheduled ones, so the text
    // names the objects: "Anna, Ben:" and the reason on the next line. One object with too many
    // activities is enough to change the reason for the whole list.
    if (days.GetFlags() == CVantorView::kOnlyScheduledDays) {
        CString text;
        bool tooLarge = false;
        for (int i = 0; i < objects.GetCount(); ++i) {
            const CDataObj& object = *objects.GetPtrAt(i);
            text += (i > 0 ? L", " : L"") + object.GetTextFor(kPropName);
            tooLarge = tooLarge || (object.m_pObj != nullptr && object.m_pObj->m_activities.GetCount() > kMaxShownActivities);
        }
        if (!objects.IsEmpty())
            text += L":\n";
        return text + GetPhrase(tooLarge ? kPhraseTooManyActivities : kPhraseNotScheduled);
    }
    // Looks for the first term that yields no days and names it, so that the user knows which term
    // to complete.
    const CDataObjs& terms = m_browse.m_filter.m_terms;
    for (int i = 0; i < terms.GetCount(); ++i) {
        const CDataObj& term = *terms.GetPtrAt(i);
        if (m_view.GetDaysOfTerms(CDataObjs(term)).IsEmpty())
            return term.GetTextFor(kPropName) + L":\n" + kTermWithoutDaysText + L"\n" + kTermDatesText;
    }
    return GetPhrase(kPhraseNothingSelected);
}

// Writes headers, bands, hidden lines and rules, but no activity cells of the body. The order of
// the calls matters, because later steps build on the counts and units set by earlier ones.
void CVantorGridFiller::Fill()
{
    const CString message = GetMessage();
    // Called with an empty message too, which switches off a text left from an earlier fill. With
    // a message the rest of the grid stays as it was.
    m_grid.SetEmptyText(!message.IsEmpty(), message);
    if (!message.IsEmpty())
        return;
    // One name of five or more characters lets all object headers wrap: "10B" with "Smith" gives
    // false. FillObjectHeader reads the result, so it has to be settled before the loop.
    m_shortObjectNames = true;
    for (int i = 0; i < m_browse.m_objects.GetCount() && m_shortObjectNames; ++i)
        m_shortObjectNames = m_browse.m_objects.GetPtrAt(i)->GetTextFor(kPropName).GetLength() < kWrappingLength;
    // Counts come before any cell, because the spans below address rows and columns up to these
    // counts.
    LayOutCounts();
    FillCorner();
    for (int day = 0; day < m_layout.GetDayCount(); ++day) {
        FillDayHeader(day);
        for (int object = 0; object < m_layout.GetObjectCount(); ++object) {
            // In codes 0 and 1 the objects are repeated inside each day; in the others one set of
            // object headers, written with the first day, serves all days.
            if (m_code <= 1 || day == 0)
                FillObjectHeader(day, object);
            // Period headers are written once for the whole grid in codes 0 and 1, once per day in
            // codes 2 and 3, and once per object in the rest. With 5 days and 3 objects that makes
            // 1, 5 or 3 sets.
            const bool periodsHere = m_code <= 1   ? day == 0 && object == 0
                                     : m_code <= 3 ? object == 0
                                                   : day == 0;
            if (periodsHere) {
                FillPeriodHeaders(day, object);
                // Follows the period headers, since they give the lines the minutes against which
                // the time scale line is measured.
                if (HasTwoLinePeriodHeader(m_browse))
                    FillTimeScaleLine(day, object);
            }
            FillBands(day, object);
        }
    }
    // A single object heads every day block.
    if (m_layout.GetObjectCount() == 1 && m_code <= 1 && m_layout.GetDayCount() > 1) {
        // The loop has put the same object header on each day. Here the first one is stretched
        // from the first day's position to the last day's, along the columns in code 0 and along
        // the rows in code 1.
        int from = 0;
        int to = 0;
        BodyExtent({0, 0, 0}, {m_layout.GetDayCount() - 1, 0, 0}, m_code == 0, from, to);
        const CSpan span = HeaderSpan(CLine::kObject, m_code == 0, from, to);
        const CGridTextCell* const first = m_grid.GetCell(span.first.m_nRow, span.first.m_nCol);
        if (first != nullptr) {
            // A copy is needed because PutHeader replaces the cell that first points to and still
            // reads its argument afterwards.
            const CGridTextCell kept(*first);
            PutHeader(span, kept);
        }
    }
    HidePeriodLines();
    FillTitle();
    SetMergeRules();
}

void CVantorGridFiller::LayOutCounts()
{
    m_grid.SetRowCount(m_layout.GetRowCount());
    m_grid.SetColCount(m_layout.GetColCount());
    m_grid.SetFixedRowCount(m_layout.GetFixedRowCount());
    m_grid.SetFixedColCount(m_layout.GetFixedColCount());
    // A printed single-period table without details runs its second axis by the table's own shape.
    bool second = m_layout.AreSlotsAcross();
    const CSchedLessonArray* const common = CommonPeriods(m_browse).get();
    // Applies just to a printed table whose common list has one entry and whose period details are
    // off. Code 2 with five days then gives true and with one day false; codes 0 to 3 aside, the
    // result is false.
    if (m_browse.m_printed != 0 && !m_view.m_printGridOptions.periodDetails && common != nullptr && common->GetSize() == 1)
        second = m_code == 0 || (m_code == 3 && m_layout.GetObjectCount() > 1) || (m_code == 2 && m_layout.GetDayCount() > 1);
    // The grid counts its orientations from 1 where the layout code counts from 0.
    m_grid.SetUnitsOrientation(m_code + 1, m_layout.AreSlotsAcross(), second);
    m_grid.SetGridLineWidth(1);
    m_grid.SetGridLineColor(IsMonochrome() ? RGB(0, 0, 0) : Theme(kSlotGridLine).GetRgb());
}

void CVantorGridFiller::FillCorner()
{
    // The corner covers all crossings of fixed rows and columns: with 3 fixed rows and 2 fixed
    // columns it runs from (0, 0) to (2, 1).
    const CSpan corner{{0, 0}, {m_layout.GetFixedRowCount() - 1, m_layout.GetFixedColCount() - 1}};
    PutHeader(corner, HeaderCell(kCornerFlags));
}

// Combines the header line's place among the fixed rows or columns with an extent along the body.
// If kObject is the second fixed row, an extent of 2 to 4 gives cells (1, 2) to (1, 4).
CVantorGridFiller::CSpan CVantorGridFiller::HeaderSpan(CLine line, bool inFixedRows, int from, int to) const
{
    const std::vector<CLine>& lines = inFixedRows ? m_layout.GetFixedRows() : m_layout.GetFixedCols();
    const auto first = std::find(lines.begin(), lines.end(), line);
    // A line that this layout lacks gets -1, which PutHeader ignores, so callers need not ask
    // first whether the line exists.
    const int at = first != lines.end() ? static_cast<int>(first - lines.begin()) : -1;
    return inFixedRows ? CSpan{{at, from}, {at, to}} : CSpan{{from, at}, {to, at}};
}

// Gives the range of grid lines between two slots, counted in columns or in rows. With a in column
// 3 and b in column 7 the result is 3 to 7 along the columns; min and max allow the two to come in
// either order.
void CVantorGridFiller::BodyExtent(const CSlot& a, const CSlot& b, bool alongCols, int& from, int& to) const
{
    int rowA = -1;
    int colA = -1;
    int rowB = -1;
    int colB = -1;
    m_layout.GetPosition(a, rowA, colA);
    // A second slot without a place in the layout shrinks the range to the first slot.
    if (!m_layout.GetPosition(b, rowB, colB)) {
        rowB = rowA;
        colB = colA;
    }
    from = alongCols ? std::min(colA, colB) : std::min(rowA, rowB);
    to = alongCols ? std::max(colA, colB) : std::max(rowA, rowB);
}

// Stores a copy of the cell at the start of the span and merges the rest into it. The caller keeps
// its own cell, which must not be the one already stored at that place, because it is read again
// after the replacement.
void CVantorGridFiller::PutHeader(const CSpan& span, const CGridTextCell& cell)
{
    if (span.first.m_nRow < 0 || span.first.m_nCol < 0)
        return;
    m_grid.SetCell(span.first.m_nRow, span.first.m_nCol, new CGridTextCell(cell));
    // A single cell needs no block, and if the grid refuses the merge the first cell still shows
    // the header.
    if (span.first == span.last || !m_grid.MergeCells(span.first, span.last))
        return;
    // The merged block has content of its own, so the cell has to be given to it as well.
    if (CGridBase::CMergedCells* const block = m_grid.FindMergedCells(span.first))
        block->SetCell(&cell);
}

CDataColor CVantorGridFiller::Theme(int slot) const { return CDataColor(slot, m_theme); }

bool CVantorGridFiller::IsMonochrome() const { return m_monochrome; }

// Returns a cell with exactly one inner block in header colours; callers fetch it with GetHead()
// and fill in the text.
CGridTextCell CVantorGridFiller::HeaderCell(DWORD flags) const
{
    CGridTextCell cell;
    cell.m_nFlags = flags;
    CGridInnerTextCell block;
    block.m_bkColors.RemoveAll();
    block.m_bkColors.Add(IsMonochrome() ? CDataColor(kMonochromeHeader) : Theme(kSlotHeaderBackground));
    block.SetTextColor(IsMonochrome() ? CDataColor(static_cast<COLORREF>(0)) : Theme(kSlotHeaderText));
    cell.m_innerCells.AddTail(block);
    return cell;
}

// Lets the view compose the text by the format of the given key. The fields map replaces property
// texts under their FieldKey, which is how dates and slot names get in that the objects do not
// supply. Without options the block keeps its colours and stays without text.
void CVantorGridFiller::ComposeHeader(CGridInnerTextCell& block, int key, const CDataObjs& objects,
                                      const CDataMapPtrToString& fields, int angle, const CDataObj* headerObject) const
{
    if (m_options == nullptr)
        return;
    // The view's composer may colour the block after the objects it shows; saving and restoring
    // the colours keeps the header in its own.
    const CDataColors colors = block.m_bkColors;
    const CDataColor text = block.m_textColor;
    m_view.FillGridCell(m_browse, block, false, nullptr, objects, &m_options->GetFormat(key), &fields, angle, nullptr,
                        headerObject);
    block.m_bkColors = colors;
    block.SetTextColor(text);
}

// Null stands both for a day outside the browse's list and for a day without lessons, so callers
// make one test for the two.
const CSchedLessonArray* CVantorGridFiller::DayList(int day) const
{
    return day >= 0 && day < static_cast<int>(m_browse.m_browseDays.size())
               ? m_browse.m_browseDays[static_cast<size_t>(day)].m_lessons.get()
               : nullptr;
}

// The factor counts line widths in total, so just the surplus is stored: with a width of 1, factor
// 3 adds 2. The larger request wins, which lets day and group headers ask for the same line in
// either order.
void CVantorGridFiller::WidenLineAfter(int line, bool rows, int factor)
{
    const int width = m_grid.GetGridLineWidth();
    const int extra = factor * width - width;
    if (rows)
        m_grid.SetRowExtra(line, std::max(m_grid.GetRowExtra(line, false), extra));
    else
        m_grid.SetColExtra(line, std::max(m_grid.GetColExtra(line, false), extra));
}

void CVantorGridFiller::FillDayHeader(int day)
{
    const CDataObjs& days = m_browse.m_filter.m_days;
    const CDataObj& dayRef = *days.GetPtrAt(day);
    const COleDateTime date = DateOf(dayRef);
    const bool dated = date.GetStatus() == COleDateTime::valid;
    const bool inRows = m_code == 0 || m_code == 2;
    // A day without slots still takes the range of slot 0, so its header has a place.
    const int lastSlot = std::max(m_layout.GetDaySlotCount(day) - 1, 0);
    int from = 0;
    int to = 0;
    // Reaches from the first slot of the first object to the last slot of the last one, which
    // covers the whole day block whether objects lie inside days or days inside objects.
    BodyExtent({day, 0, 0}, {day, lastSlot, m_layout.GetObjectCount() - 1}, inRows, from, to);
    const DWORD side = inRows ? kDayInRows : kDayInCols;
    const int angle = m_code == 1 || m_code == 3 || m_code == 4 ? 90 : -1;
    const int formatKind = COptCellSettings::kKeyDay;

    // The grouping line: the days of one month, or of one week, share a cell.
    if (HasTwoLineDayHeader(m_browse)) {
        // The key for a dated day holds the year too, as in "2024-9", so that the same month of
        // two years does not run together. Generic days are grouped by the name of their parent.
        auto groupOf = [&](int index) {
            const COleDateTime at = DateOf(*days.GetPtrAt(index));
            if (at.GetStatus() != COleDateTime::valid)
                return days.GetPtrAt(index)->GetParent().GetTextFor(kPropName);
            CString month;
            month.Format(L"%d-%d", at.GetYear(), at.GetMonth());
            return month;
        };
        // The first day of a run writes the group's header and the others skip it. With 30
        // September, 1 October and 2 October, day 0 makes a group of one, day 1 makes a group of
        // two and day 2 adds nothing.
        const bool startsGroup = day == 0 || groupOf(day - 1) != groupOf(day);
        if (startsGroup) {
            int last = day;
            while (last + 1 < days.GetCount() && groupOf(last + 1) == groupOf(day))
                ++last;
            int groupFrom = 0;
            int groupTo = 0;
            BodyExtent({day, 0, 0}, {last, std::max(m_layout.GetDaySlotCount(last) - 1, 0), m_layout.GetObjectCount() - 1},
                       inRows, groupFrom, groupTo);
            CGridTextCell cell = HeaderCell(side | kDayGroupLine);
            CDataMapPtrToString fields;
            CDataObjs objects;
            if (dated) {
                // Both the full and the short name are supplied because the user's format decides
                // which of the two properties the header shows.
                fields.GetOrAdd(FieldKey(kPropName, formatKind)) = FormatMonthYear(date, false);
                fields.GetOrAdd(FieldKey(kPropShortOrName, formatKind)) = FormatMonthYear(date, true);
            } else {
                const CDataObj week = dayRef.GetParent();
                fields.GetOrAdd(FieldKey(kPropName, formatKind)) = week.GetTextFor(kPropName);
                fields.GetOrAdd(FieldKey(kPropShortOrName, formatKind)) = week.GetTextFor(kPropShortOrName);
                objects.Add(week);
            }
            ComposeHeader(cell.m_innerCells.GetHead(), formatKind, objects, fields, angle, nullptr);
            PutHeader(HeaderSpan(CLine::kDayGroup, inRows, groupFrom, groupTo), cell);
            // A group of wide day blocks stands apart more than the blocks inside it.
            bool wideBlocks = true;
            // Stays true as long as each day of the group covers more than one line; a single
            // narrow day makes the gap after the group the smaller one.
            for (int member = day; member <= last && wideBlocks; ++member) {
                int memberFrom = 0;
                int memberTo = 0;
                BodyExtent({member, 0, 0},
                           {member, std::max(m_layout.GetDaySlotCount(member) - 1, 0), m_layout.GetObjectCount() - 1},
                           inRows, memberFrom, memberTo);
                wideBlocks = memberTo > memberFrom;
            }
            // The day header asks for factor 2 on this same line further down, and WidenLineAfter
            // keeps the 3. The last group has nothing after it to be set apart from.
            if (last + 1 < days.GetCount())
                WidenLineAfter(groupTo, !inRows, wideBlocks ? 3 : 2);
        }
    }

    CGridTextCell cell = HeaderCell(side | kDayLine);
    CGridInnerTextCell& block = cell.m_innerCells.GetHead();
    CDataMapPtrToString fields;
    CString longText;
    CString shortText;
    // The grouping line already shows the month, so the day's own header gets by with day and
    // weekday.
    if (dated && HasTwoLineDayHeader(m_browse)) {
        longText = FormatDayAndWeekday(date, false);
        shortText = FormatDayAndWeekday(date, true);
    } else if (dated && BrowseHost(m_browse) == kBrowseHostBottomPane) {
        longText = FormatDayAndWeekday(date, false);
        shortText = FormatDayAndWeekday(date, true);
        longText.Replace(L", ", L" ");
        shortText.Replace(L", ", L" ");
    } else if (dated) {
        const CString numeric = FormatDate(date, true, false, false, nullptr);
        longText = numeric + L"\n" + GetWeekdayName(date, false);
        shortText = numeric + L"\n" + GetWeekdayName(date, true);
    } else {
        longText = dayRef.GetTextFor(kPropName);
        shortText = dayRef.GetTextFor(kPropShortOrName);
    }
    CObjSchool* const school = m_view.GetDoc() != nullptr ? m_view.GetDoc()->GetSchool() : nullptr;
    auto* const holidays = school != nullptr ? dynamic_cast<CObjsHolidays*>(school->GetObjs(kKindHoliday)) : nullptr;
    // Each holiday on the date adds a line to both texts. The short text falls back to the full
    // name where a holiday has no short one, so that no blank line appears.
    if (dated && holidays != nullptr) {
        const CDataObjs found = holidays->CollectForDate(date, false);
        for (int i = 0; i < found.GetCount(); ++i) {
            const CDataObj& holiday = *found.GetPtrAt(i);
            const CString name = holiday.GetTextFor(kPropName);
            const CString shortName = holiday.GetTextFor(kPropShortName);
            longText += L"\n" + name;
            shortText += L"\n" + (shortName.IsEmpty() ? name : shortName);
        }
    }
    fields.GetOrAdd(FieldKey(kPropName, formatKind)) = longText;
    fields.GetOrAdd(FieldKey(kPropShortOrName, formatKind)) = shortText;
    ComposeHeader(block, formatKind, CDataObjs(dayRef), fields, angle, &dayRef);
    // Dates do not wrap. A generic day may if its text has at least five characters after
    // breaking: "Day A" qualifies, but "Mo, A" shrinks to four because comma and space become one
    // break.
    LimitWrapping(block, !dated && BrokenIntoLines(longText).GetLength() >= kWrappingLength);
    // Today is circled on the screen alone; a printed table would soon show an outdated mark.
    block.m_bCircled = dated && m_browse.m_printed == 0 && SameDate(date, COleDateTime::GetCurrentTime());
    const CSpan span = HeaderSpan(CLine::kDay, inRows, from, to);
    PutHeader(span, cell);

    // A line between day blocks: always when the blocks are wide, else where the week or year changes.
    if (day + 1 >= days.GetCount())
        return;
    // A block counts as wide when it spans more than one line, or when time is drawn to scale.
    const bool wide = to > from || HasProportionalTime(m_browse);
    const COleDateTime next = DateOf(*days.GetPtrAt(day + 1));
    // Week numbers come round again each year, so the year is compared too. From 31 December to 1
    // January the year alone is enough for a line. Two generic days have no week to compare.
    const bool newWeek = dated && next.GetStatus() == COleDateTime::valid &&
                         (GetWeekOfYear(date) != GetWeekOfYear(next) || date.GetYear() != next.GetYear());
    if (wide || newWeek)
        WidenLineAfter(to, !inRows, 2);
}

void CVantorGridFiller::FillObjectHeader(int day, int object)
{
    const bool inRows = m_code == 0 || m_code == 3 || m_code == 4;
    const int lastSlot = std::max(m_layout.GetDaySlotCount(day) - 1, 0);
    int from = 0;
    int to = 0;
    BodyExtent({day, 0, object}, {day, lastSlot, object}, inRows, from, to);
    // A merged browse shows all its objects as one, so the header is composed from the whole list
    // instead of the object at this index.
    const bool merged = IsMergedBrowse(m_browse);
    const CDataObjs objects = merged ? m_browse.m_objects : CDataObjs(*m_browse.m_objects.GetPtrAt(object));
    CGridTextCell cell = HeaderCell(inRows ? kObjectInRows : kObjectInCols);
    const int angle = m_code == 1 && m_layout.GetObjectCount() == 1 ? 90 : -1;
    ComposeHeader(cell.m_innerCells.GetHead(), COptCellSettings::kKeyObjectTitle, objects, CDataMapPtrToString(), angle,
                  nullptr);
    // When all names are short they stay on one line; otherwise the composed wrapping is kept.
    LimitWrapping(cell.m_innerCells.GetHead(), !m_shortObjectNames);
    PutHeader(HeaderSpan(CLine::kObject, inRows, from, to), cell);
    // With time to scale, object blocks are set apart unless codes 0 or 1 repeat them within
    // several days; there the wider lines are left to the day blocks.
    const bool separated = HasProportionalTime(m_browse) && (m_code > 1 || m_layout.GetDayCount() == 1);
    if (separated && object + 1 < m_layout.GetObjectCount())
        WidenLineAfter(to, !inRows, 2);
}

// Writes one header per slot of the day's list, joins slots of one period, and gives the grid
// lines their minutes when the list is the common one.
void CVantorGridFiller::FillPeriodHeaders(int day, int object)
{
    const CSchedLessonArray* const list = DayList(day);
    if (list == nullptr)
        return;
    const bool inRows = m_layout.AreSlotsAcross();
    const bool timeScale = list->m_kind == CSchedLessonArray::kTimeGrid;
    // Times are shortened when the grid steps by whole hours, such as 60 or 120 minutes. With
    // steps of 30 the full "8:00" stays next to "8:30".
    const bool wholeHours = timeScale && list->m_rowLength > 0 && list->m_rowLength % 60 == 0;
    // Compares the lists themselves, not their contents: the units of a whole line may be set just
    // when the day uses the very list shared by all.
    const bool common = DayList(day) == CommonPeriods(m_browse).get();
    const int formatKind = COptCellSettings::kKeyPeriod;
    const COptFormatTextCell* const format = m_options != nullptr ? &m_options->GetFormat(formatKind) : nullptr;
    const COptFormatTextCellProperty* const endEntry =
        format != nullptr ? format->GetTextCellFormat(kKindPeriod).FindPropertyFormat(kPropPeriodEndTime) : nullptr;
    const bool showsEnd = endEntry != nullptr && endEntry->m_visible;
    // The same name at both ends of the list means that one period fills it, and its header is
    // turned upright in codes 0 and 3.
    const bool upright = !list->IsEmpty() && !(*list)[0].m_strName.IsEmpty() &&
                         (*list)[0].m_strName == (*list)[list->GetSize() - 1].m_strName;
    const int angle = (m_code == 0 || m_code == 3) && upright ? 270 : -1;
    // In codes 2 and 3 each day has its own run of slots and its own count; elsewhere the layout's
    // common count applies.
    const int count = m_code == 2 || m_code == 3 ? m_layout.GetDaySlotCount(day) : m_layout.GetSlotCount();
    const int first = BrowseFirstSlot(m_browse);
    int runStart = -1;
    for (int k = 0; k < count; ++k) {
        // Slot k counts from the first slot shown, while the list counts from its own start: with
        // a first slot of 2, k = 0 reads entry 2. A list that ends early leaves the remaining
        // headers empty.
        const int index = first + k;
        if (index >= list->GetSize())
            break;
        const CSchedLesson& lesson = (*list)[index];
        int from = 0;
        int to = 0;
        BodyExtent({day, k, object}, {day, k, object}, inRows, from, to);
        // The time range replaces the name when the user's period format shows the end time and
        // the entry has both a period and a range text.
        CString text = !lesson.m_period.IsNull() && showsEnd && !lesson.m_strRange.IsEmpty() ? lesson.m_strRange
                                                                                           : lesson.m_strName;
        text = BrokenIntoLines(text);
        if (wholeHours)
            text = WholeHourText(text);
        CGridTextCell cell = HeaderCell(inRows ? kPeriodInRows : kPeriodInCols);
        CGridInnerTextCell& block = cell.m_innerCells.GetHead();
        ShowPeriod(block, lesson, text, angle);
        LimitWrapping(block, !timeScale && text.GetLength() >= kWrappingLength);
        const CSpan span = HeaderSpan(CLine::kPeriodList, inRows, from, from);
        // Slots of one period share one header cell.
        const bool continues = runStart >= 0 && !lesson.m_period.IsNull() &&
                               (*list)[first + runStart].m_strName == lesson.m_strName;
        if (continues) {
            // The run grows slot by slot: names 1, 1, 2 write a header at k = 0, stretch it over 0
            // and 1 at k = 1, and start a new one at k = 2. The head is copied first because
            // PutHeader replaces it.
            int runFrom = 0;
            int runTo = 0;
            BodyExtent({day, runStart, object}, {day, k, object}, inRows, runFrom, runTo);
            const CSpan run = HeaderSpan(CLine::kPeriodList, inRows, runFrom, runTo);
            const CGridTextCell* const head = m_grid.GetCell(run.first.m_nRow, run.first.m_nCol);
            if (head != nullptr) {
                const CGridTextCell kept(*head);
                PutHeader(run, kept);
            }
        } else {
            PutHeader(span, cell);
            // A slot without a period ends the run, so the next slot starts a header of its own
            // even if the names agree.
            runStart = lesson.m_period.IsNull() ? -1 : k;
        }
        // The line's minutes are its units, the day (code 4: the object) in the high word past code 1.
        if (common && lesson.IsValid()) {
            // Keeps equal times of different blocks apart: on day 2, 8:00 is 480 minutes and
            // becomes 2 * 65536 + 480 = 131552. The minutes must fit in the low 16 bits, which a
            // day's 1440 do.
            const int high = m_code == 4 ? object : m_code >= 2 ? day : 0;
            const int start = (high << 16) | lesson.m_start;
            const int end = (high << 16) | lesson.m_end;
            if (inRows)
                m_grid.SetColUnits(from, start, end);
            else
                m_grid.SetRowUnits(from, start, end);
        }
    }
}

// A real period goes through the user's format with the given text as its name. Slots without a
// period, and printed tables with the details off, get the text as a plain label.
void CVantorGridFiller::ShowPeriod(CGridInnerTextCell& block, const CSchedLesson& entry, const CString& text,
                                   int angle) const
{
    const int formatKind = COptCellSettings::kKeyPeriod;
    const bool details = m_browse.m_printed == 0 || m_view.m_printGridOptions.periodDetails;
    if (!entry.m_period.IsNull() && details) {
        CDataMapPtrToString fields;
        fields.GetOrAdd(FieldKey(kPropName, formatKind)) = text;
        ComposeHeader(block, formatKind, CDataObjs(entry.m_period), fields, angle, &entry.m_period);
        return;
    }
    if (m_options == nullptr)
        return;
    CVantorCellLabel label;
    label.browse = &m_browse;
    label.block = &block;
    label.kind = kKindPeriod;
    label.propId = kPropShortOrName;
    label.text = text;
    label.format = &m_options->GetFormat(formatKind);
    label.forcedAngle = angle;
    // This way does not pass through ComposeHeader, which would keep the header's text colour, so
    // the colour is set here.
    label.textColor = IsMonochrome() ? CDataColor(static_cast<COLORREF>(0)) : Theme(kSlotHeaderText);
    m_view.SetCellLabel(label);
}

void CVantorGridFiller::FillTimeScaleLine(int day, int object)
{
    const CDataObj& dayRef = *m_browse.m_filter.m_days.GetPtrAt(day);
    CSchedLessonArrayHold list = CommonTimeScale(m_browse);
    // Where the days lie one after another each day shows its own time scale.
    if ((m_code == 2 || m_code == 3) && m_view.GetDoc() != nullptr) {
        // The day's list is asked for with a copy narrowed to that day; dropping the copy's third
        // lesson array leaves the browse itself unchanged.
        CSchedBrowse dayOnly(m_browse);
        dayOnly.m_filter.m_days = CDataObjs(dayRef);
        dayOnly.m_lessonArrays[2].reset();
        list = CSchedLessons::Hold(m_view.GetDoc()->GetBrowseLessonArray(dayOnly, dayRef, true));
    }
    int first = 0;
    int last = -1;
    const CSchedTime shown(CDataObj(), m_browse.m_filter.m_start, m_browse.m_filter.m_end);
    // FindLessons narrows the list to the hours the browse shows and sets first and last; if none
    // fall within them, the line stays empty.
    if (list == nullptr || !list->FindLessons(shown, first, last))
        return;
    const bool inRows = m_layout.AreSlotsAcross();
    const int count = m_code == 2 || m_code == 3 ? m_layout.GetDaySlotCount(day) : m_layout.GetSlotCount();
    int from = 0;
    int to = 0;
    BodyExtent({day, 0, object}, {day, std::max(count - 1, 0), object}, inRows, from, to);
    int firstRow = -1;
    int firstCol = -1;
    int lastRow = -1;
    int lastCol = -1;
    if (!m_layout.GetPosition({day, 0, object}, firstRow, firstCol) ||
        !m_layout.GetPosition({day, std::max(count - 1, 0), object}, lastRow, lastCol))
        return;
    const CRect line = m_grid.GetRangeUnitsRect(firstRow, firstCol, lastRow, lastCol);
    CGridTextCell cell = HeaderCell(inRows ? kTimeScaleInRows : kTimeScaleInCols);
    // The coloured but empty block becomes a template. The cell's own block is removed, since each
    // period of the scale adds one of its own.
    const CGridInnerTextCell colours = cell.m_innerCells.GetHead();
    cell.m_innerCells.RemoveAll();
    for (int index = first; index <= last; ++index) {
        const CSchedLesson& entry = (*list)[index];
        if (entry.m_period.IsNull() || !entry.IsValid())
            continue;
        CGridInnerTextCell block = colours;
        ShowPeriod(block, entry, entry.m_strName, -1);
        // Each block is placed by its times within the line's rectangle, so several periods of
        // different lengths share one merged header cell.
        block.m_span = m_view.MakeTimeRect(&m_grid, line, entry.m_start, entry.m_end);
        cell.m_innerCells.AddTail(block);
    }
    if (!cell.m_innerCells.IsEmpty())
        PutHeader(HeaderSpan(CLine::kTimeScale, inRows, from, to), cell);
}

// Turns a band into a marker over one object's day: the content is built first, then the
// rectangle, and the marker goes to the row or column of the day.
void CVantorGridFiller::AddBand(int day, int object, const CBand& band)
{
    const CDataObj& dayRef = *m_browse.m_filter.m_days.GetPtrAt(day);
    const CDataObj objectRef = m_browse.m_objects.IsEmpty() ? CDataObj() : *m_browse.m_objects.GetPtrAt(object);
    const CRect line = m_view.GetObjectDayRect(&m_grid, objectRef, dayRef);
    // A negative left edge means that the grid has no rectangle for this object and day, so there
    // is nothing to cover.
    if (line.left < 0)
        return;
    const bool noBackground = band.background.EqualsRgb(CGrfxFormattedTextSection::kNoBackground);
    CGridInnerTextCell content;
    content.m_bkColors.RemoveAll();
    content.SetTextColor(band.textColor);
    // A band with objects is composed by the period format. Its own fields are used if it brings
    // any; otherwise its text stands in for the name.
    if (!band.objects.IsEmpty()) {
        CDataMapPtrToString named;
        named.GetOrAdd(FieldKey(kPropName, COptCellSettings::kKeyPeriod)) = band.text;
        ComposeHeader(content, COptCellSettings::kKeyPeriod, band.objects, band.fields != nullptr ? *band.fields : named,
                      -1, band.objects.GetPtrAt(0));
        content.m_bkColors.RemoveAll();
        // If the fields have blanked out everything the format would show, the band would be an
        // empty box and is left out.
        if (band.skipEmpty && content.IsEmpty())
            return;
    }
    if (!noBackground)
        content.m_bkColors.Add(band.background);
    // Centred bands and bands without objects show their plain text instead, replacing whatever
    // the first text block held.
    if (band.centred || band.objects.IsEmpty()) {
        CString faces = GetPhrase(kPhraseBandFaces);
        // The phrase may list several font faces separated by commas; the first is taken.
        const int comma = faces.Find(L',');
        CGrfxFontDesc desc;
        desc.face = comma > 0 ? faces.Left(comma) : faces;
        // The text grows with the font setting but does not shrink below the base: 120 percent
        // gives 75 + 20 = 95, while 80 percent stays at 75.
        desc.size = kBandFontSize + std::max(g_nFontSizePercent - kNormalFontPercent, 0);
        CGrfxFormattedText& block = content.m_blocks[0];
        block.Clear();
        block.defaultFlags = kCentredPlacement;
        if (!band.text.IsEmpty())
            block.AppendFormattedTextSection(CGrfxFormattedTextSection(
                CString(), band.text, CString(), GetGrfxFontByDesc(desc), band.textColor, 1, 0,
                CDataColor(CGrfxFormattedTextSection::kNoBackground), 1, true, false, false, false));
    }
    int row = -1;
    int col = -1;
    m_layout.GetPosition({day, 0, object}, row, col);
    // A negative start marks a band for the whole day; other bands cover just their own minutes of
    // the line.
    const CRect span = band.start < 0 ? line : m_view.MakeTimeRect(&m_grid, line, band.start, band.end);
    const CGridUnitsMarker marker(band.text, span, content, !band.text.IsEmpty());
    // With slots across, an object's day runs along a row, so the marker belongs to that row;
    // otherwise it belongs to the column.
    if (m_layout.AreSlotsAcross())
        m_grid.AddRowUnitsMarker(row, marker, false);
    else
        m_grid.AddColUnitsMarker(col, marker, false);
}

// Adds the bands of one object's day in the order periods, holidays, closed day.
void CVantorGridFiller::FillBands(int day, int object)
{
    const CDataObj& dayRef = *m_browse.m_filter.m_days.GetPtrAt(day);
    const CDataObj objectRef = m_browse.m_objects.IsEmpty() || IsMergedBrowse(m_browse)
                                   ? CDataObj()
                                   : *m_browse.m_objects.GetPtrAt(object);
    const CDataColor silver = IsMonochrome() ? CDataColor(kMonochromeBandText) : Theme(kSlotBandText);
    // An object over the limit gets the notice as its one band; periods and holidays are left out.
    if (objectRef.m_pObj != nullptr && objectRef.m_pObj->m_activities.GetCount() > kMaxShownActivities) {
        CBand band;
        band.text = GetPhrase(kPhraseTooManyActivities);
        band.background = CDataColor(CGrfxFormattedTextSection::kNoBackground);
        band.textColor = silver;
        band.centred = true;
        AddBand(day, object, band);
        return;
    }
    // Comes before the test for a date, because generic days have periods as well; holidays and
    // terms need a real date.
    FillObjectPeriods(day, object);
    const COleDateTime date = DateOf(dayRef);
    if (date.GetStatus() != COleDateTime::valid || m_view.GetDoc() == nullptr)
        return;
    CObjSchool* const school = m_view.GetDoc()->GetSchool();
    auto* const holidays = school != nullptr ? dynamic_cast<CObjsHolidays*>(school->GetObjs(kKindHoliday)) : nullptr;
    const CDataObjs found = holidays != nullptr ? holidays->CollectForDate(date, false) : CDataObjs();
    for (int i = 0; i < found.GetCount(); ++i) {
        const CDataObj& holiday = *found.GetPtrAt(i);
        CBand band;
        band.text = holiday.GetTextFor(kPropName);
        band.textColor = silver;
        band.objects = CDataObjs(holiday);
        CDataColors colors;
        const auto* const calendarObject = dynamic_cast<const CObjHoliday*>(holiday.m_pObj);
        // A holiday that blocks the day takes the colours of blocked cells, including the text
        // colour, which is passed in to be set. Other holidays get the light band colour.
        if (calendarObject != nullptr && calendarObject->m_blocks)
            m_view.GetBlockedCellColors(&m_browse, nullptr, band.textColor, colors);
        else
            colors.Add(IsMonochrome() ? CDataColor(RGB(255, 255, 255)) : Theme(kSlotBandBackground));
        band.background = colors.IsEmpty() ? Theme(kSlotBandBackground) : colors[0];
        AddBand(day, object, band);
    }
    // A date outside every term of the browse is closed.
    const CDataObjs& terms = m_browse.m_filter.m_terms;
    // A browse without terms sets no bounds, so no date counts as closed.
    if (terms.IsEmpty())
        return;
    for (int i = 0; i < terms.GetCount(); ++i) {
        // One term that contains the day is enough to leave it open.
        if (m_view.GetDaysOfTerms(CDataObjs(*terms.GetPtrAt(i))).Find(dayRef) >= 0)
            return;
    }
    CBand closed;
    CDataColors colors;
    m_view.GetBlockedCellColors(&m_browse, nullptr, closed.textColor, colors);
    closed.background = colors.IsEmpty() ? Theme(kSlotBandBackground) : colors[0];
    // This band has neither text nor objects, so AddBand lays down its background alone.
    AddBand(day, object, closed);
}

// Shows the periods of one object's own day as bands and, without a common list, also gives its
// cells their minutes.
void CVantorGridFiller::FillObjectPeriods(int day, int object)
{
    CVantorDoc* const doc = m_view.GetDoc();
    const CSchedLessonArray* const common = CommonPeriods(m_browse).get();
    // A common list of periods without breaks already says everything in the headers. A merged
    // browse has no single object whose periods could be shown.
    if (doc == nullptr || m_browse.m_objects.IsEmpty() || IsMergedBrowse(m_browse) ||
        (common != nullptr && common->m_kind != CSchedLessonArray::kTimeGrid && !common->HasBreak()))
        return;
    const CDataObj& dayRef = *m_browse.m_filter.m_days.GetPtrAt(day);
    const CDataObj& objectRef = *m_browse.m_objects.GetPtrAt(object);
    // The list is asked for with a copy narrowed to this object and day, and the hold keeps it
    // alive while the bands are built.
    CSchedBrowse own(m_browse);
    own.m_objects = CDataObjs(objectRef);
    own.m_filter.m_days = CDataObjs(dayRef);
    own.m_lessonArrays[2].reset();
    const CSchedLessonArrayHold held = CSchedLessons::Hold(doc->GetBrowseLessonArray(own, dayRef, false));
    const CSchedLessonArray* const list = held.get();
    int first = 0;
    int last = -1;
    const CSchedTime shown(CDataObj(), m_browse.m_filter.m_start, m_browse.m_filter.m_end);
    // A plain time grid holds no periods of the object's own, so there is nothing to draw or to
    // take times from.
    if (list == nullptr || list->m_kind == CSchedLessonArray::kTimeGrid || !list->FindLessons(shown, first, last))
        return;
    const int high = m_code == 4 ? object : m_code >= 2 ? day : 0;
    // Without a common time scale the object's slots take the times of its own periods.
    if (common == nullptr) {
        // Slots past the last period go on from its end. With periods 480-525 and 530-575 and a
        // default length of 45, the third slot gets 575-620 and the fourth 620-665. An invalid
        // entry before the end is skipped and leaves its cell without units.
        int previousEnd = -1;
        // At least one minute, so that the added slots do not end up with no length.
        const int defaultLength = std::max(list->GetAverageLength(), 1);
        for (int k = 0; k < m_layout.GetDaySlotCount(day); ++k) {
            const int index = first + k;
            int start = -1;
            int end = -1;
            if (index <= last && (*list)[index].IsValid()) {
                start = (*list)[index].m_start;
                end = (*list)[index].m_end;
            } else if (index > last && previousEnd >= 0) {
                start = previousEnd;
                end = previousEnd + defaultLength;
            }
            if (start < 0)
                continue;
            previousEnd = end;
            int row = -1;
            int col = -1;
            if (!m_layout.GetPosition({day, k, object}, row, col))
                continue;
            // The line that carries the units comes first in both calls: row and column for slots
            // across, column and row otherwise. The high word must match the one used in
            // FillPeriodHeaders.
            if (m_layout.AreSlotsAcross())
                m_grid.SetCellColUnits(row, col, (high << 16) | start, (high << 16) | end);
            else
                m_grid.SetCellRowUnits(col, row, (high << 16) | start, (high << 16) | end);
        }
    }
    const CSchedLessonArray* const dayList = DayList(day);
    // The header line next to the bands is the time scale when there are two period lines, else
    // the day's own list. What it shows decides below which fields the bands can omit.
    const CSchedLessonArray* const beside = HasTwoLinePeriodHeader(m_browse) ? CommonTimeScale(m_browse).get() : dayList;
    // Shared means that this very list also supplies the headers, so its names need not be
    // repeated in the bands.
    const bool shared = list == common || list == dayList;
    const bool periodsList = dayList != nullptr && dayList->m_kind != CSchedLessonArray::kTimeGrid;
    for (int index = first; index <= last; ++index) {
        const CSchedLesson& entry = (*list)[index];
        if (!entry.IsValid())
            continue;
        CObj* const period = entry.m_period.m_pObj;
        const bool colored = period != nullptr && period->HasColor();
        const COLORREF rgb = colored ? static_cast<COLORREF>(period->m_color) : 0;
        // White and black count as no colour: as tints they would not stand out, so they are
        // handled like an uncoloured period.
        const bool plain = !colored || rgb == RGB(255, 255, 255) || rgb == RGB(0, 0, 0);
        // Periods of the list every line shares show only where their colour stands out or they are
        // hidden.
        if (shared && plain && !entry.m_isBreak)
            continue;
        CBand band;
        band.text = shared && !entry.m_isBreak ? CString() : entry.m_strName;
        // A named period in black or white lies on white. Other colours are lightened so that the
        // text stays readable on them.
        const bool white = !colored || (plain && !band.text.IsEmpty());
        CDataColor color(white ? RGB(255, 255, 255) : rgb);
        if (!white)
            color.Lighten(kBandLightening);
        band.background = IsMonochrome() ? CDataColor(RGB(255, 255, 255)) : color;
        band.textColor = !colored ? (IsMonochrome() ? CDataColor(kMonochromeBandText) : Theme(kSlotBandText))
                                  : color.GetContrastColor();
        // Breaks without a colour of their own need a visible ground. With the flag set they look
        // like blocked cells; otherwise the ground is a lighter tint of the text colour, which is
        // why the text colour is settled first.
        if (entry.m_isBreak && white && entry.m_breakFlag) {
            CDataColors blocked;
            m_view.GetBlockedCellColors(&m_browse, nullptr, band.textColor, blocked);
            band.background = blocked.IsEmpty() ? Theme(kSlotBandBackground) : blocked[0];
        } else if (entry.m_isBreak && white) {
            band.background = band.textColor;
            band.background.Lighten(kBandLightening);
        }
        band.start = entry.m_start;
        band.end = entry.m_end;
        band.skipEmpty = periodsList;
        // What the period header beside the band shows already the band leaves out.
        CDataMapPtrToString fields;
        // Moves from the object's list to the header's: if the object's shown periods start at
        // entry 1 and the browse's first slot is 0, entry 2 lies beside slot 1. The times are
        // compared as well, since the same slot may run at different hours.
        const int slot = index - first + BrowseFirstSlot(m_browse);
        if (beside != nullptr && slot < beside->GetSize() && (*beside)[slot].m_start == entry.m_start &&
            (*beside)[slot].m_end == entry.m_end) {
            // GetOrAdd is called for its effect alone: it leaves an empty text under the key, and
            // that text takes the place of the property's value.
            for (const int id : {kPropFirstStartTime, kPropPeriodEndTime, kPropRangeLength, kPropRangeLengthText})
                fields.GetOrAdd(FieldKey(id, COptCellSettings::kKeyPeriod));
            if ((*beside)[slot].m_strName == entry.m_strName && !entry.m_isBreak)
                fields.GetOrAdd(FieldKey(kPropName, COptCellSettings::kKeyPeriod));
        }
        if (!entry.m_period.IsNull()) {
            band.objects = CDataObjs(entry.m_period);
            // The band just points to the map, so AddBand must be called before this pass of the
            // loop ends.
            band.fields = &fields;
        }
        AddBand(day, object, band);
    }
}

// Hides a slot's lines when no day has a lesson period in it, judged by the day lists and not by
// the activities placed there.
void CVantorGridFiller::HidePeriodLines()
{
    const int first = BrowseFirstSlot(m_browse);
    // Days may have more slots than the common count, so the longest day sets the range to check.
    int slots = m_layout.GetSlotCount();
    for (int day = 0; day < m_layout.GetDayCount(); ++day)
        slots = std::max(slots, m_layout.GetDaySlotCount(day));
    for (int k = 0; k < slots; ++k) {
        bool listed = false;
        bool shown = false;
        for (int day = 0; day < m_layout.GetDayCount() && !shown; ++day) {
            const CSchedLessonArray* const list = DayList(day);
            if (list == nullptr)
                continue;
            listed = true;
            // One day with a period that is not a break keeps the slot for all days. A slot that
            // is a break on each day, or lies past the end of each list, is hidden.
            shown = first + k < list->GetSize() && !(*list)[first + k].m_isBreak;
        }
        // If no day has a list there is nothing to judge by, and the line stays.
        if (!listed || shown)
            continue;
        for (int day = 0; day < m_layout.GetDayCount(); ++day) {
            // The slot may lie on a different line for each day and object, so each position is
            // looked up and hidden.
            for (int object = 0; object < std::max(m_layout.GetObjectCount(), 1); ++object) {
                int row = -1;
                int col = -1;
                if (!m_layout.GetPosition({day, k, object}, row, col))
                    continue;
                if (m_layout.AreSlotsAcross())
                    m_grid.SetColHidden(col, true);
                else
                    m_grid.SetRowHidden(row, true);
            }
        }
    }
}

void CVantorGridFiller::FillTitle()
{
    // Without columns beyond the fixed ones the title's span would end before it starts.
    if (m_browse.m_subtitle.IsEmpty() || m_layout.GetColCount() <= m_layout.GetFixedColCount())
        return;
    CGridTextCell cell = HeaderCell(kTitleFlags);
    CGridInnerTextCell& block = cell.m_innerCells.GetHead();
    if (m_options != nullptr) {
        CVantorCellLabel label;
        label.browse = &m_browse;
        label.block = &block;
        label.kind = BrowseKind(m_browse);
        label.propId = kPropShortOrName;
        label.text = m_browse.m_subtitle;
        label.format = &m_options->GetFormat(COptCellSettings::kKeyObjectTitle);
        label.textColor = block.m_textColor;
        m_view.SetCellLabel(label);
    }
    // The title takes the top row from the first body column to the last and leaves the corner
    // alone.
    PutHeader({{0, m_layout.GetFixedColCount()}, {0, m_layout.GetColCount() - 1}}, cell);
}

// Works out the merge bits from the cell settings and the screen options. Without options just the
// basic rule holds.
void CVantorGridFiller::SetMergeRules()
{
    int rules = kMergeAlways;
    if (m_options != nullptr) {
        const COptCellSwitches& switches = m_options->m_switches;
        const COptFormatTextCellProperty* const number =
            m_options->GetFormat(COptCellSettings::kKeyCell).GetTextCellFormat(kKindCell).FindPropertyFormat(kPropCellSeqNum);
        // Consecutive cells stay apart when the format shows the cell's sequence number, as a
        // merged cell has room for one number only.
        if (switches.mergeConsecutiveLessonCells != 0 && (number == nullptr || !number->m_visible))
            rules |= kMergeConsecutive;
        COpts* const opts = m_view.GetDoc() != nullptr ? dynamic_cast<COpts*>(m_view.GetDoc()->GetOptions()) : nullptr;
        const COptMiscOptions* const screen = opts != nullptr ? opts->GetModeSettings(false) : nullptr;
        // The option to split cells turns off the four rules below but not the one for consecutive
        // cells. Missing screen settings count as not split.
        if (screen == nullptr || !screen->m_splitCells) {
            if (switches.mergeSetCells != 0)
                rules |= kMergeSets;
            if (switches.mergeSubjectCells != 0)
                rules |= kMergeSubjects;
            // Without an objects bar the value 127 has all seven low bits set, so both activity
            // types tested next count as shown.
            const int filter = m_view.m_pObjectsBar != nullptr ? m_view.m_pObjectsBar->GetActivitiesTypeFilter() : 127;
            if (switches.mergeExtracurricularCells != 0 && (filter & kCurricularFilter) != 0 &&
                (filter & kExtracurricularFilter) != 0)
                rules |= kMergeExtracurricular;
            // Merging an activity across objects needs at least two of them side by side; a merged
            // browse shows them as one.
            if (switches.mergeActivityCells != 0 && m_browse.m_objects.GetCount() > 1 && !IsMergedBrowse(m_browse))
                rules |= kMergeActivities;
        }
    }
    m_grid.m_nMergeRules = rules;
}
