/*
 * Drives real CUtilLog objects against a scratch folder and compares the bytes they leave there.
 * The fixture supplies the clock through m_now, so file names, row times and the change of day
 * come out as fixed text. A test builds a sink, which opens its file at once, writes through the
 * Write helper and compares the result with strings built by HeaderStart, HeaderEnd and Row.
 * Echoes and screenshots go to a window framework that registers itself globally and so must exist
 * before the sink that uses it. A forked child process plays the rival program that locks a log
 * file.
 */
#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogParam.h"
#include "foundation/log/UtilLogWindows.h"
#include "platform/mfc/files/File.h"
#include "platform/win/NativePath.h"
#include "platform/win/processes/Process.h"
#include "platform/win/processes/Thread.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <pwd.h>
#include <span>
#include <string>
#include <tuple>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Part of HeaderStart, so a header comparison also proves that these three UTF-8 bytes come first
// in the file.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// The window framework as the sinks see it: fixed theme colours, a main window that keeps the echoes
// posted to it, and screenshots written as small files.
class TestLogWindows : public CUtilLogWindows {
public:
    // Registration is global and lasts as long as the object. Tests declare it before their sink,
    // so the sink is destroyed while the framework is still registered.
    TestLogWindows() { SetLogWindows(this); }
    ~TestLogWindows() override { SetLogWindows(nullptr); }

    COLORREF GetThemeColor(int slot) const override
    {
        // Slot 1 is expected as the page background and slot 8 as the text colour; another slot
        // gives white and would fail the comparison. The three bytes differ on purpose: a COLORREF
        // keeps red in its lowest byte, so printing the raw number would give 563412 instead of
        // 123456.
        return slot == 1 ? RGB(0x12, 0x34, 0x56) : slot == 8 ? RGB(0xAB, 0xCD, 0xEF) : RGB(0xFF, 0xFF, 0xFF);
    }

    // Takes ownership of the text and keeps a copy, so the original is freed on return in both
    // outcomes. Without a main window nothing is kept and the sink is told so by false.
    bool PostEcho(std::unique_ptr<CString> richText) override
    {
        if (!m_hasMainWindow)
            return false;
        m_echoes.push_back(*richText);
        return true;
    }

    bool CaptureWindow(DWORD window, const CString& path) override
    {
        // Recorded before the outcome is decided, so a failed capture still counts as an attempt.
        m_captures.emplace_back(window, path);
        if (!m_captureWorks)
            return false;
        // The sink hands over a Windows path, which the standard stream can't open here until it
        // is converted.
        std::ofstream(*NativePathFromWindows(path), std::ios::binary) << "png";
        return true;
    }

    bool m_hasMainWindow = true;
    bool m_captureWorks = true;
    std::vector<CString> m_echoes;
    std::vector<std::pair<DWORD, CString>> m_captures;
};

// Keeps the reported paths in order, so a test can check both how often the sink reports and which
// file it names.
class RecordingNotify : public CUtilLogNotify {
public:
    void OnLogWritten(const CString& file) override { m_files.push_back(file); }

    std::vector<CString> m_files;
};

class UtilLogTest : public testing::Test {
protected:
    std::unique_ptr<CUtilLog> MakeLog(bool singleFile, bool echo = false, CUtilLogNotify* notify = nullptr,
                                      const CString& folder = L"Log\\")
    {
        // The clock captures this and reads m_now at the moment of the call, so a test moves time
        // for an existing sink by assigning m_now. The sink must therefore not outlive the
        // fixture.
        return std::make_unique<CUtilLog>(folder, echo, 2, notify, singleFile, [this] { return m_now; });
    }

    static bool Write(CUtilLog& log, int level, const CString& user, std::initializer_list<CUtilLogParam> parameters)
    {
        // The span points into the list's temporary array, which lives until the end of the
        // calling statement. An empty list becomes an empty span, which one test passes on
        // purpose.
        return log.WriteFormatted(level, user, std::span(parameters.begin(), parameters.size()));
    }

