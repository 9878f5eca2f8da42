/*
 * Builds the face from the outside in, each rectangle being the previous one shrunk by a pixel:
 * client, inner frame, button, bevel, fill. The rectangles come out the same whether or not the
 * frames and bevel are drawn. The corner pixels come after the frames because they paint over
 * them.
 */
#include "controls/paint/DropFieldFace.h"

#include "controls/paint/DropChevron.h"
#include "graphics/GrfxDC.h"
#include "platform/ui/display/SystemMetrics.h"

namespace {

// Its frame included.
int DropButtonWidth()
{
    return ::GetSystemMetrics(SM_CXHTHUMB) + 2;
}

}  // namespace

int DropFieldHeight()
{
    return ::GetSystemMetrics(SM_CYVTHUMB) + 6;
}

CRect DrawDropFieldFace(CGrfxDC& dc, const CRect& client, const DropFieldLook& look)
{
    if (look.framed)
        dc.DrawFrame(client, look.field, 1);
    CRect inner = client;
    inner.DeflateRect(1, 1);
    if (look.framed)
        dc.DrawFrame(inner, look.frame, 1);

    CRect button = inner;
    if (look.buttonLeft)
        button.right = button.left + DropButtonWidth();
    else
        button.left = button.right - DropButtonWidth();
    if (look.framed)
        dc.DrawFrame(button, look.frame, 1);
    CRect well = button;
    well.DeflateRect(1, 1);
    if (look.bevelled)
        dc.Draw3dRect(well.left, well.top, well.right, well.bottom, look.field, look.button);
    // With a thumb width of 17 the button is 19 wide, the bevel 17 and this fill 15.
    well.DeflateRect(1, 1);
    dc.FillRect(well.left, well.top, well.right, well.bottom, look.button);

    // The end away from the button is rounded in either case; the button's own end only with
    // roundButtonSide.
    const bool roundLeft = look.roundButtonSide || !look.buttonLeft;
    const bool roundRight = look.roundButtonSide || look.buttonLeft;
    if (roundLeft) {
        dc.SetPixel(inner.left, inner.top, look.field);
        dc.SetPixel(inner.left, inner.bottom - 1, look.field);
    }
    if (roundRight) {
        dc.SetPixel(inner.right - 1, inner.top, look.field);
        dc.SetPixel(inner.right - 1, inner.bottom - 1, look.field);
    }

    DrawDropChevron(dc, button, look.arrow);
    return button;
}

CRect DropFieldTextRect(const CRect& client, CSize inset, bool buttonLeft)
{
    CRect text = client;
    // The inset applies at both ends and the button width comes off on top of it: a client 100
    // wide with an inset of 4 and a button of 19 leaves 4 to 77.
    text.DeflateRect(inset);
    if (buttonLeft)
        text.left += DropButtonWidth();
    else
        text.right -= DropButtonWidth();
    return text;
}
