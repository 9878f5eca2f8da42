#pragma once
// The folder where the program writes what the Windows program keeps beside itself: logs, exports,
// outboxes, backups, the profile. $VANTOR_HOME when set, else $XDG_DATA_HOME/vantor, else
// ~/.local/share/vantor.

#include <filesystem>

// The folder, created with its parents when missing; empty with the last error when it cannot be made.
std::filesystem::path GetUserDataFolder();
