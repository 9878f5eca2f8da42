/*
 * Builds a set of groups of its own, apart from those in the engine, and fills them with the
 * school's planted lessons for the group benchmarks to read. The constructor makes the records
 * first, then the groups over them, then the time scales, and last the cells. If the document
 * can't be taken over, no engine is made and the model stays empty, so m_pEngine has to be checked
 * before anything else is used.
 */
#include "tools/engine/EngineGroupsModel.h"

#include "document/VantorDoc.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroups.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjKinds.h"
#include "model/SchedFilter.h"
#include "tools/engine/BenchSchool.h"
#include "tools/engine/EngineDaysBench.h"

#include <map>

namespace bench {

BenchGroupsModel::BenchGroupsModel(CVantorDoc& document, const BenchSchool& school) : m_view(&document)
{
    ShowFirstWeek(document, m_view.m_browse.m_filter);
    if (!document.SetAutomaticOwner(true, RECT{}))
        return;
    m_pEngine = new CAutoEngine(&m_view);
    document.SetAutomaticOwner(false, RECT{});

    const long before = PeakResidentMegabytes();
    m_groups = std::make_unique<CAutoGroups>(m_pEngine);
    std::map<int, std::vector<CAutoIDInfo*>> teachers;
    std::map<int, std::vector<CAutoIDInfo*>> classes;
    std::map<int, std::vector<CAutoIDInfo*>> rooms;
    for (const BenchSchool::Activity& activity : school.m_activities) {
        auto& record = m_records.emplace_back(std::make_unique<CAutoIDInfo>(m_pEngine));
        // Numbers start at 1, as the record is already in the list when its size is read.
        record->m_number = static_cast<int>(m_records.size());
        // The quantity counts periods, not lessons: lessons of length 2, 1 and 1 make 4.
        for (const BenchSchool::Lesson& lesson : activity.lessons)
            record->m_quantity += lesson.length;
        m_list.push_back(m_groups->FindOrCreate({record.get()}, L"activity", kKindActivity, {}));
        // A negative index means that the activity has no such resource, and the record then joins
        // no group for it.
        if (activity.teacher >= 0)
            teachers[activity.teacher].push_back(record.get());
        if (activity.classIndex >= 0)
            classes[activity.classIndex].push_back(record.get());
        if (activity.room >= 0)
            rooms[activity.room].push_back(record.get());
    }
    // The maps run by ascending index, so m_list has the same order in every run. Groups of
    // teachers and classes also go into m_people, those of rooms don't.
    for (const auto* byResource : {&teachers, &classes, &rooms}) {
        for (const auto& [index, records] : *byResource) {
            m_list.push_back(m_groups->FindOrCreate(records, L"resource", -1, {}));
            if (byResource != &rooms)
                m_people.push_back(m_list.back());
        }
    }
    for (CAutoGroup* group : m_list)
        group->CollectTimeScales();
    for (size_t a = 0; a < school.m_activities.size(); ++a) {
        CAutoIDInfo* record = m_records[a].get();
        for (const BenchSchool::Lesson& lesson : school.m_activities[a].lessons) {
            // A lesson takes a slot for each of its periods: period 3 with length 2 fills 3 and 4.
            for (int period = lesson.period; period < lesson.period + lesson.length; ++period) {
                const CAutoTimeSlot slot(period, lesson.day, 0);
                for (const auto& [id, group] : record->m_groups) {
                    // SetCellsAt is given the slot's whole content, so the cells already there are
                    // copied and the record is added to them. Without the copy, a second record in
                    // the slot would push out the first.
                    const CAutoSlotCell* cells = group->m_cells.FindSlot(slot);
                    CAutoMapIDCellEx next;
                    if (cells)
                        next.CopyFrom(cells->m_cells);
                    next.GetOrCreate(record);
                    group->SetCellsAt(slot, next);
                }
            }
        }
    }
    // The rise of the peak covers the records and the cells as well as the groups, and comes in
    // whole megabytes: 6 MB over 1,000 groups prints as 6,291 bytes.
    m_bytesPerGroup = (PeakResidentMegabytes() - before) * 1024 * 1024 / static_cast<long>(m_list.size());
}

BenchGroupsModel::~BenchGroupsModel()
{
    // The groups point to the records, and both were made with the engine, so they go in this
    // order and the engine last. It is null if the construction stopped early.
    m_groups.reset();
    m_records.clear();
    if (m_pEngine)
        m_pEngine->Release(false, CUtilThreadSafeBase::kWaitInfinite);
}

void BenchGroupsModel::FillDelta(CAutoCellsDelAdd& delta, int slots, int offset) const
{
    CAutoCellNotes notes;
    notes.m_first = 1;
    const int lessons = m_pEngine->GetLessonsPerDay();
    for (int i = 0; i < slots; ++i) {
        // Steps of 7 spread the changes over the grid and wrap at its end: with 8 lessons and 5
        // days, offset 3 and i = 6 give 45 % 40 = 5, lesson 5 of day 0. Fifty changes on those 40
        // slots come back to ten of them, where GetOrCreateDelta is called a second time.
        const int place = (offset + i * 7) % (lessons * m_pEngine->GetDayCount());
        CAutoCellDelAdd* changes = delta.GetOrCreateDelta(CAutoTimeSlot(place % lessons, place / lessons, 0), true);
        // Records are taken in turn, whether or not they have a lesson in that slot. Even steps
        // add the record and odd ones delete it.
        CAutoIDInfo* record = m_records[static_cast<size_t>(offset + i) % m_records.size()].get();
        (i % 2 == 0 ? changes->m_addedRecords : changes->m_deletedRecords)[record] = notes;
    }
}

void PrintCallsFigure(const char* name, const EngineBenchRun& run, const BenchCallTimes& times, const std::string& counts,
                      double goalSeconds)
{
    // The calls are those of one thread: 8 workers with a million each in 0.5 s make 16 million a
    // second. The goal is compared with the seconds, not with this rate.
    const double perSecond = run.workers * times.calls / times.seconds;
    PrintFigure(name, run, times.seconds,
                counts + " calls/s " + std::to_string(static_cast<long>(perSecond)) + " processor-calls/s " +
                    std::to_string(static_cast<long>(times.processorCallsPerSecond)),
                goalSeconds);
}

}  // namespace bench
