// The days' parts of the timetable file: a planned day's cells as they are, and what a changes day
// does differently from the days it follows, per object and span.

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilThreadSafeShared.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/dates/TimeOfDayText.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjUndoJournal.h"
#include "schedule/SchedChanges.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/cells/SchedRegion.h"
#include "schedule/comparison/SchedComparisonTable.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr wchar_t kPlannedPartPrefix[] = L"schedule\\";
constexpr wchar_t kChangesPartPrefix[] = L"changes\\";
// The changes parts written since spans are read as the objects' own; a part without it takes out
// everything an object's cells show in a span before adding.
constexpr wchar_t kChangesVersion[] = L"8";
// How many cells ahead of the one being read a planned day readies the look-up of an activity.
constexpr unsigned kCellsPrefetched = 4;

CString DayPartName(const wchar_t* prefix, const CDataObj& day)
{
    return CString(prefix) + day.GetText();
}

// The schema that names the cells' user properties.
const CObjs* DayCellSchema(const CDataObj& day)
{
    const CObjs* objs = day.m_pObj->m_pObjs;
    CObjInstitution* school = objs != nullptr && objs->m_pSchool != nullptr ? objs->m_pSchool : GetCurrentSchool();
    return school != nullptr ? school->GetObjs(kKindCell) : nullptr;
}

template <class Visit>
void ForEachChildElement(CDataXml::xml_node parent, Visit visit)
{
    for (unsigned i = 0; !parent.empty() && i < parent.child_count(); ++i) {
        if (const CDataXml::xml_node child = parent.child_at(i); child.kind() == CDataXml::node_element)
            visit(child);
    }
}

// Filing what a part holds marks neither the file nor the day modified while it lives. Loaders beside
// each other change the document's count in turn, if given theirs.
class CDayPartFreeze {
public:
    explicit CDayPartFreeze(CSchedDocument& document, std::mutex* turn = nullptr) : m_document(document), m_turn(turn)
    {
        Freeze(true);
    }
    ~CDayPartFreeze() { Freeze(false); }
    CDayPartFreeze(const CDayPartFreeze&) = delete;
    CDayPartFreeze& operator=(const CDayPartFreeze&) = delete;

private:
    void Freeze(bool freeze)
    {
        std::optional<std::lock_guard<std::mutex>> inTurn;
        if (m_turn != nullptr)
            inTurn.emplace(*m_turn);
        m_document.FreezeCellsModified(freeze);
    }

    CSchedDocument& m_document;
    std::mutex* m_turn;
};

}  // namespace

