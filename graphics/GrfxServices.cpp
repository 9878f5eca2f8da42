#include "graphics/GrfxServices.h"

#include "controls/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"

CGrfxServices::CGrfxServices()
    : m_previousColors(GetDataColorServices())
{
    SetDataColorServices(CDataColorServices{GetThemeColor, BlendColor});
}

CGrfxServices::~CGrfxServices()
{
    SetDataColorServices(m_previousColors);
}
