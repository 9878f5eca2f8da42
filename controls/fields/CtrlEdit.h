#pragma once
// An edit control with a flat one-pixel border in the theme's accent colour and a themed disabled
// look: the system's sunken edge is taken off, and a disabled edit paints its own text.

#include "platform/mfc/controls/Edit.h"

class CFont;

class CCtrlEdit : public CEdit {
    DECLARE_DYNAMIC(CCtrlEdit)

public:
    CCtrlEdit() = default;

    // Sent to the window at its next paint.
    void SetEditFont(CFont* font);

    int m_themeId = 0;

protected:
    void PreSubclassWindow() override;

    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnNcPaint();
    void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

private:
    bool IsMultiLine() const;
    // The font shown: the UI font until an owner sets one. The cache's font is looked up each time, as
    // a change of language empties the cache.
    CFont* Font() const;

    // Taking the sunken edge off reaches the system's procedure, not this one: the frame is computed
    // again once the control answers it.
    bool m_frameApplied = false;
    bool m_fontApplied = false;
    CFont* m_font = nullptr;
};
