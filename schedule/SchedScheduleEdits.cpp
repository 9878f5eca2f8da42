// The edits of the schedules container: filing lessons and blocked cells in the objects' schedules
// and taking them out again.

#include "foundation/data/ObjKinds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/threads/UtilProgressDelayed.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "model/ObjActivity.h"
#include "model/SchedSourceDayTime.h"
#include "model/SchedTimes.h"
#include "model/seams/ObjUndoJournal.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedDocument.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace {

// The kinds whose schedules a lesson is filed in, in filing order, before its activity's.
constexpr int kFiledKinds[] = {kKindTeacher, kKindGroup, kKindRoom, kKindEquipment, kKindStudent, kKindSubject};

std::vector<CSchedTime> TimesOf(const CSchedTimes& times)
{
    std::vector<CSchedTime> list;
    for (POSITION at = times.GetHeadPosition(); at != nullptr;)
        list.push_back(times.GetNext(at));
    return list;
}

// The objects a cell is filed under, in filing order: a blocked cell's object, else every object of
// the kinds it involves.
template <class Visit>
void ForEachFilingObject(const CSchedCell& cell, Visit visit)
{
    if (cell.IsBlocked()) {
        visit(cell.GetBlockedFor());
        return;
    }
    if (cell.GetActivity() == nullptr)
        return;
    // The lists are read where they lie: filing is the bulk of reading a day.
    for (const int kind : kFiledKinds) {
        const CDataObjs* objects = cell.FindResourceObjects(kind);
        for (int i = 0; objects != nullptr && i < objects->GetCount(); ++i)
            visit(*objects->GetPtrAt(i));
    }
    visit(cell.m_activity);
}

template <class Visit>
void ForEachFilingSchedule(CSchedSchedules& schedules, const CSchedCell& cell, Visit visit)
{
    ForEachFilingObject(cell, [&schedules, &visit](const CDataObj& obj) {
        if (CSchedule* schedule = schedules.GetSchedule(obj, true); schedule != nullptr)
            visit(*schedule);
    });
}

// What filing does with a lesson (none blocked): one without an activity or a valid time is left out.
bool IsFiled(const CSchedCell& lesson)
{
    return lesson.GetActivity() != nullptr && lesson.m_time.IsValid();
}

// Each object's run of filings, in the plan's order.
template <class Filing, class Visit>
void ForEachObjectRun(const std::vector<Filing>& filings, Visit visit)
{
    for (auto at = filings.cbegin(); at != filings.cend();) {
        const CObj* obj = at->obj->m_pObj;
        const auto end =
            std::find_if(at, filings.cend(), [obj](const Filing& filing) { return filing.obj->m_pObj != obj; });
        visit(*at->obj, std::span(at, end));
        at = end;
    }
}

// The progress title of removals given none.
constexpr UINT kPhraseDeletingCells = 5767;

}  // namespace

void CSchedSchedules::AddCell(const CSchedCell& cell)
{
    FileLesson(cell, true);
}

void CSchedSchedules::AddCells(const CSchedCell* first)
{
    CUtilThreadSafeLock lock(m_lock.get());
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
        AddCell(*cell);
}

void CSchedSchedules::RemoveCell(const CSchedCell& cell)
{
    FileLesson(cell, false);
}

void CSchedSchedules::RemoveCells(const CSchedCell* first, const CString& text)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (first == nullptr)
        return;
    HWND bar = nullptr;
    HWND textWindow = nullptr;
    const bool hasWindow = m_document.GetProgressWindows(bar, textWindow);
    CUtilProgressDelayed progress(hasWindow, bar, textWindow);
    int remaining = 0;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
        ++remaining;
    const CString title = text.IsEmpty() ? GetDataPhrase(kPhraseDeletingCells) : text;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        RemoveCell(*cell);
        progress.Step(--remaining, title);
    }
}

void CSchedSchedules::UpdateCells(bool force, const CSchedCell* first)
{
    CUtilThreadSafeLock lock(m_lock.get());
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        if (!cell->IsBlocked() && cell->GetActivity() == nullptr)
            continue;
        if (cell->m_time.IsValid()) {
            const CSchedCell filed = FilingCopy(*cell);
            ForEachFilingSchedule(*this, filed, [&filed, force](CSchedule& schedule) { schedule.UpdateCell(filed, force); });
        }
        if (IsMain())
            m_document.OnDayChanged(cell->m_time.m_obj);
    }
}

