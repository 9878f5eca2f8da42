#pragma once
// The framework's list of recently used files, newest first, kept in a section of the application's
// profile with one numbered entry per file ("File1", "File2", ... for the entry format "File%d").
// Its menu shows each file's name, shortened to the display length, as a command of its own: the
// command that the update asks for and the ones after it.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <vector>

class CCmdUI;

class CRecentFileList {
public:
    // start is the number of the first entry's menu item less one.
    CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size, int maxDisplayLength);

    // Entries that no path could be (longer than 32 768 characters, or holding control characters)
    // are skipped, so a damaged profile never shows a broken menu.
    void ReadList();
    // Empty entries are removed from the profile.
    void WriteList();

    // To the top; a path listed already, in any case, moves there. The oldest falls off the end.
    void Add(LPCTSTR path);
    void Remove(int index);
    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    CString& operator[](int index) { return m_arrNames[static_cast<std::size_t>(index)]; }

    // The entry's path, shortened to the display length by cutting folders after the root; only the
    // file name when even that is too long. FALSE for an empty entry.
    BOOL GetDisplayName(CString& name, int index) const;
    // The entries' names replace the item of the update's command, as items with the commands from
    // its id upward, numbered from start + 1. With no entry the item keeps its own text, disabled.
    void UpdateMenu(CCmdUI* update);

protected:
    CString EntryName(int index) const;

    std::vector<CString> m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    CString m_strOriginal;  // the text of the command's own item
};
