#pragma once
// The kind buttons of a properties or mini-schedule pane on its caption strip: the strip's own
// image buttons, sized by the current style's bar buttons, their texts shown as their tips.

#include "schedule/browse/SchedPaneControls.h"

class CCtrlCaption;

class CCtrlPaneKindCaption : public CSchedKindCaption {
public:
    // From now on the pane's selection places the strip's buttons, not the strip's own row layout.
    explicit CCtrlPaneKindCaption(CCtrlCaption& caption);

    bool HasButton(UINT buttonId) override;
    void AddButton(UINT buttonId, const CGrfxImage& image, const CString& text) override;
    void HideButton(UINT buttonId) override;
    void ShowButton(UINT buttonId, const CRect& rect) override;
    void SetPressed(UINT buttonId, bool pressed) override;
    void SetButtonImage(UINT buttonId, const CGrfxImage& image) override;
    CSize GetButtonSize() override;
    int GetButtonSpacing() override;
    void SetRedraw(bool redraw) override;

private:
    CCtrlCaption& m_caption;
};
