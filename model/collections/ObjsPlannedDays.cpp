/*
 * Keeps the planned days together with their weeks, terms, holidays and the month and year
 * headings, and finds the day that applies to a date. A term with a length has its days rotated
 * onto the calendar by RotateOntoDate; otherwise a dated day is made for that one date, inside a
 * dated week of a special dates term. Loading builds terms, weeks and days from one XML part. Tree
 * rows matter beyond display: days are counted, collected and rotated from m_tree, so these
 * methods need it filled.
 */
#include "model/collections/ObjsPlannedDays.h"

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObjServices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/LeadingNumber.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjDay.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/collections/ObjsSchemaRows.h"
#include "model/dates/CalendarDates.h"
#include "model/dates/DateTexts.h"
#include "model/dates/WeekdayChoices.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjTreeDocument.h"
#include "model/seams/ObjViewsNotifier.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <cwctype>
#include <utility>
#include <vector>

namespace {

constexpr int kDayWeekFlags = 1;
constexpr UINT kTermPhrase = 3886;
constexpr UINT kWeekPhrase = 3671;
constexpr UINT kDatesPhrase = 3866;
constexpr int kDaysInWeek = 7;
// The dates in the ids of the dated days and weeks.
constexpr LPCTSTR kDatedIdDate = L"%d-%m-%Y";

CString DatedIdPrefix(bool changes)
{
    return changes ? L"changes-" : L"planned-";
}

constexpr CObjsSchemaRow kPlannedDaySchemaRows[] = {
    {kPropName, L"name", 1772, 0, 5946, L"N", -1, 0, L"100%"},
    {kPropShortName, L"short", 1773, 0, 5947, L"k", -1, 0, L""},
    {kPropParents, L"week", 3671, 0, 5956, L"w", kKindWeek, kDayWeekFlags, L""},
    {kPropDayWeekdays, L"weekday", 5320, 0, 5957, L"v", -1, 0, L""},
    {kPropSameDayAs, L"srcday", 6265, 0, 6267, L"d", kKindDay, 0, L""},
    {kPropCultureDate, L"culturedate", 6084, 0, 0, L"", -1, 0, L""},
};

const wchar_t kTermTag[] = L"y";
const wchar_t kWeekTag[] = L"w";
const wchar_t kDayTag[] = L"d";
const wchar_t kDatedAttribute[] = L"dates";
const wchar_t kOlderIdAttribute[] = L"i";

const COleDateTimeSpan kOneDay(1, 0, 0, 0);

// Whether an element of the part stands for something dated, which is made again and never read.
bool IsDatedElement(CDataXml::xml_node element)
{
    const LPCTSTR dated = element.find_attribute(kDatedAttribute).value_or_null();
    // A missing attribute and one whose number is 0 both count as undated.
    return dated != nullptr && ReadLeadingInt(dated) != 0;
}

// An element with identifier 7 gives "w7" for the prefix "w"; without the attribute the prefix
// alone is the identifier.
CString OlderId(const wchar_t* prefix, CDataXml::xml_node element)
{
    const LPCTSTR id = element.find_attribute(kOlderIdAttribute).value_or_null();
    return CString(prefix) + (id != nullptr ? id : L"");
}

// The live planned days below the node, in tree order.
std::vector<CObjPlannedDay*> DaysBelow(const CDataTreeNode* node)
{
    std::vector<CObjPlannedDay*> days;
    for (const CDataTreeNode* below = node->GetFirstChild(); below != nullptr; below = below->GetNextNode(node, true, false)) {
        CObj* obj = below->GetItem().GetItemObject();
        if (obj != nullptr && obj->m_kind == kKindDay && !obj->IsDeleted())
            days.push_back(static_cast<CObjPlannedDay*>(obj));
    }
    return days;
}

// A row that keeps only the texts of its object: a heading.
void MakeHeading(CDataTreeNode* node)
{
    CDataTreeItem& item = node->GetItem();
    // The object must forget this row before the row forgets the object, or it would keep a
    // pointer to a row that no longer shows it.
    if (CObj* obj = item.GetItemObject())
        obj->m_treeNodes.Remove(node);
    item.SetObject(nullptr);
    item.SetFlag(CDataTreeItem::kObjectItem, false);
}

}  // namespace

