#pragma once
// The sizes of the month calendar's day fonts that let a day number, and a note line under it, fit
// the grid's cells: tried from the largest down until they fit or the smallest is reached.

#include <functional>

struct CCtrlCalendarFontFit {
    static constexpr int kLargest = 100;
    static constexpr int kSmallest = 65;
    // The most a note line grows into room to spare.
    static constexpr int kNoteGrowth = 8;

    // textHeight: the height of "W" in the font of the size percent, bold or not. The small bold
    // font gives the note line, only with notes.
    static CCtrlCalendarFontFit Fit(int gridHeight, bool withNotes, const std::function<int(int size, bool bold)>& textHeight);

    int big = kLargest;     // the day numbers' sizes
    int small = kLargest - 10;  // the notes' and, 10 less, the holiday names'
    bool showNumbers = false;
    bool twoLine = false;   // the number at the top of the cell, the rest under it
    bool fits = false;
    int numberHeight = 0;
    int noteHeight = 0;
};
