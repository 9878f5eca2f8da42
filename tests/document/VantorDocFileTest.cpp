/*
 * Checks how a document is opened from a file or a received container, loaded into schedules,
 * restored and saved. Opening yields a status and a container of named parts; InitializeContents
 * then turns those parts into objects and cells, so tests that look at cells go through
 * OpenLoaded, while tests of status or parts can stop after Open. The fixture keeps one current
 * document per thread, and its helpers read from that one. Several tests compare the bytes on disk
 * before and after, since what a document changes in memory must not reach the file unasked.
 */
#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/SchedTime.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

// A document of a file on the test's own thread, in the English vocabulary.
class DocFileTest : public DocFileSchoolTest {
protected:
    // The thread's document becomes the one of the file.
    CVantorDoc& Open(const CVantorFileDesc& desc, CDataContainerFile* received = nullptr)
    {
        // The thread leaves its document before asking for the next one. The table of file kinds
        // opens the same path twice with different passwords and expects different results, so the
        // document of the former case must not be handed back.
        LeaveDocument(m_thread);
        m_document = GetOrCreateDocument(desc, received);
        return *m_document;
    }
    CVantorDoc& OpenLoaded(const wchar_t* name)
    {
        CVantorDoc& document = Open(TimetableDesc(Path(name), CString()));
        // A fatal assertion can stand only in a function returning void, so this one merely
        // records the failure and the helper carries on.
        EXPECT_EQ(document.GetOpenStatus(), CVantorDoc::kOpenLoaded);
        document.InitializeContents();
        return document;
    }

    // The names of the container's parts, sorted, without their suffix.
    static CString PartNames(CDataContainerFile& container)
    {
        CStringList names;
        container.ListFiles(CString(), names, false, true);
        std::vector<std::wstring> sorted;
        for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
            sorted.emplace_back(static_cast<LPCTSTR>(names.GetNext(pos)));
        // Sorting makes the result independent of the order in which the container lists its
        // parts. The comparison goes by character code, so capitals come first: T stands before
        // changes, and A before merova.
        std::ranges::sort(sorted);
        CString joined;
        for (const std::wstring& name : sorted)
            joined += (joined.IsEmpty() ? L"" : L"|") + CString(name.c_str());
        return joined;
    }

    // The lookup result is used unchecked, so the id must belong to an object that is already
    // loaded.
    CDataObj ObjectRef(const wchar_t* id) { return School().FindObjectById(id)->m_selfRef; }
    CDataObj DatedDay(const COleDateTime& date, bool changes = false)
    {
        // A date without a schedule gives an unset reference, which callers test with IsSet before
        // using the day.
        CSchedDay* record = m_document->GetDateSchedule(date, changes, false);
        return record != nullptr ? record->m_day : CDataObj();
    }
    // The cells of the activity on the day, in the document's schedules.
    int CellsOn(const wchar_t* activity, const CDataObj& day)
    {
        // Times are minutes of the day, so 0 to 1440 covers all 24 hours and a cell is counted
        // wherever it lies on that day.
        return m_document->GetSchedules().GetCells(ObjectRef(activity), CSchedTime(day, 0, 1440), CSchedCellQuery())
            .GetCount(true);
    }

};