// Reads the part "D": terms holding weeks holding days, or the older layout, whose elements stand for
// a term or a week where none was read.
class CObjsPlannedDays::CPartReader {
public:
    explicit CPartReader(CObjsPlannedDays& days) : m_days(days) {}

    // Term and week are copies owned by this level, and ReadChild takes them by reference. A term
    // or week made up for an older element therefore serves the siblings that follow it, but does
    // not leak into the level above.
    void ReadLevel(CDataXml::xml_node parent, CObjSemester* term, CObjPlannedWeek* week)
    {
        for (unsigned i = 0; i < parent.child_count(); ++i) {
            const CDataXml::xml_node child = parent.child_at(i);
            if (child.kind() == CDataXml::node_element)
                ReadChild(child, term, week);
        }
    }

    // The days name other days only once every day exists.
    void ReadSameDays()
    {
        CObjPropertyInfo* row = m_days.m_infos.Find(kPropSameDayAs);
        if (row == nullptr)
            return;
        // A second pass over the elements kept by the first, since a day may refer to one that
        // stands later in the part.
        for (const auto& [day, element] : m_read)
            day->ReadXmlProperty(element, row);
    }

private:
    void ReadChild(CDataXml::xml_node child, CObjSemester*& term, CObjPlannedWeek*& week)
    {
        if (term == nullptr) {
            if (child.name_equals(kTermTag)) {
                auto* read = new CObjSemester();
                read->ReadXml(child);
                m_days.m_terms.Add(read, false, nullptr, false);
                ReadLevel(child, read, week);
                return;
            }
            // The made-up term goes into the caller's variable and the same element is tried
            // again, now as a week or day. An older element with identifier 7 that is not a week
            // thus yields a term "s7" and a week "w7" before its day is read.
            term = MakeOlderTerm(child);
            ReadChild(child, term, week);
        } else if (week == nullptr) {
            if (child.name_equals(kWeekTag)) {
                // Skipping the dated week here also skips the days inside it.
                if (IsDatedElement(child))
                    return;
                auto* read = new CObjPlannedWeek(term->m_selfRef);
                read->ReadXml(child);
                m_days.m_weeks.Add(read, false, nullptr, false);
                ReadLevel(child, term, read);
                return;
            }
            // No week encloses this element, so one is made up and the element is tried once more,
            // now as a day.
            week = new CObjPlannedWeek(term->m_selfRef);
            week->m_strId = OlderId(L"w", child);
            week->m_strName = GetDataPhrase(kWeekPhrase);
            m_days.m_weeks.Add(week, false, nullptr, false);
            ReadChild(child, term, week);
        } else if (child.name_equals(kDayTag) && !IsDatedElement(child)) {
            auto* day = new CObjPlannedDay(week->m_selfRef);
            day->ReadXml(child);
            m_days.Add(day, false, nullptr, false);
            m_read.emplace_back(day, child);
        }
    }

    CObjSemester* MakeOlderTerm(CDataXml::xml_node element)
    {
        auto* term = new CObjSemester();
        term->m_strId = OlderId(L"s", element);
        term->m_strName = GetDataPhrase(kTermPhrase);
        m_days.m_terms.Add(term, false, nullptr, false);
        // The made-up term is added first, and the dates term follows only if none exists, so
        // several older terms share a single one.
        if (m_days.FindDatesTerm(false) == nullptr)
            m_days.AddDatesTerm(kTermPhrase, false);
        return term;
    }

    CObjsPlannedDays& m_days;
    std::vector<std::pair<CObjPlannedDay*, CDataXml::xml_node>> m_read;
};

CObjsPlannedDays::CObjsPlannedDays(CObjInstitution* school)
    : CObjs(school, kKindDay, L"D", L"d"),
      m_weeks(school, *this),
      m_months(school),
      m_years(school),
      m_terms(school, *this),
      m_holidays(school, *this)
{
    // The rows must exist before the Find calls below, whose results are used without a test for
    // null.
    AddSchemaRows(*this, kPlannedDaySchemaRows);
    m_infos.Find(kPropDayWeekdays)->m_pChoices = &g_WeekdayChoices;
    m_infos.Find(kPropSameDayAs)->m_bEnabled = false;
    CObjPropertyInfo& cultureDate = *m_infos.Find(kPropCultureDate);
    cultureDate.m_bExcluded = true;
    cultureDate.m_bReadOnly = true;
    // The weeks also have rows in the days' tree, so that tree joins the list of trees of their
    // collection.
    m_weeks.m_trees.Add(&m_tree);
    m_weeks.m_pTermsTree = &m_terms.m_tree;
}