    // The Windows form of the path, as the sink reports it. ReadLog reaches the same file through
    // the folder helper with forward slashes.
    CString LogPath(std::wstring_view name) const { return m_folder.Path(L"home\\Log\\" + std::wstring(name)).c_str(); }
    std::string ReadLog(const std::string& name) const { return m_folder.ReadFile("home/Log/" + name); }
    std::vector<std::string> LogFolderNames() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder.Native("home/Log")))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared with fixed lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The row of an entry written at the test's time by this thread.
    static std::string Row(const std::string& rowClass, const std::string& user, const std::string& message)
    {
        // The time of day is fixed text, so this fits only entries written while m_now still says
        // 10:20:30.456; the date may differ. User and message go in as given, so callers pass them
        // already escaped.
        return "<tr class=\"" + rowClass + "\"><td class=\"time\">10:20:30.456</td><td class=\"user\">" + user
            + "</td><td class=\"time\">" + std::to_string(GetCurrentThreadId()) + "</td><td class=\"message\">"
            + message + "</td></tr>\r\n";
    }

    FileTestFolder m_folder;
    // The third member of SYSTEMTIME is the day of the week, so this reads as Friday, 15 March
    // 2024, 10:20:30.456.
    SYSTEMTIME m_now = {2024, 3, 5, 15, 10, 20, 30, 456};
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The header as far as the style, and what follows the style.
std::string HeaderStart(const std::string& date)
{
    return kByteOrderMark + "<html>\r\n<head>\r\n <title>Log File for " + date
        + "</title>\r\n <style type=\"text/css\">\r\n"
          "  table { border-collapse: collapse; width: 100%; font-family: Tahoma; font-size: 12px; }\r\n";
}

// Holds the process ID, which stays the same within a run. Headers for dates of equal length
// therefore have equal size, and the size tests build on that.
std::string HeaderEnd(const std::string& date)
{
    return "  </style>\r\n</head>\r\n<body>\r\n<table>\r\n<tr><td colspan=\"4\" class=\"title\">Log File for " + date
        + " (Process ID: " + std::to_string(GetCurrentProcessId())
        + ")<br /><br /></td></tr>\r\n"
          "<tr><td class=\"header\">Time</td><td class=\"header\">User</td><td class=\"header\">Thread ID</td>"
          "<td class=\"header\">Message</td></tr>\r\n";
}

