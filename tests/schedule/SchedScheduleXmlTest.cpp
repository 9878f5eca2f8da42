#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "foundation/xml/DataXml.h"
#include "model/ObjGroup.h"
#include "model/ObjStudent.h"
#include "platform/win/NativeText.h"
#include "schedule/RetiredSchedules.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedRegion.h"
#include "tests/model/TestXmlText.h"
#include "tests/schedule/TestChangesDays.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using test::ParseXml;
using test::XmlText;

// A1 (T1, G1) at 9:00-9:45 on the planned day D1, which CD1 follows.
class SchedScheduleXml : public testing::Test, protected test::TestChangesDays {
protected:
    SchedScheduleXml() { schedules.AddCell(Cell(&a1, d1, 540, 585)); }

    // One line per "o": its "i", then each slot as "from-to" and its cells' elements; in no order.
    std::set<std::string> ChangesPart()
    {
        std::set<std::string> objects;
        const CDataMemoryXml xml = document.m_container.ReadXml(L"changes\\CD1");
        const CDataXml::xml_node root = xml.GetRootElement();
        for (unsigned i = 0; !root.empty() && i < root.child_count(); ++i) {
            const CDataXml::xml_node object = root.child_at(i);
            std::string line = WideToUtf8(object.find_attribute(L"i").value_or_null());
            for (unsigned j = 0; j < object.child_count(); ++j) {
                const CDataXml::xml_node slot = object.child_at(j);
                line += std::string(" ") + WideToUtf8(slot.find_attribute(L"from").value_or_null()) + "-"
                    + WideToUtf8(slot.find_attribute(L"to").value_or_null()) + " [";
                for (unsigned k = 0; k < slot.child_count(); ++k) {
                    const std::string cell = XmlText(slot.child_at(k));
                    line += cell.substr(0, cell.find_last_not_of('\n') + 1);
                }
                line += "]";
            }
            objects.insert(line);
        }
        return objects;
    }
    bool HasChangesPart() { return !document.m_container.ReadXml(L"changes\\CD1").GetRootElement().empty(); }

    // The cells of D2 and of the night after it.
    std::string CellsThroughTheNight(CObj& obj)
    {
        return test::ChainText(schedules.GetCells(obj.m_selfRef, CSchedTime(d2, 0, CSchedTime::kMaxMinute), {}));
    }
    void StorePart(const wchar_t* name, const std::string& text)
    {
        ASSERT_TRUE(document.m_container.WriteXml(ParseXml(text), name));
    }
    // The day as the file left it, read again on the next demand.
    void ForgetChangesDay()
    {
        schedules.DropDay(cd);
        changesDay.m_schedLoaded = false;
    }
    // Each day read by a loader thread of its own, all at once.
    void LoadOnLoaderThreads(const std::vector<CDataObj>& days)
    {
        std::vector<std::thread> loaders;
        for (const CDataObj& day : days) {
            loaders.emplace_back([this, day] {
                SetSchedDocument(&document);
                schedules.LoadPlannedDay(day);
                SetSchedDocument(nullptr);
            });
        }
        for (std::thread& loader : loaders)
            loader.join();
    }
    void MoveLesson()
    {
        schedules.RemoveCell(Cell(&a1, cd, 540, 585));
        schedules.AddCell(Cell(&a1, cd, 600, 645));
    }
};

TEST_F(SchedScheduleXml, AMovedLessonIsWrittenUnderItsActivityAndReadBack)
{
    MoveLesson();
    ASSERT_TRUE(changesDay.m_schedModified);
    schedules.SaveChangesDay(cd);
    EXPECT_EQ(ChangesPart(), (std::set<std::string>{R"(A1 9:00-9:45 [] 10:00-10:45 [<c l="10:00" n="0:45" a="A1"/>])"}))
        << "the teacher and the group have no blocked cells to write";
    EXPECT_TRUE(changesDay.m_schedStored);
    EXPECT_FALSE(changesDay.m_schedModified);

    ForgetChangesDay();
    schedules.LoadChangesDay(cd);
    EXPECT_EQ(CellsOf(a1, cd), "A1 CD1 600-645");
    EXPECT_EQ(CellsOf(t1, cd), "A1 CD1 600-645");
    EXPECT_EQ(CellsOf(a1, d1), "A1 D1 540-585") << "the plan stays";
    EXPECT_FALSE(changesDay.m_schedModified) << "reading marks nothing";
    EXPECT_TRUE(changes.GetObjectChanges(a1.m_selfRef, false)) << "the day read is examined";
}