CObjsPlannedDays::~CObjsPlannedDays()
{
    RemoveAll();
}

void CObjsPlannedDays::RemoveAll()
{
    // Every row goes while every object is still there, so that no row is refreshed from one gone.
    for (CObjs* objs : {static_cast<CObjs*>(this), static_cast<CObjs*>(&m_weeks), static_cast<CObjs*>(&m_terms)}) {
        // GetNext moves the position on before the object leaves its trees; the list itself stays
        // whole until the removals below.
        for (POSITION pos = objs->m_list.GetHeadPosition(); pos != nullptr;)
            objs->m_list.GetNext(pos)->RemoveFromTrees(false);
    }
    // The base version is named outright, as a plain call would come back to this method without
    // end. Days go before the weeks, and weeks before the terms that hold them.
    CObjs::RemoveAll();
    m_pHolidaysItem = nullptr;
    m_weeks.RemoveAll();
    m_terms.RemoveAll();
    m_months.RemoveAll();
    m_years.RemoveAll();
}

void CObjsPlannedDays::LoadXml(CDataContainerFile& container)
{
    RemoveAll();
    // The reader keeps elements of this part for its second pass, so the part is declared first
    // and outlives the reader.
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    CPartReader reader(*this);
    reader.ReadLevel(part.GetRootElement(), nullptr, nullptr);
    reader.ReadSameDays();
    // Clearing comes last, so a mark set while reading does not leave the freshly loaded part
    // counted as changed.
    ClearModified();
}

void CObjsPlannedDays::SaveXml(CDataContainerFile& container)
{
    // The three collections share one part, so a change in one of them writes all of it again.
    if (!IsModified() && !m_weeks.IsModified() && !m_terms.IsModified())
        return;
    CDataMemoryXml part;
    // The terms hold their weeks, and those their days, each as far as it is stored.
    m_terms.WriteXmlItems(part.CreateRoot(m_strTag));
    container.WriteXml(part, CString());
    // The marks are dropped after the write, so an exception from it leaves them standing and the
    // next save tries again.
    ClearModified();
}

void CObjsPlannedDays::ClearModified()
{
    SetModified(false);
    m_weeks.SetModified(false);
    m_terms.SetModified(false);
}

// The same terms fill three trees to different depths: m_tree without a filter on kinds, the
// weeks' tree with terms and weeks, the terms' tree with terms alone. CountDays subtracts one from
// another, so the trees have to be filled together.
void CObjsPlannedDays::RefillExtraTrees()
{
    CDataArrMap<int> termsAndWeeks;
    termsAndWeeks.AddValues(kKindTerm, kKindWeek);
    CDataArrMap<int> termsOnly;
    termsOnly.Add(kKindTerm);
    m_terms.FillTreeLevel(&m_tree, nullptr, nullptr, nullptr, true, false);
    m_terms.FillTreeLevel(&m_weeks.m_tree, nullptr, nullptr, &termsAndWeeks, true, false);
    m_terms.FillTreeLevel(&m_terms.m_tree, nullptr, nullptr, &termsOnly, true, false);
    m_holidays.FillTreeLevel(&m_holidays.m_tree, nullptr, nullptr, nullptr, true, false);
    // Forgetting the remembered row makes MakeHolidaysItem insert a new one. Without holidays none
    // is inserted.
    m_pHolidaysItem = nullptr;
    if (m_holidays.m_list.IsEmpty())
        return;
    CDataTreeNode* group = MakeHolidaysItem();
    for (POSITION pos = m_holidays.m_list.GetHeadPosition(); pos != nullptr;) {
        if (CDataTreeNode* node = m_tree.InsertObjectItem(m_holidays.m_list.GetNext(pos), group, TVI_LAST, false))
            UpdateItem(&m_tree, node);
    }
    UpdateItem(&m_tree, group);
}

void CObjsPlannedDays::InitColumns(CDataTree* tree)
{
    CObjs::InitColumns(tree);
    if (tree == &m_tree) {
        CDataArrMap<int> dates;
        dates.AddValues(kPropStartDate, kPropEndDate);
        // The terms supply the start and end date columns, as days have no such rows in their own
        // schema. UpdateItem looks for them at positions 1 and 2.
        m_terms.BuildColumns(tree, false, &dates);
    }
}

