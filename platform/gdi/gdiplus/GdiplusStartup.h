#pragma once
// Starting and ending the anti-aliased layer. It needs nothing started, so start-up only hands out
// tokens, which shut-down takes back; version 1 is the only one.

#include "platform/gdi/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

using DebugEventProc = void (*)(int level, char* message);

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
    DebugEventProc DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);
// How many start-ups have not been shut down yet.
int GdiplusStartedCount();

}  // namespace Gdiplus
