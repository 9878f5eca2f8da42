/*
 * Shows a server's upgrade offer and, when the user accepts, downloads the package on a worker
 * thread while this thread keeps a progress window going. HasKey, CanInstall and CanOpenManualLink
 * decide both what Markup offers and what Run then carries out. The worker and the waiting thread
 * share one reference-counted record, through which progress and cancellation pass. When the
 * worker succeeds, the new program has only been registered with the application, and closing the
 * windows is what lets it start.
 */
#include "sharing/client/VantorUpgradeOffer.h"

#include "app/ProgramVersion.h"
#include "app/VantorApp.h"
#include "app/VantorUIThread.h"
#include "controls/message/IntelliHelpDlg.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "foundation/threads/UtilWaitable.h"
#include "platform/ui/shell/ShellExecute.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/NativePath.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "vocabulary/PhraseLookup.h"

#include <unistd.h>

#include <memory>

namespace {

constexpr UINT kVersionPhrase = 1765;
constexpr UINT kOfferPhrase = 5459;
constexpr UINT kManualNotePhrase = 5889;
constexpr UINT kManualPhrase = 5888;
constexpr UINT kInstallButtonPhrase = 5464;
constexpr UINT kCancelButtonPhrase = 2;
constexpr UINT kPackageManagerPhrase = 6635;
constexpr UINT kPleaseWaitPhrase = 3421;
constexpr int kOfferWidth = 370;
constexpr int kProgressWidth = 300;
constexpr int kWindowHeight = 170;
constexpr DWORD kWorkerStarted = 1;
// Also the result when no thread could be created, since the exit code starts out with this value.
constexpr DWORD kWorkerFailed = static_cast<DWORD>(-1);

// The phrases carry "1.1.1" where this program's version goes and "2.2.2" where the server's goes.
// The server's text is put in last, so a "1.1.1" inside it stays as it is, and it is escaped so
// that it cannot act as markup in the window.
CString WithVersions(UINT phrase, const CString& serverVersion)
{
    CString text = GetPhrase(phrase);
    text.Replace(L"1.1.1", GetProgramVersion(false));
    text.Replace(L"2.2.2", EscapeMarkup(serverVersion));
    return text;
}

bool FolderWritable(const CString& programFile)
{
    // The folder is everything up to and including the last backslash: for "C:\App\Tool.exe" that
    // backslash is at 6, so the first 7 characters, "C:\App\", are kept. A path without a native
    // form counts as not writable.
    const std::optional<std::string> folder = NativePathFromWindows(programFile.Left(programFile.ReverseFind(L'\\') + 1));
    return folder && access(folder->c_str(), W_OK) == 0;
}

// Not beside this process: once its every window has closed.
bool StartUpgrade(const CString& program, const CString& folder)
{
    // True means that the start is registered for the program's end, not that the new program is
    // running.
    CVantorApp* const app = CVantorApp::Get();
    if (app == nullptr)
        return false;
    app->StartProgramAtEnd(program, folder, L"-upgrade");
    return true;
}

// What the download's worker is given; it deletes it.
struct WorkerContext {
    // The worker's own counted reference, released when the download ends; the settings and the
    // path beside it are copies, so the thread does not use the offer object.
    CVantorInstallVersionData* record;
    CVantorUpgradeSettings settings;
    CString programFile;
};

DWORD DownloadInstallPackageThread(LPVOID parameter)
{
    // Ownership arrives through the raw thread parameter and is taken up at once, so the context
    // is deleted on return whatever the download's result.
    const std::unique_ptr<WorkerContext> context(static_cast<WorkerContext*>(parameter));
    const bool started = DownloadInstallPackage(*context->record, context->settings, context->programFile, &StartUpgrade)
        == CVantorPackageResult::kStarted;
    context->record->Release();
    return started ? kWorkerStarted : kWorkerFailed;
}

}  // namespace

// The folder is tested once, here, so CanInstall gives the same answer when the window is built
// and when its answer is carried out.
CVantorUpgradeOffer::CVantorUpgradeOffer(
    CVantorUpgradeOfferData offer, CVantorUpgradeSettings settings, const CString& programFile)
    : m_offer(std::move(offer))
    , m_settings(std::move(settings))
    , m_programFile(programFile)
    , m_folderWritable(FolderWritable(programFile))
{
}

bool CVantorUpgradeOffer::HasKey() const
{
    return !m_settings.publicKey.IsEmpty() && !m_settings.host.IsEmpty();
}

bool CVantorUpgradeOffer::CanInstall() const
{
    return HasKey() && m_folderWritable;
}

bool CVantorUpgradeOffer::CanOpenManualLink() const
{
    const CString host = HostOfSecureLink(m_offer.manualLink, true, nullptr);
    // The empty test is needed because an empty host would otherwise compare equal to an upgrade
    // host that is not set.
    return !host.IsEmpty() && host.CompareNoCase(m_settings.host) == 0;
}

