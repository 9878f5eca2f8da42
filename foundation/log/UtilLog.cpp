/*
 * Writes log entries as rows of HTML files and looks after those files: it starts, rolls, links
 * and packs them. WriteFormatted filters by level, builds the message and hands it to the virtual
 * WriteEntry, which echoes it and then, under the lock, appends a row. OpenFile is the one way to
 * a new file, used by the constructor, the change of day and Roll, and it packs old logs on the
 * way. A null m_writer means that no file is open, and rows are then skipped. File errors are
 * swallowed, so logging does not throw them at its callers.
 */
#include "foundation/log/UtilLog.h"

#include "foundation/files/UtilFileMoves.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilFolderEntries.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogMessage.h"
#include "foundation/log/UtilLogParam.h"
#include "foundation/log/UtilLogWindows.h"
#include "foundation/text/DataTextEncoding.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilEscape.h"
#include "foundation/text/UtilString.h"
#include "platform/mfc/values/CalendarTime.h"
#include "platform/mfc/runtime/Exception.h"
#include "platform/mfc/files/File.h"
#include "platform/win/processes/Process.h"
#include "platform/win/SystemTime.h"
#include "platform/win/processes/Thread.h"

#include <cstdlib>
#include <map>
#include <pwd.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// A format string, so each percent sign of the style sheet is doubled. Its arguments are the date,
// three background and three text colour bytes, the date again and the process id; WriteHeader
// must pass them in this order.
constexpr const wchar_t* kHeader =
    L"<html>\r\n"
    L"<head>\r\n"
    L" <title>Log File for %s</title>\r\n"
    L" <style type=\"text/css\">\r\n"
    L"  table { border-collapse: collapse; width: 100%%; font-family: Tahoma; font-size: 12px; }\r\n"
    L"  tr { width: 100%%; }\r\n"
    L"  tr.error { color: white; background-color: red; }\r\n"
    L"  tr.warning { color: black; background-color: yellow; }\r\n"
    L"  tr.info  { }\r\n"
    L"  tr.debug { color: white; background-color: gray; }\r\n"
    L"  tr.debughttp { color: white; background-color: pink; }\r\n"
    L"  tr.success { color: white; background-color: green; }\r\n"
    L"  td.time { width: 10%%; vertical-align: top; }\r\n"
    L"  td.user { width: 10%%; vertical-align: top; }\r\n"
    L"  td.title { font-family: Tahoma; font-size: 20px; }\r\n"
    L"  td.header { font-family: Tahoma; font-size: 13px; }\r\n"
    L"  td.message { width: 80%%; }\r\n"
    L"  body { background-color: #%.2x%.2x%.2x; color: #%.2x%.2x%.2x; }\r\n"
    L"  </style>\r\n"
    L"</head>\r\n"
    L"<body>\r\n"
    L"<table>\r\n"
    L"<tr><td colspan=\"4\" class=\"title\">Log File for %s (Process ID: %u)<br /><br /></td></tr>\r\n"
    L"<tr><td class=\"header\">Time</td><td class=\"header\">User</td><td class=\"header\">Thread ID</td>"
    L"<td class=\"header\">Message</td></tr>\r\n";

// The theme's background and text slots, and the colours of a run without the window framework.
constexpr int kBackgroundSlot = 1;
constexpr int kTextSlot = 8;
constexpr COLORREF kPlainBackground = RGB(255, 255, 255);
constexpr COLORREF kPlainText = RGB(0, 0, 0);

const wchar_t* RowClass(int level)
{
    switch (level) {
    case 1: return L"error";
    case 2: return L"warning";
    case 4: return L"success";
    case 5: return L"debug";
    default: return L"info";
    }
}

CalendarTime CalendarOf(const SYSTEMTIME& time)
{
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

CString FormatTime(const SYSTEMTIME& time, LPCTSTR format)
{
    return CalendarOf(time).Format(format);
}

bool IsSameDay(const SYSTEMTIME& first, const SYSTEMTIME& second)
{
    return std::tie(first.wYear, first.wMonth, first.wDay) == std::tie(second.wYear, second.wMonth, second.wDay);
}

// The account the program runs for, else the name the session gives.
CString ReadLoggedInUserName()
{
    // Holds the strings that the entry points to, so the name is decoded before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user id without an account gives 0 with a null result, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return DecodeText(found->pw_name, textEncodingUtf8);
    const char* user = std::getenv("USER");
    return user != nullptr ? DecodeText(user, textEncodingUtf8) : CString();
}

const CString& LoggedInUserName()
{
    // Looked up once, at the first call; the initialisation of a local static is guarded against
    // several threads.
    static const CString name = ReadLoggedInUserName();
    return name;
}

// A field of a log file's title read as a number, as "2024 (10" reads 2024.
int NumberOfField(const CString& title, int field)
{
    // Reading stops at the first character that is no digit, and a field without a leading number
    // gives 0.
    return static_cast<int>(std::wcstol(GetTextField(title, L'-', field), nullptr, 10));
}

}  // namespace

