#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/files/DataMemoryFiles.h"
#include "tests/support/ByteText.h"
#include "tests/foundation/cabinet/CabinetTestData.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a timetable file does with one part: the XML written as the memory cabinet of the part's name,
// and read back as the memory file "xml".
std::string PartRoundTrip(CDataMemoryFiles& files, const CString& password, const std::string& xml)
{
    {
        CUtilCabinetCompress cabinet(L"Lessons.xmlz", password, true, true, &files);
        EXPECT_TRUE(cabinet.AddMemoryFile(BytesOf(xml), LengthOf(xml), L"xml", true));
        EXPECT_TRUE(cabinet.CloseCabinet()) << testing::PrintToString(cabinet.GetLastErrorText());
    }
    EXPECT_FALSE(files.GetFile(L"xml"));
    CUtilCabinetExtract extract(password, true, &files);
    EXPECT_TRUE(extract.ExtractFile(L"Lessons.xmlz", CString())) << testing::PrintToString(extract.GetLastErrorText());
    return MemoryFileContent(files, L"xml");
}

class UtilCabinetTest : public testing::Test {
protected:
    CString Path(const wchar_t* relative = L"") const { return m_folder.Path(relative).c_str(); }

    FileTestFolder m_folder;
    CDataMemoryFiles m_files;
};

}  // namespace

TEST_F(UtilCabinetTest, APartInMemoryReadsBackWithItsPassword)
{
    const std::string xml = "\xEF\xBB\xBF" + SampleText(200000);
    for (const wchar_t* password : {L"", L"file password"}) {
        EXPECT_TRUE(PartRoundTrip(m_files, password, xml) == xml) << testing::PrintToString(CString(password));
        // Written and rewound: the cabinet reads from its first byte at once.
        const int handle = m_files.Open(L"Lessons.xmlz", 0, 0);
        char signature[4] = {};
        EXPECT_EQ(m_files.Read(handle, signature, 4), 4U);
        m_files.Close(handle);
        EXPECT_EQ(std::string(signature, 4) == "MSCF", *password == 0);
        m_files.RemoveAll();
    }
}

TEST_F(UtilCabinetTest, AnotherPasswordReadsNothing)
{
    const std::string xml = SampleText(1000);
    {
        CUtilCabinetCompress cabinet(L"part.xmlz", L"right", true, true, &m_files);
        ASSERT_TRUE(cabinet.AddMemoryFile(BytesOf(xml), LengthOf(xml), L"xml", true));
        ASSERT_TRUE(cabinet.CloseCabinet());
    }
    for (const wchar_t* password : {L"wrong", L""}) {
        CUtilCabinetExtract extract(password, true, &m_files);
        EXPECT_FALSE(extract.ExtractFile(L"part.xmlz", CString()));
        EXPECT_NE(extract.GetLastErrorText(), L"Success");
        EXPECT_FALSE(m_files.GetFile(L"xml"));
    }
}

TEST_F(UtilCabinetTest, AnEmptyCabinetPathIsCabinetCab)
{
    {
        CUtilCabinetCompress cabinet(CString(), CString(), true, true, &m_files);
        EXPECT_TRUE(cabinet.CloseCabinet());
    }
    EXPECT_EQ(MemoryFileContent(m_files, L"Cabinet.cab").compare(0, 4, "MSCF"), 0);

    const fs::path before = fs::current_path();
    fs::current_path(m_folder.Native());
    bool closed = false;
    {
        CUtilCabinetCompress cabinet(CString(), CString(), false, true, nullptr);
        closed = cabinet.CloseCabinet();
    }
    fs::current_path(before);
    EXPECT_TRUE(closed);
    EXPECT_EQ(m_folder.ReadFile("Cabinet.cab").compare(0, 4, "MSCF"), 0);
}

TEST_F(UtilCabinetTest, AFileAddedWithoutANameKeepsItsOwn)
{
    m_folder.WriteFile("Report.htm", "<html/>");
    {
        CUtilCabinetCompress cabinet(Path(L"report.cab"), CString(), false, true, nullptr);
        EXPECT_TRUE(cabinet.AddFile(Path(L"Report.htm"), CString(), true));
        EXPECT_FALSE(cabinet.AddFile(Path(L"missing.htm"), CString(), true));
        EXPECT_TRUE(cabinet.GetLastErrorText().Find(L"Failure opening file to be stored in cabinet") == 0);
    }  // written by the destructor
    const CabinetListing directory = ReadCabinetListing(m_folder.ReadFile("report.cab"));
    ASSERT_EQ(directory.files.size(), 1U);
    EXPECT_EQ(directory.files[0].name, "Report.htm");
}

TEST_F(UtilCabinetTest, AMemoryFileOfTheAddedNameIsReplacedForTheWhileAndGoneAfterwards)
{
    const std::string old = "old contents";
    const std::string added = "added contents";
    MakeMemoryFile(m_files, L"Compressed", old);
    {
        CUtilCabinetCompress cabinet(L"RemoteData", L"built in", true, true, &m_files);
        EXPECT_TRUE(cabinet.AddMemoryFile(BytesOf(added), LengthOf(added), L"Compressed", true));
        EXPECT_FALSE(m_files.GetFile(L"Compressed"));
        EXPECT_TRUE(cabinet.CloseCabinet());
    }
    CUtilCabinetExtract extract(L"built in", true, &m_files);
    EXPECT_TRUE(extract.ExtractFile(L"RemoteData", CString()));
    EXPECT_EQ(MemoryFileContent(m_files, L"Compressed"), added);
}

