#pragma once
// A document whose institution has one term of one week of five days under one time scale of periods, a teacher
// and the activities a test adds with the cells it places, and a browse of the teacher over the days
// that shows each day with the teacher's periods.

#include "document/VantorDoc.h"
#include "model/ObjActivity.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjSemester.h"
#include "model/ObjTeacher.h"
#include "model/collections/ObjsLessons.h"
#include "schedule/SchedBrowse.h"
#include "schedule/SchedCell.h"
#include "schedule/SchedLessonArray.h"
#include "tests/document/TestDocSchool.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <vector>

namespace test {

class DocTimetableTest : public DocSchoolTest {
protected:
    // The periods' rows: P1, P2, the break, P3, P4.
    static constexpr int kDayStart = 480;
    static constexpr int kDayEnd = 685;

    DocTimetableTest()
    {
        term = &Take(Calendar().m_terms, new CObjSemester(), L"Y");
        CObjPlannedWeek& week = Take(Calendar().m_weeks, new CObjPlannedWeek(term->m_selfRef), L"W");
        for (std::size_t i = 0; i < days.size(); ++i) {
            const CString id = CString(L"D") + static_cast<wchar_t>(L'1' + i);
            days[i] = &AddDay(week, id);
        }
        CObjsLessons& periods = Periods();
        scale = &Take(periods.m_timeScales, new CObjObjectLessons(), L"S");
        scale->m_start = kDayStart;
        scale->m_end = 700;
        CObjDayLessons& list = Take(periods.m_lists, new CObjDayLessons(scale->m_selfRef), L"L");
        for (const auto& [id, start, end] : {std::tuple{L"P1", 480, 525}, std::tuple{L"P2", 530, 575},
                                             std::tuple{L"B", 575, 590}, std::tuple{L"P3", 590, 635},
                                             std::tuple{L"P4", 640, 685}}) {
            CObjLesson& period = Take(periods, new CObjLesson(list.m_selfRef), id);
            period.m_start = start;
            period.m_end = end;
            period.m_break = *id == L'B' ? CObjLesson::kBreak : CObjLesson::kNoBreak;
        }
        teacher = &Take(*School().GetObjs(kKindTeacher), new CObjTeacher(), L"T");
        m_document->RebuildCalendar();
        m_document->ReleaseLessonArrays(true);
        m_document->BuildLessonArrays(false);
        lessons = m_document->GetLessonArray(teacher->m_selfRef, days[0]->m_selfRef, false, false, true);

        browse.m_objectKind = kKindTeacher;
        browse.m_objects.Add(teacher->m_selfRef);
        for (CObjPlannedDay* day : days) {
            browse.m_filter.m_days.Add(day->m_selfRef);
            browse.m_browseDays.push_back(CSchedBrowseDay{lessons, 0, 5});
        }
    }

    CObjsLessons& Periods() { return *static_cast<CObjsLessons*>(School().GetObjs(kKindPeriod)); }
    CObjActivity& AddActivity(const wchar_t* id, std::initializer_list<CObj*> resources)
    {
        CObjActivity& activity = Take(*School().GetObjs(kKindActivity), new CObjActivity(CDataObj()), id);
        for (CObj* resource : resources)
            activity.ApplyRefs(resource->m_kind, CDataObjs(resource->m_selfRef));
        return activity;
    }
    // An activity of the teacher, in periods (length: those after the first) or in minutes.
    CObjActivity& AddLesson(const wchar_t* id, bool inMinutes, int length)
    {
        CObjActivity& activity = AddActivity(id, {teacher});
        activity.m_inMinutes = inMinutes;
        activity.m_length = length;
        return activity;
    }
    CSchedTime At(int day, int start, int end) const
    {
        return CSchedTime(days[static_cast<std::size_t>(day)]->m_selfRef, start, end);
    }
    static CSchedCell CellOf(const CObjActivity& activity, const CSchedTime& time)
    {
        CSchedCell cell(activity.m_selfRef);
        cell.m_time = time;
        return cell;
    }
    void Place(const CSchedCell& cell) { m_document->GetSchedules().AddCell(cell); }
    // The day (index of days, -1 for another) and minutes of each range.
    std::vector<std::tuple<int, int, int>> Ranges(const CSchedTimes& times) const
    {
        std::vector<std::tuple<int, int, int>> ranges;
        for (POSITION pos = times.GetHeadPosition(); pos != nullptr;) {
            const CSchedTime& time = times.GetNext(pos);
            int day = -1;
            for (std::size_t i = 0; i < days.size(); ++i) {
                if (time.m_obj.m_pObj == days[i])
                    day = static_cast<int>(i);
            }
            ranges.emplace_back(day, time.m_start, time.m_end);
        }
        return ranges;
    }

    CObjSemester* term = nullptr;
    std::array<CObjPlannedDay*, 5> days{};
    CObjObjectLessons* scale = nullptr;
    CObjTeacher* teacher = nullptr;
    const CSchedLessonArray* lessons = nullptr;
    CSchedBrowse browse;
};

}  // namespace test
