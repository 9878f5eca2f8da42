/*
 * Keeps a fixed number of recent paths, loads and saves them through the application's profile and
 * shows them as numbered menu items. The constructor sets the number of slots; Add and Remove
 * shift entries but keep that number, with blank slots at the end. UpdateMenu takes its texts from
 * GetDisplayName and stops at the first blank slot, so entries must stay without gaps.
 */
#include "platform/mfc/RecentFileList.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/menus/Menu.h"

#include <algorithm>

namespace {

// The longest path that the system's file calls accept.
constexpr int kLongestPath = 32768;

bool IsPlausiblePath(const CString& path)
{
    if (path.GetLength() > kLongestPath)
        return false;
    for (int index = 0; index < path.GetLength(); ++index)
        if (path[index] < L' ' || path[index] == 0x7F)
            return false;
    return true;
}

// Where the path's root ends: after "C:\", after the server and share of "\\server\share\", or
// after a leading separator.
int RootLength(const CString& path)
{
    // Steps past the given number of separators and returns the position after the last, or 0 when
    // there are too few. For "\\server\share\x" the search from 2 finds them at 8 and 14 and
    // returns 15.
    const auto separatorAfter = [&](int from, int skip) {
        int position = from;
        for (int left = skip; left > 0; --left) {
            position = path.Find(L'\\', position);
            if (position < 0)
                return 0;
            ++position;
        }
        return position;
    };
    if (path.Left(2) == L"\\\\")
        return separatorAfter(2, 2);
    if (path.GetLength() >= 3 && path[1] == L':' && path[2] == L'\\')
        return 3;
    return path.Left(1) == L"\\" ? 1 : 0;
}

}  // namespace

CRecentFileList::CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size, int maxDisplayLength)
    : m_arrNames(static_cast<std::size_t>(std::max(size, 0)))
    , m_strSectionName(section)
    , m_strEntryFormat(entryFormat)
    , m_nStart(start)
    , m_nMaxDisplayLength(maxDisplayLength)
{
}

void CRecentFileList::ReadList()
{
    CWinApp* const application = AfxGetApp();
    std::vector<CString> names;
    for (int index = 0; application != nullptr && index < GetSize(); ++index) {
        const CString name = application->GetProfileString(m_strSectionName, EntryName(index), L"");
        if (!name.IsEmpty() && IsPlausiblePath(name))
            names.push_back(name);
    }
    // Skipped entries close up, so if "File1" is blank and "File2" holds a path, that path lands
    // in slot 0. The resize then restores the blank slots at the end; without an application the
    // whole list becomes blank.
    names.resize(m_arrNames.size());
    m_arrNames = std::move(names);
}

void CRecentFileList::WriteList()
{
    CWinApp* const application = AfxGetApp();
    if (application == nullptr)
        return;
    for (int index = 0; index < GetSize(); ++index) {
        const CString& name = m_arrNames[static_cast<std::size_t>(index)];
        // A null value makes the profile delete the entry rather than store an empty text.
        application->WriteProfileString(m_strSectionName, EntryName(index), name.IsEmpty() ? nullptr : LPCTSTR(name));
    }
}

void CRecentFileList::Add(LPCTSTR path)
{
    if (m_arrNames.empty() || path == nullptr || *path == L'\0')
        return;
    const CString added(path);
    // The search leaves out the last slot, so a path not found there yields that slot, whose entry
    // is then overwritten. Adding c to [a, b, c, d] moves a and b down one and gives [c, a, b, d];
    // adding e gives [e, a, b, c].
    auto found = std::find_if(m_arrNames.begin(), m_arrNames.end() - 1,
        [&](const CString& name) { return name.CompareNoCase(added) == 0; });
    std::move_backward(m_arrNames.begin(), found, found + 1);
    m_arrNames.front() = added;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_arrNames.erase(m_arrNames.begin() + index);
    // A blank slot at the end keeps the size, which is also the number of profile entries and
    // command ids in use.
    m_arrNames.emplace_back();
}

BOOL CRecentFileList::GetDisplayName(CString& name, int index) const
{
    if (index < 0 || index >= GetSize() || m_arrNames[static_cast<std::size_t>(index)].IsEmpty())
        return FALSE;
    const CString& path = m_arrNames[static_cast<std::size_t>(index)];
    name = path;
    if (name.GetLength() <= m_nMaxDisplayLength)
        return TRUE;
    const int fileStart = path.ReverseFind(L'\\') + 1;
    const CString root = path.Left(RootLength(path));
    // Folders after the root go one by one, the first first, until the rest fits behind "...".
    for (int cut = path.Find(L'\\', root.GetLength()); cut >= 0 && cut < fileStart; cut = path.Find(L'\\', cut + 1)) {
        name = root + L"..." + path.Mid(cut);
        if (name.GetLength() <= m_nMaxDisplayLength)
            return TRUE;
    }
    name = path.Mid(fileStart);
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* update)
{
    CMenu* const menu = update->m_pMenu;
    if (menu == nullptr)
        return;
    // Read once, before the item is first replaced by a path, since its text could not be had from
    // the menu afterwards.
    if (m_strOriginal.IsEmpty())
        menu->GetMenuString(update->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_arrNames.empty() || m_arrNames.front().IsEmpty()) {
        if (!m_strOriginal.IsEmpty())
            update->SetText(m_strOriginal);
        update->Enable(FALSE);
        return;
    }
    // Items of an earlier update go first, so that no command id appears twice.
    for (int index = 0; index < GetSize(); ++index)
        menu->DeleteMenu(update->m_nID + static_cast<UINT>(index), MF_BYCOMMAND);
    for (int index = 0; index < GetSize(); ++index) {
        CString name;
        if (!GetDisplayName(name, index))
            break;
        // An ampersand of the path is shown, not taken for the item's mnemonic.
        name.Replace(L"&", L"&&");
        CString text;
        text.Format(L"&%d %s", static_cast<int>(m_nStart) + index + 1, static_cast<LPCTSTR>(name));
        menu->InsertMenu(update->m_nIndex++, MF_STRING | MF_BYPOSITION, update->m_nID + static_cast<UINT>(index), text);
    }
    // The pass over the menu goes on after the last item put in.
    --update->m_nIndex;
    update->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    update->m_bEnableChanged = TRUE;
}

CString CRecentFileList::EntryName(int index) const
{
    CString entry;
    // Profile entries count from 1: index 0 with "File%d" gives "File1". The format must take
    // exactly one int.
    entry.Format(m_strEntryFormat, index + 1);
    return entry;
}
