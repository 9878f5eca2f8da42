#pragma once
// What printed and exported grids take from the print options: the one record the view reads them
// through, at the print options' defaults until those set it.

struct CVantorPrintGridOptions {
    // Blocked cells are printed too.
    bool blockedCells = true;
    // Time runs in proportion to minutes, with every day block separated.
    bool proportionalTime = false;
    // Period headers show the periods' details, not their bare labels.
    bool periodDetails = true;
    // A table of objects shown apart leaves out the days and the times without lessons.
    bool onlyScheduledDays = false;
    bool onlyScheduledTimes = false;
    // Where the grid goes: a printer (0) or one of the export targets, of which 4 and 13 keep links.
    int outputKind = 0;
    // A printed changes day collects the lessons of a position afresh for every time range.
    bool regroupChangesCells = false;
    // The thickness of the lines and the padding inside the cells, in units of the printing context.
    int lineThickness = 5;
    int cellPadding = 10;
    // Text that does not fit shrinks, not below the smallest size; every text grows by the offset
    // (both in tenths of a point).
    bool shrinkText = true;
    int smallestTextSize = 50;
    int textSizeOffset = 0;
};
