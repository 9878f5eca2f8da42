/*
 * Runs a small modal dialog that takes a line of row numbers and turns it into a list.
 * DoDataExchange moves the text between the edit and m_text, OnOK hands it to ParseRows, and the
 * result waits in m_rows for the caller. ParseRows is static and needs no window.
 */
#include "views/database/VantorDbDlgSetFromRows.h"

#include "app/VantorTutorialCheckPoint.h"
#include "platform/mfc/DataExchange.h"
#include "platform/ui/controls/Button.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <cwchar>
#include <initializer_list>
#include <set>
#include <utility>

namespace {

constexpr UINT kRowsTitlePhrase = 3695;
constexpr UINT kRowsLabelId = 3394;
constexpr UINT kRowsOkImagePhrase = 1;
constexpr UINT kRowsCancelImagePhrase = 2;
constexpr int kRowsButtonFontSize = 600;
constexpr UINT kRowsCheckPointFrom = 60149;
constexpr UINT kRowsCheckPointTo = 60151;

}  // namespace

CVantorDbDlgSetFromRows::CVantorDbDlgSetFromRows(CWnd* parent)
    : CBaseDialog(g_bRightToLeft ? kRightToLeftTemplate : kTemplate, parent)
{
}

void CVantorDbDlgSetFromRows::DoDataExchange(CDataExchange* exchange)
{
    CBaseDialog::DoDataExchange(exchange);
    DDX_Text(exchange, kEditId, m_text);
    DDX_Control(exchange, IDOK, m_okButton);
    DDX_Control(exchange, IDCANCEL, m_cancelButton);
    DDX_Control(exchange, kRowsLabelId, m_label);
    DDX_Control(exchange, kEditId, m_edit);
}

BOOL CVantorDbDlgSetFromRows::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetWindowText(GetPhrase(kRowsTitlePhrase));
    for (const auto& [button, image] :
         {std::pair{&m_okButton, kRowsOkImagePhrase}, std::pair{&m_cancelButton, kRowsCancelImagePhrase}}) {
        button->ModifyStyle(0, BS_OWNERDRAW);
        button->SetImageLayout(CCtrlButton::kImageLeading);
        button->SetFont(GetPhrase(kPhraseUiFontFaces), kRowsButtonFontSize, 0);
        button->SetImage(GetPhraseImage(image, 0), 0);
    }
    CTutorialCheckPoint checkPoint;
    checkPoint.fromStep = kRowsCheckPointFrom;
    checkPoint.toStep = kRowsCheckPointTo;
    // The edit is bound to its window by the data exchange, so this has to come after the base
    // class's OnInitDialog.
    checkPoint.target = m_edit.GetSafeHwnd();
    NotifyTutorialCheckPoint(checkPoint);
    return TRUE;
}

// The set drops duplicates and sorts, while the first number is remembered apart: "7,9,3,9" gives
// first = 7 and the set {3, 7, 9}, and the list becomes 7, 3, 9.
void CVantorDbDlgSetFromRows::ParseRows(const CString& text, CList<int, int>& rows)
{
    rows.RemoveAll();
    std::set<int> numbers;
    bool haveFirst = false;
    int first = 0;
    const wchar_t* field = text;
    while (field != nullptr) {
        wchar_t* end = nullptr;
        // The conversion stops at the first character that does not fit, and the search for the
        // comma skips the rest: "4-6,8" gives 4 and 8.
        const long value = std::wcstol(field, &end, 10);
        // A field without digits names no row.
        if (end != field) {
            const int number = static_cast<int>(value);
            numbers.insert(number);
            // -1 stays in the set but cannot lead while another number exists: "-1,5" gives 5, -1.
            if (!haveFirst && number != -1) {
                haveFirst = true;
                first = number;
            }
        }
        field = std::wcschr(field, L',');
        if (field != nullptr)
            ++field;
    }
    if (haveFirst) {
        rows.AddTail(first);
        // Left in the set, the first number would be added a second time by the loop below.
        numbers.erase(first);
    }
    for (const int number : numbers)
        rows.AddTail(number);
}

void CVantorDbDlgSetFromRows::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    ParseRows(m_text, m_rows);
    EndDialog(IDOK);
}
