/*
 * Paints a button from the snapshot in ButtonLook, without asking the window for anything.
 * PaintButtonLook chooses one of three painters by kind and makes text transparent for their
 * duration. Each painter lays down its background or face first, then the mark or frame, then the
 * text, and push buttons, check boxes and radio buttons add the focus rectangle last, since later
 * steps draw over earlier ones.
 */
#include "platform/ui/controls/ButtonLook.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/painting/FrameControl.h"
#include "platform/ui/Rectangles.h"

#include <array>

namespace {

// Where a group box's text starts, and the room on either side of it in the frame.
constexpr int kGroupTextIndent = 8;
constexpr int kGroupTextRoom = 2;
constexpr int kButtonFocusInset = 3;

// The right edge is not painted, as in any RECT fill, so left 4 and right 8 give four pixels.
void FillMarkRow(HDC dc, LONG left, LONG right, LONG y, int colour)
{
    const RECT span{left, y, right, y + 1};
    FillRect(dc, &span, GetSysColorBrush(colour));
}

// A round mark made of rows, so that it mirrors exactly: each row's inset from the square's sides.
template <std::size_t Rows>
void RoundMark(HDC dc, LONG left, LONG top, const std::array<LONG, Rows>& insets, int colour)
{
    // The number of rows is also the width of the mark: with 12 rows, an inset of 4 fills columns
    // 4 to 7.
    for (std::size_t row = 0; row < Rows; ++row) {
        const LONG inset = insets[row];
        FillMarkRow(dc, left + inset, left + static_cast<LONG>(Rows) - inset, top + static_cast<LONG>(row), colour);
    }
}

void CheckBoxMark(HDC dc, LONG top, const ButtonLook& look)
{
    const RECT box{0, top, kButtonMarkSize, top + kButtonMarkSize};
    DrawEdgeColours(dc, box, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    const RECT inside{1, top + 1, kButtonMarkSize - 1, top + kButtonMarkSize - 1};
    // A pressed or disabled box gets the face colour instead of the window colour; RadioMark does
    // the same.
    FillRect(dc, &inside, GetSysColorBrush(look.enabled && !look.pushed ? COLOR_WINDOW : COLOR_BTNFACE));
    if (look.check == 0)
        return;
    // The tick: columns three pixels high going down, then up.
    constexpr std::array<LONG, 7> kTickTops{4, 5, 6, 5, 4, 3, 2};
    const int colour = look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    // The tick covers columns 3 to 9. Its lowest point is column 5, where the stroke runs from top
    // + 6 up to but not including top + 9, inside the 13-pixel box.
    for (std::size_t column = 0; column < kTickTops.size(); ++column) {
        const LONG x = 3 + static_cast<LONG>(column);
        const RECT stroke{x, top + kTickTops[column], x + 1, top + kTickTops[column] + 3};
        FillRect(dc, &stroke, GetSysColorBrush(colour));
    }
}

// Three discs are laid over each other: 12 rows for the ring, 10 moved in by 1 for the inside, and
// 4 moved in by (12 - 4) / 2 = 4 for the dot. Painting in another order would cover the smaller
// ones.
void RadioMark(HDC dc, LONG top, const ButtonLook& look)
{
    constexpr std::array<LONG, 12> kRing{4, 2, 1, 1, 0, 0, 0, 0, 1, 1, 2, 4};
    constexpr std::array<LONG, 10> kInside{3, 1, 1, 0, 0, 0, 0, 1, 1, 3};
    constexpr std::array<LONG, 4> kDot{1, 0, 0, 1};
    RoundMark(dc, 0, top, kRing, COLOR_BTNSHADOW);
    RoundMark(dc, 1, top + 1, kInside, look.enabled && !look.pushed ? COLOR_WINDOW : COLOR_BTNFACE);
    if (look.check != 0)
        RoundMark(dc, 4, top + 4, kDot, look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
}

void ButtonText(HDC dc, const ButtonLook& look, RECT rect, UINT format)
{
    // Replaces a text colour set by the parent, but only for a disabled button.
    if (!look.enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, look.text.c_str(), -1, &rect, format);
}

void PaintPushButton(HDC dc, const ButtonLook& look)
{
    RECT face = look.client;
    // The frame of a default button takes one pixel on each side, so an 80 by 24 button has its
    // face from (1, 1) to (79, 23).
    if (look.kind == ButtonLook::Kind::DefaultPush) {
        FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
    }
    DrawButtonFace(dc, face, look.pushed);
    RECT text = face;
    if (look.pushed)
        OffsetRect(&text, 1, 1);
    ButtonText(dc, look, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Measured from the face and not from the moved text, so the focus rectangle stays in place
    // while the button is pressed.
    if (look.focused) {
        const RECT focus{face.left + kButtonFocusInset, face.top + kButtonFocusInset, face.right - kButtonFocusInset,
            face.bottom - kButtonFocusInset};
        DrawFocusRect(dc, &focus);
    }
}

void PaintCheckOrRadio(HDC dc, const ButtonLook& look)
{
    FillRect(dc, &look.client, look.background);
    // Centres the mark: a height of 24 gives (24 - 13) / 2 = 5. The text then starts at 13 + 4 =
    // 17.
    const LONG top = (look.client.bottom - look.client.top - kButtonMarkSize) / 2;
    if (look.kind == ButtonLook::Kind::Radio)
        RadioMark(dc, top, look);
    else
        CheckBoxMark(dc, top, look);
    const RECT text{kButtonMarkSize + kButtonMarkGap, look.client.top, look.client.right, look.client.bottom};
    ButtonText(dc, look, text, DT_VCENTER | DT_SINGLELINE);
    if (look.focused) {
        RECT measured = text;
        // DT_CALCRECT only measures. The focus rectangle is centred from that height: 16-pixel
        // text in a 24-pixel button gives (24 - 16) / 2 - 1 = 3 to (24 + 16) / 2 + 1 = 21.
        DrawTextW(dc, look.text.c_str(), -1, &measured, DT_SINGLELINE | DT_CALCRECT);
        const LONG height = measured.bottom - measured.top;
        const RECT focus{text.left - 1, (text.top + text.bottom - height) / 2 - 1, measured.right + 1,
            (text.top + text.bottom + height) / 2 + 1};
        DrawFocusRect(dc, &focus);
    }
}

void PaintGroupBox(HDC dc, const ButtonLook& look)
{
    FillRect(dc, &look.client, look.background);
    RECT text{kGroupTextIndent, 0, look.client.right - kGroupTextIndent, look.client.bottom};
    DrawTextW(dc, look.text.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
    // Puts the top line of the frame at half the text's height: at 8 for text 16 high.
    const LONG middle = (text.bottom - text.top) / 2;
    DrawEtchedFrame(dc, RECT{look.client.left, middle, look.client.right, look.client.bottom});
    if (look.text.empty())
        return;
    // Wipes the frame line behind the text with 2 pixels to spare on each side, so this must come
    // after the frame and before the text.
    const RECT behind{text.left - kGroupTextRoom, 0, text.right + kGroupTextRoom, text.bottom};
    FillRect(dc, &behind, look.background);
    ButtonText(dc, look, text, DT_SINGLELINE);
}

}  // namespace

void PaintButtonLook(HDC dc, const ButtonLook& look)
{
    // An opaque mode would fill a box behind the letters. The earlier mode is put back at the end
    // for the context's next user.
    const int mode = SetBkMode(dc, TRANSPARENT);
    switch (look.kind) {
    case ButtonLook::Kind::Push:
    case ButtonLook::Kind::DefaultPush: PaintPushButton(dc, look); break;
    case ButtonLook::Kind::CheckBox:
    case ButtonLook::Kind::Radio: PaintCheckOrRadio(dc, look); break;
    case ButtonLook::Kind::GroupBox: PaintGroupBox(dc, look); break;
    }
    SetBkMode(dc, mode);
}
