#pragma once
// What the export run's tests share: a document's institution, the English texts, a run over the
// document's print and export sets with a host of no window, writing into a scratch data folder.

#include "export/run/PrintExpRun.h"
#include "export/run/PrintExpRunHost.h"
#include "options/export/OptExports.h"
#include "platform/win/NativePath.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScratchFolder.h"

#include <vector>

namespace test {

// A run whose CSV writer counts its calls and whose e-mail writer keeps the flags it is given; both
// succeed.
class CountingRun : public CPrintExpRun {
public:
    using CPrintExpRun::CPrintExpRun;
    int m_textRuns = 0;
    std::vector<bool> m_emailFlags;

protected:
    bool ExportCsv(bool) override
    {
        ++m_textRuns;
        return true;
    }
    bool ExportEmail(bool writerFlag) override
    {
        m_emailFlags.push_back(writerFlag);
        return true;
    }
};

class PrintExpRunFixture : public DocSchoolTest {
protected:
    PrintExpRunFixture() { run.m_dataFolder = CString(WindowsPathFromNative(scratch.Path().native()).c_str()) + L"\\"; }

    COptExport& Set() { return sets.GetActive(); }

    CWinApp m_app{L"PrintExpRunFixture"};
    EnglishVocabulary m_english{m_app};
    ScratchFolder scratch;
    COptExports sets{nullptr};
    CPrintExpHeadlessHost host;
    CountingRun run{sets, host};
};

}  // namespace test
