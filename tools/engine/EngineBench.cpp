// The engine benchmark: a generated school (tools/engine/BenchSchool.h) of the size asked, written once
// per size, seed, variant and timetable as a real timetable file (tools/engine/BenchSchoolFile.h) into the
// folder given and reused by later runs, opened into a document whose constraints are the engine's;
// what the document read of it is printed, with the conflicts its timetable has (a check of the
// generator: the planted timetable has none), then the engine's figures measured on it, one line each.
// Used by tools/bench-engine.
//
//   engine_bench --size S|M|L [--mode constraints|days|groups|memo|moves|combinations|enrol|build|construct|problem|solve|solve-problems]
//                [--timetable full|half|none] [--seed N] [--variant plain|harder] [--folder F] [--workers N]
//                [--budget SECONDS]
//
// Without a mode, the figures of constraints and days; groups, memo and moves, which time every core too,
// build, and the searches, which change the document they time, only when asked for.

#include "document/VantorDoc.h"
#include "document/VantorDocPart.h"
#include "engine/constraints/Constraints.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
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
#include "tools/engine/BenchSchoolFile.h"
#include "tools/engine/EngineBenchFigure.h"
#include "tools/engine/EngineBuildBench.h"
#include "tools/engine/EngineConstraintsBench.h"
#include "tools/engine/EngineConstructBench.h"
#include "tools/engine/EngineDaysBench.h"
#include "tools/engine/EngineGroupsBench.h"
#include "tools/engine/EngineMemoBench.h"
#include "tools/engine/EngineMovesBench.h"
#include "tools/engine/EngineProblemBench.h"
#include "tools/engine/EngineSolveBench.h"
#include "tools/engine/EngineSearchBench.h"
#include "tools/timetable/BenchDocumentThread.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using bench::BenchSchool;
using bench::BenchSchoolFile;

// Raised when the file's contents change, so that files written before are not reused.
constexpr int kFileLayout = 4;

struct BenchArguments {
    // Points into kBenchSchoolSizes. It stays null until a known size is given, and ParseArguments
    // fails on null, so main can use it unchecked.
    const bench::BenchSchoolSize* size = nullptr;
    std::string mode;  // empty: constraints and days
    std::string timetable = "full";
    BenchSchool::Variant variant = BenchSchool::kPlain;
    uint32_t seed = 1;
    std::string folder = ".";
    // The problem and solve modes' one worker count; 0 for each.
    int workers = 0;
    // The solve-problems mode's budget a problem, the first stage's unless given: a failed problem's
    // timetable searched again with a later stage's budget tells a chain too long for the first stage
    // from one that the search never finds.
    int budget = 3;
};

// Reads the arguments as pairs of a name and a value. When a name is repeated, the last value
// counts. On false the arguments may be partly filled and should not be used.
bool ParseArguments(int argc, char** argv, BenchArguments& arguments)
{
    // The loop takes whole pairs only, so a name left at the end without a value is not looked at
    // here. The count tested at the end catches it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--size") {
            // A size that matches no name is not refused at once: the pointer keeps what it had,
            // and if that is null the final test fails.
            for (const bench::BenchSchoolSize& size : bench::kBenchSchoolSizes) {
                if (value == size.name)
                    arguments.size = &size;
            }
        } else if (name == "--mode" && (value == "constraints" || value == "days" || value == "groups" ||
                                             value == "memo" || value == "moves" || value == "combinations" || value == "enrol" ||
                                             value == "build" || value == "construct" || value == "problem" ||
                                             value == "solve" || value == "solve-problems" || value == "planted")) {
            arguments.mode = value;
        } else if (name == "--timetable" && (value == "full" || value == "half" || value == "none")) {
            arguments.timetable = value;
        } else if (name == "--variant" && (value == "plain" || value == "harder")) {
            arguments.variant = value == "plain" ? BenchSchool::kPlain : BenchSchool::kHarder;
        } else if (name == "--seed") {
            // Text that does not start with a number gives seed 0, not an error.
            arguments.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (name == "--folder") {
            arguments.folder = value;
        } else if (name == "--workers") {
            // Negative numbers and text become 0, which stands for each worker count in turn.
            arguments.workers = std::max(0, std::atoi(value.c_str()));
        } else if (name == "--budget") {
            // At least one second, so 0, a negative number or text gives a budget of 1.
            arguments.budget = std::max(1, std::atoi(value.c_str()));
        } else {
            return false;
        }
    }
    // The program's name and whole pairs make an odd count. With "--size S --seed" argc is 4, and
    // the arguments are refused although the size was read.
    return argc % 2 == 1 && arguments.size != nullptr;
}

// The students of an option, who take part through their classes' sub-groups.
int ElectiveStudentCount(CObjActivity& activity)
{
    // The activity's own students are added to those of its groups. ActivityElement writes only
    // groups, so for a generated file the number is made up in the loop. A student in two of the
    // groups would count twice.
    int students = activity.GetRefs(kKindStudent).GetCount();
    const CDataObjs& groups = activity.GetRefs(kKindGroup);
    for (int i = 0; i < groups.GetCount(); ++i) {
        if (const auto* group = dynamic_cast<const CObjGroup*>(groups.GetAt(i).m_pObj))
            students += group->m_students.GetCount();
    }
    return students;
}