void CSchedSchedules::LoadPlannedDay(const CDataObj& day)
{
    CObjDay* object = CObjDay::FromRef(day);
    CDataContainerFile* container = m_document.GetContainer();
    if (object == nullptr || day.GetKind() != kKindDay)
        return;
    const CSchedRegion::CReading region;
    // Another loader may be filing a lesson into this day, whose timetable its own day shares: under
    // the whole lock, or shared in the loaders' turn, as a first demand reads the mark.
    const bool beside = CanLoadBeside();
    if (beside) {
        const CUtilThreadSafeLockShared shared(*m_lock);
        const std::lock_guard turn(m_loadersTurn);
        object->m_schedLoaded = true;
    } else {
        CUtilThreadSafeLock lock(m_lock.get());
        object->m_schedLoaded = true;
    }
    if (container == nullptr)
        return;
    // Parsed and built outside the lock, so that several days read at once.
    const CDataMemoryXml xml = container->ReadXml(DayPartName(kPlannedPartPrefix, day));
    const CSchedCell::PartReading reading(DayCellSchema(day));
    // Reserved whole: the cells stay where they are made, side by side for the filing.
    const CDataXml::xml_node root = xml.GetRootElement();
    const unsigned count = root.empty() ? 0 : root.child_count();
    std::vector<CSchedCell> cells;
    cells.reserve(count);
    // A few elements ahead, the activity's look-up is readied: one after another, each would wait for
    // memory, the institution's index being too large for the reading core's cache.
    for (unsigned i = 0; i < count; ++i) {
        if (i + kCellsPrefetched < count)
            reading.Prefetch(root.child_at(i + kCellsPrefetched));
        if (const CDataXml::xml_node element = root.child_at(i); element.kind() == CDataXml::node_element)
            cells.emplace_back(element, day, reading);
    }
    // Each run of lessons is filed whole, its filings gathered and its pieces made before the lock (what
    // is left of them goes after it); a blocked cell keeps its place between them, a run of its own.
    std::vector<CDayRun> runs;
    for (auto at = cells.cbegin(); at != cells.cend();) {
        const auto end = at->IsBlocked()
                             ? at + 1
                             : std::find_if(at, cells.cend(), [](const CSchedCell& cell) { return cell.IsBlocked(); });
        const std::span<const CSchedCell> run(at, end);
        if (at->IsBlocked())
            runs.push_back({run, {}, {}});
        else
            runs.push_back({run, GatherFilings(run), MakeLessonPieces(run)});
        at = end;
    }
    if (runs.empty())
        return;
    // Filed beside the other loaders' days, unless the filing reaches others.
    if (beside) {
        const CUtilThreadSafeLockShared shared(*m_lock);
        const CObjUndoRecordingPause pause;
        const CDayPartFreeze freeze(m_document, &m_loadersTurn);
        const CSchedSourceDaysMemo memo;
        if (FileDayBeside(runs))
            return;
    }
    CUtilThreadSafeLock lock(m_lock.get());
    const CObjUndoRecordingPause pause;
    const CDayPartFreeze freeze(m_document);
    const CSchedSourceDaysMemo memo;
    for (CDayRun& run : runs) {
        const CSchedCell& first = run.cells.front();
        if (first.IsBlocked())
            SetBlocked(true, first.GetBlockedFor(), first.m_time, first.GetText(), first.GetColor(), false);
        else
            FileLessons(run.cells, run.filings, run.pieces);
    }
}

void CSchedSchedules::LoadChangesDay(const CDataObj& day)
{
    // The examination at the end takes the tracker's lock after this one, as a cell query that reads
    // the day on first demand does.
    CUtilThreadSafeLock lock(m_lock.get());
    CObjDay* object = CObjDay::FromRef(day);
    CDataContainerFile* container = m_document.GetContainer();
    if (object == nullptr || day.GetKind() != kKindChangesDay || object->m_schedLoaded)
        return;
    object->m_schedLoaded = true;
    if (container == nullptr)
        return;
    const CDataMemoryXml xml = container->ReadXml(DayPartName(kChangesPartPrefix, day));
    const CDataXml::xml_node root = xml.GetRootElement();
    const bool olderRule = !root.empty() && root.find_attribute(L"ver").value_or_null() == nullptr;
    CSchedDay* record = m_document.GetDaySchedule(day);
    const bool followsDays = record != nullptr && record->GetLinkedDayCount() > 0;
    const CSchedCell::PartReading reading(DayCellSchema(day));
    const CObjUndoRecordingPause pause;
    {
        const CDayPartFreeze freeze(m_document);
        ForEachChildElement(root, [&](CDataXml::xml_node element) {
            CDataObj obj;
            obj.FromText(element.find_attribute(L"i").value_or_null(), -1);
            if (!obj.IsSet())
                return;
            GetSchedule(obj, true);
            // Under the newer rule an object other than an activity lists only its own blocked cells.
            CSchedCellQuery planned;
            planned.withBlocked = true;
            planned.blockedOnly = !olderRule && obj.GetKind() != kKindActivity;
            ForEachChildElement(element, [&](CDataXml::xml_node slot) {
                const CSchedTime span(day, ParseTimeOfDay(slot.find_attribute(L"from").value_or_null()),
                                      ParseTimeOfDay(slot.find_attribute(L"to").value_or_null()));
                if (followsDays)
                    RemoveCells(GetCells(obj, span, planned).GetFirst(), CString());
                ForEachChildElement(slot, [&](CDataXml::xml_node cell) { AddCell(CSchedCell(cell, day, reading)); });
            });
        });
    }
    if (CSchedChanges* changes = m_document.GetChanges(); changes != nullptr)
        changes->Examine(day);
}