void CObjsPlannedDays::UpdateItem(CDataTree* tree, CDataTreeNode* node)
{
    CObjs::UpdateItem(tree, node);
    CObj* obj = node != nullptr ? node->GetItem().GetItemObject() : nullptr;
    if (obj == nullptr)
        return;
    CDataTreeItem& item = node->GetItem();
    const bool spanDates = tree->GetColumnCount() > 1 && tree->GetColumn(1)->property == kPropStartDate;
    // Week and day names run across the date columns beside them: 2 when start and end dates
    // follow the name, 1 when only the start date does, 0 otherwise.
    const int span = !spanDates ? 0 : tree->GetColumnCount() > 2 && tree->GetColumn(2)->property == kPropEndDate ? 2 : 1;
    switch (obj->m_kind) {
    case kKindTerm:
        item.SetCellBold(true, 0);
        if (static_cast<CObjSemester*>(obj)->m_isDatesTerm)
            tree->SetHidden(node, true);
        else if (!m_deleted)
            tree->SetExpanded(node, true);
        break;
    case kKindWeek:
        item.SetCellBold(true, 0);
        if (static_cast<CObjPlannedWeek*>(obj)->m_isDated)
            tree->SetHidden(node, true);
        else if (!m_deleted)
            tree->SetExpanded(node, true);
        item.SetCellSpan(0, static_cast<BYTE>(span));
        break;
    case kKindDay:
        // Dated days stay hidden among the planned ones and show in the calendar tree, which is
        // built from them.
        if (static_cast<CObjDay*>(obj)->IsDated() && tree->GetId() != CObjSemester::kCalendarTreeId)
            tree->SetHidden(node, true);
        item.SetCellSpan(0, static_cast<BYTE>(span));
        break;
    case kKindHoliday:
        // A holiday row that arrives at the top level moves under the shared holidays row. Its
        // parent is then no longer the root, so a later refresh does not move it again.
        if (tree == &m_tree && node->GetParent() == m_tree.GetRoot()) {
            CDataTreeNode* group = MakeHolidaysItem();
            m_tree.MoveNode(node, group, TVI_LAST);
            UpdateItem(&m_tree, group);
        }
        break;
    case kKindCollection:
        if (node == m_pHolidaysItem) {
            for (int i = 0; i < tree->GetColumnCount(); ++i)
                item.SetCellBold(true, i);
            const bool empty = node->GetFirstChild() == nullptr;
            // The shared row is hidden while it has no holidays, and opened again when it has
            // some. The refresh after each move above brings it here.
            tree->SetHidden(node, empty);
            if (!empty)
                tree->SetExpanded(node, true);
        }
        break;
    default:
        break;
    }
}

CDataTreeNode* CObjsPlannedDays::MakeHolidaysItem()
{
    // Created on first need and remembered, so the holidays gather under one row at the top of the
    // tree.
    if (m_pHolidaysItem == nullptr)
        m_pHolidaysItem = m_tree.InsertObjectItem(&m_holidays, nullptr, TVI_FIRST, false);
    return m_pHolidaysItem;
}

void CObjsPlannedDays::FillTree(CDataTree* tree)
{
    if (tree->GetId() == CObjSemester::kCalendarTreeId)
        FillCalendarTree(tree, tree->GetTopLevelObjects());
    else
        CObjs::FillTree(tree);
}

void CObjsPlannedDays::OnItemHidden(CDataTree* tree, CDataTreeNode* node, bool hidden)
{
    CObjs::OnItemHidden(tree, node, hidden);
    const CObj* obj = node->GetItem().GetItemObject();
    if (hidden && tree == &m_tree && obj != nullptr && obj->m_kind == kKindWeek)
        tree->SetExpanded(node, false);
}

bool CObjsPlannedDays::OnBeforeSort(CDataTree* tree, int column, CDataTreeCompare compare, bool* ascending, bool quiet,
                                    const RECT* questionRect)
{
    const CDataTreeColumn* shown = tree->GetColumn(column);
    // Only date columns can be sorted, and the direction is forced to ascending even if the caller
    // asked for the reverse.
    if (shown == nullptr || GetPropertyValueType(shown->property) != PROP_TYPE_DATE)
        return false;
    if (ascending != nullptr)
        *ascending = true;
    return CObjs::OnBeforeSort(tree, column, compare, ascending, quiet, questionRect);
}