TEST_F(UtilLogTest, ANewFileStartsWithTheMarkAndTheHeader)
{
    struct Case {
        const char* what;
        bool windows;
        const char* body;
    };
    const Case cases[] = {
        {"theme colours", true, "  body { background-color: #123456; color: #abcdef; }\r\n"},
        {"without the window framework", false, "  body { background-color: #ffffff; color: #000000; }\r\n"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TestLogWindows> windows = c.windows ? std::make_unique<TestLogWindows>() : nullptr;
        // No entry is written in this test: constructing the sink is enough to create the file
        // with its header.
        const std::unique_ptr<CUtilLog> log = MakeLog(true);
        EXPECT_EQ(log->GetCurrentFile(), LogPath(L"Log.htm")) << c.what;
        const std::string text = ReadLog("Log.htm");
        EXPECT_EQ(text.substr(0, HeaderStart("March 15, 2024").size()), HeaderStart("March 15, 2024")) << c.what;
        EXPECT_TRUE(Contains(text, "  tr.error { color: white; background-color: red; }\r\n")) << c.what;
        // Matching the end of the file shows that the body rule is the last one in the style and
        // that no row follows the header yet.
        EXPECT_TRUE(text.ends_with(std::string(c.body) + HeaderEnd("March 15, 2024"))) << c.what;
    }
}

TEST_F(UtilLogTest, EachLevelWritesItsRowClassWhileItsSwitchIsOn)
{
    struct Case {
        int level;
        const char* rowClass;
    };
    // Levels 0 and 3 share the class "info", so the class alone doesn't tell them apart. Their
    // switches are still separate, which the inner loop below checks.
    const Case cases[] = {{0, "info"}, {1, "error"}, {2, "warning"}, {3, "info"}, {4, "success"}, {5, "debug"}};
    for (const Case& c : cases) {
        const std::unique_ptr<CUtilLog> log = MakeLog(true);
        const std::string message = "level " + std::to_string(c.level);
        EXPECT_TRUE(Write(*log, c.level, L"u", {CString(message.c_str())})) << c.level;
        EXPECT_TRUE(ReadLog("Log.htm").ends_with(Row(c.rowClass, "u", message))) << c.level;

        log->SetLevelEnabled(c.level, false);
        EXPECT_FALSE(Write(*log, c.level, L"u", {L"switched off"})) << c.level;
        // With one level off, the five others must still write. This catches a sink that treats a
        // switch as a threshold or lets two levels share one.
        for (const Case& other : cases) {
            if (other.level != c.level) {
                EXPECT_TRUE(Write(*log, other.level, L"u", {L"still on"})) << c.level << " " << other.level;
            }
        }
        const std::string text = ReadLog("Log.htm");
        EXPECT_FALSE(Contains(text, "switched off")) << c.level;
        log->SetLevelEnabled(c.level, true);
        EXPECT_TRUE(Write(*log, c.level, L"u", {L"on again"})) << c.level;
        // The row stands at the end, after those of the other levels, so switching a level back on
        // continues the same file.
        EXPECT_TRUE(ReadLog("Log.htm").ends_with(Row(c.rowClass, "u", "on again"))) << c.level;
    }
}

TEST_F(UtilLogTest, LevelsOutsideTheSwitchesAndCallsWithoutParametersWriteNothing)
{
    const std::unique_ptr<CUtilLog> log = MakeLog(true);
    const std::string header = ReadLog("Log.htm");
    // The switches cover levels 0 to 5, so -1 and 6 are the nearest values outside on either side.
    EXPECT_FALSE(Write(*log, -1, L"u", {L"x"}));
    EXPECT_FALSE(Write(*log, 6, L"u", {L"x"}));
    // The result tells whether the level is on, not whether a row was written: an empty call
    // returns true here and false once level 3 is switched off, and the file keeps just its header
    // in both cases.
    EXPECT_TRUE(Write(*log, 3, L"u", {}));
    log->SetLevelEnabled(3, false);
    EXPECT_FALSE(Write(*log, 3, L"u", {}));
    EXPECT_EQ(ReadLog("Log.htm"), header);
}

TEST_F(UtilLogTest, TheTextsOfAnEntryCannotAddMarkup)
{
    const std::unique_ptr<CUtilLog> log = MakeLog(true);
    // User and parameters are escaped separately and the parameters are then joined with one
    // blank. A link passed in as text must stay text, unlike the links the sink makes itself for
    // screenshots.
    Write(*log, 1, L"<b>O'Neil</b>", {L"<script>alert(\"x\")</script>", L"a & b", L"<a href=\"http://x\">y</a>"});
    const std::string text = ReadLog("Log.htm");
    EXPECT_TRUE(text.ends_with(Row("error", "&lt;b&gt;O&#39;Neil&lt;/b&gt;",
                                   "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; a &amp; b "
                                   "&lt;a href=&quot;http://x&quot;&gt;y&lt;/a&gt;")));
    EXPECT_FALSE(Contains(text, "<script>"));
    EXPECT_FALSE(Contains(text, "<a "));
}

TEST_F(UtilLogTest, AnEmptyUserIsTheLoggedInUser)
{
    std::vector<char> buffer(16384);
    // The strings of the found entry point into buffer, so buffer has to live until pw_name has
    // been compared.
    passwd entry{};
    passwd* found = nullptr;
    ASSERT_EQ(getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found), 0);
    // getpwuid_r also returns 0 when the user has no entry and then leaves found null, so the
    // return value alone isn't enough.
    ASSERT_NE(found, nullptr);
    const std::unique_ptr<CUtilLog> log = MakeLog(true);
    Write(*log, 3, L"", {L"who"});
    EXPECT_TRUE(ReadLog("Log.htm").ends_with(Row("info", found->pw_name, "who")));
    Write(*log, 3, L"Remote \u00C9mile", {L"who"});
    // A user that is given is used as it stands, and the file is UTF-8: the one character U+00C9
    // becomes the two bytes C3 89.
    EXPECT_TRUE(ReadLog("Log.htm").ends_with(Row("info", "Remote \xC3\x89mile", "who")));
}

