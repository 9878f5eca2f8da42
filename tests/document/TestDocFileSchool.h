#pragma once
// The document tests' institution in the English vocabulary, with a scratch folder for the timetable
// files the test writes.

#include "foundation/text/DataPhraseServices.h"
#include "platform/mfc/WinApp.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/FileTestFolder.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace test {

class DocFileSchoolTest : public DocSchoolTest {
protected:
    DocFileSchoolTest()
    {
        m_app.SetRegistryKey(L"Vantor");
        m_app.WriteProfileString(L"Options", L"Language", L"English");
        g_programLanguage.LoadLanguage(m_app);
        SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
    }
    ~DocFileSchoolTest() override { SetDataPhraseServices({}); }

    CString Path(const wchar_t* name) const { return m_folder.Path(name).c_str(); }

    FileTestFolder m_folder;
    CWinApp m_app{L"DocFileSchoolTest"};
};

}  // namespace test
