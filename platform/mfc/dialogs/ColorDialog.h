#pragma once
// The framework's colour dialog: the layer's (platform/ui/dialogs/ColorDialog.h) owned by the
// dialog's modal owner, with the custom colours that the process keeps from one dialog to the next.
// Each dialog works on its own copy of them, taken as it is made; DoModal gives the process the
// cells it changed, so dialogs of several threads at once share no array.

#include "platform/mfc/dialogs/Dialog.h"
#include "platform/ui/dialogs/ColorDialog.h"

#include <array>

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)

public:
    // An initial colour other than 0 sets CC_RGBINIT to start at it.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    // IDOK or IDCANCEL.
    INT_PTR DoModal() override;
    // The colour chosen, else the one it started at.
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The colour that the next DoModal starts at.
    void SetCurrentColor(COLORREF colour);

    CHOOSECOLORW m_cc;

private:
    std::array<COLORREF, kColorCustomCount> m_customColours;
    std::array<COLORREF, kColorCustomCount> m_customColoursTaken;
};