TEST_F(SchedScheduleXml, ABlockedTeacherIsWrittenWithTheBlockedCellOnly)
{
    schedules.SetBlocked(true, t1.m_selfRef, CSchedTime(cd, 480, 720), L"away", -1, false);
    schedules.SaveChangesDay(cd);
    EXPECT_EQ(ChangesPart(),
              (std::set<std::string>{R"(T1 8:00-12:00 [<c l="8:00" n="4:00" a="" h="away" b="1" o="T1"/>])"}))
        << "the unchanged lesson inside the span is not written";

    ForgetChangesDay();
    schedules.LoadChangesDay(cd);
    EXPECT_EQ(CellsOf(t1, cd), "T1 CD1 480-720; A1 CD1 540-585");
}

TEST_F(SchedScheduleXml, ADayBackOnItsPlanDeletesItsPart)
{
    schedules.SetBlocked(true, t1.m_selfRef, CSchedTime(cd, 480, 540), L"", -1, false);
    schedules.SaveChangesDay(cd);
    ASSERT_TRUE(HasChangesPart());

    schedules.RemoveBlocked(t1.m_selfRef, CSchedTime(cd, 480, 540));
    schedules.SaveChangesDay(cd);
    EXPECT_FALSE(HasChangesPart());
    EXPECT_FALSE(changesDay.m_schedStored);
}

TEST_F(SchedScheduleXml, OnlyAModifiedChangesDayIsWritten)
{
    StorePart(L"changes\\CD1", R"(<d ver="8"><o i="T2"><slot from="8:00" to="9:00"/></o></d>)");
    schedules.SaveChangesDay(cd);
    EXPECT_TRUE(HasChangesPart()) << "not modified: the part stays as it was";
    first.m_schedModified = true;
    schedules.SaveChangesDay(d1);
    EXPECT_TRUE(document.m_container.ReadXml(L"changes\\D1").GetRootElement().empty()) << "a planned day";
}

TEST_F(SchedScheduleXml, AChangesDayIsReadOnce)
{
    StorePart(L"changes\\CD1", R"(<d ver="8"><o i="T2"><slot from="8:00" to="9:00"><c l="8:00" n="1:00" a="" b="1" o="T2"/></slot></o></d>)");
    changesDay.m_schedLoaded = false;
    schedules.LoadChangesDay(cd);
    StorePart(L"changes\\CD1", R"(<d ver="8"><o i="T2"><slot from="10:00" to="11:00"><c l="10:00" n="1:00" a="" b="1" o="T2"/></slot></o></d>)");
    schedules.LoadChangesDay(cd);
    EXPECT_EQ(CellsOf(t2, cd), "T2 CD1 480-540");
}

TEST_F(SchedScheduleXml, AnObjectThatIsNotThereIsSkippedWithItsSpans)
{
    StorePart(L"changes\\CD1", R"(<d ver="8"><o i="GONE"><slot from="9:00" to="9:45">)"
                              R"(<c l="10:00" n="0:45" a="A1"/></slot></o>)"
                              R"(<o i="T2"><slot from="8:00" to="9:00"><c l="8:00" n="1:00" a="" b="1" o="T2"/></slot></o></d>)");
    ForgetChangesDay();
    schedules.LoadChangesDay(cd);
    EXPECT_EQ(CellsOf(a1, cd), "A1 CD1 540-585") << "the plan's lesson stays, the listed one is not added";
    EXPECT_EQ(CellsOf(t2, cd), "T2 CD1 480-540") << "the next object is read";
}

// Student S9 of group G9 has G9's lesson A9 at 9:00-9:45 and a block of his own at 10:00-11:00 on D1;
// CD1's part, under the root given, lists S9 from 9:00 to 11:00 with no cells.
class SchedScheduleXmlStudent : public SchedScheduleXml {
protected:
    SchedScheduleXmlStudent()
    {
        CDataObjs members = test::List({&student});
        members.SetFlags(CObjGroup::kModeAll);
        group.SetStudents(members, true);
        lesson.ApplyRefs(kKindGroup, test::List({&group}));
        schedules.AddCell(Cell(&lesson, d1, 540, 585));
        schedules.SetBlocked(true, student.m_selfRef, CSchedTime(d1, 600, 660), L"", -1, false);
    }

    std::string ReadSpan(const std::string& root)
    {
        StorePart(L"changes\\CD1", root + R"(<o i="S9"><slot from="9:00" to="11:00"/></o></d>)");
        changesDay.m_schedLoaded = false;
        schedules.LoadChangesDay(cd);
        return CellsOf(student, cd);
    }

