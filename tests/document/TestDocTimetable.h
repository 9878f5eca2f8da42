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
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"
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
        CObjPlannedWeek& week = AddWeek(L"W", term);
        for (std::size_t i = 0; i < days.size(); ++i) {
            const CString id = CString(L"D") + static_cast<wchar_t>(L'1' + i);
            days[i] = &AddDay(week, id);
        }
        scale = &AddScale(L"S");
        scale->m_start = kDayStart;
        scale->m_end = 700;
        CObjDayLessons& list = AddList(*scale, L"L");
        for (const auto& [id, start, end] : {std::tuple{L"P1", 480, 525}, std::tuple{L"P2", 530, 575},
                                             std::tuple{L"B", 575, 590}, std::tuple{L"P3", 590, 635},
                                             std::tuple{L"P4", 640, 685}})
            AddPeriod(list, id, start, end).m_break = *id == L'B' ? CObjLesson::kBreak : CObjLesson::kNoBreak;
        teacher = &AddObject<CObjTeacher>(kKindTeacher, L"T");
        m_document->RebuildCalendar();
        RebuildLessonArrays();
        lessons = m_document->GetLessonArray(teacher->m_selfRef, days[0]->m_selfRef, false, false, true);

        browse.m_objectKind = kKindTeacher;
        browse.m_objects.Add(teacher->m_selfRef);
        for (CObjPlannedDay* day : days) {
            browse.m_filter.m_days.Add(day->m_selfRef);
            browse.m_browseDays.push_back(CSchedBrowseDay{CSchedLessons::Hold(lessons), 0, 5});
        }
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
