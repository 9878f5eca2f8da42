#pragma once
// The framework's font dialog: the layer's (platform/ui/dialogs/FontDialog.h) owned by the dialog's
// modal owner, on a copy of the LOGFONT given (m_lf), which DoModal's OK brings the choice to.

#include "platform/mfc/DC.h"
#include "platform/mfc/dialogs/Dialog.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/dialogs/FontDialog.h"

class CFontDialog : public CDialog {
    DECLARE_DYNAMIC(CFontDialog)

public:
    // A font given sets CF_INITTOLOGFONTSTRUCT to start from it. The printer's context is not looked at.
    explicit CFontDialog(const LOGFONT* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
        CDC* printer = nullptr, CWnd* parent = nullptr);
    CFontDialog(const CFontDialog&) = delete;
    CFontDialog& operator=(const CFontDialog&) = delete;

    // IDOK or IDCANCEL.
    INT_PTR DoModal() override;
    void GetCurrentFont(LOGFONT* font) const { *font = m_lf; }
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    // In tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    int GetWeight() const { return static_cast<int>(m_lf.lfWeight); }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD ? TRUE : FALSE; }
    BOOL IsItalic() const { return m_lf.lfItalic ? TRUE : FALSE; }
    BOOL IsUnderline() const { return m_lf.lfUnderline ? TRUE : FALSE; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut ? TRUE : FALSE; }
    COLORREF GetColor() const { return m_cf.rgbColors; }

    CHOOSEFONTW m_cf;
    LOGFONT m_lf;
};
