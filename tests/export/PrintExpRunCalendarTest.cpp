/*
 * Runs the export with the calendar target and compares the file it leaves in the scratch folder
 * with the expected iCalendar text. The fixture builds a small timetable and fixes the clock, the
 * time zone and the mail domain, so stamps and UIDs come out the same on each run. A test changes
 * the set or the timetable, calls BeginRun and then Export, and reads the result back from disk
 * through WrittenCalendar. That helper expects at most one calendar below the scratch folder, so
 * tests that export again either clear the old output or reuse its path.
 */
#include "export/run/PrintExpRun.h"

#include "export/run/PrintExpViewServices.h"
#include "model/ObjSemester.h"
#include "schedule/browse/SchedBrowse.h"
#include "model/ObjTeacher.h"
#include "tests/export/PrintExpRunFixture.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/SystemPython.h"
#include "tests/support/LocalTimeZone.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace test {
namespace {

// A term of two weeks from Monday 3 March 2025 with one weekly Monday, a teacher with a lesson of
// Math in two rooms with a projector at 08:00-08:45, and a set of one calendar per teacher.
class PrintExpRunCalendarTest : public PrintExpRunFixture {
protected:
    PrintExpRunCalendarTest()
    {
        term.SetDate(2025, 3, 3);
        CObjSemester& t1 = AddObject<CObjSemester>(kKindTerm, L"T1");
        t1.m_startDate = term;
        // 3 March plus 11 days is Friday 14 March, so the term holds two Mondays, the 3rd and the
        // 10th; the 17th lies outside. The event counts in the tests rest on this.
        t1.m_endDate = term + COleDateTimeSpan(11, 0, 0, 0);
        monday = &AddDay(AddWeek(L"W1", &t1), L"Mon");
        monday->m_weekdays.Add(1);
        Calendar().RefillExtraTrees();
        anna = &AddObject<CObjTeacher>(kKindTeacher, L"Anna");
        CObj& r1 = AddObject(kKindRoom, L"R1");
        CObj& r2 = AddObject(kKindRoom, L"R2");
        // The comma in the name is deliberate: the calendar must write it as "\," because a bare
        // comma separates values in RESOURCES.
        CObj& projector = AddObject(kKindEquipment, L"Projector, big");
        math = &AddActivity(L"Math", {anna, &r1, &r2, &projector});
        // Times are minutes from midnight: 480 to 525 is 08:00 to 08:45.
        Place(Cell(*math, monday->m_selfRef, 8 * 60, 8 * 60 + 45));

        COptExport& set = Set();
        set.m_contentType = 1;
        set.m_exportTo = COptExport::kExportCalendar;
        set.m_objTypes.Add(kKindTeacher);
        set.m_choices.Lookup(kKindTeacher)->Add(anna->m_selfRef);
        set.m_filter.m_terms.Add(t1.m_selfRef);
        set.m_filter.m_days.Add(monday->m_selfRef);
        COleDateTime now;
        // 09:30 on 1 March is winter time in Central Europe, one hour ahead of UTC, so the
        // expected DTSTAMP is 083000Z. m_zone is a member and is therefore set up before this
        // constructor body runs.
        now.SetDateTime(2025, 3, 1, 9, 30, 0);
        // The lambda holds its own copy of the time, since the local variable is gone once the
        // constructor ends.
        run.m_clock = [now] { return now; };
        run.m_mailDomain = L"example.org";
    }

