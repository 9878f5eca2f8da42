#pragma once
// The text that the changes and conflicts lists show while every row is hidden.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

// The labels of the scope's tabs that are not empty, joined by ",\n" and followed by ":\n", before the
// phrase.
CString ComposePaneListEmptyText(const CString& resourceLabel, const CString& timeLabel, UINT phrase);