    CObjGroup& group = school.AddOfClass<CObjGroup>(L"G9");
    CObjStudent& student = school.AddOfClass<CObjStudent>(L"S9");
    CObjActivity& lesson = school.AddActivity(L"A9");
};

TEST_F(SchedScheduleXmlStudent, WithoutAVersionASpanLosesEverythingTheStudentShows)
{
    EXPECT_EQ(ReadSpan("<d>"), "");
    EXPECT_EQ(CellsOf(group, cd), "") << "the group's lesson went for all of its objects";
    EXPECT_EQ(CellsOf(student, d1), "A9 D1 540-585; S9 D1 600-660") << "the plan stays";
}

TEST_F(SchedScheduleXmlStudent, TheCurrentVersionTakesOutOnlyTheStudentsOwnBlocks)
{
    EXPECT_EQ(ReadSpan(R"(<d ver="8">)"), "A9 CD1 540-585");
}

TEST_F(SchedScheduleXml, WithoutDaysToFollowAChangesDayKeepsWhatItHolds)
{
    const struct {
        const char* what;
        bool follows;
        std::string cells;
    } cases[] = {
        {"following D1", true, "T2 CD1 480-540 new"},
        {"following nothing", false, "T2 CD1 480-540 old; T2 CD1 480-540 new"},
    };
    for (const auto& [what, follows, cells] : cases) {
        SCOPED_TRACE(what);
        if (!follows)
            changesRecord->m_linkedDays.RemoveAll(true);
        schedules.SetBlocked(true, t2.m_selfRef, CSchedTime(cd, 480, 540), L"old", -1, false);
        StorePart(L"changes\\CD1", R"(<d ver="8"><o i="T2"><slot from="8:00" to="9:00">)"
                                  R"(<c l="8:00" n="1:00" a="" h="new" b="1" o="T2"/></slot></o></d>)");
        changesDay.m_schedLoaded = false;
        schedules.LoadChangesDay(cd);
        std::string texts;
        CSchedCellQuery query;
        query.withBlocked = true;
        const CSchedCellPtr found = schedules.GetCells(t2.m_selfRef, CSchedTime(cd, 0, 1440), query);
        for (const CSchedCell* cell = found.GetFirst(); cell != nullptr; cell = cell->m_next)
            texts += (texts.empty() ? "" : "; ") + test::ChainText(CSchedCellPtr(*cell, false)) + " "
                + WideToUtf8(static_cast<LPCTSTR>(cell->GetText()));
        EXPECT_EQ(texts, cells);
        schedules.RemoveBlocked(t2.m_selfRef, CSchedTime(cd, 0, 1440));
    }
}

TEST_F(SchedScheduleXml, AnUnloadedDayIsWrittenAndReadBackOnDemand)
{
    MoveLesson();
    schedules.UnloadDay(cd);
    EXPECT_EQ(ChangesPart().size(), 1U);
    EXPECT_FALSE(changesDay.m_schedLoaded);
    StorePart(L"changes\\CD1", R"(<d ver="8"><o i="A1"><slot from="9:00" to="9:45"/>)"
                              R"(<slot from="12:00" to="12:45"><c l="12:00" n="0:45" a="A1"/></slot></o></d>)");
    EXPECT_EQ(CellsOf(t1, cd), "A1 CD1 720-765") << "the demand reads the part, nothing of the day stayed";
    EXPECT_TRUE(changesDay.m_schedLoaded);

    first.m_schedModified = true;
    schedules.UnloadDay(d1);
    EXPECT_EQ(CellsOf(t1, d1), "A1 D1 540-585") << "a planned day, whose part is not written here, stays";
    EXPECT_TRUE(first.m_schedLoaded);
}

TEST_F(SchedScheduleXml, APlannedDaysPartIsFiledWithoutMarkingOrRecording)
{
    StorePart(L"schedule\\D2", R"(<x><c l="9:00" n="0:45" a="A2" f="1"/>)"
                              R"(<c l="8:00" n="1:00" a="" h="away" b="1" o="T2"/></x>)");
    document.m_changedNotices.clear();
    journal.m_slots.clear();
    second.m_schedLoaded = false;
    schedules.LoadPlannedDay(d2);
    EXPECT_TRUE(second.m_schedLoaded);
    EXPECT_EQ(CellsOf(t2, d2), "T2 D2 480-540; A2 D2 540-585!");
    EXPECT_EQ(CellsOf(s1, d2), "A2 D2 540-585!");
    EXPECT_FALSE(second.m_schedModified);
    EXPECT_TRUE(document.m_changedNotices.empty());
    EXPECT_TRUE(journal.m_slots.empty());
    schedules.AddCell(Cell(&a1, d2, 720, 765));
    EXPECT_TRUE(second.m_schedModified) << "filing marks the day again once the part is read";
}

