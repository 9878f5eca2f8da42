#pragma once
// One tab of the themed tab strip: the kit's record with the tab's state, its label as given (so that
// a phrase follows the language), its tip and the painter that measures and draws its text and icon.

#include "foundation/data/DataStringID.h"
#include "graphics/GrfxButton.h"
#include "platform/grid/Tab.h"

class CCtrlTabsTab : public SECTab {
public:
    // The icon index of the pseudo-tab that opens a new tab, at the end of the row.
    static constexpr int kNewTabImage = 0x800000;

    CCtrlTabsTab();

    bool IsNewTab() const { return m_button.m_image.GetIndex() == kNewTabImage; }

    bool m_bVisible = true;  // a hidden tab keeps its index but takes no room and is never hit
    bool m_bDisabled = false;
    bool m_bAnimating = false;  // the icon steps through the images of its strip
    CDataStringID m_label;
    int m_nImage = 0;
    CGrfxButton m_button;
    CDataStringID m_tip;
};
