/*
 * Checks how the export run turns the active set into tables, folders, file names, totals and
 * progress texts. The fixture fills a small school and a set that chooses both teachers over six
 * days; a test changes that set and then calls either CollectBrowses for the tables alone or
 * BeginRun followed by Export for a whole run. Results are read from GetTables, from the headless
 * host's recorded balloons and progress texts, and from the counters of CountingRun. Loops over
 * cases copy the set first and put it back afterwards where a change would carry over into the
 * next case.
 */
#include "export/run/PrintExpRun.h"

#include "foundation/files/UtilFolder.h"
#include "model/ObjTeacher.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/export/PrintExpRunFixture.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace test {
namespace {

// Two terms of three weeks of two days each (T1: W1, W2; T2: W3), two teachers and a room; the active
// set chooses both teachers over every day and term, as tables per teacher and per week.
class PrintExpRunTest : public PrintExpRunFixture {
protected:
    PrintExpRunTest()
    {
        CObj& t1 = AddObject(kKindTerm, L"T1");
        CObj& t2 = AddObject(kKindTerm, L"T2");
        // The days are named after their week and land in order: W1Mon, W1Tue, W2Mon, W2Tue,
        // W3Mon, W3Tue. Tests address them by index, so 0 is W1Mon and 4 is W3Mon.
        for (CObj* week : {&AddWeek(L"W1", &t1), &AddWeek(L"W2", &t1), &AddWeek(L"W3", &t2)}) {
            weeks.push_back(week);
            for (const wchar_t* day : {L"Mon", L"Tue"})
                days.Add(AddDay(*week, LPCTSTR(CString(week->m_strId) + day)).m_selfRef);
        }
        anna = &AddObject<CObjTeacher>(kKindTeacher, L"Anna Smith");
        anna->m_strShortName = L"AS";
        bob = &AddObject<CObjTeacher>(kKindTeacher, L"Bob Stone");
        AddObject(kKindRoom, L"R1");

        COptExport& set = Set();
        set.m_contentType = 1;
        set.m_exportTo = 2;
        set.m_objTypes.Add(kKindTeacher);
        Choose(kKindTeacher, {anna, bob});
        set.m_filter.m_terms.Add(t1.m_selfRef);
        set.m_filter.m_terms.Add(t2.m_selfRef);
        set.m_filter.m_days = days;
    }

    void Choose(int kind, std::initializer_list<CObj*> objects)
    {
        CDataObjs& choice = *Set().m_choices.Lookup(kind);
        // The old choice is emptied first, so a call replaces it, and an empty list leaves nothing
        // chosen. The kind must already have an entry in m_choices.
        choice.RemoveAll(true);
        for (CObj* obj : objects)
            choice.Add(obj->m_selfRef);
    }
    // The first object of each table, by its name.
    std::vector<CString> TableObjects() const
    {
        std::vector<CString> names;
        // Each table must hold at least one object, since the first is read without a check.
        for (const CSchedBrowse* table : run.GetTables())
            names.push_back(table->m_objects.GetPtrAt(0)->m_pObj->m_strName);
        return names;
    }