// Lessons of several objects, filed again and over each other, with a block between them and a lesson of
// no known activity: each schedule ends as the cells filed one by one in the part's order leave it.
TEST_F(SchedScheduleXml, APlannedDaysPartLeavesEachScheduleAsFilingItsCellsInOrder)
{
    StorePart(L"schedule\\D2", R"(<x><c l="9:00" n="0:45" a="A2"/><c l="10:00" n="0:45" a="A1"/>)"
                              R"(<c l="8:00" n="1:00" a="" b="1" o="T2"/><c l="9:00" n="0:45" a="A2" f="1"/>)"
                              R"(<c l="10:30" n="1:00" a="A9"/><c l="8:30" n="1:30" a="A2"/>)"
                              R"(<c l="10:00" n="0:45" a="A1"/></x>)");
    second.m_schedLoaded = false;
    schedules.LoadPlannedDay(d2);
    EXPECT_EQ(CellsOf(t2, d2), "T2 D2 480-540; A2 D2 510-600; A2 D2 540-585!");
    EXPECT_EQ(CellsOf(s1, d2), "A2 D2 510-600; A2 D2 540-585!");
    EXPECT_EQ(CellsOf(a2, d2), "A2 D2 510-600; A2 D2 540-585!");
    EXPECT_EQ(CellsOf(t1, d2), "A1 D2 600-645");
    EXPECT_EQ(CellsOf(g1, d2), "A1 D2 600-645");
}

// A part of lessons alone is filed as one run; a block among them splits the run. Either leaves the same
// cells and minutes in the schedules of the lessons' objects.
TEST_F(SchedScheduleXml, APlannedDaysLessonsLeaveTheSameSchedulesWithOrWithoutABlockAmongThem)
{
    const std::string lessons = R"(<c l="9:00" n="0:45" a="A2"/><c l="9:00" n="0:45" a="A2" f="1"/>)"
                                R"(<c l="10:30" n="1:00" a="A9"/><c l="8:30" n="1:30" a="A2"/>)";
    const struct {
        const char* what;
        std::string part;
    } cases[] = {
        {"lessons alone", "<x>" + lessons + "</x>"},
        {"a block of another teacher among them", "<x>" + lessons + R"(<c l="8:00" n="1:00" a="" b="1" o="T1"/></x>)"},
    };
    for (const auto& [what, part] : cases) {
        SCOPED_TRACE(what);
        schedules.DropDay(d2);
        StorePart(L"schedule\\D2", part);
        second.m_schedLoaded = false;
        schedules.LoadPlannedDay(d2);
        EXPECT_EQ(CellsOf(a2, d2), "A2 D2 510-600; A2 D2 540-585!");
        EXPECT_EQ(CellsOf(t2, d2), "A2 D2 510-600; A2 D2 540-585!");
        EXPECT_EQ(CellsOf(s1, d2), "A2 D2 510-600; A2 D2 540-585!");
        CSchedule* activity = schedules.GetSchedule(a2.m_selfRef, false);
        ASSERT_NE(activity, nullptr);
        EXPECT_EQ(activity->GetTotalMinutes(CDataObj()), 135);
        EXPECT_EQ(activity->GetUnblockedMinutes(d2), 135);
        EXPECT_EQ(activity->GetOwnUnblockedMinutes(), 135);
        EXPECT_EQ(schedules.GetSchedule(t2.m_selfRef, false)->GetTotalMinutes(d2), 135);
        EXPECT_EQ(CellsOf(a1, d1), "A1 D1 540-585") << "another day stays";
    }
}

// A lesson reaching past the night after the day is filed cut to it, beside the lessons filed as they are.
TEST_F(SchedScheduleXml, APlannedDaysLessonPastTheNightIsFiledCutToIt)
{
    StorePart(L"schedule\\D2", R"(<x><c l="9:00" n="0:45" a="A2"/><c l="23:30+1" n="1:00" a="A2"/></x>)");
    second.m_schedLoaded = false;
    schedules.LoadPlannedDay(d2);
    EXPECT_EQ(CellsThroughTheNight(a2), "A2 D2 540-585; A2 D2 2850-2880");
    EXPECT_EQ(CellsThroughTheNight(t2), "A2 D2 540-585; A2 D2 2850-2880");
    EXPECT_EQ(schedules.GetSchedule(a2.m_selfRef, false)->GetTotalMinutes(d2), 75);
}

