#pragma once
// The orientation table: the orientations that the loaded vocabularies declare, in the order they were
// first declared. Index 0 is "generic" once a built-in vocabulary has been loaded. Records are never
// removed, so an index stays valid for the whole run. Written only while the UI language is loaded on
// the main thread; read from every thread without a lock afterwards.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/LangOrientation.h"

#include <optional>
#include <vector>

class CLangOrientations {
public:
    // An orientation's sample pattern behind the program folder, and that path's parts.
    struct SamplePattern {
        int orientation = 0;
        int index = 0;    // among the orientation's samples
        CString pattern;  // as the vocabulary wrote it
        CString path;
        CString folder;
        CString title;
        CString extension;

        // The pattern stands for the files of its folder.
        bool IsFolder() const { return title == L"*"; }
        // The folder's own name, whichever separator ends it.
        CString FolderName() const;
    };

    int GetCount() const { return static_cast<int>(m_records.GetSize()); }
    // An index outside the table raises the framework's invalid-argument exception.
    const CLangOrientation& GetAt(int index) const { return m_records.GetAt(index); }
    // Null outside the table.
    const CLangOrientation* GetRecord(int index) const;
    // The index of the orientation with that id, -1 when there is none.
    int Find(const CString& id) const;

    // The orientation that an orientation argument means: -1 is the calling thread's current one, which
    // is 0 on a thread without an application thread.
    static int Resolve(int orientation);

    // Enters a record read from a vocabulary and returns its index. A record of the same id is updated
    // in place: it takes the new name when that is not empty, the new samples when there are any and
    // the new icon when that names a strip; its parent and counts stay.
    int Merge(const CLangOrientation& record);
    // The orientation at index has the one at child nested in it; the first nested one also gives it
    // its name and icon.
    void AddNested(int index, int child, bool first);
    // Every orientation gives up its icon: the strips are about to be deleted.
    void DropIcons();

    int CountChoosable() const;
    // Every orientation's sample patterns, in the order of the table and of each one's samples.
    std::vector<SamplePattern> GetSamplePatterns() const;
    // Nothing when either index lies outside the table.
    std::optional<SamplePattern> GetSamplePattern(int orientation, int index) const;
    // The path is one of the sample files of an orientation: it is a pattern's file, or it lies
    // (at any depth) in the folder of a pattern whose file title is "*". Case does not count.
    bool IsSampleFile(const CString& path) const;

    // Indexes of the orientations of these ids; 0 until such an orientation is read.
    int GetSchool() const { return m_school; }
    int GetCollege() const { return m_college; }
    int GetUniversity() const { return m_university; }
    int GetCommunity() const { return m_community; }
    int GetTransport() const { return m_transport; }

private:
    void NoteIndex(const CString& id, int index);

    CArray<CLangOrientation> m_records;
    int m_school = 0;
    int m_college = 0;
    int m_university = 0;
    int m_community = 0;
    int m_transport = 0;
};
