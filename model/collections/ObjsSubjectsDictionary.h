#pragma once
// The dictionary of known subjects, a name and a code each, that the properties pane offers when a
// subject is named. It is read-only: taken from the "*Subjects.csv" files of the program folder on
// first use and never reloaded. Any thread may ask first; the search and the fill each run once, and
// a thread that asks meanwhile waits for them.

#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/Map.h"
#include "platform/mfc/values/String.h"

#include <functional>
#include <mutex>

class CObjsSubjectsDictionary : public CDataTreeOwner {
public:
    using CodeMap = CMap<CString, LPCTSTR, CDataTreeNode*, CDataTreeNode*>;
    // The folder the files lie in: the program's, unless a test says otherwise.
    using FolderLookup = std::function<CString()>;

    explicit CObjsSubjectsDictionary(FolderLookup folder);
    CObjsSubjectsDictionary(const CObjsSubjectsDictionary&) = delete;
    CObjsSubjectsDictionary& operator=(const CObjsSubjectsDictionary&) = delete;

    // Whether any dictionary file lies in the folder, which the first call searches.
    bool HasDictionary();
    // One top-level row per line of the files, the name in the first column and the code in the
    // second, sorted by name; without files, empty and without columns. A file that cannot be read is
    // told in the message box, and the others are still read.
    CDataTree& GetTree();
    // The row of each code: a later line of a code wins.
    const CodeMap& GetCodeMap();

private:
    void Build();
    void ReadFile(const CString& path);

    FolderLookup m_folder;
    std::once_flag m_searched;
    CStringArray m_files;  // full paths, sorted
    std::once_flag m_built;
    CDataTree m_tree{this, 0};
    CodeMap m_codeMap{10};
};

extern CObjsSubjectsDictionary g_SubjectsDictionary;
