// Cabinets checked against tools that no one here wrote: cabextract reads what FCI writes, and FDI
// reads what gcab writes.

#include "tests/platform/cab/CabinetTestData.h"
#include "tests/platform/cab/MemoryCabinetFiles.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun RunTool(const std::string& command)
{
    ToolRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> chunk;
    while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe))
        run.output.append(chunk.data(), read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

void WriteDiskFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadDiskFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

struct ToolCase {
    const char* label;
    std::vector<CabinetInput> (*inputs)();
};

std::vector<CabinetInput> EmptyFile() { return {{"empty.txt", ""}}; }
std::vector<CabinetInput> OneByte() { return {{"one.txt", "x"}}; }
std::vector<CabinetInput> OneBlock() { return {{"block.bin", RandomBytes(32768)}}; }
std::vector<CabinetInput> LargeText() { return {{"large.xml", TimetableText(5'000'000)}}; }
std::vector<CabinetInput> LargeRandom() { return {{"large.bin", RandomBytes(3'000'000)}}; }

// More than the folder threshold of 900000 compressed bytes: the cabinet holds several folders.
std::vector<CabinetInput> SeveralFolders()
{
    std::vector<CabinetInput> inputs;
    for (unsigned index = 0; index < 4; ++index)
        inputs.push_back({"part" + std::to_string(index) + ".bin", RandomBytes(600'000, index)});
    return inputs;
}

std::vector<CabinetInput> Mixed()
{
    return {{"empty.txt", ""}, {"one.txt", "x"}, {"block.bin", RandomBytes(32768, 3)},
            {"sub\\text.xml", TimetableText(700'000)}, {"random.bin", RandomBytes(1'100'000, 4)}, {"last.txt", "end"}};
}

const ToolCase kToolCases[] = {
    {"EmptyFile", EmptyFile},     {"OneByte", OneByte},           {"OneBlock", OneBlock}, {"LargeText", LargeText},
    {"LargeRandom", LargeRandom}, {"SeveralFolders", SeveralFolders}, {"Mixed", Mixed},
};

// The native path of a name stored with backslashes.
fs::path NativeName(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

class CabinetToolsTest : public ::testing::TestWithParam<std::tuple<ToolCase, TCOMP>> {
protected:
    ScratchFolder m_folder;
};

TEST_P(CabinetToolsTest, CabextractReadsWhatFciWrites)
{
    const auto& [toolCase, type] = GetParam();
    const std::vector<CabinetInput> inputs = toolCase.inputs();
    MemoryCabinetFiles files;
    WriteSettings settings;
    settings.type = type;
    const WriteOutcome written = WriteCabinet(files, inputs, settings);
    ASSERT_TRUE(written.ok) << written.error.erfOper;
    const fs::path cabinet = m_folder.Path() / "test.cab";
    WriteDiskFile(cabinet, files.files["test.cab"]);

    const ToolRun test = RunTool("cabextract -t " + Quoted(cabinet));
    EXPECT_EQ(test.status, 0) << test.output;
    EXPECT_NE(test.output.find("All done, no errors."), std::string::npos) << test.output;

    const fs::path out = m_folder.Path() / "out";
    const ToolRun extract = RunTool("cabextract -q -d " + Quoted(out) + " " + Quoted(cabinet));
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
    const ToolRun create = RunTool("cd " + Quoted(m_folder.Path() / "in") + " && gcab -c " +
                               (type == tcompTYPE_MSZIP ? "-z " : "") + Quoted(cabinet) + names);
    ASSERT_EQ(create.status, 0) << create.output;

    MemoryCabinetFiles files;
    files.files["gcab.cab"] = ReadDiskFile(cabinet);
    const ReadOutcome read = ReadCabinet(files, "gcab.cab");
    ASSERT_TRUE(read.ok) << read.error.erfOper;
    ASSERT_EQ(read.extracted.size(), inputs.size());
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        EXPECT_EQ(NativeName(read.extracted[index].name), NativeName(inputs[index].name));
        EXPECT_TRUE(read.extracted[index].bytes == inputs[index].bytes) << inputs[index].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CabinetToolsTest,
                         ::testing::Combine(::testing::ValuesIn(kToolCases),
                                            ::testing::Values(tcompTYPE_NONE, tcompTYPE_MSZIP)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) +
                                    (std::get<1>(info.param) == tcompTYPE_MSZIP ? "Mszip" : "Stored");
                         });

}  // namespace
