#pragma once
// The document the report kinds' tests build on: its options and report rows made before the objects,
// English words, the periods of one time scale, the stored formats of a report type and the data
// rows' keys.

#include "options/Opts.h"
#include "options/reports/OptReportsOptions.h"
#include "reports/RepReport.h"
#include "tests/document/TestDocSchool.h"
#include "tests/reports/TestReportCsv.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/StringPrinter.h"

#include <string>
#include <vector>

namespace test {

class ReportSchoolTest : private ReportPartsInstalled, public DocSchoolTest {
protected:
    // Periods named 1, 2, ... from 8:00 in hours, and the lesson arrays that read them.
    void AddHourlyPeriods(int count)
    {
        CObjDayLessons& list = AddList(AddScale(L"S"), L"L");
        for (int hour = 0; hour < count; ++hour) {
            CString name;
            name.Format(L"%d", hour + 1);
            AddPeriod(list, name, 480 + 60 * hour, 540 + 60 * hour);
        }
        RebuildLessonArrays();
    }
    // A blocked time of the object with its note, placed as the document places it.
    void PlaceBlock(const CObj& obj, const CSchedTime& time, const wchar_t* note)
    {
        CSchedCell block;
        block.m_time = time;
        block.m_flags = CSchedCell::kBlocked;
        block.m_blockedFor = obj.m_selfRef;
        block.SetText(note);
        ASSERT_EQ(m_document->PlaceCell(block, false, false, nullptr, nullptr, nullptr), CVantorDoc::kPlaced);
    }
    COptReportColumnSet& Formats(int reportType)
    {
        return dynamic_cast<COpts&>(*m_document->GetOptions()).GetReportsOptions(false)->m_reports[static_cast<std::size_t>(reportType)];
    }
    static std::vector<std::string> Keys(const CRepReport& report)
    {
        std::vector<std::string> keys;
        for (const auto& row : report.GetRows()) {
            if (row->rowType == CRepRow::kDataRow)
                keys.push_back(WideToUtf8(static_cast<LPCTSTR>(row->GetKey())));
        }
        return keys;
    }

    bool m_initialized = m_document->InitializeContents();
    CWinApp m_app{L"ReportSchoolTest"};
    EnglishVocabulary m_english{m_app};
};

}  // namespace test
