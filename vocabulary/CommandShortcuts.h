#pragma once
// The key combinations shown beside commands in the menus. Command ids are phrase ids.

#include "platform/mfc/values/Array.h"
#include "platform/win/BaseTypes.h"

// The parts of the command's combination, modifier first (one to three texts); empty for a command
// without one. The keys are fixed texts, but for the few combinations named by phrases (the mouse wheel,
// the double click, the bracketed field names); the arrows of Back and Forward follow the text direction.
CStringArray GetCommandShortcut(UINT command);

// The key names of the command's entry in the program's accelerator table whose id is the menu's
// context-help id, modifiers first ("Ctrl", "Shift", "Alt"); the list is emptied first and stays
// empty when there is no such table or entry.
CStringArray& GetCommandShortcutKeys(int contextHelpId, CStringArray& keys, int command);
