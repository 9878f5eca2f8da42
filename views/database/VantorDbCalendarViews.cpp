/*
 * Turns the Add commands of the two calendar pages into new weeks and days of the working
 * institution and selects the first of them. The walk over a range of dates is shared, while each
 * page supplies its own way of making a week and a day. One tree item is passed by reference from
 * addition to addition, so that new objects line up behind each other. Before it makes days, the
 * days page looks for a week, and before a week, for a term.
 */
#include "views/database/VantorDbCalendarViews.h"

#include "controls/tree/CtrlTree.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxSetRedraw.h"
#include "model/ObjDay.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/Objs.h"
#include "model/collections/ObjsChangesDays.h"
#include "model/dates/DateTexts.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/values/OleDateTime.h"
#include "views/database/VantorDbDlgDatesFromTo.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kCommandDay = 3615;
constexpr UINT kCommandDaysOfWeek = 3874;
constexpr UINT kPhraseSunday = 206;
constexpr UINT kPhraseTerm = 3886;
constexpr int kDaysAtOnce = 7;
constexpr int kSunday = 1;

}  // namespace

CObj* CVantorDbCalendarView::AddDates(const COleDateTime& from, const COleDateTime& to)
{
    CCtrlTree* const tree = GetObjectsTree();
    if (tree == nullptr || to < from)
        return nullptr;
    const CGrfxSetRedraw redraw(tree->GetSafeHwnd());
    HTREEITEM item = tree->GetSelectedItem(false);
    CObj* week = AddWeek(CString(), item);
    CObj* const first = week;
    // Kept now, because AddDay moves item on to each new day and the selection at the end needs
    // the first week's item.
    const HTREEITEM firstItem = item;
    const COleDateTimeSpan oneDay(1.0);
    for (COleDateTime date = from; week != nullptr && date <= to;) {
        AddDay(FormatDateDMY(date), *week, item);
        date += oneDay;
        // A further week is made only for a Sunday still within the range, so none stays empty:
        // Friday to the next Tuesday gives one week with Friday and Saturday and a second with
        // Sunday, Monday and Tuesday.
        if (date <= to && date.GetDayOfWeek() == kSunday)
            week = AddWeek(CString(), item);
    }
    ShowNewObject(first, firstItem);
    return first;
}

void CVantorDbCalendarView::ShowNewObject(CObj* first, HTREEITEM item)
{
    // Here the object only tells whether anything was made; the item alone decides what is
    // selected.
    ShowNewItem(first != nullptr ? item : nullptr);
}

CObj* CVantorDbCalendarView::AddObjects(UINT command)
{
    if (command == kCommandWeek) {
        CCtrlTree* const tree = GetObjectsTree();
        HTREEITEM item = tree != nullptr ? tree->GetSelectedItem(false) : nullptr;
        CObj* const week = AddWeek(CString(), item);
        ShowNewObject(week, item);
        return week;
    }
    if (command != kCommandDates)
        return nullptr;
    CVantorDbDlgDatesFromTo dates(this);
    // A cancelled dialog has made nothing yet, so null is enough.
    if (dates.DoModal() != IDOK)
        return nullptr;
    return AddDates(dates.m_start, dates.m_end);
}

CVantorDbDaysView::CVantorDbDaysView() : CVantorDbCalendarView({kKindDay, false, Menu(), kKindWeek}) {}

std::vector<CVantorDbKindView::AddItem> CVantorDbDaysView::Menu()
{
    std::vector<AddItem> menu = KindMenu(kKindDay, kDaysAtOnce);
    menu.push_back({kCommandDaysOfWeek, 1});
    menu.push_back({0, 0});
    menu.push_back({kCommandWeek, 1});
    menu.push_back({kCommandDates, 1});
    return menu;
}

CObj* CVantorDbDaysView::SelectedObject()
{
    CCtrlTree* const tree = GetObjectsTree();
    const HTREEITEM selected = tree != nullptr ? tree->GetSelectedItem(false) : nullptr;
    return selected != nullptr ? CCtrlTree::GetItemPtr(selected)->GetItemObject() : nullptr;
}

CObj* CVantorDbDaysView::FindWeek(bool create)
{
    if (CObj* const obj = SelectedObject()) {
        if (obj->m_kind == kKindWeek)
            return obj;
        // A day without a parent falls through to the search below, as does an object of another
        // kind.
        if (obj->m_kind == kKindDay && obj->GetParent().m_pObj != nullptr)
            return obj->GetParent().m_pObj;
    }
    // A dated week is the calendar's own and never stored, nor any day put in it.
    if (CObjs* weeks = GetSchool().GetObjs(kKindWeek)) {
        for (int n = 0; CObj* week = weeks->FindObj(n, false, nullptr, true); ++n) {
            if (week->IsPersistent())
                return week;
        }
    }
    HTREEITEM own = nullptr;
    return create ? AddWeek(CString(), own) : nullptr;
}

CObj* CVantorDbDaysView::FindTerm()
{
    CObj* obj = SelectedObject();
    // Climbs from a day to its week and on to the term; an object of any other kind ends the walk
    // with null.
    while (obj != nullptr && obj->m_kind != kKindTerm)
        obj = obj->m_kind == kKindDay || obj->m_kind == kKindWeek ? obj->GetParent().m_pObj : nullptr;
    // The cast relies on the kind: only the term that the walk stopped at, or a member of the
    // terms' collection, is passed in.
    const auto generic = [](CObj* term) { return !static_cast<CObjSemester*>(term)->m_isDatesTerm; };
    // A deleted term is passed over even when selected, so that no new week goes into it.
    if (obj != nullptr && !obj->IsDeleted() && generic(obj))
        return obj;
    CObjs* const terms = GetSchool().GetObjs(kKindTerm);
    for (int n = 0; CObj* term = terms != nullptr ? terms->FindObj(n, false, nullptr, true) : nullptr; ++n) {
        if (generic(term))
            return term;
    }
    if (terms == nullptr)
        return nullptr;
    // Without dates or weekdays of its own the new term holds every date.
    auto* const term = new CObjSemester();
    term->m_strId = GetSchool().NewObjectId(CString());
    term->m_strName = GetPhrase(kPhraseTerm);
    terms->Add(term, true, nullptr, true);
    return term;
}

