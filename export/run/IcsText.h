#pragma once
// The text forms of a calendar file: escaped text values, lines folded within 75 octets, local and UTC
// date-times and the events' unique ids, as calendar readers check them.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

#include <vector>

// A text value with "\", ";" and "," escaped and every line break (CR LF, LF or CR) as "\n".
CString EscapeIcsText(const CString& text);
// The values escaped, joined by bare commas: a list of several text values.
CString JoinIcsTexts(const std::vector<CString>& values);
// The content line cut into pieces of at most 75 octets of UTF-8, never inside a character, each
// further piece on a line of its own that starts with a blank; without the final line end.
CString FoldIcsLine(const CString& line);
// The floating local form "YYYYMMDDTHHMMSS" of the date's day plus the minutes, which carry into the
// following days.
CString FormatIcsLocalTime(const COleDateTime& day, int minutes);
// The UTC form "YYYYMMDDTHHMMSSZ" of a local time; empty for a date that is not valid.
CString FormatIcsUtcTime(const COleDateTime& local);
