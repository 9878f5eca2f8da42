#include "app/VantorRemoteConnector.h"

#include <atomic>

namespace {

// Installed once as the program starts; every window's thread reads it.
std::atomic<CVantorRemoteConnector*> g_remoteConnector = nullptr;

}  // namespace

void SetRemoteConnector(CVantorRemoteConnector* connector)
{
    g_remoteConnector = connector;
}

CVantorRemoteConnector* GetRemoteConnector()
{
    return g_remoteConnector;
}
