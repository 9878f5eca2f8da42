#pragma once
// The system's date-time picker dressed in the theme: a face of its own covers the whole picker and
// paints a themed field with the picker's text and a drop arrow, and passes every press on it to the
// picker's own drop button, so that the picker still keeps the date and opens its month popup.

#include "platform/mfc/controls/DateTimeCtrl.h"

// The face over the picker, its child.
class CCtrlDateTimeDropUp : public CWnd {
    DECLARE_DYNAMIC(CCtrlDateTimeDropUp)

public:
    CCtrlDateTimeDropUp() = default;

    bool IsHot() const { return m_hot; }

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    // Where the picker has its drop button, in the picker's client area.
    void PostToPicker(UINT message, UINT flags);

    bool m_hot = false;  // the pointer is over the face
};

class CCtrlDateTime : public CDateTimeCtrl {
    DECLARE_DYNAMIC(CCtrlDateTime)

public:
    CCtrlDateTime() = default;

    // Null until the picker has its window.
    CCtrlDateTimeDropUp* GetFace() { return m_face.m_hWnd ? &m_face : nullptr; }

    static constexpr UINT kFaceId = 100;

protected:
    // The face is made as soon as the picker is the object's, whether made by Create or from a template.
    void PreSubclassWindow() override;

    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnEnable(BOOL enable);
    void OnValueShown(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The face shows what the picker holds and whether it is enabled.
    void RedrawFace();

    CCtrlDateTimeDropUp m_face;
};
