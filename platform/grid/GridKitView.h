#pragma once
// The grid kit's framework view, under its grid view (CGXGridView) and the views that print a
// grid: a CView that its subclasses draw whole.

#include "platform/mfc/View.h"

class CGXView : public CView {
    DECLARE_DYNAMIC(CGXView)

protected:
    CGXView() = default;
};
