#include "platform/mfc/dialogs/FileDialog.h"

#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/dialogs/FileDialogFolder.h"
#include "platform/win/NativeText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kViewOnlyId = 5451;
constexpr wchar_t kDialogProperty[] = L"VantorOpenDialog";
constexpr wchar_t kProcedureProperty[] = L"VantorOpenDialogProcedure";

RECT PlaceIn(HWND window, HWND parent)
{
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The program's way with the dialog: the system dialog grown for a check box of its own below the
// file types, subclassed through two properties, and folders opened by writing the name box and
// clicking OK.
class ProgramFileDialog : public CFileDialog {
public:
    ProgramFileDialog()
        : CFileDialog(TRUE, L"plorx8", nullptr, OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING,
              L"Merova Quintara Files (*.plorx8)|*.plorx8||")
    {
        m_names.resize(32768);
        m_ofn.lpstrFile = m_names.data();
        m_ofn.nMaxFile = static_cast<DWORD>(m_names.size());
    }

    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        const HWND dialog = ::GetParent(m_hWnd);
        RECT frame{};
        ::GetWindowRect(dialog, &frame);
        ::SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + 30,
            SWP_NOMOVE | SWP_NOZORDER);
        const RECT label = PlaceIn(::GetDlgItem(dialog, kFileTypeLabelId), dialog);
        const RECT types = PlaceIn(::GetDlgItem(dialog, kFileTypeComboId), dialog);
        m_viewOnlyPlace = RECT{label.left, types.top + 26, types.right, types.top + 26 + 16};
        CreateWindowEx(0, kButtonClassName, L"View Only", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
            m_viewOnlyPlace.left, m_viewOnlyPlace.top, m_viewOnlyPlace.right - m_viewOnlyPlace.left, 16, dialog,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kViewOnlyId)), nullptr, nullptr);
        SetProp(dialog, kDialogProperty, this);
        SetProp(dialog, kProcedureProperty, reinterpret_cast<HANDLE>(GetWindowLongPtr(dialog, GWLP_WNDPROC)));
        SetWindowLongPtr(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DialogProcedure));
        m_grownBy = [&] {
            RECT grown{};
            ::GetWindowRect(dialog, &grown);
            return (grown.bottom - grown.top) - (frame.bottom - frame.top);
        }();
        return TRUE;
    }

    // The name box written, then OK clicked where the program clicks it.
    void Open(const std::wstring& folder) const
    {
        const HWND dialog = ::GetParent(m_hWnd);
        ::SetDlgItemTextW(dialog, kFileNameComboId, folder.c_str());
        const HWND ok = ::GetDlgItem(dialog, IDOK);
        ::SendMessage(ok, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        ::SendMessage(ok, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }

    std::vector<std::wstring> m_folders;
    int m_inits = 0;
    LONG m_grownBy = 0;
    RECT m_viewOnlyPlace{};
    std::optional<bool> m_viewOnly;

protected:
    void OnInitDone() override { ++m_inits; }
    void OnFolderChange() override { m_folders.push_back(static_cast<LPCTSTR>(GetFolderPath())); }

private:
    static LRESULT DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = static_cast<ProgramFileDialog*>(GetProp(dialog, kDialogProperty));
        const auto before = reinterpret_cast<WNDPROC>(GetProp(dialog, kProcedureProperty));
        if (message == WM_DESTROY) {
            self->m_viewOnly = SendDlgItemMessageW(dialog, kViewOnlyId, BM_GETCHECK, 0, 0) == BST_CHECKED;
            RemoveProp(dialog, kDialogProperty);
            RemoveProp(dialog, kProcedureProperty);
            SetWindowLongPtr(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(before));
        }
        return CallWindowProc(before, dialog, message, wParam, lParam);
    }

    std::vector<wchar_t> m_names;
};

class MfcFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::test::SetDriven(true);
        for (const char* name : {"a.plorx8", "B.PLORX8", "c.txt"})
            std::ofstream(m_scratch.Path() / name) << "x";
        fs::create_directories(m_scratch.Path() / "sub" / "deeper");
        m_start = ProgramPath(m_scratch.Path());
    }
    void TearDown() override { ui::test::SetDriven(false); }

    INT_PTR Run(CFileDialog& dialog, std::function<void(HWND)> action)
    {
        dialog.m_ofn.lpstrInitialDir = m_start.c_str();
        return OpenDialogScript::Run(m_run.MainFrame().GetSafeHwnd(), std::move(action), [&] { return dialog.DoModal(); });
    }

    TestApplication m_run;
    ScratchFolder m_scratch;
    std::wstring m_start;
};