CSchedCell CSchedSchedules::FilingCopy(const CSchedCell& cell)
{
    CSchedCell filed(cell);
    const CDataObj source = cell.GetSource();
    filed.m_time.m_obj = CSchedSourceDayTime::StandIn(cell.m_time.m_obj,
                                                      source.IsSet() ? m_document.GetDaySchedule(source) : nullptr);
    filed.m_time = filed.m_time.Clamped();
    return filed;
}

void CSchedSchedules::FileLesson(const CSchedCell& cell, bool add)
{
    CUtilThreadSafeLock lock(m_lock.get());
    const CSchedSourceDaysMemo memo;
    if (cell.IsBlocked()) {
        SetBlocked(add, cell.GetBlockedFor(), cell.m_time, cell.GetText(), cell.GetColor(), false);
        return;
    }
    CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr || !cell.m_time.IsValid())
        return;
    const CSchedCell filed = FilingCopy(cell);
    // A lesson filed again keeps one copy.
    ForEachFilingSchedule(*this, filed, [&filed, add](CSchedule& schedule) {
        if (add)
            schedule.ReplaceCell(filed);
        else
            schedule.RemoveCell(filed);
    });
    if (IsMain()) {
        activity->RecordDayChange(filed.m_time.m_obj);
        m_document.OnDayChanged(cell.m_time.m_obj);
    }
}

void CSchedSchedules::FileLessons(std::span<const CSchedCell> lessons)
{
    CUtilThreadSafeLock lock(m_lock.get());
    const CSchedSourceDaysMemo memo;
    const CFilingPlan plan = PlanFiling(lessons);
    FilePlan(plan);
    NoteFiled(lessons, plan);
}

CSchedSchedules::CFilingPlan CSchedSchedules::PlanFiling(std::span<const CSchedCell> lessons)
{
    CFilingPlan plan;
    // Reserved whole, so that the objects of their choices stay where the filings point.
    plan.filed.reserve(lessons.size());
    for (const CSchedCell& cell : lessons) {
        if (!IsFiled(cell))
            continue;
        plan.filed.push_back(FilingCopy(cell));
        ForEachFilingObject(plan.filed.back(), [&plan, lesson = plan.filed.size() - 1](const CDataObj& obj) {
            plan.filings.push_back({&obj, lesson});
        });
    }
    // Object by object, each object's lessons in their order: a schedule is looked up once, and its
    // records stay at hand while its lessons are filed. No schedule reads another's slots while filing.
    std::stable_sort(plan.filings.begin(), plan.filings.end(), [](const CFiling& left, const CFiling& right) {
        return std::less<const CObj*>()(left.obj->m_pObj, right.obj->m_pObj);
    });
    return plan;
}

void CSchedSchedules::FilePlan(const CFilingPlan& plan)
{
    ForEachObjectRun(plan.filings, [this, &plan](const CDataObj& obj, std::span<const CFiling> run) {
        if (CSchedule* schedule = GetSchedule(obj, true); schedule != nullptr) {
            for (const CFiling& filing : run)
                schedule->ReplaceCell(plan.filed[filing.lesson]);
        }
    });
}

void CSchedSchedules::NoteFiled(std::span<const CSchedCell> lessons, const CFilingPlan& plan)
{
    if (!IsMain())
        return;
    auto copy = plan.filed.cbegin();
    for (const CSchedCell& cell : lessons) {
        if (!IsFiled(cell))
            continue;
        cell.GetActivity()->RecordDayChange((copy++)->m_time.m_obj);
        m_document.OnDayChanged(cell.m_time.m_obj);
    }
}

