/*
 * Runs a small modal dialog whose two date pickers are built at run time over hidden place holders
 * of the template. DoDataExchange binds the buttons and labels, OnInitDialog then dresses the
 * buttons and creates the pickers, and OnOK copies the pickers' dates into the public members
 * before the dialog closes, so that the caller still has them afterwards.
 */
#include "views/database/VantorDbDlgDatesFromTo.h"

#include "platform/mfc/DataExchange.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/windows/WindowState.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr UINT kDatesTitlePhrase = 3866;
constexpr UINT kDatesStartLabelId = 3875;
constexpr UINT kDatesEndLabelId = 3876;
constexpr UINT kDatesStartPlaceId = 21169;
constexpr UINT kDatesEndPlaceId = 21170;
constexpr UINT kDatesOkImagePhrase = 1;
constexpr UINT kDatesCancelImagePhrase = 2;
constexpr int kDatesButtonFontSize = 600;

}  // namespace

CVantorDbDlgDatesFromTo::CVantorDbDlgDatesFromTo(CWnd* parent)
    : CBaseDialog(g_bRightToLeft ? kRightToLeftTemplate : kTemplate, parent)
{
}

void CVantorDbDlgDatesFromTo::DoDataExchange(CDataExchange* exchange)
{
    CBaseDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDOK, m_okButton);
    DDX_Control(exchange, IDCANCEL, m_cancelButton);
    DDX_Control(exchange, kDatesStartLabelId, m_startLabel);
    DDX_Control(exchange, kDatesEndLabelId, m_endLabel);
}

BOOL CVantorDbDlgDatesFromTo::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetWindowText(GetPhrase(kDatesTitlePhrase));
    for (const auto& [button, image] :
         {std::pair{&m_okButton, kDatesOkImagePhrase}, std::pair{&m_cancelButton, kDatesCancelImagePhrase}}) {
        button->ModifyStyle(0, BS_OWNERDRAW);
        button->SetImageLayout(CCtrlButton::kImageLeading);
        button->SetFont(GetPhrase(kPhraseUiFontFaces), kDatesButtonFontSize, 0);
        button->SetImage(GetPhraseImage(image, 0), 0);
    }
    CreatePicker(m_startPicker, kDatesStartPlaceId, kStartPickerId);
    CreatePicker(m_endPicker, kDatesEndPlaceId, kEndPickerId);
    return TRUE;
}

void CVantorDbDlgDatesFromTo::CreatePicker(CCtrlDateTime& picker, UINT placeHolder, UINT id)
{
    CWnd* const place = GetDlgItem(static_cast<int>(placeHolder));
    // Without the place holder there is no position to take over, and this picker is not created.
    if (place == nullptr)
        return;
    CRect rect;
    place->GetWindowRect(&rect);
    place->ShowWindow(SW_HIDE);
    // GetWindowRect gives screen coordinates, while a child window is created in the client
    // coordinates of its parent.
    ScreenToClient(&rect);
    if (picker.Create(WS_CHILD | WS_VISIBLE, rect, this, id))
        picker.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
}

void CVantorDbDlgDatesFromTo::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The dates are read before EndDialog, while the pickers still have their windows. A failed
    // exchange has returned above and leaves both members unchanged.
    m_startPicker.GetTime(m_start);
    m_endPicker.GetTime(m_end);
    EndDialog(IDOK);
}
