#pragma once
// The texts and durations of the balloons that explain a clicked row of the properties pane, apart
// from the pane's windows: a balloon text is its heading, "\r" and its body.

#include "platform/mfc/values/String.h"

namespace row_explanations {

struct CBalloon {
    CString text;  // empty: no balloon
    int milliseconds = 0;
};

// The collection's code of a scheduled value: some cells lack the kind, or nothing is to be said.
inline constexpr int kCellsWithoutResource = -5;
inline constexpr int kNoExplanation = -6;

// How long a property's description stays.
int DescriptionTime(const CString& body);
CString CustomPropertyText();
// What the row's object is actually scheduled with: the caption's own part, "(Scheduled)", and the
// value introduced by the row's property.
CBalloon ScheduledWith(const CString& caption, int propId, const CString& value, int code);
// The activities' resource property a cell's resource row stands for; 0 for any other row.
int ActivityResourceOf(int propId);

}  // namespace row_explanations