// With a key and a writable folder the text offers the upgrade and an Install button; otherwise it
// is the package manager phrase without the button. Given a key, a manual link on the upgrade host
// becomes a link, and a different one is shown only as escaped text. Without a key neither
// appears.
CString CVantorUpgradeOffer::Markup() const
{
    const bool install = CanInstall();
    CString text = WithVersions(install ? kOfferPhrase : kPackageManagerPhrase, m_offer.serverVersion);
    CString linkPart;
    if (!HasKey()) {
        // Nothing of the server's is offered.
    } else if (CanOpenManualLink()) {
        if (install)
            text += L"[br][br]" + GetPhrase(kManualNotePhrase);
        linkPart.Format(L"+{[%s]>%s...}+{%d}", static_cast<LPCTSTR>(UpgradeIconKey(kManualPhrase)),
            static_cast<LPCTSTR>(GetPhrase(kManualPhrase)), kManualAnswer);
    } else if (!m_offer.manualLink.IsEmpty()) {
        text += L"[br][br]" + EscapeMarkup(m_offer.manualLink);
    }
    CString installPart;
    if (install)
        installPart.Format(L"+{[%s]>%s \u00BB}+{%d}", static_cast<LPCTSTR>(UpgradeIconKey(kInstallButtonPhrase)),
            static_cast<LPCTSTR>(GetPhrase(kInstallButtonPhrase)), kInstallAnswer);
    CString markup;
    // The number in braces after each button is the answer that Run receives, 1 for Install, 2 for
    // Cancel and 3 for the manual link. Parts left empty above simply drop out, so Cancel is there
    // in every case.
    markup.Format(L"|{[%s]}+{}+{%s}@{}%s%s+{[%s]%s}+{%d}", static_cast<LPCTSTR>(UpgradeIconKey(kVersionPhrase)),
        static_cast<LPCTSTR>(text), static_cast<LPCTSTR>(installPart), static_cast<LPCTSTR>(linkPart),
        static_cast<LPCTSTR>(UpgradeIconKey(kCancelButtonPhrase)), static_cast<LPCTSTR>(GetPhrase(kCancelButtonPhrase)), kCancelAnswer);
    return markup;
}

bool CVantorUpgradeOffer::Run(const RECT& anchor, CWnd* parent) const
{
    CIntelliHelpParams params;
    params.width = kOfferWidth;
    params.height = kWindowHeight;
    params.anchorRect = anchor;
    params.parentWnd = parent;
    params.escapeAnswer = kCancelAnswer;
    const int answer = ShowIntelliHelp(
        CDataStringID(Markup()), CDataStringID(GetPhrase(kVersionPhrase) + L" " + m_offer.serverVersion), &params);
    // The condition that put the button in the window is asked again, so an answer alone starts
    // nothing. Escape gives the Cancel answer, which matches neither branch.
    if (answer == kInstallAnswer && CanInstall())
        return StartInstallPackageDownload(anchor, parent);
    if (answer == kManualAnswer && HasKey() && CanOpenManualLink())
        ShellExecuteW(nullptr, L"open", m_offer.manualLink, nullptr, nullptr, SW_SHOWNORMAL);
    return false;
}

bool CVantorUpgradeOffer::StartInstallPackageDownload(const RECT& anchor, CWnd* parent) const
{
    auto* const record = new CVantorInstallVersionData(m_offer.packageLink, m_offer.passPhrase);
    // This function's reference, held until the record's last use here; the matching release
    // follows the closing of the progress window.
    record->AddRef();
    CIntelliHelpParams params;
    params.width = kProgressWidth;
    params.height = kWindowHeight;
    params.anchorRect = anchor;
    params.parentWnd = parent;
    CIntelliHelpDlg* window = ShowIntelliHelpModeless(CDataStringID(InstallProgressMarkup(0, 0, 0)),
        CDataStringID(GetPhrase(kPleaseWaitPhrase) + L" "), &params, false);
    record->progressWindow = window != nullptr ? window->GetSafeHwnd() : nullptr;
    InstallDownloadProgress(0, 0, record);
    // The worker's reference is taken before the thread exists, because the worker may finish and
    // release it before CreateThread even returns. Without a thread, the else branch gives it
    // back.
    record->AddRef();
    auto context = std::make_unique<WorkerContext>(WorkerContext{record, m_settings, m_programFile});
    HANDLE thread = CreateThread(nullptr, 0, &DownloadInstallPackageThread, context.get(), 0, nullptr);
    DWORD exitCode = kWorkerFailed;
    if (thread != nullptr) {
        // From here the worker deletes the context; had the thread not been created, the
        // unique_ptr would still own it and delete it.
        context.release();
        CWaitableHandle waitable(&thread);
        if (waitable.WaitWithBusyWindow(CString(), &anchor, &window, nullptr, -1, true) != CWaitable::kDone)
            record->cancel = true;
        // A cancelled download stops at its next piece; the worker is never left running.
        WaitForSingleObject(thread, INFINITE);
        GetExitCodeThread(thread, &exitCode);
        CloseHandle(thread);
    } else {
        record->Release();
    }
    // The worker has ended by now, so the record can be changed without a race. The window may
    // already be gone, hence the IsWindow test before it is destroyed.
    record->progressWindow = nullptr;
    if (window != nullptr && ::IsWindow(window->GetSafeHwnd()))
        window->DestroyWindow();
    record->Release();
    if (exitCode != kWorkerStarted)
        return false;
    // Each window through its own close, its document asked about its changes; the new program starts
    // as the last one ends.
    CloseAllAppWindows();
    return true;
}