void CObjsPlannedDays::OnAfterSort(CDataTree* tree, int column, CDataTreeCompare compare, bool ascending, bool quiet,
                                   const RECT* questionRect)
{
    CObjs::OnAfterSort(tree, column, compare, ascending, quiet, questionRect);
    // The order of the rows carries meaning: RotateOntoDate takes the days in tree order, so a
    // sort can change which day falls on a date. The document and the views are told for that
    // reason.
    if (CObjTreeDocument* document = GetCurrentTreeDocument()) {
        CDataArrMap<int> changed;
        changed.Add(kKindDay);
        document->OnKindsChanged(changed);
    }
    NotifyViews(kOpRefreshViews, {});
}

bool CObjsPlannedDays::HasDays()
{
    return CountDays() > 0;
}

int CObjsPlannedDays::CountDays()
{
    // Counts by subtraction, without visiting rows. With 1 term, 2 weeks, 10 days and 3 holidays
    // m_tree has 17 rows, counting the shared holidays row; 17 less 3 for the weeks' tree and 3 +
    // 1 for the holidays leaves 10.
    const int holidays = m_holidays.m_tree.GetRoot()->GetDescendantCount();
    return m_tree.GetRoot()->GetDescendantCount() - m_weeks.m_tree.GetRoot()->GetDescendantCount()
        - (holidays > 0 ? holidays + 1 : 0);
}

CDataObjs CObjsPlannedDays::CollectDays()
{
    // Deleted days are left out here, while CountDays counts rows whatever the state of their
    // objects.
    const std::vector<CObjPlannedDay*> live = DaysBelow(m_tree.GetRoot());
    CDataObjs days;
    days.Reserve(static_cast<int>(live.size()));
    for (CObjPlannedDay* day : live)
        days.Add(day->m_selfRef);
    return days;
}

// 5 March 2024 gives "planned-05-03-2024-date", or the same with "changes" in front.
// ParseDatedDayId reads this form back, so the two must change together.
CString CObjsPlannedDays::FormatDatedDayId(const COleDateTime& date, bool changes)
{
    return DatedIdPrefix(changes) + date.Format(kDatedIdDate) + L"-date";
}

bool CObjsPlannedDays::ParseDatedDayId(const CString& text, COleDateTime& date, bool& changes)
{
    const bool planned = text.Left(7) == L"planned";
    if (text.Right(4) != L"date" || (!planned && text.Left(7) != L"changes"))
        return false;
    // The fields are read in place: splitting into a list would drop a day equal to its month.
    std::array<int, 3> dayMonthYear{};
    // Both leading words have seven letters, so the first dash stands at index 7. Each turn of the
    // loop expects a dash and a digit, then reads one number: "changes-5-3-2024-date" gives 5, 3
    // and 2024.
    const wchar_t* field = static_cast<LPCTSTR>(text) + 7;
    for (int& value : dayMonthYear) {
        if (*field != L'-' || !std::iswdigit(field[1]))
            return false;
        value = ReadLeadingInt(++field);
        while (std::iswdigit(*field))
            ++field;
    }
    if (std::wcscmp(field, L"-date") != 0)
        return false;
    date = COleDateTime(dayMonthYear[2], dayMonthYear[1], dayMonthYear[0], 0, 0, 0);
    changes = !planned;
    // The date and the changes flag are already written here, so on false the caller must not use
    // them.
    return IsValidDate(date);
}

CDataObjs CObjsPlannedDays::ParseDayList(const CString& text, bool create, bool anyKind)
{
    CDataObjStrs parts;
    parts.FromText(text, 0, 0, false, false);
    CDataObjs days;
    days.SetFlags(parts.GetFlags());
    for (int i = 0; i < parts.GetCount(); ++i) {
        const CString& part = parts.GetPtrAt(i)->m_strText;
        const CDataObj stored(part, anyKind ? -1 : kKindDay);
        COleDateTime date;
        bool changes = false;
        // An identifier of an existing object wins; otherwise the text is tried as a dated day. A
        // part that is neither is dropped without notice, so the result can be shorter than the
        // text.
        if (stored.IsSet())
            days.Add(stored);
        else if (ParseDatedDayId(part, date, changes)) {
            const CDataObj dated = GetDatedDay(date, changes, create);
            if (dated.IsSet())
                days.Add(dated);
        }
    }
    return days;
}

