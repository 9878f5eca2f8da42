// Cabinets checked against tools that no one here wrote: cabextract and gcab read what FCI writes, and
// FDI reads what gcab writes.

#include "tests/platform/cab/CabinetTestData.h"
#include "tests/platform/cab/CabinetTools.h"
#include "tests/platform/cab/MemoryCabinetFiles.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A case keeps a function, not the inputs themselves, so megabytes of contents are made when its
// test runs and not while the tests are being registered.
struct ToolCase {
    const char* label;
    std::vector<CabinetInput> (*inputs)();
};

std::vector<CabinetInput> EmptyFile() { return {{"empty.txt", ""}}; }
std::vector<CabinetInput> OneByte() { return {{"one.txt", "x"}}; }
// 32768 bytes is the most one cabinet data block holds uncompressed, so this file fills a block
// exactly and leaves no remainder.
std::vector<CabinetInput> OneBlock() { return {{"block.bin", RandomBytes(32768)}}; }
std::vector<CabinetInput> LargeText() { return {{"large.xml", TimetableText(5'000'000)}}; }
std::vector<CabinetInput> LargeRandom() { return {{"large.bin", RandomBytes(3'000'000)}}; }

// More than the folder threshold of 900000 compressed bytes: the cabinet holds several folders.
std::vector<CabinetInput> SeveralFolders()
{
    std::vector<CabinetInput> inputs;
    // The index is also the seed, so the four files differ and a mix-up between them would show.
    // Two files make 1200000 bytes, past the threshold, so part2.bin opens a second folder and
    // part3.bin joins it.
    for (unsigned index = 0; index < 4; ++index)
        inputs.push_back({"part" + std::to_string(index) + ".bin", RandomBytes(600'000, index)});
    return inputs;
}

std::vector<CabinetInput> Mixed()
{
    // The backslash name makes the tools create a subfolder. random.bin alone takes its folder
    // past 900000 compressed bytes, so last.txt lands in a new folder, after files of size 0 and 1
    // and a full block have shared the first.
    return {{"empty.txt", ""}, {"one.txt", "x"}, {"block.bin", RandomBytes(32768, 3)},
            {"sub\\text.xml", TimetableText(700'000)}, {"random.bin", RandomBytes(1'100'000, 4)}, {"last.txt", "end"}};
}

// A name beyond ASCII, stored as UTF-8 with the attribute that says so, and the time marked as UTC.
std::vector<CabinetInput> Utf8Name()
{
    return {{"caf\xC3\xA9 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.txt", "bonjour", _A_NAME_IS_UTF | 0x100}};
}

const ToolCase kToolCases[] = {
    {"EmptyFile", EmptyFile},     {"OneByte", OneByte},           {"OneBlock", OneBlock}, {"LargeText", LargeText},
    {"LargeRandom", LargeRandom}, {"SeveralFolders", SeveralFolders}, {"Mixed", Mixed},   {"Utf8Name", Utf8Name},
};

// The parameter pairs a case with a compression. The FCI tests write through WriteTestCabinet and
// gcab's test writes with gcab itself, but both take the compression from the same parameter.
class CabinetToolsTest : public ::testing::TestWithParam<std::tuple<ToolCase, TCOMP>> {
protected:
    // The case's cabinet written by FCI, in memory as "test.cab" and on disk.
    fs::path WriteTestCabinet(MemoryCabinetFiles& files, const std::vector<CabinetInput>& inputs)
    {
        WriteSettings settings;
        settings.type = std::get<1>(GetParam());
        const WriteOutcome written = WriteCabinet(files, inputs, settings);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failure here does
        // not stop the test. Callers check HasFailure() before they hand the cabinet to a tool.
        EXPECT_TRUE(written.ok) << written.error.erfOper;
        const fs::path cabinet = m_folder.Path() / "test.cab";
        WriteDiskFile(cabinet, files.files["test.cab"]);
        return cabinet;
    }

    ScratchFolder m_folder;
};

TEST_P(CabinetToolsTest, CabextractReadsWhatFciWrites)
{
    const std::vector<CabinetInput> inputs = std::get<0>(GetParam()).inputs();
    MemoryCabinetFiles files;
    const fs::path cabinet = WriteTestCabinet(files, inputs);
    ASSERT_FALSE(HasFailure());

    const ToolRun test = RunTool("cabextract -t " + Quoted(cabinet));
    EXPECT_EQ(test.status, 0) << test.output;
    // The exit status and the closing message are both checked, so a run that reports trouble in
    // just one of them still fails.
    EXPECT_NE(test.output.find("All done, no errors."), std::string::npos) << test.output;

    const fs::path out = m_folder.Path() / "out";
    const ToolRun extract = RunTool("cabextract -q -d " + Quoted(out) + " " + Quoted(cabinet));
    ASSERT_EQ(extract.status, 0) << extract.output;
    // Comparing inside EXPECT_TRUE, not with EXPECT_EQ, keeps a mismatch from printing megabytes
    // of contents; the name is enough to find the case.
    for (const CabinetInput& input : inputs)
        EXPECT_TRUE(ReadDiskFile(out / NativeName(input.name)) == input.bytes) << input.name;

    // And FDI reads it back the same.
    const ReadOutcome read = ReadCabinet(files, "test.cab");
    ASSERT_TRUE(read.ok) << read.error.erfOper;
    // Must stop the test on a mismatch, since the loop below indexes both lists. It also relies on
    // FDI reporting files in the order they were added.
    ASSERT_EQ(read.extracted.size(), inputs.size());
    for (std::size_t index = 0; index < inputs.size(); ++index)
        EXPECT_TRUE(read.extracted[index].bytes == inputs[index].bytes) << inputs[index].name;
}

TEST_P(CabinetToolsTest, GcabReadsWhatFciWrites)
{
    const std::vector<CabinetInput> inputs = std::get<0>(GetParam()).inputs();
    MemoryCabinetFiles files;
    const fs::path cabinet = WriteTestCabinet(files, inputs);
    ASSERT_FALSE(HasFailure());

    const fs::path out = m_folder.Path() / "out";
    fs::create_directories(out);
    const ToolRun extract = RunTool("gcab -x -C " + Quoted(out) + " " + Quoted(cabinet));
    ASSERT_EQ(extract.status, 0) << extract.output;
    for (const CabinetInput& input : inputs)
        EXPECT_TRUE(ReadDiskFile(out / NativeName(input.name)) == input.bytes) << input.name;
}

TEST_P(CabinetToolsTest, FdiReadsWhatGcabWrites)
{
    const auto& [toolCase, type] = GetParam();
    std::vector<CabinetInput> inputs = toolCase.inputs();
    std::string names;
    for (CabinetInput& input : inputs) {
        // gcab stores the path it is given, with slashes.
        WriteDiskFile(m_folder.Path() / "in" / NativeName(input.name), input.bytes);
        names += " " + Quoted(NativeName(input.name));
    }
    const fs::path cabinet = m_folder.Path() / "gcab.cab";
    // gcab stores names as given, so it has to run inside "in" to store "sub/text.xml" and not a
    // full path. The cabinet's own path must therefore be absolute, or it would be resolved after
    // the cd.
    const ToolRun create = RunTool("cd " + Quoted(m_folder.Path() / "in") + " && gcab -c " +
                               (type == tcompTYPE_MSZIP ? "-z " : "") + Quoted(cabinet) + names);
    ASSERT_EQ(create.status, 0) << create.output;

    MemoryCabinetFiles files;
    files.files["gcab.cab"] = ReadDiskFile(cabinet);
    const ReadOutcome read = ReadCabinet(files, "gcab.cab");
    ASSERT_TRUE(read.ok) << read.error.erfOper;
    ASSERT_EQ(read.extracted.size(), inputs.size());
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        // Both sides are normalised because gcab stored "sub/text.xml" where the input says
        // "sub\text.xml".
        EXPECT_EQ(NativeName(read.extracted[index].name), NativeName(inputs[index].name));
        EXPECT_TRUE(read.extracted[index].bytes == inputs[index].bytes) << inputs[index].name;
    }
}

// Eight cases by two compressions give 16 parameters, so the three tests run 48 times.
INSTANTIATE_TEST_SUITE_P(Cases, CabinetToolsTest,
                         ::testing::Combine(::testing::ValuesIn(kToolCases),
                                            ::testing::Values(tcompTYPE_NONE, tcompTYPE_MSZIP)),
                         [](const auto& info) {
                             // gtest wants unique names of letters and digits here, which is why
                             // the labels have no spaces: LargeText gives "LargeTextStored" and
                             // "LargeTextMszip".
                             return std::string(std::get<0>(info.param).label) +
                                    (std::get<1>(info.param) == tcompTYPE_MSZIP ? "Mszip" : "Stored");
                         });

}  // namespace