// Lessons cut to the night between others each reach their own objects as cut, however many are cut.
TEST_F(SchedScheduleXml, SeveralLessonsPastTheNightAreEachFiledCutToIt)
{
    StorePart(L"schedule\\D2", R"(<x><c l="23:30+1" n="1:00" a="A2"/><c l="9:00" n="0:45" a="A2"/>)"
                              R"(<c l="23:00+1" n="2:00" a="A1"/><c l="10:00" n="0:45" a="A1"/></x>)");
    second.m_schedLoaded = false;
    schedules.LoadPlannedDay(d2);
    EXPECT_EQ(CellsThroughTheNight(t2), "A2 D2 540-585; A2 D2 2850-2880");
    EXPECT_EQ(CellsThroughTheNight(t1), "A1 D2 600-645; A1 D2 2820-2880");
    EXPECT_EQ(schedules.GetSchedule(a1.m_selfRef, false)->GetTotalMinutes(d2), 105);
}

// A cell query on first demand, while the part was read, made the teacher's record of the day: the
// lessons are filed into it too, not only into the records that filing would make.
TEST_F(SchedScheduleXml, APlannedDaysLessonsReachARecordOfTheDayMadeMeanwhile)
{
    second.m_schedLoaded = true;
    EXPECT_EQ(CellsOf(t2, d2), "");
    StorePart(L"schedule\\D2", R"(<x><c l="9:00" n="0:45" a="A2"/></x>)");
    second.m_schedLoaded = false;
    schedules.LoadPlannedDay(d2);
    EXPECT_EQ(CellsOf(t2, d2), "A2 D2 540-585");
    EXPECT_EQ(schedules.GetSchedule(t2.m_selfRef, false)->GetTotalMinutes(d2), 45);
    EXPECT_EQ(CellsOf(a2, d2), "A2 D2 540-585");
}

// A planned day built from another files its part's lessons on that day, its piece in each slot too.
TEST_F(SchedScheduleXml, APlannedDayBuiltFromAnotherFilesItsPartOnThatDay)
{
    secondRecord->SetLinkedDays(CDataArrMap<CSchedDay*>());
    secondRecord->m_linkedDays.Add(plannedRecord.get());
    StorePart(L"schedule\\D2", R"(<x><c l="10:00" n="1:00" a="A2"/><c l="9:00" n="0:45" a="A2"/></x>)");
    second.m_schedLoaded = false;
    schedules.LoadPlannedDay(d2);
    EXPECT_EQ(CellsOf(a2, d1), "A2 D1 540-585; A2 D1 600-660");
    EXPECT_EQ(CellsOf(t2, d1), "A2 D1 540-585; A2 D1 600-660");
    EXPECT_EQ(schedules.GetSchedule(a2.m_selfRef, false)->GetTotalMinutes(d1), 105);
}

TEST_F(SchedScheduleXml, SpansFollowTheClockAndReadInAnyFormTheUserTypes)
{
    SetClockSetting(kClock12Hours);
    schedules.SetBlocked(true, t1.m_selfRef, CSchedTime(cd, 840, 900), L"", -1, false);
    schedules.SaveChangesDay(cd);
    EXPECT_EQ(ChangesPart(), (std::set<std::string>{R"(T1 2:00 PM-3:00 PM [<c l="2:00 PM" n="1:00" a="" b="1" o="T1"/>])"}));

    schedules.SetBlocked(true, t2.m_selfRef, CSchedTime(d1, 840, 900), L"", -1, false);
    StorePart(L"changes\\CD1", R"(<d ver="8"><o i="T2"><slot from="2:00 pm" to="15:00"/></o></d>)");
    ForgetChangesDay();
    schedules.LoadChangesDay(cd);
    EXPECT_EQ(CellsOf(t2, cd), "") << "the plan's block is taken out of the span";
    EXPECT_EQ(CellsOf(t2, d1), "T2 D1 840-900");
}

