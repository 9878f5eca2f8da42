/*
 * Runs the cabinet compressor and extractor against each other. The fixture writes sources to disk
 * or to memory files, packs them with CCompress, unpacks them with CExtract, and the tests compare
 * contents, error texts and what is left behind. Compress and Extract share the memory files and
 * the one m_error, so the error has to be read before the next call. Beside plain round trips the
 * tests cover split sets, stored names and times, enciphering, damaged cabinets, and names or
 * links that lead out of the target folder.
 */
#include "foundation/cabinet/CabinetAttributes.h"
#include "foundation/cabinet/CabinetCompress.h"
#include "foundation/cabinet/CabinetDosTime.h"
#include "foundation/cabinet/CabinetExtract.h"
#include "foundation/crypto/DataCrypt.h"
#include "foundation/files/DataMemoryFiles.h"
#include "platform/win/SystemTime.h"
#include "tests/foundation/cabinet/CabinetTestData.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/LocalTimeZone.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

using Cabinet::CCompress;
using Cabinet::CExtract;

namespace {

// The name has backslashes between its folders; Native turns them into slashes where a test looks
// for the file on disk.
struct Entry {
    CString name;  // in the cabinet
    std::string content;
};

class CabinetEngineTest : public testing::Test {
protected:
    CString Path(const wchar_t* relative = L"") const { return m_folder.Path(relative).c_str(); }

    // Writes each entry as a disk file (a memory file when in memory) and a cabinet of them all.
    bool Compress(const CString& cabinet, const std::vector<Entry>& entries, CDataCrypt* cipher = nullptr,
                  bool inMemory = false, ULONG sizeLimit = 0x7FFFFFFF)
    {
        CCompress engine(&m_memory, inMemory, tcompTYPE_MSZIP);
        // A null cipher leaves the cabinet plain.
        engine.SetCipher(cipher);
        bool done = engine.CreateFCIContext(cabinet, true, sizeLimit, 0);
        // The first failure ends the loop, and done then stays false to the end.
        for (std::size_t i = 0; done && i < entries.size(); ++i) {
            const CString source = Source(i, inMemory);
            if (inMemory)
                MakeMemoryFile(m_memory, source, entries[i].content);
            else
                WriteSource(i, entries[i].content);
            done = engine.AddFile(source, entries[i].name, true);
        }
        // The call stands first because && would skip it after a failure, and the context has to
        // be closed in that case too. A failure while closing also makes the result false.
        done = engine.DestroyFCIContext() && done;
        // Read after closing, so that an error from there is seen as well. After success the text
        // is Success.
        m_error = engine.GetLastErrorText();
        m_memory.RewindAll();
        return done;
    }

    bool Extract(const CString& cabinet, const CString& target, CDataCrypt* cipher = nullptr, bool inMemory = false)
    {
        CExtract engine(&m_memory, inMemory);
        engine.SetCipher(cipher);
        EXPECT_TRUE(engine.CreateFDIContext());
        const bool done = engine.ExtractFile(cabinet, target);
        m_error = engine.GetLastErrorText();
        m_memory.RewindAll();
        return done;
    }

    // Stamped with one fixed time, so that a cabinet's bytes, and so what a damaged one deciphers to,
    // are the same on every run.
    void WriteSource(std::size_t index, const std::string& content) const
    {
        using namespace std::chrono;
        const std::string name = "source" + std::to_string(index);
        const sys_seconds stamp = sys_days{2026y / December / 15} + 18h + 1min;
        m_folder.WriteFile(name, content);
        // Set after the content, since writing would put the current time back.
        fs::last_write_time(m_folder.Native(name), file_clock::from_sys(stamp));
    }

    // A memory file goes by its bare name, a disk file by its full path. The name must be the one
    // WriteSource makes, source0 for the first entry.
    CString Source(std::size_t index, bool inMemory) const
    {
        CString name;
        name.Format(L"source%d", static_cast<int>(index));
        return inMemory ? name : Path(name);
    }

    // Lists folders as well as files, relative to the given folder, and gives an empty list when
    // that folder does not exist. The order is that of the directory walk, so it is not fixed for
    // more than one name.
    std::vector<std::string> FilesBelow(const char* relative) const
    {
        std::vector<std::string> names;
        if (fs::exists(m_folder.Native(relative))) {
            for (const auto& entry : fs::recursive_directory_iterator(m_folder.Native(relative)))
                names.push_back(fs::relative(entry.path(), m_folder.Native(relative)).string());
        }
        return names;
    }