CDataObj CObjsPlannedDays::GetDatedDay(const COleDateTime& date, bool changes, bool create, CDataObj* madeInWeek)
{
    const CString id = FormatDatedDayId(date, changes);
    // Looking up first keeps one object per date and sort of day, however often it is asked for.
    if (CObj* found = GetDataObjServices().FindObject(id, -1))
        return found->m_selfRef;
    if (!create)
        return CDataObj();
    const CDataObj week = GetDatedWeek(date, changes, true);
    if (!week.IsSet())
        return CDataObj();
    // Written only when a day is about to be made; for a day that was found, the caller's object
    // stays as it was.
    if (madeInWeek != nullptr)
        *madeInWeek = week;
    return MakeDatedDay(date, changes, week, id);
}

CDataObj CObjsPlannedDays::MakeDatedDay(const COleDateTime& date, bool changes, const CDataObj& week, const CString& id)
{
    CObjs* owner = changes ? m_pSchool->GetObjs(kKindChangesDay) : this;
    if (owner == nullptr)
        return CDataObj();
    CObjDay* day = nullptr;
    if (changes) {
        day = new CObjChangesDay(week);
    } else {
        auto* planned = new CObjPlannedDay(week);
        // The planned day recurs on the weekday of its own date, which is how RotateOntoDate would
        // match it.
        planned->m_weekdays.Add(WeekdayOfDate(date));
        day = planned;
    }
    day->SetDatedDayDate(date);
    // Date and identifier are set before the day joins its collection, so its rows and later
    // lookups meet a finished object.
    day->m_strId = id;
    owner->Add(day, true, nullptr, false);
    if (!changes) {
        // The first and last dated day widen to take in the new date. A bound not yet valid takes
        // the date as it is, so the first day made sets both; days of changes do not count.
        if (!IsValidDate(m_firstDatedDay) || date < m_firstDatedDay)
            m_firstDatedDay = date;
        if (!IsValidDate(m_lastDatedDay) || date > m_lastDatedDay)
            m_lastDatedDay = date;
    }
    return day->m_selfRef;
}

CObjSemester* CObjsPlannedDays::FindDatesTerm(bool create)
{
    // The fixed identifier makes the dates term unique: a second call finds the one that the first
    // call made.
    if (CObj* found = GetDataObjServices().FindObject(CObjSemester::kDatesTermId, kKindTerm))
        return static_cast<CObjSemester*>(found);
    return create ? AddDatesTerm(kDatesPhrase, true) : nullptr;
}

CObjSemester* CObjsPlannedDays::AddDatesTerm(UINT namePhrase, bool withTreeItems)
{
    auto* term = new CObjSemester();
    term->m_isDatesTerm = true;
    term->m_strId = CObjSemester::kDatesTermId;
    term->m_strName = GetDataPhrase(namePhrase);
    m_terms.Add(term, withTreeItems, nullptr, false);
    return term;
}

CDataObj CObjsPlannedDays::GetDatedWeek(const COleDateTime& date, bool changes, bool create)
{
    const int index = GetDayOfWeekFromFirst(date);
    // The index counts from 1, so the week always spans seven days: with index 3 it begins two
    // days before the date and ends four days after it.
    const COleDateTime first = date - COleDateTimeSpan(index - 1, 0, 0, 0);
    const COleDateTime last = date + COleDateTimeSpan(kDaysInWeek - index, 0, 0, 0);
    CObjSemester* datesTerm = changes ? nullptr : FindDatesTerm(create);
    const CString id =
        DatedIdPrefix(changes) + L"dates-" + first.Format(kDatedIdDate) + L"-" + last.Format(kDatedIdDate);
    // An existing week is returned even when create is false; that flag only bars making a new
    // one.
    if (CObj* found = GetDataObjServices().FindObject(id, -1))
        return found->m_selfRef;
    CObjs* owner = changes ? m_pSchool->GetObjs(kKindChangesWeek) : &m_weeks;
    if (!create || owner == nullptr || (!changes && datesTerm == nullptr))
        return CDataObj();
    CObj* week = nullptr;
    if (changes) {
        auto* changesWeek = new CObjChangesWeek();
        changesWeek->m_startDate = first;
        changesWeek->m_endDate = last;
        week = changesWeek;
    } else {
        auto* planned = new CObjPlannedWeek(datesTerm->m_selfRef);
        planned->m_isDated = true;
        planned->m_startDate = first;
        planned->m_endDate = last;
        week = planned;
    }
    week->m_strId = id;
    week->m_strName.Format(L"%s %d", static_cast<LPCTSTR>(GetDataPhrase(kWeekPhrase)), GetWeekNumber(first));
    owner->Add(week, true, nullptr, false);
    return week->m_selfRef;
}

