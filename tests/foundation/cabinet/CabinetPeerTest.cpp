/*
 * Checks the cabinet engine against independent tools in both directions: cabextract unpacks what
 * CCompress writes, and CExtract unpacks what gcab writes. The same sets of files serve both ways,
 * and ExpectFiles compares the unpacked bytes with the originals. The tools run through the shell,
 * so cabextract and gcab must be installed, or these tests fail.
 */
#include "foundation/cabinet/CabinetCompress.h"
#include "foundation/cabinet/CabinetExtract.h"
#include "tests/foundation/cabinet/CabinetTestData.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using Cabinet::CCompress;
using Cabinet::CExtract;

namespace {

struct PeerFile {
    std::string name;  // native, below the folder of the set
    std::string content;
};

struct PeerSet {
    const char* title;
    std::vector<PeerFile> files;
};

// Every file a cabinet of the engine or of another tool must carry unchanged.
std::vector<PeerSet> PeerSets()
{
    // The sizes cover the edges of MSZIP, whose blocks hold up to 32768 bytes: no data, a single
    // byte, exactly one full block, and 4 MiB, which is 128 blocks. Random bytes hardly shrink,
    // while text does.
    return {
        {"Empty", {{"empty", ""}}},
        {"OneByte", {{"one", "1"}}},
        {"OneBlock", {{"block.bin", RandomBytes(32768, 11)}}},
        {"Text", {{"text.xml", SampleText(4 << 20)}}},
        {"Random", {{"random.bin", RandomBytes(4 << 20, 12)}}},
        {"SeveralFolders",
         {{"a.bin", RandomBytes(1 << 20, 13)}, {"b.xml", SampleText(2 << 20)}, {"c.bin", RandomBytes(1 << 20, 14)},
          {"sub/d.xml", SampleText(100000)}}},
    };
}

// Single quotes keep the shell from interpreting the path, which therefore must not contain a
// single quote itself.
std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// Returns 0 only when the command succeeded. Its output is dropped, so callers add the set's title
// or the command to their failure message.
int RunTool(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

class CabinetPeerTest : public testing::Test {
protected:
    // The name is appended directly, so the folder's path has to end with a separator. Bytes are
    // widened one by one, which is right for ASCII only; stored names with other characters go
    // through CString instead.
    CString Path(const std::string& relative) const
    {
        std::wstring path = m_folder.Path();
        for (const char c : relative)
            path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
        return path.c_str();
    }

    // The engine's cabinet of the set's files, each stored under its own name.
    void WriteWithEngine(const PeerSet& set, const std::string& cabinet, ULONG sizeLimit = 0x7FFFFFFF)
    {
        CCompress engine(nullptr, false, tcompTYPE_MSZIP);
        ASSERT_TRUE(engine.CreateFCIContext(Path(cabinet), true, sizeLimit, 0));
        for (const PeerFile& file : set.files) {
            // One source file is rewritten for every entry, which relies on AddFile having read
            // the content by the time it returns.
            m_folder.WriteFile("source", file.content);
            CString name(file.name.c_str());
            name.Replace(L'/', L'\\');
            ASSERT_TRUE(engine.AddFile(Path("source"), name, true)) << testing::PrintToString(engine.GetLastErrorText());
        }
        ASSERT_TRUE(engine.DestroyFCIContext()) << testing::PrintToString(engine.GetLastErrorText());
    }

    void ExpectFiles(const PeerSet& set, const std::string& folder) const
    {
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of content; the
        // title and name identify the file.
        for (const PeerFile& file : set.files)
            EXPECT_TRUE(m_folder.ReadFile(folder + "/" + file.name) == file.content) << set.title << ": " << file.name;
    }

    FileTestFolder m_folder;
};

}  // namespace

TEST_F(CabinetPeerTest, CabextractReadsTheEnginesCabinets)
{
    for (const PeerSet& set : PeerSets()) {
        const std::string cabinet = std::string(set.title) + ".cab";
        WriteWithEngine(set, cabinet);
        // The -t run only verifies the cabinet, and the second run really unpacks it for the
        // comparison.
        EXPECT_EQ(RunTool("cabextract -t " + Quoted(m_folder.Native(cabinet))), 0) << set.title;
        const fs::path out = m_folder.Native(std::string("cabextract-") + set.title);
        ASSERT_EQ(RunTool("cabextract -q -d " + Quoted(out) + " " + Quoted(m_folder.Native(cabinet))), 0) << set.title;
        ExpectFiles(set, std::string("cabextract-") + set.title);
    }
}

TEST_F(CabinetPeerTest, CabextractReadsASetOfTheEnginesCabinetsFromTheFirst)
{
    // The 250000 random bytes alone need at least three cabinets at a limit of 100000 each, so
    // part3.cab must exist. Only the first part is handed to cabextract, which has to find the
    // others through the names stored in the cabinets.
    const PeerSet set = {"Set", {{"a.bin", RandomBytes(250000, 15)}, {"b.xml", SampleText(400000)}}};
    WriteWithEngine(set, "part%d.cab", 100000);
    ASSERT_TRUE(fs::exists(m_folder.Native("part3.cab")));
    EXPECT_EQ(RunTool("cabextract -t " + Quoted(m_folder.Native("part1.cab"))), 0);
    ASSERT_EQ(RunTool("cabextract -q -d " + Quoted(m_folder.Native("out")) + " " + Quoted(m_folder.Native("part1.cab"))), 0);
    ExpectFiles(set, "out");
}

TEST_F(CabinetPeerTest, CabextractTakesTheUtf8Names)
{
    // The first name also has a folder outside ASCII, so separators and encoded characters are
    // tested together.
    const PeerSet set = {"Names", {{"caf\xC3\xA9/\xC3\xA9t\xC3\xA9.txt", "accent"}, {"\xE6\x97\xA5.txt", "wide"}}};
    WriteWithEngine(set, "names.cab");
    ASSERT_EQ(RunTool("cabextract -q -d " + Quoted(m_folder.Native("out")) + " " + Quoted(m_folder.Native("names.cab"))), 0);
    ExpectFiles(set, "out");
}

TEST_F(CabinetPeerTest, TheEngineReadsCabinetsOfGcab)
{
    // With -z gcab compresses the data, and without it the data is stored as it is, so the engine
    // has to read both forms.
    for (const char* compression : {"-z", ""}) {
        for (const PeerSet& set : PeerSets()) {
            const std::string folder = std::string("gcab-") + set.title;
            for (const PeerFile& file : set.files) {
                fs::create_directories(m_folder.Native(folder + "/" + file.name).parent_path());
                m_folder.WriteFile(folder + "/" + file.name, file.content);
            }
            // gcab stores the paths it is given, relative to where it runs.
            std::string command = "cd " + Quoted(m_folder.Native(folder)) + " && gcab -c " + compression + " "
                + Quoted(m_folder.Native(folder + ".cab"));
            for (const PeerFile& file : set.files)
                command += " '" + file.name + "'";
            ASSERT_EQ(RunTool(command), 0) << command;

            CExtract engine(nullptr, false);
            ASSERT_TRUE(engine.CreateFDIContext());
            EXPECT_TRUE(engine.ExtractFile(Path(folder + ".cab"), Path("out-" + folder)))
                << set.title << compression << testing::PrintToString(engine.GetLastErrorText());
            ExpectFiles(set, "out-" + folder);
            // The next compression uses the same folder names. Output left from this pass could
            // make ExpectFiles succeed even if the engine then wrote nothing.
            fs::remove_all(m_folder.Native(folder));
            fs::remove_all(m_folder.Native("out-" + folder));
        }
    }
}
