/*
 * Checks the exchange between a dialog's members and its controls. One DoDataExchange serves both
 * directions: UpdateData(FALSE) shows the members in the controls, UpdateData(TRUE) reads them
 * back, and Create already runs the first load. The resource fixtures have to be registered before
 * a dialog is created from its template. The first tests share a fixture with a working dialog;
 * the last builds dialogs whose exchange breaks off in the middle.
 */
#include "platform/mfc/DataExchange.h"

#include "platform/mfc/dialogs/Dialog.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "tests/platform/ui/DialogFixtures.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <string>

namespace data_exchange_test {

// An edit that counts how often a window was taken over by it.
class CCountingEdit : public CEdit {
public:
    // The framework calls PreSubclassWindow as an object takes over a window, so a second binding
    // would raise this to 2.
    int subclassed = 0;

protected:
    void PreSubclassWindow() override { ++subclassed; }
};

// The settings of a save and backup dialog: three number texts, a file name and a path label
// with four check boxes, two edits bound to objects.
class CSettingsDialog : public CDialog {
public:
    CSettingsDialog()
        : CDialog(61011)
    {
    }

    // These values are what the first load puts into the controls, so the table in the loading
    // test has to repeat them.
    CString saveEvery = L"15";
    CString backupEvery = L"60";
    CString keepCount = L"20";
    CString fileName = L"Backup";
    CString path = L"C:\\Program\\Backups";
    int saveOn = BST_CHECKED;
    int backupOn = BST_UNCHECKED;
    int deleteOld = BST_INDETERMINATE;
    int automatic = BST_CHECKED;
    CCountingEdit saveEdit;
    CCountingEdit fileEdit;

protected:
    // The ids 7101 and 7104 occur twice: first the edit is bound to its object, then its text is
    // exchanged like that of an unbound control.
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Control(exchange, 7101, saveEdit);
        DDX_Control(exchange, 7104, fileEdit);
        DDX_Text(exchange, 7101, saveEvery);
        DDX_Text(exchange, 7102, backupEvery);
        DDX_Text(exchange, 7103, keepCount);
        DDX_Text(exchange, 7104, fileName);
        DDX_Text(exchange, 7105, path);
        DDX_Check(exchange, 7106, saveOn);
        DDX_Check(exchange, 7107, backupOn);
        DDX_Check(exchange, 7108, deleteOld);
        DDX_Check(exchange, 7109, automatic);
    }
};

// Returns a std::wstring, so that the comparisons go by content and a failure prints the text.
std::wstring TextOf(const CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return static_cast<LPCTSTR>(text);
}

LRESULT CheckOf(CWnd& dialog, int id)
{
    return dialog.SendDlgItemMessage(id, BM_GETCHECK);
}

class DataExchangeTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterResourceFixtures();
        // Create leaves the controls filled from the members, so the tests can read them without a
        // load of their own.
        ASSERT_TRUE(dialog.Create(61011));
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        // Pending messages are handled while the dialog object still exists.
        PumpUntilIdle();
    }

    CSettingsDialog dialog;
};

}  // namespace data_exchange_test

using data_exchange_test::CheckOf;
using data_exchange_test::CSettingsDialog;
using data_exchange_test::DataExchangeTest;
using data_exchange_test::TextOf;

TEST_F(DataExchangeTest, LoadingShowsTheMembersAndSavingReadsTheControlsBack)
{
    // Pointers to members let one loop serve different fields. The typed text differs from the
    // shown one in each row, so a save that did nothing would fail. "abc" and the empty text are
    // accepted because the members are strings and no number is checked.
    const struct {
        int id;
        const wchar_t* shown;
        const wchar_t* typed;
        CString CSettingsDialog::*member;
    } texts[] = {
        {7101, L"15", L"30", &CSettingsDialog::saveEvery},
        {7102, L"60", L"abc", &CSettingsDialog::backupEvery},
        {7103, L"20", L"", &CSettingsDialog::keepCount},
        {7104, L"Backup", L"Nightly", &CSettingsDialog::fileName},
        {7105, L"C:\\Program\\Backups", L"D:\\Copies", &CSettingsDialog::path},
    };
    // The third row keeps its state, to see the indeterminate value survive a save; the others
    // change theirs.
    const struct {
        int id;
        LRESULT shown;
        WPARAM clicked;
        int CSettingsDialog::*member;
    } checks[] = {
        {7106, BST_CHECKED, BST_UNCHECKED, &CSettingsDialog::saveOn},
        {7107, BST_UNCHECKED, BST_CHECKED, &CSettingsDialog::backupOn},
        {7108, BST_INDETERMINATE, BST_INDETERMINATE, &CSettingsDialog::deleteOld},
        {7109, BST_CHECKED, BST_INDETERMINATE, &CSettingsDialog::automatic},
    };
    // Both loops read what Create loaded before they overwrite it, and nothing reaches the members
    // until UpdateData(TRUE) below.
    for (const auto& text : texts) {
        EXPECT_EQ(TextOf(dialog, text.id), text.shown) << "control " << text.id;
        dialog.SetDlgItemText(text.id, text.typed);
    }
    for (const auto& check : checks) {
        EXPECT_EQ(CheckOf(dialog, check.id), check.shown) << "control " << check.id;
        dialog.SendDlgItemMessage(check.id, BM_SETCHECK, check.clicked);
    }

    ASSERT_TRUE(dialog.UpdateData(TRUE));
    for (const auto& text : texts)
        EXPECT_EQ(std::wstring(static_cast<LPCTSTR>(dialog.*text.member)), text.typed) << "control " << text.id;
    for (const auto& check : checks)
        EXPECT_EQ(dialog.*check.member, static_cast<int>(check.clicked)) << "control " << check.id;
}