TEST_F(UtilLogTest, ScreenshotsAreLinkedBesideTheLog)
{
    struct Case {
        const char* what;
        bool windows;
        bool captureWorks;
        const CString folder;
        int captures;
        std::string message;
        std::vector<std::string> pictures;
    };
    const std::string link = "<a href=\"15-03-2024-10-20-30.png\">[View Screenshot...]</a>";
    // Both pictures are taken within the same second, so the second name gets " (2)". In the link
    // the blank and the brackets are percent-encoded as %20, %28 and %29, while the file on disk
    // keeps them as they are.
    const std::string second = "<a href=\"15-03-2024-10-20-30%20%282%29.png\">[View Screenshot...]</a>";
    // A link replaces the parameter's own text only if the capture succeeds; otherwise the text is
    // written as usual. The expected pictures are in sorted order, where the blank of " (2)" comes
    // before the full stop of ".png".
    const Case cases[] = {
        {"taken", true, true, L"Log\\", 2, "before " + link + " &lt;x&gt; " + second,
         {"15-03-2024-10-20-30 (2).png", "15-03-2024-10-20-30.png"}},
        {"capture failed", true, false, L"Log\\", 2, "before shot one &lt;x&gt; shot two", {}},
        {"no window framework", false, true, L"Log\\", 0, "before shot one &lt;x&gt; shot two", {}},
        {"sink without files", true, true, L"", 0, "", {}},
    };
    for (const Case& c : cases) {
        // Pictures left by the case before would change both the numbering and the list of names.
        fs::remove_all(m_folder.Home());
        std::unique_ptr<TestLogWindows> windows = c.windows ? std::make_unique<TestLogWindows>() : nullptr;
        if (windows)
            windows->m_captureWorks = c.captureWorks;
        const std::unique_ptr<CUtilLog> log = MakeLog(true, false, nullptr, c.folder);
        CUtilLogParam first(L"shot one");
        first.m_screenshot = 0x1234;
        CUtilLogParam second(L"shot two");
        second.m_screenshot = 0x5678;
        EXPECT_TRUE(Write(*log, 3, L"u", {L"before", first, L"<x>", second})) << c.what;
        if (windows) {
            // A failed capture counts here, so that case expects two attempts and no pictures. A
            // sink without a folder has nowhere to put a picture and must not ask for one.
            ASSERT_EQ(windows->m_captures.size(), static_cast<std::size_t>(c.captures)) << c.what;
            if (c.captures == 2) {
                EXPECT_EQ(windows->m_captures[0].first, 0x1234u);
                EXPECT_EQ(windows->m_captures[0].second, LogPath(L"15-03-2024-10-20-30.png"));
                EXPECT_EQ(windows->m_captures[1].first, 0x5678u);
            }
        }
        if (c.folder.IsEmpty())
            continue;
        EXPECT_TRUE(ReadLog("Log.htm").ends_with(Row("info", "u", c.message))) << c.what;
        std::vector<std::string> pictures;
        for (const std::string& name : LogFolderNames()) {
            if (name.ends_with(".png"))
                pictures.push_back(name);
        }
        EXPECT_EQ(pictures, c.pictures) << c.what;
    }
}

TEST_F(UtilLogTest, TheEchoIsRichTextOfItsOwnWithTheTextsEscaped)
{
    struct Case {
        int level;
        const wchar_t* echo;
    };
    // Errors are white on red and warnings black on yellow, while levels 3 and 5 carry no colours.
    // The time is in bold, and the user doesn't appear in the echo.
    const Case cases[] = {
        {1, L"<Bold>10:20:30.456</Bold> <Span Foreground='#FFFFFF' Background='#FF0000'>&lt;b&gt;x&lt;/b&gt; "
            L"O&#39;Neil</Span>"},
        {2, L"<Bold>10:20:30.456</Bold> <Span Foreground='#000000' Background='#FFFF00'>&lt;b&gt;x&lt;/b&gt; "
            L"O&#39;Neil</Span>"},
        {3, L"<Bold>10:20:30.456</Bold> &lt;b&gt;x&lt;/b&gt; O&#39;Neil"},
        {5, L"<Bold>10:20:30.456</Bold> &lt;b&gt;x&lt;/b&gt; O&#39;Neil"},
    };
    for (const Case& c : cases) {
        // A new framework for each case starts with no echoes, so the comparison also proves that
        // one entry posts exactly one.
        TestLogWindows windows;
        const std::unique_ptr<CUtilLog> log = MakeLog(true, true);
        Write(*log, c.level, L"u", {L"<b>x</b>", L"O'Neil"});
        EXPECT_EQ(windows.m_echoes, std::vector<CString>{c.echo}) << c.level;
        EXPECT_TRUE(Contains(ReadLog("Log.htm"), "&lt;b&gt;x&lt;/b&gt; O&#39;Neil")) << c.level;
    }
}

