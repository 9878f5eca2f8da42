#pragma once

#include "controls/message/IntelliHelpView.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "vocabulary/GrfxImage.h"

// Whatever in the view reacts to the mouse: a link of a link section, or one of the view's own
// buttons, arrows and scroll bar, which have no section.
class CIntelliHelpView::CLink {
public:
    CLink(CIntelliHelpView* view, CLinkSection* section);
    CLink(const CLink&) = delete;
    CLink& operator=(const CLink&) = delete;
    virtual ~CLink() = default;

    // In view content coordinates: the stored rectangle is relative to the section's top-left.
    virtual CRect GetRect() const;
    virtual CRect GetHitRect() const { return GetRect(); }

    CIntelliHelpView* GetView() const { return m_view; }
    CLinkSection* GetSection() const { return m_section; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    bool enabled = true;
    CString label;
    CString numberText;
    CString tipText;
    bool bold = false;
    int highlight = 0;  // 10 while the mouse is over the link
    CGrfxImage picture;
    bool arrow = false;
    bool hover = false;
    bool toggled = false;  // flipped by a click on a link numbered 0

private:
    CIntelliHelpView* m_view;
    CLinkSection* m_section;
    CRect m_rect;
};
