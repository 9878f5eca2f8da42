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
};
