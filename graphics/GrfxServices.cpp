#include "graphics/GrfxServices.h"

#include "controls/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"

CGrfxServices::CGrfxServices()
    : m_previousColors(GetDataColorServices())
    , m_previousLangGraphics(GetLangGraphics())
{
    SetDataColorServices(CDataColorServices{GetThemeColor, BlendColor});
    SetLangGraphics(&m_langGraphics);
}

CGrfxServices::~CGrfxServices()
{
    SetLangGraphics(m_previousLangGraphics);
    SetDataColorServices(m_previousColors);
}
