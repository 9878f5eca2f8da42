#pragma once
// One of the nine places of a cell (rows top, middle, bottom by columns left, centre, right) with the
// property formats placed there in drawing order. It does not own the formats.

#include <vector>

class COptFormatTextCellProperty;

// The text alignment flags of a place; 0 for an index outside 0..8.
int GetPositionAlignment(int position);

class COptFormatTextCellPart {
public:
    static constexpr int kPositions = 9;

    void Reset(int position);
    // Before the first format of a greater user order; a format to go last after its kind's last one.
    void Add(COptFormatTextCellProperty* format);
    // Whether the format has its line of the place to itself.
    bool IsAloneOnLine(const COptFormatTextCellProperty* format) const;
    // The smallest size, in tenths of a point, of the visible fonts resized by the step and kept at the
    // floor; 0 when none is visible.
    int GetSmallestFontSize(int step, int floor) const;

    int m_alignment = 0;
    int m_angle = 0;
    int m_lowestUserOrder = 100;  // -1 while nothing is placed
    std::vector<COptFormatTextCellProperty*> m_formats;
};
