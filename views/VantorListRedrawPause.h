#pragma once
// The activities list's redraw held while a handler changes its rows, and given back at the end only
// when it was on before, so that a handler inside another leaves the outer hold in place.

#include "views/VantorViewBars.h"

class CVantorListRedrawPause {
public:
    explicit CVantorListRedrawPause(CVantorActivitiesList& list) : m_list(list), m_wasOn(list.IsRedrawOn())
    {
        m_list.SetRedraw(false);
    }
    ~CVantorListRedrawPause()
    {
        if (m_wasOn)
            m_list.SetRedraw(true);
    }
    CVantorListRedrawPause(const CVantorListRedrawPause&) = delete;
    CVantorListRedrawPause& operator=(const CVantorListRedrawPause&) = delete;

private:
    CVantorActivitiesList& m_list;
    const bool m_wasOn;
};
