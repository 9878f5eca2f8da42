/*
 * Tests deleting and moving cells across the parts of a timetable file, comparing what is left as
 * short texts such as "A1 A2! b". A test stores small XML parts, which go to disk and back into
 * the fixture's container; the bulk object then changes that same container, and the test reads
 * its parts again. The document double answers for working days, dated days and new identifiers by
 * simple rules, so expected dates can be worked out by hand. Move tests build settings over listed
 * days or date ranges, and either ask them for targets directly or pass them to the bulk object
 * after storing.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/xml/DataMemoryXml.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/ObjDay.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSemester.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/CalendarDates.h"
#include "schedule/bulk/MoveAllDocument.h"
#include "schedule/bulk/MoveAllSettings.h"
#include "schedule/bulk/SchedPartsBulk.h"
#include "tests/foundation/threads/TestProgressWindows.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestSchedDays.h"
#include "tests/model/TestXmlText.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using test::Day;

const COleDateTimeSpan kBulkTestDay(1.0);

// The document Move All asks: every date of the weekdays (all for none) works, dated planned days are
// made as asked, and new identifiers run N1, N2 and on.
class BulkMoveDocument final : public CMoveAllDocument {
public:
    explicit BulkMoveDocument(test::TestCalendar& calendar) : m_calendar(calendar) {}

    // No weekday list and an empty one mean the same here: every date works. With {1, 2, 3, 4, 5}
    // a Saturday is not found, so it does not work.
    bool IsWorkingDay(const COleDateTime& date, const CDataEnums* weekdays) override
    {
        return weekdays == nullptr || weekdays->IsEmpty() || weekdays->Find(WeekdayOfDate(date)) >= 0;
    }
    // Walks from a towards b, counting a but not b, and gives a positive count when a is the later
    // date. With Monday to Friday, Friday 8 March against Monday 4 March counts the 8th, 7th, 6th
    // and 5th, so 4. Saturday the 9th gives 4 too, as it adds nothing itself. The same day gives
    // 0.
    int CountWorkingDays(const COleDateTime& a, const COleDateTime& b, const COleDateTime&,
                         const CDataEnums* weekdays) override
    {
        const int direction = a > b ? 1 : -1;
        const COleDateTimeSpan step(-direction * 1.0);
        int count = 0;
        // The loop ends only on meeting b's day, so the step has to run towards b: back a day when
        // a is later, otherwise forward.
        for (COleDateTime date = a; !IsSameDay(date, b); date += step)
            count += IsWorkingDay(date, weekdays) ? direction : 0;
        return count;
    }
    // Goes forward to the working day that lies count working days after the date. From Monday 8
    // April, 4 gives Friday the 12th and 5 gives Monday the 15th, as the weekend is stepped over
    // without counting.
    COleDateTime AddWorkingDays(const COleDateTime& date, int count, const CDataEnums* weekdays) override
    {
        COleDateTime at = date;
        // A start that does not work begins at -1, so that the first working day after it counts
        // as number 0: from a Saturday, a count of 0 gives the Monday. The second condition keeps
        // the result from ending on a day off.
        for (int passed = IsWorkingDay(at, weekdays) ? 0 : -1; passed < count || !IsWorkingDay(at, weekdays);) {
            at += kBulkTestDay;
            passed += IsWorkingDay(at, weekdays) ? 1 : 0;
        }
        return at;
    }
    // Finds a record by its exact date. Without create an unknown date gives null; with it, a
    // planned day and its record are made together, so a later call for that date returns the same
    // record.
    CSchedDay* GetDateSchedule(const COleDateTime& date, bool, bool create) override
    {
        for (const auto& record : m_records) {
            if (record->m_date == date)
                return record.get();
        }
        return create ? &Record(DatedDay(date)) : nullptr;
    }
    // One counter serves all prefixes, so two identifiers never share a number. Expected
    // identifiers in the tests therefore depend on the order in which the code asks for them.
    CString NewObjectId(const CString& prefix) override
    {
        CString id;
        id.Format(L"%sN%d", static_cast<LPCTSTR>(prefix), ++m_lastId);
        return id;
    }

    // A dated planned day of the calendar, with its record.
    CObjPlannedDay& DatedDay(const COleDateTime& date)
    {
        // The identifier is formed from the date. This makes the day only, without a record, so
        // GetDateSchedule does not find the date until Record has been called for it.
        auto& day = test::TestCalendar::Take(m_calendar.days, new CObjPlannedDay(CDataObj()),
                                             CObjsPlannedDays::FormatDatedDayId(date, false));
        day.m_date = date;
        return day;
    }
    CSchedDay& Record(CObjDay& day)
    {
        m_records.push_back(std::make_unique<CSchedDay>(day.m_selfRef));
        // GetDateSchedule searches by this date, so a record without it would not be found and a
        // second one would be made.
        m_records.back()->m_date = day.m_date;
        return *m_records.back();
    }

private:
    test::TestCalendar& m_calendar;
    // Callers keep plain pointers and references to these records. Holding each through its own
    // pointer keeps them valid when the vector grows.
    std::vector<std::unique_ptr<CSchedDay>> m_records;
    int m_lastId = 0;
};

// The timetable file of the tests, its parts written by the container and read back from disk, on the
// planned days D1 to D10 of the week of term Y1 and on dated days.
class SchedPartsBulk : public testing::Test, protected test::TestSchedDays {
protected:
    // The base fixture already supplies D1 and D2, so only D3 to D10 are added to the same week.
    SchedPartsBulk()
    {
        for (int i = 3; i <= 10; ++i)
            calendar.AddDay(week, (L"D" + std::to_wstring(i)).c_str());
    }

    // Passes the parts through a real file, so the tests run on what the container reads from disk
    // and not on the trees just built. Each call uses the same file name, which lets a loop store
    // its parts afresh before every case. A failing ASSERT leaves this method only, not the test
    // that called it.
    void Store(const std::vector<std::pair<const wchar_t*, std::string>>& parts)
    {
        CDataContainerFile written;
        for (const auto& [name, text] : parts)
            ASSERT_TRUE(written.WriteXml(test::ParseXml(text), name));
        const CString path = folder.Path(L"bulk.plorx8").c_str();
        ASSERT_TRUE(written.WriteToFile(path));
        ASSERT_TRUE(container.ReadFromFile(path));
    }

    // A planned part's cells: each its activity, or "b" blocked, "!" after a fixated one; a changes
    // part's objects with their slots; the activities and sets of "A"; "-" for a missing part.
    std::string Part(const wchar_t* name)
    {
        const CDataMemoryXml xml = container.ReadXml(name);
        const CDataXml::xml_node root = xml.GetRootElement();
        // A part that is not there gives a root without a name. The "-" keeps it apart from a part
        // that exists but has no cells, which gives an empty text.
        if (!root.has_name())
            return "-";
        const std::wstring part = name;
        // Slots keep their brackets even when empty, so that a cancellation stays visible: the
        // stored C1 reads "T1{[b][]}A5{[A5]}".
        if (part.starts_with(L"changes")) {
            std::string text;
            for (const CDataXml::xml_node& object : Children(root)) {
                text += Attribute(object, L"i") + "{";
                for (const CDataXml::xml_node& slot : Children(object))
                    text += "[" + Cells(slot) + "]";
                text += "}";
            }
            return text;
        }
        // Sets are followed by their members in brackets, as in "A1 A2 Z1(A6)", which shows an
        // activity leaving its set as well as one leaving the part.
        if (part == L"A") {
            std::string text;
            for (const CDataXml::xml_node& element : Children(root)) {
                text += (text.empty() ? "" : " ") + Attribute(element, L"i");
                if (element.name_equals(L"Z")) {
                    std::string members;
                    for (const CDataXml::xml_node& member : Children(element))
                        members += (members.empty() ? "" : " ") + Attribute(member, L"i");
                    text += "(" + members + ")";
                }
            }
            return text;
        }
        return Cells(root);
    }
    // An element of "A" by its identifier, searched in the sets too.
    CDataXml::xml_node Activity(const CDataMemoryXml& part, const std::string& id)
    {
        // Looks one level down only, which is enough for members of sets. An element is compared
        // before its children, and an unknown identifier gives an empty node.
        for (const CDataXml::xml_node& element : Children(part.GetRootElement())) {
            if (Attribute(element, L"i") == id)
                return element;
            for (const CDataXml::xml_node& child : Children(element)) {
                if (Attribute(child, L"i") == id)
                    return child;
            }
        }
        return CDataXml::xml_node();
    }

    // Keeps elements only, so text between the tags, such as white space, does not count as a cell
    // or an activity.
    static std::vector<CDataXml::xml_node> Children(CDataXml::xml_node parent)
    {
        std::vector<CDataXml::xml_node> children;
        for (unsigned i = 0; i < parent.child_count(); ++i) {
            if (parent.child_at(i).kind() == CDataXml::node_element)
                children.push_back(parent.child_at(i));
        }
        return children;
    }
    // A missing attribute and an empty one both give "". Where the difference matters, a test has
    // to read value_or_null itself.
    static std::string Attribute(CDataXml::xml_node element, const wchar_t* name)
    {
        const LPCTSTR value = element.find_attribute(name).value_or_null();
        return value != nullptr ? WideToUtf8(value) : std::string();
    }
    // The blocked mark wins over an activity, and the fixated mark is added after either: a cell
    // with a="A2" and f="1" reads "A2!".
    static std::string Cells(CDataXml::xml_node parent)
    {
        std::string text;
        for (const CDataXml::xml_node& cell : Children(parent)) {
            text += (text.empty() ? "" : " ") + (cell.find_attribute(L"b").value_equals(L"1") ? "b" : Attribute(cell, L"a"))
                + (cell.find_attribute(L"f").value_equals(L"1") ? "!" : "");
        }
        return text;
    }

    FileTestFolder folder;
    // The bulk object is built on this container, so the container has to be declared, and thereby
    // constructed, before it.
    CDataContainerFile container;
    CSchedPartsBulk bulk{container};
    BulkMoveDocument document{calendar};
};

// D1 holds a lesson, a fixated lesson and a blocked cell, D2 a lesson; the changes day has a blocked
// cell and a cancellation (an empty slot) of T1 and a lesson of A5, which has no planned cells.
class SchedPartsBulkDelete : public SchedPartsBulk {
protected:
    // The activities cover the different ways of being scheduled: A1 to A3 have planned cells, A5
    // only one in the changes, and A4 and A6, the member of Z1, none at all.
    void StoreDays()
    {
        Store({{L"schedule\\D1", R"(<d><c a="A1"/><c a="A2" f="1"/><c b="1" o="T1"/></d>)"},
               {L"schedule\\D2", R"(<d><c a="A3"/></d>)"},
               {L"changes\\C1", R"(<d ver="8"><o i="T1"><slot><c b="1"/></slot><slot/></o>)"
                                R"(<o i="A5"><slot><c a="A5"/></slot></o></d>)"},
               {L"A", R"(<A><a i="A1"/><a i="A2"/><a i="A3"/><a i="A4"/><a i="A5"/><Z i="Z1"><a i="A6"/></Z></A>)"}});
    }
};

// Each case starts from the same parts and states what is left of all four, so that removing too
// much shows up as clearly as removing too little.
TEST_F(SchedPartsBulkDelete, DeleteAllKeepsWhatItIsNotAskedToRemove)
{
    using Choices = CSchedPartsBulk::CDeleteChoices;
    struct DeleteCase {
        const char* what;
        Choices choices;
        bool onD2Only;
        const char* d1;
        const char* d2;
        const char* changes;
        const char* activities;
    };
    const char* const untouched = "A1 A2 A3 A4 A5 Z1(A6)";
    // A day left without cells loses its part, hence "-" for D2 once A3 is gone. In the changes, a
    // run without a filter also drops T1's empty slot, and an object without slots goes too.
    // Removing the deleted activities takes A1 and A3, whose planned cells went, but leaves A4,
    // which had none, and A5, which had one only in the changes. Removing the unscheduled ones
    // leaves just A2, whose fixated cell is still there.
    const std::vector<DeleteCase> cases = {
        {"unblock all", {.blocked = true}, false, "A1 A2!", "A3", "A5{[A5]}", untouched},
        {"lessons only", {.lessons = true}, false, "A2! b", "-", "T1{[b]}", untouched},
        {"lessons and fixated", {.lessons = true, .fixated = true}, false, "b", "-", "T1{[b]}", untouched},
        {"everything", {true, true, true, false, false}, false, "-", "-", "-", untouched},
        {"everything with the activities", {true, true, true, true, false}, false, "-", "-", "-", ""},
        {"the deleted activities", {.lessons = true, .deletedActivities = true}, false, "A2! b", "-", "T1{[b]}",
         "A2 A4 A5 Z1(A6)"},
        {"every unscheduled activity", {.lessons = true, .unscheduledActivities = true}, false, "A2! b", "-", "T1{[b]}",
         "A2"},
        {"the days of a filter", {.lessons = true, .deletedActivities = true}, true, "A1 A2! b", "-",
         "T1{[b][]}A5{[A5]}", "A1 A2 A4 A5 Z1(A6)"},
        {"everything on the days of a filter", {true, true, true, false, false}, true, "A1 A2! b", "-",
         "T1{[b][]}A5{[A5]}", untouched},
    };
    // With this filter D1 and the changes day have to stay exactly as stored, even when everything
    // is to be deleted, and only A3 can count as a deleted activity.
    const CSchedFilter onD2(CSchedTime(d2, 0, 2880));
    for (const DeleteCase& c : cases) {
        // The delete call changes the container, so each case needs the parts stored again.
        StoreDays();
        bulk.DeleteCellsInParts(c.choices, c.onD2Only ? &onD2 : nullptr);
        EXPECT_EQ(Part(L"schedule\\D1"), c.d1) << c.what;
        EXPECT_EQ(Part(L"schedule\\D2"), c.d2) << c.what;
        EXPECT_EQ(Part(L"changes\\C1"), c.changes) << c.what;
        EXPECT_EQ(Part(L"A"), c.activities) << c.what;
    }
}

// The bar runs to 200 and there are two planned days, so each takes 200 / 2 = 100. The changes day
// and the activities must not add steps of their own, or the positions would differ.
TEST_F(SchedPartsBulkDelete, EachPassStepsThroughTheWholeBar)
{
    StoreDays();
    TestProgressWindows windows;
    BeginProgress(windows.Bar(), windows.Text(), 200, CString());
    bulk.DeleteCellsInParts({.blocked = true}, nullptr);
    EndProgress();
    EXPECT_EQ(windows.positions, (std::vector<int>{0, 100, 200})) << "one step for each of the two planned days";
}

// Settings over the planned days of the list, D1 to D10.
class SchedMoveAllDays : public SchedPartsBulk {
protected:
    // The references are built from identifier and kind alone, in the order given. That order
    // counts, since days are paired by their place in the list.
    CDataObjs Days(std::initializer_list<int> numbers)
    {
        CDataObjs days;
        for (const int number : numbers)
            days.Add(CDataObj(CString((L"D" + std::to_wstring(number)).c_str()), kKindDay));
        return days;
    }
    std::string Ids(const CDataObjs& days)
    {
        // Keeps the order of the list, so a comparison also checks the order in which the targets
        // are returned.
        std::string ids;
        for (int i = 0; i < days.GetCount(); ++i)
            ids += (ids.empty() ? "" : " ") + test::ObjectId(days.GetAt(i));
        return ids;
    }
    // A term of its own days, as Y1.
    CObjSemester& AddGenericTerm(const wchar_t* id)
    {
        // The week and the day take their identifiers from the term: Y3 gets the week Y3W and the
        // day Y3D. No dates are set on the term.
        CObjSemester& added = calendar.AddTerm(id);
        calendar.AddDay(calendar.AddWeek(added, (std::wstring(id) + L"W").c_str()), (std::wstring(id) + L"D").c_str());
        return added;
    }
    // Source and target are both the term Y1 at first. A test that needs another target term
    // changes m_targetTerm afterwards.
    CMoveAllSettings ListSettings(std::initializer_list<int> sources, std::initializer_list<int> targets, int mode)
    {
        CMoveAllSettings settings;
        settings.m_document = &document;
        settings.m_sourceTerm = term.m_selfRef;
        settings.m_targetTerm = term.m_selfRef;
        settings.m_sourceDays = Days(sources);
        settings.m_targetDays = Days(targets);
        settings.m_mode = mode;
        return settings;
    }
};

// With n source days, the source at place i takes the targets at i, i + n, i + 2n and on. Of three
// sources onto D4 to D10, the first gets places 0, 3 and 6, so D4, D7 and D10, and the third gets
// D6 and D9. With seven sources and three targets, D7 is at place 3, past the last target, and
// gets none.
TEST_F(SchedMoveAllDays, SourceDaysPairWithTargetDaysInTurn)
{
    const CMoveAllSettings threeOntoSeven = ListSettings({1, 2, 3}, {4, 5, 6, 7, 8, 9, 10}, CMoveAllSettings::kModeCopy);
    const CMoveAllSettings sevenOntoThree = ListSettings({4, 5, 6, 7, 8, 9, 10}, {1, 2, 3}, CMoveAllSettings::kModeCopy);
    const struct {
        const char* what;
        const CMoveAllSettings& settings;
        int source;
        const char* targets;
    } cases[] = {
        {"the first of three onto seven", threeOntoSeven, 1, "D4 D7 D10"},
        {"the last of three onto seven", threeOntoSeven, 3, "D6 D9"},
        {"the first of seven onto three", sevenOntoThree, 4, "D1"},
        {"past the targets", sevenOntoThree, 7, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(c.settings.GetTargetDays(Days({c.source}).GetAt(0))), c.targets) << c.what;

    // D4 and D7 start with lessons of their own while D10 has no part yet, so one move covers both
    // replacing a target and creating one.
    Store({{L"schedule\\D1", R"(<d><c a="A1"/></d>)"}, {L"schedule\\D4", R"(<d><c a="A4"/></d>)"},
           {L"schedule\\D7", R"(<d><c a="A7"/></d>)"}, {L"A", R"(<A><a i="A1"/></A>)"}});
    CMoveAllSettings moving = ListSettings({1, 2, 3}, {4, 5, 6, 7, 8, 9, 10}, CMoveAllSettings::kModeMove);
    bulk.MoveCellsInParts(moving);
    for (const wchar_t* target : {L"schedule\\D4", L"schedule\\D7", L"schedule\\D10"})
        EXPECT_EQ(Part(target), "A1") << "the targets are emptied first";
    EXPECT_EQ(Part(L"schedule\\D1"), "-") << "a moved source goes";
}

// A1 has two cells but is copied once, and both new cells use N1. A2 becomes N2, and its set Z1 is
// copied as N3 to hold it. A3 and A4 have no cells on D1, so they get no copies, and A4 is missing
// from the new set.
TEST_F(SchedMoveAllDays, CopiesWithNewActivitiesGetCopiesOfTheirSetsOnTheTargetTerm)
{
    CObjSemester& target = AddGenericTerm(L"Y3");
    Store({{L"schedule\\D1", R"(<d><c a="A1"/><c a="A1"/><c a="A2"/><c b="1"/></d>)"},
           {L"A", R"(<A><a i="A1" N="One"/><a i="A3"/><Z i="Z1" N="Set"><a i="A2" Z="Z1" y="Y1"/><a i="A4" Z="Z1"/></Z></A>)"}});
    CMoveAllSettings settings = ListSettings({1}, {2}, CMoveAllSettings::kModeCopyNew);
    settings.m_targetTerm = target.m_selfRef;
    bulk.MoveCellsInParts(settings);

    EXPECT_EQ(Part(L"schedule\\D1"), "A1 A1 A2 b") << "a copy leaves the source";
    EXPECT_EQ(Part(L"schedule\\D2"), "N1 N1 N2 b") << "one new activity for each old one";
    EXPECT_EQ(Part(L"A"), "A1 A3 Z1(A2 A4) N1 N3(N2)");
    const CDataMemoryXml activities = container.ReadXml(L"A");
    // Each row has an identifier, its name and its set. N2 has to point to the new set N3 and not
    // to Z1, and all three belong to Y3, although A1 had no term and A2 had Y1.
    for (const auto& [id, name, set] : {std::tuple{"N1", "One", ""}, {"N3", "Set", ""}, {"N2", "", "N3"}}) {
        const CDataXml::xml_node copy = Activity(activities, id);
        EXPECT_EQ(Attribute(copy, L"y"), "Y3") << id;
        EXPECT_EQ(Attribute(copy, L"N"), name) << id;
        EXPECT_EQ(Attribute(copy, L"Z"), set) << id;
    }
    EXPECT_EQ(Attribute(Activity(activities, "A2"), L"y"), "Y1") << "the old activities keep their terms";
}

// Three activities separate the conditions: A1 has a term and moved cells and is changed, A2 has
// moved cells but no term, and A3 has a term but no cells on D1.
TEST_F(SchedMoveAllDays, MovingRestrictsOnlyTermBoundActivitiesToTheTargetTerm)
{
    CObjSemester& target = AddGenericTerm(L"Y3");
    Store({{L"schedule\\D1", R"(<d><c a="A1"/><c a="A2"/></d>)"},
           {L"A", R"(<A><a i="A1" y="Y1"/><a i="A2"/><a i="A3" y="Y1"/></A>)"}});
    CMoveAllSettings settings = ListSettings({1}, {2}, CMoveAllSettings::kModeMove);
    settings.m_targetTerm = target.m_selfRef;
    bulk.MoveCellsInParts(settings);

    EXPECT_EQ(Part(L"schedule\\D2"), "A1 A2");
    const CDataMemoryXml activities = container.ReadXml(L"A");
    EXPECT_EQ(Attribute(Activity(activities, "A1"), L"y"), "Y3");
    // Attribute would give "" for an empty y as well, so the raw value is read to prove that no
    // attribute was written.
    EXPECT_EQ(Activity(activities, "A2").find_attribute(L"y").value_or_null(), nullptr) << "term-less stays term-less";
    EXPECT_EQ(Attribute(Activity(activities, "A3"), L"y"), "Y1") << "an activity without moved cells";
}

// A move replaces the term, a copy adds the target to it ("Y1" becomes "Y1,Y3"), and a copy with
// new activities sets it even where there was none. An activity without terms is left alone by the
// first two, as it is not bound to a term that could be changed.
TEST_F(SchedMoveAllDays, EachModeRewritesTheTermsOfTermBoundActivities)
{
    AddGenericTerm(L"Y3");
    struct TermsCase {
        int mode;
        const char* terms;  // "" for an activity without terms
        const char* adjusted;
        bool wrote;
    };
    const TermsCase cases[] = {
        {CMoveAllSettings::kModeMove, "Y1", "Y3", true},
        {CMoveAllSettings::kModeMove, "", "", false},
        {CMoveAllSettings::kModeCopy, "Y1", "Y1,Y3", true},
        {CMoveAllSettings::kModeCopy, "", "", false},
        {CMoveAllSettings::kModeCopyNew, "", "Y3", true},
    };
    for (const TermsCase& c : cases) {
        CMoveAllSettings settings = ListSettings({1}, {2}, c.mode);
        settings.m_targetTerm = CDataObj(CString(L"Y3"), kKindTerm);
        const CDataMemoryXml xml = test::ParseXml(std::string(R"(<a i="A1" y=")") + c.terms + "\"/>");
        const CDataXml::xml_node element = xml.GetRootElement();
        // The result tells whether the element was written to, so the cases without a change have
        // to return false as well as keep an empty y.
        EXPECT_EQ(settings.AdjustActivityElement(CDataXml::xml_node(), element), c.wrote) << c.mode << c.terms;
        EXPECT_EQ(Attribute(element, L"y"), c.adjusted) << c.mode << c.terms;
    }
}

// A dated term Y2 of March 2024, whose working days run Monday to Friday.
class SchedMoveAllDates : public SchedPartsBulk {
protected:
    // 4 March 2024 is a Monday and 29 March a Friday, so the term covers four full working weeks.
    // The source and target ranges are left to each test.
    SchedMoveAllDates()
    {
        dated.m_startDate = Day(2024, 3, 4);
        dated.m_endDate = Day(2024, 3, 29);
        settings.m_document = &document;
        settings.m_sourceTerm = dated.m_selfRef;
        settings.m_targetTerm = dated.m_selfRef;
        settings.m_sourceWeekdays = CDataEnums{1, 2, 3, 4, 5};
        settings.m_targetWeekdays = CDataEnums{1, 2, 3, 4, 5};
        settings.m_mode = CMoveAllSettings::kModeMove;
    }
    // The planned part of the date's day, made with it.
    std::wstring DatedPart(const COleDateTime& date)
    {
        // Asks with create set, so naming a part also gives the document a record for its date.
        // Later calls for the date find that record and return the same name.
        const CSchedDay* record = document.GetDateSchedule(date, false, true);
        return L"schedule\\" + std::wstring(static_cast<LPCTSTR>(record->m_day.GetText()));
    }

    // Members are initialised before the constructor's body runs, so the term exists by the time
    // its dates are set there.
    CObjSemester& dated = calendar.AddTerm(L"Y2");
    CMoveAllSettings settings;
};

// Dates are mapped by counting working days from the start of the source. 4 to 15 March holds ten
// of them, and the tenth from 8 April is Friday the 19th. 8 March is 4 working days in and lands
// on 12 April; 11 March is 5 in and lands on 15 April.
TEST_F(SchedMoveAllDates, ARangeOfWorkingDaysMapsOntoAsManyAfterTheTargetStart)
{
    settings.m_sourceStart = Day(2024, 3, 4);
    settings.m_sourceEnd = Day(2024, 3, 15);
    settings.m_targetStart = Day(2024, 4, 8);
    ASSERT_TRUE(settings.HasSourceRange() && settings.HasTargetRange());
    settings.ComputeTargetEnd();
    EXPECT_EQ(settings.m_targetEnd, Day(2024, 4, 19)) << "the second target Friday";
    const struct {
        COleDateTime source;
        COleDateTime target;
    } dates[] = {
        {Day(2024, 3, 4), Day(2024, 4, 8)},
        {Day(2024, 3, 8), Day(2024, 4, 12)},
        {Day(2024, 3, 9), Day(2024, 4, 12)},  // a Saturday, like the Friday before it
        {Day(2024, 3, 11), Day(2024, 4, 15)},
    };
    for (const auto& d : dates)
        EXPECT_EQ(settings.MapDate(d.source), d.target) << d.source.m_dt;

    // Onto a list, the working days after the source start count the place in it.
    CMoveAllSettings ontoList = settings;
    // 4 March is 0 working days after the source start and takes D1, 5 March is 1 after and takes
    // D2, and 6 March would need a third entry, so it gets nothing. The copied settings still have
    // their April dates, but the answers come from the list.
    ontoList.m_targetTerm = term.m_selfRef;
    ontoList.m_targetDays = CDataObjs(d1);
    ontoList.m_targetDays.Add(d2);
    const struct {
        COleDateTime source;
        const char* target;
    } listed[] = {{Day(2024, 3, 4), "D1"}, {Day(2024, 3, 5), "D2"}, {Day(2024, 3, 6), "(none)"}};
    for (const auto& l : listed) {
        const CDataObjs targets = ontoList.GetTargetDays(document.DatedDay(l.source).m_selfRef);
        EXPECT_EQ(test::ObjectId(targets.IsEmpty() ? CDataObj() : targets.GetAt(0)), l.target) << l.source.m_dt;
    }
    EXPECT_TRUE(ontoList.GetTargetDays(d1).IsEmpty()) << "a source range takes only dated days";
}

// Friday 8 and Saturday 9 March both map to 12 April. The target's old A9 has to go, but the
// second source must not wipe out what the first one brought. Either order of the two lessons is
// accepted.
TEST_F(SchedMoveAllDates, ASaturdayMergesWithItsFridayAndNoLessonIsLost)
{
    // The names are kept in variables because Store takes plain character pointers, which have to
    // stay valid during the call.
    const std::wstring friday = DatedPart(Day(2024, 3, 8));
    const std::wstring saturday = DatedPart(Day(2024, 3, 9));
    const std::wstring target = DatedPart(Day(2024, 4, 12));
    Store({{friday.c_str(), R"(<d><c a="A1"/></d>)"},
           {saturday.c_str(), R"(<d><c a="A2"/></d>)"},
           {target.c_str(), R"(<d><c a="A9"/></d>)"},
           {L"A", R"(<A><a i="A1"/><a i="A2"/></A>)"}});
    settings.m_sourceStart = Day(2024, 3, 4);
    settings.m_sourceEnd = Day(2024, 3, 15);
    settings.m_targetStart = Day(2024, 4, 8);
    bulk.MoveCellsInParts(settings);

    const std::string merged = Part(target.c_str());
    EXPECT_TRUE(merged == "A1 A2" || merged == "A2 A1") << merged;
    EXPECT_EQ(Part(friday.c_str()), "-");
    EXPECT_EQ(Part(saturday.c_str()), "-");
}

// Target dates are dealt out in list order, and the day whose turn it is waits for a date that
// fits. Monday 8 April goes to D1 and Tuesday the 9th to D2; then it is D1's turn, which waits
// until Monday the 15th, and D2 takes the 16th. The dates from 10 to 12 April stay without a
// source.
TEST_F(SchedMoveAllDates, ListedDaysTakeTurnsOnTheDatesOfTheirWeekdays)
{
    first.m_weekdays = CDataEnums{1};  // D1 is a Monday, D2 any day
    CMoveAllSettings listed = settings;
    listed.m_sourceTerm = term.m_selfRef;
    listed.m_sourceDays = CDataObjs(d1);
    listed.m_sourceDays.Add(d2);
    listed.m_targetStart = Day(2024, 4, 8);
    listed.m_targetEnd = Day(2024, 4, 16);
    listed.m_mode = CMoveAllSettings::kModeCopy;
    const auto ids = [](const CDataObjs& days) {
        std::string text;
        for (int i = 0; i < days.GetCount(); ++i)
            text += (text.empty() ? "" : " ") + test::ObjectId(days.GetAt(i));
        return text;
    };
    EXPECT_EQ(ids(listed.GetTargetDays(d1)), "planned-08-04-2024-date planned-15-04-2024-date");
    EXPECT_EQ(ids(listed.GetTargetDays(d2)), "planned-09-04-2024-date planned-16-04-2024-date");

    CObjs& teachers = school.Collection(kKindTeacher);
    // Starts above zero so that the reset to 0 by the move can be seen.
    teachers.m_nQtySum = 2;
    Store({{L"schedule\\D1", R"(<d><c a="A1"/></d>)"}, {L"schedule\\D2", R"(<d><c a="A2"/></d>)"},
           {L"A", R"(<A><a i="A1"/><a i="A2"/></A>)"}});
    bulk.MoveCellsInParts(listed);
    EXPECT_EQ(Part(DatedPart(Day(2024, 4, 15)).c_str()), "A1");
    EXPECT_EQ(Part(DatedPart(Day(2024, 4, 16)).c_str()), "A2");
    EXPECT_EQ(Part(L"schedule\\D1"), "A1") << "copied";
    EXPECT_EQ(teachers.m_nQtySum, 0) << "quantities per term are counted per week on dates";
    // The reset must reach the file as well as the collection in memory, so the stored properties
    // have to contain an entry with the collection's tag.
    const CDataMemoryXml properties = container.ReadXml(L"properties");
    EXPECT_NE(properties.GetRootElement().find_child_index(teachers.m_strTag), -1);
}

// The target starts on 26 February, before the term's first day on 4 March. The term then takes on
// the range of the move: five working days from 26 February end on 1 March.
TEST_F(SchedMoveAllDates, ARangeBeforeTheTermsStartMovesTheTermsDates)
{
    CObjPropertyInfo& terms = *school.Collection(kKindActivity)
                                   .m_infos.Add(std::make_unique<CObjPropertyInfo>(
                                       kPropTerms, kKindActivity, L"semester", 1772, L"y", kKindTerm, 0, nullptr, L"",
                                       false));
    // Switched off first, so that finding it on at the end can only come from the move.
    terms.m_bEnabled = false;
    const std::wstring source = DatedPart(Day(2024, 3, 11));
    // H and J lie on the first and second working day of the source range, so they become the
    // first and second of the target, 26 and 27 February.
    Store({{source.c_str(), R"(<d><c a="A1"/></d>)"}, {L"A", R"(<A><a i="A1" H="11/3/2024" J="12/3/2024"/></A>)"}});
    settings.m_sourceStart = Day(2024, 3, 11);
    settings.m_sourceEnd = Day(2024, 3, 15);
    settings.m_targetStart = Day(2024, 2, 26);
    bulk.MoveCellsInParts(settings);

    EXPECT_TRUE(IsSameDay(dated.m_startDate, Day(2024, 2, 26)));
    EXPECT_TRUE(IsSameDay(dated.m_endDate, Day(2024, 3, 1)));
    EXPECT_EQ(Part(DatedPart(Day(2024, 2, 26)).c_str()), "A1");
    const CDataMemoryXml activities = container.ReadXml(L"A");
    EXPECT_EQ(Attribute(Activity(activities, "A1"), L"H"), "26/2/2024") << "dates in the source range move along";
    EXPECT_EQ(Attribute(Activity(activities, "A1"), L"J"), "27/2/2024");
    EXPECT_TRUE(terms.m_bEnabled) << "moving within a term shows the activities' terms";
}

}  // namespace