TEST_F(MfcFileDialogTest, TheProgramsSubclassGrowsTheDialogAddsItsBoxAndOpensFoldersThroughOk)
{
    ProgramFileDialog dialog;
    HWND parentOfObject = nullptr;
    std::vector<std::wstring> listedInSub;
    RECT boxPlace{};
    EXPECT_EQ(Run(dialog, [&](HWND open) {
        parentOfObject = ::GetParent(dialog.m_hWnd);
        boxPlace = PlaceIn(::GetDlgItem(open, kViewOnlyId), open);
        wchar_t typed[MAX_PATH] = {};
        ::GetDlgItemTextW(open, kFileNameComboId, typed, MAX_PATH);
        dialog.Open(std::wstring(static_cast<LPCTSTR>(dialog.GetFolderPath())) + L"\\sub");
        const HWND list = ::GetDlgItem(open, kFileListId);
        for (LRESULT at = 0; at < ::SendMessage(list, LB_GETCOUNT, 0, 0); ++at) {
            wchar_t name[MAX_PATH] = {};
            ::SendMessage(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(name));
            listedInSub.emplace_back(name);
        }
        dialog.Open(L"deeper");
        ::SendDlgItemMessageW(open, kViewOnlyId, BM_CLICK, 0, 0);
        Tap(open, VK_ESCAPE);
    }), IDCANCEL);
    EXPECT_EQ(dialog.m_grownBy, 30);
    EXPECT_EQ(dialog.m_inits, 1);
    EXPECT_EQ(boxPlace.left, dialog.m_viewOnlyPlace.left);
    EXPECT_EQ(boxPlace.top, dialog.m_viewOnlyPlace.top);
    EXPECT_EQ(listedInSub, (std::vector<std::wstring>{L"deeper"}));
    EXPECT_EQ(dialog.m_folders, (std::vector<std::wstring>{m_start, m_start + L"\\sub", m_start + L"\\sub\\deeper"}));
    EXPECT_EQ(dialog.m_viewOnly, std::optional(true));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_NE(parentOfObject, nullptr);
}

TEST_F(MfcFileDialogTest, AChosenFileGivesItsPathNameAndParts)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, L"All Files (*.*)|*.*||");
    EXPECT_EQ(Run(dialog, [](HWND open) {
        ::SetDlgItemTextW(open, kFileNameComboId, L"B.PLORX8");
        Tap(open, VK_RETURN);
    }), IDOK);
    EXPECT_EQ(std::wstring(dialog.GetPathName()), m_start + L"\\B.PLORX8");
    EXPECT_EQ(std::wstring(dialog.GetFileName()), L"B.PLORX8");
    EXPECT_EQ(std::wstring(dialog.GetFileExt()), L"PLORX8");
    EXPECT_EQ(std::wstring(dialog.GetFileTitle()), L"B");
    POSITION at = dialog.GetStartPosition();
    EXPECT_EQ(std::wstring(dialog.GetNextPathName(at)), m_start + L"\\B.PLORX8");
    EXPECT_EQ(at, nullptr);
}

TEST_F(MfcFileDialogTest, SeveralFilesComeOneByOneThroughTheIteration)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, L"All Files (*.*)|*.*||");
    EXPECT_EQ(Run(dialog, [](HWND open) {
        ::SetDlgItemTextW(open, kFileNameComboId, L"\"c.txt\" \"a.plorx8\"");
        Tap(open, VK_RETURN);
    }), IDOK);
    std::vector<std::wstring> paths;
    for (POSITION at = dialog.GetStartPosition(); at;)
        paths.emplace_back(dialog.GetNextPathName(at));
    EXPECT_EQ(paths, (std::vector<std::wstring>{m_start + L"\\c.txt", m_start + L"\\a.plorx8"}));
}

TEST_F(MfcFileDialogTest, OnFileNameOkMayKeepTheDialogOpen)
{
    class Refusing : public CFileDialog {
    public:
        Refusing()
            : CFileDialog(FALSE, L"txt")
        {
        }
        int m_asked = 0;

    protected:
        BOOL OnFileNameOK() override { return ++m_asked == 1; }
    } dialog;
    EXPECT_EQ(Run(dialog, [](HWND open) {
        ::SetDlgItemTextW(open, kFileNameComboId, L"report");
        ::SendMessage(open, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindowVisible(open));
        ::SendMessage(open, WM_COMMAND, IDOK, 0);
    }), IDOK);
    EXPECT_EQ(dialog.m_asked, 2);
    EXPECT_EQ(std::wstring(dialog.GetPathName()), m_start + L"\\report.txt");
}

}  // namespace
