#pragma once
// The caption band of the docking bars and the side panes: a light blue band between lines in the
// theme's line colour, with white text whose tab-separated parts follow each other, a part that
// starts with "|" in bold.

#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"

class CDC;

// With topLine and bottomLine, a line along that edge, the band inside it. Right to left, the parts
// run from the right edge leftwards.
void DrawBarCaption(CDC* dc, const RECT& rect, const CString& text, bool topLine, bool bottomLine);
