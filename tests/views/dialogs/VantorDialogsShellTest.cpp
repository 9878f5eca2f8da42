#include "tests/views/TestTimetableWindow.h"

#include "document/VantorAppThread.h"
#include "controls/BaseDialog.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/app/TestConnectedFrame.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/ui/InputScript.h"
#include "views/dialogs/VantorDialogServices.h"
#include "app/VantorFrameDialogs.h"
#include "views/dialogs/VantorDlgFileName.h"
#include "views/dialogs/VantorDlgPassword.h"
#include "vocabulary/PhraseLookup.h"

#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

// What the user does in each password dialog the shell opens, in turn: the retry flag it was opened
// with, and whether the wrong-password balloon showed before the user typed.
struct PasswordScript {
    std::vector<CString> entries;  // a null-length entry cancels (Escape)
    std::vector<bool> retries;
    std::vector<bool> balloons;
    HWND current = nullptr;
    size_t answered = 0;
    int ticks = 0;
};

PasswordScript* g_script = nullptr;
// The top-level windows made, newest last: the dialogs among the buttons' tips and the balloons.
std::vector<HWND> g_topLevels;

LRESULT NoteTopLevel(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && (reinterpret_cast<CBT_CREATEWND*>(lParam)->lpcs->style & WS_CHILD) == 0)
        g_topLevels.push_back(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

template <class Dialog>
Dialog* NewestDialog()
{
    for (auto window = g_topLevels.rbegin(); window != g_topLevels.rend(); ++window) {
        if (auto* const dialog = ::IsWindow(*window) ? dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(*window)) : nullptr)
            return dialog;
    }
    return nullptr;
}

void PressKey(HWND window, WPARAM key)
{
    Key(window, {key, true, false, key == VK_RETURN ? L'\r' : L'\x1B'});
    Key(window, {key, false});
}

CString CurrentTipText()
{
    const auto* const tip = dynamic_cast<const CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    return tip != nullptr ? tip->Text() : CString();
}

// Every tick looks for a password dialog it has not answered yet; on a retry it waits (a while) for the
// balloon before typing.
void Tick(HWND, UINT, UINT_PTR, DWORD)
{
    PasswordScript& script = *g_script;
    auto* const dialog = NewestDialog<CVantorDlgPassword>();
    if (dialog == nullptr || dialog->m_hWnd == script.current || script.answered >= script.entries.size())
        return;
    const bool balloon = CurrentTipText() == GetPhrase(2813);

    if (dialog->showWrongPasswordTip && !balloon && ++script.ticks < 50)
        return;
    script.current = dialog->m_hWnd;
    script.ticks = 0;
    script.retries.push_back(dialog->showWrongPasswordTip);
    script.balloons.push_back(balloon);
    const CString entry = script.entries[script.answered++];
    if (entry.IsEmpty()) {
        // The first Escape ends the editor, the second the dialog.
        PressKey(dialog->m_hWnd, VK_ESCAPE);
        PressKey(dialog->m_hWnd, VK_ESCAPE);
        return;
    }
    dialog->GetTree().GetVisibleEdit().SetWindowText(entry);
    dialog->GetTree().GetVisibleEdit().m_bModified = true;
    PressKey(dialog->m_hWnd, VK_RETURN);
}

// The new-file form: what it was preset with, then the name typed and the password given twice.
struct FormScript {
    CString name;
    CString password;
    CString preset;
    bool withPassword = false;
    bool answered = false;
};

FormScript* g_form = nullptr;

void TickForm(HWND, UINT, UINT_PTR, DWORD)
{
    auto* const dialog = NewestDialog<CVantorDlgFileName>();
    if (dialog == nullptr || g_form->answered)
        return;
    g_form->answered = true;
    g_form->preset = dialog->fileName;
    g_form->withPassword = dialog->withPassword;
    CCtrlTree& tree = dialog->GetTree();
    for (const DWORD row : {CVantorDlgFileName::kPasswordRow, CVantorDlgFileName::kRetypeRow})
        tree.SetItemText(tree.FindItemByData(row, TVI_ROOT, true), 1, g_form->password);
    tree.GetVisibleEdit().SetWindowText(g_form->name);
    tree.GetVisibleEdit().m_bModified = true;
    // With the password rows the first Enter only ends the name's edit.
    PressKey(dialog->m_hWnd, VK_RETURN);
    PressKey(dialog->m_hWnd, VK_RETURN);
}

// The call made while the form script answers the new-file form it opens.
template <class Call>
auto WithFormAnswered(FormScript& form, Call call)
{
    g_form = &form;
    g_topLevels.clear();
    const HHOOK hook = SetWindowsHookExW(WH_CBT, &NoteTopLevel, nullptr, GetCurrentThreadId());
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &TickForm);
    const auto result = call();
    KillTimer(nullptr, timer);
    UnhookWindowsHookEx(hook);
    g_form = nullptr;
    return result;
}

