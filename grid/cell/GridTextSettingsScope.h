#pragma once
// A grid's text-fit options in the calling thread's text settings, which the cells' text layout reads,
// for the life of the scope; the settings before are put back at its end.

#include "graphics/GrfxTextSettings.h"

class CGridTextSettingsScope {
public:
    CGridTextSettingsScope(bool shrinkToFit, int smallestSize, bool turnNarrowTexts) : m_saved(GetGrfxTextSettings())
    {
        CGrfxTextSettings& settings = GetGrfxTextSettings();
        settings.minimumSizeSet = shrinkToFit;
        settings.minimumSize = smallestSize;
        settings.turnNarrowTexts = turnNarrowTexts;
    }
    ~CGridTextSettingsScope() { GetGrfxTextSettings() = m_saved; }
    CGridTextSettingsScope(const CGridTextSettingsScope&) = delete;
    CGridTextSettingsScope& operator=(const CGridTextSettingsScope&) = delete;

private:
    const CGrfxTextSettings m_saved;
};
