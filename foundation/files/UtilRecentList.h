#pragma once
// A most-recently-used list of fixed length kept in a section of the application profile: the servers
// the user connected to, the timetable files the user opened.
//
// Entry n is the profile value named by the key format with n: the path, "*" when the entry is marked,
// then "?" and the note when there is one. In the path, "?", "*" and "|" are written behind a "|", so
// that a Linux path holding them reads back as it was. Windows paths hold none of the three, and a "|"
// before any other character is itself, so the values stored before escapes read as they always did.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

class CUtilRecentFile {
public:
    CUtilRecentFile() = default;
    CUtilRecentFile(const CString& path, bool mark);

    // The mark and the note are cleared.
    void SetPath(const CString& path);

    CString m_path;  // empty for a free entry
    bool m_mark = false;
    CString m_note;
};

class CUtilRecentList : public CArray<CUtilRecentFile> {
public:
    // Sized to the capacity with free entries; nothing is read yet.
    CUtilRecentList(const CString& section, const CString& keyFormat, int capacity);

    // Reads every entry; a missing value is a free entry. Without an application object nothing is read.
    void LoadFromProfile();
    // Writes the used entries under the numbers from 0, closing up the free ones, and empty values under
    // the numbers left, so that no stale entry stays.
    void SaveToProfile() const;

    // Puts the entry first: an entry of the same path (case counts) leaves its place, else the last
    // entry falls off. The list is not saved.
    void AddToTop(const CUtilRecentFile& entry);
    // Every entry of the old path takes the new one, losing its mark and note.
    void ReplacePath(const CString& oldPath, const CString& newPath);
    // The first entry of the path takes the note; false when there is none.
    bool SetNote(const CString& path, const CString& note);
    // The note of the first entry of the path; empty when there is none.
    CString GetNote(const CString& path) const;

private:
    CString KeyOf(int number) const;
    // The first entry of the path, or -1.
    INT_PTR Find(const CString& path) const;

    const CString m_section;
    const CString m_keyFormat;  // one integer field
    const int m_capacity;
};