TEST_F(SchedScheduleXml, LoaderThreadsReadPlannedDaysAtOnce)
{
    CObjPlannedDay& third = calendar.AddDay(week, L"D3", L"Wednesday");
    CObjPlannedDay& fourth = calendar.AddDay(week, L"D4", L"Thursday");
    const std::vector<CObjPlannedDay*> days = {&second, &third, &fourth};
    for (CObjPlannedDay* day : days) {
        StorePart(CString(L"schedule\\") + day->m_strId, R"(<x><c l="9:00" n="0:45" a="A2"/>)"
                                                        R"(<c l="8:00" n="1:00" a="" b="1" o="T2"/></x>)");
        day->m_schedLoaded = false;
    }
    journal.m_slots.clear();
    std::vector<std::thread> loaders;
    for (CObjPlannedDay* day : days) {
        loaders.emplace_back([&, day] {
            SetSchedDocument(&document);
            schedules.LoadPlannedDay(day->m_selfRef);
            SetSchedDocument(nullptr);
        });
    }
    for (std::thread& loader : loaders)
        loader.join();
    for (CObjPlannedDay* day : days) {
        const std::string id = test::ObjectId(day->m_selfRef);
        EXPECT_EQ(CellsOf(t2, day->m_selfRef), "T2 " + id + " 480-540; A2 " + id + " 540-585");
        EXPECT_FALSE(day->m_schedModified) << id;
    }
    EXPECT_TRUE(journal.m_slots.empty());
}

// Days of lessons alone, filed by their loaders at once: every day's lessons and minutes reach the
// activity's and the teacher's schedules, none of them lost.
TEST_F(SchedScheduleXml, LoaderThreadsFileDaysOfLessonsAloneAtOnce)
{
    std::vector<CDataObj> days = {d2};
    for (const wchar_t* name : {L"D3", L"D4", L"D5"})
        days.push_back(calendar.AddDay(week, name, L"Wednesday").m_selfRef);
    for (const CDataObj& day : days) {
        StorePart(CString(L"schedule\\") + day.GetText(),
                  R"(<x><c l="9:00" n="0:45" a="A2"/><c l="13:00" n="1:00" a="A2"/></x>)");
        CObjDay::FromRef(day)->m_schedLoaded = false;
    }
    document.m_changedNotices.clear();
    LoadOnLoaderThreads(days);
    for (const CDataObj& day : days) {
        const std::string id = test::ObjectId(day);
        EXPECT_EQ(CellsOf(t2, day), "A2 " + id + " 540-585; A2 " + id + " 780-840");
    }
    EXPECT_EQ(schedules.GetSchedule(a2.m_selfRef, false)->GetTotalMinutes(CDataObj()),
              105 * static_cast<int>(days.size()));
    EXPECT_TRUE(document.m_changedNotices.empty());
}

// Many activities made one after another, so that they lie near each other and share what guards them
// while they are filed: days read by their loaders at once file every activity's lessons, none skipped
// for a neighbour filed under the same hold or for another loader holding it.
TEST_F(SchedScheduleXml, LoaderThreadsFileEveryActivityOfADayWhateverItsNeighboursAre)
{
    constexpr int kActivities = 60;
    std::vector<CObjActivity*> activities;
    std::string part = "<x>";
    for (int i = 0; i < kActivities; ++i) {
        const std::wstring id = L"N" + std::to_wstring(i);
        activities.push_back(&school.AddActivity(id.c_str()));
        part += R"(<c l="9:00" n="0:45" a="N)" + std::to_string(i) + R"("/>)";
    }
    part += "</x>";
    std::vector<CDataObj> days = {d2};
    for (const wchar_t* name : {L"D3", L"D4", L"D5", L"D6", L"D7"})
        days.push_back(calendar.AddDay(week, name, L"Wednesday").m_selfRef);
    for (const CDataObj& day : days) {
        StorePart(CString(L"schedule\\") + day.GetText(), part);
        CObjDay::FromRef(day)->m_schedLoaded = false;
    }
    LoadOnLoaderThreads(days);
    for (CObjActivity* activity : activities) {
        const std::string name = test::ObjectId(activity->m_selfRef);
        CSchedule* schedule = schedules.GetSchedule(activity->m_selfRef, false);
        ASSERT_NE(schedule, nullptr) << name;
        EXPECT_EQ(schedule->GetTotalMinutes(CDataObj()), 45 * static_cast<int>(days.size())) << name;
        for (const CDataObj& day : days)
            EXPECT_EQ(CellsOf(*activity, day), name + " " + test::ObjectId(day) + " 540-585");
    }
}

