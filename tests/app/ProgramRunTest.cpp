// The program itself, run without a display and with a user data folder of its own, as CI runs it.

#include "document/VantorFileDesc.h"
#include "foundation/container/DataContainerFile.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <string>

namespace test {
namespace {

struct ProgramRun {
    int status = -1;
    std::string errors;  // the console log set's lines
};

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class ProgramRunTest : public testing::Test {
protected:
    ProgramRun Run(std::initializer_list<std::string> arguments) const
    {
        // An address-checked build's leak check would add its list of the suppressions used to the lines.
        std::string command = "cd " + Quoted(m_folder.Native().string()) + " && env -u DISPLAY -u VANTOR_UI"
                              + " LSAN_OPTIONS=\"$LSAN_OPTIONS:print_suppressions=0\" VANTOR_HOME="
                              + Quoted(m_folder.Home().string()) + " " + Quoted(VANTOR_PROGRAM);
        for (const std::string& argument : arguments)
            command += " " + Quoted(argument);
        command += " 2>&1 >/dev/null";
        const CommandOutput run = RunShellCommand(command);
        return {run.exitCode, run.output};
    }
    CString Path(const char* name) const { return m_folder.Path(std::wstring(name, name + std::strlen(name))).c_str(); }
    std::string Native(const char* name) const { return m_folder.Native(name).string(); }

    static bool OneLineHolding(const ProgramRun& run, const std::string& text)
    {
        return run.errors.find(text) != std::string::npos && run.errors.find('\n') == run.errors.size() - 1;
    }

    FileTestFolder m_folder;
};

TEST_F(ProgramRunTest, WithoutAFileItSaysThereIsNoDisplayAndEndsWell)
{
    const ProgramRun run = Run({});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(OneLineHolding(run, "No display is available (DISPLAY names no display)")) << run.errors;
}

TEST_F(ProgramRunTest, ATimetableOpensWithoutADisplayAndStaysAsItWas)
{
    ASSERT_TRUE(WriteTimetableFile(Path("week.plorx8"), L""));
    const std::string before = m_folder.ReadFile("week.plorx8");
    const ProgramRun run = Run({"week.plorx8"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(OneLineHolding(run, "week.plorx8 was opened")) << run.errors;
    EXPECT_TRUE(OneLineHolding(run, "-saveas")) << run.errors;
    EXPECT_EQ(m_folder.ReadFile("week.plorx8"), before);
}

TEST_F(ProgramRunTest, TheSampleBesideTheProgramOpensAndStaysAsItWas)
{
    const std::filesystem::path sample =
        std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    const auto bytes = [&sample] {
        std::ifstream in(sample, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    ASSERT_FALSE(before.empty());
    const ProgramRun run = Run({sample.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(OneLineHolding(run, "High School Week.plorx8 was opened")) << run.errors;
    EXPECT_EQ(bytes(), before);
}

TEST_F(ProgramRunTest, AFileThatDoesNotOpenGivesItsLineAndOne)
{
    ASSERT_TRUE(WriteTimetableFile(Path("secret.plorx8"), L"secret"));
    m_folder.WriteFile("damaged.plorx8", "not a container at all");
    const struct Case {
        std::initializer_list<std::string> arguments;
        const char* says;
    } cases[] = {
        {{"missing.plorx8"}, "missing.plorx8: "},
        {{"damaged.plorx8"}, "invalid format"},
        {{"secret.plorx8", "-password", "wrong"}, "The password was incorrect."},
        {{"secret.plorx8"}, "give it with -password"},
        {{"-saveas"}, "No file was given"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 1) << *c.arguments.begin();
        EXPECT_TRUE(OneLineHolding(run, c.says)) << run.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(Native("copy.plorx8")));
    EXPECT_FALSE(std::filesystem::exists(Native("missing.plorx8")));
}

TEST_F(ProgramRunTest, SaveAsWritesACopyThatOpensUnderTheSamePassword)
{
    ASSERT_TRUE(WriteTimetableParts(Path("secret.plorx8"), L"secret", {{L"school", L"<school name=\"North High\"/>"}}));
    const ProgramRun saved = Run({"secret.plorx8", "-saveas", "copies/../copy.plorx8", "-password", "secret"});
    EXPECT_EQ(saved.status, 0) << saved.errors;
    EXPECT_TRUE(saved.errors.empty()) << saved.errors;
    CDataContainerFile copy;
    copy.SetPassword(GetPasswordDigest(L"secret"), false);
    ASSERT_TRUE(copy.ReadFromFile(Path("copy.plorx8")));
    const CDataMemoryXml school = copy.ReadXml(L"school");
    EXPECT_EQ(CString(school.GetRootElement().find_attribute(L"name").value_or_null()), L"North High");

    const ProgramRun refused = Run({"secret.plorx8", "-saveas", "other.plorx8"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(std::filesystem::exists(Native("other.plorx8")));
}

TEST_F(ProgramRunTest, ExportWinsOverSaveAsAndSaysItIsNotAvailableYet)
{
    ASSERT_TRUE(WriteTimetableFile(Path("week.plorx8"), L""));
    const ProgramRun run = Run({"week.plorx8", "-saveas", "copy.plorx8", "-exp", "definitions.xml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(OneLineHolding(run, "exports are not available yet")) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(Native("copy.plorx8")));
}

}  // namespace
}  // namespace test
