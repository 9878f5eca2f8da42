#include "platform/profile/ProfileXml.h"
#include "platform/profile/RegistryProfile.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class RegistryProfileTest : public testing::Test {
protected:
    std::filesystem::path File(const char* suffix = "") const
    {
        return m_folder.Path() / "TestCompany" / (std::string("TestApp.xml") + suffix);
    }

    static CRegistryProfile Open() { return CRegistryProfile(L"TestCompany", L"TestApp"); }

    const ScratchFolder m_folder;
    const ScopedEnvironment m_environment{{"VANTOR_HOME", m_folder.Path().c_str()}};
    CRegistryProfile m_profile = Open();
};

// Every writer puts its own 100 entries into one section at the same time as the other.
bool WriteHundred(CRegistryProfile& profile, const std::wstring& writer)
{
    bool written = true;
    for (int i = 0; i < 100; ++i)
        written = profile.WriteProfileInt(L"Race", (writer + std::to_wstring(i)).c_str(), i) && written;
    return written;
}

}  // namespace

TEST_F(RegistryProfileTest, MissingEntriesGiveTheDefaults)
{
    EXPECT_EQ(m_profile.GetProfileString(L"Options", L"Language", L"English"), L"English");
    EXPECT_EQ(m_profile.GetProfileString(L"Options", L"Language"), L"");
    EXPECT_EQ(static_cast<int>(m_profile.GetProfileInt(L"Options", L"Language", -1)), -1);
    EXPECT_EQ(m_profile.GetProfileString(nullptr, L"Language", L"English"), L"English");
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(RegistryProfileTest, ValuesKeepTheTypeTheyWereWrittenWith)
{
    const struct {
        LPCTSTR entry;
        LPCTSTR text;
        int number;
        std::wstring asText;
        int asNumber;
    } cases[] = {
        {L"Language", L"English", 0, L"English", 7},
        {L"Digits", L"12", 0, L"12", 7},
        {L"Empty", L"", 0, L"", 7},
        {L"FontSize", nullptr, 110, L"default", 110},
        {L"Negative", nullptr, -1, L"default", -1},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.text != nullptr ? m_profile.WriteProfileString(L"Options", c.entry, c.text)
                                      : m_profile.WriteProfileInt(L"Options", c.entry, c.number));
    }
    const CRegistryProfile reopened = Open();
    for (const auto& c : cases) {
        EXPECT_EQ(reopened.GetProfileString(L"Options", c.entry, L"default"), c.asText) << c.entry;
        EXPECT_EQ(static_cast<int>(reopened.GetProfileInt(L"Options", c.entry, 7)), c.asNumber) << c.entry;
    }
}

TEST_F(RegistryProfileTest, LastWriteDecidesTheType)
{
    EXPECT_TRUE(m_profile.WriteProfileInt(L"Options", L"Style", 6));
    EXPECT_TRUE(m_profile.WriteProfileString(L"Options", L"Style", L"six"));
    EXPECT_EQ(m_profile.GetProfileInt(L"Options", L"Style", 1), 1u);
    EXPECT_TRUE(m_profile.WriteProfileInt(L"Options", L"Style", 2));
    EXPECT_EQ(m_profile.GetProfileString(L"Options", L"Style", L"none"), L"none");
    EXPECT_EQ(m_profile.GetProfileInt(L"Options", L"Style", 1), 2u);
}

TEST_F(RegistryProfileTest, NamesAreComparedWithoutCaseAndKeepTheirFirstSpelling)
{
    EXPECT_TRUE(m_profile.WriteProfileString(L"Options", L"Language", L"French"));
    EXPECT_EQ(m_profile.GetProfileString(L"OPTIONS", L"language"), L"French");
    EXPECT_TRUE(m_profile.WriteProfileString(L"options", L"LANGUAGE", L"German"));
    const ProfileSections expected = {{L"Options", {{L"Language", L"German"}}}};
    EXPECT_EQ(ParseProfileXml(ReadFile(File())), expected);
}

