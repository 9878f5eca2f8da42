#pragma once
// The mode strip along the bottom of a document's main window: the page tabs (Schedule, Reports,
// User's Guide) on one side, the three mode buttons (Planning, Automatic, Changes) on the other and a
// caption button between them with a line about the open file. It holds the view's page and mode;
// entering the automatic mode builds the solver pane's engine, and a build that fails leaves the mode
// as it was; leaving it releases the engine.

#include "controls/BaseDialogBar.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlChildBackground.h"
#include "controls/tabs/CtrlTabs.h"
#include "platform/ui/input/HitTest.h"
#include "views/VantorViewBars.h"

#include <memory>

class CGrfxDC;
class CVantorView;

class CVantorBarTab : public CBaseDialogBar, public CVantorModeStrip, public CCtrlChildBackground {
public:
    static constexpr UINT kTemplateId = 20742;
    static constexpr UINT kBarId = 35718;
    static constexpr UINT kTabsId = 100;
    static constexpr UINT kManualCommand = 20437;
    static constexpr UINT kAutomaticCommand = 20438;
    static constexpr UINT kChangesCommand = 20770;
    static constexpr UINT kCaptionCommand = 20771;
    static constexpr int kHeight = 44;

    CVantorBarTab(CVantorView& view, int page, int mode);
    ~CVantorBarTab() override;

    // The bar of the thread's main window, docked along its bottom, its children made.
    bool CreateInMainWindow();
    void Initialize();
    // The texts, tips and enabled states, and the children placed; nothing before the tabs exist.
    void UpdateLayout();

    int GetPage() const override { return m_page; }
    int GetMode() const override { return m_mode; }
    void SwitchPageAndMode(int page, int mode, const CVantorPageSwitch& how) override;
    // Nested switches (a switch that the engine's build or the layout starts again) are refused.
    int GetSwitchingDepth() const { return m_switching; }

    // "|" in the text breaks its line; the detail is what a click on the caption shows.
    void SetCaption(const CString& text, const CString& detail) override;
    void ShowCaptionTip(const CString& text, int milliseconds) override;
    // The Changes button, whose mode's end waits for the view's jobs.
    RECT GetBusyRect() const override;
    void PaintBackground(CGrfxDC& dc, const CRect& client);
    void PaintChildBackground(CGrfxDC& dc, const CRect& rect) override;

    static int PageFromTab(int tab) { return tab + 1; }
    static int TabFromPage(int page) { return page - 1; }

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    // The buttons take their states from the layout, not from the frame's handlers.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

    CCtrlTabs m_tabs;
    CCtrlButton m_manual;
    CCtrlButton m_automatic;
    CCtrlButton m_changes;
    CCtrlButton m_caption;

protected:
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    void OnNcPaint() {}
    LRESULT OnNcHitTest(CPoint) { return HTCLIENT; }
    void OnLButtonDown(UINT, CPoint) {}
    LRESULT OnTabSelected(WPARAM, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);
    void OnManual();
    void OnAutomatic();
    void OnChanges();
    void OnCaptionClick();

    DECLARE_MESSAGE_MAP()

private:
    // The engine built for the automatic mode; false, with the reason shown, leaves the mode.
    bool EnterAutomaticMode();
    bool IsCommandAvailable(UINT command) const;
    CString CaptionText() const;
    void CheckModeButton();
    // The view's caption elements that the changes mode and the institution's stored mode leave out.
    void ShowModeCaptionElements();
    // After a switch from the strip's own buttons and tabs, the page's grid or its report takes the
    // focus, so that the keys typed next are the page's, not the clicked button's.
    void FocusPage();
    // Forced: the short reminder once the explanation was dismissed, else the long one; otherwise the
    // explanation until "Got it".
    void ShowChangesReminder(bool forced);

    CVantorView& m_view;
    CString m_captionText;
    CString m_captionDetail;
    int m_page;
    int m_mode;
    int m_switching = 0;
};

std::unique_ptr<CVantorModeStrip> CreateModeStrip(CVantorView& view);
