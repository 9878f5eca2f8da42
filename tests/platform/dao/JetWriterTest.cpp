/*
 * Has the mdbtools programs read the Jet files that the fixtures write, and compares what they
 * print with the expected text. A test writes its tables to a scratch file, runs mdb-tables on it
 * directly or mdb-export through a small Python script, and checks the captured output. Where a
 * tool is not found the test is skipped. The last test needs no tools: it compares stored seed
 * files with the fixtures' bytes.
 */
#include "tests/support/CommandOutput.h"
#include "tests/support/JetFixtures.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SystemPython.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// mdb-export's rows, each parsed by python3's csv and its fields joined by "|".
constexpr const char* kExportRows = R"(import csv, io, subprocess, sys
out = subprocess.run(['mdb-export', '-T', '%Y-%m-%d %H:%M:%S', sys.argv[1], sys.argv[2]],
                     capture_output=True, text=True, check=True).stdout
for row in csv.reader(io.StringIO(out)):
    print('|'.join(row))
)";

class JetWriterTest : public testing::Test {
protected:
    // Returns a bool and leaves the skipping to the caller, since GTEST_SKIP only returns from the
    // function it stands in. The search stops at the first tool that is not found.
    bool ToolsFound() const
    {
        return OutsideToolFound("mdb-export", "mdbtools") && OutsideToolFound("mdb-tables", "mdbtools")
            && OutsideComponentFound(!SystemPython().empty(), "python3");
    }
    std::string Write(const std::vector<JetTable>& tables) const
    {
        const std::string path = (m_folder.Path() / "school.mdb").string();
        WriteJetDatabase(path, tables);
        return path;
    }
    static std::string Tables(const std::string& path, bool system)
    {
        std::vector<std::string> arguments {"mdb-tables", "-1", path};
        // Goes in right after the program's name, giving "mdb-tables -S -1 path", so that the
        // options stay ahead of the path.
        if (system)
            arguments.insert(arguments.begin() + 1, "-S");
        const CommandOutput listed = RunCommand(arguments);
        EXPECT_EQ(listed.exitCode, 0);
        return listed.output;
    }
    static std::string Export(const std::string& path, const std::string& table)
    {
        // What follows the script reaches it as sys.argv[1] and sys.argv[2]. Its check=True turns
        // a failing mdb-export into a Python error, so the one exit code below covers both
        // programs.
        const CommandOutput rows = RunCommand({SystemPython(), "-c", kExportRows, path, table});
        EXPECT_EQ(rows.exitCode, 0) << table;
        return rows.output;
    }

    ScratchFolder m_folder;
};

TEST_F(JetWriterTest, MdbtoolsListTheSchoolsTablesAndSystemTablesOnlyWhenAsked)
{
    if (!ToolsFound())
        GTEST_SKIP();
    const std::string path = Write(SchoolJetTables());
    EXPECT_EQ(Tables(path, false), "Classes\nTeachers\nArchive\n");
    EXPECT_EQ(Tables(path, true), "MSysObjects\nClasses\nTeachers\nArchive\nMSysRelationships\n");
}

TEST_F(JetWriterTest, MdbtoolsExportEveryRowOfTheSchool)
{
    if (!ToolsFound())
        GTEST_SKIP();
    const std::string path = Write(SchoolJetTables());
    // The first line holds the field names. The first row keeps the spaces around "1a", and its
    // Room of -70000 needs more than 16 bits.
    EXPECT_EQ(Export(path, "Classes"),
        "Class|Students|Grade|Room\n  1a |300|200|-70000\n1b|21|1|100001\n1c|22|2|100002\n1d|23|3|100003\n"
        "2a|24|4|100004\n2b|25|5|100005\n2c|26|6|100006\n2d|27|7|100007\n3a|28|8|100008\n3b|29|9|100009\n"
        "3c|30|10|100010\n3d|31|11|100011\n");
    // Nulls print as nothing, while the two spaces in the last row's Notes are a value and must
    // survive. Fee keeps four decimals, down to -0.0005.
    EXPECT_EQ(Export(path, "Teachers"),
        "Name|Code|Born|Hours|Fee|Active|Notes|Room\n"
        "Anna Weiß|AW|1980-01-01 12:00:00|21.5|12.3456|1|Head of year|\n"
        "Bo Li||1982-02-18 00:00:00|0.25|-0.0005|0||\n"
        "Cem Kaya|||||0|  |\n");
    EXPECT_EQ(Export(path, "Archive"), "Old\ngone\n");
    // Flags prints as a signed 32-bit number: -2147483646 is 0x80000002 and -2147483648 is
    // 0x80000000. Archive's 8 is what marks it off from the ordinary tables, which have 0.
    EXPECT_EQ(Export(path, "MSysObjects"),
        "Id|Name|Type|Flags|LvProp\n2|MSysObjects|1|-2147483646|\n4|Classes|1|0|\n6|Teachers|1|0|\n"
        "8|Archive|1|8|\n10|MSysRelationships|1|-2147483648|\n");
}

TEST_F(JetWriterTest, MdbtoolsExportEveryTypeAndItsNulls)
{
    if (!ToolsFound())
        GTEST_SKIP();
    const std::string path = Write(AllTypesJetTables());
    // In the row of nulls the yes/no field still prints 0, as it can't be null.
    EXPECT_EQ(Export(path, "Values"),
        "Flag|Small|Short|Long|Money|Real|When|Text|Memo\n"
        "1|255|-32768|2147483647|-12345.6789|-0.5|2025-01-01 18:00:00|Zürich €|long text\n"
        "0||||||||\n");
}

TEST(JetWriterSeedsTest, TheAccessFuzzersSeedsAreTheFixtures)
{
    // A file that can't be opened reads as an empty string and so fails the comparison. The extra
    // parentheses keep the declaration from being taken for a function.
    const auto read = [](const char* name) {
        std::ifstream file(TestDataPath("impmdb-seeds") / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    // Compared byte for byte, so a change to the fixtures or to the layout they are written in
    // fails here until the seed files are written anew.
    EXPECT_EQ(read("school.mdb"), JetDatabaseBytes(SchoolJetTables()));
    EXPECT_EQ(read("all-types.mdb"), JetDatabaseBytes(AllTypesJetTables()));
}

}  // namespace