    FileTestFolder m_folder;
    CDataMemoryFiles m_memory;
    CString m_error;
};

// Built once for all tests that use it. The sizes sit on edges: no byte, one byte, 32768 bytes,
// which is the most one MSZIP block holds, and one byte more, which needs a second block. Two
// names bring folders of their own, one of them two levels deep.
const std::vector<Entry>& SampleEntries()
{
    static const std::vector<Entry> entries = {
        {L"empty", ""},
        {L"one", "1"},
        {L"block.bin", RandomBytes(32768, 1)},
        {L"sub\\blockplus.bin", RandomBytes(32769, 2)},
        // Past the folder threshold, so the text starts a folder of its own.
        {L"deeper\\down\\random.bin", RandomBytes(3 << 20, 3)},
        {L"text.xml", SampleText(3 << 20)},
    };
    return entries;
}

std::string Native(const CString& name)
{
    std::string native{CStringA(name)};
    for (char& c : native) {
        if (c == '\\')
            c = '/';
    }
    return native;
}

// The file clock may count from an epoch of its own, so the time goes through the system clock
// before it is compared with a timespec.
std::int64_t SecondsSinceEpoch(fs::file_time_type time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(fs::file_time_type::clock::to_sys(time).time_since_epoch())
        .count();
}

struct RoundTrip {
    bool inMemory;
    bool enciphered;
};

class CabinetRoundTripTest : public CabinetEngineTest, public testing::WithParamInterface<RoundTrip> {};

}  // namespace

TEST_P(CabinetRoundTripTest, EveryFileComesBackByteForByte)
{
    const RoundTrip trip = GetParam();
    // Made for the plain cases too but handed over only in the enciphered ones; one object then
    // serves both writing and reading.
    CDataCrypt cipher(L"pass phrase", kCryptPrefixPrivate);
    CDataCrypt* used = trip.enciphered ? &cipher : nullptr;
    // On disk the cabinet goes into a folder that this test does not make, so the engine has to
    // create it.
    const CString cabinet = trip.inMemory ? CString(L"part.xmlz") : Path(L"cabinets\\part.xmlz");
    ASSERT_TRUE(Compress(cabinet, SampleEntries(), used, trip.inMemory)) << testing::PrintToString(m_error);
    EXPECT_EQ(m_error, L"Success");
    const std::string written = trip.inMemory ? MemoryFileContent(m_memory, cabinet) : m_folder.ReadFile("cabinets/part.xmlz");
    // Enciphered, nothing tells a cabinet; plain, the large part spans several folders.
    EXPECT_EQ(written.compare(0, 4, "MSCF") == 0, !trip.enciphered);
    if (!trip.enciphered) {
        EXPECT_GT(ReadCabinetListing(written).folders, 1);
    }

    const CString target = trip.inMemory ? CString(L"out") : Path(L"out");
    ASSERT_TRUE(Extract(cabinet, target, used, trip.inMemory)) << testing::PrintToString(m_error);
    for (const Entry& entry : SampleEntries()) {
        const std::string back = trip.inMemory ? MemoryFileContent(m_memory, L"out\\" + entry.name)
                                               : m_folder.ReadFile("out/" + Native(entry.name));
        // Compared inside EXPECT_TRUE, so that a mismatch prints the two sizes instead of
        // megabytes of content.
        EXPECT_TRUE(back == entry.content) << testing::PrintToString(entry.name) << ": " << back.size() << " bytes of " << entry.content.size();
    }
    // Working in memory must leave nothing on disk, while working on disk must leave something.
    EXPECT_EQ(trip.inMemory, FilesBelow("out").empty());
}

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, CabinetRoundTripTest,
                         testing::Values(RoundTrip{false, false}, RoundTrip{false, true}, RoundTrip{true, false},
                                         RoundTrip{true, true}),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                             // Gives each case a readable and distinct name, such as
                             // MemoryEnciphered for true and true.
                             return std::string(info.param.inMemory ? "Memory" : "Disk")
                                 + (info.param.enciphered ? "Enciphered" : "Plain");
                         });

