/*
 * A path sits in the context's state and is either absent, open for recording, or ended and
 * waiting to be used. BeginPath creates it, EndPath moves it on and PathToRegion consumes it,
 * while PathOf checks that it is at the stage a call needs. The calls that build a path also leave
 * a mark with the context's metafile recorder when there is one.
 */
#include "platform/gdi/Paths.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/MetafileRecorder.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/PixelShapes.h"
#include "platform/gdi/Region.h"
#include "platform/win/ErrorCodes.h"

#include <utility>

namespace {

// The context's path when it is open (or ended, as asked); null with ERROR_INVALID_PARAMETER
// otherwise.
DcPath* PathOf(DeviceContext& context, bool open)
{
    std::optional<DcPath>& path = context.State().path;
    if (!path || path->IsOpen() != open) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return &*path;
}

}  // namespace

BOOL BeginPath(HDC dc)
{
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    // emplace destroys a path that is still open as well as an ended one, so a repeated BeginPath
    // starts afresh instead of failing.
    context->State().path.emplace();
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Mark(EMR_BEGINPATH);
    return TRUE;
}

BOOL EndPath(HDC dc)
{
    const auto context = DeviceContext::Of(dc);
    DcPath* const path = context ? PathOf(*context, true) : nullptr;
    if (!path)
        return FALSE;
    path->End();
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Mark(EMR_ENDPATH);
    return TRUE;
}

BOOL CloseFigure(HDC dc)
{
    const auto context = DeviceContext::Of(dc);
    DcPath* const path = context ? PathOf(*context, true) : nullptr;
    if (!path)
        return FALSE;
    path->CloseFigure();
    if (MetafileRecorder* const recorder = context->Recorder())
        recorder->Mark(EMR_CLOSEFIGURE);
    return TRUE;
}

HRGN PathToRegion(HDC dc)
{
    const auto context = DeviceContext::Of(dc);
    const DcPath* const path = context ? PathOf(*context, false) : nullptr;
    if (!path)
        return nullptr;
    // The pixels must be worked out before the reset, because path points into the optional that
    // the reset empties.
    PixelRegion pixels = FilledPolygons(path->Figures(), context->State().fillMode, PolygonSampling::PixelCentres);
    context->State().path.reset();
    return OpenRegion(std::move(pixels));
}
