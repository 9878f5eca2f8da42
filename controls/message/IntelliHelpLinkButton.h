#pragma once
// The view's own parts that are links without a section: picture buttons, the two scroll arrows and
// the scroll bar drawn inside the view. Each stores the client rectangle the view draws it in.

#include "controls/message/IntelliHelpLink.h"

class CIntelliHelpView::CLinkButton : public CLink {
public:
    CLinkButton(CIntelliHelpView* view, int picture);

    void Draw(CGrfxDC& dc, int left, int top, int right, int bottom) override;

protected:
    // Hovered with the left button down.
    bool IsPressed() const;

private:
    int m_picture;
};

class CIntelliHelpView::CLinkScrollArrow : public CLinkButton {
public:
    CLinkScrollArrow(CIntelliHelpView* view, bool up);

    void Draw(CGrfxDC& dc, int left, int top, int right, int bottom) override;

    bool IsUp() const { return m_up; }
    // The arrow picture that the last paint showed.
    int GetShownPicture() const { return m_shownPicture; }

private:
    bool m_up;
    int m_shownPicture = -1;
};

class CIntelliHelpView::CLinkScrollBar : public CLinkButton {
public:
    explicit CLinkScrollBar(CIntelliHelpView* view);

    void Draw(CGrfxDC& dc, int left, int top, int right, int bottom) override;
    // The thumb: the part that the mouse grabs.
    CRect GetHitRect() const override { return m_thumb; }

private:
    CRect m_thumb;
};
