// The main frame's backup settings: the Save and Backup Settings command and the Automatic Backup
// entry of the settings tree.

#include "app/VantorApp.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorMainFrame.h"
#include "app/VantorSettingsTree.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "platform/mfc/WinApp.h"

namespace {

constexpr wchar_t kOptionsSection[] = L"Options";

}  // namespace

void CVantorMainFrame::OnSaveBackupSettings()
{
    const auto run = GetFrameDialogs().runSaveBackupSettings;
    if (run != nullptr && run(*this))
        ResetSpareIndicators();
}

void CVantorMainFrame::OnSettingsItemClicked(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    const auto& told = *reinterpret_cast<const CCtrlTreeNotify*>(notification);
    if (told.control != nullptr && told.control->GetItemData(told.item) == kAutoBackupEntry)
        EditAutoBackup();
}

void CVantorMainFrame::EditAutoBackup()
{
    const auto edit = GetFrameDialogs().editAutoBackup;
    const std::array<CString, 2> folders = GetAutoBackupFolders();
    CVantorAutoBackupSettings settings{g_bAutoBackup, folders[0], folders[1], GetAutoBackupDiskLimit()};
    if (edit == nullptr || !edit(*this, settings))
        return;
    g_bAutoBackup = settings.afterSave;
    SetAutoBackupFolders(settings.folder, settings.otherFolder);
    SetAutoBackupDiskLimit(settings.diskLimit);
    CWinApp& app = *AfxGetApp();
    app.WriteProfileInt(kOptionsSection, L"AutoBackup", settings.afterSave ? 1 : 0);
    app.WriteProfileString(kOptionsSection, L"AutoBackupFolder", settings.folder);
    app.WriteProfileString(kOptionsSection, L"AutoBackupFolder2", settings.otherFolder);
    app.WriteProfileInt(kOptionsSection, L"AutoBackupDiskLimit", settings.diskLimit);
}
