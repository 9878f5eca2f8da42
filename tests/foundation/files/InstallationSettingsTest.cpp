/*
 * Checks how one named value is looked up in the text of a settings file. The first test rewrites
 * a single scratch file for each row of a table and asks for the same name each time. The others
 * ask with paths that hold no readable file, and then through the call that takes no path at all.
 * Wherever no usable value is found, the caller's own default must come back.
 */
#include "foundation/files/InstallationSettings.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

constexpr LPCTSTR kName = L"OptionsPassPhrase";
constexpr LPCTSTR kDefault = L"default phrase";

TEST(InstallationSettings, ReadsTheFirstValueOfTheNameOrGivesTheDefault)
{
    struct Case {
        const char* what;
        const char* content;
        const wchar_t* value;
    };
    // The first line with the name settles the answer, even when its value is empty: for
    // "OptionsPassPhrase=" followed by "OptionsPassPhrase=later" the default is expected, not
    // "later". Only the first equals sign divides a line, so "a=b" survives as a value.
    const Case cases[] = {
        {"the value", "OptionsPassPhrase=s3cret\n", L"s3cret"},
        {"among other names", "PartnerPublicHost=a.example\r\nOptionsPassPhrase=s3cret\r\nOther=x\r\n", L"s3cret"},
        {"blanks around name and value", "  OptionsPassPhrase \t=  two words \r\n", L"two words"},
        {"the first line of the name", "OptionsPassPhrase=first\nOptionsPassPhrase=second\n", L"first"},
        {"an equals sign in the value", "OptionsPassPhrase=a=b\n", L"a=b"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFOptionsPassPhrase=\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\n", L"\u05E9\u05DC\u05D5\u05DD"},
        {"the last line without its end", "OptionsPassPhrase=s3cret", L"s3cret"},
        {"an empty file", "", kDefault},
        {"another name", "PartnerPublicHost=a.example\n", kDefault},
        {"a longer name", "OptionsPassPhraseOld=s3cret\n", kDefault},
        {"names are compared exactly", "optionspassphrase=s3cret\n", kDefault},
        {"a comment", "; OptionsPassPhrase=s3cret\n# OptionsPassPhrase=s3cret\n", kDefault},
        {"a line without equals", "OptionsPassPhrase s3cret\n", kDefault},
        {"an empty value", "OptionsPassPhrase=\nOptionsPassPhrase=later\n", kDefault},
        {"a value of blanks", "OptionsPassPhrase=   \n", kDefault},
    };
    const FileTestFolder folder;
    for (const Case& c : cases) {
        // Each row replaces the file whole; a remnant of the row before would give "s3cret" where
        // the default is due.
        folder.WriteFile("Installation.ini", c.content);
        EXPECT_EQ(ReadInstallationSetting(folder.Path(L"Installation.ini").c_str(), kName, kDefault), CString(c.value))
            << c.what;
    }
}

TEST(InstallationSettings, AFileThatCannotBeReadGivesTheDefault)
{
    const FileTestFolder folder;
    // This path exists but is a folder, so a check for existence alone would not be enough to give
    // the default.
    folder.MakeFolder("folder.ini");
    EXPECT_EQ(ReadInstallationSetting(folder.Path(L"missing.ini").c_str(), kName, kDefault), CString(kDefault));
    EXPECT_EQ(ReadInstallationSetting(folder.Path(L"folder.ini").c_str(), kName, kDefault), CString(kDefault));
    EXPECT_EQ(ReadInstallationSetting(CString(), kName, kDefault), CString(kDefault));
}

// The test program's folder has no settings file of the installation.
TEST(InstallationSettings, WithoutTheInstallationsFileEveryNameHasItsDefault)
{
    EXPECT_EQ(GetInstallationSetting(kName, kDefault), CString(kDefault));
}

}  // namespace