// The cells of days read by loader threads outlive the threads. A lesson removed alone, a day dropped
// alone and read again by a loader of its own, whose filing may take the memory that they left, and
// every day read again after the schedules went, leave each other day's cells as they were.
TEST_F(SchedScheduleXml, CellsFiledByLoaderThreadsOutliveThemAndGoOneByOneOrAllAtOnce)
{
    std::vector<CDataObj> days = {d2};
    for (const wchar_t* name : {L"D3", L"D4", L"D5"})
        days.push_back(calendar.AddDay(week, name, L"Wednesday").m_selfRef);
    const auto unread = [](const CDataObj& day) { CObjDay::FromRef(day)->m_schedLoaded = false; };
    for (const CDataObj& day : days) {
        StorePart(CString(L"schedule\\") + day.GetText(), R"(<x><c l="9:00" n="0:45" a="A2"/>)"
                                                         R"(<c l="8:00" n="1:00" a="" b="1" o="T2"/>)"
                                                         R"(<c l="13:00" n="1:00" a="A2"/></x>)");
        unread(day);
    }
    const auto whole = [](const CDataObj& day) {
        const std::string id = test::ObjectId(day);
        return "T2 " + id + " 480-540; A2 " + id + " 540-585; A2 " + id + " 780-840";
    };
    const auto minutes = [this] { return schedules.GetSchedule(a2.m_selfRef, false)->GetTotalMinutes(CDataObj()); };
    LoadOnLoaderThreads(days);
    for (const CDataObj& day : days)
        EXPECT_EQ(CellsOf(t2, day), whole(day));

    schedules.RemoveCell(Cell(&a2, days[1], 780, 840));
    schedules.DropDay(days[2]);
    unread(days[2]);
    LoadOnLoaderThreads({days[2]});
    EXPECT_EQ(CellsOf(t2, days[0]), whole(days[0]));
    EXPECT_EQ(CellsOf(t2, days[1]), "T2 D3 480-540; A2 D3 540-585");
    EXPECT_EQ(CellsOf(a2, days[1]), "A2 D3 540-585");
    EXPECT_EQ(CellsOf(t2, days[2]), whole(days[2]));
    EXPECT_EQ(CellsOf(t2, days[3]), whole(days[3]));
    EXPECT_EQ(CellsOf(t1, d1), "A1 D1 540-585") << "a lesson filed outside any reading";
    EXPECT_EQ(minutes(), 105 * 4 - 60);

    schedules.DeleteSchedules();
    for (const CDataObj& day : days)
        unread(day);
    LoadOnLoaderThreads(days);
    for (const CDataObj& day : days) {
        EXPECT_EQ(CellsOf(t2, day), whole(day));
        EXPECT_EQ(CellsOf(a2, day), "A2 " + test::ObjectId(day) + " 540-585; A2 " + test::ObjectId(day) + " 780-840");
    }
    EXPECT_EQ(minutes(), 105 * 4);
}

