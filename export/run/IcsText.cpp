/*
 * Builds the text forms that a calendar file needs. Values are escaped first, singly or joined
 * into a list, and folding comes last on the finished line, since escaping a folded line would
 * turn its breaks into literal "\n" text. The local time counts minutes from a day, while the UTC
 * time is converted through the system's time zone.
 */
#include "export/run/IcsText.h"

#include "platform/win/SystemTime.h"

#include <algorithm>

namespace {

// Lines of a calendar file hold at most this many octets before their line end.
constexpr int kMostLineOctets = 75;
constexpr int kMinutesPerDay = 24 * 60;

// The UTF-8 octets of the character at the index, a surrogate pair counting once at its first half.
int Utf8Octets(const CString& text, int index, int& units)
{
    const wchar_t ch = text[index];
    units = 1;
    if (ch < 0x80)
        return 1;
    if (ch < 0x800)
        return 2;
    // A first half that ends the text has no partner to read, so it counts as one unit of three
    // octets.
    if (ch >= 0xD800 && ch < 0xDC00 && index + 1 < text.GetLength()) {
        units = 2;
        return 4;
    }
    return 3;
}

}  // namespace

CString EscapeIcsText(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (ch == L'\\' || ch == L';' || ch == L',') {
            escaped += L'\\';
            escaped += ch;
        } else if (ch == L'\r' || ch == L'\n') {
            escaped += L"\\n";
            // CR LF is one break: the LF is skipped here, or it would add a second "\n".
            if (ch == L'\r' && i + 1 < text.GetLength() && text[i + 1] == L'\n')
                ++i;
        } else {
            escaped += ch;
        }
    }
    return escaped;
}

CString JoinIcsTexts(const std::vector<CString>& values)
{
    CString joined;
    for (const CString& value : values) {
        if (!joined.IsEmpty())
            joined += L',';
        joined += EscapeIcsText(value);
    }
    return joined;
}

CString FoldIcsLine(const CString& line)
{
    CString folded;
    int octets = 0;
    for (int i = 0; i < line.GetLength();) {
        int units = 1;
        const int size = Utf8Octets(line, i, units);
        // A character that would pass the limit moves whole to the next line: after 74 octets, one
        // of two octets starts a new piece, which then holds 1 + 2 = 3.
        if (octets + size > kMostLineOctets) {
            folded += L"\r\n ";
            octets = 1;  // the blank that starts the continued line
        }
        folded += line.Mid(i, units);
        octets += size;
        i += units;
    }
    return folded;
}

CString FormatIcsLocalTime(const COleDateTime& day, int minutes)
{
    // Negative minutes count as 0. 1500 minutes give one day more and 60 minutes in it, so
    // "T010000" on the next day.
    const int from = std::max(minutes, 0);
    const COleDateTime date = day + COleDateTimeSpan(from / kMinutesPerDay, 0, 0, 0);
    const int inDay = from % kMinutesPerDay;
    CString time;
    time.Format(L"T%.2d%.2d00", inDay / 60, inDay % 60);
    return date.Format(L"%Y%m%d") + time;
}

CString FormatIcsUtcTime(const COleDateTime& local)
{
    SYSTEMTIME fields{};
    FILETIME localFile{};
    FILETIME utcFile{};
    if (!local.GetAsSystemTime(fields) || !SystemTimeToFileTime(&fields, &localFile) ||
        !LocalFileTimeToFileTime(&localFile, &utcFile) || !FileTimeToSystemTime(&utcFile, &fields))
        return CString();
    return COleDateTime(fields).Format(L"%Y%m%dT%H%M%SZ");
}
