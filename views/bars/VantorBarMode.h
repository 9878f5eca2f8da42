#pragma once
// The mode strip of a document window, which holds the view's page (timetable, reports) and
// scheduling mode (planning, automatic, changes). Entering the automatic mode builds the solver pane's
// engine, and a build that fails leaves the mode as it was; leaving it releases the engine.

#include "views/VantorViewBars.h"

#include <memory>

class CVantorView;

class CVantorBarMode : public CVantorModeStrip {
public:
    explicit CVantorBarMode(CVantorView& view, int page, int mode);

    int GetPage() const override { return m_page; }
    int GetMode() const override { return m_mode; }
    void SwitchPageAndMode(int page, int mode) override;
    // Nested switches (a switch that the engine's build or the layout starts again) are refused.
    int GetSwitchingDepth() const { return m_switching; }

private:
    // The engine built for the automatic mode; false, with the reason shown, leaves the mode.
    bool EnterAutomaticMode();

    CVantorView& m_view;
    int m_page;
    int m_mode;
    int m_switching = 0;
};

std::unique_ptr<CVantorModeStrip> CreateModeStrip(CVantorView& view);
