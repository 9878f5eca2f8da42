#pragma once
// The solver page of the mini bar: the engine's status texts above the Solve All, Stop, Solve and
// Ignore buttons. It builds the automatic engine for its view when the mode strip enters the automatic
// mode, answers the engine as its view, runs it on the window's thread and owns it until the mode is
// left. While a run lasts the engine routes the window's input here, so that only Stop answers.

#include "controls/CtrlButton.h"
#include "controls/message/IntelliHelpView.h"
#include "controls/views/BaseFormView.h"
#include "engine/AutoEngineView.h"
#include "views/panes/VantorMiniBarPage.h"

#include <memory>
#include <vector>

class CAutoEngine;
class CVantorBarActivitiesObjects;
class CVantorBarConstraints;
class CVantorBarViolationsList;
class CVantorView;

class CVantorBarMiniEngine : public CBaseFormView, public CVantorMiniBarPage, public CAutoEngineView {
public:
    static constexpr UINT kTemplateId = 20742;
    static constexpr UINT kHelpId = 100;
    static constexpr UINT kSolveAllCommand = 20458;
    static constexpr UINT kSolveCommand = 20459;
    static constexpr UINT kIgnoreCommand = 20460;
    static constexpr UINT kStopCommand = 20466;

    explicit CVantorBarMiniEngine(CVantorView& view);
    ~CVantorBarMiniEngine() override;

    using CBaseFormView::Create;
    bool Create(CWnd& parent) override;
    CWnd& GetWindow() override { return *this; }

    // The three preconditions, each refused with a tip at the anchor; the engine lock; the engine
    // built. False leaves no engine.
    bool StartEngine(HWND tipAnchor);
    void StopEngine();
    // 0 without an engine whose model may be used.
    int GetWantedHeight() const;
    // Whether the layout changed.
    bool FitToText(bool growOnly);
    void UpdateSolveAllCaption();
    void ShowNotice(UINT text, UINT title, UINT icon, bool relayout, bool growOnly);
    // What the automatic mode is for, as between runs.
    void ShowAutomaticNotice();
    void LayoutButtons();

    void OnSolveAll();
    void OnSolve();
    void OnIgnore();

    CAutoEngine* GetEngine() const { return m_engine; }
    // Counts the engines made, so that a follower tells a new engine from a deleted one at its address.
    unsigned GetEngineSerial() const { return m_engineSerial; }
    bool IsEngineReady() const { return m_engineReady; }
    bool IsRunning() const { return m_running; }
    bool DeferCloseUntilRunEnds(HWND window) override;

    // The engine's view.
    CVantorDoc* GetDoc() override;
    const CSchedBrowse& GetBrowse() override;
    RECT GetEngineBarRect() override;
    void ShowSolverText(const CString& text, bool redraw, bool scroll) override;
    // The text in the message area while a run is started; with fit the bars laid out again for it
    // (only when it does not fit with onlyIfNotFitting), then the pane, or the main window when laid
    // out, repainted unless the main window's updates are held back.
    void ShowSolverMessage(const CString& text, bool fit, bool onlyIfNotFitting) override;
    void AttachEngine(CAutoEngine* engine, int flag) override;
    HWND GetSolverWindow() override { return m_hWnd; }
    RECT GetSolverTextRect() override;
    // The violations list of the side pane's Violations page, when it has a window.
    void ShowProblems(const CAutoConstraints::ProblemQueue& problems,
                      const std::vector<CAutoConstraintInstance*>& pending) override;
    void RebuildViolations() override;
    void SelectViolationRow(int row) override;

    CIntelliHelpView* m_help = nullptr;
    CCtrlButton m_solveAll;
    CCtrlButton m_solve;
    CCtrlButton m_ignore;
    CCtrlButton m_stop;

protected:
    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override {}
    void OnSize(UINT type, int cx, int cy);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    LRESULT OnHelpAnswer(WPARAM id, LPARAM);
    LRESULT OnHelpLayout(WPARAM, LPARAM) { return 0; }

    DECLARE_MESSAGE_MAP()

private:
    void CreateButtons();
    void BeginRun();
    void EndRun();
    // The run over the included targets, then the automatic mode's notice again.
    void RunEngine(int categories);
    bool IsOverStop() const;
    void ShowNoSelectionTip(HWND at);
    // Each selected violation ignored at its score, or no longer, in one step; false, changing
    // nothing, without one.
    bool IgnoreSelectedViolations(CVantorBarViolationsList& list, const RECT& rect);
    // The side pane's Constraints tab while it is the active one; null otherwise.
    CVantorBarConstraints* FindActiveConstraintsPane() const;
    CVantorBarActivitiesObjects* GetSidePane() const;
    CVantorBarViolationsList* FindViolationsList() const;
    // The side pane's Violations tab while it is the active one, with its list; null otherwise.
    CVantorBarViolationsList* FindActiveViolationsList() const;
    void Repaint(CWnd& window);

    CVantorView& m_view;
    CAutoEngine* m_engine = nullptr;
    unsigned m_engineSerial = 0;
    bool m_running = false;
    bool m_engineReady = false;
    bool m_overStop = false;
    int m_lastWidth = 0;
    int m_lastTextHeight = 0;
    std::vector<HWND> m_closesAfterRun;
};

std::unique_ptr<CVantorMiniBarPage> CreateSolverPane(CVantorView& view);
// The solver pane's notice, under a title and an icon, each a phrase.
void ShowSolverNotice(CVantorView& view, UINT text, UINT title, UINT icon);
// The view's solver pane, null without one.
CVantorBarMiniEngine* FindSolverPane(CVantorView& view);