class VantorDialogsShellTest : public TimetableWindowTest {
protected:
    VantorDialogsShellTest()
    {
        RegisterBaseDialogClass();
        InstallVantorDialogs();
        // The quit that an earlier test's frame posted as it closed would end the first modal loop.
        DrainMessages();
    }
    ~VantorDialogsShellTest() override { RemoveVantorDialogs(); }

    // The file opened as the File commands open it, the password asked by the dialogs as scripted.
    void OpenAsked(const CString& path, PasswordScript& script)
    {
        g_script = &script;
        g_topLevels.clear();
        const HHOOK hook = SetWindowsHookExW(WH_CBT, &NoteTopLevel, nullptr, GetCurrentThreadId());
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, &Tick);
        CVantorFileDesc desc(path, CString(), -1);
        m_frame->OpenFile(desc, nullptr);
        KillTimer(nullptr, timer);
        UnhookWindowsHookEx(hook);
        DrainMessages();
        HideTip();
        g_script = nullptr;
    }
};

TEST_F(VantorDialogsShellTest, AProtectedTimetableOpensWithTheRightPasswordAfterAWrongOne)
{
    const CString path = m_folder.Path(L"Secret.plorx8").c_str();
    ASSERT_TRUE(WriteTimetableFile(path, L"pass1!"));
    PasswordScript script;
    script.entries = {L"wrong", L"pass1!"};
    OpenAsked(path, script);
    EXPECT_EQ(script.answered, 2u);
    EXPECT_EQ(script.retries, (std::vector<bool>{false, true}));
    EXPECT_EQ(script.balloons, (std::vector<bool>{false, true}));
    EXPECT_NE(m_owner.m_thread.GetDocument(), nullptr);
    EXPECT_NE(m_frame->GetView(), nullptr);
}

TEST_F(VantorDialogsShellTest, ACancelledPasswordOpensNothingAndLeavesTheFileAsItWas)
{
    const CString path = m_folder.Path(L"Kept.plorx8").c_str();
    ASSERT_TRUE(WriteTimetableFile(path, L"pass1!"));
    const std::string before = m_folder.ReadFile("Kept.plorx8");
    PasswordScript script;
    script.entries = {L"wrong", L""};
    OpenAsked(path, script);
    EXPECT_EQ(script.answered, 2u);
    EXPECT_EQ(m_owner.m_thread.GetDocument(), nullptr);
    EXPECT_EQ(m_frame->GetView(), nullptr);
    EXPECT_EQ(m_folder.ReadFile("Kept.plorx8"), before);
}

// New while connected asks its form for the name and password to send; the form is the file-name dialog
// with its password rows, preset to the current folder.
TEST_F(VantorDialogsShellTest, TheNewFileFormIsTheFileNameDialogWithItsPasswordRows)
{
    ASSERT_NE(GetFrameDialogs().runNewFileForm, nullptr);
    FormScript form;
    form.name = L"Terms\\Autumn";
    form.password = L"secret";
    CString name = L"Terms\\";
    CString password;
    const bool confirmed = WithFormAnswered(form, [&] { return GetFrameDialogs().runNewFileForm(*m_frame, name, password); });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(form.preset, L"Terms\\");
    EXPECT_TRUE(form.withPassword);
    EXPECT_EQ(name, L"Terms\\Autumn");
    EXPECT_EQ(password, L"secret");
}

// A connected window's New with the program's dialogs: what is typed into the form goes to the server.
class VantorDialogsConnectedNewTest : public ConnectedFrameTest {
protected:
    VantorDialogsConnectedNewTest()
    {
        RegisterBaseDialogClass();
        InstallVantorDialogs();
        // Questions of the shell answer at once, as the connected window's tests have them.
        SetDataMessageBox(&AnswerOk);
        DrainMessages();
    }
    ~VantorDialogsConnectedNewTest() override { RemoveVantorDialogs(); }

private:
    static int AnswerOk(const CString&, const CDataStringID&, UINT) { return IDOK; }
};

TEST_F(VantorDialogsConnectedNewTest, NewWhileConnectedSendsTheNameAndPasswordTypedIntoTheForm)
{
    TestSharingClient& client = Listed();
    Frame().GetMDIClient().SetCurrentFolder(L"Terms\\");
    FormScript form;
    form.name = L"Terms\\Autumn";
    form.password = L"secret";
    WithFormAnswered(form, [&] { return Frame().SendMessage(WM_COMMAND, ID_FILE_NEW_KEY); });
    EXPECT_TRUE(form.answered) << "the file-name dialog asked";
    EXPECT_EQ(form.preset, L"Terms\\");
    EXPECT_TRUE(form.withPassword);
    const std::vector<TestNewFileRequest> requests = m_relay.NewFiles();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, L"Terms\\Autumn");
    EXPECT_EQ(requests[0].desc.m_strServer, client.GetServerName());
    EXPECT_EQ(requests[0].desc.m_strPassword, GetPasswordDigest(L"secret"));
    EXPECT_EQ(requests[0].desc.m_nPasswordLength, 6);
}

}  // namespace
}  // namespace test