    std::vector<CObj*> weeks;
    CDataObjs days;
    CObjTeacher* anna = nullptr;
    CObjTeacher* bob = nullptr;
};

TEST_F(PrintExpRunTest, TargetsWithoutAWriterCollectAndSucceedWritingNothing)
{
    for (const int target : {2, 3, 14}) {
        SCOPED_TRACE(target);
        Set().m_exportTo = target;
        // Starts as true so that the false expected below proves that Export wrote to it.
        bool pagesMade = true;
        run.BeginRun();
        EXPECT_TRUE(run.Export(false, &pagesMade));
        EXPECT_FALSE(pagesMade);
        // Two teachers times three weeks, as the set splits its tables by week.
        EXPECT_EQ(run.GetTables().size(), 6U);
    }
    EXPECT_TRUE(host.m_balloons.empty());
}

TEST_F(PrintExpRunTest, WritersThatCollectThemselvesGetTheCallersFlagAndNoTables)
{
    Set().m_exportTo = COptExport::kExportEmail;
    for (const bool flag : {true, false}) {
        run.BeginRun();
        EXPECT_TRUE(run.Export(flag, nullptr));
        EXPECT_TRUE(run.GetTables().empty());
    }
    EXPECT_EQ(run.m_emailFlags, (std::vector<bool>{true, false}));
}

TEST_F(PrintExpRunTest, ASettingThatLeavesNothingMarksItsItem)
{
    // Each change takes away one part of the set, and the run must name the item on which that
    // part is set. The "no day" case replaces the whole filter, terms included, and still expects
    // the mark on the days.
    const struct {
        const char* name;
        std::function<void(COptExport&)> change;
        int item;
    } cases[] = {
        {"no objects", [](COptExport& set) { set.m_choices.Lookup(kKindTeacher)->RemoveAll(true); }, CPrintExpRun::kItemObjects},
        {"no kinds", [](COptExport& set) { set.m_objTypes.RemoveAll(true); }, CPrintExpRun::kItemObjects},
        {"no day", [](COptExport& set) { set.m_filter = CSchedFilter(); }, CPrintExpRun::kItemDays},
        {"no term", [](COptExport& set) { set.m_filter.m_terms.RemoveAll(true); }, CPrintExpRun::kItemTerms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const COptExport saved = Set();
        c.change(Set());
        host.m_balloons.clear();
        run.BeginRun();
        EXPECT_FALSE(run.Export(false, nullptr));
        EXPECT_TRUE(run.GetTables().empty());
        EXPECT_EQ(run.GetNothingToExportItem(), c.item);
        ASSERT_EQ(host.m_balloons.size(), 1U);
        EXPECT_EQ(host.m_balloons[0].item, c.item);
        EXPECT_EQ(host.m_balloons[0].text, L"It turned out there was nothing to export because of this setting.");
        // Puts the set back, so that the next case lacks only its own part.
        Set() = saved;
    }
}

TEST_F(PrintExpRunTest, TimeSplitsGiveATablePerObjectAndSlice)
{
    // The columns are the split, the tables per teacher and the days in each table. Split 2 gives
    // three weeks of two days, split 1 gives six single days, and split 0 gives one table with all
    // six days.
    const struct {
        int timePerPage;
        std::size_t perObject;
        int daysEach;
    } cases[] = {{2, 3, 2}, {1, 6, 1}, {0, 1, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timePerPage);
        Set().m_timePerPage = c.timePerPage;
        run.CollectBrowses();
        ASSERT_EQ(run.GetTables().size(), 2 * c.perObject);
        std::vector<CString> expected(c.perObject, L"Anna Smith");
        // The resize keeps Anna's entries and fills the second half with Bob, so the expected
        // order is all of one teacher's slices before the next teacher's. For split 2 that is
        // three times Anna, then three times Bob.
        expected.resize(2 * c.perObject, L"Bob Stone");
        EXPECT_EQ(TableObjects(), expected);
        for (const CSchedBrowse* table : run.GetTables())
            EXPECT_EQ(table->m_filter.m_days.GetCount(), c.daysEach);
    }
    // Each week's table keeps that week's days; each term's those of its weeks.
    Set().m_timePerPage = 2;
    run.CollectBrowses();
    // Index 2 is Anna's third week, W3, whose first day is W3Mon.
    EXPECT_EQ(run.GetTables()[2]->m_filter.m_days.GetAt(0).m_pObj->m_strId, L"W3Mon");
    // Split 4 goes by term: T1 has two weeks of two days, so four days, and T2 has one week, so
    // two. The second text of the filter then carries the term's name.
    Set().m_timePerPage = 4;
    run.CollectBrowses();
    EXPECT_EQ(run.GetTables()[0]->m_filter.m_days.GetCount(), 4);
    EXPECT_EQ(run.GetTables()[1]->m_filter.m_days.GetCount(), 2);
    EXPECT_EQ(run.GetTables()[1]->m_filter.m_strText2, L"T2");
}

TEST_F(PrintExpRunTest, FilesPerDepartmentPutATeacherOfTwoDepartmentsInTwoFilesSortedByKey)
{
    CObjTeacher& cy = AddObject<CObjTeacher>(kKindTeacher, L"Cy Young");
    // B is added before A on purpose, so that the sorted keys below cannot come from the order of
    // entry.
    anna->m_departments.Add(CString(L"B"));
    anna->m_departments.Add(CString(L"A"));
    bob->m_departments.Add(CString(L"B"));
    cy.m_departments.Add(CString(L"A"));
    Choose(kKindTeacher, {anna, bob, &cy});
    Set().m_exportTo = COptExport::kExportPdf;
    Set().m_timePerPage = 0;
    // With 4 here a file stands for a department, so Anna, who belongs to two, gets a table in
    // both files: 2 + 1 + 1 = 4 tables.
    Set().m_objectPerFile = 4;
    run.CollectBrowses();
    ASSERT_EQ(run.GetTables().size(), 4U);
    std::vector<CString> keys;
    for (CSchedBrowse* table : run.GetTables())
        keys.push_back(table->GetExportData(false)->m_item.GetText());
    // The tables are collected in the order Anna, Bob, Cy. Sorting by key must be stable, so A
    // keeps Anna before Cy and B keeps Anna before Bob.
    EXPECT_EQ(keys, (std::vector<CString>{L"A", L"A", L"B", L"B"}));
    // Within a file the tables keep the order in which they were collected.
    EXPECT_EQ(TableObjects(), (std::vector<CString>{L"Anna Smith", L"Cy Young", L"Anna Smith", L"Bob Stone"}));
}

TEST_F(PrintExpRunTest, TablesPerActivityAreThoseOfTheChosenObjectsCellsWithAFilePerResource)
{
    CObjActivity& math = AddActivity(L"Math", {anna});
    CObjActivity& art = AddActivity(L"Art", {anna, bob});
    AddActivity(L"Music", {bob});  // never placed
    // Art is placed on the earlier day although Math was created first, so the expected order Art,
    // Math follows the cells and not the creation. Art appears once even though both chosen
    // teachers take part in it.
    Place(Cell(art, days.GetAt(0), 480, 525));
    Place(Cell(math, days.GetAt(1), 480, 525));
    Set().m_objectPerPage = 2;
    Set().m_timePerPage = 0;
    run.CollectBrowses();
    EXPECT_EQ(TableObjects(), (std::vector<CString>{L"Art", L"Math"}));

    Set().m_exportTo = COptExport::kExportPdf;
    // One file per resource repeats a table for each teacher of its activity: Art goes to Anna and
    // to Bob, Math to Anna alone. The three tables are grouped by teacher, Anna's first.
    Set().m_objectPerFile = 1;
    run.CollectBrowses();
    std::vector<CString> keys;
    for (CSchedBrowse* table : run.GetTables())
        keys.push_back(table->m_objects.GetPtrAt(0)->m_pObj->m_strName + L" to " + table->GetExportData(false)->m_item.GetText());
    EXPECT_EQ(keys, (std::vector<CString>{L"Art to Anna Smith", L"Math to Anna Smith", L"Art to Bob Stone"}));
}

TEST_F(PrintExpRunTest, ReportsRepeatTheirTablesPerActivityOfTheChoiceOrShowTheWholeFirstKind)
{
    AddActivity(L"Math", {anna});
    AddActivity(L"Art", {anna, bob});
    AddActivity(L"Music", {bob});
    // None of these activities is placed, so for reports they come from the chosen teacher and not
    // from cells. Music is Bob's alone and stays out.
    Set().m_contentType = CPrintExpRun::kReports;
    Set().m_objectPerPage = 2;
    Set().m_timePerPage = 0;
    Choose(kKindTeacher, {anna});
    run.CollectBrowses();
    std::vector<CString> activities;
    for (CSchedBrowse* table : run.GetTables())
        activities.push_back(table->GetExportData(false)->m_objects.GetPtrAt(0)->m_pObj->m_strName);
    // The activity is kept in the table's export data, while the table's own first object remains
    // the teacher, here Anna twice.
    EXPECT_EQ(activities, (std::vector<CString>{L"Math", L"Art"}));
    EXPECT_EQ(TableObjects(), (std::vector<CString>{L"Anna Smith", L"Anna Smith"}));

    Set().m_objectPerPage = 1;
    // For a schedule an empty choice is reported as nothing to export; a report instead takes in
    // all the teachers, and no item is marked.
    Choose(kKindTeacher, {});
    run.CollectBrowses();
    EXPECT_EQ(run.GetNothingToExportItem(), 0);
    EXPECT_EQ(TableObjects(), (std::vector<CString>{L"Anna Smith", L"Bob Stone"}));
}

TEST_F(PrintExpRunTest, TeachersOfOneAddressWithOneDayTablesMergeForEmail)
{
    anna->m_strEmail = L"staff@school.test";
    bob->m_strEmail = L"staff@school.test";
    Set().m_exportTo = COptExport::kExportEmail;
    Set().m_timePerPage = 0;
    // A merge needs both a shared address and tables of a single day; with one day in the filter
    // the two teachers end up as two objects of one table.
    Set().m_filter.m_days = CDataObjs(days.GetAt(0));
    run.CollectBrowses();
    ASSERT_EQ(run.GetTables().size(), 1U);
    EXPECT_EQ(run.GetTables()[0]->m_objects.GetCount(), 2);

    // Over several days each teacher gets a message of their own.
    Set().m_filter.m_days = days;
    run.CollectBrowses();
    EXPECT_EQ(run.GetTables().size(), 2U);
}

TEST_F(PrintExpRunTest, ACancelBeforeTheRunStopsItBeforeTheFirstTable)
{
    Set().m_exportTo = COptExport::kExportText;
    run.BeginRun();
    // The cancel comes after BeginRun and before Export, so Export must not clear it on entry;
    // otherwise a click made early would be lost.
    run.Cancel();  // the wait window, before the run gets going
    EXPECT_FALSE(run.Export(false, nullptr));
    EXPECT_TRUE(run.GetTables().empty());
    EXPECT_EQ(run.m_textRuns, 0);

    // BeginRun is what clears the earlier cancel, so the same object can run again.
    run.BeginRun();
    EXPECT_TRUE(run.Export(false, nullptr));
    EXPECT_EQ(run.m_textRuns, 1);
}

TEST_F(PrintExpRunTest, TheRunsFolderIsStampedOrTheUsersSubfolder)
{
    COptExport named = Set();
    // The slash cannot be part of a folder name; the expected folder has "Teachers-Rooms".
    named.m_name = L"Teachers/Rooms";
    sets.Add(named);
    COleDateTime now;
    now.SetDateTime(2025, 3, 3, 14, 5, 9);
    run.m_clock = [now] { return now; };
    const CString stamp = L"2025.03.03 (14-05-09)\\";
    // The default set's part is the institution's word for a timetable, or for its changes.
    const CString schedule = GetPhrase(3436) + L"\\";
    const CString changes = GetPhrase(3863) + L"\\";
    // A user's subfolder comes before the set's part and replaces the time stamp. The upload case
    // names the same subfolder but must ignore it and use the stamped local folder. A chosen other
    // folder that does not exist falls back to the data folder's Export.
    const struct {
        const char* name;
        int set;
        std::function<void(COptExport&)> change;
        CString folder;
        bool userSubfolder;
        bool cloudUpload;
    } cases[] = {
        {"stamped", 0, [](COptExport&) {}, L"Export\\PDF\\" + schedule + stamp, false, false},
        {"user subfolder", 0, [](COptExport& set) { set.m_createSubfolder = true; set.m_subfolder = L"Week 12"; },
         L"Export\\PDF\\Week 12\\" + schedule, true, false},
        {"changes images", 0, [](COptExport& set) { set.m_changes = true; set.m_exportTo = COptExport::kExportImages; },
         L"Export\\Images\\" + changes + stamp, false, false},
        {"named set", 1, [](COptExport&) {}, L"Export\\PDF\\Teachers-Rooms\\" + stamp, false, false},
        {"bucket upload", 0,
         [](COptExport& set) {
             set.m_folderType = 1;
             set.m_cloudType = 2;
             set.m_createSubfolder = true;
             set.m_subfolder = L"Week 12";
         },
         L"Export\\PDF\\" + schedule + stamp, false, true},
        {"missing other folder", 0, [](COptExport& set) { set.m_folderType = 2; set.m_otherFolder = L"\\nowhere\\at all"; },
         L"Export\\PDF\\" + schedule + stamp, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The set must be switched before it is saved, because Set() refers to whichever one is
        // active.
        sets.SetActive(c.set);
        const COptExport saved = Set();
        Set().m_exportTo = COptExport::kExportPdf;
        c.change(Set());
        // Both flags start as the opposite of what is expected, so a call that leaves one
        // untouched fails the test.
        bool userSubfolder = !c.userSubfolder;
        bool cloudUpload = !c.cloudUpload;
        const CString folder = run.GetExportFolder(userSubfolder, cloudUpload);
        EXPECT_EQ(folder, run.m_dataFolder + c.folder);
        EXPECT_EQ(userSubfolder, c.userSubfolder);
        EXPECT_EQ(cloudUpload, c.cloudUpload);
        // GetExportFolder does not just compose the path, it also creates the folder and remembers
        // it in the set.
        EXPECT_TRUE(FolderExists(folder));
        EXPECT_EQ(Set().m_lastExportFolder, folder);
        Set() = saved;
    }
}

TEST_F(PrintExpRunTest, FileNamesCarryTheShortNameAndThePeriod)
{
    Set().m_exportTo = COptExport::kExportPdf;
    Set().m_timePerPage = 1;
    run.CollectBrowses();
    // Two teachers times six single days; the first table is Anna's W1Mon.
    ASSERT_EQ(run.GetTables().size(), 12U);
    CSchedBrowse& annasDay = *run.GetTables()[0];
    const CString period = annasDay.m_filter.m_strText3;
    ASSERT_EQ(period, L"W1Mon");
    const CString folder = run.m_dataFolder;
    // The last argument adds the period in brackets. The short name follows the full name unless
    // the two are equal, as tried below, and a given file name replaces both, with its slash
    // turned into a dash.
    EXPECT_EQ(run.GetExportFilePath(folder, annasDay, L"", true), folder + L"Anna Smith (AS) (" + period + L")");
    EXPECT_EQ(run.GetExportFilePath(folder, annasDay, L"", false), folder + L"Anna Smith (AS)");
    anna->m_strShortName = L"Anna Smith";
    EXPECT_EQ(run.GetExportFilePath(folder, annasDay, L"", false), folder + L"Anna Smith");
    EXPECT_EQ(run.GetExportFilePath(folder, annasDay, L"a/b", false), folder + L"a-b");
}

TEST_F(PrintExpRunTest, DepartmentAndKindFoldersStayInsideTheRunsFolder)
{
    // Department names become folder names here, so ".." taken literally would lead out of the
    // run's folder. The expected paths show "..\x" reduced to "-x" and ".." adding no folder level
    // at all.
    anna->m_departments.Add(CString(L"..\\x"));
    bob->m_departments.Add(CString(L".."));
    Set().m_objTypes.Add(kKindRoom);
    // The flag chooses the kind as a whole, so R1 gets its table without being listed.
    Set().m_choices.Lookup(kKindRoom)->SetFlags(COptExport::kChoiceAll);
    Set().m_objectPerPage = 3;
    Set().m_timePerPage = 0;
    run.CollectBrowses();
    ASSERT_EQ(run.GetTables().size(), 3U);  // the room has no department
    const CString folder = run.m_dataFolder + L"Run\\";
    std::vector<CString> paths;
    for (CSchedBrowse* table : run.GetTables())
        paths.push_back(run.GetExportFilePath(folder, *table, L"Table", false));
    const CString teachers = GetKindPluralName(kKindTeacher) + L"\\";
    EXPECT_EQ(paths, (std::vector<CString>{folder + teachers + L"Table", folder + L"-x\\" + teachers + L"Table",
                                           folder + GetKindPluralName(kKindRoom) + L"\\Table"}));
    // Asking for the file path has already created the folders on the way to it.
    EXPECT_TRUE(FolderExists(folder + L"-x\\" + teachers));
}

TEST_F(PrintExpRunTest, TotalsCountFilesTablesAndPages)
{
    std::vector<CObj*> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back(&AddObject(kKindRoom, (L"Room " + std::to_wstring(i)).c_str()));
    Set().m_objTypes.RemoveAll(true);
    Set().m_objTypes.Add(kKindRoom);
    Set().m_choices.Lookup(kKindRoom)->RemoveAll(true);
    for (CObj* room : twelve)
        Set().m_choices.Lookup(kKindRoom)->Add(room->m_selfRef);
    Set().m_timePerPage = 0;
    // Twelve rooms are chosen, so one table each gives twelve pages, files or messages. Two pages
    // across double that to 24, a negative page count is taken as one page and leaves 12, and
    // images split by week give 12 x 3 = 36 files.
    const struct {
        const char* name;
        std::function<void(COptExport&)> change;
        CString caption;
        CString value;
    } cases[] = {
        {"files per object", [](COptExport& set) { set.m_exportTo = COptExport::kExportPdf; set.m_objectPerFile = 1; },
         L"Total pages:", L"1 x 12 Files"},
        {"pages per table", [](COptExport& set) { set.m_exportTo = COptExport::kExportPdf; set.m_pagesHorz = 2; },
         L"Total pages:", L"24"},
        {"huge page layout", [](COptExport& set) {
             // 65536 x 65536 is 2^32, which does not fit in 32 bits and would wrap to 0 as a
             // divisor. The expected result is one page, since twelve tables fit on it easily.
             set.m_exportTo = COptExport::kExportPrinter;
             set.m_tablesHorz = 65536;
             set.m_tablesVert = 65536;
         },
         L"Total pages:", L"1"},
        {"no page layout", [](COptExport& set) { set.m_exportTo = COptExport::kExportPdf; set.m_pagesHorz = -3; },
         L"Total pages:", L"12"},
        {"images", [](COptExport& set) { set.m_exportTo = COptExport::kExportImages; set.m_timePerPage = 2; },
         L"Total files:", L"36"},
        {"messages", [](COptExport& set) { set.m_exportTo = COptExport::kExportEmail; }, L"Total messages:", L"12"},
        {"reports", [](COptExport& set) { set.m_contentType = 2; set.m_objectPerPage = 0; }, L"Total tables:", L"1"},
        {"departments", [](COptExport& set) { set.m_objectPerPage = 3; }, L"Total pages:", L"1 x Departments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const COptExport saved = Set();
        c.change(Set());
        CPrintExpTotalsItem item;
        // The totals come from the set itself; no tables are collected beforehand.
        run.UpdateTotals(item);
        EXPECT_EQ(item.caption, c.caption);
        EXPECT_EQ(item.value, c.value);
        Set() = saved;
    }
}

TEST_F(PrintExpRunTest, ProgressGoesToTheProgressWindowOnly)
{
    Set().m_exportTo = COptExport::kExportCalendar;
    // No progress window is set yet, so the host must receive nothing.
    run.ShowProgress({0, 10, false, CString()});
    EXPECT_TRUE(host.m_progressTexts.empty());

    // Any handle other than null will do, as the headless host merely records the texts.
    run.m_progressWindow = reinterpret_cast<HWND>(1);
    // The position counts from zero and the step under way is included: 0 of 10 shows 10%, 9 of 10
    // shows 100% and 1 of 4 shows 50%. A total of 0 must give 0% rather than a division by zero. A
    // text passed in replaces the target's name, and for PDF the flag selects between the two
    // captions.
    run.ShowProgress({0, 10, false, CString()});
    run.ShowProgress({9, 10, false, CString()});
    run.ShowProgress({3, 0, false, L"Own"});
    Set().m_exportTo = COptExport::kExportPdf;
    run.ShowProgress({1, 4, false, CString()});
    run.ShowProgress({1, 4, true, CString()});
    EXPECT_EQ(host.m_progressTexts, (std::vector<CString>{L"Calendar (10%)", L"Calendar (100%)", L"Own (0%)",
                                                          L"Generating Document (50%)", L"Document (PDF) (50%)"}));
}

}  // namespace
}  // namespace test
