#pragma once
// The resizable bar with caption buttons: close, maximise and minimise within its vertical row,
// and a button of the owner's.

#include "controls/bars/CtrlBarBase.h"
#include "controls/bars/CtrlBarCaptionButton.h"

#include <array>

class CCtrlBarBaseG : public CCtrlBarBase {
    DECLARE_DYNAMIC(CCtrlBarBaseG)

public:
    enum Button { closeButton, maximizeButton, minimizeButton, extraButton, kButtonCount };

    explicit CCtrlBarBaseG(UINT controlId = static_cast<UINT>(-1));

    virtual void OnMaximizeInRow() {}
    virtual void OnExtraButton() {}

    // Down to the collapsed height, or over the whole row: only in a vertical row with other bars.
    void MinimizeInRow();
    void MaximizeInRow();

    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    int m_collapsedHeight = 0;
    std::array<CCtrlBarCaptionButton, kButtonCount> m_buttons;
    // The size before the last minimise in the row.
    CSize m_rememberedSize{200, 200};

protected:
    // The button under the screen point, or -1.
    int ButtonAt(CPoint point) const;
    // Shows a change of the buttons' looks; the owners draw them.
    void RepaintButtons();

    LRESULT OnNcHitTest(CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnNcLButtonUp(UINT hitTest, CPoint point);
    void OnNcMouseMove(UINT hitTest, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // A drag of the edge across the row from one coordinate to another, as the user's would be.
    void DragEdge(UINT edge, int from, int to);
    // The button of a caption hit-test code, or -1.
    static int ButtonOfHit(UINT hitTest);
    void Click(int button);
};