TEST_F(CabinetEngineTest, ASetOfCabinetsIsNamedByNumberAndReadFromItsFirst)
{
    // Random bytes hardly shrink, so the 240000 bytes need three cabinets: two of at most 100000
    // bytes could not hold them.
    const std::vector<Entry> entries = {{L"a.bin", RandomBytes(150000, 4)}, {L"b.bin", RandomBytes(90000, 5)}};
    // %d becomes the number of each cabinet, starting at 1.
    ASSERT_TRUE(Compress(Path(L"set\\part%d.cab"), entries, nullptr, false, 100000)) << testing::PrintToString(m_error);
    EXPECT_TRUE(fs::exists(m_folder.Native("set/part1.cab")));
    EXPECT_TRUE(fs::exists(m_folder.Native("set/part2.cab")));
    EXPECT_TRUE(fs::exists(m_folder.Native("set/part3.cab")));
    for (const char* part : {"set/part1.cab", "set/part2.cab", "set/part3.cab"})
        EXPECT_LE(fs::file_size(m_folder.Native(part)), 100000U);
    // Only the first cabinet is named. The 150000 bytes of a.bin do not fit into it, so the
    // extractor has to find the following ones by itself.
    ASSERT_TRUE(Extract(Path(L"set\\part1.cab"), Path(L"out"))) << testing::PrintToString(m_error);
    EXPECT_TRUE(m_folder.ReadFile("out/a.bin") == entries[0].content);
    EXPECT_TRUE(m_folder.ReadFile("out/b.bin") == entries[1].content);
}

TEST_F(CabinetEngineTest, ContextArgumentsThatAreRefused)
{
    struct Case {
        const wchar_t* path;
        ULONG sizeLimit;
        // Null where the arguments are to be accepted.
        const wchar_t* error;
    };
    // The limit of 100000 is refused for part.cab and accepted for part%d.cab: a limited size can
    // call for more than one cabinet, and their names then need a number to differ.
    const Case cases[] = {
        {L"ab", 0x7FFFFFFF, L"Invalid parameters passed to compression function. Read the documentation!"},
        {L"dir\\", 0x7FFFFFFF, L"Invalid parameters passed to compression function. Read the documentation!"},
        {L"part.cab", 19999, L"Invalid parameters passed to compression function. Read the documentation!"},
        {L"part.cab", 100000, L"Invalid parameters passed to compression function. Read the documentation!"},
        {L"part%d.cab", 100000, nullptr},
        {L"file\\in\\the\\way.cab", 0x7FFFFFFF, L"Could not create the directory where to save the CAB file."},
    };
    // An ordinary file where the last case needs a folder, so that creating the folder fails.
    m_folder.WriteFile("file");
    for (const Case& test : cases) {
        CCompress engine(nullptr, false, tcompTYPE_MSZIP);
        const bool created = engine.CreateFCIContext(Path(test.path), true, test.sizeLimit, 0);
        EXPECT_EQ(created, test.error == nullptr) << testing::PrintToString(CString(test.path));
        if (test.error) {
            // Found at 0 means that the text begins with the expected one; more may follow it.
            EXPECT_EQ(engine.GetLastErrorText().Find(test.error), 0) << testing::PrintToString(engine.GetLastErrorText());
        }
        // An engine that has a context refuses a second one, even with arguments that are valid by
        // themselves. For refused cases the && leaves the second call out.
        EXPECT_FALSE(created && engine.CreateFCIContext(Path(L"second.cab"), true, 0x7FFFFFFF, 0));
    }
    CCompress engine(nullptr, false, tcompTYPE_MSZIP);
    // The name alone is longer than the 250 characters of the message, however short the folder's
    // path is.
    const CString longName = CString(L'n', 300) + L".cab";
    EXPECT_FALSE(engine.CreateFCIContext(Path(longName), true, 0x7FFFFFFF, 0));
    EXPECT_EQ(engine.GetLastErrorText(),
              L"The path is too long. (Max 250 Ansii characters or approx 100 Unicode characters).");
}

TEST_F(CabinetEngineTest, APathWithoutFolderWritesInTheCurrentFolder)
{
    const fs::path before = fs::current_path();
    fs::current_path(m_folder.Native());
    const bool written = Compress(L"here.cab", {{L"x", "x"}});
    // The current folder belongs to the whole process, so it is put back before the assertion,
    // which on failure would leave the test at once.
    fs::current_path(before);
    ASSERT_TRUE(written) << testing::PrintToString(m_error);
    EXPECT_EQ(m_folder.ReadFile("here.cab").compare(0, 4, "MSCF"), 0);
}