// The loaders' schedules taken from the set leave its objects without them, and threads deleting them
// side by side leave every block that the pieces were made in to the next reading.
TEST_F(SchedScheduleXml, SchedulesDeletedByThreadsSideBySideLeaveTheirPiecesBlocksToTheNextReading)
{
    std::vector<CDataObj> days = {d2};
    for (const wchar_t* name : {L"D3", L"D4", L"D5"})
        days.push_back(calendar.AddDay(week, name, L"Wednesday").m_selfRef);
    const auto read = [&] {
        for (const CDataObj& day : days) {
            StorePart(CString(L"schedule\\") + day.GetText(), R"(<x><c l="9:00" n="0:45" a="A2"/>)"
                                                             R"(<c l="8:00" n="1:00" a="" b="1" o="T2"/></x>)");
            CObjDay::FromRef(day)->m_schedLoaded = false;
        }
        LoadOnLoaderThreads(days);
        std::set<std::uintptr_t> blocks;
        for (const CDataObj& day : days) {
            for (int place = 0; place < CSchedSlot::SLOTS_PER_DAY; ++place) {
                for (const CSchedCell* piece = schedules.GetSchedule(t2.m_selfRef, false)->GetSlotCells(
                         CSchedSlot(day, place), false);
                     piece != nullptr; piece = piece->m_next)
                    blocks.insert(reinterpret_cast<std::uintptr_t>(piece) & ~(CSchedRegion::kBlockBytes - 1));
            }
        }
        return blocks;
    };
    const std::set<std::uintptr_t> first = read();
    ASSERT_EQ(first.size(), days.size()) << "a block for each loader's day";

    CRetiredSchedules retired(schedules);
    EXPECT_EQ(schedules.GetSchedule(t2.m_selfRef, false), nullptr);
    EXPECT_EQ(CellsOf(t2, days[0]), "");
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
        threads.emplace_back([&retired] { retired.Destroy(); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(read(), first);
    for (const CDataObj& day : days)
        EXPECT_EQ(CellsOf(t2, day), "T2 " + test::ObjectId(day) + " 480-540; A2 " + test::ObjectId(day) + " 540-585");
}

// Loaders file days whose lessons share their activity and teacher, one of them with a block among its
// lessons and one built from D1, on which its lessons are filed, while a query reads those days and the
// activity's minutes: each day shows none of its cells or all of them, and the activity's minutes are
// whole days'.
TEST_F(SchedScheduleXml, AQueryBesideLoadersSeesEachDayNotFiledOrFiledWhole)
{
    const std::string lessons = R"(<c l="9:00" n="0:45" a="A2"/><c l="13:00" n="1:00" a="A2"/>)";
    constexpr int kDayMinutes = 105;
    secondRecord->SetLinkedDays(CDataArrMap<CSchedDay*>());
    secondRecord->m_linkedDays.Add(plannedRecord.get());
    std::vector<CDataObj> days = {d2};
    for (const wchar_t* name : {L"D3", L"D4", L"D5", L"D6", L"D7"})
        days.push_back(calendar.AddDay(week, name, L"Wednesday").m_selfRef);
    const CDataObj blockedDay = days[2];
    // Where each day's cells are filed, and all of them there.
    std::vector<CDataObj> filedOn;
    std::vector<std::string> whole;
    for (const CDataObj& day : days) {
        const bool blocked = day.IsSame(blockedDay);
        StorePart(CString(L"schedule\\") + day.GetText(),
                  "<x>" + lessons + (blocked ? R"(<c l="8:00" n="1:00" a="" b="1" o="T2"/>)" : "") + "</x>");
        CObjDay::FromRef(day)->m_schedLoaded = false;
        filedOn.push_back(day.IsSame(d2) ? d1 : day);
        const std::string id = test::ObjectId(filedOn.back());
        whole.push_back((blocked ? "T2 " + id + " 480-540; " : std::string()) + "A2 " + id + " 540-585; A2 " + id
                        + " 780-840");
    }
    std::atomic<bool> loading = true;
    std::atomic<int> reads = 0;
    std::atomic<int> wrong = 0;
    std::thread reader([&] {
        SetSchedDocument(&document);
        while (loading || reads == 0) {
            for (size_t i = 0; i < days.size(); ++i) {
                const std::string cells = CellsOf(t2, filedOn[i]);
                if (!cells.empty() && cells != whole[i])
                    ++wrong;
            }
            {
                const CSchedSchedules::CLockedSchedule activity = schedules.LockSchedule(a2.m_selfRef, true);
                if (const int minutes = activity.schedule->GetTotalMinutes(CDataObj()); minutes % kDayMinutes != 0)
                    ++wrong;
            }
            ++reads;
        }
        SetSchedDocument(nullptr);
    });
    LoadOnLoaderThreads(days);
    loading = false;
    reader.join();
    EXPECT_EQ(wrong, 0);
    for (size_t i = 0; i < days.size(); ++i)
        EXPECT_EQ(CellsOf(t2, filedOn[i]), whole[i]);
    EXPECT_EQ(schedules.GetSchedule(a2.m_selfRef, false)->GetTotalMinutes(CDataObj()),
              kDayMinutes * static_cast<int>(days.size()));
}

// A cell query that reads the changes day on first demand examines it under the schedules' lock, while
// the tracker recalculates the same day on another thread: both take the locks in one order.
TEST_F(SchedScheduleXml, AThreadReadsAChangesDayOnFirstDemandWhileTheTrackerRecalculates)
{
    constexpr int kRounds = 100;
    MoveLesson();
    schedules.SaveChangesDay(cd);
    ForgetChangesDay();
    std::atomic<bool> writing = true;
    std::atomic<int> reads = 0;
    std::atomic<int> wrong = 0;
    std::thread reader([&] {
        SetSchedDocument(&document);
        while (writing) {
            schedules.UnloadDay(cd);
            if (CellsOf(t1, cd) != "A1 CD1 600-645")
                ++wrong;
            ++reads;
        }
        SetSchedDocument(nullptr);
    });
    for (int round = 0; round < kRounds || reads < kRounds; ++round) {
        changes.BeginRecalc(L"");
        changes.MarkChanged(t1.m_selfRef, cd, false, false);
        changes.Recalc();
    }
    writing = false;
    reader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(CellsOf(t1, cd), "A1 CD1 600-645");
    EXPECT_FALSE(changesDay.m_schedModified) << "reading marks nothing";
}

}  // namespace
