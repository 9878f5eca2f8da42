#pragma once
// One undo step: the state of everything an edit touched as it was before the edit (the cells of the
// touched slots of each schedule, parts of the touched activities, students' electives, the values of
// constraint instances, the property values and order moves of objects), with what the views showed when it opened. Copies of a step
// share its records; the journal lets go of them once, when it drops the step.
//
// A step also travels as XML to the other users of a shared file: WriteXml and ReadXml are each
// other's inverse. The text read comes from outside: the reader keeps to what it can check.

#include "document/SchedUndoActivityData.h"
#include "document/SchedUndoObjectData.h"
#include "document/VantorDocPart.h"
#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObjs.h"
#include "foundation/xml/DataXml.h"
#include "model/SchedSlot.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "schedule/ScheduleDay.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class CGridCellRanges;
class CObj;
class CObjActivity;
class CSchedule;

// Slots in a stable order: by day, then by number.
struct CSchedUndoSlotOrder {
    bool operator()(const CSchedSlot& a, const CSchedSlot& b) const
    {
        return a.m_day.m_pObj != b.m_day.m_pObj ? a.m_day.m_pObj < b.m_day.m_pObj : a.m_slot < b.m_slot;
    }
};

// The records of a step, shared by its copies.
struct CSchedUndoRecords {
    using CSlots = std::map<CSchedSlot, CSchedSlotCell, CSchedUndoSlotOrder>;
    // An instance's values per value kind, by key.
    using CConstraintValues =
        std::array<std::map<int, std::unique_ptr<CVantorInstanceValues>>, CVantorConstInstance::kValueKinds>;

    std::map<CSchedule*, CSlots> m_cells;
    std::map<CObj*, CSchedUndoActivityData> m_activities;  // by activity
    std::map<CObj*, CDataObjs> m_electives;
    std::map<CVantorConstInstance*, CConstraintValues> m_constraints;
    // An object read again replaces the record read before.
    std::map<CObj*, CSchedUndoObjectData> m_objects;
    std::vector<CObj*> m_objectOrder;  // as first recorded; an object read twice is listed twice
    // What the placements of the step refused, for the new-conflicts message as the step ends; no
    // change of its own.
    CSchedObjectListConflicts m_placementConflicts;

    bool IsEmpty() const;
};

class CSchedUndoDepth {
public:
    CSchedUndoDepth() = default;
    CSchedUndoDepth(const CSchedUndoDepth&) = default;
    CSchedUndoDepth& operator=(const CSchedUndoDepth&) = default;
    virtual ~CSchedUndoDepth() = default;

    // Fresh records for this step (and the copies made of it from now on).
    void CreateData();
    CSchedUndoRecords* GetData() const { return m_records.get(); }
    // Lets go of the records and clears the counters and the flags of what was recorded.
    void ReleaseData();
    // Lets go of the records alone, for a copy that only carries the step's context.
    void DetachData() { m_records.reset(); }
    // The placements' conflicts of the step; null without records.
    CSchedObjectListConflicts* GetPlacementConflicts() const
    {
        return m_records != nullptr ? &m_records->m_placementConflicts : nullptr;
    }
    // Nothing recorded: no records, or none of cells, activities, electives, constraints and objects.
    bool IsEmpty() const;
    // Whether an activity of the list has a record sharing a bit with the mask.
    bool HasActivityData(const CDataObjs& activities, int mask) const;

    // Appends "depth" to the parent and writes the step into it.
    void WriteXml(CDataXml::xml_node parent) const;
    // Reads the step from the parent's child "depth" into fresh records, as a step received; the
    // constraint instances are those of the calling thread's document.
    void ReadXml(CDataXml::xml_node parent);
    // Parses the text of a message whose root is or holds "depth", expanding nothing that a document
    // type declares, and reads the step from it.
    void ReadXmlText(const CString& text);

    int m_actionCounter = 0;  // counts the recording calls; moves carry it as their index
    bool m_activitiesOnly = false;  // the cells of other objects are those of activities
    bool m_allActivities = false;  // the cells of every activity were recorded
    CDataObjs m_allActivitiesDays;  // the days that limited m_allActivities; empty: every day
    int m_recalcCount = 0;
    int m_lessonRecalcCount = 0;
    CDataArrMap<int> m_changedKinds{0, -1};  // 0 is a kind: the teachers
    CString m_title;
    DWORD m_updateMask = 0xFABFFF;
    bool m_received = false;  // from another user, or read from XML: never sent on
    bool m_inverse = false;  // recorded while another step was undone or redone
    RECT m_rect{};
    int m_scheduleMode = -1;
    CSchedBrowse m_browse;
    // The grid's selections, kept without being read; null until grids exist.
    std::shared_ptr<const CGridCellRanges> m_rangesBefore;
    std::shared_ptr<const CGridCellRanges> m_rangesAfter;
    CSchedCellPtr m_cellsBefore;
    CSchedCellPtr m_cellsAfter;
    CSchedPropBrowse m_propertiesSelection{-1};

private:
    std::shared_ptr<CSchedUndoRecords> m_records;
};
