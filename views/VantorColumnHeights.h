#pragma once
// How the column of bars beside the view shares out the main window: the width of its bars and the
// heights of the side pane and the mini bar below it.

// Neither height below 0, however little the main window leaves the column.
struct CVantorColumnHeights {
    int side = 0;
    int mini = 0;

    // The mini bar takes the height it asks for, the side pane the rest of what is available.
    static CVantorColumnHeights Split(int available, int mini);
};

// Four tenths of the main window's width, at most 600.
int GetDefaultColumnWidth(int frameWidth);
