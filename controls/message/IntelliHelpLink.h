#pragma once

#include "controls/message/IntelliHelpView.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

class CGrfxDC;

// Whatever in the view reacts to the mouse: a link of a link section, or one of the view's own
// buttons, arrows and scroll bar, which have no section.
class CIntelliHelpView::CLink {
public:
    CLink(CIntelliHelpView* view, CLinkSection* section);
    CLink(const CLink&) = delete;
    CLink& operator=(const CLink&) = delete;
    virtual ~CLink() = default;

    // A plain link is painted by its section; the view's own parts paint themselves.
    virtual void Draw(CGrfxDC& dc, int left, int top, int right, int bottom);
    // In client coordinates: the stored rectangle is relative to the section's top-left.
    virtual CRect GetRect() const;
    virtual CRect GetHitRect() const { return GetRect(); }

    CIntelliHelpView* GetView() const { return m_view; }
    CLinkSection* GetSection() const { return m_section; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    // The number text read as the answer; text that is no number answers 0.
    int GetNumber() const;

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

protected:
    CRect& StoredRect() { return m_rect; }

private:
    CIntelliHelpView* m_view;
    CLinkSection* m_section;
    CRect m_rect;
};