// What the document read of the file: its objects by kind, the lessons of its activities' cells, the
// students of the electives, and the rooms with parents and with walks.
void PrintDocumentCounts(CVantorDoc& document, const char* size)
{
    CObjSchool& school = *document.GetSchool();
    // Gives a fresh list of all the school's objects of a kind, so the callers can keep and walk
    // it on its own.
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
        // Only the electives are written inside a set, so having one is what tells an elective
        // from a class's activity.
        if (activity.GetEffectiveSet() != nullptr)
            electiveStudents += ElectiveStudentCount(activity);
        const CSchedCellPtr chain = document.GetObjectCells(&activity, -1, -1, false, false, false);
        // A cell counts once whatever its length, so a double lesson adds one, not two.
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next)
            ++cells;
    }
    int blocked = 0;
    const CDataObjs teachers = refsOf(kKindTeacher);
    for (int i = 0; i < teachers.GetCount(); ++i) {
        // The blocked time is asked for through the teachers because its cells carry no activity
        // and so belong to none of the chains above. The file has one such cell for each
        // part-timer, on the free day.
        const CSchedCellPtr chain = document.GetObjectCells(teachers.GetAt(i).m_pObj, -1, -1, true, true, false);
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next)
            ++blocked;
    }
    int subGroups = 0;
    const CDataObjs groups = refsOf(kKindGroup);
    // ClassesPart nests the sub-groups in their classes, so a group with a parent is an option's
    // sub-group and one without is a class.
    for (int i = 0; i < groups.GetCount(); ++i)
        subGroups += groups.GetAt(i).m_pObj->m_parents.GetCount() > 0 ? 1 : 0;
    int withParent = 0;
    int withWalks = 0;
    const CDataObjs rooms = refsOf(kKindRoom);
    for (int i = 0; i < rooms.GetCount(); ++i) {
        const auto& room = static_cast<const CObjRoom&>(*rooms.GetAt(i).m_pObj);
        // The buildings are rooms without a parent. The hall counts as a room with one, as it
        // stands in the first building, and so do its parts.
        withParent += room.m_parents.GetCount() > 0 ? 1 : 0;
        // The file gives walks to the buildings only, so this can be no more than their number,
        // and a school with a single building has none.
        withWalks += room.m_distances.GetCount() > 0 ? 1 : 0;
    }
    // The planted timetable has none.
    const CDataObjs days = refsOf(kKindDay);
    // One list of every object that can have a conflict, so that a single recheck covers them all
    // on all the days.
    CDataObjs checked;
    for (const int kind : {kKindTeacher, kKindGroup, kKindRoom, kKindEquipment, kKindStudent, kKindActivity}) {
        const CDataObjs objects = refsOf(kind);
        for (int i = 0; i < objects.GetCount(); ++i)
            checked.Add(objects.GetAt(i));
    }
    CSchedConflicts& store = document.GetConflicts();
    // The recheck has to come before the count, which only reads what the store holds for each
    // object and day.
    store.RecheckObjectsOnDays(checked, days, CONFLICT_CHECK_DAYS | CONFLICT_CHECK_PERIODS | CONFLICT_CHECK_TOTALS,
                               false);
    long conflicts = 0;
    for (int i = 0; i < checked.GetCount(); ++i) {
        // The store may have no entry for an object, and an entry may have no list for a day. Both
        // count as no conflicts.
        const auto entry = store.GetObjectConflicts(checked.GetAt(i), false);
        for (int d = 0; entry && d < days.GetCount(); ++d) {
            if (const CSchedObjectListConflicts* list = entry->GetList(days.GetAt(d), false))
                conflicts += static_cast<long>(list->GetCount());
        }
    }
    std::printf("document %s: %d teachers, %d groups (%d of them options' sub-groups), %d students, %d subjects, "
                "%d rooms (%d in a building or the hall, %d with walks), %d equipment, %d sets, %d activities (%d "
                "students in electives), %d cells, %d blocked for teachers, %ld conflicts\n",
                size, refsOf(kKindTeacher).GetCount(), groups.GetCount(), subGroups, refsOf(kKindStudent).GetCount(),
                refsOf(kKindSubject).GetCount(), rooms.GetCount(), withParent, withWalks,
                refsOf(kKindEquipment).GetCount(), refsOf(kKindSet).GetCount(), activities.GetCount(), electiveStudents,
                cells, blocked, conflicts);
}

}  // namespace

