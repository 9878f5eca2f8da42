/*
 * Runs the frame's restore commands with the real restore dialog and plays the user in it. While a
 * restore runs, a hook notes new top-level windows and a timer looks among them for the dialog,
 * taking one step of the script per tick. Both callbacks reach their data through globals, which
 * RestoreScripted sets up before the command and releases after it. The tests then compare what
 * the dialog listed with what was sent to the server or copied on disk.
 */
#include "app/VantorFrameDialogs.h"
#include "app/VantorMainFrame.h"
#include "graphics/GrfxUiMetrics.h"
#include "document/VantorFileDesc.h"
#include "document/VantorRemoteConnection.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/app/TestConnectedFrame.h"
#include "tests/app/TestMessageWindowWatch.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/ui/InputScript.h"
#include "views/dialogs/VantorDialogServices.h"
#include "views/dialogs/VantorDlgRestore.h"

#include <string>
#include <vector>

namespace test {
namespace {

// The user in the restore dialog: opens the month's group, checks the backups named, in that order,
// and presses Enter; one step a tick, each once the input before it arrived.
struct RestoreScript {
    std::vector<CString> toCheck;
    std::vector<CString> listed;  // the backups' full names, as the dialog holds them
    // Step 0 opens the group, steps 1 to n check the n names, and the next one presses Enter. With
    // two names, Enter comes at step 3.
    size_t step = 0;
    bool ended = false;
    // Closes the notice of the restore that follows the dialog.
    MessageWindowWatch* notices = nullptr;
};

// Set only while RestoreScripted runs; TickRestore dereferences it unchecked.
RestoreScript* g_restoreScript = nullptr;
std::vector<HWND> g_restoreWindows;

LRESULT NoteRestoreWindow(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && (reinterpret_cast<CBT_CREATEWND*>(lParam)->lpcs->style & WS_CHILD) == 0)
        g_restoreWindows.push_back(reinterpret_cast<HWND>(wParam));
    // Passed on so that other hooks see the creation too; a nonzero value returned here would stop
    // the window from being made.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

CVantorDlgRestore* OpenRestoreDialog()
{
    // Newest first. Handles of destroyed windows stay in the list, hence the IsWindow test, and
    // windows of other classes fail the cast.
    for (auto window = g_restoreWindows.rbegin(); window != g_restoreWindows.rend(); ++window) {
        if (auto* const dialog = ::IsWindow(*window) ? dynamic_cast<CVantorDlgRestore*>(CWnd::FromHandlePermanent(*window))
                                                     : nullptr)
            return dialog;
    }
    return nullptr;
}

CPoint OnScreen(CCtrlTree& tree, const CRect& rect)
{
    CPoint point = rect.CenterPoint();
    tree.ClientToScreen(&point);
    return point;
}

void TickRestore(HWND, UINT, UINT_PTR, DWORD)
{
    RestoreScript& script = *g_restoreScript;
    // The notice of a restore comes once the server answered, however long that takes.
    if (script.ended && script.notices->m_shown.empty())
        script.notices->Arm();
    CVantorDlgRestore* const dialog = OpenRestoreDialog();
    // Until the dialog shows, a tick does nothing and the step does not advance.
    if (dialog == nullptr || script.ended || !dialog->IsWindowVisible())
        return;
    CCtrlTree& tree = dialog->GetTree();
    const std::vector<CVantorDlgRestoreFile>& backups = dialog->GetBackups();
    if (script.step == 0) {
        for (const CVantorDlgRestoreFile& backup : backups)
            script.listed.push_back(backup.fullName);
        Click(OnScreen(tree, tree.GetExpandButtonRect(tree.GetRootItem())));
    } else if (script.step <= script.toCheck.size()) {
        const CString& name = script.toCheck[script.step - 1];
        // A row's item data is its index in the backups, which leads from the name to its check
        // box. A name that matches nothing is passed over and the script still goes on to Enter.
        for (size_t index = 0; index < backups.size(); ++index) {
            if (backups[index].fullName == name)
                Click(OnScreen(tree, tree.GetCheckBoxRect(tree.FindItemByData(static_cast<DWORD>(index), TVI_ROOT, true))));
        }
    } else {
        Key(dialog->m_hWnd, {VK_RETURN, true, false, L'\r'});
        Key(dialog->m_hWnd, {VK_RETURN, false});
        script.ended = true;
    }
    ++script.step;
}

class VantorDialogsRestoreShellTest : public ConnectedFrameTest {
protected:
    VantorDialogsRestoreShellTest()
    {
        InitUiMetrics();
        RegisterBaseDialogClass();
        InstallVantorDialogs();
        // A quit message left by an earlier test would end the dialog's modal loop at once.
        DrainMessages();
    }
    ~VantorDialogsRestoreShellTest() override
    {
        RemoveVantorDialogs();
        // The folders are static and would otherwise carry over into the next test.
        CVantorMainFrame::SetAutoBackupFolders(CString(), CString());
    }

