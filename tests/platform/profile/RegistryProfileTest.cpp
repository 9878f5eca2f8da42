/*
 * Exercises CRegistryProfile against a real XML file in a scratch folder, which VANTOR_HOME points
 * at for the length of each test. Values go in through the profile object and are checked either
 * through a profile or by parsing the file itself, because the two may differ for a while: a
 * change is readable at once but reaches the file with Flush, after ProfileStore::kFlushDelay, or
 * when the last profile on that file goes. Tests that look at the file therefore flush, wait or
 * end the object first. Later tests bring in further profiles, threads and forked processes as
 * rival writers and check that no entry is lost.
 */
#include "platform/profile/ProfileXml.h"
#include "platform/profile/RegistryProfile.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ThreadSanitizer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

// A file that can't be opened reads as an empty string, so the tests that poll or compare contents
// need no separate check that the file exists.
std::string ReadProfileFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // The stream would not create missing folders, and a test may put a file in place before the
    // profile has written anything.
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed by the end of the statement and the
    // next read sees the whole text. Earlier contents are cut off.
    std::ofstream(path, std::ios::binary) << text;
}

// Returns an AssertionResult rather than a bool so that a failing EXPECT_TRUE prints both the text
// searched and the part not found in it.
testing::AssertionResult Mentions(const std::string& text, const std::string& part)
{
    if (text.find(part) != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << '"' << text << "\" does not mention \"" << part << '"';
}

// The order of the members matters. The folder must exist before the environment can name it, and
// the environment must be set before Open runs for m_profile. Destruction goes the other way
// round, so the profile can still write what waits while its folder and the variable are there.
class RegistryProfileTest : public testing::Test {
protected:
    std::filesystem::path File(const char* suffix = "") const
    {
        // The suffix goes after the whole file name, so ".bad" gives TestApp.xml.bad, the name
        // under which a damaged file is kept.
        return m_folder.Path() / "TestCompany" / (std::string("TestApp.xml") + suffix);
    }

    // Each call makes a separate object on the same file as m_profile. Tests use it as a second
    // writer, or as a reader that did not make the writes itself.
    static CRegistryProfile Open() { return CRegistryProfile(L"TestCompany", L"TestApp"); }

    const ScratchFolder m_folder;
    const ScopedEnvironment m_environment{{"VANTOR_HOME", m_folder.Path().c_str()}};
    CRegistryProfile m_profile = Open();
};

// Every writer puts its own 100 entries into one section at the same time as the other.
bool WriteHundred(CRegistryProfile& profile, const std::wstring& writer)
{
    // The call stands to the left of the && so that it runs even after an earlier failure; the
    // other way round, the first failed write would skip the rest. Entries are named by writer and
    // number, such as parent0 to parent99, so two writers never share one.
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
    // GetProfileInt gives an unsigned number, so a default of -1 has to be cast back before it can
    // be compared.
    EXPECT_EQ(static_cast<int>(m_profile.GetProfileInt(L"Options", L"Language", -1)), -1);
    // A null section is harmless when reading and gives the default, whereas a write with one is
    // an error.
    EXPECT_EQ(m_profile.GetProfileString(nullptr, L"Language", L"English"), L"English");
    // Reading alone must not create the file.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// No conversion takes place between the two types. Text "12" read as a number gives the default 7,
// and the number 110 read as text gives "default". An empty text counts as a value, so it comes
// back as "" and not as the default.
TEST_F(RegistryProfileTest, ValuesKeepTheTypeTheyWereWrittenWith)
{
    const struct {
        LPCTSTR entry;
        // Null here means the entry is written as a number, taken from the next field.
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
    // Read through a second object, so the result does not hang on anything only the writing
    // object knows.
    const CRegistryProfile reopened = Open();
    for (const auto& c : cases) {
        EXPECT_EQ(reopened.GetProfileString(L"Options", c.entry, L"default"), c.asText) << c.entry;
        EXPECT_EQ(static_cast<int>(reopened.GetProfileInt(L"Options", c.entry, 7)), c.asNumber) << c.entry;
    }
}

// An entry holds one value of one type. Once "six" replaces 6, the number read falls back to its
// default 1; once 2 replaces "six", the text read falls back to "none".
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
    EXPECT_TRUE(m_profile.Flush());
    // The file is parsed instead of asking the profile, which would find the entry under either
    // spelling. The second write changes the value to German but leaves the names as Options and
    // Language.
    const ProfileSections expected = {{L"Options", {{L"Language", L"German"}}}};
    EXPECT_EQ(ParseProfileXml(ReadProfileFile(File())), expected);
}

// Deleting A must leave its neighbour B, and deleting the section Options must leave the section
// Other.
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

    // Three ways of having nothing to delete: an entry that its section never had, an entry that
    // went with its section, and the section itself. Each fails with ERROR_FILE_NOT_FOUND, and the
    // entry that does exist stays.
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

// The texts are those a careless XML writer would lose: markup characters in names and values,
// line breaks and outer blanks, characters beyond the 16-bit range, an empty entry name, and a
// control character that XML 1.0 does not allow in a document.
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
    // This first read happens before the other object writes, so a profile that kept its first
    // view of the file would fail at the next one.
    EXPECT_EQ(m_profile.GetProfileInt(L"GotIt", L"5823", 0), 0u);
    EXPECT_TRUE(other.WriteProfileInt(L"GotIt", L"5823", 1));
    EXPECT_EQ(m_profile.GetProfileInt(L"GotIt", L"5823", 0), 1u);
    // Same length, same moment: only the contents tell the two files apart.
    EXPECT_TRUE(other.WriteProfileInt(L"GotIt", L"5823", 2));
    EXPECT_EQ(m_profile.GetProfileInt(L"GotIt", L"5823", 0), 2u);
    // Now the first object writes after the other. Both entries must be there afterwards, which
    // shows that a write does not put back an older view of the section.
    EXPECT_TRUE(m_profile.WriteProfileInt(L"GotIt", L"42", 1));
    EXPECT_EQ(other.GetProfileInt(L"GotIt", L"5823", 0), 2u);
    EXPECT_EQ(other.GetProfileInt(L"GotIt", L"42", 0), 1u);
}

TEST_F(RegistryProfileTest, RewritingTheSameValueLeavesTheFileAlone)
{
    EXPECT_TRUE(m_profile.WriteProfileString(L"Recent Files", L"DataFile0", L"a.plorx8"));
    EXPECT_TRUE(m_profile.Flush());
    struct stat before {};
    ASSERT_EQ(stat(File().c_str(), &before), 0);
    EXPECT_TRUE(m_profile.WriteProfileString(L"Recent Files", L"DataFile0", L"a.plorx8"));
    EXPECT_TRUE(m_profile.Flush());
    struct stat after {};
    ASSERT_EQ(stat(File().c_str(), &after), 0);
    // A replaced file is a new one renamed onto the name and has another inode number. The same
    // number before and after means that the second Flush did not replace it.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

// Damage is handled in two steps. Reads and writes leave the damaged file where it is, with reads
// giving defaults; the flush then moves it aside and writes a new file with just the changes made
// since.
TEST_F(RegistryProfileTest, DamagedFileIsReportedAndKeptAsideNotOverwritten)
{
    // Cut off in the middle of an attribute, as a half-written file would be. The readable
    // beginning is not used: Language gives the default, not "Fren".
    const std::string damaged = "<profile><section name=\"Options\"><text name=\"Language\" value=\"Fren";
    WriteFile(File(), damaged);
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_profile.GetProfileString(L"Options", L"Language", L"English"), L"English");
    EXPECT_TRUE(Mentions(testing::internal::GetCapturedStderr(), File().string() + " is damaged"));
    EXPECT_EQ(ReadProfileFile(File()), damaged);

    EXPECT_TRUE(m_profile.WriteProfileInt(L"Options", L"FontSize", 110));
    // The write was accepted but still waits, so the damaged file is untouched until the flush
    // below.
    EXPECT_EQ(ReadProfileFile(File()), damaged);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(m_profile.Flush());
    EXPECT_TRUE(Mentions(testing::internal::GetCapturedStderr(), "kept as " + File(".bad").string()));
    EXPECT_EQ(ReadProfileFile(File(".bad")), damaged);
    EXPECT_EQ(ParseProfileXml(ReadProfileFile(File())), (ProfileSections{{L"Options", {{L"FontSize", 110}}}}));

    // A second damaged file must not overwrite the first one kept, so it goes to TestApp.xml.bad2
    // while TestApp.xml.bad keeps its contents.
    WriteFile(File(), "second damage");
    EXPECT_TRUE(m_profile.WriteProfileInt(L"Options", L"FontSize", 120));
    EXPECT_TRUE(m_profile.Flush());
    EXPECT_EQ(ReadProfileFile(File(".bad")), damaged);
    EXPECT_EQ(ReadProfileFile(File(".bad2")), "second damage");
    EXPECT_EQ(m_profile.GetProfileInt(L"Options", L"FontSize", 100), 120u);
}

TEST_F(RegistryProfileTest, WritesThatCannotBeMadeAreErrors)
{
    EXPECT_FALSE(m_profile.WriteProfileString(nullptr, L"Language", L"French"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // Unlike WriteProfileString, where a null entry deletes the section, WriteProfileInt takes a
    // null entry as an invalid parameter.
    EXPECT_FALSE(m_profile.WriteProfileInt(L"Options", nullptr, 1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // A plain file takes the folder's name, so the folder can't be made. The error has to come
    // from the write itself and not from a later flush, when the caller could no longer be told.
    WriteFile(m_folder.Path() / "TestCompany", "a file where the folder belongs");
    // Clears the error left by the calls above, so that the code checked below comes from this
    // write.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(m_profile.WriteProfileString(L"Options", L"Language", L"French"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // A write that failed must not be readable either.
    EXPECT_EQ(m_profile.GetProfileString(L"Options", L"Language", L"English"), L"English");
}

// How often the file named in a folder is replaced: each replacement is a rename onto its name. Events
// left unread may be merged with the next like them, so the count must be taken as they come.
class Replacements {
public:
    // The watch is on the folder because a watch on the file would follow the old inode and miss
    // what is renamed onto the name later. The folder has to exist before it can be watched.
    explicit Replacements(const std::filesystem::path& file)
        : m_name(file.filename()), m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        std::filesystem::create_directories(file.parent_path());
        EXPECT_GE(inotify_add_watch(m_watch, file.parent_path().c_str(), IN_MOVED_TO), 0);
    }
    ~Replacements() { close(m_watch); }

    // Empties the queue and returns the total since construction, not since the last call. The
    // descriptor is non-blocking, so read fails once nothing is left and the loop ends.
    int Count()
    {
        // The events are read in place through a cast pointer, so the buffer needs their
        // alignment.
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t length; (length = read(m_watch, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Other files renamed within the folder are reported too, so the name is compared.
                // An event with len 0 carries no name to look at.
                m_count += event->len > 0 && m_name == event->name;
                // Events vary in length: the fixed part is followed by len bytes of padded name,
                // and the next event starts right after them.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    const std::string m_name;
    const int m_watch;
    int m_count = 0;
};

TEST_F(RegistryProfileTest, AHundredWritesReplaceTheFileOnceASecondAtMost)
{
    Replacements replacements(File());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(m_profile.WriteProfileInt(L"Bar State", std::to_wstring(i).c_str(), i));
        // Called for its side effect of emptying the queue; the total is taken at the end.
        replacements.Count();
    }
    EXPECT_TRUE(m_profile.Flush());
    // Whole seconds, rounded down. If the run takes 0.3 seconds, one replacement is allowed; with
    // 2.4 seconds, three are.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    // The flush a second after the first change may have come before the one asked for.
    EXPECT_LE(replacements.Count(), 1 + seconds.count());
    const std::optional<ProfileSections> written = ParseProfileXml(ReadProfileFile(File()));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->at(L"Bar State").size(), 100u);
}

TEST_F(RegistryProfileTest, AWriteIsReadAtOnceAndReachesTheFileWithinTheDelay)
{
    WriteFile(File(), FormatProfileXml({{L"Options", {{L"Language", L"English"}}}}));
    EXPECT_TRUE(m_profile.WriteProfileString(L"Options", L"Language", L"German"));
    EXPECT_EQ(m_profile.GetProfileString(L"Options", L"Language"), L"German");
    // This temporary profile goes at the end of the statement, but m_profile still holds the same
    // file, so nothing is written yet and the file below still says English.
    EXPECT_EQ(Open().GetProfileString(L"Options", L"Language"), L"German");
    EXPECT_EQ(ParseProfileXml(ReadProfileFile(File())), (ProfileSections{{L"Options", {{L"Language", L"English"}}}}));

    // The writer's thread runs after the delay; a loaded machine may hold it back a while longer.
    const ProfileSections written{{L"Options", {{L"Language", L"German"}}}};
    // Nothing is flushed here by hand. After the delay the file is polled for up to ten seconds,
    // so a fast machine is done early and a slow one does not fail.
    std::this_thread::sleep_for(ProfileStore::kFlushDelay);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ParseProfileXml(ReadProfileFile(File())) != written && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ParseProfileXml(ReadProfileFile(File())), written);
}

// Waiting changes must give the same file as if each had been written separately. In the second
// case Language is deleted, so the next write sets the spelling LANGUAGE, and the write to
// "language" after it changes only the value to Dutch.
TEST_F(RegistryProfileTest, ABatchOfChangesEndsAsTheChangesMadeOneByOne)
{
    struct Write {
        LPCTSTR section;
        LPCTSTR entry;
        LPCTSTR value;
    };
    const struct {
        const char* name;
        std::vector<Write> writes;
        ProfileSections expected;
    } cases[] = {
        {"a value again", {{L"Options", L"Language", L"French"}, {L"OPTIONS", L"LANGUAGE", L"German"}},
         {{L"Options", {{L"Language", L"German"}}}}},
        {"deleted and made again",
         {{L"Options", L"Language", nullptr}, {L"Options", L"LANGUAGE", L"German"}, {L"Options", L"language", L"Dutch"}},
         {{L"Options", {{L"LANGUAGE", L"Dutch"}}}}},
        {"made and deleted", {{L"Options", L"Size", L"1"}, {L"Options", L"Size", nullptr}},
         {{L"Options", {{L"Language", L"English"}}}}},
        {"section deleted between",
         {{L"Options", L"Size", L"1"}, {L"options", nullptr, nullptr}, {L"Options", L"Size", L"2"}},
         {{L"Options", {{L"Size", L"2"}}}}},
    };
    for (const auto& c : cases) {
        // Each case starts from a file with the one entry Language. The flush at the end of the
        // round before left no change waiting that could mix into this one.
        WriteFile(File(), FormatProfileXml({{L"Options", {{L"Language", L"English"}}}}));
        for (const Write& write : c.writes)
            EXPECT_TRUE(m_profile.WriteProfileString(write.section, write.entry, write.value)) << c.name;
        EXPECT_TRUE(m_profile.Flush());
        EXPECT_EQ(ParseProfileXml(ReadProfileFile(File())), c.expected) << c.name;
    }
}

// What waits is a change to one entry, not a copy of the whole file. It is laid over whatever the
// file holds by then, both when reading and when flushing: FontSize 120 and the GotIt section come
// from the file, Language from the waiting change.
TEST_F(RegistryProfileTest, ChangesOfOtherEntriesWrittenMeanwhileByAnotherProcessStay)
{
    EXPECT_TRUE(m_profile.WriteProfileString(L"Options", L"Language", L"German"));
    // Another process's write, made while this one's waits.
    WriteFile(File(), FormatProfileXml({{L"Options", {{L"FontSize", 120}}}, {L"GotIt", {{L"5823", 1}}}}));
    EXPECT_EQ(m_profile.GetProfileInt(L"GotIt", L"5823", 0), 1u);
    EXPECT_EQ(m_profile.GetProfileString(L"Options", L"Language"), L"German");
    EXPECT_TRUE(m_profile.Flush());
    EXPECT_EQ(ParseProfileXml(ReadProfileFile(File())),
              (ProfileSections{{L"Options", {{L"FontSize", 120}, {L"Language", L"German"}}}, {L"GotIt", {{L"5823", 1}}}}));
}

TEST_F(RegistryProfileTest, TheLastProfileObjectOnAFileWritesWhatWaitsAsItGoes)
{
    // A file of its own, because m_profile stays open on TestApp.xml and an object on that file
    // would not be the last one.
    const std::filesystem::path file = m_folder.Path() / "TestCompany" / "Ending.xml";
    {
        CRegistryProfile ending(L"TestCompany", L"Ending");
        EXPECT_TRUE(ending.WriteProfileInt(L"Options", L"FontSize", 110));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(ParseProfileXml(ReadProfileFile(file)), (ProfileSections{{L"Options", {{L"FontSize", 110}}}}));
}

// A process that writes and dies: what it wrote is in the file once the delay has passed, and the file is
// whole either way.
class RegistryProfileCrashTest : public RegistryProfileTest, public testing::WithParamInterface<bool> {};

TEST_P(RegistryProfileCrashTest, AProcessKilledAfterAWriteLosesAtMostTheLastSecond)
{
    if (test::kThreadChecked)
        GTEST_SKIP() << "the thread checks do not follow a fork of a process with threads";
    const bool waited = GetParam();
    // The old value is on disk first, so the early death has a whole file to leave behind: English
    // if the child dies at once, German if it waits.
    WriteFile(File(), FormatProfileXml({{L"Options", {{L"Language", L"English"}}}}));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CRegistryProfile own = Open();
        // The child reports through its exit code, since a failed expectation in it would not
        // reach the parent's results.
        const bool written = own.WriteProfileString(L"Options", L"Language", L"German");
        // The store writes by itself once the delay has passed; a loaded machine's disk may take
        // seconds more, which the child waits out before it dies.
        const auto deadline = std::chrono::steady_clock::now() + ProfileStore::kFlushDelay + std::chrono::seconds(20);
        // Without waiting, the condition is false from the start and the child dies well within
        // the delay.
        while (waited && ReadProfileFile(File()).find("German") == std::string::npos
               && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // _exit runs no destructors, so the profile gets no chance to write what waits as it goes.
        // A normal return would do so and hide the loss the test is about.
        _exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ParseProfileXml(ReadProfileFile(File())),
              (ProfileSections{{L"Options", {{L"Language", waited ? L"German" : L"English"}}}}));
}

INSTANTIATE_TEST_SUITE_P(Kill, RegistryProfileCrashTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AfterTheDelay" : "AtOnce";
                         });

// Four writers with profiles of their own each check every value through the shared m_profile
// right after writing it, while another thread keeps flushing. A flush must leave no moment in
// which a change is neither waiting nor in the file, or the read gives -1.
TEST_F(RegistryProfileTest, ThreadsWritingAndFlushingSideBySideSeeTheirValuesAndLoseNone)
{
    constexpr int writers = 4;
    constexpr int entries = 200;
    // Atomic because the flusher reads it while the main thread changes it.
    std::atomic<bool> writing = true;
    std::thread flusher([this, &writing] {
        while (writing)
            EXPECT_TRUE(m_profile.Flush());
    });
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer) {
        threads.emplace_back([this, writer] {
            CRegistryProfile own = Open();
            for (int i = 0; i < entries; ++i) {
                // Names such as 2-17 are unique to a writer, so the section must end with exactly
                // 4 * 200 = 800 entries.
                const std::wstring entry = std::to_wstring(writer) + L"-" + std::to_wstring(i);
                EXPECT_TRUE(own.WriteProfileInt(L"Race", entry.c_str(), i));
                EXPECT_EQ(static_cast<int>(m_profile.GetProfileInt(L"Race", entry.c_str(), -1)), i);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Cleared only after the writers are joined, so that flushing goes on throughout their work;
    // the flusher's loop ends on this flag, and joining it earlier would never return.
    writing = false;
    flusher.join();
    EXPECT_TRUE(m_profile.Flush());
    const std::optional<ProfileSections> written = ParseProfileXml(ReadProfileFile(File()));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->at(L"Race").size(), static_cast<std::size_t>(writers * entries));
}

enum class Writers { TwoProcesses, TwoThreadsWithOwnProfiles, TwoThreadsSharingAProfile };

// GoogleTest finds this function by the argument's type, and PrintToStringParamName makes the test
// names from its output. The texts must therefore stay distinct and be made of letters, digits and
// underscores.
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
        if (test::kThreadChecked)
            GTEST_SKIP() << "the thread checks do not follow a fork of a process with threads";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CRegistryProfile own = Open();
            // The child must flush by itself, as _exit skips the destructor that would otherwise
            // write its waiting entries.
            _exit(WriteHundred(own, L"child") && own.Flush() ? 0 : 1);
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
        // The thread holds a reference to own, so it must end before own goes out of scope.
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
    // Puts the last changes into the file before the folder is listed.
    EXPECT_TRUE(m_profile.Flush());
    std::set<std::string> left;
    for (const auto& item : std::filesystem::directory_iterator(File().parent_path()))
        left.insert(item.path().filename().string());
    // Besides the profile just its lock file may remain: a leftover temporary file or a .bad copy
    // would mean that one writer had disturbed another.
    EXPECT_EQ(left, (std::set<std::string>{"TestApp.xml", "TestApp.xml.lock"}));
}

INSTANTIATE_TEST_SUITE_P(Writers, RegistryProfileWritersTest,
                         testing::Values(Writers::TwoProcesses, Writers::TwoThreadsWithOwnProfiles,
                                         Writers::TwoThreadsSharingAProfile),
                         testing::PrintToStringParamName());