TEST_F(RegistryProfileTest, NullEntryDeletesTheSectionAndNullValueTheEntry)
{
    EXPECT_TRUE(m_profile.WriteProfileString(L"Options", L"A", L"a"));
    EXPECT_TRUE(m_profile.WriteProfileInt(L"Options", L"B", 2));
    EXPECT_TRUE(m_profile.WriteProfileString(L"Other", L"C", L"c"));

    EXPECT_TRUE(m_profile.WriteProfileString(L"Options", L"A", nullptr));
    EXPECT_EQ(m_profile.GetProfileString(L"Options", L"A", L"gone"), L"gone");
    EXPECT_EQ(m_profile.GetProfileInt(L"Options", L"B", 0), 2u);

    EXPECT_TRUE(m_profile.WriteProfileString(L"Options", nullptr, nullptr));
    EXPECT_EQ(m_profile.GetProfileInt(L"Options", L"B", 0), 0u);
    EXPECT_EQ(m_profile.GetProfileString(L"Other", L"C"), L"c");

    const struct {
        LPCTSTR section;
        LPCTSTR entry;
    } missing[] = {{L"Other", L"A"}, {L"Options", L"B"}, {L"Options", nullptr}};
    for (const auto& m : missing) {
        EXPECT_FALSE(m_profile.WriteProfileString(m.section, m.entry, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    }
    EXPECT_EQ(m_profile.GetProfileString(L"Other", L"C"), L"c");
}

TEST_F(RegistryProfileTest, TextsRoundTripThroughTheFile)
{
    const struct {
        LPCTSTR section;
        LPCTSTR entry;
        LPCTSTR value;
    } cases[] = {
        {L"Options", L"Language", L"\u05E2\u05D1\u05E8\u05D9\u05EA"},
        {L"Recent Servers", L"Server0", L"host\n2020\nuser"},
        {L"\u03A3 section", L"\U0001F600 entry", L"\U0001F600 \u4E2D\u6587"},
        {L"Quotes", L"<&\"'>", L"a < b && c > \"d\" 'e'"},
        {L"Blanks", L"\t", L"  leading and trailing  \r\n\t\x01"},
        {L"Empty", L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(m_profile.WriteProfileString(c.section, c.entry, c.value));
    const CRegistryProfile reopened = Open();
    for (const auto& c : cases)
        EXPECT_EQ(reopened.GetProfileString(c.section, c.entry, L"missing"), c.value);
}

TEST_F(RegistryProfileTest, WritesOfAnotherWriterAreSeenAtTheNextRead)
{
    CRegistryProfile other = Open();
    EXPECT_EQ(m_profile.GetProfileInt(L"GotIt", L"5823", 0), 0u);
    EXPECT_TRUE(other.WriteProfileInt(L"GotIt", L"5823", 1));
    EXPECT_EQ(m_profile.GetProfileInt(L"GotIt", L"5823", 0), 1u);
    // Same length, same moment: only the contents tell the two files apart.
    EXPECT_TRUE(other.WriteProfileInt(L"GotIt", L"5823", 2));
    EXPECT_EQ(m_profile.GetProfileInt(L"GotIt", L"5823", 0), 2u);
    EXPECT_TRUE(m_profile.WriteProfileInt(L"GotIt", L"42", 1));
    EXPECT_EQ(other.GetProfileInt(L"GotIt", L"5823", 0), 2u);
    EXPECT_EQ(other.GetProfileInt(L"GotIt", L"42", 0), 1u);
}

TEST_F(RegistryProfileTest, RewritingTheSameValueLeavesTheFileAlone)
{
    EXPECT_TRUE(m_profile.WriteProfileString(L"Recent Files", L"DataFile0", L"a.plorx8"));
    struct stat before {};
    ASSERT_EQ(stat(File().c_str(), &before), 0);
    EXPECT_TRUE(m_profile.WriteProfileString(L"Recent Files", L"DataFile0", L"a.plorx8"));
    struct stat after {};
    ASSERT_EQ(stat(File().c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(RegistryProfileTest, DamagedFileIsKeptAsideNotOverwritten)
{
    const std::string damaged = "<profile><section name=\"Options\"><text name=\"Language\" value=\"Fren";
    WriteFile(File(), damaged);
    EXPECT_EQ(m_profile.GetProfileString(L"Options", L"Language", L"English"), L"English");
    EXPECT_EQ(ReadFile(File()), damaged);

    EXPECT_TRUE(m_profile.WriteProfileInt(L"Options", L"FontSize", 110));
    EXPECT_EQ(ReadFile(File(".bad")), damaged);
    EXPECT_EQ(ParseProfileXml(ReadFile(File())), (ProfileSections{{L"Options", {{L"FontSize", 110}}}}));

    WriteFile(File(), "second damage");
    EXPECT_TRUE(m_profile.WriteProfileInt(L"Options", L"FontSize", 120));
    EXPECT_EQ(ReadFile(File(".bad")), damaged);
    EXPECT_EQ(ReadFile(File(".bad2")), "second damage");
    EXPECT_EQ(m_profile.GetProfileInt(L"Options", L"FontSize", 100), 120u);
}

TEST_F(RegistryProfileTest, WritesThatCannotBeMadeAreErrors)
{
    EXPECT_FALSE(m_profile.WriteProfileString(nullptr, L"Language", L"French"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(m_profile.WriteProfileInt(L"Options", nullptr, 1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    WriteFile(m_folder.Path() / "TestCompany", "a file where the folder belongs");
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(m_profile.WriteProfileString(L"Options", L"Language", L"French"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(m_profile.GetProfileString(L"Options", L"Language", L"English"), L"English");
}

enum class Writers { TwoProcesses, TwoThreadsWithOwnProfiles, TwoThreadsSharingAProfile };

void PrintTo(Writers writers, std::ostream* out)
{
    switch (writers) {
    case Writers::TwoProcesses: *out << "TwoProcesses"; break;
    case Writers::TwoThreadsWithOwnProfiles: *out << "TwoThreadsWithOwnProfiles"; break;
    case Writers::TwoThreadsSharingAProfile: *out << "TwoThreadsSharingAProfile"; break;
    }
}

class RegistryProfileWritersTest : public RegistryProfileTest, public testing::WithParamInterface<Writers> {};

TEST_P(RegistryProfileWritersTest, WritingAtOnceLosesNothing)
{
    switch (GetParam()) {
    case Writers::TwoProcesses: {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CRegistryProfile own = Open();
            _exit(WriteHundred(own, L"child") ? 0 : 1);
        }
        EXPECT_TRUE(WriteHundred(m_profile, L"parent"));
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        break;
    }
    case Writers::TwoThreadsWithOwnProfiles: {
        CRegistryProfile own = Open();
        std::thread other([&own] { EXPECT_TRUE(WriteHundred(own, L"child")); });
        EXPECT_TRUE(WriteHundred(m_profile, L"parent"));
        other.join();
        break;
    }
    case Writers::TwoThreadsSharingAProfile: {
        std::thread other([this] { EXPECT_TRUE(WriteHundred(m_profile, L"child")); });
        EXPECT_TRUE(WriteHundred(m_profile, L"parent"));
        other.join();
        break;
    }
    }
    const CRegistryProfile reopened = Open();
    for (const wchar_t* writer : {L"parent", L"child"}) {
        for (int i = 0; i < 100; ++i) {
            const std::wstring entry = writer + std::to_wstring(i);
            EXPECT_EQ(static_cast<int>(reopened.GetProfileInt(L"Race", entry.c_str(), -1)), i);
        }
    }
    std::set<std::string> left;
    for (const auto& item : std::filesystem::directory_iterator(File().parent_path()))
        left.insert(item.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"TestApp.xml", "TestApp.xml.lock"}));
}

INSTANTIATE_TEST_SUITE_P(Writers, RegistryProfileWritersTest,
                         testing::Values(Writers::TwoProcesses, Writers::TwoThreadsWithOwnProfiles,
                                         Writers::TwoThreadsSharingAProfile),
                         testing::PrintToStringParamName());
