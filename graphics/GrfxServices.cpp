#include "graphics/GrfxServices.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxLockedWindows.h"

CGrfxServices::CGrfxServices()
    : m_previousColors(GetDataColorServices())
    , m_previousLockedWindows(GetUtilLockedWindowServices())
    , m_previousLangGraphics(GetLangGraphics())
{
    SetDataColorServices(CDataColorServices{GetThemeColor, BlendColor});
    SetUtilLockedWindowServices(CUtilLockedWindowServices{SwitchLockedWindowRedraw, PaintLockedWindowProgress});
    SetLangGraphics(&m_langGraphics);
}

CGrfxServices::~CGrfxServices()
{
    SetLangGraphics(m_previousLangGraphics);
    SetUtilLockedWindowServices(m_previousLockedWindows);
    SetDataColorServices(m_previousColors);
}