TEST_F(UtilLogTest, TheEchoNeedsAMainWindowButNoFile)
{
    TestLogWindows windows;
    // An empty folder gives a sink without a file: it reports an empty current file but still
    // echoes.
    const std::unique_ptr<CUtilLog> withoutFiles = MakeLog(false, true, nullptr, L"");
    Write(*withoutFiles, 3, L"u", {L"echoed"});
    EXPECT_EQ(windows.m_echoes, std::vector<CString>{L"<Bold>10:20:30.456</Bold> echoed"});
    EXPECT_EQ(withoutFiles->GetCurrentFile(), CString());

    windows.m_hasMainWindow = false;
    const std::unique_ptr<CUtilLog> log = MakeLog(true, true);
    // The refused echo must not affect the file or the result.
    EXPECT_TRUE(Write(*log, 3, L"u", {L"still written"}));
    EXPECT_TRUE(ReadLog("Log.htm").ends_with(Row("info", "u", "still written")));

    const std::unique_ptr<CUtilLog> quiet = MakeLog(true, false);
    windows.m_hasMainWindow = true;
    Write(*quiet, 3, L"u", {L"not echoed"});
    // Still the one echo from the first sink: the second was refused before it was stored, and the
    // third sink was built with its echo off.
    EXPECT_EQ(windows.m_echoes.size(), 1u);
}

TEST_F(UtilLogTest, TheNotifyWindowHearsOfTheFileAfterEachEntry)
{
    RecordingNotify notify;
    const std::unique_ptr<CUtilLog> log = MakeLog(false, false, &notify);
    // Opening the file in the constructor isn't reported, only entries are.
    EXPECT_TRUE(notify.m_files.empty());
    Write(*log, 3, L"u", {L"one"});
    // Only the day moves, so the second name keeps 10-20-30. The sink has to change files before
    // it writes and reports, otherwise the second path would still be that of the 15th.
    m_now.wDay = 16;
    Write(*log, 3, L"u", {L"two"});
    EXPECT_FALSE(Write(*log, 7, L"u", {L"none"}));
    EXPECT_EQ(notify.m_files,
              (std::vector<CString>{LogPath(L"15-03-2024 (10-20-30).htm"), LogPath(L"16-03-2024 (10-20-30).htm")}));
}

TEST_F(UtilLogTest, ANewDayStartsANewFile)
{
    struct Case {
        const char* what;
        bool singleFile;
        std::string first;
        std::string second;
    };
    // In single-file mode the new day reuses the name and starts the file again, so the evening
    // entry is gone. Otherwise a second file is opened, named by the time of the first entry after
    // midnight and not by midnight itself.
    const Case cases[] = {
        {"single file", true, "Log.htm", "Log.htm"},
        {"time-stamped files", false, "15-03-2024 (10-20-30).htm", "16-03-2024 (00-00-01).htm"},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_folder.Home());
        // The case before left the clock on the 16th, and the first file is named by the time at
        // which the sink is made.
        m_now = {2024, 3, 5, 15, 10, 20, 30, 456};
        const std::unique_ptr<CUtilLog> log = MakeLog(c.singleFile);
        m_now = {2024, 3, 5, 15, 23, 59, 59, 999};
        Write(*log, 3, L"u", {L"evening"});
        m_now = {2024, 3, 6, 16, 0, 0, 1, 0};
        Write(*log, 3, L"u", {L"midnight"});
        // A later entry on the same day must not open a third file, which the list of names below
        // confirms.
        m_now.wHour = 10;
        Write(*log, 3, L"u", {L"morning"});

        const std::string second = ReadLog(c.second);
        EXPECT_EQ(second.substr(0, HeaderStart("March 16, 2024").size()), HeaderStart("March 16, 2024")) << c.what;
        EXPECT_FALSE(Contains(second, "evening")) << c.what;
        EXPECT_TRUE(Contains(second, "midnight")) << c.what;
        EXPECT_TRUE(Contains(second, "morning")) << c.what;
        if (!c.singleFile) {
            const std::string first = ReadLog(c.first);
            EXPECT_TRUE(Contains(first, "evening")) << c.what;
            EXPECT_FALSE(Contains(first, "midnight")) << c.what;
            EXPECT_EQ(LogFolderNames(), (std::vector<std::string>{c.first, c.second})) << c.what;
        }
    }
}

