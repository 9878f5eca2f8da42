#pragma once

#include "import/ImpFieldName.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

#include <vector>

// The file entries of one import definition file: the order in which its files are read and the
// mapping of their fields by name.
class CImpFieldNames {
public:
    // Replaces the entries with the file's; without the field records when only the names are wanted.
    // True when the file names at least one file; a refused file leaves nothing and says why.
    bool LoadFile(const CString& path, bool namesOnly, CString& problem);
    // The index of the first file pattern, in the order of the file, that the path's name matches;
    // each distinct pattern counts once. -1 when none matches.
    int GetFileOrder(const CString& path) const;
    // The first field record, in the order of the file, that matches both names; null when none.
    const CImpFieldName* FindFieldName(const CString& fileName, const CString& fieldName) const;

private:
    std::vector<CImpFieldName> m_names;
    CStringArray m_filePatterns;
};
