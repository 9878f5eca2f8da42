#pragma once
// The phrase that names an export target, whose text and icon the dialog, the preview, the settings
// and the print commands show; 0 for a target without an entry of its own.

#include "platform/win/BaseTypes.h"

UINT GetExportTargetPhrase(unsigned target);
