#include "app/VantorAboutBox.h"

#include "controls/message/markup/IntelliHelpMarkup.h"
#include "platform/mfc/WinApp.h"
#include "platform/win/NativeText.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace test {
namespace {

TEST(VantorAboutBox, ShowsTheThreePartVersionTheBuildsDateTheNoticesAndTheWarning)
{
    FileTestFolder folder;
    CWinApp app(L"AboutBoxTest");
    EnglishVocabulary vocabulary(app);
    const CIntelliHelpMarkup about = CIntelliHelpMarkup::Parse(GetAboutText());
    ASSERT_EQ(about.sections.size(), 3u);

    const CString& lines = about.sections[0].body;
    const int lineBreak = lines.Find(L'\n');
    ASSERT_GT(lineBreak, 0);
    EXPECT_EQ(lines.Left(lineBreak), L"Version: 24.71.0") << "never the build number";
    const std::string date = WideToUtf8(static_cast<LPCTSTR>(lines.Mid(lineBreak + 1)));
    EXPECT_TRUE(std::regex_match(date, std::regex("Release Date: [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}"))) << date;

    const CString& notices = about.sections[1].body;
    EXPECT_EQ(notices.Find(L"Merova Calvaro"), 0);
    EXPECT_GE(notices.Find(L"OpenSSL Project"), 0);
    EXPECT_EQ(about.sections[2].title, L"Warning:");
    EXPECT_FALSE(about.sections[2].body.IsEmpty());
}

}  // namespace
}  // namespace test
