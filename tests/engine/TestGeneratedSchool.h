#pragma once
// The engine's tests on a school of the benchmark's generator, the medium one unless a test gives its
// own, read from its timetable file with the planted timetable whole, half of it or none, shown as the
// file's week of five days.

#include "document/VantorDoc.h"
#include "model/institution/ObjSchool.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/engine/TestEngineSchool.h"
#include "tools/engine/BenchSchool.h"
#include "tools/engine/BenchSchoolFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace test {

inline const bench::BenchSchoolSize& GeneratedMediumSize()
{
    return *std::ranges::find_if(bench::kBenchSchoolSizes,
                                 [](const bench::BenchSchoolSize& size) { return std::strcmp(size.name, "M") == 0; });
}

class GeneratedSchoolTest : public EngineSchoolTest {
protected:
    explicit GeneratedSchoolTest(bench::BenchSchoolFile::Timetable timetable)
        : GeneratedSchoolTest(timetable, bench::BenchSchool(GeneratedMediumSize(), 1))
    {
    }
    // The school as given, which a test may have changed from the generator's.
    GeneratedSchoolTest(bench::BenchSchoolFile::Timetable timetable, bench::BenchSchool school)
        : m_school(std::move(school))
    {
        const CString path = Path(L"school.plorx8");
        EXPECT_TRUE(bench::BenchSchoolFile(m_school, timetable).Write(path));
        LeaveDocument(m_thread);
        m_document = GetOrCreateDocument(TimetableDesc(path, CString()), nullptr);
        EXPECT_EQ(m_document->GetOpenStatus(), CVantorDoc::kOpenLoaded);
        m_document->InitializeContents();
        m_view.m_document = m_document;
        m_view.m_browse.m_filter.m_weeks.Add(School().FindObjectById(L"W1")->m_selfRef);
        for (int day = 0; day < bench::BenchSchool::kDays; ++day) {
            const CObj* shown = School().FindObjectById(bench::BenchSchoolFile::Id(L"D", day).c_str());
            m_view.m_browse.m_filter.m_days.Add(shown->m_selfRef);
        }
    }

    const bench::BenchSchool m_school;
};

}  // namespace test
