#pragma once
// The framework's file dialog over the layer's (platform/ui/dialogs/FileDialog.h). The object's own
// window is the empty child dialog that the layer makes while the dialog starts: OnInitDialog runs
// with GetParent() the dialog, and the dialog's notifications reach the object as OnInitDone,
// OnFileNameChange, OnFolderChange and OnFileNameOK.

#include "platform/mfc/values/CollectionHelpers.h"
#include "platform/mfc/dialogs/Dialog.h"
#include "platform/ui/dialogs/FileDialog.h"

#include <string>

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)

public:
    // The filter's pairs are joined and ended by '|' ("Files (*.a)|*.a||"); the file name fills the
    // object's own buffer, which a subclass may replace through m_ofn.
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
        DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr, CWnd* parent = nullptr);

    // IDOK or IDCANCEL.
    INT_PTR DoModal() override;

    // While the dialog is open, what it shows; after it, what was chosen (with several files, the
    // folder).
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    // Each path chosen in turn, the folder joined to each name when several were chosen.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;

    OPENFILENAMEW m_ofn;

protected:
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    // TRUE keeps the dialog open.
    virtual BOOL OnFileNameOK();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    BOOL m_bOpenFileDialog;

private:
    // The answer of the open dialog to a CDM_ request.
    CString Ask(UINT request) const;

    std::wstring m_filter;
    std::wstring m_defaultExtension;
    wchar_t m_szFileName[MAX_PATH] = {};
};