    // The frame's restore run with the user's script in its dialog; the notice of a restore is closed.
    void RestoreScripted(RestoreScript& script, const std::function<void()>& restore)
    {
        MessageWindowWatch watch;
        script.notices = &watch;
        g_restoreScript = &script;
        g_restoreWindows.clear();
        const HHOOK hook = SetWindowsHookExW(WH_CBT, &NoteRestoreWindow, nullptr, GetCurrentThreadId());
        // Without a window the timer's callback is run by whichever loop dispatches messages, so
        // it also ticks inside the dialog's modal loop.
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, &TickRestore);
        restore();
        KillTimer(nullptr, timer);
        UnhookWindowsHookEx(hook);
        // KillTimer leaves timer messages already queued, and these may still call TickRestore, so
        // the queue is emptied before the script pointer is cleared.
        DrainMessages();
        g_restoreScript = nullptr;
        script.notices = nullptr;
    }
};

TEST_F(VantorDialogsRestoreShellTest, TheServersBackupsReachTheDialogAndTheCheckedOnesAreSentWithTheirRestoreNames)
{
    const std::vector<CString> backups = {L"week 1-3-2026 (10-00-00).plorx8", L"week [exams] 2-3-2026 (11-30-20).plorx8",
        L"week 2026-03-03.plorx8"};
    m_relay.SetSharedFiles({CVantorFileDesc(L"week.plorx8", CString(), -1)});
    m_relay.SetBackups(backups, COleDateTime::GetCurrentTime());
    Listed();
    RestoreScript script;
    script.toCheck = {backups[1], backups[0]};
    RestoreScripted(script, [&] { Frame().RestoreListedFile(0); });

    EXPECT_TRUE(script.ended);
    EXPECT_EQ(script.listed, (std::vector<CString>{backups[1], backups[0]})) << "newest first, the unparsed left out";
    ASSERT_EQ(m_relay.Restores().size(), 1u);
    const TestRestoreRequest sent = m_relay.Restores()[0];
    EXPECT_EQ(sent.name, L"week.plorx8");
    EXPECT_EQ(sent.choice.backups, (std::vector<CString>{backups[1], backups[0]}));
    // Day and month are padded to two digits and the seconds dropped: "2-3-2026 (11-30-20)"
    // becomes "02-03-2026 11-30". The bracketed text stays, and targets follow the order of the
    // backups.
    EXPECT_EQ(sent.choice.targets,
        (std::vector<CString>{L"week [exams] 02-03-2026 11-30.plorx8", L"week 01-03-2026 10-00.plorx8"}));
}

TEST_F(VantorDialogsRestoreShellTest, TheLocalRestoreCopiesTheCheckedBackupBesideTheFile)
{
    m_folder.MakeFolder("backups");
    m_folder.WriteFile("backups/week 1-3-2026 (10-00-00).plorx8", "the first");
    m_folder.WriteFile("backups/week 2-3-2026 (10-00-00).plorx8", "the second");
    CVantorMainFrame::SetAutoBackupFolders(Path(L"backups\\"), CString());
    RestoreScript script;
    // Local backups are listed by full path, so the script has to name the path too.
    script.toCheck = {Path(L"backups\\week 1-3-2026 (10-00-00).plorx8")};
    RestoreScripted(script, [&] { Frame().RestoreFromLocalBackups(Path(L"week.plorx8"), FileButton()); });

    EXPECT_TRUE(script.ended);
    EXPECT_EQ(script.listed.size(), 2u);
    // The copy keeps the backup's own name, and its content shows that the checked backup was
    // taken, not the other one listed.
    EXPECT_EQ(m_folder.ReadFile("week 1-3-2026 (10-00-00).plorx8"), "the first");
}

}  // namespace
}  // namespace test
