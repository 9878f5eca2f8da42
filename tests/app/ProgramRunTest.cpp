// The program itself, run without a display and with a user data folder of its own, as CI runs it.

#include "document/VantorFileDesc.h"
#include "foundation/container/DataContainerFile.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {
namespace {

// The status starts at -1, which no test here expects, so a result that was never filled in does
// not pass for a good run.
struct ProgramRun {
    int status = -1;
    std::string errors;  // the console log set's lines
};

// Makes one shell word of any text. Nothing is special to the shell inside single quotes but the
// quote itself, so that one closes the quotes, adds an escaped quote and opens them again: it's
// becomes 'it'\''s'. The sample's path needs this, as its folder name holds a space.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Starts the program through the shell with the test's folder as working directory, so relative
// names in the arguments mean files there. A test judges a run by its exit code, its streams and
// the files it leaves behind.
class ProgramRunTest : public testing::Test {
protected:
    ProgramRun Run(std::initializer_list<std::string> arguments) const
    {
        // The order of the redirections matters: 2>&1 first leads the error stream into the
        // captured output, and >/dev/null then drops the standard output alone. The other way
        // round, both would be lost. "-u VANTOR_UI" is an option of env that removes the variable,
        // so a value in the tester's own environment does not reach the program.
        const CommandOutput run = RunShellCommand(Command("-u VANTOR_UI", arguments) + " 2>&1 >/dev/null");
        return {run.exitCode, run.output};
    }
    // The program in the folder, with DISPLAY unset, its own user data folder and the interface
    // setting given, and the arguments, without its streams led anywhere yet. An address-checked
    // build's leak check would add its list of the suppressions used to the lines.
    std::string Command(const std::string& interface, const std::vector<std::string>& arguments) const
    {
        // The interface text stays unquoted because env must see it as an option with its operand
        // or as an assignment. LSAN_OPTIONS stands in double quotes, so the shell expands it and
        // options set outside are kept in front of the added one. The program's path is looked up
        // after the cd and so must not be relative to the directory of the tests.
        std::string command = "cd " + Quoted(m_folder.Native().string()) + " && env -u DISPLAY " + interface
                              + " LSAN_OPTIONS=\"$LSAN_OPTIONS:print_suppressions=0\" VANTOR_HOME="
                              + Quoted(m_folder.Home().string()) + " " + Quoted(VANTOR_PROGRAM);
        for (const std::string& argument : arguments)
            command += " " + Quoted(argument);
        return command;
    }
    // Widens char by char, which is enough for the ASCII names used in these tests.
    CString Path(const char* name) const { return m_folder.Path(std::wstring(name, name + std::strlen(name))).c_str(); }
    std::string Native(const char* name) const { return m_folder.Native(name).string(); }

    static bool OneLineHolding(const ProgramRun& run, const std::string& text)
    {
        // The first line feed must also be the last character: "a\n" passes, while "a" and
        // "a\nb\n" do not. The search for the text has to stay, as it is what turns down an empty
        // output; there the second comparison alone would hold, with npos on both sides.
        return run.errors.find(text) != std::string::npos && run.errors.find('\n') == run.errors.size() - 1;
    }

    FileTestFolder m_folder;
};

TEST_F(ProgramRunTest, WithoutAFileItSaysThereIsNoDisplayAndEndsWell)
{
    const ProgramRun run = Run({});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(OneLineHolding(run, "No display is available (DISPLAY is not set)")) << run.errors;
}

// Each input of a run without a display, with the error output led into a file: the lines there, the
// exit code, nothing of it on the standard output, and the timetable given never changed.
class HeadlessRunTable : public ProgramRunTest {
protected:
    // Keeps the standard output as well, which Run throws away.
    struct Streams {
        int status = -1;
        std::string output;
        std::string errors;
    };

    Streams RunIntoFiles(const std::vector<std::string>& arguments) const
    {
        // The redirections take effect after the cd, so both files land in the test's folder and
        // each run writes them anew. Their extension keeps them out of what Inputs collects.
        const CommandOutput run = RunShellCommand(Command("VANTOR_UI=headless", arguments) + " >out.txt 2>errors.txt");
        return {run.exitCode, m_folder.ReadFile("out.txt"), m_folder.ReadFile("errors.txt")};
    }

