#include "foundation/log/UtilLogWindows.h"

#include <atomic>

namespace {

// Set once as the framework starts and read by every logging thread.
std::atomic<CUtilLogWindows*> g_logWindows{nullptr};

}  // namespace

void SetLogWindows(CUtilLogWindows* windows)
{
    g_logWindows.store(windows);
}

CUtilLogWindows* GetLogWindows()
{
    return g_logWindows.load();
}