    // The one calendar file the run wrote; empty without one.
    std::filesystem::path WrittenCalendarPath() const
    {
        std::filesystem::path found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Path())) {
            // The comparison is case-sensitive, so "Lower.ics" does not count, and the
            // regular-file check passes over a folder that bears a calendar's name.
            if (entry.path().extension() == ".Ics" && entry.is_regular_file()) {
                // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a
                // function that returns a value.
                EXPECT_TRUE(found.empty()) << "more than one calendar";
                found = entry.path();
            }
        }
        return found;
    }
    // Its bytes.
    std::string WrittenCalendar() const
    {
        // Binary mode keeps the CR LF line ends that the tests compare. Without a calendar the
        // path is empty, the open fails and the result is an empty string.
        std::ifstream in(WrittenCalendarPath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    LocalTimeZone m_zone{LocalTimeZone::kCentralEurope};
    COleDateTime term;
    CObjPlannedDay* monday = nullptr;
    CObjTeacher* anna = nullptr;
    CObjActivity* math = nullptr;
};

TEST_F(PrintExpRunCalendarTest, AWeeklyLessonIsAnEventOnEachMondayOfItsTerm)
{
    run.BeginRun();
    ASSERT_TRUE(run.Export(true, nullptr));
    // This is a printf format: the sequence number comes first, then the day three times, for the
    // UID, the start and the end. on(0, "03") gives the UID ST1RAnna-0-20250303T0800 and a start
    // of 20250303T080000.
    const std::string event =
        "BEGIN:VEVENT\r\n"
        "UID:ST1RAnna-%d-202503%sT0800@example.org\r\n"
        "DTSTAMP:20250301T083000Z\r\n"
        "DTSTART:202503%sT080000\r\n"
        "DTEND:202503%sT084500\r\n"
        "TRANSP:OPAQUE\r\n"
        "SUMMARY:Math\\, Anna\r\n"
        "LOCATION:R1\\, R2\r\n"
        "RESOURCES:Projector\\, big\r\n"
        "END:VEVENT\r\n";
    const auto on = [&event](int sequence, const char* day) {
        char text[512];
        std::snprintf(text, sizeof text, event.c_str(), sequence, day, day, day);
        return std::string(text);
    };
    EXPECT_EQ(WrittenCalendar(), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//MEROVA//QUINTARA//EN\r\n" + on(0, "03") +
                                     on(1, "10") + "END:VCALENDAR\r\n");
    // The run was started with true and succeeded, so the host was asked once to open the folder;
    // the tests that pass false expect no such call.
    ASSERT_EQ(host.m_openedFolders.size(), 1U);
    EXPECT_TRUE(host.m_balloons.empty());
}

// python3's icalendar reads the calendar as any calendar program would: folded lines, escaped
// commas and the local times of each event.
TEST_F(PrintExpRunCalendarTest, AnOutsideCalendarReaderReadsEveryEventAsWritten)
{
    if (!OutsideComponentFound(SystemPythonHas("icalendar"), "python3-icalendar is missing"))
        GTEST_SKIP() << "python3-icalendar is missing (tools/apt-packages.txt)";
    // With "SUMMARY:", the teacher's name and the escaped commas the line passes the 75 octets at
    // which iCalendar folds lines, so the reader has to join it again.
    math->m_strName = L"Mathematics for the advanced students of the upper school, with exercises";
    run.BeginRun();
    ASSERT_TRUE(run.Export(true, nullptr));
    const std::string calendar = WrittenCalendarPath().string();
    ASSERT_FALSE(calendar.empty());
    const std::filesystem::path script = scratch.Path() / "read.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(script) << "import sys, icalendar\n"
                             "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                             "for e in cal.walk('VEVENT'):\n"
                             "    print('|'.join([str(e['UID']), e['DTSTART'].dt.isoformat(), e['DTEND'].dt.isoformat(),\n"
                             "                    str(e['SUMMARY']), str(e['LOCATION']), str(e['RESOURCES'])]))\n";
    // Error output is merged into the captured text, so a Python traceback shows up in the failure
    // message of the exit code check.
    const CommandOutput output = RunShellCommand("'" + SystemPython() + "' '" + script.string() + "' '" + calendar + "' 2>&1");
    ASSERT_EQ(output.exitCode, 0) << output.output;
    const std::string summary = "Mathematics for the advanced students of the upper school, with exercises, Anna";
    // The ISO times carry no offset: the events are in local time without a zone. The commas
    // arrive without their backslashes because the reader has undone the escaping.
    EXPECT_EQ(output.output,
        "ST1RAnna-0-20250303T0800@example.org|2025-03-03T08:00:00|2025-03-03T08:45:00|" + summary
            + "|R1, R2|Projector, big\n"
            "ST1RAnna-1-20250310T0800@example.org|2025-03-10T08:00:00|2025-03-10T08:45:00|" + summary
            + "|R1, R2|Projector, big\n");
}

TEST_F(PrintExpRunCalendarTest, TheViewComposesTheLessonTextOnceItIsInstalled)
{
    struct View : CPrintExpViewServices {
        CString GetLessonText(const CSchedCell&, const CSchedBrowse& table) const override
        {
            return L"As shown for " + table.m_objects.GetPtrAt(0)->m_pObj->m_strName;
        }
    } view;
    CPrintExpViewServices::Install(&view);
    run.BeginRun();
    // The result is kept and asserted only after the view is uninstalled. A failing ASSERT returns
    // at once and would leave the installed pointer aimed at a local object that no longer exists.
    const bool written = run.Export(false, nullptr);
    CPrintExpViewServices::Install(nullptr);
    ASSERT_TRUE(written);
    const std::string calendar = WrittenCalendar();
    EXPECT_NE(calendar.find("SUMMARY:As shown for Anna\r\n"), std::string::npos) << calendar;
    EXPECT_EQ(calendar.find("SUMMARY:Math"), std::string::npos);
}

TEST_F(PrintExpRunCalendarTest, ABlockedCellGivesAnEventOnlyWithItsNote)
{
    // The cell is built from an empty object, so it has no activity; the first placement also has
    // no text, and the second differs in its time and its note.
    CSchedCell away(CDataObj{});
    away.m_time = CSchedTime(monday->m_selfRef, 10 * 60, 11 * 60);
    away.m_flags = CSchedCell::kBlocked;
    away.m_blockedFor = anna->m_selfRef;
    Place(away);
    away.m_time = CSchedTime(monday->m_selfRef, 12 * 60, 13 * 60);
    away.SetText(L"Staff meeting\nroom 4");
    Place(away);
    run.BeginRun();
    ASSERT_TRUE(run.Export(false, nullptr));
    const std::string calendar = WrittenCalendar();
    // The two Math events take the numbers 0 and 1, so the note's first Monday is number 2 and the
    // blocked cell without text uses up none. SUMMARY is followed directly by END, as there is no
    // room or equipment, and the line break in the note is written as "\n".
    EXPECT_NE(calendar.find("UID:ST1RAnna-2-20250303T1200@example.org\r\nDTSTAMP:20250301T083000Z\r\n"
                            "DTSTART:20250303T120000\r\nDTEND:20250303T130000\r\nTRANSP:OPAQUE\r\n"
                            "SUMMARY:Staff meeting\\nroom 4\r\nEND:VEVENT\r\n"),
              std::string::npos)
        << calendar;
    EXPECT_EQ(calendar.find("T1000"), std::string::npos);
    EXPECT_TRUE(host.m_openedFolders.empty());
}

TEST_F(PrintExpRunCalendarTest, ADatedDayGivesItsOwnDateAndATableWithoutObjectsNoFile)
{
    const CDataObj wednesday = Calendar().GetDatedDay(term + COleDateTimeSpan(2, 0, 0, 0), false, true);
    ASSERT_TRUE(wednesday.IsSet());
    // The end of 1470 minutes lies past midnight, so the event must end on the next date, 6 March
    // at 00:30.
    Place(Cell(*math, wednesday, 23 * 60, 24 * 60 + 30));
    // With the dated day alone in the filter the weekly Monday lesson drops out, which leaves the
    // single event checked below.
    Set().m_filter.m_days = CDataObjs(wednesday);
    run.BeginRun();
    ASSERT_TRUE(run.Export(false, nullptr));
    const std::string calendar = WrittenCalendar();
    EXPECT_NE(calendar.find("DTSTART:20250305T230000\r\nDTEND:20250306T003000\r\n"), std::string::npos) << calendar;
    EXPECT_EQ(calendar.find("BEGIN:VEVENT", calendar.find("BEGIN:VEVENT") + 1), std::string::npos) << calendar;

    // The first calendar has to go, or WrittenCalendarPath would find two.
    std::filesystem::remove_all(scratch.Path() / "Export");
    // With 0 here the objects of a kind share one table, so teachers and rooms give two tables,
    // the first of them empty.
    Set().m_objectPerPage = 0;
    Set().m_choices.Lookup(kKindTeacher)->RemoveAll(true);
    Set().m_objTypes.Add(kKindRoom);
    Set().m_choices.Lookup(kKindRoom)->Add(School().FindObjectById(L"R1")->m_selfRef);
    run.BeginRun();
    ASSERT_TRUE(run.Export(false, nullptr));
    EXPECT_EQ(run.GetTables().size(), 2U);  // the teachers' table has none of them
    EXPECT_NE(WrittenCalendar().find("LOCATION:R1\\, R2"), std::string::npos);
}

TEST_F(PrintExpRunCalendarTest, TheUsersSubfolderLosesItsEarlierCalendarsOnly)
{
    Set().m_createSubfolder = true;
    Set().m_subfolder = L"Week 12";
    run.BeginRun();
    ASSERT_TRUE(run.Export(false, nullptr));
    const std::filesystem::path written = WrittenCalendarPath();
    ASSERT_FALSE(written.empty());
    const std::filesystem::path folder = written.parent_path();
    std::ofstream(folder / "Old.Ics") << "old";
    std::ofstream(folder / "Notes.txt") << "kept";
    std::ofstream(folder / "Lower.ics") << "not ours";
    // The clock stands still, so the second run writes to the same path again and the first
    // calendar's name must exist afterwards.
    run.BeginRun();
    ASSERT_TRUE(run.Export(false, nullptr));
    EXPECT_TRUE(std::filesystem::exists(written));
    EXPECT_FALSE(std::filesystem::exists(folder / "Old.Ics"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Lower.ics"));
}

TEST_F(PrintExpRunCalendarTest, ACalendarThatCannotBeCreatedIsNoWrittenFile)
{
    run.BeginRun();
    ASSERT_TRUE(run.Export(false, nullptr));
    const std::filesystem::path written = WrittenCalendarPath();
    ASSERT_FALSE(written.empty());
    // The next run, of the same time stamp, meets a folder of the calendar's name.
    std::filesystem::remove(written);
    std::filesystem::create_directory(written);
    run.BeginRun();
    EXPECT_FALSE(run.Export(false, nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(written));
}

TEST_F(PrintExpRunCalendarTest, MissingTermDatesOrWeekdaysLeaveTheDayOutAndShowTheirTip)
{
    // The changes add up, since nothing is restored between the cases: in the second one the
    // weekday is still missing as well, yet the tip about the term dates is the one expected. An
    // empty text means that the text is not compared. The term is reached from the day through its
    // week.
    const struct {
        const char* name;
        std::function<void()> change;
        CString text;
        UINT command;
    } cases[] = {
        {"no weekday", [this] { monday->m_weekdays.RemoveAll(true); }, CString(), 33608},
        {"no term end", [this] { dynamic_cast<CObjSemester&>(*monday->GetParent().GetParent().m_pObj).m_endDate = NoDate(); },
         L"Dates\rPlease fill the term's start and end dates in the term's properties.", 33607},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        host.m_balloons.clear();
        run.BeginRun();
        EXPECT_FALSE(run.Export(true, nullptr));
        ASSERT_EQ(host.m_balloons.size(), 1U);
        EXPECT_EQ(host.m_balloons[0].item, 8);
        EXPECT_EQ(host.m_balloons[0].command, c.command);
        if (!c.text.IsEmpty()) {
            EXPECT_EQ(host.m_balloons[0].text, c.text);
        }
        // This holds both for a calendar without events and for no file at all, because
        // WrittenCalendar then returns an empty string.
        EXPECT_EQ(WrittenCalendar().find("VEVENT"), std::string::npos);
        EXPECT_TRUE(host.m_openedFolders.empty());
        std::filesystem::remove_all(scratch.Path() / "Export");
    }
}

}  // namespace
}  // namespace test
