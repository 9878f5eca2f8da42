/*
 * Lets a pane drive its buttons through a caption control, addressing each by its id. It keeps no
 * button state of its own: every change goes straight to the caption, which it holds by reference
 * and which must therefore outlive it. Since the caption's layout is suspended, a button stays
 * where ShowButton last put it.
 */
#include "controls/panes/CtrlPaneKindCaption.h"

#include "controls/CtrlButton.h"
#include "controls/caption/CtrlCaption.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/GrfxUiMetrics.h"

CCtrlPaneKindCaption::CCtrlPaneKindCaption(CCtrlCaption& caption) : m_caption(caption)
{
    // Its layout would size each button to its painter and move the others along a row.
    m_caption.layoutSuspended = true;
}

bool CCtrlPaneKindCaption::HasButton(UINT buttonId)
{
    return m_caption.GetButton(buttonId) != nullptr;
}

void CCtrlPaneKindCaption::AddButton(UINT buttonId, const CGrfxImage& image, const CString& text)
{
    // The text is the button's tip; as its caption it would widen the image button.
    RECT rect{0, 0, UiBarButtonSize.cx, UiBarButtonSize.cy};
    // The rectangle sets the size; its place at 0, 0 stands in until ShowButton gives the real
    // one.
    m_caption.AddButton(&rect, FALSE, image, buttonId, CString(), false);
    if (!text.IsEmpty())
        m_caption.UpdateElementText(buttonId, CString(), 0, CDataStringID(text));
}

void CCtrlPaneKindCaption::HideButton(UINT buttonId)
{
    m_caption.HideElement(buttonId, true, false);
}

void CCtrlPaneKindCaption::ShowButton(UINT buttonId, const CRect& rect)
{
    // Placed before it is unhidden, so that the button does not first appear at its old position.
    m_caption.SetElementRect(buttonId, rect.left, rect.top, rect.right, rect.bottom);
    m_caption.HideElement(buttonId, false, false);
}

void CCtrlPaneKindCaption::SetPressed(UINT buttonId, bool pressed)
{
    // An id without a button is ignored, so the pressed state must be set after AddButton to have
    // an effect.
    if (CCtrlButton* const button = m_caption.GetButton(buttonId))
        button->SetCheck(pressed ? 1 : 0, true, false);
}

void CCtrlPaneKindCaption::SetButtonImage(UINT buttonId, const CGrfxImage& image)
{
    m_caption.SetButtonImage(buttonId, image);
}

CSize CCtrlPaneKindCaption::GetButtonSize()
{
    return UiBarButtonSize;
}

int CCtrlPaneKindCaption::GetButtonSpacing()
{
    return UiBarGap;
}

void CCtrlPaneKindCaption::SetRedraw(bool redraw)
{
    SetWindowRedraw(m_caption.m_hWnd, redraw, true, false);
}
