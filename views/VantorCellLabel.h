#pragma once
// One text put into a block by the text format of an object kind: titles, bare period labels and the
// labels of bands.

#include "foundation/color/DataColor.h"
#include "platform/mfc/values/String.h"

#include <optional>

class CGridInnerTextCell;
class COptFormatTextCell;
class CSchedBrowse;

struct CVantorCellLabel {
    const CSchedBrowse* browse = nullptr;
    CGridInnerTextCell* block = nullptr;
    int kind = 0;
    // kPropShortOrName shows the short name where the format shows it, else the name.
    int propId = 0;
    CString text;
    // Null: the browse's body format.
    const COptFormatTextCell* format = nullptr;
    int forcedAngle = -1;
    // Unset: the entry's own colour, and no background.
    std::optional<CDataColor> textColor;
    std::optional<CDataColor> background;
};
