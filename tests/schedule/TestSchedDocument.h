#pragma once
// For the schedule tests: the calling thread's document, with the days' records, source days and
// changes, the numbers it gives cells, the lesson times of objects and the filler it counts their
// statistics with; a real container for the days' parts, and the views it tells of recalculations.

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/cells/SchedLessons.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace test {

// Installed on the calling thread while it lives.
class TestSchedDocument final : public CSchedDocument {
public:
    explicit TestSchedDocument(CSchedScheduleSet* main = nullptr) : m_main(main) { SetSchedDocument(this); }
    ~TestSchedDocument() { SetSchedDocument(nullptr); }
    TestSchedDocument(const TestSchedDocument&) = delete;
    TestSchedDocument& operator=(const TestSchedDocument&) = delete;

    CSchedScheduleSet* GetMainSchedules() override { return m_main; }
    // The record that each day carries.
    CSchedDay* GetDaySchedule(const CDataObj& day) override
    {
        const CObjDay* obj = CObjDay::FromRef(day);
        return obj != nullptr ? obj->m_pLinkedRef : nullptr;
    }
    CSchedDay* GetNextScheduleDay(const CSchedDay&) override { return m_nextDay; }
    void LoadCells(const CSchedDay& day) override { m_readDays.push_back(&day); }
    CSchedDay* GetDateSchedule(const COleDateTime&, bool, bool) override { return m_nextDay; }
    bool IsHolidayDate(const COleDateTime&) override { return m_holidays; }
    bool IsDayLessonArray(const CSchedLessonArray& lessons, const CDataObj&) override
    {
        return &lessons == m_dayLessons;
    }
    CDataObjs GetSourceDays(const CDataObj& day) override
    {
        ++m_sourceDayQuestions;
        const auto found = m_sourceDays.find(day.m_pObj);
        return found != m_sourceDays.end() ? found->second : CDataObjs();
    }
    bool IsChangedDay(const CDataObj& day) override { return m_changedDays.contains(day.m_pObj); }
    // The manual number, else the one the test gave the cell's start.
    int GetSequenceNumber(const CSchedCell& cell) override
    {
        if (cell.GetSequenceNumber() != 0)
            return cell.GetSequenceNumber();
        const auto found = m_counted.find(cell.m_time.m_start);
        return found != m_counted.end() ? found->second : 0;
    }
    // The lesson times the test gave the object, whatever the time.
    CSchedLessonArrayHold GetActivityLessonArray(const CDataObj& activity, const CSchedTime&) override
    {
        return HeldLessonsOf(activity);
    }
    CSchedLessonArrayHold GetLessonArray(const CDataObj& obj, const CSchedTime&) override { return HeldLessonsOf(obj); }
    int GetOnlineGap() override { return m_onlineGap; }
    // The cell chooses the objects.
    void SetCellCandidates(CSchedCell& cell, int kind, const CDataObjs& list, CListTempActivities&) override
    {
        ++m_candidateCalls;
        cell.SetChoices(kind, list);
    }
    // The subjects the test gave the student, or the one asked when among them.
    CDataObjs GetUnmetElections(const CDataObj& student, const CDataObj& subject, const CDataObjs&) override
    {
        const auto found = m_unmetElections.find(student.m_pObj);
        if (found == m_unmetElections.end() || subject.IsNull())
            return found != m_unmetElections.end() ? found->second : CDataObjs();
        return found->second.Find(subject) >= 0 ? CDataObjs(subject) : CDataObjs();
    }
    int GetConflictGeneration() override { return m_generation; }
    bool GetProgressWindows(HWND& bar, HWND& text) override
    {
        bar = m_progressBar;
        text = m_progressText;
        return m_hasMainWindow;
    }
    CSchedStatsFiller* GetStatsFiller() override { return m_filler; }
    void OnDayLoaded(const CDataObj& day) override { m_loadedDays.push_back(day.m_pObj); }
    // Every kind on unless the test switched it.
    int GetConflictSwitch(UINT namePhrase) override
    {
        const auto found = m_conflictSwitches.find(namePhrase);
        return found != m_conflictSwitches.end() ? found->second : 1;
    }
    CSchedTime GetDayRange() override { return m_dayRange; }
    // The document's marking of the day's cells: the day becomes modified unless that is frozen.
    void OnDayChanged(const CDataObj& day) override
    {
        if (m_frozen > 0)
            return;
        m_changedNotices.push_back(day.m_pObj);
        if (CObjDay* object = CObjDay::FromRef(day); object != nullptr)
            object->m_schedModified = true;
        if (m_whenDayChanged)
            m_whenDayChanged();
    }
    CDataContainerFile* GetContainer() override { return &m_container; }
    void FreezeCellsModified(bool freeze) override { m_frozen += freeze ? 1 : -1; }
    CSchedChanges* GetChanges() override { return m_changes; }
    std::vector<CSchedDay*> GetScheduleDays() override { return m_days; }
    const CSchedLessons& GetDefaultLessons() override
    {
        if (m_whenLessonsAsked)
            m_whenLessonsAsked();
        return m_defaultLessons;
    }
    std::vector<HWND> GetViewWindows() override { return m_views; }
    // The day steps away in the test's browse days; with a period name the days the test left
    // without that period do not count, and the others give the cell's activity's lesson times.
    bool FindAdjacentDayLesson(const CSchedCell& cell, const CSchedBrowse*, CDataObj& day, int steps,
                               const CString& periodName, bool, const CSchedLessonArray** lessons) override
    {
        if (lessons != nullptr)
            *lessons = nullptr;
        const auto at = std::ranges::find(m_browseDays, day.m_pObj, &CDataObj::m_pObj);
        if (at == m_browseDays.end())
            return false;
        const int direction = steps < 0 ? -1 : 1;
        for (auto i = at - m_browseDays.begin(); steps != 0;) {
            i += direction;
            if (i < 0 || i >= std::ssize(m_browseDays))
                return false;
            if (periodName.IsEmpty() || !m_daysWithoutPeriod.contains(m_browseDays[i].m_pObj))
                steps -= direction;
            if (steps == 0) {
                day = m_browseDays[i];
                if (lessons != nullptr && !periodName.IsEmpty())
                    *lessons = LessonsOf(cell.m_activity);
            }
        }
        return true;
    }

    CSchedScheduleSet* m_main;
    std::map<const CObj*, CDataObjs> m_sourceDays;
    int m_sourceDayQuestions = 0;
    std::set<const CObj*> m_changedDays;
    std::map<int, int> m_counted;
    CSchedStatsFiller* m_filler = nullptr;
    int m_generation = 0;
    // The calling thread's main window, with the controls its progress shows in.
    bool m_hasMainWindow = false;
    HWND m_progressBar = nullptr;
    HWND m_progressText = nullptr;
    // Runs at each notice of a changed day.
    std::function<void()> m_whenDayChanged;
    std::map<const CObj*, const CSchedLessonArray*> m_lessons;
    // Held while a test that has another thread read them gives objects other lesson times.
    std::mutex m_lessonsLock;
    int m_onlineGap = 0;
    std::map<const CObj*, CDataObjs> m_unmetElections;
    int m_candidateCalls = 0;
    // What the calendar answers: the record after any day and of any date, whether every date is a
    // holiday, the lesson times that are a day's; and the records whose cells were read.
    CSchedDay* m_nextDay = nullptr;
    bool m_holidays = false;
    const CSchedLessonArray* m_dayLessons = nullptr;
    std::vector<const CSchedDay*> m_readDays;
    std::vector<const CObj*> m_loadedDays;
    std::vector<const CObj*> m_changedNotices;
    std::map<UINT, int> m_conflictSwitches;
    CSchedTime m_dayRange{CDataObj(), 0, 1440};
    // The file's parts, the change tracking, the calendar's day records, the day bounds and the views.
    CDataContainerFile m_container;
    int m_frozen = 0;
    CSchedChanges* m_changes = nullptr;
    std::vector<CSchedDay*> m_days;
    CSchedLessons m_defaultLessons;
    // Runs whenever the day bounds are asked, as the change tracking works out an object's day.
    std::function<void()> m_whenLessonsAsked;
    std::vector<HWND> m_views;
    // The days a browse shows, in order, and those of them without the named periods.
    std::vector<CDataObj> m_browseDays;
    std::set<const CObj*> m_daysWithoutPeriod;

private:
    CSchedLessonArrayHold HeldLessonsOf(const CDataObj& obj)
    {
        const std::lock_guard lock(m_lessonsLock);
        return CSchedLessons::Hold(LessonsOf(obj));
    }
    const CSchedLessonArray* LessonsOf(const CDataObj& obj) const
    {
        const auto found = m_lessons.find(obj.m_pObj);
        return found != m_lessons.end() ? found->second : nullptr;
    }
};

}  // namespace test
