#pragma once
// The drop button of the list's combo cells: a flat face in the theme's colours with a separator
// at its left and a thick chevron, drawn only while its control shows it, a pixel higher where the
// cell's top border asks.

#include "platform/grid/controls/GridComboBoxButton.h"

// What a cell that shows the button keeps free for it at the side of its text.
inline constexpr int kListButtonRoom = 18;

class CListCtrlComboButton : public CGXComboBoxButton {
public:
    void Draw(CDC* dc, const CRect& rect) override;

    void SetShown(bool shown) { m_bShown = shown; }
    void SetRaisedTop(bool raised) { m_bRaisedTop = raised; }

private:
    bool m_bShown = false;
    bool m_bRaisedTop = false;
};
