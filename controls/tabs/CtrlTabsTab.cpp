#include "controls/tabs/CtrlTabsTab.h"

#include "graphics/theme/FontSizeOption.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kFontSizePhrase = 264;

}  // namespace

CCtrlTabsTab::CCtrlTabsTab()
    : m_button(nullptr)
{
    // A step larger for a larger text size, as the other strips' buttons.
    m_button.m_fontSize = GetPhraseInt(kFontSizePhrase) + (IsFontSizeNormal() ? 0 : 10);
}
