/*
 * Keeps a fixed-length list of recently used paths and carries it to and from the application
 * profile. LoadFromProfile decodes each stored value with EntryOf, SaveToProfile encodes with
 * StoredText, and the two must stay exact inverses. The calls that change the list work on memory
 * alone, so a caller saves afterwards. Lookups by path go through Find, which takes the first
 * match.
 */
#include "foundation/files/UtilRecentList.h"

#include "platform/mfc/WinApp.h"

#include <algorithm>

namespace {

constexpr wchar_t kEscape = L'|';
constexpr wchar_t kMark = L'*';
constexpr wchar_t kNote = L'?';

bool IsEscaped(wchar_t ch)
{
    return ch == kEscape || ch == kMark || ch == kNote;
}

// A marked path "/a*b" with the note "x" becomes "/a|*b*?x". The note goes in unescaped, since
// nothing follows it.
CString StoredText(const CUtilRecentFile& entry)
{
    CString text;
    for (int i = 0; i < entry.m_path.GetLength(); ++i) {
        if (IsEscaped(entry.m_path[i]))
            text += kEscape;
        text += entry.m_path[i];
    }
    if (entry.m_mark)
        text += kMark;
    if (!entry.m_note.IsEmpty())
        text += kNote + entry.m_note;
    return text;
}

// A "|" before any other character is itself, as it was before escapes were written.
CUtilRecentFile EntryOf(const CString& text)
{
    CUtilRecentFile entry;
    bool lastEscaped = false;
    int i = 0;
    // Stops at the first "?" that no "|" precedes; the step over an escape keeps an escaped one in
    // the path.
    for (; i < text.GetLength() && text[i] != kNote; ++i) {
        lastEscaped = text[i] == kEscape && IsEscaped(text[i + 1]);
        if (lastEscaped)
            ++i;
        entry.m_path += text[i];
    }
    if (i < text.GetLength())
        entry.m_note = text.Mid(i + 1);
    // Tells a mark from a path that ends in a star: "/a*" is "/a" marked, while "/a|*" is the path
    // "/a*" unmarked.
    if (!lastEscaped && entry.m_path.Right(1) == CString(kMark)) {
        entry.m_mark = true;
        entry.m_path = entry.m_path.Left(entry.m_path.GetLength() - 1);
    }
    return entry;
}

}  // namespace

CUtilRecentFile::CUtilRecentFile(const CString& path, bool mark)
    : m_path(path)
    , m_mark(mark)
{
}

void CUtilRecentFile::SetPath(const CString& path)
{
    m_path = path;
    m_mark = false;
    m_note.Empty();
}

// A negative capacity counts as 0, which gives a list that stays empty.
CUtilRecentList::CUtilRecentList(const CString& section, const CString& keyFormat, int capacity)
    : m_section(section)
    , m_keyFormat(keyFormat)
    , m_capacity(std::max(capacity, 0))
{
    SetSize(m_capacity);
}

void CUtilRecentList::LoadFromProfile()
{
    CWinApp* const app = AfxGetApp();
    if (app == nullptr)
        return;
    SetSize(m_capacity);
    for (int n = 0; n < m_capacity; ++n)
        SetAt(n, EntryOf(app->GetProfileString(m_section, KeyOf(n), L"")));
}

void CUtilRecentList::SaveToProfile() const
{
    CWinApp* const app = AfxGetApp();
    if (app == nullptr)
        return;
    // With a capacity of 4, the entries A, free, B, free are written as 0 = A, 1 = B, and empty
    // values for 2 and 3.
    int n = 0;
    for (INT_PTR i = 0; i < GetSize() && n < m_capacity; ++i) {
        if (!GetAt(i).m_path.IsEmpty())
            app->WriteProfileString(m_section, KeyOf(n++), StoredText(GetAt(i)));
    }
    for (; n < m_capacity; ++n)
        app->WriteProfileString(m_section, KeyOf(n), L"");
}

void CUtilRecentList::AddToTop(const CUtilRecentFile& entry)
{
    // Without a slot there is no place 0 to set.
    if (IsEmpty())
        return;
    const INT_PTR found = Find(entry.m_path);
    const CUtilRecentFile added = entry;  // the entry may be one of the list's own
    // Shifts from the back so that no entry is overwritten before it is copied. Adding B to A, B,
    // C starts at 1 and gives B, A, C; adding D starts at 2 and gives D, A, B.
    for (INT_PTR i = found >= 0 ? found : GetUpperBound(); i > 0; --i)
        SetAt(i, GetAt(i - 1));
    SetAt(0, added);
}

// Entries are not merged: if the new path is in the list already, it then stands there twice.
void CUtilRecentList::ReplacePath(const CString& oldPath, const CString& newPath)
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i).m_path == oldPath)
            GetAt(i).SetPath(newPath);
    }
}

bool CUtilRecentList::SetNote(const CString& path, const CString& note)
{
    const INT_PTR found = Find(path);
    if (found < 0)
        return false;
    GetAt(found).m_note = note;
    return true;
}

CString CUtilRecentList::GetNote(const CString& path) const
{
    const INT_PTR found = Find(path);
    // An entry without a note and a path not in the list give the same empty result.
    return found < 0 ? CString() : GetAt(found).m_note;
}

CString CUtilRecentList::KeyOf(int number) const
{
    CString key;
    key.Format(m_keyFormat, number);
    return key;
}

INT_PTR CUtilRecentList::Find(const CString& path) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i).m_path == path)
            return i;
    }
    return -1;
}
