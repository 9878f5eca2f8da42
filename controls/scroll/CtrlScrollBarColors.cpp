#include "controls/scroll/CtrlScrollBarColors.h"

#include "graphics/theme/ThemeColors.h"

CCtrlScrollBarColors::CCtrlScrollBarColors()
{
    constexpr int kSlots[] = {THEME_WINDOW, THEME_WINDOW, THEME_SCROLL, THEME_FRAME, THEME_LINE, THEME_LINE,
        THEME_WINDOW_LIGHT, THEME_WINDOW_LIGHT, THEME_FRAME, THEME_FRAME, THEME_FRAME, THEME_LINE, THEME_FRAME,
        THEME_FRAME};
    for (int entry = 0; entry < static_cast<int>(std::size(kSlots)); ++entry)
        m_colors[entry] = CDataColor(kSlots[entry], 0);
    m_colors[kGlyph] = CDataColor(THEME_TEXT, 0);
    m_colors[kDisabledGlyph] = CDataColor(THEME_FRAME, 0);
}

CCtrlScrollBarColors CCtrlScrollBarColors::Flat()
{
    CCtrlScrollBarColors colors;
    colors[kBackgroundEnd] = CDataColor(THEME_CELL_BACK, 0);
    colors[kBackgroundStart] = CDataColor(THEME_CELL_BACK, 0);
    colors[kThumb] = CDataColor(THEME_WINDOW_SOFT, 0);
    colors[kGlyph] = CDataColor(THEME_LINE, 0);
    colors[kDisabledGlyph] = CDataColor(THEME_WINDOW_LIGHT, 0);
    return colors;
}

bool CCtrlScrollBarColors::IsSet(int entry) const
{
    return !(m_colors[entry] == CDataColor());
}
