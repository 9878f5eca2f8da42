#pragma once
// The seams below that the graphics layer answers, installed for the life of the object and put back
// as they were when it goes: the colours' theme table and channel mix (foundation/color), the
// redrawing and the progress pie of locked windows (foundation/threads/UtilLockedWindows), and what the
// vocabulary asks of strips and fonts (vocabulary/LangGraphics). The application shell holds one from
// start-up on; tests make their own.

#include "foundation/color/ColorServices.h"
#include "foundation/threads/UtilLockedWindows.h"
#include "graphics/GrfxLangGraphics.h"

class CGrfxServices {
public:
    CGrfxServices();
    ~CGrfxServices();
    CGrfxServices(const CGrfxServices&) = delete;
    CGrfxServices& operator=(const CGrfxServices&) = delete;

private:
    const CDataColorServices m_previousColors;
    const CUtilLockedWindowServices m_previousLockedWindows;
    CLangGraphics* const m_previousLangGraphics;
    CGrfxLangGraphics m_langGraphics;
};
