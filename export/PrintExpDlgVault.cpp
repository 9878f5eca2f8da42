// OK for the database target: the export definition's files, for a vault definition written into
// memory and exchanged with the vault on a worker while the busy window waits.

#include "export/PrintExpDlg.h"

#include "controls/message/IntelliHelpParams.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "export/PrintExpSettingsView.h"
#include "options/export/PrintExpExportDefinition.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/threads/UtilWaitable.h"
#include "options/export/OptExports.h"
#include "platform/mfc/WinThread.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Event.h"
#include "platform/win/sync/Wait.h"
#include "sharing/vault/VantorVaultExchange.h"
#include "sharing/vault/VantorVaultRuns.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/PhraseLookup.h"

#include <memory>
#include <optional>

namespace {

constexpr UINT kPhraseEnterVaultValue = 5810;
constexpr UINT kPhraseAcknowledge = 5455;
constexpr UINT kPhraseWrongPassword = 2813;
constexpr UINT kPhraseVaultWarning = 2981;
constexpr UINT kPhraseImportProblem = 6264;
constexpr UINT kPhraseExportProblem = 6278;
constexpr UINT kPhraseExported = 6279;
constexpr UINT kPhraseProblem = 2211;
constexpr UINT kPhraseCloseProblem = 3677;
constexpr int kItemFiles = 106;
constexpr int kItemUserName = 108;
constexpr int kItemPassword = 109;
constexpr int kVaultCheckTimeout = 4000;
constexpr int kPasswordTimeout = 3000;
constexpr int kExportedTimeout = 5000;
constexpr int kProblemWidth = 300;
constexpr int kProblemHeight = 400;
constexpr int kCloseAnswer = 2;
// The exchange's own error when the vault did not answer in time: no text of the vault's.
constexpr wchar_t kDeadlineCode[] = L"<Code>VaultReplyTimeout</Code>";

UINT VaultExportThreadProc(LPVOID exchange)
{
    RunVaultExport(*static_cast<CVantorVaultExchange*>(exchange));
    return 0;
}

CString IconKey(UINT phrase)
{
    return GetPhraseImage(phrase, 2).GetKeyText();
}

// The text between the first "<Message>" and the next "</Message>", else the whole text.
CString ServerMessage(const CString& reply)
{
    const int start = reply.Find(L"<Message>");
    const int end = start >= 0 ? reply.Find(L"</Message>", start) : -1;
    return end >= 0 ? reply.Mid(start + 9, end - start - 9) : reply;
}

}  // namespace

bool CPrintExpDlg::CheckVaultSettings(const CPrintExpExportDefinition& definition)
{
    const std::pair<bool, int> values[] = {
        {definition.userName.IsEmpty(), kItemUserName},
        {definition.password.IsEmpty(), kItemPassword},
        {Sets().GetActive().m_vaultFiles.IsEmpty(), kItemFiles},
    };
    for (const auto& [missing, item] : values) {
        if (missing) {
            m_host->PointAtSetting(item, GetPhrase(kPhraseEnterVaultValue), kVaultCheckTimeout);
            return false;
        }
    }
    return true;
}

bool CPrintExpDlg::DoDatabaseExport(bool writerFlag)
{
    const COptExport& set = Sets().GetActive();
    const std::optional<CPrintExpExportDefinition> definition = FindPrintExpExportDefinition(set);
    if (!definition) {
        m_host->PointAtSetting(kItemFiles, GetPhrase(kPhraseEnterVaultValue), kVaultCheckTimeout);
        return false;
    }
    if (!definition->vault)
        return DoExport(writerFlag);
    if (m_settingsPage == nullptr || !CheckVaultSettings(*definition))
        return false;

    if (m_memoryFiles == nullptr)
        m_memoryFiles = std::make_unique<CDataMemoryFiles>();
    {
        // The run serves the thread's messages, so OK and Close may come meanwhile.
        m_running = true;
        const std::shared_ptr<void> runEnds(nullptr, [this](void*) { m_running = false; });
        m_settingsPage->BeginRun();
        if (!m_settingsPage->ExportDataBase(definition->files, false, m_memoryFiles.get(), true))
            return false;
    }

    auto* exchange = new CVantorVaultExchange(definition->vaultId, definition->userName, definition->password,
                                              m_memoryFiles.get(), m_vaultSettings);
    exchange->AddRef();
    exchange->SetItemList(set.m_vaultFiles);
    HANDLE done = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    HANDLE waited = nullptr;
    DuplicateHandle(GetCurrentProcess(), done, GetCurrentProcess(), &waited, 0, FALSE, DUPLICATE_SAME_ACCESS);
    exchange->SetDoneEvent(done);
    exchange->AddRef();  // the worker's
    if (AfxBeginThread(&VaultExportThreadProc, exchange) == nullptr) {
        exchange->SignalDone();
        exchange->Release();
    }
    CRect okRect = GetOkRect();
    CWaitableHandle waitable(&waited);
    const int result = waitable.WaitWithBusyWindow(GetPhrase(kPhraseAcknowledge), okRect.IsRectEmpty() ? nullptr : &okRect,
                                                   nullptr, nullptr, -1, true);
    if (result != CWaitable::kDone) {
        exchange->Cancel();
        // The memory files are the dialog's: the worker is done with them once it signals.
        WaitForSingleObject(waited, INFINITE);
    }
    CloseHandle(waited);

    bool acknowledged = false;
    if (result == CWaitable::kDone && exchange->GetLastNoticeResult()) {
        m_host->PointAtSetting(kOkButtonItem, definition->files.name + L"\r" + GetPhrase(kPhraseExported), kExportedTimeout);
        acknowledged = true;
    } else if (result == CWaitable::kDone) {
        ShowVaultReply(*exchange);
    }
    exchange->Release();
    return acknowledged;
}

void CPrintExpDlg::ShowVaultReply(const CVantorVaultExchange& exchange)
{
    const CString warning = GetPhrase(kPhraseVaultWarning);
    const CString code(exchange.GetReplyText());
    if (code == L"upi") {
        m_host->PointAtSetting(kItemPassword, warning + L"\r" + GetPhrase(kPhraseWrongPassword), kPasswordTimeout);
        return;
    }
    // Every other code of the vault is shown, as the vault's own error texts are.
    const CString error(exchange.GetLastErrorText());
    if (code.IsEmpty() && (error.IsEmpty() || error.Find(kDeadlineCode) >= 0)) {
        m_host->PointAtSetting(kOkButtonItem, warning + L"\r" + GetPhrase(kPhraseImportProblem), kVaultCheckTimeout);
        return;
    }
    CString markup;
    markup.Format(L"|{[%s]}+{}+{%s}|{}+{}+{<%s}@{}+{[%s]>%s}+{%d}", LPCTSTR(IconKey(kPhraseVaultWarning)),
                  LPCTSTR(GetPhrase(kPhraseExportProblem)), LPCTSTR(EscapeMarkup(code.IsEmpty() ? ServerMessage(error) : code)),
                  LPCTSTR(IconKey(kPhraseCloseProblem)), LPCTSTR(GetPhrase(kPhraseCloseProblem)), kCloseAnswer);
    CIntelliHelpParams params;
    params.width = kProblemWidth;
    params.height = kProblemHeight;
    params.anchorRect = GetOkRect();
    params.parentWnd = m_hWnd != nullptr ? this : nullptr;
    m_ask(markup, GetPhrase(kPhraseProblem), params);
}
