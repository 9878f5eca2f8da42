#pragma once
// The report formats' tests run in a new file's institution, in English, with a reports' set to fill.

#include "foundation/data/ObjKinds.h"
#include "options/reports/OptReportColumnSet.h"
#include "platform/mfc/WinApp.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/EnglishVocabulary.h"

namespace test {

class ReportFormatsTest : public DocSchoolTest {
protected:
    COptFormatReportProperty& Format(int columnId, int propId)
    {
        return *m_set.GetColumnFormat(columnId, true)->GetPropertyFormat(propId, true);
    }

    CWinApp m_app{L"ReportFormatsTest"};
    EnglishVocabulary m_english{m_app};
    COptReportColumnSet m_set;
};

}  // namespace test
