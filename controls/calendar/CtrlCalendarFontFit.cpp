/*
 * Measures each pair of font sizes with the caller's function and returns the last pair tried,
 * with its heights and the way the number and note share a cell.
 */
#include "controls/calendar/CtrlCalendarFontFit.h"

#include <algorithm>

CCtrlCalendarFontFit CCtrlCalendarFontFit::Fit(
    int gridHeight, bool withNotes, const std::function<int(int size, bool bold)>& textHeight)
{
    CCtrlCalendarFontFit fit;
    if (gridHeight <= 0)
        return fit;
    const int cell = gridHeight / 6;
    for (;;) {
        fit.numberHeight = textHeight(fit.big, false);
        fit.noteHeight = withNotes ? textHeight(fit.small, true) : 0;
        // The room under a centred number: a cell of 60 and a number of 30 leave 15, so a note of
        // 12 fits and grows by the 3 to spare.
        const int margin = cell / 2 - fit.numberHeight / 2;
        fit.twoLine = false;
        fit.showNumbers = true;
        fit.fits = true;
        if (margin >= fit.noteHeight) {
            fit.noteHeight += std::min(margin - fit.noteHeight, kNoteGrowth);
        } else if (cell >= fit.numberHeight + fit.noteHeight) {
            fit.twoLine = true;
            fit.noteHeight += std::min(cell - fit.numberHeight - fit.noteHeight, kNoteGrowth);
        } else {
            fit.fits = false;
            fit.showNumbers = cell >= fit.numberHeight;
        }
        if (fit.fits || fit.big - 5 < kSmallest)
            break;
        fit.big -= 5;
        // The notes' font stops 5 below the smallest.
        if (fit.small >= kSmallest)
            fit.small -= 5;
    }
    return fit;
}
