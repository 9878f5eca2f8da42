#pragma once
// The File command's Save and Backup Settings: the reminders to save and to back up every so many
// minutes, and the automatic backup's folder, file name and limit of old backups, kept in the
// profile's section "SaveBackup". Nothing else reads them; Cancel writes nothing.

#include "controls/BaseDialog.h"
#include "controls/CtrlButton.h"
#include "controls/fields/CtrlCheck.h"
#include "controls/fields/CtrlEdit.h"
#include "controls/fields/CtrlGroup.h"
#include "controls/fields/CtrlSpinButton.h"
#include "controls/fields/CtrlStatic.h"

#include <array>

class CVantorDlgSaveBackupSettings : public CBaseDialog {
public:
    static constexpr UINT kTemplate = 21586;
    static constexpr UINT kRightToLeftTemplate = 20706;
    static constexpr int kSaveReminderId = 3407;
    static constexpr int kBackupReminderId = 3410;
    static constexpr int kAutomaticId = 3413;
    static constexpr int kDeleteOldId = 3417;
    static constexpr int kBrowseId = 3418;
    static constexpr int kSaveIntervalId = 21659;
    static constexpr int kBackupIntervalId = 21660;
    static constexpr int kBackupCountId = 21661;
    static constexpr int kFileNameId = 21658;
    static constexpr int kPathId = 21668;
    static constexpr int kSaveSpinId = 21665;
    static constexpr int kBackupSpinId = 21105;
    static constexpr int kCountSpinId = 21106;

    CVantorDlgSaveBackupSettings();

    // The folder the backups go to without a stored one: the program's folder's "Backups".
    static CString DefaultBackupPath();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Each control enabled by the checks it depends on, the controls read back first.
    void UpdateControls();
    void OnOptionClicked();
    void OnBrowse();

    DECLARE_MESSAGE_MAP()

    CString m_strSaveInterval;
    CString m_strBackupInterval;
    CString m_strBackupCount;
    CString m_strBackupPath;
    CString m_strBackupFileName;
    CCtrlSpinButton m_saveSpin;
    CCtrlSpinButton m_backupSpin;
    CCtrlSpinButton m_countSpin;
    CCtrlEdit m_saveIntervalEdit;
    CCtrlEdit m_backupIntervalEdit;
    CCtrlButton m_browseButton;
    CCtrlCheck m_deleteOldCheck;
    CCtrlCheck m_automaticCheck;
    CCtrlEdit m_fileNameEdit;
    CCtrlStatic m_pathLabel;
    CCtrlEdit m_countEdit;
    int m_bSaveReminder = TRUE;
    int m_bBackupReminder = TRUE;
    int m_bDeleteOld = TRUE;
    int m_bAutomatic = TRUE;
    CCtrlButton m_okButton;
    CCtrlButton m_cancelButton;
    CCtrlCheck m_saveReminderCheck;
    CCtrlCheck m_backupReminderCheck;
    CCtrlGroup m_saveGroup;
    CCtrlGroup m_backupGroup;
    std::array<CCtrlStatic, 7> m_labels;
};

// The shell's folder browser over the folders below the root (null: the desktop), the initial folder
// (null: none) selected; the suffix (null: none) is appended to the chosen folder, and shown so as its
// status. FALSE, and an empty path, on cancel or for a choice that is no file-system folder.
BOOL BrowseForFolderEx(CString& path, const CString& title, CWnd* owner, const wchar_t* root, const wchar_t* initial,
    const wchar_t* suffix);
BOOL BrowseForFolder(CString& path, const CString& title, CWnd* owner, const wchar_t* root, const wchar_t* initial);