TEST_F(UtilCabinetTest, ACabinetThatCouldNotBeStartedIsNeverTakenForWritten)
{
    m_folder.WriteFile("file");
    CUtilCabinetCompress cabinet(Path(L"file\\below\\x.cab"), CString(), false, true, nullptr);
    const std::string bytes = "x";
    EXPECT_FALSE(cabinet.AddFile(Path(L"file"), CString(), true));
    EXPECT_FALSE(cabinet.AddMemoryFile(BytesOf(bytes), LengthOf(bytes), L"x", true));
    EXPECT_FALSE(cabinet.CloseCabinet());
    EXPECT_TRUE(cabinet.GetLastErrorText().Find(L"Could not create the directory where to save the CAB file.") == 0);
}

TEST_F(UtilCabinetTest, WithoutMszipNoFileIsStored)
{
    m_folder.WriteFile("a.txt", "a");
    CUtilCabinetCompress cabinet(Path(L"lzx.cab"), CString(), false, false, nullptr);
    EXPECT_FALSE(cabinet.AddFile(Path(L"a.txt"), CString(), true));
    EXPECT_EQ(cabinet.GetLastErrorText(), L"Unknown compression type");
    EXPECT_TRUE(cabinet.AddFile(Path(L"a.txt"), CString(), false));  // stored as it is
    EXPECT_TRUE(cabinet.CloseCabinet());
}

TEST_F(UtilCabinetTest, ExtractingABufferLeavesNoCabinetBehind)
{
    const std::string notACabinet = "MSCF and then nothing a cabinet would hold";
    CUtilCabinetExtract extract(CString(), true, &m_files);
    EXPECT_FALSE(extract.ExtractMemory(BytesOf(notACabinet), LengthOf(notACabinet), L"in"));
    EXPECT_TRUE(m_files.IsEmpty());

    const std::string xml = SampleText(5000);
    {
        CUtilCabinetCompress cabinet(Path(L"disk.cab"), L"pass", false, true, nullptr);
        ASSERT_TRUE(cabinet.AddMemoryFile(BytesOf(xml), LengthOf(xml), L"xml", true));
        ASSERT_TRUE(cabinet.CloseCabinet());
    }
    const std::string cabinet = m_folder.ReadFile("disk.cab");
    CUtilCabinetExtract enciphered(L"pass", true, &m_files);
    EXPECT_TRUE(enciphered.ExtractMemory(BytesOf(cabinet), LengthOf(cabinet), L"in"));
    EXPECT_EQ(MemoryFileContent(m_files, L"in\\xml"), xml);
    EXPECT_FALSE(m_files.GetFile(L"Cabinet.cab"));
}

TEST_F(UtilCabinetTest, CabinetsOfManyThreadsAtOnceComeOutWhole)
{
    // Each thread writes and reads its own parts, over and over, while the others do the same.
    constexpr int kThreads = 6;
    std::vector<CDataMemoryFiles> sets(kThreads);
    std::vector<int> wrong(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            CString password;
            password.Format(L"thread %d", t);
            const std::string xml = SampleText(20000 + t * 1000);
            for (int round = 0; round < 40; ++round) {
                if (PartRoundTrip(sets[t], round % 2 ? password : CString(), xml) != xml)
                    ++wrong[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads));
}

TEST_F(UtilCabinetTest, AReaderHeldByOneThreadKeepsNoOtherThreadsReaderWaiting)
{
    // The loaders of a timetable unpack their days side by side: a reader locks only itself.
    const std::string xml = SampleText(5000);
    {
        CUtilCabinetCompress cabinet(L"Lessons.xmlz", L"pass", true, true, &m_files);
        ASSERT_TRUE(cabinet.AddMemoryFile(BytesOf(xml), LengthOf(xml), L"xml", true));
        ASSERT_TRUE(cabinet.CloseCabinet());
    }
    UINT length = 0;
    const BYTE* bytes = m_files.GetFile(L"Lessons.xmlz")->GetBuffer(length);
    const std::vector<BYTE> packed(bytes, bytes + length);
    CUtilCabinetExtract held(L"pass", true, nullptr);
    std::optional<CUtilThreadSafeLock> holding(std::in_place, held);
    auto other = std::async(std::launch::async, [&packed] {
        CDataMemoryFiles files;
        CUtilCabinetExtract reader(L"pass", true, &files);
        return reader.ExtractMemory(packed.data(), static_cast<UINT>(packed.size()), L"in")
                   ? MemoryFileContent(files, L"in\\xml")
                   : std::string();
    });
    const bool unhindered = other.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    holding.reset();
    EXPECT_TRUE(unhindered);
    EXPECT_EQ(other.get(), xml);
}