    // The sample beside the program, copied in, and files made from it: cut in half, and with three
    // bytes inverted at an offset past the container's header.
    void MakeInputs() const
    {
        const std::filesystem::path sample =
            std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
        std::ifstream in(sample, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A sample that cannot be read gives an empty string and fails here. The size also keeps
        // the offsets below within the string: 300 to 302 exist, and the subtraction of 20 cannot
        // wrap.
        ASSERT_GT(bytes.size(), 1000u);
        m_folder.WriteFile("week.plorx8", bytes);
        m_folder.WriteFile("empty.plorx8", "");
        // A folder with the extension of a timetable, for the cases that open it or save to it.
        // Inputs passes over it, since it is not a regular file.
        m_folder.MakeFolder("folder.plorx8");
        m_folder.WriteFile("truncated.plorx8", std::string_view(bytes).substr(0, bytes.size() / 2));
        // A sample of 5000 bytes would give inverted41, inverted300, inverted2500 and
        // inverted4980. The test rebuilds these names from the sample's size, so the offsets here
        // and the names there must change together.
        for (const std::size_t offset : {std::size_t{41}, std::size_t{300}, bytes.size() / 2, bytes.size() - 20}) {
            std::string damaged = bytes;
            // Inverting all bits changes a byte for certain, whereas a fixed value might happen to
            // be there already.
            for (std::size_t at = offset; at < offset + 3; ++at)
                damaged[at] = static_cast<char>(~damaged[at]);
            m_folder.WriteFile("inverted" + std::to_string(offset) + ".plorx8", damaged);
        }
        ASSERT_TRUE(WriteTimetableFile(Path("secret.plorx8"), L"secret"));
    }

    // Every file the inputs hold, with its bytes.
    std::map<std::string, std::string> Inputs() const
    {
        // Holds names and contents, so comparing two of these maps shows a changed, an added and a
        // removed file alike.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Native()))
            if (entry.is_regular_file() && entry.path().extension() == ".plorx8")
                files[entry.path().filename().string()] = m_folder.ReadFile(entry.path().filename().string());
        return files;
    }
};

TEST_F(HeadlessRunTable, TellsEachInputOnTheErrorOutputWithItsExitCode)
{
    MakeInputs();
    // The arguments are relative names, but the messages are expected to give the full path, so
    // the folder stands in front of each file name in the expected lines.
    const std::string folder = m_folder.Native().string() + "/";
    const std::string damaged =
        ": The file could not be opened because it is either in an invalid format or has been corrupted somehow.\n";
    const std::string opened = " was opened. Without a display the command line can save a copy (-saveas <target>), open a "
                               "protected file (-password <password>) and export to the database definitions of a file "
                               "(-exp <definitions>).\n";
    const std::string help = "is not a switch of the program and was ignored. The file to open comes first, then -saveas "
                             "<target>, -password <password> or -exp <definitions>.\n";
    // Needed only to name the two damaged files whose offsets depend on the sample's size.
    const std::size_t size = m_folder.ReadFile("week.plorx8").size();
    std::vector<std::pair<std::vector<std::string>, std::string>> damagedCases;
    for (const std::string& name : std::vector<std::string>{"empty", "folder", "truncated", "inverted41", "inverted300",
                                                            "inverted" + std::to_string(size / 2),
                                                            "inverted" + std::to_string(size - 20)})
        damagedCases.push_back({{name + ".plorx8"}, folder + name + ".plorx8" + damaged});
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string errors;
    };
    // The error output is compared as a whole, so an empty text stands for a silent run, as after
    // a successful -saveas. A switch may come before the file, and an unknown one costs a line but
    // not the exit code. For "-password=secret" the expected line breaks off after "-password", so
    // that the value is not repeated.
    std::vector<Case> cases = {
        {{"week.plorx8"}, 0, "No display is available (VANTOR_UI is headless); " + folder + "week.plorx8" + opened},
        {{"missing.plorx8"}, 1, folder + "missing.plorx8: The file cannot be found.\n"},
        {{"secret.plorx8", "-password", "wrong"}, 1, folder + "secret.plorx8: The password was incorrect. Please try again.\n"},
        {{"-password", "wrong", "secret.plorx8"}, 1, folder + "secret.plorx8: The password was incorrect. Please try again.\n"},
        {{"week.plorx8", "-saveas", "copy.plorx8"}, 0, ""},
        {{"week.plorx8", "-saveas", "folder.plorx8"}, 1,
         folder + "folder.plorx8 is a folder: -saveas takes the name of the file to write; nothing was written.\n"},
        {{"week.plorx8", "-saveas"}, 1, "-saveas takes the name of the file to write after it; nothing was written.\n"},
        {{"inverted300.plorx8", "-saveas", "damaged-copy.plorx8"}, 1, folder + "inverted300.plorx8" + damaged},
        {{"-help", "week.plorx8"}, 0,
         "-help " + help + "No display is available (VANTOR_UI is headless); " + folder + "week.plorx8" + opened},
        {{"-password=secret", "week.plorx8"}, 0,
         "-password... " + help + "No display is available (VANTOR_UI is headless); " + folder + "week.plorx8" + opened},
    };
    // These rows share one message and one exit code and differ only in the file's name.
    for (const auto& [arguments, errors] : damagedCases)
        cases.push_back({arguments, 1, errors});

