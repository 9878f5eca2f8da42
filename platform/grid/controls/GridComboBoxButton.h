#pragma once
// The drop button of a combo box cell (CGXComboBox), which draws itself in the rectangle its combo
// gives: a raised face with an arrow pointing down. A combo takes a subclass's button in its
// place (CGXComboBox::SetButton).

#include "platform/mfc/values/Rect.h"

class CDC;

class CGXComboBoxButton {
public:
    virtual ~CGXComboBoxButton() = default;

    virtual void Draw(CDC* dc, const CRect& rect);
};
