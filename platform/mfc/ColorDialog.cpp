#include "platform/mfc/ColorDialog.h"

#include <algorithm>
#include <iterator>
#include <mutex>

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

namespace {

// The process's custom colours, white until a dialog sets them.
COLORREF* ProcessCustomColours()
{
    static COLORREF colours[kColorCustomCount];
    static std::once_flag whitened;
    std::call_once(whitened, [] { std::fill(std::begin(colours), std::end(colours), RGB(255, 255, 255)); });
    return colours;
}

}  // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
{
    m_pParentWnd = parent;
    m_cc.rgbResult = initial;
    m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
    m_cc.lpCustColors = ProcessCustomColours();
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = ModalOwner();
    return ShowColorDialog(m_cc) ? IDOK : IDCANCEL;
}

void CColorDialog::SetCurrentColor(COLORREF colour)
{
    m_cc.rgbResult = colour;
    m_cc.Flags |= CC_RGBINIT;
}
