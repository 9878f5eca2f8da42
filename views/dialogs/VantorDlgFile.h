#pragma once
// The program's open and save dialog: the framework's file dialog that starts where the user last
// browsed (the profile's "LastDir", kept at every folder change, also before a cancel), in the
// program folder the first time, with a View Only box under the file types when asked, in the
// thread's stack of modal dialogs, telling a running tutorial that its key's dialog opened, and
// with the program folder and the cloud folders as places on the dialog's places bar.

#include "controls/BaseDialogBase.h"
#include "controls/CtrlFileChooser.h"
#include "platform/mfc/controls/Button.h"
#include "platform/mfc/dialogs/FileDialog.h"
#include "platform/mfc/values/Array.h"

#include <vector>

class CVantorDlgFile : public CFileDialog, public CBaseDialogBase {
public:
    static constexpr int kViewOnlyId = 5451;
    static constexpr DWORD kBufferLength = 32768;
    static constexpr int kViewOnlyGrowth = 30;
    static constexpr int kProgramPlaceId = 500;
    // The cloud folders' buttons follow, as many as there are ids.
    static constexpr int kLastPlaceId = 511;

    // A null initial folder is the last one browsed, else the program folder; a null parent the
    // thread's main window.
    CVantorDlgFile(BOOL openDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
        LPCTSTR initialFolder, CWnd* parent);

    INT_PTR DoModal() override;
    // After OK with several files: each path, joined by "|".
    CString GetSelectedPaths() const;
    const CString& GetInitialFolder() const { return m_initialFolder; }
    const CString& GetCurrentFolder() const { return m_currentFolder; }

    CString tutorialKey;
    BOOL showViewOnly = FALSE;
    // Given to the box as the dialog opens, read back as it closes, whatever the answer.
    BOOL viewOnly = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnFolderChange() override;
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // Below the file types, across to the end of their box.
    void LayoutViewOnly();
    // Told to a running tutorial as the dialog opens, by the tutorial key.
    void ReportCheckPoints();
    // Once, at the front of the dialog's places bar when it has one.
    void AddPlaces();
    // The button and a separator after it.
    void AddPlace(int index, int id, const CString& text);
    // A place is shown pressed while the folder shown lies inside it.
    void UpdatePlaces();
    void NavigateToPlace(int id);
    // Opens the folder as though typed, keeping the name that was typed.
    void NavigateTo(const CString& folder);
    static LRESULT FileDialogParentWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CString m_initialFolder;
    CString m_currentFolder;
    std::vector<wchar_t> m_names;
    CButton m_viewOnlyBox;
    HWND m_placesBar = nullptr;
    CStringArray m_cloudFolders;
    CString m_programFolder;
    CString m_keptName;  // typed before a place was opened, put back once it is
};

// The program's file chooser (CtrlFileChooser.h) through this dialog.
bool ChooseWithVantorDlgFile(const CCtrlFileRequest& request, CCtrlFileAnswer& answer);
