#pragma once
// The choice of backups to restore: the backups of one file, from the server or from the local
// auto-backup folders, parsed from their names ("base [remark] d-m-Y (H-M-S).ext"), grouped by Today,
// Yesterday and month, newest first, each with a check box. After OK the chosen names and the names
// they are restored under; two empty lists restore nothing.

#include "platform/mfc/values/OleDateTime.h"
#include "views/dialogs/VantorDlgProperties.h"
#include "views/dialogs/VantorDlgRestoreFile.h"

#include <vector>

class CVantorDlgRestore : public CVantorDlgProperties {
public:
    // The data words of the group rows; a month's is (year << 16) | month, a backup's its index.
    static constexpr DWORD kTodayRow = static_cast<DWORD>(-1);
    static constexpr DWORD kYesterdayRow = static_cast<DWORD>(-2);
    static constexpr DWORD kNoBackupsRow = 0;
    static constexpr UINT kShowCommand = 3655;

    // The file's name without folder and extension.
    explicit CVantorDlgRestore(const CString& fileName);

    // Before DoModal. A local list reads the files' sizes; an invalid shift shifts nothing.
    void LoadBackups(const std::vector<CString>& names, bool server, const COleDateTimeSpan& shift);
    const std::vector<CVantorDlgRestoreFile>& GetBackups() const { return m_backups; }

    // The name a backup is restored under: base, date and time of day without seconds, extension.
    static CString RestoreNameOf(const CVantorDlgRestoreFile& backup);

    void OnAnswer(int result) override;

    // Out, after OK, in the order they were checked.
    std::vector<CString> chosenBackups;
    std::vector<CString> restoreNames;

protected:
    BOOL OnInitDialog() override;
    void OnItemClicked(NMHDR* notification, LRESULT* result);
    LRESULT OnTipCommand(WPARAM command, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM GroupOf(const COleDateTime& stamp, const COleDateTime& now);
    // The record of the row's data word, null for a group or the no-backups row.
    const CVantorDlgRestoreFile* BackupOfRow(HTREEITEM row) const;
    // A local backup that is a file in one of the auto-backup folders: only such a path is shown in
    // the file manager.
    bool IsInBackupFolder(const CString& path) const;
    // The cell's leading 40 pixels on the screen.
    CRect LeadingAnchor(HTREEITEM row, int column) const;

    std::vector<CVantorDlgRestoreFile> m_backups;
    bool m_bServer = false;
    int m_nClicked = -1;
};
