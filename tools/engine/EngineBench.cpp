// The engine benchmark: a generated school (tools/engine/BenchSchool.h) of the size asked, written once
// per size, seed and timetable as a real timetable file into the folder given and reused by later
// runs, opened into a document whose constraints are the engine's; what the document read of it is
// printed, with the conflicts its timetable has (a check of the generator: the planted timetable has
// none), then the engine's figures measured on it, one line each. Used by tools/bench-engine.
//
//   engine_bench --size S|M|L [--mode constraints|days|groups|memo|moves|combinations|enrol|build|construct]
//                [--timetable full|half|none] [--seed N] [--folder F]
//
// Without a mode, the figures of constraints and days; groups, memo and moves, which time every core too,
// build, and the searches, which change the document they time, only when asked for.

#include "document/VantorDoc.h"
#include "document/VantorDocPart.h"
#include "document/VantorFileDesc.h"
#include "engine/Constraints.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjRoom.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedObjectConflicts.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"
#include "schedule/cells/SchedCellPtr.h"
#include "platform/win/NativePath.h"
#include "tools/engine/BenchSchool.h"
#include "tools/engine/EngineBenchFigure.h"
#include "tools/engine/EngineBuildBench.h"
#include "tools/engine/EngineConstraintsBench.h"
#include "tools/engine/EngineConstructBench.h"
#include "tools/engine/EngineDaysBench.h"
#include "tools/engine/EngineGroupsBench.h"
#include "tools/engine/EngineMemoBench.h"
#include "tools/engine/EngineMovesBench.h"
#include "tools/engine/EngineSearchBench.h"
#include "tools/timetable/BenchDocumentThread.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using bench::Attribute;
using bench::BenchSchool;
using bench::ParseBenchPart;

constexpr int kFirstStart = 480;
constexpr int kPeriodStep = 55;  // a break of the walk between the buildings
constexpr int kPeriodMinutes = 45;
// Raised when the file's contents change, so that files written before are not reused.
constexpr int kFileLayout = 2;

std::wstring Id(const wchar_t* prefix, int index)
{
    return prefix + std::to_wstring(index + 1);
}

std::wstring Minutes(int minutes)
{
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%d:%02d", minutes / 60, minutes % 60);
    return text;
}

// The school as the program's parts: the week, teachers, classes and their students, rooms,
// activities, the days' cells of the planted timetable (all of it, every other activity's or none) and
// the constraints derived from it.
class BenchSchoolFile {
public:
    enum Timetable { kFull, kHalf, kNone };

    BenchSchoolFile(const BenchSchool& school, Timetable timetable) : m_school(school), m_timetable(timetable) {}