TEST_F(DataExchangeTest, AControlIsBoundOnceAndStaysBound)
{
    // Create has bound the edits already, so these are the second and third runs of DDX_Control on
    // the same objects.
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(dialog.saveEdit.subclassed, 1);
    EXPECT_EQ(dialog.fileEdit.subclassed, 1);
    EXPECT_EQ(dialog.saveEdit.m_hWnd, ::GetDlgItem(dialog.m_hWnd, 7101));
    // The permanent map holds only real objects, never temporary wrappers, so finding the edit
    // here proves the binding.
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, 7104)), &dialog.fileEdit);
    EXPECT_TRUE(dialog.fileEdit.IsKindOf(RUNTIME_CLASS(CEdit)));
}

TEST_F(DataExchangeTest, TextsOfAnyLettersAndTheEmptyTextGoThereAndBack)
{
    for (const wchar_t* text : {L"Grüße", L"", L"שלום, 1,5,17"}) {
        dialog.fileName = text;
        ASSERT_TRUE(dialog.UpdateData(FALSE));
        EXPECT_EQ(TextOf(dialog, 7104), text);
        // Overwritten so that the text can come back only from the control; otherwise a save that
        // did nothing would pass.
        dialog.fileName = L"changed";
        ASSERT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(std::wstring(static_cast<LPCTSTR>(dialog.fileName)), text);
    }
}

namespace data_exchange_test {

// Exchanges two texts around a step that fails: a control missing, a value refused or a control
// bound to another window.
class CFailingDialog : public CDialog {
public:
    enum class Fault { MissingControl, RefusedValue, OtherWindow };

    explicit CFailingDialog(Fault fault)
        : CDialog(61011)
        , m_fault(fault)
    {
    }

    // The exchange of before precedes the faulty step and that of after follows it, so the two
    // show how far a run came.
    CString before = L"1";
    CString after = L"3";
    CEdit bound;
    // At first the control that Create binds; a test that sets another id later makes the next
    // exchange ask for a second window for the same object.
    int boundId = 7104;

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Text(exchange, 7101, before);
        // This also runs during the first load in Create, where a missing control must not keep
        // the dialog from being created.
        switch (m_fault) {
        case Fault::MissingControl: DDX_Text(exchange, 7999, after); break;
        case Fault::RefusedValue: {
            CString refused;
            DDX_Text(exchange, 7102, refused);
            // A value is refused only while saving, since a load has no user input to judge. Fail
            // leaves the function by an exception and puts the focus on the control exchanged
            // last, here 7102, so the text has to be exchanged just before.
            if (exchange->m_bSaveAndValidate && refused == L"bad")
                exchange->Fail();
            break;
        }
        case Fault::OtherWindow: DDX_Control(exchange, boundId, bound); break;
        }
        DDX_Text(exchange, 7103, after);
    }

private:
    const Fault m_fault;
};

}  // namespace data_exchange_test

TEST(DataExchangeFailure, AFailedExchangeStopsThereKeepsWhatCameBeforeAndFocusesItsControl)
{
    using data_exchange_test::CFailingDialog;
    RegisterResourceFixtures();
    const struct {
        CFailingDialog::Fault fault;
        int focused;  // 0: the focus stays where it was
    } cases[] = {
        {CFailingDialog::Fault::MissingControl, 0},
        {CFailingDialog::Fault::RefusedValue, 7102},
        {CFailingDialog::Fault::OtherWindow, 7105},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.fault));
        CFailingDialog dialog(each.fault);
        ASSERT_TRUE(dialog.Create(61011));
        // The texts are set after Create, whose first load would have overwritten them.
        dialog.SetDlgItemText(7101, L"11");
        dialog.SetDlgItemText(7102, L"bad");
        dialog.SetDlgItemText(7103, L"33");
        // Changed only now: bound took the window of 7104 in Create, so asking for 7105 makes the
        // conflict.
        dialog.boundId = 7105;
        // No case expects the focus on 7106 as its failing control, so finding it there means that
        // it was not moved.
        const HWND start = ::GetDlgItem(dialog.m_hWnd, 7106);
        ::SetFocus(start);

        // The exception ends inside UpdateData, which reports it as FALSE. Nothing is rolled back:
        // before has the new "11", while after keeps "3" although its control shows "33".
        EXPECT_FALSE(dialog.UpdateData(TRUE));
        EXPECT_EQ(std::wstring(static_cast<LPCTSTR>(dialog.before)), L"11") << "exchanged before the failure";
        EXPECT_EQ(std::wstring(static_cast<LPCTSTR>(dialog.after)), L"3") << "not reached";
        const HWND focused = each.focused != 0 ? ::GetDlgItem(dialog.m_hWnd, each.focused) : start;
        EXPECT_EQ(GetFocus(), focused);
        if (each.fault == CFailingDialog::Fault::RefusedValue) {
            // Starts at 9, which is neither of the expected ends, so an unanswered message would
            // be noticed. "bad" has three characters, hence the selection from 0 to 3.
            DWORD from = 9;
            DWORD to = 9;
            SendMessage(focused, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
            EXPECT_EQ(from, 0U);
            EXPECT_EQ(to, 3U) << "the refused text is selected whole";
        }
        // Each round has its own dialog object, and its window is destroyed before the object goes
        // out of scope.
        dialog.DestroyWindow();
    }
}