TEST_F(CabinetEngineTest, AMissingSourceIsReportedWithItsErrorNumber)
{
    CCompress engine(nullptr, false, tcompTYPE_MSZIP);
    ASSERT_TRUE(engine.CreateFCIContext(Path(L"a.cab"), true, 0x7FFFFFFF, 0));
    EXPECT_FALSE(engine.AddFile(Path(L"missing.txt"), L"missing.txt", true));
    // The second line is the system's own error: 2 is ENOENT, with its usual text.
    EXPECT_EQ(engine.GetLastErrorText(), L"Failure opening file to be stored in cabinet\nError 2: No such file or directory");
    // An engine whose context was never created refuses a file as well.
    EXPECT_FALSE(CCompress(nullptr, false, tcompTYPE_MSZIP).AddFile(Path(L"a.cab"), L"a", true));
}

TEST_F(CabinetEngineTest, NamesAboveAsciiAreStoredAsUtf8AndTimesAsUtc)
{
    m_folder.WriteFile("plain.txt", "plain");
    m_folder.WriteFile("accent.txt", "accent");
    // Over a year back, so that a restored time cannot be mistaken for the moment of extraction.
    const auto written = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(m_folder.Native("plain.txt"), written);
    {
        CCompress engine(nullptr, false, tcompTYPE_MSZIP);
        ASSERT_TRUE(engine.CreateFCIContext(Path(L"a.cab"), true, 0x7FFFFFFF, 0));
        ASSERT_TRUE(engine.AddFile(Path(L"plain.txt"), L"plain.txt", true));
        ASSERT_TRUE(engine.AddFile(Path(L"accent.txt"), L"caf\u00e9\\\u00e9t\u00e9.txt", false));
        ASSERT_TRUE(engine.DestroyFCIContext());
    }
    const CabinetListing directory = ReadCabinetListing(m_folder.ReadFile("a.cab"));
    ASSERT_TRUE(directory.valid);
    ASSERT_EQ(directory.files.size(), 2U);
    EXPECT_EQ(directory.files[0].name, "plain.txt");
    // Both bits are masked but only the time bit is expected: a name in plain ASCII is not marked
    // as UTF-8.
    EXPECT_EQ(directory.files[0].attributes & (_A_NAME_IS_UTF | Cabinet::kAttributeUtcTime), Cabinet::kAttributeUtcTime);
    EXPECT_EQ(directory.files[1].name, "caf\xC3\xA9\\\xC3\xA9t\xC3\xA9.txt");
    EXPECT_EQ(directory.files[1].attributes & (_A_NAME_IS_UTF | Cabinet::kAttributeUtcTime),
              _A_NAME_IS_UTF | Cabinet::kAttributeUtcTime);

    FILETIME stored;
    ASSERT_TRUE(Cabinet::FileTimeFromDosDateTime(directory.files[0].date, directory.files[0].time, stored));
    const timespec utc = TimespecFromFileTime(stored);
    // Stored times have steps of two seconds, so the time may differ by that much.
    EXPECT_LE(std::abs(utc.tv_sec - SecondsSinceEpoch(written)), 2);

    ASSERT_TRUE(Extract(Path(L"a.cab"), Path(L"out"))) << testing::PrintToString(m_error);
    // The folder's name is converted like the file's, and the stored backslash becomes a folder
    // level on disk.
    EXPECT_EQ(m_folder.ReadFile("out/caf\xC3\xA9/\xC3\xA9t\xC3\xA9.txt"), "accent");
    const auto restored = fs::last_write_time(m_folder.Native("out/plain.txt"));
    EXPECT_LE(std::chrono::abs(restored - written), std::chrono::seconds(2));
}

