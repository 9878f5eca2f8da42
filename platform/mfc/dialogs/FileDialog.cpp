/*
 * Fills an OPENFILENAMEW from the constructor's arguments, shows the layer's open or save dialog
 * with it and reads the choice back. The object is attached to a child window whose parent is the
 * dialog, so while m_hWnd is set the name and folder getters ask that parent by message;
 * afterwards they parse the buffer at m_ofn.lpstrFile. Notifications from the parent arrive in
 * OnNotify, which passes them to the virtual handlers.
 */
#include "platform/mfc/dialogs/FileDialog.h"

#include "platform/mfc/dialogs/DialogWindow.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(
    BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags, LPCTSTR filter, CWnd* parent)
    : m_bOpenFileDialog(openFileDialog)
    , m_filter(filter ? filter : L"")
    , m_defaultExtension(defaultExtension ? defaultExtension : L"")
{
    m_pParentWnd = parent;
    // "Files (*.a)|*.a||" becomes two texts, each ended by a null, and then an empty one that ends
    // the list. m_ofn points into this string, so it must not change afterwards.
    std::replace(m_filter.begin(), m_filter.end(), L'|', L'\0');
    // The buffer starts zeroed and its last element is never written here, so a name that is too
    // long is cut but still terminated.
    if (fileName)
        std::wcsncpy(m_szFileName, fileName, MAX_PATH - 1);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLEHOOK;
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = ModalOwner();
    // Set again because m_ofn is public and its flags may have been replaced since construction;
    // without the flag the hook is not called.
    m_ofn.Flags |= OFN_ENABLEHOOK;
    m_ofn.lpfnHook = &DialogObjectAttachment::Procedure;
    // Must live until ShowFileDialog returns, since the child window is made during that call.
    const DialogObjectAttachment attachment(*this);
    return ShowFileDialog(m_ofn, m_bOpenFileDialog ? FileDialogKind::Open : FileDialogKind::Save) ? IDOK : IDCANCEL;
}

CString CFileDialog::Ask(UINT request) const
{
    const HWND dialog = ::GetParent(m_hWnd);
    // With no buffer the dialog answers with the size it needs, terminator included; zero or less
    // gives an empty text.
    const LRESULT needed = ::SendMessage(dialog, request, 0, 0);
    if (needed <= 0)
        return CString();
    std::wstring answer(static_cast<size_t>(needed), L'\0');
    ::SendMessage(dialog, request, static_cast<WPARAM>(needed), reinterpret_cast<LPARAM>(answer.data()));
    return CString(answer.c_str());
}

CString CFileDialog::GetPathName() const
{
    if (m_hWnd)
        return Ask(CDM_GETFILEPATH);
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    if (m_hWnd)
        return Ask(CDM_GETSPEC);
    // For "C:\d\a.txt" the offset 5 gives "a.txt". With several files the offset lies past the
    // folder's terminator, so the clamp yields an empty name.
    return CString(m_ofn.lpstrFile + std::min<size_t>(m_ofn.nFileOffset, std::wcslen(m_ofn.lpstrFile)));
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    if (m_hWnd)
        return Ask(CDM_GETFOLDERPATH);
    const CString path(m_ofn.lpstrFile);
    const int slash = path.ReverseFind(L'\\');
    // With no backslash (-1) the result is empty, and a backslash at 0 is kept as the folder.
    return slash <= 0 ? path.Left(slash + 1) : path.Left(slash);
}

POSITION CFileDialog::GetStartPosition() const
{
    return m_ofn.lpstrFile && *m_ofn.lpstrFile
        ? reinterpret_cast<POSITION>(const_cast<wchar_t*>(m_ofn.lpstrFile))
        : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& position) const
{
    const wchar_t* at = reinterpret_cast<const wchar_t*>(position);
    const wchar_t* const first = m_ofn.lpstrFile;
    const size_t firstLength = std::wcslen(first);
    // The character after the first terminator is looked at only for a multiple selection, where
    // the list ends with two nulls.
    const bool several = (m_ofn.Flags & OFN_ALLOWMULTISELECT) && first[firstLength + 1] != L'\0';
    if (!several) {
        position = nullptr;
        return CString(first);
    }
    // The first text is the folder; the names follow it.
    if (at == first)
        at += firstLength + 1;
    const size_t length = std::wcslen(at);
    const wchar_t* const next = at + length + 1;
    // For "C:\d", "a", "b" the first call returns "C:\d\a" and leaves the position at "b"; the
    // second returns "C:\d\b" and sets it to null.
    position = *next ? reinterpret_cast<POSITION>(const_cast<wchar_t*>(next)) : nullptr;
    std::wstring path(first);
    if (path.empty() || path.back() != L'\\')
        path.push_back(L'\\');
    path.append(at, length);
    return CString(path.c_str());
}

void CFileDialog::OnInitDone() {}

void CFileDialog::OnFileNameChange() {}

void CFileDialog::OnFolderChange() {}

BOOL CFileDialog::OnFileNameOK()
{
    return FALSE;
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from other windows, controls in the child for instance, take the usual route.
    if (!header || header->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, result);
    LRESULT answer = 0;
    switch (header->code) {
    case CDN_INITDONE: OnInitDone(); break;
    case CDN_SELCHANGE: OnFileNameChange(); break;
    case CDN_FOLDERCHANGE: OnFolderChange(); break;
    case CDN_FILEOK: answer = OnFileNameOK(); break;
    default: return CDialog::OnNotify(wParam, lParam, result);
    }
    if (result)
        *result = answer;
    return TRUE;
}