// Looks for the term that holds the date, first among terms with a start date, then among those
// without, from the last row up. The first match becomes the reference, which supplies the start
// and working weekdays. With genericOnly a term without a length may serve as reference, but the
// search goes on for one with a length to supply the days.
CObjsPlannedDays::TermForDate CObjsPlannedDays::FindTermForDate(const COleDateTime& date, bool genericOnly)
{
    TermForDate result;
    for (const bool withStart : {true, false}) {
        for (CDataTreeNode* node = m_tree.GetRoot()->GetLastChild(); node != nullptr; node = node->GetPrevious()) {
            auto* term = dynamic_cast<CObjSemester*>(node->GetItem().GetItemObject());
            if (term == nullptr || IsValidDate(term->m_startDate) != withStart || term->m_isDatesTerm
                || term->IsDeleted() || (!term->HasLength() && !IsValidDate(term->m_startDate))
                || !term->ContainsDate(date, false, false))
                continue;
            if (result.reference == nullptr)
                result.reference = term;
            if (genericOnly && !term->HasLength())
                continue;
            result.found = term;
            return result;
        }
    }
    return result;
}

CDataObj CObjsPlannedDays::GetDayForDate(const COleDateTime& date, bool genericOnly)
{
    const TermForDate term = HasDays() ? FindTermForDate(date, genericOnly) : TermForDate();
    // Without a term that has a length there is nothing to rotate. The caller then gets an empty
    // reference if it wanted generic days only, or else a dated day, made on the spot if needed.
    if (term.found == nullptr || !term.found->HasLength())
        return genericOnly ? CDataObj() : GetDatedDay(date, false, true);
    return RotateOntoDate(*term.found, *term.reference, date);
}

CDataObj CObjsPlannedDays::RotateOntoDate(CObjSemester& term, const CObjSemester& reference, const COleDateTime& date)
{
    const int weekday = WeekdayOfDate(date);
    CDataTreeNode* termNode = m_tree.FindItemByObject(&term, nullptr, false);
    const std::vector<CObjPlannedDay*> days = termNode != nullptr ? DaysBelow(termNode) : std::vector<CObjPlannedDay*>();
    // With no start date there is no point to count from, so the first day in tree order that
    // recurs on the weekday is taken.
    if (!IsValidDate(reference.m_startDate)) {
        for (CObjPlannedDay* day : days) {
            if (day->m_weekdays.Find(weekday) >= 0)
                return day->m_selfRef;
        }
        return CDataObj();
    }
    std::array<std::vector<CObjPlannedDay*>, kDaysInWeek> byWeekday;
    for (CObjPlannedDay* day : days) {
        for (int i = 0; i < day->m_weekdays.GetCount(); ++i) {
            const int recurs = day->m_weekdays.GetAt(i);
            if (recurs >= 0 && recurs < kDaysInWeek)
                byWeekday[static_cast<std::size_t>(recurs)].push_back(day);
        }
    }
    const std::vector<CObjPlannedDay*>& asked = byWeekday[static_cast<std::size_t>(weekday)];
    // With one candidate, or none, the count from the start of the term cannot change the answer,
    // so the walk is spared.
    if (asked.size() < 2)
        return asked.empty() ? CDataObj() : asked.front()->m_selfRef;

    // Each weekday's next place in its list; a day that recurs on several weekdays moves them all on.
    std::array<std::size_t, kDaysInWeek> next{};
    const COleDateTime end = AtStartOfDay(date);
    // Replays the term up to the day before the date. With Mondays A and B and no days off, two
    // Mondays passed leave the place at 2, and 2 % 2 = 0 gives A again on the third.
    for (COleDateTime day = AtStartOfDay(reference.m_startDate); day < end; day += kOneDay) {
        // Days off do not advance the rotation, so the day that would have fallen there is used on
        // the next working day of that weekday.
        if (!m_holidays.IsWorkingDay(day, &reference.m_workingWeekdays))
            continue;
        const auto on = static_cast<std::size_t>(WeekdayOfDate(day));
        const std::vector<CObjPlannedDay*>& list = byWeekday[on];
        if (!list.empty()) {
            const CObjPlannedDay* used = list[next[on] % list.size()];
            for (std::size_t other = 0; other < byWeekday.size(); ++other) {
                const std::vector<CObjPlannedDay*>& otherList = byWeekday[other];
                const auto found = std::ranges::find(otherList, used);
                // If the day just used on Monday is also at place 1 of Tuesday's list, Tuesday
                // goes on from place 2, so it is not used again straight away.
                if (other != on && found != otherList.end())
                    next[other] = static_cast<std::size_t>(found - otherList.begin()) + 1;
            }
        }
        // The places grow without limit and are brought into range where they are read, by the
        // remainder of the list's size.
        ++next[on];
    }
    return asked[next[static_cast<std::size_t>(weekday)] % asked.size()]->m_selfRef;
}