TEST_F(UtilLogTest, TheEntryThatTakesTheFileAbove511999BytesLinksToTheNextFile)
{
    const std::unique_ptr<CUtilLog> log = MakeLog(false);
    const std::string first = "15-03-2024 (10-20-30).htm";
    const std::size_t header = ReadLog(first).size();
    Write(*log, 3, L"u", {L"x"});
    // The row's size without its message: the growth of the file less the one byte for "x".
    const std::size_t rowWithoutMessage = ReadLog(first).size() - header - 1;
    // Leaves room for one more row that ends exactly on the limit. With a header of 1000 bytes and
    // a bare row of 150, the file holds 1151 bytes, so fill is 511999 - 1151 - 150 = 510698, and
    // 1151 + 150 + 510698 = 511999. This works because "y" is a single byte and needs no escaping.
    const std::size_t fill = 511999 - ReadLog(first).size() - rowWithoutMessage;
    Write(*log, 3, L"u", {CString(std::wstring(fill, L'y').c_str())});
    EXPECT_EQ(ReadLog(first).size(), 511999u);
    // Exactly 511999 bytes is still within the limit, so the sink stays with this file.
    EXPECT_EQ(log->GetCurrentFile(), LogPath(L"15-03-2024 (10-20-30).htm"));

    Write(*log, 3, L"u", {L"last"});
    // The entry that passes the limit is written whole to the old file, and the closing link
    // follows it. The next file must already have its name by then.
    EXPECT_TRUE(ReadLog(first).ends_with(
        Row("info", "u", "last")
        + "</table><a href=\"15-03-2024%20%2810-20-30%29%20%282%29.htm\">Next Log File...</a></body></html>"));
    EXPECT_EQ(log->GetCurrentFile(), LogPath(L"15-03-2024 (10-20-30) (2).htm"));
    // The new file is opened at once and holds only its header until the next entry.
    EXPECT_EQ(ReadLog("15-03-2024 (10-20-30) (2).htm").size(), header);

    Write(*log, 3, L"u", {L"next"});
    const std::string next = ReadLog("15-03-2024 (10-20-30) (2).htm");
    EXPECT_EQ(next.substr(0, HeaderStart("March 15, 2024").size()), HeaderStart("March 15, 2024"));
    EXPECT_EQ(next.substr(header), Row("info", "u", "next"));
}

TEST_F(UtilLogTest, ASingleFileAbove511999BytesStartsAgain)
{
    const std::unique_ptr<CUtilLog> log = MakeLog(true);
    const std::string header = ReadLog("Log.htm");
    Write(*log, 3, L"u", {L"x"});
    const std::size_t rowWithoutMessage = ReadLog("Log.htm").size() - header.size() - 1;
    // One byte more than in the test above, so this entry ends at 512000 and passes the limit by
    // itself.
    const std::size_t fill = 512000 - ReadLog("Log.htm").size() - rowWithoutMessage;
    Write(*log, 3, L"u", {CString(std::wstring(fill, L'y').c_str())});
    // The entry that passed the limit is lost together with the older ones, since the same file is
    // emptied and given a new header.
    EXPECT_EQ(ReadLog("Log.htm"), header);
    EXPECT_EQ(log->GetCurrentFile(), LogPath(L"Log.htm"));
    Write(*log, 3, L"u", {L"again"});
    EXPECT_EQ(ReadLog("Log.htm"), header + Row("info", "u", "again"));
}

// Another running program holding "Log.htm" as a sink does, until told to let go.
class LogHolder {
public:
    // The child opens the file and answers through the first pipe; it then waits on the second
    // until the destructor closes it. The constructor returns only after the answer, so the lock
    // is in place before the test goes on. If a pipe or the fork fails, IsHolding stays false.
    explicit LogHolder(const CString& path)
    {
        int held[2];
        int release[2];
        if (pipe(held) != 0 || pipe(release) != 0)
            return;
        m_process = fork();
        if (m_process == 0) {
            close(held[0]);
            // Without this the child would hold a writing end of the very pipe it waits on, would
            // never see its end and would never exit.
            close(release[1]);
            CFile file;
            char answer = file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite) ? 'y' : 'n';
            if (answer == 'y')
                file.Write("held", 4);
            // This read blocks and keeps the file open meanwhile. It returns 0 once the parent
            // closes its end; the value itself isn't used.
            if (write(held[1], &answer, 1) == 1)
                answer = read(release[0], &answer, 1);
            // Leaves without running the exit handlers and destructors that the child inherited
            // from the test program.
            _exit(0);
        }
        // With the parent's writing end closed, the read below returns 0 if the child dies without
        // answering, instead of waiting for ever.
        close(held[1]);
        close(release[0]);
        char answer = 'n';
        m_holding = m_process > 0 && read(held[0], &answer, 1) == 1 && answer == 'y';
        close(held[0]);
        m_release = release[1];
    }

    ~LogHolder()
    {
        // Has to come before waitpid: the child exits only after this end is closed, so the other
        // order would wait for ever.
        close(m_release);
        if (m_process > 0)
            waitpid(m_process, nullptr, 0);
    }

    bool IsHolding() const { return m_holding; }