    bool Write(const CString& path) const
    {
        CDataContainerFile container;
        container.SetPassword(GetPasswordDigest(CString()), true);
        CVantorDoc::WriteHeaderPart(container);
        const std::wstring parts[] = {CalendarPart(), PeriodsPart(), TeachersPart(), ClassesPart(), StudentsPart(), SubjectsPart(),
                                      RoomsPart(), EquipmentPart(), ActivitiesPart()};
        for (const std::wstring& part : parts)
            container.WriteXml(ParseBenchPart(part), L"");
        for (int day = 0; day < BenchSchool::kDays; ++day)
            container.WriteXml(ParseBenchPart(DayPart(day)), (L"schedule\\" + Id(L"D", day)).c_str());
        container.WriteXml(ParseBenchPart(ConstraintsPart()), L"constraints");
        return container.WriteToFile(path);
    }

private:
    static std::wstring CalendarPart()
    {
        static const wchar_t* const kWeekdays[] = {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday"};
        std::wstring part = L"<D><y i=\"Y1\" N=\"Year\" H=\"2/9/2024\" J=\"20/6/2025\" V=\"1, 2, 3, 4, 5\" dates=\"0\">"
                            L"<w i=\"W1\" N=\"Week\" y=\"Y1\">";
        for (int day = 0; day < BenchSchool::kDays; ++day) {
            part += L"<d" + Attribute(L"i", Id(L"D", day).c_str()) + Attribute(L"N", kWeekdays[day]) + L" w=\"W1\"" +
                    Attribute(L"v", std::to_wstring(day + 1).c_str()) + L"/>";
        }
        return part + L"</w></y></D>";
    }
    // The periods that the planted cells lie on, with the walk's break between them.
    std::wstring PeriodsPart() const
    {
        std::wstring part = L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">";
        for (int p = 0; p < m_school.Size().periods; ++p) {
            const int start = kFirstStart + p * kPeriodStep;
            part += L"<l" + Attribute(L"i", Id(L"P", p).c_str()) + Attribute(L"N", std::to_wstring(p + 1).c_str()) +
                    L" M=\"M1\"" + Attribute(L"I", Minutes(start).c_str()) +
                    Attribute(L"E", Minutes(start + kPeriodMinutes).c_str()) + L"/>";
        }
        return part + L"</M></B></L>";
    }
    std::wstring TeachersPart() const
    {
        std::wstring part = L"<T>";
        for (size_t t = 0; t < m_school.m_teachers.size(); ++t) {
            const wchar_t* subject = BenchSchool::kSubjects[m_school.m_teachers[t].subject].name;
            part += L"<t" + Attribute(L"i", Id(L"T", static_cast<int>(t)).c_str()) +
                    Attribute(L"N", (std::wstring(subject) + L" " + std::to_wstring(t + 1)).c_str()) + L"/>";
        }
        return part + L"</T>";
    }
    std::wstring ClassesPart() const
    {
        std::wstring part = L"<G>";
        for (int c = 0; c < m_school.Size().classes; ++c) {
            const std::wstring name = std::to_wstring(7 + c % BenchSchool::kYears) +
                                      static_cast<wchar_t>(L'A' + c / BenchSchool::kYears % 26) +
                                      std::to_wstring(c / BenchSchool::kYears / 26 + 1);
            part += L"<g" + Attribute(L"i", Id(L"G", c).c_str()) + Attribute(L"N", name.c_str()) + L"/>";
        }
        return part + L"</G>";
    }
    std::wstring StudentsPart() const
    {
        std::wstring part = L"<S>";
        for (int s = 0; s < m_school.Size().classes * BenchSchool::kStudentsPerClass; ++s) {
            part += L"<s" + Attribute(L"i", Id(L"S", s).c_str()) + Attribute(L"N", Id(L"Student ", s).c_str()) +
                    Attribute(L"G", Id(L"G", s / BenchSchool::kStudentsPerClass).c_str()) + L"/>";
        }
        return part + L"</S>";
    }
    static std::wstring SubjectsPart()
    {
        std::wstring part = L"<U>";
        for (int s = 0; s < BenchSchool::kSubjectCount; ++s)
            part += L"<u" + Attribute(L"i", Id(L"U", s).c_str()) + Attribute(L"N", BenchSchool::kSubjects[s].name) + L"/>";
        return part + L"</U>";
    }
    // The buildings and the hall are rooms of their own, the parents of the rooms they hold.
    std::wstring RoomsPart() const
    {
        static const wchar_t* const kKinds[] = {L"Room", L"Lab", L"Gym", L"Hall part"};
        std::wstring part = L"<R>";
        for (int b = 0; b < m_school.BuildingCount(); ++b) {
            std::wstring walks;
            for (int other = 0; other < m_school.BuildingCount(); ++other) {
                if (other != b)
                    walks += (walks.empty() ? L"" : L",") + Id(L"B", other) + L":" + std::to_wstring(BenchSchool::kWalkMinutes);
            }
            part += L"<r" + Attribute(L"i", Id(L"B", b).c_str()) + Attribute(L"N", Id(L"Building ", b).c_str()) +
                    Attribute(L"di", walks.c_str()) + L"/>";
        }
        part += L"<r i=\"H1\" N=\"Hall\" j=\"B1\"/>";
        for (size_t r = 0; r < m_school.m_rooms.size(); ++r) {
            const BenchSchool::Room& room = m_school.m_rooms[r];
            const std::wstring parent = room.kind == BenchSchool::kHallPart ? L"H1" : Id(L"B", room.building);
            part += L"<r" + Attribute(L"i", Id(L"R", static_cast<int>(r)).c_str()) +
                    Attribute(L"N", (std::wstring(kKinds[room.kind]) + L" " + std::to_wstring(r + 1)).c_str()) +
                    Attribute(L"j", parent.c_str());
            if (room.capacity > 1)
                part += Attribute(L"ma", std::to_wstring(room.capacity).c_str());
            part += L"/>";
        }
        return part + L"</R>";
    }
    std::wstring EquipmentPart() const
    {
        return L"<Q><q i=\"Q1\" N=\"Projector\"" + Attribute(L"K", std::to_wstring(m_school.ProjectorCount()).c_str()) +
               L"/></Q>";
    }
    // The electives of a year inside their set.
    std::wstring ActivitiesPart() const
    {
        std::wstring part = L"<A>";
        for (size_t a = 0; a < m_school.m_activities.size(); ++a) {
            if (m_school.m_activities[a].year < 0)
                part += ActivityElement(static_cast<int>(a));
        }
        for (int year = 0; year < BenchSchool::kYears; ++year) {
            part += L"<Z" + Attribute(L"i", Id(L"Z", year).c_str()) +
                    Attribute(L"N", (L"Languages " + std::to_wstring(7 + year)).c_str()) + L">";
            for (size_t a = 0; a < m_school.m_activities.size(); ++a) {
                if (m_school.m_activities[a].year == year)
                    part += ActivityElement(static_cast<int>(a));
            }
            part += L"</Z>";
        }
        return part + L"</A>";
    }
    std::wstring ActivityElement(int a) const
    {
        const BenchSchool::Activity& activity = m_school.m_activities[static_cast<size_t>(a)];
        std::wstring element = L"<a" + Attribute(L"i", Id(L"A", a).c_str()) + Attribute(L"u", Id(L"U", activity.subject).c_str());
        if (activity.classIndex >= 0)
            element += Attribute(L"G", Id(L"G", activity.classIndex).c_str());
        if (!activity.students.empty())
            element += Attribute(L"S", StudentList(activity).c_str());
        if (activity.teacher >= 0)
            element += Attribute(L"t", Id(L"T", activity.teacher).c_str());
        if (activity.room >= 0)
            element += Attribute(L"R", Id(L"R", activity.room).c_str());
        if (activity.projector >= 0)
            element += L" Q=\"Q1\"";
        return element + L"/>";
    }
    static std::wstring StudentList(const BenchSchool::Activity& activity)
    {
        std::wstring list;
        for (const int student : activity.students)
            list += (list.empty() ? L"" : L",") + Id(L"S", student);
        return list;
    }
    std::wstring DayPart(int day) const
    {
        std::wstring part = L"<x>";
        for (size_t a = 0; a < m_school.m_activities.size() && m_timetable != kNone; ++a) {
            if (m_timetable == kHalf && a % 2 == 1)
                continue;
            for (const BenchSchool::Lesson& lesson : m_school.m_activities[a].lessons) {
                if (lesson.day != day)
                    continue;
                const int minutes = (lesson.length - 1) * kPeriodStep + kPeriodMinutes;
                part += L"<c" + Attribute(L"l", Minutes(kFirstStart + lesson.period * kPeriodStep).c_str()) +
                        Attribute(L"n", Minutes(minutes).c_str()) + Attribute(L"a", Id(L"A", static_cast<int>(a)).c_str()) +
                        L"/>";
            }
        }
        // A part-timer's free day is blocked, whatever the timetable.
        const int dayMinutes = (m_school.Size().periods - 1) * kPeriodStep + kPeriodMinutes;
        for (size_t t = 0; t < m_school.m_teachers.size(); ++t) {
            if (m_school.m_teachers[t].partTime && m_school.m_teachers[t].freeDay == day) {
                part += L"<c" + Attribute(L"l", Minutes(kFirstStart).c_str()) + Attribute(L"n", Minutes(dayMinutes).c_str()) +
                        L" a=\"\" b=\"1\"" + Attribute(L"o", Id(L"T", static_cast<int>(t)).c_str()) + L"/>";
            }
        }
        return part + L"</x>";
    }

    static std::wstring ConstElement(const wchar_t* objType, const wchar_t* constType, const std::wstring& obj,
                                     const wchar_t* minimum, const wchar_t* maximum, const wchar_t* desirable)
    {
        return std::wstring(L"<const") + Attribute(L"objtype", objType) + Attribute(L"consttype", constType) +
               Attribute(L"obj", obj.c_str()) + L" specvalue=\"-1\" online=\"0\"" + Attribute(L"min", minimum) +
               Attribute(L"max", maximum) + Attribute(L"des", desirable) + L"/>";
    }
    // What the planted timetable keeps: every class has its six periods a day from the first.
    std::wstring ConstraintsPart() const
    {
        std::wstring part = L"<constraints>";
        for (int c = 0; c < m_school.Size().classes; ++c) {
            part += ConstElement(L"g", L"dailygaps", Id(L"G", c), L"", L"0!", L"");
            part += ConstElement(L"g", L"lessonsperday", Id(L"G", c), L"4!", L"7!", L"");
        }
        const std::wstring lastPeriod = std::to_wstring(BenchSchool::kPeriodsPerDay);
        for (size_t t = 0; t < m_school.m_teachers.size(); ++t) {
            const std::wstring id = Id(L"T", static_cast<int>(t));
            part += ConstElement(L"t", L"lessonrange", id, L"1", lastPeriod.c_str(), L"");
            part += ConstElement(L"t", L"weeklygaps", id, L"", L"", L"0-2");
            part += ConstElement(L"t", L"weeklylatestarts", id, L"", L"", L"0?");
            if (m_school.m_teachers[t].partTime)
                part += ConstElement(L"t", L"filleddays", id, L"", L"4!", L"");
        }
        for (int s = 0; s < m_school.Size().classes * BenchSchool::kStudentsPerClass; ++s)
            part += ConstElement(L"s", L"dailygaps", Id(L"S", s), L"", L"", L"0?");
        return part + L"</constraints>";
    }

    const BenchSchool& m_school;
    Timetable m_timetable;
};

struct BenchArguments {
    const bench::BenchSchoolSize* size = nullptr;
    std::string mode;  // empty: constraints and days
    std::string timetable = "full";
    uint32_t seed = 1;
    std::string folder = ".";
};

bool ParseArguments(int argc, char** argv, BenchArguments& arguments)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--size") {
            for (const bench::BenchSchoolSize& size : bench::kBenchSchoolSizes) {
                if (value == size.name)
                    arguments.size = &size;
            }
        } else if (name == "--mode" && (value == "constraints" || value == "days" || value == "groups" ||
                                             value == "memo" || value == "moves" || value == "combinations" || value == "enrol" ||
                                             value == "build" || value == "construct")) {
            arguments.mode = value;
        } else if (name == "--timetable" && (value == "full" || value == "half" || value == "none")) {
            arguments.timetable = value;
        } else if (name == "--seed") {
            arguments.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (name == "--folder") {
            arguments.folder = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && arguments.size != nullptr;
}

// What the document read of the file: its objects by kind, the lessons of its activities' cells, the
// students of the electives, and the rooms with parents and with walks.
void PrintDocumentCounts(CVantorDoc& document, const char* size)
{
    CObjSchool& school = *document.GetSchool();
    const auto refsOf = [&school](int kind) {
        CDataObjs refs;
        school.GetObjs(kind)->GetAllRefs(refs);
        return refs;
    };
    int cells = 0;
    int electiveStudents = 0;
    const CDataObjs activities = refsOf(kKindActivity);
    for (int i = 0; i < activities.GetCount(); ++i) {
        auto& activity = static_cast<CObjActivity&>(*activities.GetAt(i).m_pObj);
        if (activity.GetEffectiveSet() != nullptr)
            electiveStudents += activity.GetRefs(kKindStudent).GetCount();
        const CSchedCellPtr chain = document.GetObjectCells(&activity, -1, -1, false, false, false);
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next)
            ++cells;
    }
    int blocked = 0;
    const CDataObjs teachers = refsOf(kKindTeacher);
    for (int i = 0; i < teachers.GetCount(); ++i) {
        const CSchedCellPtr chain = document.GetObjectCells(teachers.GetAt(i).m_pObj, -1, -1, true, true, false);
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next)
            ++blocked;
    }
    int withParent = 0;
    int withWalks = 0;
    const CDataObjs rooms = refsOf(kKindRoom);
    for (int i = 0; i < rooms.GetCount(); ++i) {
        const auto& room = static_cast<const CObjRoom&>(*rooms.GetAt(i).m_pObj);
        withParent += room.m_parents.GetCount() > 0 ? 1 : 0;
        withWalks += room.m_distances.GetCount() > 0 ? 1 : 0;
    }
    // The planted timetable has none.
    const CDataObjs days = refsOf(kKindDay);
    CDataObjs checked;
    for (const int kind : {kKindTeacher, kKindGroup, kKindRoom, kKindEquipment, kKindStudent, kKindActivity}) {
        const CDataObjs objects = refsOf(kind);
        for (int i = 0; i < objects.GetCount(); ++i)
            checked.Add(objects.GetAt(i));
    }
    CSchedConflicts& store = document.GetConflicts();
    store.RecheckObjectsOnDays(checked, days, CONFLICT_CHECK_DAYS | CONFLICT_CHECK_PERIODS | CONFLICT_CHECK_TOTALS,
                               false);
    long conflicts = 0;
    for (int i = 0; i < checked.GetCount(); ++i) {
        const auto entry = store.GetObjectConflicts(checked.GetAt(i), false);
        for (int d = 0; entry && d < days.GetCount(); ++d) {
            if (const CSchedObjectListConflicts* list = entry->GetList(days.GetAt(d), false))
                conflicts += static_cast<long>(list->GetCount());
        }
    }
    std::printf("document %s: %d teachers, %d classes, %d students, %d subjects, %d rooms (%d in a building or the "
                "hall, %d with walks), %d equipment, %d sets, %d activities (%d students in electives), %d cells, "
                "%d blocked for teachers, %ld conflicts\n",
                size, refsOf(kKindTeacher).GetCount(), refsOf(kKindGroup).GetCount(), refsOf(kKindStudent).GetCount(),
                refsOf(kKindSubject).GetCount(), rooms.GetCount(), withParent, withWalks,
                refsOf(kKindEquipment).GetCount(), refsOf(kKindSet).GetCount(), activities.GetCount(), electiveStudents,
                cells, blocked, conflicts);
}

}  // namespace

