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

namespace test {

// A run whose CSV writer counts its calls and succeeds.
class CountingRun : public CPrintExpRun {
public:
    using CPrintExpRun::CPrintExpRun;
    int m_textRuns = 0;

protected:
    bool ExportText(bool) override
    {
        ++m_textRuns;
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
