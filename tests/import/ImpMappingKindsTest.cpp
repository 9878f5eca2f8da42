#include "import/ImpMappingKinds.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ImpMappingKindsTest : public testing::Test {
protected:
    FileTestFolder m_folder;
    CWinApp m_app{L"ImpMappingKindsTest"};
    test::EnglishVocabulary m_vocabulary{m_app};
};

TEST_F(ImpMappingKindsTest, ResourceKindsComeInTheVocabularysOrderBeforeTheOthers)
{
    EXPECT_EQ(GetMappingKindOrder(), (std::vector<int>{5, 1, 4, 0, 2, 3, 6, 7, 22, 11, 13, 25, 19}));
    EXPECT_LT(CompareKindsByPhraseOrder(5, 1), 0);
    EXPECT_EQ(CompareKindsByPhraseOrder(6, 2), 4);
    EXPECT_EQ(CompareKindsByPhraseOrder(3, 19), -16);
}

}  // namespace
