#pragma once
// The upgrade run: the program that the package download unpacked into the "Upgrade" folder of the
// installation copies itself over the installation and starts the installed program.

#include "platform/mfc/values/String.h"

// The files of the running program's folder, copied into the folder above it with their sub-folders,
// and the program of the same name there started once when every file was copied. Only a program in a
// folder named "Upgrade" beside a program of its own name is an upgrade: otherwise nothing is copied,
// a line says why, and the answer is false.
bool CopyUpgradeFiles(const CString& programFile);
