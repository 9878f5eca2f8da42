#pragma once
// For the tests of object schedules: a set of schedules made on request and an undo journal that lists the slots it was
// asked to keep, its recording stopped per thread.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/SchedSlot.h"
#include "model/SchedTime.h"
#include "model/seams/ObjUndoJournal.h"
#include "schedule/SchedScheduleSet.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "tests/schedule/TestSchedDocument.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace test {

class TestScheduleSet final : public CSchedScheduleSet {
public:
    // Other than the document's main set, every day is whole from the start.
    explicit TestScheduleSet(bool main = true) : m_main(main) {}

    CSchedule* GetSchedule(const CDataObj& obj, bool create) override
    {
        auto found = m_schedules.find(obj.m_pObj);
        if (found == m_schedules.end()) {
            if (!create)
                return nullptr;
            found = m_schedules.emplace(obj.m_pObj, std::make_unique<CSchedule>(this, obj)).first;
        }
        return found->second.get();
    }
    bool IsDayPreloaded(const CDataObj& obj, const CDataObj& day) override
    {
        return obj.GetKind() == kKindActivity || day.GetKind() == kKindChangesDay || !m_main;
    }
    void AddDay(const CDataObj& day) override { m_days.Add(day); }

    CSchedule& Of(CObj& obj) { return *GetSchedule(obj.m_selfRef, true); }

    bool m_main;
    CDataObjs m_days;

private:
    std::map<const CObj*, std::unique_ptr<CSchedule>> m_schedules;
};

// Installed as the journal of every thread while it lives; always has a step open.
class TestSlotJournal final : public CObjUndoJournal {
public:
    TestSlotJournal()
    {
        s_current = this;
        SetUndoLookup([]() -> CObjUndoJournal* { return s_current; });
    }
    ~TestSlotJournal()
    {
        SetUndoLookup(nullptr);
        s_current = nullptr;
    }
    TestSlotJournal(const TestSlotJournal&) = delete;
    TestSlotJournal& operator=(const TestSlotJournal&) = delete;

    void RecordObject(CObj&, int) override {}
    bool HasOpenStep() override { return true; }
    void RecordActivity(CObjActivity& activity, int, const CDataObjs&) override { m_activities.push_back(&activity); }
    // Loader threads suspend and record at once.
    void SuspendRecording() override
    {
        const std::lock_guard guard(m_lock);
        ++m_suspended[std::this_thread::get_id()];
    }
    void ResumeRecording() override
    {
        const std::lock_guard guard(m_lock);
        --m_suspended[std::this_thread::get_id()];
    }
    void RecordSlot(CSchedule& schedule, const CSchedSlot& slot) override
    {
        const std::lock_guard guard(m_lock);
        if (m_suspended[std::this_thread::get_id()] == 0)
            m_slots.emplace_back(&schedule, slot);
    }
    void RecordRangeSlots(CSchedule& schedule, const CSchedTime& time) override
    {
        const CSchedSlot last = time.GetLastSlot();
        for (CSchedSlot slot = time.GetFirstSlot(); slot <= last; ++slot)
            RecordSlot(schedule, slot);
    }

    std::vector<std::pair<CSchedule*, CSchedSlot>> m_slots;
    std::vector<const CObjActivity*> m_activities;
    std::map<std::thread::id, int> m_suspended;

private:
    std::mutex m_lock;
    static inline TestSlotJournal* s_current = nullptr;
};

}  // namespace test