TEST_F(CabinetEngineTest, LocalTimesAreStoredUnmarkedAndConvertedBack)
{
    // A zone that differs from UTC all year, whatever the machine is set to; under UTC a missing
    // conversion would go unnoticed.
    LocalTimeZone zone(LocalTimeZone::kCentralEurope);
    m_folder.WriteFile("a.txt", "a");
    const auto written = fs::file_time_type::clock::now() - std::chrono::hours(24 * 100);
    fs::last_write_time(m_folder.Native("a.txt"), written);
    {
        CCompress engine(nullptr, false, tcompTYPE_MSZIP);
        // The false asks for local times, so the attribute checked below must be absent.
        ASSERT_TRUE(engine.CreateFCIContext(Path(L"a.cab"), false, 0x7FFFFFFF, 0));
        ASSERT_TRUE(engine.AddFile(Path(L"a.txt"), L"a.txt", true));
        ASSERT_TRUE(engine.DestroyFCIContext());
    }
    const CabinetListing directory = ReadCabinetListing(m_folder.ReadFile("a.cab"));
    ASSERT_EQ(directory.files.size(), 1U);
    EXPECT_EQ(directory.files[0].attributes & Cabinet::kAttributeUtcTime, 0);
    FILETIME stored;
    ASSERT_TRUE(Cabinet::FileTimeFromDosDateTime(directory.files[0].date, directory.files[0].time, stored));
    FILETIME utc;
    // The stored fields are local time and have to be moved to UTC before they compare with
    // seconds since the epoch.
    LocalFileTimeToFileTime(&stored, &utc);
    EXPECT_LE(std::abs(TimespecFromFileTime(utc).tv_sec - SecondsSinceEpoch(written)), 2);
    ASSERT_TRUE(Extract(Path(L"a.cab"), Path(L"out"))) << testing::PrintToString(m_error);
    EXPECT_LE(std::chrono::abs(fs::last_write_time(m_folder.Native("out/a.txt")) - written), std::chrono::seconds(2));
}

