/*
 * Measures a capital W in the plain and the bold UI font and derives the layout sizes from those
 * heights and the text-size percentage. InitUiMetrics writes them in one pass whose order matters,
 * since many build on UiTextHeight or UiTreeRowHeight. Until it has run, the text heights are
 * zero.
 */
#include "graphics/GrfxUiMetrics.h"

#include "graphics/theme/FontSizeOption.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxTextSize.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

int UiTextHeight = 0;
int UiBoldTextHeight = 0;
int UiTreeRowHeight = 0;
CSize UiListCellSize;
int UiIconColumnWidth = 0;
int UiTextHeightPlus1 = 0;
int UiTextHeightPlus10 = 0;
int UiIconSizeClass = 2;
int UiIconSize = 24;
CSize UiCheckBoxSize;
CSize UiSmallCheckSize;
int UiFieldHeight = 0;
int UiBarHeight = 0;
int UiBarGap = 0;
CSize UiBarButtonSize;
CSize UiPaneSize;
CSize UiPaneSize2;
CSize UiDropSize;
int UiDropTreeWidth = 0;
int UiHelpMargin = 0;
int UiHelpMarginExtra = 0;
int UiMessageExtraWidth = 0;
CSize UiDialogSize;
int UiSheetRowHeight = 0;
int UiEllipsisWidth = 0;

namespace {

int RaisedToEven(int value)
{
    return value % 2 != 0 ? value + 1 : value;
}

}  // namespace

void InitUiMetrics()
{
    const CGrfxFontDesc ui;
    const int height = MeasureTextInFont(ui.size, ui.face, L"W", -1, false).cy;
    const int boldHeight = MeasureTextInFont(ui.size, ui.face, L"W", -1, true).cy;
    const int fontSize = g_nFontSizePercent;
    // Three steps by measured height, below 20, below 24 and above, which pick the icon and check
    // box sizes together.
    const int range = height < 20 ? 0 : height < 24 ? 1 : 2;

    // A measured height of 16 gives 19, raised to 20.
    UiTextHeight = RaisedToEven(height + 3);
    UiBoldTextHeight = boldHeight + 2;
    UiTreeRowHeight = UiTextHeight + 6;
    UiListCellSize = CSize(UiTextHeight + 6, UiTextHeight);
    // One pixel more for each full 5 percent above 100, then made odd: 100 percent gives 33, 125
    // gives 37 and 130 gives 39.
    const int iconColumn = 32 + std::max(0, (fontSize - 100) / 5);
    UiIconColumnWidth = iconColumn % 2 == 0 ? iconColumn + 1 : iconColumn;
    UiTextHeightPlus1 = UiTextHeight + 1;
    UiTextHeightPlus10 = UiTextHeight + 10;
    UiIconSizeClass = 2 + range;
    UiIconSize = range == 0 ? 24 : range == 1 ? 32 : 48;
    UiCheckBoxSize = CSize(15 + 2 * range, 15 + 2 * range);
    UiSmallCheckSize = CSize(13 + 2 * range, 13 + 2 * range);
    UiFieldHeight = RaisedToEven(height < 20 ? height + 2 : height + 1);
    const bool normal = IsFontSizeNormal();
    UiBarHeight = normal ? 39 : 47;
    UiBarGap = normal ? 2 : 3;
    UiBarButtonSize = normal ? CSize(32, 38) : CSize(40, 46);
    const int paneGrowth = fontSize > 100 ? 2 * fontSize - 200 : 0;
    UiPaneSize = CSize(400 + paneGrowth, 14 * UiTextHeight + UiTreeRowHeight + 6);
    UiPaneSize2 = UiPaneSize;
    // Both branches meet at 100 percent, where the formula also gives 350, so the width grows
    // without a jump; 125 percent gives 400.
    UiDropSize = CSize(fontSize > 100 ? 2 * fontSize + 150 : 350, 11 * UiTextHeight + UiTreeRowHeight + 6);
    UiDropTreeWidth = 700;
    UiHelpMargin = std::max(50, UiTextHeight + 32);
    UiHelpMarginExtra = UiHelpMargin - 50;
    UiMessageExtraWidth = std::max(0, 2 * fontSize - 200);
    // Continuous as well: 100 percent gives 300 by 500, 101 gives 302 by 502.
    UiDialogSize = fontSize >= 101 ? CSize(2 * fontSize + 100, 2 * fontSize + 300) : CSize(300, 500);
    UiSheetRowHeight = UiTextHeight + 1;
    UiEllipsisWidth = MeasureTextInFont(ui.size, ui.face, L"...", -1, true).cx;
}
