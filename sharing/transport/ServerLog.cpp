/*
 * Defines the transport's server log, constant-initialized so that it exists before any dynamic
 * initialization runs.
 */
#include "sharing/transport/ServerLog.h"

constinit CUtilLogs g_logsServer(true);