// The file keeps a week only within its term.
CObj* CVantorDbDaysView::AddWeek(const CString& /*name*/, HTREEITEM& item)
{
    CObjs* const weeks = GetSchool().GetObjs(kKindWeek);
    CObj* const term = FindTerm();
    if (weeks == nullptr || term == nullptr)
        return nullptr;
    auto* const week = new CObjPlannedWeek(term->m_selfRef);
    // The name passed in is not used; the command's number serves as the number of the week's
    // phrase too.
    week->m_strName = GetPhrase(kCommandWeek);
    PlaceNew(*weeks, week, item);
    return week;
}

CObj* CVantorDbDaysView::AddDay(const CString& name, CObj& week, HTREEITEM& item)
{
    CObjs* const days = GetSchool().GetObjs(kKindDay);
    if (days == nullptr)
        return nullptr;
    // The reference to the week makes it the day's parent, which FindWeek and FindTerm later
    // follow upwards.
    auto* const day = new CObjPlannedDay(week.m_selfRef);
    day->m_strName = name;
    PlaceNew(*days, day, item);
    return day;
}

CObj* CVantorDbDaysView::AddObjects(UINT command)
{
    CCtrlTree* const tree = GetObjectsTree();
    // The first entry of KindMenu adds one day and the second seven; the page's menu begins with
    // the same two, so their commands are compared by position.
    const std::vector<AddItem> days = KindMenu(kKindDay, kDaysAtOnce);
    const bool dayCommand = command == kCommandDaysOfWeek || command == days[0].command || command == days[1].command;
    if (tree == nullptr || !dayCommand)
        return CVantorDbCalendarView::AddObjects(command);
    const CGrfxSetRedraw redraw(tree->GetSafeHwnd());
    CObj* const week = FindWeek(true);
    if (week == nullptr)
        return nullptr;
    HTREEITEM item = tree->GetSelectedItem(false);
    const int count = command == days[0].command ? 1 : kDaysAtOnce;
    const CString dayName = GetPhrase(kCommandDay);
    CObj* first = nullptr;
    HTREEITEM firstItem = nullptr;
    for (int i = 0; i < count; ++i) {
        CString name = dayName;
        // The seven weekday names are consecutive phrases, 206 for Sunday to 212 for Saturday,
        // while seven plain days are numbered from 1 to 7.
        if (command == kCommandDaysOfWeek)
            name = GetPhrase(kPhraseSunday + static_cast<UINT>(i));
        else if (count > 1)
            name.Format(L"%s %d", static_cast<const wchar_t*>(dayName), i + 1);
        CObj* const day = AddDay(name, *week, item);
        // AddDay has just moved item to the new day, so it is saved for the first one only, before
        // the next round moves it again.
        if (first == nullptr) {
            first = day;
            firstItem = item;
        }
    }
    ShowNewItem(first != nullptr ? firstItem : nullptr);
    return first;
}

CVantorDbChangesView::CVantorDbChangesView()
    : CVantorDbCalendarView({kKindChangesDay, false, {{kCommandWeek, 1}, {kCommandDates, 1}}, kKindChangesWeek})
{
}

void CVantorDbChangesView::OnInitialUpdate()
{
    // Done ahead of the base's step, which then meets a tree that already has its weeks.
    FillWeeksTree();
    CVantorDbCalendarView::OnInitialUpdate();
}

void CVantorDbChangesView::FillWeeksTree()
{
    auto* const days = dynamic_cast<CObjsChangesDays*>(GetSchool().GetObjs(kKindChangesDay));
    if (days == nullptr)
        return;
    // Both kinds are listed, as the level holds the weeks and, below them, their days.
    CDataArrMap<int> kinds;
    kinds.Add(kKindChangesWeek);
    kinds.Add(kKindChangesDay);
    days->FillOwnKindLevel(&ShownTree(*days), nullptr, nullptr, &kinds);
}

void CVantorDbChangesView::ShowNewObject(CObj* first, HTREEITEM)
{
    // The new objects are not in the tree yet, so the item passed in is of no use: the tree is
    // filled again and the first object's item looked up in it.
    FillWeeksTree();
    CCtrlTree* const tree = GetObjectsTree();
    CDataTree* const shown = tree != nullptr ? tree->GetDataTree() : nullptr;
    ShowNewItem(first != nullptr && shown != nullptr ? shown->GetObjectItem(first) : nullptr);
}

CObj* CVantorDbChangesView::AddWeek(const CString& /*name*/, HTREEITEM& item)
{
    CObjs* const weeks = GetSchool().GetObjs(kKindChangesWeek);
    if (weeks == nullptr)
        return nullptr;
    auto* const week = new CObjChangesWeek();
    week->m_strName = GetPhrase(kCommandWeek);
    PlaceNew(*weeks, week, item);
    return week;
}

CObj* CVantorDbChangesView::AddDay(const CString& name, CObj& week, HTREEITEM& item)
{
    CObjs* const days = GetSchool().GetObjs(kKindChangesDay);
    if (days == nullptr)
        return nullptr;
    auto* const day = new CObjChangesDay(week.m_selfRef);
    day->m_strName = name;
    PlaceNew(*days, day, item);
    return day;
}
