/*
 * Runs the database dialog as a real modal window and checks which weeks and days its calendar
 * pages make from date ranges and commands. A test hands Run a scripted step; the step picks a
 * page, sets the selection in its objects tree, calls the page's add methods and then ends the
 * dialog. Results are read from the dialog's working school while it is open, or from a file
 * written and read back after OK. Weeks and DayNames turn a calendar into a vector of strings, so
 * whole calendars compare in one check. The last two tests run the date range dialog on its own.
 */
#include "views/database/VantorDbCalendarViews.h"

#include "controls/tree/CtrlTree.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/ObjWeek.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/database/VantorDbDlg.h"
#include "views/database/VantorDbDlgDatesFromTo.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace test {
namespace {

// The class passes itself as the second template argument, so that the steps given to Run receive
// this type and can call the dialog's public members directly.
class DbCalendarDialog : public ScriptedModal<CVantorDbDlg, DbCalendarDialog> {
public:
    using ScriptedModal::ScriptedModal;
};

class DatesDialog : public ScriptedModal<CVantorDbDlgDatesFromTo, DatesDialog> {
public:
    using ScriptedModal::ScriptedModal;
};

// Command numbers handed straight to AddObjects, with no menu or button between, so they have to
// equal the numbers that the pages handle.
constexpr UINT kCalendarWeek = 3671;
constexpr UINT kCalendarDay = 3615;
constexpr UINT kCalendarDays = 3765;
constexpr UINT kCalendarDaysOfWeek = 3874;

class VantorDbCalendarViewsTest : public DialogsTest {
protected:
    // School() dereferences m_document, so the document has to be fetched before the collections
    // are created.
    VantorDbCalendarViewsTest()
    {
        m_document = GetOrCreateDocument(TimetableDesc(L"", L""), nullptr);
        School().CreateCollections();
    }
    ~VantorDbCalendarViewsTest() override
    {
        // The journal is reached through m_document, so it is cleared before the thread leaves the
        // document.
        m_document->GetUndo().ClearAll();
        LeaveDocument(m_owner.m_thread);
    }

    CObjSchool& School() { return *m_document->GetSchool(); }
    // Makes the page active and then fetches its view. The cast to a reference throws
    // std::bad_cast for a page that is no calendar page, so a wrong index ends the test at once.
    static CVantorDbCalendarView& Page(CVantorDbDlg& dialog, int page)
    {
        dialog.GetSheet().SetActivePage(page);
        return dynamic_cast<CVantorDbCalendarView&>(*dialog.GetPageView(page));
    }
    // New objects are placed relative to the selection, so a test that wants the page to find the
    // place itself first selects an empty set.
    static void SelectNothing(CVantorDbView& page)
    {
        const CDataArrMap<HTREEITEM> none;
        page.GetObjectsTree()->SetSelectedItems(none, true);
    }
    // The row is looked up in the page's own data tree, so obj has to be an object of the dialog's
    // working school that this page lists.
    static void SelectObj(CVantorDbView& page, CObj* obj)
    {
        CDataArrMap<HTREEITEM> items;
        items.Add(page.GetObjectsTree()->GetDataTree()->GetObjectItem(obj));
        page.GetObjectsTree()->SetSelectedItems(items, true);
    }
    // The live weeks of the kind, in creation order, each with its days' names.
    static std::vector<CString> Weeks(CObjSchool& school, int weekKind)
    {
        std::vector<CString> weeks;
        CObjs& all = *school.GetObjs(weekKind);
        // GetNext returns the entry at the position and moves the position on, so skipping a
        // deleted week with continue cannot stall the loop.
        for (POSITION at = all.m_list.GetHeadPosition(); at != nullptr;) {
            CObj* week = all.m_list.GetNext(at);
            if (week->IsDeleted())
                continue;
            weeks.push_back(DayNames(*week));
        }
        return weeks;
    }
    // A blank follows each name, the last one too: a week with one day reads "06/01/2027 ", and a
    // week without days gives an empty string. Expected values have to carry that closing blank.
    static CString DayNames(CObj& week)
    {
        CString days;
        const CDataObjs& children = *week.GetChildren();
        for (int i = 0; i < children.GetCount(); ++i)
            days += children.GetPtrAt(i)->m_pObj->m_strName + L" ";
        return days;
    }

