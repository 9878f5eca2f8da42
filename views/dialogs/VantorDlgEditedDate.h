#pragma once
// The day that the calendar editor open on a tree cell chose, at the start (00:00:00) or the end
// (23:59:59) of that day; an invalid date when the editor chose none.

#include "platform/mfc/values/OleDateTime.h"

class CCtrlTree;

COleDateTime GetEditedDay(const CCtrlTree& tree, bool endOfDay);