// Returns 2 for wrong arguments, 1 when the file cannot be written or opened, and 0 otherwise.
int main(int argc, char** argv)
{
    BenchArguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: %s --size S|M|L [--mode constraints|days|groups|memo|moves|combinations|enrol|build|"
                             "construct|problem|solve|solve-problems|planted] [--timetable full|half|none] [--seed N] "
                             "[--variant plain|harder] [--folder F] [--workers N] [--budget SECONDS]\n", argv[0]);
        return 2;
    }
    // The name holds all that the contents depend on: size, seed, variant, timetable and layout.
    // With the defaults and size S it is ./school-S-seed1-full-v4.plorx8. An option that changes
    // what is written must be added here, or a run would reuse a file made with other settings.
    // The mode, workers and budget do not affect the file and are left out.
    const std::string file = arguments.folder + "/school-" + arguments.size->name + "-seed" +
                             std::to_string(arguments.seed) + (arguments.variant == BenchSchool::kHarder ? "-harder" : "") +
                             "-" + arguments.timetable + "-v" +
                             std::to_string(kFileLayout) + ".plorx8";
    const CString path = WindowsPathFromNative(file).c_str();
    // Set before the document is opened, so that the factory for the constraints is in place when
    // the document is built.
    SetDocPartFactories({&CConstraints::MakeForDocument, nullptr, nullptr});
    bench::BenchDocumentThread thread;
    // An existing file is taken as it is, without a look at its contents. The line on the
    // generated school is then not printed either, as no school is generated here.
    if (!std::filesystem::exists(file)) {
        const BenchSchool school(*arguments.size, arguments.seed, arguments.variant);
        // ParseArguments lets through only the three names, so what is neither full nor half is
        // none.
        const auto timetable = arguments.timetable == "full"   ? BenchSchoolFile::kFull
                               : arguments.timetable == "half" ? BenchSchoolFile::kHalf
                                                               : BenchSchoolFile::kNone;
        if (!BenchSchoolFile(school, timetable).Write(path)) {
            std::fprintf(stderr, "%s: the timetable file could not be written\n", file.c_str());
            return 1;
        }
        // The search for the smallest starts from the generator's upper bound, so any teacher's
        // periods can lower it.
        int fewest = school.MostTeacherPeriods();
        int most = 0;
        for (const BenchSchool::Teacher& teacher : school.m_teachers) {
            fewest = std::min(fewest, teacher.periods);
            most = std::max(most, teacher.periods);
        }
        // Takes a pointer to the member to test, so that one lambda counts both the missing
        // teachers and the missing rooms. A negative index means none, as in ActivityElement.
        const auto without = [&school](int BenchSchool::Activity::*field) {
            return std::ranges::count_if(school.m_activities, [field](const auto& a) { return a.*field < 0; });
        };
        std::printf("school %s seed %u: %zu activities, %d weekly lessons, %zu teachers with %d to %d periods, %zu rooms; "
                    "%td activities without a teacher, %td without a room\n",
                    arguments.size->name, arguments.seed, school.m_activities.size(), school.LessonCount(),
                    school.m_teachers.size(), fewest, most, school.m_rooms.size(), without(&BenchSchool::Activity::teacher),
                    without(&BenchSchool::Activity::room));
    }
    // The document is reached through this pointer until the thread is closed, so every report
    // must come before Close.
    CVantorDoc* document = thread.Open(path);
    if (document == nullptr) {
        std::fprintf(stderr, "%s: the timetable file did not open\n", file.c_str());
        return 1;
    }
    // Printed before anything is measured, since some modes change the document and the counts
    // should show it as it was read.
    PrintDocumentCounts(*document, arguments.size->name);
    const bench::EngineBenchRun run{arguments.size->name, 1};
    // The tests are separate ifs, not a chain, so that an empty mode runs both the constraints and
    // the days. A mode that was given matches exactly one of them.
    if (arguments.mode.empty() || arguments.mode == "constraints")
        bench::ReportConstraintFigures(*document, run);
    if (arguments.mode.empty() || arguments.mode == "days")
        bench::ReportDaysFigures(*document, run);
    // The school is generated again from the same size, seed and variant, as a reused file leaves
    // no school in memory. This relies on the generator giving the same school for the same three
    // values, or its indexes would not match the identifiers in the file.
    if (arguments.mode == "groups")
        bench::ReportGroupsFigures(*document, BenchSchool(*arguments.size, arguments.seed, arguments.variant), run);
    if (arguments.mode == "memo")
        bench::ReportMemoFigures(*document, BenchSchool(*arguments.size, arguments.seed, arguments.variant), run);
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
    if (arguments.mode == "problem")
        bench::ReportProblemFigures(*document, run, arguments.workers);
    if (arguments.mode == "solve")
        bench::ReportSolveFigures(*document, run, arguments.workers);
    if (arguments.mode == "planted")
        bench::ReportPlantedFigures(*document, run);
    // Takes the budget besides the workers, and a path to start names from, such as
    // ./failed-S-seed1 for size S with the defaults.
    if (arguments.mode == "solve-problems")
        bench::ReportSolveProblemFigures(*document, run, arguments.workers, arguments.budget,
                                         BenchSchool(*arguments.size, arguments.seed, arguments.variant),
                                         arguments.folder + "/failed-" + arguments.size->name + "-seed" +
                                             std::to_string(arguments.seed));
    // Closed before the factories are cleared, so that they stay set for as long as the document
    // is open.
    thread.Close();
    SetDocPartFactories({});
    return 0;
}
