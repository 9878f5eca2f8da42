#include "controls/caption/CtrlCaptionElement.h"

void CCtrlCaptionButton::SetRect(int left, int top, int right, int bottom)
{
    button.MoveWindow(left, top, right - left, bottom - top);
}

int CCtrlCaptionButton::GetShrinkKind()
{
    return button.m_hWnd != nullptr && button.GetWindowTextLength() > 0 ? kShrinkLast : kNoShrink;
}

CSize CCtrlCaptionButton::GetSize()
{
    CSize size = button.GetIdealSize();
    size.cx += extraWidth;
    return size;
}

void CCtrlCaptionCombo::SetRect(int left, int top, int right, int bottom)
{
    combo->MoveWindow(left, top, right - left, bottom - top);
}

bool CCtrlCaptionCombo::IsVisible()
{
    return combo->m_hWnd != nullptr && combo->IsWindowVisible();
}

void CCtrlCaptionDrop::SetRect(int left, int top, int right, int bottom)
{
    drop.MoveWindow(left, top, right, bottom, true);
}

bool CCtrlCaptionDrop::IsVisible()
{
    return drop.GetField().m_hWnd != nullptr && drop.GetField().IsWindowVisible();
}

void CCtrlCaptionEdit::SetRect(int left, int top, int right, int bottom)
{
    edit.MoveWindow(left, top, right - left, bottom - top);
    if (spin.m_hWnd != nullptr)
        spin.SetBuddy(&edit);
}
