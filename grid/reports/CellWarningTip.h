#pragma once
// The balloon in which a grid shows a refused edit's warning.

class CGXGridView;

// The grid's warning text in a balloon under its current cell, shown for autoHide milliseconds; the
// keys typed meanwhile are dropped and the focus stays where it was. Nothing without a warning.
void ShowCellWarningTip(CGXGridView& grid, int autoHide);