void CSchedSchedules::SaveChangesDay(const CDataObj& day)
{
    CUtilThreadSafeLock lock(m_lock.get());
    CObjDay* object = CObjDay::FromRef(day);
    CDataContainerFile* container = m_document.GetContainer();
    CSchedChanges* changes = m_document.GetChanges();
    if (object == nullptr || day.GetKind() != kKindChangesDay || !object->m_schedModified || container == nullptr
        || changes == nullptr)
        return;
    object->m_schedModified = false;
    CDataMemoryXml xml;
    CDataXml::xml_node root = xml.CreateRoot(L"d");
    root.append_attribute(L"ver", kChangesVersion);
    const CObjs* schema = DayCellSchema(day);
    for (auto& [obj, data] : m_objects) {
        CSchedule* schedule = data->GetSchedule();
        if (schedule == nullptr || !schedule->HoldsCellsOn(day))
            continue;
        CSchedComparisonTable table(CSchedFilter(CSchedTime(day, 0, CSchedTime::kMaxMinute)),
                                    CSchedComparisonSectionList::kCombineOr);
        changes->CompareDay(data->GetObject(), day, table);
        // Touching spans of one kind are one span to write.
        table.Compact();
        const CSchedComparisonSectionList* sections = table.GetSectionList(day, false);
        if (sections == nullptr)
            continue;
        const bool activity = obj->m_selfRef.GetKind() == kKindActivity;
        CDataXml::xml_node element;
        for (const CSchedComparisonSection& section : sections->GetSections()) {
            // Lessons are written once, under their activity; blocked cells under what they block.
            const CSchedCellPtr cells = schedule->GetCells(section.m_time, false, true, false);
            if (!activity && !cells.HasBlocked())
                continue;
            if (element.empty()) {
                element = root.append_child(CDataXml::node_element);
                element.set_name(L"o");
                element.append_attribute(L"i", obj->m_selfRef.GetText());
            }
            CDataXml::xml_node slot = element.append_child(CDataXml::node_element);
            slot.set_name(L"slot");
            slot.append_attribute(L"from", section.m_time.FormatStart(false, true));
            slot.append_attribute(L"to", section.m_time.FormatEnd(false, true));
            for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
                if (activity || cell->IsBlocked())
                    cell->WriteXml(slot, schema);
            }
        }
    }
    const CString name = DayPartName(kChangesPartPrefix, day);
    if (root.has_children()) {
        container->WriteXml(xml, name);
        object->m_schedStored = true;
    } else {
        container->DeleteXml(name);
        object->m_schedStored = false;
    }
}

void CSchedSchedules::UnloadDay(const CDataObj& day)
{
    CUtilThreadSafeLock lock(m_lock.get());
    CObjDay* object = CObjDay::FromRef(day);
    // A planned day's part is never written here: dropping its cells would lose its edits.
    if (object == nullptr || day.GetKind() != kKindChangesDay || !object->m_schedLoaded)
        return;
    if (object->m_schedModified)
        SaveChangesDay(day);
    DropDay(day);
    object->m_schedLoaded = false;
}

void CSchedSchedules::DropDay(const CDataObj& day)
{
    CUtilThreadSafeLock lock(m_lock.get());
    for (auto& [obj, data] : m_objects) {
        if (CSchedule* schedule = data->GetSchedule(); schedule != nullptr)
            schedule->RemoveDay(day);
        data->ForgetDay(day);
    }
}