CSchedSchedules::CStagedDay CSchedSchedules::StageDayLessons(std::span<const CSchedCell> lessons, const CDataObj& day)
{
    CStagedDay staged{day, {}, {}};
    // A copy's filing time reads the document's records of its source day: only copies without one are
    // made outside the lock.
    const auto stands = [](const CSchedCell& cell) { return cell.IsBlocked() || cell.GetSource().IsSet(); };
    const CSchedSourceDaysMemo memo;
    if (!IsMain() || std::ranges::any_of(lessons, stands) || !CSchedSourceDaysMemo::GetSourceDays(day).IsEmpty())
        return staged;
    staged.plan = PlanFiling(lessons);
    const auto elsewhere = [&day](const CSchedCell& cell) { return cell.m_time.m_obj.m_pObj != day.m_pObj; };
    if (staged.plan.filed.empty() || std::ranges::any_of(staged.plan.filed, elsewhere))
        return staged;
    {
        // The day's first record asks the document for the day's: made here, it is only read meanwhile.
        CUtilThreadSafeLock lock(m_lock.get());
        m_document.GetDaySchedule(day);
    }
    const CObjUndoRecordingPause pause;
    ForEachObjectRun(staged.plan.filings, [this, &staged](const CDataObj& obj, std::span<const CFiling> run) {
        if (!obj.IsSet())
            return;
        // The object as its schedule in this set holds it, which its blocked cells name.
        const CDataObj own(obj.m_pObj);
        // Most objects other than activities take none of the lessons before their day is asked for.
        if (!IsDayPreloaded(own, staged.day)) {
            CSchedule probe(this, own);
            const auto accepted = [&](const CFiling& filing) {
                return probe.Accepts(staged.plan.filed[filing.lesson]);
            };
            if (std::ranges::none_of(run, accepted))
                return;
        }
        auto schedule = std::make_unique<CSchedule>(this, own);
        for (const CFiling& filing : run)
            schedule->ReplaceCell(staged.plan.filed[filing.lesson]);
        if (schedule->GetDays().Holds(staged.day))
            staged.schedules.push_back(std::move(schedule));
    });
    return staged;
}

bool CSchedSchedules::TakeStagedDay(CStagedDay& staged, std::span<const CSchedCell> lessons)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (staged.schedules.empty())
        return false;
    // A record of the day made meanwhile, by a read on first demand, would take the lessons of its own.
    // The staged schedules are in the order of the objects' runs.
    bool held = false;
    std::vector<CSchedule*> takers;
    takers.reserve(staged.schedules.size());
    ForEachObjectRun(staged.plan.filings, [&](const CDataObj& obj, std::span<const CFiling>) {
        CSchedule* schedule = GetSchedule(obj, true);
        if (schedule == nullptr)
            return;
        held = held || schedule->GetDays().Holds(staged.day);
        const size_t next = takers.size();
        if (next < staged.schedules.size() && staged.schedules[next]->GetObject().m_pObj == obj.m_pObj)
            takers.push_back(schedule);
    });
    if (held)
        return false;
    for (size_t i = 0; i < takers.size(); ++i)
        takers[i]->TakeDay(*staged.schedules[i], staged.day);
    NoteFiled(lessons, staged.plan);
    return true;
}

void CSchedSchedules::SetBlocked(bool add, const CDataObj& obj, const CSchedTime& time, const CString& text, int color,
                                 bool all)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (!obj.IsSet() || obj.GetKind() >= kKindSet)
        return;
    CSchedTimes times;
    time.AddClampedTo(times);
    const CSchedSourceDayTime sourceDays(times, nullptr);
    CSchedule* schedule = GetSchedule(obj, true);
    for (const CSchedTime& part : TimesOf(times)) {
        if (add) {
            CSchedCell blocked{CDataObj()};
            blocked.m_time = part;
            blocked.m_blockedFor = obj;
            blocked.m_flags = CSchedCell::kBlocked;
            blocked.SetText(text);
            blocked.SetColor(color);
            schedule->AddCell(blocked, false);
        } else {
            const CSchedCellPtr present = schedule->GetCells(part, false, true, true);
            for (const CSchedCell* cell = present.GetFirst(); cell != nullptr; cell = cell->m_next) {
                if (cell->IsBlocked() && cell->m_blockedFor.IsSame(obj)
                    && (all || (cell->GetText() == text && cell->GetColor() == color)))
                    schedule->RemoveCell(*cell);
            }
        }
        if (IsMain())
            m_document.OnDayChanged(part.m_obj);
    }
}

void CSchedSchedules::RemoveBlocked(const CDataObj& obj, const CSchedTime& time)
{
    SetBlocked(false, obj, time, CString(), -1, true);
}

bool CSchedSchedules::HasBlockedCell(const CDataObj& obj, const CSchedTime& time)
{
    CUtilThreadSafeLock lock(m_lock.get());
    CSchedule* schedule = GetSchedule(obj, true);
    return schedule != nullptr && schedule->IsBlockedInRange(time);
}

void CSchedSchedules::ClearDays(bool withCells, bool withFixated, bool withBlocked, const CDataObjs* days)
{
    CUtilThreadSafeLock lock(m_lock.get());
    for (auto& [obj, data] : m_objects) {
        if (CSchedule* schedule = data->GetSchedule(); schedule != nullptr)
            schedule->ClearDays(withCells, withFixated, withBlocked, days);
        if (withCells && withFixated)
            data->Clear();
    }
}