int main(int argc, char** argv)
{
    BenchArguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: %s --size S|M|L [--mode constraints|days|groups|memo|moves|combinations|enrol|build|construct] [--timetable full|half|none] [--seed N] "
                             "[--folder F]\n", argv[0]);
        return 2;
    }
    const std::string file = arguments.folder + "/school-" + arguments.size->name + "-seed" +
                             std::to_string(arguments.seed) + "-" + arguments.timetable + "-v" +
                             std::to_string(kFileLayout) + ".plorx8";
    const CString path = WindowsPathFromNative(file).c_str();
    SetDocPartFactories({&CConstraints::MakeForDocument, nullptr, nullptr});
    bench::BenchDocumentThread thread;
    if (!std::filesystem::exists(file)) {
        const BenchSchool school(*arguments.size, arguments.seed);
        const auto timetable = arguments.timetable == "full"   ? BenchSchoolFile::kFull
                               : arguments.timetable == "half" ? BenchSchoolFile::kHalf
                                                               : BenchSchoolFile::kNone;
        if (!BenchSchoolFile(school, timetable).Write(path)) {
            std::fprintf(stderr, "%s: the timetable file could not be written\n", file.c_str());
            return 1;
        }
        int fewest = BenchSchool::kMostTeacherPeriods;
        int most = 0;
        for (const BenchSchool::Teacher& teacher : school.m_teachers) {
            fewest = std::min(fewest, teacher.periods);
            most = std::max(most, teacher.periods);
        }
        const auto without = [&school](int BenchSchool::Activity::*field) {
            return std::ranges::count_if(school.m_activities, [field](const auto& a) { return a.*field < 0; });
        };
        std::printf("school %s seed %u: %zu activities, %d weekly lessons, %zu teachers with %d to %d periods, %zu rooms; "
                    "%td activities without a teacher, %td without a room\n",
                    arguments.size->name, arguments.seed, school.m_activities.size(), school.LessonCount(),
                    school.m_teachers.size(), fewest, most, school.m_rooms.size(), without(&BenchSchool::Activity::teacher),
                    without(&BenchSchool::Activity::room));
    }
    CVantorDoc* document = thread.Open(path);
    if (document == nullptr) {
        std::fprintf(stderr, "%s: the timetable file did not open\n", file.c_str());
        return 1;
    }
    PrintDocumentCounts(*document, arguments.size->name);
    const bench::EngineBenchRun run{arguments.size->name, 1};
    if (arguments.mode.empty() || arguments.mode == "constraints")
        bench::ReportConstraintFigures(*document, run);
    if (arguments.mode.empty() || arguments.mode == "days")
        bench::ReportDaysFigures(*document, run);
    if (arguments.mode == "groups")
        bench::ReportGroupsFigures(*document, BenchSchool(*arguments.size, arguments.seed), run);
    if (arguments.mode == "memo")
        bench::ReportMemoFigures(*document, BenchSchool(*arguments.size, arguments.seed), run);
    if (arguments.mode == "moves")
        bench::ReportMovesFigures(*document, run);
    if (arguments.mode == "combinations")
        bench::ReportCombinationsFigures(*document, run, arguments.seed);
    if (arguments.mode == "enrol")
        bench::ReportEnrolmentFigures(*document, run);
    if (arguments.mode == "build")
        bench::ReportBuildFigures(*document, run);
    if (arguments.mode == "construct")
        bench::ReportConstructFigures(*document, run);
    thread.Close();
    SetDocPartFactories({});
    return 0;
}
