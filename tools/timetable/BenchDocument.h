#pragma once
// The document of the benchmarks on the sample timetable: the tests' stand-in, installed on the calling
// thread, with schedules of its own as the main ones and a record for each day of the week.

#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "schedule/SchedSchedules.h"
#include "tests/schedule/TestSchedDocument.h"
#include "tools/timetable/BenchTimetable.h"

#include <memory>
#include <vector>

namespace bench {

class BenchDocument {
public:
    explicit BenchDocument(const BenchTimetable& timetable)
    {
        document.m_main = &schedules;
        for (const CDataObj& day : timetable.days) {
            records.push_back(std::make_unique<CSchedDay>(day));
            CObjDay::FromRef(day)->m_pLinkedRef = records.back().get();
            document.m_days.push_back(records.back().get());
        }
    }
    BenchDocument(const BenchDocument&) = delete;
    BenchDocument& operator=(const BenchDocument&) = delete;

    // Files every lesson of the timetable.
    void AddLessons(const BenchTimetable& timetable)
    {
        for (const CSchedCell& lesson : timetable.lessons)
            schedules.AddCell(lesson);
    }

    test::TestSchedDocument document;
    CSchedSchedules schedules{document, true, nullptr};
    std::vector<std::unique_ptr<CSchedDay>> records;
};

}  // namespace bench
