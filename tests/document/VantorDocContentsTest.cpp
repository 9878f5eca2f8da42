#include "document/VantorDoc.h"

#include "foundation/text/DataPhraseServices.h"
#include "model/SchedDay.h"
#include "platform/mfc/WinApp.h"
#include "schedule/SchedLessonArray.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/FileTestFolder.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// Options that note their load and keep a modified flag.
class TestDocOptions final : public CVantorDocOptions {
public:
    void LoadFromContainer(CDataContainerFile&) override { ++s_loads; }
    bool IsModified() const override { return m_modified; }
    void SetModified(bool modified, bool) override { m_modified = modified; }

    static inline int s_loads = 0;
    bool m_modified = false;
};

// A new file's document in the English vocabulary, its contents not built yet.
class DocContentsTest : public DocSchoolTest {
protected:
    DocContentsTest()
    {
        m_app.SetRegistryKey(L"Vantor");
        m_app.WriteProfileString(L"Options", L"Language", L"English");
        g_programLanguage.LoadLanguage(m_app);
        SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
        SetDocPartFactories({nullptr, [](CVantorDoc&) -> std::unique_ptr<CVantorDocOptions> {
                                 return std::make_unique<TestDocOptions>();
                             },
                             nullptr});
        TestDocOptions::s_loads = 0;
    }
    ~DocContentsTest() override
    {
        SetDocPartFactories({});
        SetDataPhraseServices({});
    }

    FileTestFolder m_folder;
    CWinApp m_app{L"DocContentsTest"};
};

TEST_F(DocContentsTest, TheContentsOfANewFileAreItsDefaultsAndUnmodified)
{
    EXPECT_FALSE(m_document->IsInitialized());
    EXPECT_EQ(m_document->GetOptions(), nullptr);
    ASSERT_TRUE(m_document->InitializeContents());
    EXPECT_TRUE(m_document->IsInitialized());
    EXPECT_EQ(TestDocOptions::s_loads, 1);
    ASSERT_NE(m_document->GetConstraints(), nullptr);
    ASSERT_NE(m_document->GetReportData(), nullptr);
    EXPECT_FALSE(m_document->GetConstraints()->IsModified());
    // A new institution has a week of five days and a time scale of eight periods.
    EXPECT_EQ(m_document->GetDays().size(), 5u);
    const CSchedLessonArray* periods =
        m_document->GetLessonArray(m_document->GetDays().front()->m_day, m_document->GetDays().front()->m_day, false, false, true);
    ASSERT_NE(periods, nullptr);
    EXPECT_EQ(periods->GetSize(), 8);
    EXPECT_EQ(m_thread.m_variant, m_document->GetSchool()->m_type);
    EXPECT_EQ(m_document->IsModified(CVantorDoc::kAllParts), 0);
}

TEST_F(DocContentsTest, TheOptionsModificationCountsAndClearsWithEveryPart)
{
    m_document->InitializeContents();
    auto* options = static_cast<TestDocOptions*>(m_document->GetOptions());
    options->m_modified = true;
    EXPECT_NE(m_document->IsModified(CVantorDoc::kAllParts), 0);
    m_document->SetModified(CVantorDoc::kAllParts, 0);
    EXPECT_FALSE(options->m_modified);
    EXPECT_EQ(m_document->IsModified(CVantorDoc::kAllParts), 0);
}

}  // namespace
}  // namespace test
