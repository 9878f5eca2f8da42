#pragma once
// The folders that a stored path may be relative to, so that a document finds its files on another
// machine: first the data folder, where the program keeps what it writes beside itself, then the cloud
// folders, each named in stored paths by its last name. The process builds them once, on first use.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

#include <vector>

class COptPortableRoots {
public:
    // Each folder ends with a backslash; the first is the one that relative paths lie in.
    explicit COptPortableRoots(const CStringArray& folders);

    // The process's roots, from the data folder and the cloud folders found on the first call.
    static const COptPortableRoots& Get();

    // A path under a root (case aside) loses the root for its token: nothing for the first root, the
    // folder's last name and a backslash for a cloud folder. Any other path is kept whole.
    CString ToStored(const CString& path) const;
    // A stored path that begins with a cloud folder's token lies in that folder here; any other relative
    // path lies in the first root; a full path is kept.
    CString FromStored(const CString& stored) const;
    // Whether the full path names something inside one of the roots, without a ".." step out of it.
    bool Contains(const CString& path) const;
    // The file of that name in the first root.
    CString InFirst(const CString& name) const;

private:
    struct Root {
        CString folder;
        CString token;
    };
    std::vector<Root> m_roots;
};

// Between a full path and its stored form, with the process's roots.
CString ConvertPortablePath(const CString& path, bool toStored);
