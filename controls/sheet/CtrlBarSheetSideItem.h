#pragma once
// One entry of a bar sheet's side list: a big image with its page's title centred below it.

#include "graphics/GrfxButton.h"

class CCtrlBarSheetSideItem : public CGrfxButton {
public:
    CCtrlBarSheetSideItem(CWnd* owner, const CString& title, const CGrfxImage& image);

    // The image in the side list's size.
    void SetSideImage(const CGrfxImage& image);

    int m_nValue = 0;
    int m_nEntry = -1;  // its root entry in the side list
    int m_nCommandId = -1;
    int m_nPageIndex = 0;
    bool m_bHidden = false;
};
