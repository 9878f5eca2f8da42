// Sets of cabinets: a size limit below the whole cuts the content into cabinets named by the
// next-cabinet callback, a file going on from one to the next; cabextract and FDI read the set back.

#include "tests/platform/cab/CabinetTestData.h"
#include "tests/platform/cab/CabinetTools.h"
#include "tests/platform/cab/MemoryCabinetFiles.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

// Called again after writing to compare the results, so it has to give the same bytes each time.
// The two random files alone come to 370,000 bytes, which hardly compress, so even the largest
// limit of 250,000 needs more than one cabinet.
std::vector<CabinetInput> SetInputs()
{
    return {{"empty.txt", ""},
            {"one.txt", "x"},
            {"spanning.bin", RandomBytes(300'000, 5)},
            {"text.xml", TimetableText(400'000)},
            {"small.txt", "in the middle"},
            {"tail.bin", RandomBytes(70'000, 9)}};
}

void ExpectSame(const std::vector<ExtractedFile>& extracted, const std::vector<CabinetInput>& inputs)
{
    // The sizes must agree before the loop indexes both vectors. The bytes are compared inside
    // EXPECT_TRUE, so a difference prints the file's name and not its whole content.
    ASSERT_EQ(extracted.size(), inputs.size());
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        EXPECT_EQ(extracted[index].name, inputs[index].name);
        EXPECT_TRUE(extracted[index].bytes == inputs[index].bytes) << inputs[index].name;
    }
}

class CabinetSetTest : public ::testing::TestWithParam<std::tuple<ULONG, TCOMP>> {
protected:
    WriteSettings Settings() const
    {
        WriteSettings settings;
        settings.limit = std::get<0>(GetParam());
        settings.type = std::get<1>(GetParam());
        // The number is filled in from 1, so the first cabinet is set1.cab.
        settings.cabinet = "set%d.cab";
        return settings;
    }
};

TEST_P(CabinetSetTest, CutsAtTheLimitAndNamesEachCabinet)
{
    MemoryCabinetFiles files;
    const WriteOutcome written = WriteCabinet(files, SetInputs(), Settings());
    ASSERT_TRUE(written.ok) << written.error.erfOper;
    // With two or more cabinets, set1.cab is not the last one, which the check of its full size
    // below depends on.
    ASSERT_GE(written.cabinets.size(), 2u);
    for (std::size_t index = 0; index < written.cabinets.size(); ++index) {
        EXPECT_EQ(written.cabinets[index], "set" + std::to_string(index + 1) + ".cab");
        EXPECT_LE(files.files[written.cabinets[index]].size(), std::get<0>(GetParam()));
    }
    // Only the last cabinet is not full.
    EXPECT_EQ(files.files["set1.cab"].size(), std::get<0>(GetParam()));
}

TEST_P(CabinetSetTest, CabextractReadsTheSet)
{
    MemoryCabinetFiles files;
    const WriteOutcome written = WriteCabinet(files, SetInputs(), Settings());
    ASSERT_TRUE(written.ok) << written.error.erfOper;
    ScratchFolder folder;
    // cabextract works on files on disk and looks for the following cabinets beside the first, so
    // the whole set goes into one folder.
    for (const std::string& cabinet : written.cabinets)
        WriteDiskFile(folder.Path() / cabinet, files.files[cabinet]);

    // Only the first cabinet is named; the others are found through the names stored in it. With
    // -t the content is checked without being written out.
    const ToolRun test = RunTool("cabextract -t " + Quoted(folder.Path() / "set1.cab"));
    EXPECT_EQ(test.status, 0) << test.output;
    EXPECT_NE(test.output.find("All done, no errors."), std::string::npos) << test.output;
    const ToolRun extract = RunTool("cabextract -q -d " + Quoted(folder.Path() / "out") + " " +
                                    Quoted(folder.Path() / "set1.cab"));
    ASSERT_EQ(extract.status, 0) << extract.output;
    for (const CabinetInput& input : SetInputs())
        EXPECT_TRUE(ReadDiskFile(folder.Path() / "out" / input.name) == input.bytes) << input.name;
}

TEST_P(CabinetSetTest, FdiFollowsTheSetFromItsFirstCabinet)
{
    MemoryCabinetFiles files;
    const WriteOutcome written = WriteCabinet(files, SetInputs(), Settings());
    ASSERT_TRUE(written.ok) << written.error.erfOper;
    // Reading also starts from set1.cab alone and has to reach the last cabinet by the stored
    // names.
    const ReadOutcome read = ReadCabinet(files, "set1.cab");
    ASSERT_TRUE(read.ok) << read.error.erfOper;
    ExpectSame(read.extracted, SetInputs());
    EXPECT_EQ(read.nextCabinets.back(), written.cabinets.back());
    // A file is extracted once, from the cabinet where it begins; later ones report it as partial.
    EXPECT_FALSE(read.partial.empty());
    // Counts the handles of writing and reading together, as both used the same files object.
    EXPECT_EQ(files.OpenHandles(), 0u);
}

// Three limits with two compression types give six runs. The names hold only letters and digits,
// as GoogleTest requires, such as 20000Stored or 100000Mszip.
INSTANTIATE_TEST_SUITE_P(Limits, CabinetSetTest,
                         ::testing::Combine(::testing::Values(20'000, 100'000, 250'000),
                                            ::testing::Values(tcompTYPE_NONE, tcompTYPE_MSZIP)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == tcompTYPE_MSZIP ? "Mszip" : "Stored");
                         });

TEST(CabinetSet, ACabinetAloneGivesTheFilesThatBeginInIt)
{
    MemoryCabinetFiles files;
    WriteSettings settings;
    settings.limit = 100'000;
    settings.cabinet = "set%d.cab";
    // At 150,000 random bytes against a limit of 100,000, first.bin begins in set1.cab and ends in
    // set2.cab, where second.txt then begins.
    const std::vector<CabinetInput> inputs{{"first.bin", RandomBytes(150'000)}, {"second.txt", "after"}};
    ASSERT_TRUE(WriteCabinet(files, inputs, settings).ok);

    ReadSettings alone;
    // Without following the set, set2.cab has only the end of first.bin, so that file is reported
    // as partial and just second.txt is extracted.
    alone.followSet = false;
    const ReadOutcome read = ReadCabinet(files, "set2.cab", alone);
    ASSERT_TRUE(read.ok) << read.error.erfOper;
    EXPECT_EQ(read.partial, std::vector<std::string>{"first.bin"});
    ASSERT_EQ(read.extracted.size(), 1u);
    EXPECT_EQ(read.extracted[0].bytes, "after");
}

}  // namespace
