#pragma once
// The edit kind of a tree cell: which in-place editor it gets, and how some kinds show.

enum CtrlTreeEditKind : int {
    kEditNone = 0,
    kEditNumber = 1,
    kEditText = 2,
    kEditReadOnlyText = 3,
    kEditPassword = 4,
    kEditColor = 5,
    kEditReadOnlyColor = 6,  // a swatch only
    kEditButton = 7,
    kEditFont = 8,
    kEditFile = 9,
    kEditFolder = 10,
    kEditList = 11,
    kEditYesNo = 12,
    kEditTimeOfDay = 13,
    kEditDuration = 14,
    kEditTreeChoice = 15,
    kEditDate = 16,
    kEditReadOnlyChoices = 17,
    kEditChoices = 18,
    kEditAtOnce = 19,
    kEditAtOnceToo = 20,
    kEditTextWithButton = 21,
};

// Edited through a drop field: its tree page, or its calendar for dates.
inline bool IsDropEditKind(int kind)
{
    return kind == kEditYesNo || kind == kEditTreeChoice || kind == kEditDate || kind == kEditChoices;
}
