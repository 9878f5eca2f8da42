/*
 * Keeps the installed context in one atomic pointer, so that a reading thread gets it whole.
 */
#include "vocabulary/LangThreadContext.h"

#include <atomic>

namespace {

std::atomic<const CLangThreadContext*> g_context{nullptr};

}  // namespace

void SetLangThreadContext(const CLangThreadContext* context)
{
    g_context.store(context);
}

const CLangThreadContext* GetLangThreadContext()
{
    return g_context.load();
}