TEST_F(CabinetEngineTest, AReadOnlyFileStaysReadOnlyAndIsOverwrittenByTheNextExtraction)
{
    m_folder.WriteFile("ro.txt", "first");
    m_folder.MakeReadOnly("ro.txt");
    {
        CCompress engine(nullptr, false, tcompTYPE_MSZIP);
        ASSERT_TRUE(engine.CreateFCIContext(Path(L"a.cab"), true, 0x7FFFFFFF, 0));
        ASSERT_TRUE(engine.AddFile(Path(L"ro.txt"), L"ro.txt", true));
        ASSERT_TRUE(engine.DestroyFCIContext());
    }
    // The second round meets the read-only file that the first one left, so the extractor has to
    // replace a file that its owner may not write to.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Extract(Path(L"a.cab"), Path(L"out"))) << testing::PrintToString(m_error);
        EXPECT_EQ(m_folder.ReadFile("out/ro.txt"), "first");
        EXPECT_EQ(fs::status(m_folder.Native("out/ro.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
    }
}

TEST_F(CabinetEngineTest, TemporaryFilesLieInTheUsersOwnFolderAndAreGoneAfterwards)
{
    // A name that is taken stays untouched: the next one is made instead.
    m_folder.MakeFolder("home/Temp");
    m_folder.WriteFile("home/Temp/CabTemp0001", "someone else's");
    ASSERT_TRUE(Compress(Path(L"a.cab"), {{L"a", SampleText(100000)}})) << testing::PrintToString(m_error);
    // owner_all is mode 0700, so group and others have no access to the folder. It must hold
    // although the folder was there before the engine used it.
    EXPECT_EQ(fs::status(m_folder.Native("home/Temp")).permissions(), fs::perms::owner_all);
    EXPECT_EQ(FilesBelow("home/Temp"), std::vector<std::string>{"CabTemp0001"});
    EXPECT_EQ(m_folder.ReadFile("home/Temp/CabTemp0001"), "someone else's");

    ASSERT_TRUE(Compress(L"memory.cab", {{L"a", SampleText(100000)}}, nullptr, true)) << testing::PrintToString(m_error);
    // In memory the temporary files are memory files, so they are looked for by the start of their
    // name instead of in a folder.
    EXPECT_FALSE(m_memory.FindFileByPrefix(L"CabTemp"));
}

TEST_F(CabinetEngineTest, AWrongOrMissingPasswordGivesAClearErrorAndNoOutput)
{
    CDataCrypt right(L"right", kCryptPrefixPrivate);
    CDataCrypt wrong(L"wrong", kCryptPrefixPrivate);
    const std::vector<Entry> entries = {{L"xml", SampleText(50000)}};
    ASSERT_TRUE(Compress(Path(L"enciphered.cab"), entries, &right)) << testing::PrintToString(m_error);
    ASSERT_TRUE(Compress(Path(L"plain.cab"), entries)) << testing::PrintToString(m_error);
    struct Case {
        const wchar_t* cabinet;
        CDataCrypt* cipher;
        const wchar_t* error;
    };
    // With a cipher, a wrong password and a cabinet that was never enciphered look the same, so
    // both give one message. Without a cipher the enciphered bytes are simply no cabinet, and a
    // file that does not exist has its own text.
    const Case cases[] = {
        {L"enciphered.cab", &wrong, L"The cabinet does not decipher: wrong password, or not an enciphered cabinet"},
        {L"enciphered.cab", nullptr, L"The file is not a cabinet"},
        {L"plain.cab", &right, L"The cabinet does not decipher: wrong password, or not an enciphered cabinet"},
        {L"missing.cab", nullptr, L"Cabinet file (or part of splitted CAB) not found"},
    };
    for (const Case& test : cases) {
        EXPECT_FALSE(Extract(Path(test.cabinet), Path(L"out"), test.cipher)) << testing::PrintToString(CString(test.cabinet));
        EXPECT_EQ(m_error, test.error);
        EXPECT_TRUE(FilesBelow("out").empty());
    }
    // The right password still opens the same file, so the refusals above came from the cipher and
    // not from the cabinet.
    EXPECT_TRUE(Extract(Path(L"enciphered.cab"), Path(L"out"), &right)) << testing::PrintToString(m_error);
    // The path x is refused as an argument, so the text differs from that for missing.cab.
    EXPECT_FALSE(Extract(Path(L"x"), Path(L"out")));
    EXPECT_EQ(m_error, L"Invalid parameters passed to extraction function. Read the documentation!");
}

TEST_F(CabinetEngineTest, ATruncatedOrDamagedCabinetFailsWithoutLeavingAFile)
{
    CDataCrypt cipher(L"pass", kCryptPrefixPrivate);
    const std::vector<Entry> entries = {{L"first.txt", SampleText(20000)}, {L"second.bin", RandomBytes(40000, 9)}};
    std::size_t dataStart = 0;
    // The plain pass must come first: it finds dataStart, which the enciphered pass uses again
    // because its own cabinet cannot be listed.
    for (CDataCrypt* used : {static_cast<CDataCrypt*>(nullptr), &cipher}) {
        ASSERT_TRUE(Compress(Path(L"good.cab"), entries, used)) << testing::PrintToString(m_error);
        const std::string good = m_folder.ReadFile("good.cab");
        // Enciphered, the bytes lie where they lie in the plain cabinet.
        if (!used)
            dataStart = ReadCabinetListing(good).firstDataOffset;
        // Extracts a damaged copy and returns whether that failed; the caller decides whether it
        // had to. The target is removed first, so that whatever lies there afterwards comes from
        // this copy alone.
        const auto fails = [&](const std::string& bad, const std::string& what) {
            m_folder.WriteFile("bad.cab", bad);
            fs::remove_all(m_folder.Native("out"));
            const bool extracted = Extract(Path(L"bad.cab"), Path(L"out"), used);
            if (!extracted) {
                EXPECT_NE(m_error, L"Success") << what;
                // What was complete before the damage may stay, also under a name the damage changed;
                // nothing half-written does.
                for (const std::string& name : FilesBelow("out")) {
                    // FilesBelow lists folders too, and an empty folder may stay behind.
                    if (fs::is_directory(m_folder.Native("out/" + name)))
                        continue;
                    const std::string content = m_folder.ReadFile("out/" + name);
                    EXPECT_TRUE(content == entries[0].content || content == entries[1].content) << what << ": " << name;
                }
            }
            return !extracted;
        };
        // About 40 cuts from length 0 upwards. The + 1 keeps the step above zero, and the loop
        // ends before the full length, so each copy really is cut.
        for (std::size_t length = 0; length < good.size(); length += good.size() / 40 + 1)
            EXPECT_TRUE(fails(good.substr(0, length), "cut at " + std::to_string(length)));
        // Each of the first 100 bytes is tried, since the cabinet's headers begin there, and after
        // that every 499th, which keeps the number of extractions small.
        for (std::size_t at = 0; at < good.size(); at += at < 100 ? 1 : 499) {
            std::string bad = good;
            // Flips two bits, so the byte differs whatever it held.
            bad[at] = static_cast<char>(bad[at] ^ 0x24);
            const bool failed = fails(bad, "flipped at " + std::to_string(at));
            // Damage to the data must be noticed. Before it, a flipped byte may change no more
            // than a stored name or time, and the extraction may still succeed.
            if (at >= dataStart) {
                EXPECT_TRUE(failed) << "flipped at " << at;
            }
        }
    }
}

TEST_F(CabinetEngineTest, StoredNamesThatWouldLeaveTheTargetAreRefused)
{
    m_folder.MakeFolder("outside");
    // Three ways out of the target: climbing with .., starting at the root, and naming a drive.
    // The second name goes one folder down and two up, so looking at its beginning alone would not
    // find it. Both kinds of slash occur.
    for (const wchar_t* name : {L"..\\escaped.txt", L"inside\\..\\..\\escaped.txt", L"../escaped.txt",
                                L"\\escaped.txt", L"/escaped.txt", L"C:escaped.txt", L"c:\\escaped.txt"}) {
        // The compressor takes such names as they are, so the refusal has to come from the
        // extractor. The first entry is an ordinary one, which must not make the whole extraction
        // count as done.
        ASSERT_TRUE(Compress(Path(L"outside\\hostile.cab"), {{L"harmless.txt", "ok"}, {name, "evil"}}))
            << testing::PrintToString(CString(name)) << testing::PrintToString(m_error);
        for (const bool inMemory : {false, true}) {
            EXPECT_FALSE(Extract(Path(L"outside\\hostile.cab"), Path(L"outside\\target"), nullptr, inMemory))
                << testing::PrintToString(CString(name));
            EXPECT_EQ(m_error, L"Invalid CAB file: a stored file name would leave the target folder");
        }
        // One level up from outside/target is outside, two levels up is the scratch folder, and a
        // leading slash would lead to the root; the file must be in none of them.
        EXPECT_FALSE(fs::exists(m_folder.Native("outside/escaped.txt")));
        EXPECT_FALSE(fs::exists(m_folder.Native("escaped.txt")));
        EXPECT_FALSE(fs::exists("/escaped.txt"));
        // The same for memory files, where a resolved path would show as a file name that begins
        // like this.
        EXPECT_FALSE(m_memory.FindFileByPrefix(CString(m_folder.Path(L"outside\\escaped").c_str())));
    }
}

TEST_F(CabinetEngineTest, ALinkInTheTargetIsNeverFollowedOut)
{
    m_folder.MakeFolder("outside");
    m_folder.MakeFolder("target");
    m_folder.WriteFile("outside/secret", "keep");
    fs::create_directory_symlink(m_folder.Native("outside"), m_folder.Native("target/away"));
    fs::create_symlink(m_folder.Native("outside/secret"), m_folder.Native("target/xml"));
    // The first name would overwrite an existing file through the linked folder, the second would
    // create a new one there, and the third is itself a link to a file.
    for (const wchar_t* name : {L"away\\secret", L"away\\new.txt", L"xml"}) {
        ASSERT_TRUE(Compress(Path(L"a.cab"), {{name, "overwritten"}})) << testing::PrintToString(m_error);
        EXPECT_FALSE(Extract(Path(L"a.cab"), Path(L"target"))) << testing::PrintToString(CString(name));
        EXPECT_EQ(m_error, L"A link in the target folder would lead the extraction out of it");
        // The content is checked beside the error, since a file could have been changed before the
        // refusal was reported.
        EXPECT_EQ(m_folder.ReadFile("outside/secret"), "keep");
        EXPECT_FALSE(fs::exists(m_folder.Native("outside/new.txt")));
    }
}

TEST_F(CabinetEngineTest, AFileThatCannotBeWrittenIsReportedWithItsErrorNumber)
{
    ASSERT_TRUE(Compress(Path(L"a.cab"), {{L"taken\\file.txt", "x"}})) << testing::PrintToString(m_error);
    m_folder.MakeFolder("out");
    // The entry needs taken to be a folder, and a file of that name already stands there.
    m_folder.WriteFile("out/taken", "a file where the folder should be");
    EXPECT_FALSE(Extract(Path(L"a.cab"), Path(L"out")));
    // Only the beginning is compared; which error number follows, and with what text, is left
    // open.
    EXPECT_EQ(m_error.Find(L"Failure writing to target file\nError "), 0) << testing::PrintToString(m_error);
}