    // Set once in the constructor and left again in the destructor; the fixture never deletes it.
    CVantorDoc* m_document = nullptr;
    ScratchFolder m_folder;
};

// Wednesday 6 January 2027 to Tuesday 19 January 2027.
const COleDateTime kWednesday(2027, 1, 6, 0, 0, 0);
// Thirteen days after kWednesday, so the range holds fourteen dates with both ends counted. Weeks
// that start on Sunday split them into 4 (6 to 9), 7 (10 to 16) and 3 (17 to 19).
const COleDateTime kTuesdayAfter(2027, 1, 19, 0, 0, 0);

TEST_F(VantorDbCalendarViewsTest, DatesMakeSundayBasedWeeksOfTheirDaysNamedByDate)
{
    DbCalendarDialog dialog(*m_document, nullptr, CVantorDbDlg::kDays);
    dialog.Run({[&](DbCalendarDialog& shown) {
        const std::vector<CString> expected{L"06/01/2027 07/01/2027 08/01/2027 09/01/2027 ",
            L"10/01/2027 11/01/2027 12/01/2027 13/01/2027 14/01/2027 15/01/2027 16/01/2027 ",
            L"17/01/2027 18/01/2027 19/01/2027 "};
        {
            const int weekKind = kKindWeek;
            // Counting first keeps the checks independent of the weeks that the school may already
            // hold.
            const size_t before = Weeks(shown.GetSchool(), weekKind).size();
            CVantorDbCalendarView& page = Page(shown, CVantorDbDlg::kDays);
            SelectNothing(page);
            CObj* first = page.AddDates(kWednesday, kTuesdayAfter);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->m_kind, weekKind);
            std::vector<CString> weeks = Weeks(shown.GetSchool(), weekKind);
            ASSERT_EQ(weeks.size(), before + 3);
            // New weeks stand at the end of the collection's list, so the last three entries are
            // the ones made by this call.
            EXPECT_EQ(std::vector<CString>(weeks.end() - 3, weeks.end()), expected);

            // A reversed range gives null and leaves no half-made week behind: the count stays at
            // before + 3.
            EXPECT_EQ(page.AddDates(kTuesdayAfter, kWednesday), nullptr) << "an end before the start";
            EXPECT_EQ(Weeks(shown.GetSchool(), weekKind).size(), before + 3);
            // Both ends count, so the same date twice is a range of one day. It gets a new week
            // although a week with 6 January already exists from the first call; dates are not
            // merged into existing weeks.
            ASSERT_NE(page.AddDates(kWednesday, kWednesday), nullptr);
            EXPECT_EQ(Weeks(shown.GetSchool(), weekKind).back(), L"06/01/2027 ") << "one day, one week";
        }
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbCalendarViewsTest, TheDayCommandsMakeTheirWeekFirstWhenThereIsNone)
{
    DbCalendarDialog dialog(*m_document, nullptr, CVantorDbDlg::kDays);
    dialog.Run({[&](DbCalendarDialog& shown) {
        // With both collections emptied the page finds no week to put a day into, which is the
        // case under test.
        shown.GetSchool().GetObjs(kKindDay)->RemoveAll();
        shown.GetSchool().GetObjs(kKindWeek)->RemoveAll();
        auto& page = dynamic_cast<CVantorDbDaysView&>(Page(shown, CVantorDbDlg::kDays));
        SelectNothing(page);
        // The day is returned, not the week made along with it; the week is reached through the
        // day's parent.
        CObj* day = page.AddObjects(kCalendarDay);
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->m_strName, L"Day");
        ASSERT_NE(day->GetParent().m_pObj, nullptr);
        EXPECT_EQ(day->GetParent().m_pObj->m_kind, kKindWeek);

        SelectObj(page, day->GetParent().m_pObj);
        // The seven named days go behind the day that the week already has, so the week ends up
        // with eight children, "Day" first.
        CObj* sunday = page.AddObjects(kCalendarDaysOfWeek);
        ASSERT_NE(sunday, nullptr);
        EXPECT_EQ(Weeks(shown.GetSchool(), kKindWeek).front(),
                  L"Day Sunday Monday Tuesday Wednesday Thursday Friday Saturday ");

        SelectObj(page, day);
        ASSERT_NE(page.AddObjects(kCalendarDays), nullptr);
        EXPECT_EQ(Weeks(shown.GetSchool(), kKindWeek).size(), 1u) << "into the selected day's week";

        SelectNothing(page);
        // The week command makes another week although one exists, where the day commands above
        // kept to the one there was.
        CObj* week = page.AddObjects(kCalendarWeek);
        ASSERT_NE(week, nullptr);
        EXPECT_EQ(week->m_kind, kKindWeek);
        EXPECT_EQ(week->m_strName, L"Week");
        EXPECT_EQ(Weeks(shown.GetSchool(), kKindWeek).size(), 2u);
        shown.EndDialog(IDCANCEL);
    }});
}

// The institution written to a timetable file with the document's other parts and read from it again.
class ReadAgain {
public:
    // Saves the school into the document's container, writes that to the file, then reads the file
    // into a second container and loads m_school from it. Nothing passes from one school to the
    // other except through the file. Saving and loading each run in the scope of the school
    // concerned, and the inner block ends the first scope before the second begins.
    ReadAgain(CVantorDoc& document, const std::filesystem::path& file)
    {
        CDataContainerFile& container = *document.GetContainer();
        {
            const CObjInstitutionScope scope(document.GetSchool());
            document.GetSchool()->SaveXml(container);
        }
        EXPECT_TRUE(container.WriteToFile(file.c_str()));
        CDataContainerFile read;
        // The password and its flag are taken over before ReadFromFile, so that a file written
        // with a password can be read.
        read.SetPassword(container.GetPassword(), container.GetPasswordFlag());
        EXPECT_TRUE(read.ReadFromFile(file.c_str()));
        const CObjInstitutionScope scope(&m_school);
        m_school.LoadXml(read);
    }
    // The members still exist while a destructor's body runs, so m_school can be made the current
    // institution for the time its collections are deleted.
    ~ReadAgain()
    {
        const CObjInstitutionScope scope(&m_school);
        m_school.DeleteCollections();
    }
    ReadAgain(const ReadAgain&) = delete;
    ReadAgain& operator=(const ReadAgain&) = delete;

    CObjSchool& School() { return m_school; }

private:
    // Filled by LoadXml in the constructor. Objects found in it must not be used after this
    // ReadAgain has ended.
    CObjSchool m_school{false, CString()};
};

TEST_F(VantorDbCalendarViewsTest, WeeksAndDaysMadeOnTheDaysPageAreInTheFileSavedAfterOk)
{
    // First the document has no calendar, so that the new week goes into the term that the copy's load
    // made; then into the term that the first OK brought into the document.
    for (const bool ownCalendar : {false, true}) {
        SCOPED_TRACE(ownCalendar ? "the document's own term" : "the term the copy's load made");
        DbCalendarDialog dialog(*m_document, nullptr, CVantorDbDlg::kDays);
        // Identifiers leave the dialog, not pointers: the objects belong to its working copy,
        // while the check searches another school read from the file.
        CString weekId;
        CString dayId;
        CString datedId;
        const INT_PTR result = dialog.Run({[&](DbCalendarDialog& shown) {
            auto& page = dynamic_cast<CVantorDbDaysView&>(Page(shown, CVantorDbDlg::kDays));
            SelectNothing(page);
            CObj* const week = page.AddObjects(kCalendarWeek);
            ASSERT_NE(week, nullptr);
            ASSERT_NE(week->GetParent().m_pObj, nullptr) << "a week within a term";
            EXPECT_EQ(week->GetParent().m_pObj->m_kind, kKindTerm);
            weekId = week->m_strId;
            // The selected week takes the next day, which is why the day's parent in the file is
            // compared with this week further down.
            SelectObj(page, week);
            CObj* const day = page.AddObjects(kCalendarDay);
            ASSERT_NE(day, nullptr);
            dayId = day->m_strId;
            SelectNothing(page);
            // A span of 1.0 is one day, so the range is 6 and 7 January, two days of one week.
            CObj* const dated = page.AddDates(kWednesday, kWednesday + COleDateTimeSpan(1.0));
            ASSERT_NE(dated, nullptr);
            datedId = dated->m_strId;
            shown.SendMessage(WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(result, IDOK);

        // Each round writes its own file, so the second cannot pass by reading what the first one
        // left.
        ReadAgain file(*m_document, m_folder.Path() / (ownCalendar ? "own.plorx8" : "made.plorx8"));
        CObjSchool& again = file.School();
        // Declared after file and therefore ended before it, so this scope is gone when the
        // destructor of ReadAgain opens its own.
        const CObjInstitutionScope scope(&again);
        CObj* const week = again.FindObjectById(weekId, kKindWeek);
        ASSERT_NE(week, nullptr) << "the new week is stored";
        EXPECT_EQ(week->m_strName, L"Week");
        CObj* const day = again.FindObjectById(dayId, kKindDay);
        ASSERT_NE(day, nullptr) << "the new day is stored";
        EXPECT_EQ(day->m_strName, L"Day");
        EXPECT_EQ(day->GetParent().m_pObj, week);
        CObj* const dated = again.FindObjectById(datedId, kKindWeek);
        ASSERT_NE(dated, nullptr);
        EXPECT_EQ(DayNames(*dated), L"06/01/2027 07/01/2027 ");
        // The journal starts the second round empty, but the calendar stays in the document, which
        // is what makes the second case differ from the first.
        m_document->GetUndo().ClearAll();
    }
}

// The changes page is never listed, so the sheet never makes its window: the test gives it one.
CVantorDbChangesView& ShownChangesPage(CVantorDbDlg& dialog)
{
    // m_bCreated keeps a second call from creating the window again. The check is an EXPECT
    // because an ASSERT cannot stand in a function that returns a value.
    auto& page = dynamic_cast<CVantorDbChangesView&>(*dialog.GetPageView(CVantorDbDlg::kChanges));
    if (!page.m_bCreated) {
        EXPECT_TRUE(page.CreatePage(&dialog.GetSheet(), CRect(0, 0, 600, 400)));
    }
    return page;
}

// Null when nothing is selected; otherwise the object behind the selected row.
CObj* SelectedObject(CVantorDbView& page)
{
    const HTREEITEM selected = page.GetObjectsTree()->GetSelectedItem(false);
    return selected != nullptr ? CCtrlTree::GetItemPtr(selected)->GetItemObject() : nullptr;
}

TEST_F(VantorDbCalendarViewsTest, TheChangesPageListsItsWeeksAndMakesThemByWeekAndByDates)
{
    // Sunday 10 January 2027.
    const COleDateTime sunday(2027, 1, 10, 0, 0, 0);
    // weeks is the complete list expected after the call, in creation order, with the closing
    // blanks of DayNames.
    struct Case {
        const char* what;
        COleDateTime from;
        COleDateTime to;
        std::vector<CString> weeks;
    };
    // The last range starts on the first day of a week, the edge at which opening a week for the
    // start and another for the Sunday would give an empty one.
    const std::vector<Case> cases{
        {"Wednesday to the Tuesday 13 days later", kWednesday, kTuesdayAfter,
         {L"06/01/2027 07/01/2027 08/01/2027 09/01/2027 ",
          L"10/01/2027 11/01/2027 12/01/2027 13/01/2027 14/01/2027 15/01/2027 16/01/2027 ",
          L"17/01/2027 18/01/2027 19/01/2027 "}},
        {"one day", kWednesday, kWednesday, {L"06/01/2027 "}},
        {"from a Sunday, no empty week", sunday, sunday + COleDateTimeSpan(1.0), {L"10/01/2027 11/01/2027 "}},
    };
    DbCalendarDialog dialog(*m_document, nullptr, CVantorDbDlg::kDays);
    dialog.Run({[&](DbCalendarDialog& shown) {
        CVantorDbChangesView& page = ShownChangesPage(shown);
        CObjSchool& school = shown.GetSchool();
        for (const Case& test : cases) {
            SCOPED_TRACE(test.what);
            // Each case starts without changes weeks, so the whole list can be compared rather
            // than its end.
            school.GetObjs(kKindChangesDay)->RemoveAll();
            school.GetObjs(kKindChangesWeek)->RemoveAll();
            SelectNothing(page);
            CObj* const first = page.AddDates(test.from, test.to);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->m_kind, kKindChangesWeek);
            EXPECT_EQ(first->m_strName, L"Week");
            EXPECT_EQ(SelectedObject(page), first) << "the first week selected";
            EXPECT_EQ(Weeks(school, kKindChangesWeek), test.weeks);
            // Weeks reaches days only through their week and would miss a day without one, so the
            // days are walked here as well.
            CObjs& days = *school.GetObjs(kKindChangesDay);
            for (POSITION at = days.m_list.GetHeadPosition(); at != nullptr;) {
                const CObj* const parent = days.m_list.GetNext(at)->GetParent().m_pObj;
                ASSERT_NE(parent, nullptr) << "every changes day in a week";
                EXPECT_EQ(parent->m_kind, kKindChangesWeek);
            }
        }

        // Week after the selected week, selected, and listed at the top of the page's tree with the other.
        CObj* const dated = SelectedObject(page);
        CObj* const week = page.AddObjects(kCalendarWeek);
        ASSERT_NE(week, nullptr);
        EXPECT_EQ(week->m_kind, kKindChangesWeek);
        EXPECT_EQ(week->m_strName, L"Week");
        EXPECT_EQ(SelectedObject(page), week);
        // The last case left one week with 10 and 11 January. The new week has no days yet and so
        // reads as an empty string.
        EXPECT_EQ(Weeks(school, kKindChangesWeek), (std::vector<CString>{L"10/01/2027 11/01/2027 ", L""}));
        std::vector<CObj*> listed;
        // Only siblings of the first root item are visited, so the days below the weeks do not
        // count.
        for (HTREEITEM item = page.GetObjectsTree()->GetRootItem(); item != nullptr;
             item = CCtrlTree::GetNextSiblingItem(item, false))
            listed.push_back(CCtrlTree::GetItemPtr(item)->GetItemObject());
        EXPECT_EQ(listed, (std::vector<CObj*>{dated, week}));
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbCalendarViewsTest, TheDateRangeDialogReturnsBothDatesAsPickedOrACancel)
{
    DatesDialog dates;
    const INT_PTR result = dates.Run({[&](DatesDialog& shown) {
        CString title;
        shown.GetWindowText(title);
        EXPECT_EQ(title, L"Dates");
        CString label;
        shown.GetDlgItem(3875)->GetWindowText(label);
        EXPECT_EQ(label, L"Start Date");
        EXPECT_FALSE(shown.GetDlgItem(21169)->IsWindowVisible());
        ASSERT_NE(shown.GetStartPicker().GetSafeHwnd(), nullptr);
        EXPECT_EQ(shown.GetStartPicker().GetDlgCtrlID(), 28468);
        // The start is set later than the end. The dialog hands both back as they are, while
        // AddDates answers such a range with null.
        shown.GetStartPicker().SetTime(kTuesdayAfter);
        shown.GetEndPicker().SetTime(kWednesday);
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dates.m_start.GetYear(), 2027);
    EXPECT_EQ(dates.m_start.GetDay(), 19);
    EXPECT_EQ(dates.m_end.GetDay(), 6) << "an end before the start comes back as picked";

    DatesDialog cancelled;
    EXPECT_EQ(cancelled.Run({[](DatesDialog& shown) { shown.SendMessage(WM_COMMAND, IDCANCEL, 0); }}), IDCANCEL);
    // A default COleDateTime holds 0.0, so zero in both shows that Cancel stored nothing, not even
    // today's date.
    EXPECT_EQ(cancelled.m_start.m_dt, 0.0);
    EXPECT_EQ(cancelled.m_end.m_dt, 0.0);
}

TEST_F(VantorDbCalendarViewsTest, RightToLeftTheDateRangeDialogIsMirroredWithTheSameLabels)
{
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        // The flag is set before the dialog is built and goes back to its old value at the end of
        // each round.
        const ScopedValue<bool> layout(g_bRightToLeft, mirrored);
        DatesDialog dates;
        dates.Run({[&](DatesDialog& shown) {
            CString label;
            shown.GetDlgItem(3876)->GetWindowText(label);
            EXPECT_EQ(label, L"End Date");
            // In a mirrored window the conversion to client coordinates can exchange left and
            // right, so the smaller of the two is taken as the control's edge.
            const auto leftOf = [&](int id) {
                CRect place;
                shown.GetDlgItem(id)->GetWindowRect(&place);
                shown.ScreenToClient(&place);
                return std::min(place.left, place.right);
            };
            EXPECT_EQ(leftOf(IDOK) < leftOf(3876), mirrored) << "the buttons at the leading side";
            shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
        }});
    }
}

}  // namespace
}  // namespace test
