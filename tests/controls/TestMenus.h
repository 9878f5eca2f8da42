#pragma once
// For the tests of the owner-drawn menus: the menus' vocabulary, the accelerator table that their
// context-help id names, and a popup holding every marker of the menu resources.

#include "controls/menu/CtrlMenu.h"
#include "platform/mfc/Menu.h"
#include "platform/win/BaseTypes.h"

namespace test {

inline constexpr int kMenuShortcutTable = 61778;

// The vocabulary of tests/data/controls/menu-vocabulary.xml and the table, registered once.
void LoadMenuFixtures();

// The popup of the table above: every marker, a first item 60001, a separator, a disabled command, the
// submenus "Switch to" and "Tutorials" and one without a caption.
void MakeMarkerMenu(CMenu& menu);

// The record that the item at the position carries as its data.
CCtrlMenu::CCtrlMenuItem* MenuRecord(CMenu* menu, int position);

}  // namespace test