CUtilLog::CUtilLog(const CString& folder, bool echo, int keepDays, CUtilLogNotify* notify, bool singleFile,
                   Clock clock)
    : m_keepDays(keepDays)
    , m_echo(echo)
    , m_notify(notify)
    , m_singleFile(singleFile)
    , m_clock(std::move(clock))
{
    if (folder.IsEmpty())
        return;
    const CString dataFolder = GetDataFolder();
    if (dataFolder.IsEmpty())
        return;  // no place for files: the sink writes none
    m_folder = GetPathSubFolder(dataFolder, folder);
    CreateFolderPath(m_folder);
    OpenFile(CString());
}

CUtilLog::~CUtilLog()
{
    CloseFile();
}

SYSTEMTIME CUtilLog::LocalTime()
{
    SYSTEMTIME time;
    GetLocalTime(&time);
    return time;
}

void CUtilLog::SetLevelEnabled(int level, bool enabled)
{
    if (level >= 0 && level < kLevels)
        m_levels[level] = enabled;
}

bool CUtilLog::WriteFormatted(int level, const CString& user, std::span<const CUtilLogParam> parameters)
{
    // The range is tested first, as the level is the index into m_levels.
    if (level < 0 || level >= kLevels || !m_levels[level])
        return false;
    if (parameters.empty())
        return true;
    CUtilLogMessage message;
    for (const CUtilLogParam& parameter : parameters) {
        // When the screenshot cannot be taken, the parameter's text is logged instead.
        if (parameter.m_screenshot == 0 || !AddScreenshot(message, parameter.m_screenshot))
            message.AddText(parameter.m_text);
    }
    WriteEntry(level, user.IsEmpty() ? LoggedInUserName() : user, message);
    // Called after WriteEntry has released the lock, so the notified code does not run under it.
    if (m_notify)
        m_notify->OnLogWritten(GetCurrentFile());
    return true;
}

CString CUtilLog::GetCurrentFile()
{
    CUtilThreadSafeLock lock(this);
    return m_currentFile;
}

std::vector<CUtilLog::OldLogDay> CUtilLog::SelectOldLogs() const
{
    if (m_singleFile || m_folder.IsEmpty())
        return {};
    const std::int64_t today = CalendarOf(m_clock()).DaysSinceEpoch();
    // Keyed by day number, so the days come out earliest first and all files of one day meet in
    // one entry.
    std::map<std::int64_t, OldLogDay> days;
    for (const FolderEntry& entry : ListFolderEntries(m_folder, L"*.*")) {
        // A cabinet's own title begins with a date as well, so without this test it would be
        // packed again.
        if (entry.kind != FolderEntryKind::file || GetPathExtension(entry.name).CompareNoCase(L".cab") == 0)
            continue;
        const CString title = GetPathFileTitle(entry.name);
        CalendarTime date;
        date.day = NumberOfField(title, 0);
        date.month = NumberOfField(title, 1);
        date.year = NumberOfField(title, 2);
        if (date.year < 2000 || date.year > 3000 || !date.IsValid())
            continue;
        const std::int64_t day = date.DaysSinceEpoch();
        // With m_keepDays at 2, yesterday's file (1 day back) stays and one from the day before
        // yesterday (2 days back) is selected.
        if (today - day < m_keepDays)
            continue;
        OldLogDay& old = days[day];
        old.day = date.day;
        old.month = date.month;
        old.year = date.year;
        old.files.push_back(entry.path);
    }
    std::vector<OldLogDay> selected;
    for (auto& [day, old] : days)
        selected.push_back(std::move(old));
    return selected;
}

