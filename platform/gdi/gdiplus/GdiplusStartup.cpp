/*
 * Hands out start-up tokens from a counter and keeps the live ones in a set, both behind one lock,
 * so that calls may come from several threads. A failed start-up returns before it writes the
 * token or the output.
 */
#include "platform/gdi/gdiplus/GdiplusStartup.h"

#include <mutex>
#include <set>

namespace Gdiplus {

namespace {

struct StartedTokens {
    std::mutex lock;
    std::set<ULONG_PTR> live;
    ULONG_PTR next = 1;
};

// Built on first use, so it is ready even for a call made during static initialisation.
StartedTokens& Started()
{
    static StartedTokens tokens;
    return tokens;
}

}  // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    if (input->SuppressBackgroundThread && !output)
        return InvalidParameter;
    if (output)
        *output = GdiplusStartupOutput();
    StartedTokens& started = Started();
    const std::lock_guard guard(started.lock);
    *token = started.next++;
    started.live.insert(*token);
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    StartedTokens& started = Started();
    const std::lock_guard guard(started.lock);
    // An unknown or already returned token changes nothing.
    started.live.erase(token);
}

int GdiplusStartedCount()
{
    StartedTokens& started = Started();
    const std::lock_guard guard(started.lock);
    return static_cast<int>(started.live.size());
}

}  // namespace Gdiplus