    // Taken after the inputs are made and before the first run, so any difference at the end comes
    // from the runs.
    const std::map<std::string, std::string> before = Inputs();
    for (const Case& c : cases) {
        const Streams run = RunIntoFiles(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.front() << " " << run.errors;
        EXPECT_EQ(run.errors, c.errors) << c.arguments.front();
        // The program's title and version alone.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        // Both are password values given in the cases. The equals sign is part of the second
        // because "secret" alone would also match the file name secret.plorx8, which belongs in
        // the messages.
        for (const char* password : {"wrong", "=secret"})
            EXPECT_EQ(run.errors.find(password), std::string::npos) << run.errors;
    }
    std::map<std::string, std::string> after = Inputs();
    // Asserted before the map is indexed, since operator[] would add an empty entry for a missing
    // copy. The copy is the one timetable the runs may add: its first eight bytes are compared
    // with the source, and it is then taken out so that the rest must equal the state before.
    ASSERT_EQ(after.count("copy.plorx8"), 1u);
    EXPECT_EQ(after["copy.plorx8"].substr(0, 8), before.at("week.plorx8").substr(0, 8));
    after.erase("copy.plorx8");
    EXPECT_EQ(after, before);
    // A source that does not open must not leave a target behind.
    EXPECT_FALSE(std::filesystem::exists(Native("damaged-copy.plorx8")));
    EXPECT_FALSE(std::filesystem::exists(Native("missing.plorx8")));
}

TEST_F(ProgramRunTest, ATimetableOpensWithoutADisplayAndStaysAsItWas)
{
    ASSERT_TRUE(WriteTimetableFile(Path("week.plorx8"), L""));
    const std::string before = m_folder.ReadFile("week.plorx8");
    const ProgramRun run = Run({"week.plorx8"});
    EXPECT_EQ(run.status, 0);
    // Each call also demands that there is just one line, so the two together show that the notice
    // and the hint at -saveas stand on the same one.
    EXPECT_TRUE(OneLineHolding(run, "week.plorx8 was opened")) << run.errors;
    EXPECT_TRUE(OneLineHolding(run, "-saveas")) << run.errors;
    EXPECT_EQ(m_folder.ReadFile("week.plorx8"), before);
}

TEST_F(ProgramRunTest, TheSampleBesideTheProgramOpensAndStaysAsItWas)
{
    const std::filesystem::path sample =
        std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    // Reads the file afresh on each call, once before the run and once after. The program gets the
    // sample at its own place here and not a copy, so a run that wrote to it would change it for
    // the other tests as well.
    const auto bytes = [&sample] {
        std::ifstream in(sample, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    // An unreadable sample would give an empty string both times, and the comparison at the end
    // would then prove nothing.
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
    // Each row is a different way to fail with exit code 1. The text is only a part of the line,
    // unlike in the table of the headless runs. The last row has neither a file nor a target, and
    // it is the missing file that is reported.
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
    // The test never makes the folder "copies", and the system does not walk through a folder that
    // is missing, so the program has to deal with that part of the name itself for the copy to
    // land beside its source.
    const ProgramRun saved = Run({"secret.plorx8", "-saveas", "copies/../copy.plorx8", "-password", "secret"});
    EXPECT_EQ(saved.status, 0) << saved.errors;
    EXPECT_TRUE(saved.errors.empty()) << saved.errors;
    // The copy is opened with the container class and not by another run, so the test sees the
    // stored part itself. The password's digest is set before the read that needs it.
    CDataContainerFile copy;
    copy.SetPassword(GetPasswordDigest(L"secret"), false);
    ASSERT_TRUE(copy.ReadFromFile(Path("copy.plorx8")));
    const CDataMemoryXml school = copy.ReadXml(L"school");
    EXPECT_EQ(CString(school.GetRootElement().find_attribute(L"name").value_or_null()), L"North High");

    // Without the password the source does not open, and then nothing may appear under the
    // target's name.
    const ProgramRun refused = Run({"secret.plorx8", "-saveas", "other.plorx8"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(std::filesystem::exists(Native("other.plorx8")));
}

TEST_F(ProgramRunTest, ExportWinsOverSaveAsAndAMissingDefinitionsFileExportsNothing)
{
    ASSERT_TRUE(WriteTimetableFile(Path("week.plorx8"), L""));
    // The definitions file is never written, so the export is bound to fail. The missing copy then
    // shows that the program does not fall back to -saveas, although that switch was complete.
    const ProgramRun run = Run({"week.plorx8", "-saveas", "copy.plorx8", "-exp", "definitions.expx"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(OneLineHolding(run, "definitions.expx: the definition file cannot be read")) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(Native("copy.plorx8")));
}

// The sample's database exports to the definitions of a file written by the test.
class HeadlessExportTest : public ProgramRunTest {
protected:
    // Writes the definitions anew around the given db entries and exports the sample by them. The
    // three files to choose from are fixed: Teachers can be written, Rooms is limited to changes
    // by its mode, and Nowhere names a report that does not exist. A definition that lists only
    // the last two therefore has nothing to write.
    ProgramRun Export(const std::string& databases)
    {
        m_folder.WriteFile("definitions.expx", "<merova-export><databases>" + databases + "</databases><files>"
                                               "<file name=\"Teachers\" report=\"Resources\" of=\"Teachers\"/>"
                                               "<file name=\"Rooms\" report=\"Resources\" of=\"Rooms\" mode=\"Changes\"/>"
                                               "<file name=\"Nowhere\" report=\"No such report\" of=\"Teachers\"/>"
                                               "</files></merova-export>");
        const std::filesystem::path sample =
            std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
        return Run({sample.string(), "-exp", "definitions.expx"});
    }
    // Sorted, because a directory iterator promises no order. A folder that does not exist gives
    // an empty list, so a definition that exported nothing can be checked in the same way as one
    // that wrote files.
    std::vector<std::string> Written(const std::string& definition) const
    {
        std::vector<std::string> names;
        const std::filesystem::path folder = m_folder.Home() / "Export" / "Data Base" / definition;
        if (std::filesystem::is_directory(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(HeadlessExportTest, EachDefinitionWritesItsFilesAndTheRunEndsWellOnlyWhenAllDid)
{
    // Only one of the two listed files is written, and the run still ends with 0: a file held back
    // by its mode is no failure as long as the definition wrote something.
    const ProgramRun one = Export(R"(<db id="1" name="Office" files="Teachers; Rooms"/>)");
    EXPECT_EQ(one.status, 0) << one.errors;
    EXPECT_EQ(one.errors, "");
    EXPECT_EQ(Written("Office"), std::vector<std::string>{"Teachers.Csv"}) << "rooms are exported for changes alone";
    const std::string teachers = m_folder.ReadFile("home/Export/Data Base/Office/Teachers.Csv");
    // Three bytes of byte-order mark, seven letters and the line end make 12, so the whole heading
    // line is compared and a second column would fail. The escape \xBF ends before the T, which is
    // not a hexadecimal digit.
    EXPECT_EQ(teachers.substr(0, 12), "\xEF\xBB\xBFTeacher\r\n");
    // With the line end included, the name must be the last thing on its line.
    EXPECT_NE(teachers.find("Mathematics 1\r\n"), std::string::npos);

    // One definition without any output turns the exit code to 1, but it does not undo or hold
    // back the other one.
    const ProgramRun two = Export(R"(<db name="Office" files="Teachers"/><db name="Lost" files="Nowhere, Rooms"/>)");
    EXPECT_EQ(two.status, 1);
    EXPECT_TRUE(OneLineHolding(two, "definitions.expx: the definition \"Lost\" exported nothing")) << two.errors;
    EXPECT_EQ(Written("Office"), std::vector<std::string>{"Teachers.Csv"}) << "the first still wrote its files";
    EXPECT_TRUE(Written("Lost").empty());

    // An empty list of definitions counts as a failure too, so a caller that looks only at the
    // exit code does not take it for a finished export.
    const ProgramRun none = Export("");
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(OneLineHolding(none, "definitions.expx: the file holds no export definition; nothing was exported."))
        << none.errors;
}

}  // namespace
}  // namespace test