TEST_F(DocFileTest, EveryKindOfFileOpensWithItsStatusAndParts)
{
    const std::string wholeXml = "<?xml version=\"1.0\"?>\n<export><merova version=\"9.1\"><morim><more id=\"T1\" shem=\"Tom\"/></morim>"
                                 "<schedule><x i=\"D1\"><c l=\"8:00\" n=\"0:45\" a=\"A1\"/></x><x i=\"D2\"/></schedule>"
                                 "<changes><x i=\"changes-02-09-2024-date\"/></changes></merova></export>\n";
    // The import splits the one XML document into parts: the teachers become T, each day under
    // schedule or changes gets a part of its own named by its id, and the header is merova. D2 has
    // no cells but still gets its part.
    const CString wholeParts = L"T|changes\\changes-02-09-2024-date|merova|schedule\\D1|schedule\\D2";
    const struct FileKindOpenCase {
        const char* file;
        // Writing is a function and not stored content, because two file names occur twice and
        // each case must create its file just before opening it.
        std::function<void(const CString& path)> write;
        const wchar_t* password;
        int status;
        const wchar_t* parts;  // null: not looked at
    } cases[] = {
        {"missing.plorx8", [](const CString&) {}, L"", CVantorDoc::kOpenLoaded, L""},
        {"empty.plorx8", [this](const CString&) { m_folder.WriteFile("empty.plorx8", ""); }, L"",
         CVantorDoc::kOpenLoaded, L""},
        {"secret.plorx8", [](const CString& path) { WriteTimetableFile(path, L"secret"); }, L"secret",
         CVantorDoc::kOpenLoaded, L"merova"},
        {"secret.plorx8", [](const CString& path) { WriteTimetableFile(path, L"secret"); }, L"wrong",
         CVantorDoc::kOpenNotTimetable, nullptr},
        {"open.plorx8", [](const CString& path) { WriteTimetableFile(path, L""); }, L"", CVantorDoc::kOpenLoaded,
         L"merova"},
        {"other.plorx8", [](const CString& path) { WriteTimetableFile(path, L"", L"school"); }, L"",
         CVantorDoc::kOpenNotTimetable, nullptr},
        {"older.xml", [this](const CString&) { m_folder.WriteFile("older.xml", "<merova><T/></merova>"); },
         L"secret", CVantorDoc::kOpenLoaded, L""},
        {"older.GRELOX7", [this](const CString&) { m_folder.WriteFile("older.GRELOX7", "not even XML"); }, L"",
         CVantorDoc::kOpenLoaded, L""},
        {"plain.vembrel8", [&](const CString&) { m_folder.WriteFile("plain.vembrel8", wholeXml); }, L"",
         CVantorDoc::kOpenLoaded, wholeParts},
        {"packed.vembrel8", [&](const CString& path) { WritePackedXmlFile(path, L"secret", wholeXml); }, L"secret",
         CVantorDoc::kOpenLoaded, wholeParts},
        {"packed.vembrel8", [&](const CString& path) { WritePackedXmlFile(path, L"secret", wholeXml); }, L"wrong",
         CVantorDoc::kOpenUnreadable, L""},
        {"foreign.vembrel8", [this](const CString&) { m_folder.WriteFile("foreign.vembrel8", "<export><T/></export>"); },
         L"", CVantorDoc::kOpenNotTimetable, L""},
    };
    // A wrong password shows in two ways. A container still opens but its header cannot be found,
    // giving kOpenNotTimetable, while a packed XML file cannot be unpacked at all, giving
    // kOpenUnreadable. Missing, empty and older files count as loaded, with no parts.
    for (const FileKindOpenCase& c : cases) {
        const CString path = Path(CString(c.file));
        c.write(path);
        CVantorDoc& document = Open(TimetableDesc(path, c.password));
        EXPECT_EQ(document.GetOpenStatus(), c.status) << c.file << " " << testing::PrintToString(c.password);
        if (c.parts != nullptr) {
            EXPECT_EQ(PartNames(*document.GetContainer()), CString(c.parts)) << c.file;
        }
    }
    // The older files carry no password, and the imported file's header is the program's own.
    EXPECT_TRUE(Open(TimetableDesc(Path(L"older.xml"), L"secret")).GetFileDesc().HasEmptyPassword());
    CVantorDoc& imported = Open(TimetableDesc(Path(L"plain.vembrel8"), L""));
    EXPECT_TRUE(CVantorDoc::HasHeaderPart(*imported.GetContainer()));
    // The file said version 9.1. Finding another value shows that the header was written anew and
    // not copied from the imported XML.
    EXPECT_FALSE(imported.GetContainer()->ReadXml(L"merova").GetRootElement().find_attribute(L"version").value_equals(L"9.1"));
    const CDataMemoryXml day = imported.GetContainer()->ReadXml(L"schedule\\D1");
    // The day's x element itself becomes the root of the part, with its single c element as the
    // only child.
    EXPECT_TRUE(day.GetRootElement().name_equals(L"x"));
    EXPECT_EQ(day.GetRootElement().child_count(), 1u);
    // The older dialect's names were translated on the way in.
    imported.InitializeContents();
    // The file names this teacher with the elements and attributes morim, more and shem. Finding
    // T1 under the teacher kind, with the name Tom, proves that both levels were translated.
    const CObj* teacher = School().FindObjectById(L"T1", kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    EXPECT_EQ(teacher->m_strName, CString(L"Tom"));
}

TEST_F(DocFileTest, ADamagedContainerIsNotOpenedAndStaysAsItIs)
{
    ASSERT_TRUE(WriteTimetableParts(Path(L"cut.plorx8"), L"", {{L"", kFileCalendarPart}, {L"", kFileActivitiesPart}}));
    const std::string whole = m_folder.ReadFile("cut.plorx8");
    // Cutting the last 40 bytes leaves a file that begins correctly but lacks its end. The written
    // file must be longer than that, since the unsigned subtraction would otherwise wrap and cut
    // nothing.
    const std::string cut = whole.substr(0, whole.size() - 40);
    m_folder.WriteFile("cut.plorx8", cut);

    CVantorDoc& document = Open(TimetableDesc(Path(L"cut.plorx8"), L""));
    EXPECT_EQ(document.GetOpenStatus(), CVantorDoc::kOpenUnreadable);
    EXPECT_TRUE(document.GetContainer()->IsDamaged());
    // The document is left before the file is compared, so that a write on leaving would be
    // noticed too. The pointer is cleared because the thread no longer has that document.
    LeaveDocument(m_thread);
    m_document = nullptr;
    EXPECT_EQ(m_folder.ReadFile("cut.plorx8"), cut);
}

TEST_F(DocFileTest, AReceivedContainerIsCopiedInAndNeedsItsHeader)
{
    CDataContainerFile received;
    FillTimetable(received, L"shared");
    CDataMemoryXml activities;
    activities.CreateEmpty().parse_string(kFileActivitiesPart);
    received.WriteXml(activities, CString());
    // The path is just a label here; the contents come from the received container, which carries
    // the same password as the description.
    CVantorDoc& document = Open(TimetableDesc(L"server file", L"shared"), &received);
    EXPECT_EQ(document.GetOpenStatus(), CVantorDoc::kOpenLoaded);
    EXPECT_EQ(PartNames(*document.GetContainer()), CString(L"A|merova"));
    // The received container still has its parts after the document took them, so they were copied
    // and not moved out.
    EXPECT_EQ(PartNames(received), CString(L"A|merova"));

    CDataContainerFile headless;
    headless.WriteXml(activities, CString());
    // With the activities but no header part, the container is readable yet not accepted as a
    // timetable.
    EXPECT_EQ(Open(TimetableDesc(L"server file", L""), &headless).GetOpenStatus(), CVantorDoc::kOpenNotTimetable);
}

TEST_F(DocFileTest, TheDaysPartsAreReadDroppedOrLeftForFirstDemand)
{
    // The two dates separate days read while opening from days left for later: the cells of the
    // first are there at once, while the second keeps its part unread until asked for.
    const COleDateTime inTerm(2024, 9, 3, 0, 0, 0);
    const COleDateTime afterTerm(2025, 3, 4, 0, 0, 0);
    const CString inTermPart = L"schedule\\" + CObjsPlannedDays::FormatDatedDayId(inTerm, false);
    const CString afterTermPart = L"schedule\\" + CObjsPlannedDays::FormatDatedDayId(afterTerm, false);
    const CString changesPart = L"changes\\" + CObjsPlannedDays::FormatDatedDayId(inTerm, true);
    ASSERT_TRUE(WriteTimetableParts(Path(L"days.plorx8"), L"",
                                    {{L"", kFileCalendarPart},
                                     {L"", kFileActivitiesPart},
                                     {L"schedule\\D1", kLessonOfA1},
                                     {L"schedule\\D2", kLessonOfA2},
                                     {L"schedule\\D9", kLessonOfA1},
                                     {inTermPart, kLessonOfA2},
                                     {afterTermPart, kLessonOfA1},
                                     {changesPart, L"<x ver=\"8\"/>"}}));
    CVantorDoc& document = OpenLoaded(L"days.plorx8");

    EXPECT_EQ(CellsOn(L"A1", ObjectRef(L"D1")), 1);
    EXPECT_EQ(CellsOn(L"A2", ObjectRef(L"D2")), 1);
    EXPECT_EQ(CellsOn(L"A2", DatedDay(inTerm)), 1);
    const CString parts = PartNames(*document.GetContainer());
    // Find returns -1 for a missing name, so this expects D9 to be gone, and the next two checks
    // expect the unread parts to be still present.
    EXPECT_EQ(parts.Find(L"schedule\\D9"), -1) << testing::PrintToString(parts);
    EXPECT_NE(parts.Find(afterTermPart), -1) << testing::PrintToString(parts);
    EXPECT_NE(parts.Find(changesPart), -1) << testing::PrintToString(parts);
    EXPECT_TRUE(CObjDay::FromRef(ObjectRef(L"D1"))->m_schedStored);

    const CDataObj later = DatedDay(afterTerm);
    ASSERT_TRUE(later.IsSet());
    EXPECT_TRUE(CObjDay::FromRef(later)->m_schedStored);
    // Stored without loaded is the state of a day whose part waits in the container. Code that
    // takes such a day for an empty one would lose its cells.
    EXPECT_FALSE(CObjDay::FromRef(later)->m_schedLoaded);
    const CDataObj changes = DatedDay(inTerm, true);
    ASSERT_TRUE(changes.IsSet());
    EXPECT_TRUE(CObjDay::FromRef(changes)->m_schedStored);
    EXPECT_FALSE(CObjDay::FromRef(changes)->m_schedLoaded);
    // Dropping the D9 part while opening does not count as a change to the schedules.
    EXPECT_EQ(document.IsModified(CVantorDoc::kPartSchedules), 0);

    // Read on first demand, without marking anything modified.
    document.GetDaySchedule(later)->LoadCells();
    EXPECT_TRUE(CObjDay::FromRef(later)->m_schedLoaded);
    EXPECT_EQ(CellsOn(L"A1", later), 1);
    EXPECT_EQ(document.IsModified(CVantorDoc::kPartSchedules), 0);
    EXPECT_FALSE(CObjDay::FromRef(later)->m_schedModified);
}

TEST_F(DocFileTest, AScheduleNamedForAChangesDayIsNotReadAsAPlannedDay)
{
    const COleDateTime inTerm(2024, 9, 3, 0, 0, 0);
    // The id is built with the changes flag but put under the schedule folder, so folder and id
    // contradict each other. Such a part is removed and not read as the plan of that date.
    const CString misplaced = L"schedule\\" + CObjsPlannedDays::FormatDatedDayId(inTerm, true);
    ASSERT_TRUE(WriteTimetableParts(Path(L"misplaced.plorx8"), L"",
                                    {{L"", kFileCalendarPart}, {L"", kFileActivitiesPart}, {misplaced, kLessonOfA1}}));
    CVantorDoc& document = OpenLoaded(L"misplaced.plorx8");

    const CString parts = PartNames(*document.GetContainer());
    EXPECT_EQ(parts.Find(misplaced), -1) << testing::PrintToString(parts);
    const CDataObj planned = DatedDay(inTerm);
    // Either outcome is right: no schedule for the date, or one without the activity. The test for
    // an unset day comes first so that CellsOn is never asked about one.
    EXPECT_TRUE(!planned.IsSet() || CellsOn(L"A1", planned) == 0);
}

TEST_F(DocFileTest, TheLoadersTakeConsecutiveSlicesTheLastWithTheRest)
{
    // Eleven days are enough for the largest case; each case takes its days from the front of this
    // list.
    CObjPlannedWeek& week = AddWeek(L"W");
    CDataObjs all;
    for (int i = 0; i < 11; ++i)
        all.Add(AddDay(week, (L"S" + std::to_wstring(i)).c_str()).m_selfRef);
    const struct LoaderSliceCase {
        int days;
        // Up to three slices, each of a third rounded down, with the remainder going to the last.
        // For 11 days that is 3, 3 and 11 - 6 = 5; 2 days give just two slices of one.
        std::vector<int> slices;
    } cases[] = {{1, {1}}, {2, {1, 1}}, {3, {1, 1, 1}}, {4, {1, 1, 2}}, {10, {3, 3, 4}}, {11, {3, 3, 5}}};
    for (const LoaderSliceCase& c : cases) {
        CDataObjs days;
        for (int i = 0; i < c.days; ++i)
            days.Add(all.GetAt(i));
        std::vector<int> sizes;
        CDataObjs joined;
        for (const CDataObjs& slice : CVantorDoc::SliceScheduleDays(days)) {
            sizes.push_back(slice.GetCount());
            for (int i = 0; i < slice.GetCount(); ++i)
                joined.Add(slice.GetAt(i));
        }
        EXPECT_EQ(sizes, c.slices) << c.days;
        // Joining the slices must give the original list again, which rules out a day that is
        // lost, repeated or out of order.
        EXPECT_EQ(joined.GetText(), days.GetText()) << c.days;
    }
}

TEST_F(DocFileTest, AnEarlierTimetablePartIsConvertedOnceInsteadOfTheDaysParts)
{
    ASSERT_TRUE(WriteTimetableParts(
        Path(L"earlier.plorx8"), L"",
        {{L"", kFileCalendarPart},
         {L"", kFileActivitiesPart},
         {L"schedule\\D1", kLessonOfA1},
         {L"timetable", L"<timetable><c d=\"D2\" l=\"9:00\" n=\"0:45\" a=\"A1\"/><c d=\"D9\" l=\"9:00\" n=\"0:45\" a=\"A1\"/>"
                        L"<c d=\"D2\" l=\"11:00\" n=\"0:45\" a=\"A9\"/></timetable>"}}));
    CVantorDoc& document = OpenLoaded(L"earlier.plorx8");
    // Of the three cells in the old part only the first is kept, as D9 and A9 are not taken over.
    // The D1 part is ignored as long as the old part exists, so A1 has no cell there.
    EXPECT_EQ(CellsOn(L"A1", ObjectRef(L"D2")), 1);
    EXPECT_EQ(CellsOn(L"A1", ObjectRef(L"D1")), 0);
    EXPECT_EQ(PartNames(*document.GetContainer()).Find(L"timetable"), -1);
    // The converted cells are what the file has to keep.
    EXPECT_NE(document.IsModified(CVantorDoc::kPartSchedules), 0);

    // The first load removed the old part from the container, so loading again reads the days'
    // parts instead. The converted cells existed in memory only and are gone, and the D1 cell
    // appears.
    document.LoadFromContainer();
    EXPECT_EQ(CellsOn(L"A1", ObjectRef(L"D2")), 0);
    EXPECT_EQ(CellsOn(L"A1", ObjectRef(L"D1")), 1);
    EXPECT_EQ(document.IsModified(CVantorDoc::kPartSchedules), 0);
}

TEST_F(DocFileTest, RestoringReadsTheFileAgainAndForgetsTheChanges)
{
    ASSERT_TRUE(WriteTimetableParts(Path(L"restored.plorx8"), L"",
                                    {{L"", kFileCalendarPart}, {L"", kFileActivitiesPart}, {L"schedule\\D1", kLessonOfA1}}));
    CVantorDoc& document = OpenLoaded(L"restored.plorx8");
    // An unsaved change, made so that the check after Restore can show that it was forgotten.
    document.MarkModified(CVantorDoc::kPartReportRows);
    // The file is replaced while the document is open, with the lesson moved from D1 to D2. Only a
    // fresh read of the disk can show the new state.
    ASSERT_TRUE(WriteTimetableParts(Path(L"restored.plorx8"), L"",
                                    {{L"", kFileCalendarPart}, {L"", kFileActivitiesPart}, {L"schedule\\D2", kLessonOfA2}}));

    EXPECT_TRUE(document.Restore());
    EXPECT_EQ(CellsOn(L"A1", ObjectRef(L"D1")), 0);
    EXPECT_EQ(CellsOn(L"A2", ObjectRef(L"D2")), 1);
    EXPECT_EQ(document.IsModified(CVantorDoc::kAllParts), 0);

    m_folder.WriteFile("restored.plorx8", "no container");
    // A failed restore must leave the loaded contents alone, so the cell on D2 from the previous
    // restore is still there.
    EXPECT_FALSE(document.Restore());
    EXPECT_EQ(CellsOn(L"A2", ObjectRef(L"D2")), 1);
}

TEST_F(DocFileTest, SaveRequestsNeverWriteTheLocalFile)
{
    ASSERT_TRUE(WriteTimetableParts(Path(L"kept.plorx8"), L"", {{L"", kFileCalendarPart}, {L"", kFileActivitiesPart}}));
    const std::string before = m_folder.ReadFile("kept.plorx8");
    CVantorDoc& document = OpenLoaded(L"kept.plorx8");
    document.MarkModified(CVantorDoc::kPartReportRows);

    // Both calls report success without saving, so the modified state has to outlast them. Their
    // result must not be taken as proof that anything was written.
    EXPECT_TRUE(document.SaveIfModified());
    EXPECT_TRUE(document.PrepareClose());
    EXPECT_NE(document.IsModified(CVantorDoc::kAllParts), 0);
    // This request does clear the modified state, yet the file keeps its old bytes, even though
    // its own path was given.
    EXPECT_TRUE(document.RequestSave(Path(L"kept.plorx8"), false));
    EXPECT_EQ(document.IsModified(CVantorDoc::kAllParts), 0);
    EXPECT_EQ(m_folder.ReadFile("kept.plorx8"), before);
}

TEST_F(DocFileTest, SaveAsWritesTheWholeFileUnderItsOwnPassword)
{
    ASSERT_TRUE(WriteTimetableParts(Path(L"secret.plorx8"), L"secret", {{L"", kFileCalendarPart}}));
    const std::string before = m_folder.ReadFile("secret.plorx8");
    // The target already exists, so SaveAs has to replace it and not just create a new file.
    m_folder.WriteFile("copy.plorx8", "an older copy");
    CVantorDoc& document = Open(TimetableDesc(Path(L"secret.plorx8"), L"secret"));
    ASSERT_EQ(document.GetOpenStatus(), CVantorDoc::kOpenLoaded);

    ASSERT_TRUE(document.SaveAs(Path(L"copy.plorx8")));
    EXPECT_EQ(m_folder.ReadFile("secret.plorx8"), before);
    CDataContainerFile copy;
    copy.SetPassword(GetPasswordDigest(L"secret"), false);
    ASSERT_TRUE(copy.ReadFromFile(Path(L"copy.plorx8")));
    EXPECT_EQ(PartNames(copy), PartNames(*document.GetContainer()));
    EXPECT_TRUE(CVantorDoc::HasHeaderPart(copy));
    CDataContainerFile wrong;
    wrong.SetPassword(GetPasswordDigest(L"other"), false);
    // Reading succeeds even with the wrong password; it is the missing header that reveals it. A
    // caller therefore has to check HasHeaderPart as well as the result of the read.
    ASSERT_TRUE(wrong.ReadFromFile(Path(L"copy.plorx8")));
    EXPECT_FALSE(CVantorDoc::HasHeaderPart(wrong));
}

TEST_F(DocFileTest, SaveAsWritesNothingForAFileThatOpenedEmptyOrATargetItCannotWrite)
{
    m_folder.WriteFile("empty.plorx8", "");
    m_folder.WriteFile("copy.plorx8", "an older copy");
    CVantorDoc& empty = Open(TimetableDesc(Path(L"empty.plorx8"), CString()));
    // An empty file has the same status as a real timetable, so the status alone cannot decide
    // whether there is something to save. SaveAs has to refuse by itself and leave the older copy
    // untouched.
    ASSERT_EQ(empty.GetOpenStatus(), CVantorDoc::kOpenLoaded);
    EXPECT_FALSE(empty.SaveAs(Path(L"copy.plorx8")));
    EXPECT_EQ(m_folder.ReadFile("copy.plorx8"), "an older copy");

    ASSERT_TRUE(WriteTimetableFile(Path(L"open.plorx8"), L""));
    CVantorDoc& open = Open(TimetableDesc(Path(L"open.plorx8"), CString()));
    // This document does have contents, so the refusal comes from the target, whose folder does
    // not exist. SaveAs must not create that folder on the way either.
    EXPECT_FALSE(open.SaveAs(Path(L"no folder\\copy.plorx8")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Native("no folder")));
}

}  // namespace
}  // namespace test
