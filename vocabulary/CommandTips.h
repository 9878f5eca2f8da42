#pragma once
// The one-line descriptions that the status bar shows for commands. Command ids are phrase ids.

#include "platform/win/BaseTypes.h"

// The phrase of the command's description, 0 for none. The context-help id is that of the open menu (0
// when none): Remove describes itself differently in the context menu of a file list (280).
UINT GetCommandTipPhrase(UINT command, UINT contextHelpId);
