#include "vocabulary/LangGraphics.h"

#include <atomic>

namespace {

std::atomic<CLangGraphics*> g_graphics{nullptr};

}  // namespace

void SetLangGraphics(CLangGraphics* graphics)
{
    g_graphics.store(graphics);
}

CLangGraphics* GetLangGraphics()
{
    return g_graphics.load();
}
