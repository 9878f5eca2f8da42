#pragma once
// What the grid keeps for a cell or a merged block: deleted through its base.

class CGridCell {
public:
    CGridCell() = default;
    CGridCell(const CGridCell&) = default;
    CGridCell& operator=(const CGridCell&) = default;
    virtual ~CGridCell() = default;
};
