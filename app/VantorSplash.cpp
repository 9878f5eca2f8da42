#include "app/VantorSplash.h"

namespace {

bool g_splashEnabled = false;
void (*g_splashShower)() = nullptr;

}  // namespace

void SetSplashEnabled(bool enabled)
{
    g_splashEnabled = enabled;
}

bool IsSplashEnabled()
{
    return g_splashEnabled;
}

void ShowSplash()
{
    if (g_splashEnabled && g_splashShower != nullptr)
        g_splashShower();
}

void SetSplashShower(void (*shower)())
{
    g_splashShower = shower;
}
