/*
 * Runs the layer's font dialog on m_cf, whose lpLogFont points at the object's own m_lf, so the
 * getters read the choice directly.
 */
#include "platform/mfc/dialogs/FontDialog.h"

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)

CFontDialog::CFontDialog(const LOGFONT* initial, DWORD flags, CDC*, CWnd* parent)
{
    m_pParentWnd = parent;
    if (initial)
        m_lf = *initial;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = flags | (initial ? CF_INITTOLOGFONTSTRUCT : 0);
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = ModalOwner();
    return ShowFontDialog(m_cf) ? IDOK : IDCANCEL;
}
