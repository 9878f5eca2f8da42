// The upgrade package's download against the HTTPS test server: signed by the test with openssl's
// Ed25519 keys, served beside its detached signature, extracted only when the signature verifies.

#include "sharing/client/VantorInstallPackage.h"

#include "controls/ControlMessages.h"
#include "foundation/cabinet/UtilCabinetCompress.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/NativePath.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kHost[] = "files.school.example";
constexpr wchar_t kPackagePhrase[] = L"package phrase";
constexpr char kProgram[] = "vantor";

// The tests build native paths while the package code takes and reports Windows ones, so both the
// arguments and the expected starts pass through this conversion.
CString NativeToProgram(const std::filesystem::path& path)
{
    return CString(WindowsPathFromNative(path.string()).c_str());
}

std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// openssl with the arguments, its complaints dropped.
bool Openssl(const std::string& command)
{
    // Only an exit status of 0 counts as success. The redirection relies on a POSIX shell, and
    // paths go into the command as they stand.
    return std::system(("openssl " + command + " 2>/dev/null").c_str()) == 0;
}

// The starts the download asked for.
struct Start {
    CString program;
    CString folder;
};
// Global because RecordStart is handed over as a plain function pointer, which can carry no state.
// SetUp clears it for each test.
std::vector<Start> g_starts;

// Takes the place of launching a program: it notes both arguments and reports success, so no
// process is started by these tests.
bool RecordStart(const CString& program, const CString& folder)
{
    g_starts.push_back({program, folder});
    return true;
}

// The progress window's stand-in: the texts posted to it, taken as the test's thread serves them.
class ProgressWindow {
public:
    ProgressWindow()
        : m_script([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_APP_HELP_SET_TEXT)
                return std::nullopt;
            // The posted message carries ownership of the string in wParam. Taking it into a
            // unique_ptr first frees it on every way out of the handler.
            const std::unique_ptr<CString> text(reinterpret_cast<CString*>(wParam));
            EXPECT_EQ(lParam, 1);
            m_texts.push_back(*text);
            return 0;
        })
        , m_window(m_script.Create())
    {
    }
    ~ProgressWindow() { DestroyWindow(m_window); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    HWND Handle() const { return m_window; }
    // Posted texts reach the script only when this thread serves its queue, so the queue is pumped
    // before the texts are handed over and cleared.
    std::vector<CString> Take()
    {
        PumpUntilIdle();
        return std::exchange(m_texts, {});
    }

private:
    // The order of these members matters: the script's handler writes to m_texts, and m_window is
    // initialized by a call on m_script, so both must be built before the window.
    std::vector<CString> m_texts;
    ScriptedWindow m_script;
    HWND m_window;
};

class InstallPackageTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_starts.clear();
        SKIP_UNLESS_NET_SERVERS_RUN("ssl", "python3");
        // The skip comes before the server is made and the keys are generated, so without the tool
        // the test body does not run and m_server stays null.
        if (!OutsideToolFound("openssl", "openssl"))
            GTEST_SKIP() << "no openssl";
        m_server = std::make_unique<HttpsTestServer>(kHost, NetTestCertificates::Get()->serverBoth);
        // Two independent key pairs are made, but only the public half of "signing" goes into the
        // settings. A signature by "other" is therefore well formed and still has to be refused.
        ASSERT_TRUE(Openssl("genpkey -algorithm ed25519 -out " + Key("signing").string()));
        ASSERT_TRUE(Openssl("genpkey -algorithm ed25519 -out " + Key("other").string()));
        ASSERT_TRUE(Openssl("pkey -in " + Key("signing").string() + " -pubout -out " + Key("public").string()));
        m_settings = {CString(kHost), CString(ReadWhole(Key("public")).c_str())};
        std::ofstream(m_keys.Path() / kProgram) << "new program";
        std::ofstream(m_keys.Path() / "notes.txt") << "what is new";
        // The package is written straight to the file the server answers with. Its phrase is the
        // one Download puts into the record, and the two must agree for the extraction.
        CUtilCabinetCompress cabinet(NativeToProgram(Served("upgrade.cab")), kPackagePhrase, false, true, nullptr);
        ASSERT_TRUE(cabinet.AddFile(NativeToProgram(m_keys.Path() / kProgram), CString(), true));
        ASSERT_TRUE(cabinet.AddFile(NativeToProgram(m_keys.Path() / "notes.txt"), CString(), true));
        // The cabinet must be closed before Sign runs, because the signature covers the finished
        // file. SetUp does not sign; each test picks the key.
        ASSERT_TRUE(cabinet.CloseCabinet());
    }

    std::filesystem::path Key(const std::string& name) const { return m_keys.Path() / (name + ".pem"); }
    // The file the server answers /page/NAME with.
    std::filesystem::path Served(const std::string& name) const { return m_server->Folder() / ("page-" + name); }
    // Writes the detached signature beside the package under the same name plus ".sig". A failed
    // ASSERT here leaves only this function, so the caller goes on and fails at its own
    // expectations.
    void Sign(const std::string& key) const
    {
        ASSERT_TRUE(Openssl("pkeyutl -sign -rawin -inkey " + Key(key).string() + " -in " + Served("upgrade.cab").string()
            + " -out " + Served("upgrade.cab.sig").string()));
    }
    std::filesystem::path Upgrade() const { return m_installation.Path() / "Upgrade"; }
    CVantorPackageResult Download(
        const CString& link, const CVantorUpgradeSettings& settings, bool cancelled = false, HWND progress = nullptr)
    {
        // The record is counted by reference, so it is made with new and given up with Release,
        // not deleted. The AddRef keeps it alive across the download call.
        auto* const record = new CVantorInstallVersionData(link, kPackagePhrase);
        record->AddRef();
        record->cancel = cancelled;
        record->progressWindow = progress;
        const CVantorPackageResult result =
            DownloadInstallPackage(*record, settings, NativeToProgram(m_installation.Path() / kProgram), &RecordStart);
        record->Release();
        return result;
    }
    // A missing folder gives the same empty list as an empty one. The names are sorted because
    // directory iteration has no fixed order.
    std::vector<std::string> UpgradeFiles() const
    {
        std::vector<std::string> names;
        if (std::filesystem::exists(Upgrade()))
            for (const auto& entry : std::filesystem::directory_iterator(Upgrade()))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder m_keys;
    ScratchFolder m_installation;
    std::unique_ptr<HttpsTestServer> m_server;
    CVantorUpgradeSettings m_settings;
};

TEST_F(InstallPackageTest, ASignedPackageIsExtractedIntoUpgradeAndItsProgramStarted)
{
    Sign("signing");
    EXPECT_EQ(Download(L"files.school.example/page/upgrade.cab", m_settings), CVantorPackageResult::kStarted);
    EXPECT_EQ(UpgradeFiles(), (std::vector<std::string>{"notes.txt", kProgram})) << "the package and signature are gone";
    EXPECT_EQ(ReadWhole(Upgrade() / kProgram), "new program");
    // Counted before the second download below, which starts the program again and would make it
    // two.
    ASSERT_EQ(g_starts.size(), 1u);
    EXPECT_EQ(g_starts[0].program, NativeToProgram(Upgrade() / kProgram));
    // The folder is reported with a trailing backslash, while the program's path is compared as it
    // is.
    EXPECT_EQ(g_starts[0].folder, NativeToProgram(Upgrade()) + L"\\");
    // A link with its scheme is the same.
    EXPECT_EQ(Download(L"https://files.school.example/page/upgrade.cab", m_settings), CVantorPackageResult::kStarted);
}