private:
    pid_t m_process = -1;
    int m_release = -1;
    bool m_holding = false;
};

TEST_F(UtilLogTest, ALogHeldByAnotherProgramGivesWayToAFileNamedByTheTime)
{
    m_folder.MakeFolder("home/Log");
    // The name made from the time is taken as well, so the sink must move on to " (2)".
    m_folder.WriteFile("home/Log/15-03-2024 (10-20-30).htm", "taken");
    LogHolder holder(LogPath(L"Log.htm"));
    ASSERT_TRUE(holder.IsHolding());
    {
        const std::unique_ptr<CUtilLog> log = MakeLog(true);
        EXPECT_EQ(log->GetCurrentFile(), LogPath(L"15-03-2024 (10-20-30) (2).htm"));
        EXPECT_TRUE(Write(*log, 3, L"u", {L"second program"}));
    }
    const std::string written = ReadLog("15-03-2024 (10-20-30) (2).htm");
    EXPECT_EQ(written.substr(0, HeaderStart("March 15, 2024").size()), HeaderStart("March 15, 2024"));
    EXPECT_TRUE(written.ends_with(Row("info", "u", "second program")));
    // Neither occupied file may be emptied or appended to.
    EXPECT_EQ(ReadLog("Log.htm"), "held");
    EXPECT_EQ(ReadLog("15-03-2024 (10-20-30).htm"), "taken");
}

TEST_F(UtilLogTest, ASinkThatCannotOpenAFileDropsItsEntries)
{
    m_folder.MakeFolder("home");
    // A plain file of that name keeps the sink from creating its folder, so it has no file to
    // open.
    m_folder.WriteFile("home/Log", "a file where the folder should be");
    const std::unique_ptr<CUtilLog> log = MakeLog(true);
    // The level is on, so the result is true although the entry goes nowhere.
    EXPECT_TRUE(Write(*log, 3, L"u", {L"dropped"}));
    EXPECT_EQ(m_folder.ReadFile("home/Log"), "a file where the folder should be");
}

TEST_F(UtilLogTest, OldLogsAreSelectedByTheDateTheirNamesBegin)
{
    // Made first: opening its file packs what it selects.
    const std::unique_ptr<CUtilLog> log = MakeLog(false);
    m_folder.MakeFolder("home/Log/10-03-2024");
    // Only the two logs of the 12th and the picture of the 13th are to be chosen. Yesterday's log
    // is too recent, .cab files are passed over in either case of letters, 31-02 and 12-13 are not
    // dates, and names without a leading date don't count. The years 1999, 3000 and 3001 are left
    // out too, as is the folder made above.
    for (const char* name : {"12-03-2024 (08-00-00).htm", "12-03-2024 (09-30-00).htm", "13-03-2024-09-10-11.png",
                             "14-03-2024 (23-59-59).htm", "01-01-1999 (10-00-00).htm", "31-02-2024.htm",
                             "12-03-2024.cab", "11-03-2024.CAB", "Log.htm", "notes.txt", "12-13-2024.htm",
                             "1-3-3000 old.txt", "2-3-3001.htm"})
        m_folder.WriteFile(std::string("home/Log/") + name);

    const std::vector<CUtilLog::OldLogDay> days = log->SelectOldLogs();
    // Files are grouped by day, the oldest day first, with the names in order within a day.
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(std::tie(days[0].day, days[0].month, days[0].year), std::make_tuple(12, 3, 2024));
    EXPECT_EQ(days[0].files,
              (std::vector<CString>{LogPath(L"12-03-2024 (08-00-00).htm"), LogPath(L"12-03-2024 (09-30-00).htm")}));
    EXPECT_EQ(std::tie(days[1].day, days[1].month, days[1].year), std::make_tuple(13, 3, 2024));
    EXPECT_EQ(days[1].files, std::vector<CString>{LogPath(L"13-03-2024-09-10-11.png")});

    // The same old files are still there, but a single-file sink selects none of them.
    EXPECT_TRUE(MakeLog(true)->SelectOldLogs().empty());
}

}  // namespace
