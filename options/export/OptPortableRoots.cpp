#include "options/export/OptPortableRoots.h"

#include "foundation/files/UtilCloudFolders.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"

#include <mutex>

namespace {

bool IsFullPath(const CString& path)
{
    return path.Left(1) == L"\\" || path.Find(L':') >= 0;
}

bool StartsWithNoCase(const CString& text, const CString& prefix)
{
    return !prefix.IsEmpty() && text.GetLength() >= prefix.GetLength() &&
           text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

}  // namespace

COptPortableRoots::COptPortableRoots(const CStringArray& folders)
{
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        CString folder = folders[i];
        if (folder.IsEmpty())
            continue;
        if (folder.Right(1) != L"\\")
            folder += L'\\';
        CString withoutBackslash = folder.Left(folder.GetLength() - 1);
        m_roots.push_back({folder, m_roots.empty() ? CString() : GetPathFileTitle(withoutBackslash) + L"\\"});
    }
}

const COptPortableRoots& COptPortableRoots::Get()
{
    static std::once_flag built;
    static const COptPortableRoots* roots = nullptr;
    std::call_once(built, [] {
        CStringArray folders;
        folders.Add(GetDataFolder());
        GetCloudFolderCount(folders);
        // Never destroyed: a path may be converted while the process's statics are destroyed.
        roots = new COptPortableRoots(folders);
    });
    return *roots;
}

CString COptPortableRoots::ToStored(const CString& path) const
{
    for (const Root& root : m_roots) {
        if (StartsWithNoCase(path, root.folder))
            return root.token + path.Mid(root.folder.GetLength());
    }
    return path;
}

CString COptPortableRoots::FromStored(const CString& stored) const
{
    if (stored.IsEmpty() || IsFullPath(stored))
        return stored;
    for (std::size_t i = 1; i < m_roots.size(); ++i) {
        if (StartsWithNoCase(stored, m_roots[i].token))
            return m_roots[i].folder + stored.Mid(m_roots[i].token.GetLength());
    }
    return m_roots.empty() ? stored : m_roots.front().folder + stored;
}

bool COptPortableRoots::Contains(const CString& path) const
{
    // A ".." step could climb out of the root, and the folders of this system tell case apart.
    const CString steps = L"\\" + path + L"\\";
    if (steps.Find(L"\\..\\") >= 0)
        return false;
    for (const Root& root : m_roots) {
        if (path.GetLength() > root.folder.GetLength() && path.Left(root.folder.GetLength()) == root.folder)
            return true;
    }
    return false;
}

CString COptPortableRoots::InFirst(const CString& name) const
{
    return m_roots.empty() ? name : m_roots.front().folder + name;
}

CString ConvertPortablePath(const CString& path, bool toStored)
{
    const COptPortableRoots& roots = COptPortableRoots::Get();
    return toStored ? roots.ToStored(path) : roots.FromStored(path);
}