TEST_F(InstallPackageTest, APackageThatFailsAnyCheckIsNeitherExtractedNorStarted)
{
    // The package is served with a signature of the wrong key throughout, so a case that slipped
    // past its own check would still show a different result from the expected one.
    Sign("other");
    CVantorUpgradeSettings noKey = m_settings;
    noKey.publicKey.Empty();
    CVantorUpgradeSettings noHost = m_settings;
    noHost.host.Empty();
    const struct {
        const char* name;
        CString link;
        // A reference, so m_settings, noKey and noHost have to outlive the table.
        const CVantorUpgradeSettings& settings;
        CVantorPackageResult result;
        // Tells whether the server may see a request. Refused links and a lacking key are settled
        // before any traffic; a bad signature and a file that is not served show only after it.
        bool requested;
    } cases[] = {
        {"signed with another key", L"files.school.example/page/upgrade.cab", m_settings, CVantorPackageResult::kBadSignature, true},
        {"another host", L"downloads.example/page/upgrade.cab", m_settings, CVantorPackageResult::kRefusedLink, false},
        {"a file name ..", L"files.school.example/page/..", m_settings, CVantorPackageResult::kRefusedLink, false},
        {"a file name with a backslash", L"files.school.example/page/a\\..\\b", m_settings, CVantorPackageResult::kRefusedLink, false},
        {"no file name", L"files.school.example/page/", m_settings, CVantorPackageResult::kRefusedLink, false},
        {"no path", L"files.school.example", m_settings, CVantorPackageResult::kRefusedLink, false},
        {"an http link", L"http://files.school.example/page/upgrade.cab", m_settings, CVantorPackageResult::kRefusedLink, false},
        {"no upgrade host set", L"files.school.example/page/upgrade.cab", noHost, CVantorPackageResult::kRefusedLink, false},
        {"no key set", L"files.school.example/page/upgrade.cab", noKey, CVantorPackageResult::kNoKey, false},
        {"not served", L"files.school.example/page/missing.cab", m_settings, CVantorPackageResult::kDownloadFailed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The request log is removed before each case, so an entry found afterwards comes from
        // this case alone.
        std::filesystem::remove(m_server->Folder() / "requests");
        EXPECT_EQ(Download(c.link, c.settings), c.result);
        EXPECT_EQ(UpgradeFiles(), std::vector<std::string>{}) << "nothing extracted, no package left";
        EXPECT_EQ(m_server->Read("requests").empty(), !c.requested);
    }
    EXPECT_TRUE(g_starts.empty());
}

TEST_F(InstallPackageTest, APackageChangedAfterItWasSignedIsRefused)
{
    Sign("signing");
    // Appends one byte after signing. The bytes that were signed are all still there, but the
    // signature is checked over the whole file and so no longer fits.
    std::ofstream(Served("upgrade.cab"), std::ios::binary | std::ios::app) << "x";
    EXPECT_EQ(Download(L"files.school.example/page/upgrade.cab", m_settings), CVantorPackageResult::kBadSignature);
    EXPECT_EQ(UpgradeFiles(), std::vector<std::string>{});
    EXPECT_TRUE(g_starts.empty());
}

TEST_F(InstallPackageTest, TheProgressOfALargePackageRisesInStepsOfFiveToAHundred)
{
    // 20u << 20 is 20,971,520 bytes, so one step of five percent is about one megabyte.
    constexpr std::size_t kSize = 20u << 20;
    std::string noise(kSize, '\0');
    // A fixed seed gives the same noise on each run. Noise barely compresses, so the package stays
    // about as large as the data; the top byte is used because the low bits of such a generator
    // repeat quickly.
    unsigned state = 12345;
    for (char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    std::ofstream(m_keys.Path() / "data.bin", std::ios::binary) << noise;
    {
        // Writes the larger package under the name that SetUp used. The block ends the cabinet
        // object before Sign reads the file.
        CUtilCabinetCompress cabinet(NativeToProgram(Served("upgrade.cab")), kPackagePhrase, false, true, nullptr);
        ASSERT_TRUE(cabinet.AddFile(NativeToProgram(m_keys.Path() / kProgram), CString(), true));
        ASSERT_TRUE(cabinet.AddFile(NativeToProgram(m_keys.Path() / "data.bin"), CString(), false));
        ASSERT_TRUE(cabinet.CloseCabinet());
    }
    Sign("signing");
    // The phrases must be loaded before the download makes its texts and before GetPhrase is
    // called below.
    CWinApp app(L"InstallPackageTest");
    test::EnglishVocabulary english(app);
    ProgressWindow window;
    EXPECT_EQ(Download(L"files.school.example/page/upgrade.cab", m_settings, false, window.Handle()),
        CVantorPackageResult::kStarted);
    std::vector<int> percentages;
    for (const CString& text : window.Take()) {
        const int dash = text.Find(GetPhrase(5465) + L" - ");
        ASSERT_GE(dash, 0);
        // The number starts after the phrase and the three characters of " - ". For a phrase of
        // length 11 found at 4 that is position 18; wcstol then stops at the percent sign.
        percentages.push_back(static_cast<int>(std::wcstol(static_cast<LPCTSTR>(text.Mid(dash + GetPhrase(5465).GetLength() + 3)), nullptr, 10)));
    }
    std::vector<int> steps;
    for (int step = 5; step <= 100; step += 5)
        steps.push_back(step);
    // Comparing whole lists also rules out a step that is left out, repeated or out of order.
    EXPECT_EQ(percentages, steps);
    EXPECT_EQ(std::filesystem::file_size(Upgrade() / "data.bin"), kSize);
}

TEST_F(InstallPackageTest, ACancelledDownloadStopsAndLeavesNoFile)
{
    Sign("signing");
    // The cancel flag is set before the download begins, so the call ends as a failed download
    // although the package and its signature are good.
    EXPECT_EQ(Download(L"files.school.example/page/upgrade.cab", m_settings, true), CVantorPackageResult::kDownloadFailed);
    EXPECT_EQ(UpgradeFiles(), std::vector<std::string>{});
    EXPECT_TRUE(g_starts.empty());
}

TEST(InstallDownloadProgressTest, ThePercentageHoldsForAnySizeAndIsZeroWhileTheTotalIsUnknown)
{
    // Sizes near ULLONG_MAX would overflow if multiplied by 100 first, and a total of 0 must not
    // be divided by. The result is rounded down: 1 of 3 gives 33, and one byte short of the
    // largest total gives 99.
    constexpr ULONGLONG kGigabyte = 1ull << 30;
    const struct {
        ULONGLONG done;
        ULONGLONG total;
        int percentage;
    } cases[] = {
        {5 * kGigabyte, 10 * kGigabyte, 50},
        {ULLONG_MAX - 1, ULLONG_MAX, 99},
        {ULLONG_MAX, ULLONG_MAX, 100},
        {12345, 0, 0},
        {0, 0, 0},
        {1, 3, 33},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadPercentage(c.done, c.total), c.percentage) << c.done << " of " << c.total;
}

TEST(InstallDownloadProgressTest, ATextGoesToTheWindowAtEveryFifthPercentUntilCancelled)
{
    CWinApp app(L"InstallDownloadProgressTest");
    test::EnglishVocabulary english(app);
    ProgressWindow window;
    auto* const record = new CVantorInstallVersionData(L"host/package.cab", L"");
    record->AddRef();
    record->progressWindow = window.Handle();
    constexpr ULONGLONG kTotal = 20ull << 20;
    EXPECT_TRUE(InstallDownloadProgress(0, 0, record));
    EXPECT_TRUE(window.Take().empty()) << "the first call posts nothing";
    int texts = 0;
    // Each call advances by 65,536 bytes, so the 20 MB take 320 steps and five percent takes 16 of
    // them. No call can therefore cross two thresholds.
    for (ULONGLONG done = 0; done <= kTotal; done += 64 << 10) {
        EXPECT_TRUE(InstallDownloadProgress(done, kTotal, record));
        for (const CString& text : window.Take()) {
            ++texts;
            CString expected;
            // The count of texts so far gives the expected percentage. The first text comes at
            // 1,048,576 bytes and must hold "5% (1.0/20.0MB)".
            expected.Format(L"%s - %d%% (%.1f/20.0MB)...", static_cast<LPCTSTR>(GetPhrase(5465)), texts * 5,
                static_cast<double>(done) / 1048576.0);
            // The text holds more than the expected part, so it is searched and not compared.
            EXPECT_GE(text.Find(expected), 0) << static_cast<const char*>(CStringA(text));
        }
    }
    EXPECT_EQ(texts, 20) << "5 to 100 in steps of 5";
    EXPECT_EQ(InstallProgressMarkup(7, 0, 0).Find(L"MB"), -1) << "no sizes while the total is unknown";
    record->cancel = true;
    // The return value is what stops a download: with cancel set, the callback answers false even
    // for finished sizes.
    EXPECT_FALSE(InstallDownloadProgress(kTotal, kTotal, record));
    record->Release();
}

}  // namespace
