#include "views/dialogs/VantorDlgSaveBackupSettings.h"

#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilFolderChoice.h"
#include "foundation/files/UtilPath.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <cwchar>
#include <initializer_list>

namespace {

constexpr wchar_t kSection[] = L"SaveBackup";
constexpr UINT kTitlePhrase = 3669;
constexpr UINT kOkImagePhrase = 1;
constexpr UINT kCancelImagePhrase = 2;
constexpr UINT kFolderImagePhrase = 5204;
constexpr int kButtonFontSize = 600;
constexpr int kCaptionCheckExtraWidth = 23;
constexpr int kSaveGroupId = 21803;
constexpr int kBackupGroupId = 21804;
constexpr std::array<int, 7> kLabelIds{3408, 3411, 3409, 3412, 3414, 3415, 3416};
constexpr int kSaveEveryId = 3408;
constexpr int kSaveMinutesId = 3409;
constexpr int kBackupEveryId = 3411;
constexpr int kBackupMinutesId = 3412;
constexpr int kPathLabelId = 3414;
constexpr int kBackupNameLabelId = 3415;
constexpr int kAppendedNoteId = 3416;

// Leading blanks, a sign and the decimal digits: 0 without digits.
int NumberOf(const CString& text)
{
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

CString NumberText(int number)
{
    CString text;
    text.Format(L"%d", number);
    return text;
}

void EnableControls(CWnd& dialog, std::initializer_list<int> ids, bool enable)
{
    for (const int id : ids) {
        if (CWnd* const control = dialog.GetDlgItem(id))
            control->EnableWindow(enable);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgSaveBackupSettings, CBaseDialog)
    ON_BN_CLICKED(kSaveReminderId, &CVantorDlgSaveBackupSettings::OnOptionClicked)
    ON_BN_CLICKED(kBackupReminderId, &CVantorDlgSaveBackupSettings::OnOptionClicked)
    ON_BN_CLICKED(kAutomaticId, &CVantorDlgSaveBackupSettings::OnOptionClicked)
    ON_BN_CLICKED(kDeleteOldId, &CVantorDlgSaveBackupSettings::OnOptionClicked)
    ON_COMMAND(kBrowseId, &CVantorDlgSaveBackupSettings::OnBrowse)
END_MESSAGE_MAP()

CVantorDlgSaveBackupSettings::CVantorDlgSaveBackupSettings()
    : CBaseDialog(g_bRightToLeft ? kRightToLeftTemplate : kTemplate)
{
}

CString CVantorDlgSaveBackupSettings::DefaultBackupPath()
{
    return GetModuleFolder() + L"Backups";
}

void CVantorDlgSaveBackupSettings::DoDataExchange(CDataExchange* exchange)
{
    CBaseDialog::DoDataExchange(exchange);
    DDX_Text(exchange, kSaveIntervalId, m_strSaveInterval);
    DDX_Text(exchange, kBackupIntervalId, m_strBackupInterval);
    DDX_Text(exchange, kBackupCountId, m_strBackupCount);
    DDX_Text(exchange, kFileNameId, m_strBackupFileName);
    DDX_Text(exchange, kPathId, m_strBackupPath);
    DDX_Check(exchange, kSaveReminderId, m_bSaveReminder);
    DDX_Check(exchange, kBackupReminderId, m_bBackupReminder);
    DDX_Check(exchange, kDeleteOldId, m_bDeleteOld);
    DDX_Check(exchange, kAutomaticId, m_bAutomatic);
    DDX_Control(exchange, kSaveSpinId, m_saveSpin);
    DDX_Control(exchange, kBackupSpinId, m_backupSpin);
    DDX_Control(exchange, kCountSpinId, m_countSpin);
    DDX_Control(exchange, kSaveIntervalId, m_saveIntervalEdit);
    DDX_Control(exchange, kBackupIntervalId, m_backupIntervalEdit);
    DDX_Control(exchange, kBrowseId, m_browseButton);
    DDX_Control(exchange, kDeleteOldId, m_deleteOldCheck);
    DDX_Control(exchange, kAutomaticId, m_automaticCheck);
    DDX_Control(exchange, kFileNameId, m_fileNameEdit);
    DDX_Control(exchange, kPathId, m_pathLabel);
    DDX_Control(exchange, kBackupCountId, m_countEdit);
    DDX_Control(exchange, IDOK, m_okButton);
    DDX_Control(exchange, IDCANCEL, m_cancelButton);
    DDX_Control(exchange, kSaveReminderId, m_saveReminderCheck);
    DDX_Control(exchange, kBackupReminderId, m_backupReminderCheck);
    DDX_Control(exchange, kSaveGroupId, m_saveGroup);
    DDX_Control(exchange, kBackupGroupId, m_backupGroup);
    for (size_t index = 0; index < kLabelIds.size(); ++index)
        DDX_Control(exchange, kLabelIds[index], m_labels[index]);
}

BOOL CVantorDlgSaveBackupSettings::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetWindowText(GetPhrase(kTitlePhrase));
    for (const auto& [button, image] : {std::pair{&m_okButton, kOkImagePhrase},
             std::pair{&m_cancelButton, kCancelImagePhrase}, std::pair{&m_browseButton, kFolderImagePhrase}}) {
        button->ModifyStyle(0, BS_OWNERDRAW);
        button->SetImageLayout(CCtrlButton::kImageLeading);
        button->SetFont(GetPhrase(kPhraseUiFontFaces), kButtonFontSize, 0);
        button->painter.m_selected = true;
        button->SetImage(GetPhraseImage(image, 1), 1);
    }
    m_saveSpin.SetRange(1, 60, CString(), 0);
    m_backupSpin.SetRange(1, 999, CString(), 0);
    m_countSpin.SetRange(2, 100, CString(), 0);
    m_pathLabel.SetPathEllipsis(true);

    UpdateData(TRUE);
    CWinApp& app = *AfxGetApp();
    m_bSaveReminder = static_cast<int>(app.GetProfileInt(kSection, L"SaveWarning", 1));
    m_strSaveInterval = NumberText(static_cast<int>(app.GetProfileInt(kSection, L"SaveTimeLimit", 15)));
    m_bBackupReminder = static_cast<int>(app.GetProfileInt(kSection, L"BackupWarning", 1));
    m_strBackupInterval = NumberText(static_cast<int>(app.GetProfileInt(kSection, L"BackupTimeLimit", 60)));
    m_bAutomatic = static_cast<int>(app.GetProfileInt(kSection, L"AutoBackup", 1));
    m_strBackupPath = app.GetProfileString(kSection, L"BackupPath", DefaultBackupPath());
    m_strBackupFileName = app.GetProfileString(kSection, L"BackupFileName", L"Backup");
    m_bDeleteOld = static_cast<int>(app.GetProfileInt(kSection, L"IsNumDelFiles", 1));
    m_strBackupCount = NumberText(static_cast<int>(app.GetProfileInt(kSection, L"NumDelFiles", 20)));

    for (const int check : {kSaveReminderId, kBackupReminderId})
        SizeControlToText(check, kCaptionCheckExtraWidth, 0, 0, 0, -1, -1);
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

void CVantorDlgSaveBackupSettings::UpdateControls()
{
    UpdateData(TRUE);
    const bool save = m_bSaveReminder != 0;
    const bool backup = m_bBackupReminder != 0;
    const bool automatic = backup && m_bAutomatic != 0;
    const bool deleteOld = automatic && m_bDeleteOld != 0;
    EnableControls(*this, {kSaveSpinId, kSaveIntervalId, kSaveEveryId, kSaveMinutesId}, save);
    EnableControls(*this, {kBackupSpinId, kBackupIntervalId, kBackupEveryId, kBackupMinutesId, kAutomaticId}, backup);
    EnableControls(*this,
        {kBrowseId, kDeleteOldId, kFileNameId, kPathId, kPathLabelId, kBackupNameLabelId, kAppendedNoteId}, automatic);
    EnableControls(*this, {kCountSpinId, kBackupCountId}, deleteOld);
}

void CVantorDlgSaveBackupSettings::OnOptionClicked()
{
    UpdateControls();
}

void CVantorDlgSaveBackupSettings::OnOK()
{
    UpdateData(TRUE);
    CWinApp& app = *AfxGetApp();
    app.WriteProfileInt(kSection, L"SaveWarning", m_bSaveReminder);
    app.WriteProfileInt(kSection, L"SaveTimeLimit", NumberOf(m_strSaveInterval));
    app.WriteProfileInt(kSection, L"BackupWarning", m_bBackupReminder);
    app.WriteProfileInt(kSection, L"BackupTimeLimit", NumberOf(m_strBackupInterval));
    app.WriteProfileInt(kSection, L"AutoBackup", m_bAutomatic);
    app.WriteProfileString(kSection, L"BackupPath", m_strBackupPath);
    app.WriteProfileString(kSection, L"BackupFileName", m_strBackupFileName);
    app.WriteProfileInt(kSection, L"IsNumDelFiles", m_bDeleteOld);
    app.WriteProfileInt(kSection, L"NumDelFiles", NumberOf(m_strBackupCount));
    CBaseDialog::OnOK();
}

void CVantorDlgSaveBackupSettings::OnBrowse()
{
    UpdateData(TRUE);
    CString chosen;
    if (BrowseForFolder(chosen, L"Please choose the path below.", this, nullptr, m_strBackupPath) && !chosen.IsEmpty()) {
        m_strBackupPath = chosen;
        UpdateData(FALSE);
    }
}

BOOL BrowseForFolderEx(CString& path, const CString& title, CWnd* owner, const wchar_t* root, const wchar_t* initial,
    const wchar_t* suffix)
{
    const CString subFolder = suffix != nullptr ? suffix : L"";
    if (!BrowseForFolder(path, title, owner != nullptr ? owner->GetSafeHwnd() : nullptr, root != nullptr ? root : L"",
            initial != nullptr ? initial : L"", subFolder)) {
        path.Empty();
        return FALSE;
    }
    // The chosen folder as it is, a backslash only before the suffix.
    StripTrailingBackslash(path);
    return TRUE;
}

BOOL BrowseForFolder(CString& path, const CString& title, CWnd* owner, const wchar_t* root, const wchar_t* initial)
{
    return BrowseForFolderEx(path, title, owner, root, initial, nullptr);
}