void CObjsPlannedDays::FillCalendarTree(CDataTree* tree, const CDataObjs& topLevel)
{
    tree->SetFillPending(false);
    // The tree is rebuilt from nothing: first the given objects with their child rows, then the
    // calendar of the terms that got none.
    tree->ClearAll(true);
    for (int i = 0; i < topLevel.GetCount(); ++i) {
        CDataTreeNode* node = tree->InsertObjectItem(topLevel.GetPtrAt(i)->m_pObj, nullptr, TVI_LAST, false);
        if (node == nullptr)
            continue;
        UpdateItem(tree, node);
        FillChildItems(tree, node, nullptr, nullptr, false, false);
        tree->SetExpanded(node, true);
    }
    for (CDataTreeNode* top = tree->GetRoot()->GetFirstChild(); top != nullptr; top = top->GetNext()) {
        auto* term = dynamic_cast<CObjSemester*>(top->GetItem().GetItemObject());
        // Only a term with no rows below it and with valid dates in the right order is laid out by
        // year, month and day.
        if (top->GetFirstChild() != nullptr || term == nullptr || !IsValidDate(term->m_startDate)
            || !IsValidDate(term->m_endDate) || term->m_startDate > term->m_endDate)
            continue;
        CDataTreeNode* yearNode = nullptr;
        CDataTreeNode* monthNode = nullptr;
        COleDateTime previous = NoDate();
        for (COleDateTime date = term->m_startDate; date <= term->m_endDate; date += kOneDay) {
            if (!CObjSemester::IsWorkingWeekday(term->m_workingWeekdays, date))
                continue;
            // Short-circuiting matters: on the first day there is no year row yet, so the empty
            // previous date is not looked at.
            const bool newYear = yearNode == nullptr || date.GetYear() != previous.GetYear();
            if (newYear) {
                yearNode = tree->InsertObjectItem(m_years.GetYearObj(date).m_pObj, top, TVI_LAST, false);
                tree->SetExpanded(yearNode, true);
                UpdateItem(tree, yearNode);
                yearNode->GetItem().SetCellBold(true, 0);
                // The row must take its texts from the year object before it is cut loose from it;
                // the other way round UpdateItem would find no object.
                MakeHeading(yearNode);
            }
            // A new year forces a new month row, even where the month number is the same as that
            // of the previous day shown.
            if (newYear || monthNode == nullptr || date.GetMonth() != previous.GetMonth()) {
                monthNode = tree->InsertObjectItem(m_months.GetMonthObj(date).m_pObj, yearNode, TVI_LAST, false);
                UpdateItem(tree, monthNode);
                MakeHeading(monthNode);
            }
            // Filling the tree creates the missing dated days, and with them their weeks and the
            // dates term, so showing a term can add objects to the collections.
            CDataTreeNode* dayNode = tree->InsertObjectItem(GetDatedDay(date, false, true).m_pObj, monthNode, TVI_LAST, false);
            if (dayNode != nullptr)
                UpdateItem(tree, dayNode);
            // Holds the last day shown, not the last date passed, so a month without working days
            // gets no heading.
            previous = date;
        }
    }
    tree->UpdateControls(false, false);
}

CObjsPlannedDays* GetCurrentPlannedDays()
{
    CObjInstitution* school = GetCurrentSchool();
    // The result is null without a current institution, and also when its collection for this kind
    // is of another class.
    return school != nullptr ? dynamic_cast<CObjsPlannedDays*>(school->GetObjs(kKindDay)) : nullptr;
}
