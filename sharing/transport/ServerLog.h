#pragma once
// The server log of the sharing transport: the program attaches no sink, so what goes there is
// written nowhere unless a sink is added. Its entries name message types and lengths only, never a
// payload byte or a pass phrase.

#include "foundation/log/UtilLogs.h"

extern constinit CUtilLogs g_logsServer;