void CUtilLog::WriteEntry(int level, const CString& user, const CUtilLogMessage& message)
{
    // One reading of the clock serves both the row's time and the test for a new day.
    const SYSTEMTIME now = m_clock();
    CString time;
    time.Format(L"%.2u:%.2u:%.2u.%.3u", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    if (m_echo)
        Echo(level, time, message);

    // Held from the day test to the end of the row, so that no other thread changes the file in
    // between. OpenFile and Roll lock again on the same thread, so the lock has to be re-entrant.
    CUtilThreadSafeLock lock(this);
    if (m_writer && !IsSameDay(now, m_startTime))
        OpenFile(CString());
    // Tested again because OpenFile may have failed and left no writer.
    if (m_writer)
        WriteRow(level, time, user, message);
}

void CUtilLog::OpenFile(const CString& name)
{
    CUtilThreadSafeLock lock(this);
    // Closed before packing, since the file just ended may itself be old enough to pack. It also
    // means that an entry which the packing logs to this sink on this thread finds no writer and
    // gets no row.
    CloseFile();
    PackOldLogs();
    m_currentFile = name.IsEmpty() ? GetLogFileName(false) : name;
    m_startTime = m_clock();
    CreateFolderOfPath(m_currentFile);

    // A time-stamped file that exists is continued, while a single-file sink leaves out
    // modeNoTruncate and starts its file empty at each opening.
    const UINT flags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite;
    auto file = std::make_unique<CFile>();
    if (!file->Open(m_currentFile, m_singleFile ? flags : flags | CFile::modeNoTruncate)) {
        if (!m_singleFile)
            return;
        m_currentFile = GetLogFileName(true);
        if (!file->Open(m_currentFile, flags))
            return;
    }
    try {
        const bool empty = file->SeekToEnd() == 0;
        // The writer gets a bare pointer to the file, so the member takes ownership first.
        m_file = std::move(file);
        m_writer = std::make_unique<CDataTextFileWrite>(m_file.get(), textEncodingUtf8, empty);
        if (empty)
            WriteHeader();
        m_writer->Flush();
    } catch (CException* error) {
        // MFC exceptions are caught by pointer and freed with Delete. A failure before the writer
        // exists leaves the sink without one; a later failure keeps the writer.
        error->Delete();
    }
}

void CUtilLog::CloseFile()
{
    // The writer goes first, as it points to the file.
    m_writer.reset();
    m_file.reset();
}

void CUtilLog::PackOldLogs()
{
    for (const OldLogDay& day : SelectOldLogs()) {
        CString title;
        title.Format(L"%.2d-%.2d-%.4d", day.day, day.month, day.year);
        g_packLogs(MakeUniqueFileName(m_folder, title, L".cab"), day.files);
    }
}

CString CUtilLog::GetLogFileName(bool forceTimeStamped) const
{
    if (m_singleFile && !forceTimeStamped)
        return m_folder + L"Log.htm";
    // Gives for example "05-03-2024 (10-11-12)". The date must stay in front in this order,
    // because SelectOldLogs reads the day, month and year back from the title.
    return MakeUniqueFileName(m_folder, FormatTime(m_clock(), L"%d-%m-%Y (%H-%M-%S)"), L".htm");
}

void CUtilLog::WriteHeader()
{
    const CUtilLogWindows* windows = GetLogWindows();
    const COLORREF background = windows ? windows->GetThemeColor(kBackgroundSlot) : kPlainBackground;
    const COLORREF text = windows ? windows->GetThemeColor(kTextSlot) : kPlainText;
    const CString date = FormatTime(m_startTime, L"%B %d, %Y");
    CString header;
    header.Format(kHeader, date, GetRValue(background), GetGValue(background), GetBValue(background),
                  GetRValue(text), GetGValue(text), GetBValue(text), date, GetCurrentProcessId());
    m_writer->WriteString(header);
}

void CUtilLog::WriteRow(int level, const CString& time, const CString& user, const CUtilLogMessage& message)
{
    CString row;
    // GetHtml is markup already; escaping it again would show its links as text.
    row.Format(L"<tr class=\"%s\"><td class=\"time\">%s</td><td class=\"user\">%s</td><td class=\"time\">%u</td>"
               L"<td class=\"message\">%s</td></tr>\r\n",
               RowClass(level), EscapeMarkup(time), EscapeMarkup(user), GetCurrentThreadId(), message.GetHtml());
    bool full = false;
    try {
        m_writer->WriteString(row);
        m_writer->Flush();
        // Read after the flush, so that the new row counts. A file of 511999 bytes goes on, one of
        // 512000 rolls; a failed write leaves full false.
        full = m_file->GetLength() > kRollSize;
    } catch (CException* error) {
        error->Delete();
    }
    if (full)
        Roll();
}

void CUtilLog::Roll()
{
    // The name is fixed before the old file ends, so that its link and the file then opened agree.
    const CString next = GetLogFileName(false);
    CString end;
    end.Format(L"</table><a href=\"%s\">Next Log File...</a></body></html>",
               UrlEscape(GetPathFileName(next), true, true));
    try {
        m_writer->WriteString(end);
        m_writer->Flush();
    } catch (CException* error) {
        error->Delete();
    }
    OpenFile(next);
}

void CUtilLog::Echo(int level, const CString& time, const CUtilLogMessage& message) const
{
    CUtilLogWindows* windows = GetLogWindows();
    if (!windows)
        return;
    const wchar_t* format = L"<Bold>%s</Bold> %s";
    if (level == 1)
        format = L"<Bold>%s</Bold> <Span Foreground='#FFFFFF' Background='#FF0000'>%s</Span>";
    else if (level == 2)
        format = L"<Bold>%s</Bold> <Span Foreground='#000000' Background='#FFFF00'>%s</Span>";
    auto text = std::make_unique<CString>();
    // Takes the plain text, so a screenshot is echoed as its file name and not as an HTML link.
    text->Format(format, EscapeMarkup(time), EscapeMarkup(message.GetText()));
    windows->PostEcho(std::move(text));
}

bool CUtilLog::AddScreenshot(CUtilLogMessage& message, DWORD window) const
{
    CUtilLogWindows* windows = GetLogWindows();
    // The picture is stored beside the log, so a sink without a folder takes none.
    if (!windows || m_folder.IsEmpty())
        return false;
    const CString picture = MakeUniqueFileName(m_folder, FormatTime(m_clock(), L"%d-%m-%Y-%H-%M-%S"), L".png");
    if (!windows->CaptureWindow(window, picture))
        return false;
    message.AddScreenshot(GetPathFileName(picture));
    return true;
}
