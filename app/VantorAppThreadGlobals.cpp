#include "app/VantorAppThreadGlobals.h"

#include "app/VantorUIThread.h"
#include "graphics/theme/ThemeColors.h"

namespace {

constexpr int kTextColorSlot = 5;

}  // namespace

CVantorAppThreadGlobals::CVantorAppThreadGlobals() : m_textColor(GetThemeColor(kTextColorSlot)) {}

CVantorAppThreadGlobals* GetThreadGlobals()
{
    if (CVantorUIThread* thread = GetCurrentUIThread())
        return thread;
    static CVantorAppThreadGlobals defaults;
    return &defaults;
}

CVantorAppThreadGlobalsSave::CVantorAppThreadGlobalsSave()
    : m_pBlock(GetCurrentUIThread()), m_saved(m_pBlock != nullptr ? *m_pBlock : CVantorAppThreadGlobals())
{
}

CVantorAppThreadGlobalsSave::~CVantorAppThreadGlobalsSave()
{
    if (m_pBlock != nullptr)
        *m_pBlock = m_saved;
}
