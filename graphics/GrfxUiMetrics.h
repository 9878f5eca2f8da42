#pragma once
// The sizes that trees, lists, grids, panes, bars, drop-downs and dialogs lay themselves out by,
// derived once at start-up from the UI font and the text-size option and fixed for the run.

#include "platform/mfc/values/Rect.h"

extern int UiTextHeight;
extern int UiBoldTextHeight;
extern int UiTreeRowHeight;
extern CSize UiListCellSize;
extern int UiIconColumnWidth;
extern int UiTextHeightPlus1;
extern int UiTextHeightPlus10;
extern int UiIconSizeClass;
extern int UiIconSize;
extern CSize UiCheckBoxSize;
extern CSize UiSmallCheckSize;
extern int UiFieldHeight;
extern int UiBarHeight;
extern int UiBarGap;
extern CSize UiBarButtonSize;
extern CSize UiPaneSize;
extern CSize UiPaneSize2;
extern CSize UiDropSize;
extern int UiDropTreeWidth;
extern int UiHelpMargin;
extern int UiHelpMarginExtra;
extern int UiMessageExtraWidth;
extern CSize UiDialogSize;
extern int UiSheetRowHeight;
extern int UiEllipsisWidth;

// After the language and the options are loaded, before the first window.
void InitUiMetrics();
