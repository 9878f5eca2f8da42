/*
 * Drives the automatic engine from a page that has a text area above a strip of buttons, and
 * carries the engine's texts and results back to the view. StartEngine checks the schedule, takes
 * the document's automatic ownership and builds the engine, which reports back through
 * AttachEngine; StopEngine takes this down again and also runs before a new start and in the
 * destructor. A solve command picks the target instances, and then BeginRun, the engine's Run and
 * EndRun follow one another on the calling thread. m_engine and m_engineReady decide whether
 * commands and texts are accepted at all. While m_running is set, the mouse and cursor handlers
 * answer for the Stop button alone.
 */
#include "views/panes/VantorBarMiniEngine.h"

#include "controls/ControlMessages.h"
#include "controls/TipBalloons.h"
#include "document/VantorAppThread.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/theme/FontSizeOption.h"
#include "model/ObjActivity.h"
#include "model/ObjSemester.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarConstraints.h"
#include "views/panes/VantorBarConstraintsList.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarViolations.h"
#include "views/panes/VantorBarViolationsList.h"
#include "views/panes/lists/VantorViolationRow.h"
#include "views/panes/model/VantorConstraintEdit.h"
#include "views/panes/model/VantorIgnoreScores.h"
#include "views/panes/VantorConstraintSolverCommands.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <utility>

BEGIN_MESSAGE_MAP(CVantorBarMiniEngine, CBaseFormView)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_APP_HELP_ANSWER, &CVantorBarMiniEngine::OnHelpAnswer)
    ON_MESSAGE(WM_APP_HELP_LAYOUT, &CVantorBarMiniEngine::OnHelpLayout)
END_MESSAGE_MAP()

namespace {

constexpr UINT kSolveAllPhrase = 3610;
constexpr UINT kStopPhrase = 3611;
constexpr UINT kSolvePhrase = 3612;
constexpr UINT kIgnorePhrase = 2741;
constexpr UINT kAutomaticModePhrase = 3438;
constexpr UINT kAutomaticPhrase = 3433;
constexpr UINT kAutomaticNoticePhrase = 5403;
constexpr UINT kSelectViolationPhrase = 6147;
constexpr UINT kHerePhrase = 5732;
constexpr UINT kButtonFacesPhrase = 258;
constexpr UINT kButtonFontSizePhrase = 264;
constexpr int kTipMilliseconds = 5000;
constexpr int kSelectionTipMilliseconds = 4000;
constexpr int kButtonGap = 10;
constexpr int kTextGap = 8;
constexpr int kWantedExtra = 50;
constexpr int kButtonBoldWeight = 600;
// The constraint kind that stands for the violations list, over no object kind.
constexpr int kViolationsStepWord = 0x0013FFFF;
// The categories of the Type filter that name the run: alone among these, each is named.
constexpr int kRunCategories = CVantorViolationRow::kNotFullyScheduled | CVantorViolationRow::kViolated
                               | CVantorViolationRow::kCritical;
struct SolveAllCategory {
    int mask;
    UINT phrase;
};
constexpr SolveAllCategory kSolveAllCategories[] = {{CVantorViolationRow::kNotFullyScheduled, 5290},
                                                    {CVantorViolationRow::kViolated, 5400},
                                                    {CVantorViolationRow::kCritical, 6454}};

// The kind whose side-pane tab a refusal brings forward, and the tab whose pane the tip points at.
struct Precondition {
    UINT title;
    UINT text;
    int kind;
    int tab;
};
constexpr Precondition kNoDays{3765, 6196, kKindDay, CVantorBarActivitiesObjects::kTabResources};
constexpr Precondition kNoPeriods{2503, 6197, kKindPeriod, CVantorBarActivitiesObjects::kTabResources};
constexpr Precondition kNoActivities{2507, 6198, kKindActivity, CVantorBarActivitiesObjects::kTabActivities};

// The height in pixels of the button strip. LayoutButtons and GetWantedHeight both take it from
// here, so the height asked for and the height used stay in step.
int CaptionStripSize()
{
    return IsFontSizeNormal() ? 39 : 47;
}

// Only the first term and the first day of the filter are looked at. A first term that has a
// length is enough by itself; otherwise the first day must be a dated one. With neither terms nor
// days the answer is false.
bool HasDays(const CSchedBrowse& browse)
{
    const CSchedFilter& filter = browse.m_filter;
    if (filter.m_terms.GetCount() > 0)
        if (auto* const term = dynamic_cast<CObjSemester*>(filter.m_terms.GetAt(0).m_pObj); term != nullptr && term->HasLength())
            return true;
    return filter.m_days.GetCount() > 0 && filter.m_days.GetAt(0).IsDatedDay();
}

// A missing collection counts as an empty one, and deleted objects are passed over before the test
// is asked. The test is a plain function pointer, so a lambda given here must not capture
// anything.
bool HasLiveObject(CObjs* objects, bool (*accepts)(CObj&))
{
    if (objects == nullptr)
        return false;
    CArray<CObj*> all;
    objects->GetObjArray(all);
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (!all[i]->IsDeleted() && accepts(*all[i]))
            return true;
    return false;
}

// True as soon as one kind from 0 up to and including kKindLastResource has a reference. An object
// that is not an activity gives false.
bool HasResources(CObj& object)
{
    const auto* const activity = dynamic_cast<const CObjActivity*>(&object);
    if (activity == nullptr)
        return false;
    for (int kind = 0; kind <= kKindLastResource; ++kind)
        if (activity->GetRefs(kind).GetCount() > 0)
            return true;
    return false;
}

// The side pane shows where the missing objects are entered; without it, or without that pane, the
// tip points at the caller's anchor.
void RefusePrecondition(CVantorView& view, const Precondition& failed, HWND anchor)
{
    if (auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(view.m_pObjectsBar.get())) {
        sidePane->ShowObjectType(failed.kind);
        if (CVantorSidePanePane* const pane = sidePane->GetTabPane(failed.tab)) {
            CWnd* const control = pane->GetFocusControl();
            // The pane's focus control is preferred as the anchor, then the pane's own window. A
            // null handle leaves the caller's anchor in place.
            const HWND window = control != nullptr ? control->m_hWnd : pane->GetWindow().m_hWnd;
            if (window != nullptr)
                anchor = window;
        }
    }
    ShowTipAtWindow(GetPhrase(failed.title) + L"\r" + GetPhrase(failed.text), anchor, kTipMilliseconds, 0, kHerePhrase);
}

}  // namespace

CVantorBarMiniEngine::CVantorBarMiniEngine(CVantorView& view) : CBaseFormView(kTemplateId), m_view(view) {}

// The engine goes first, because StopEngine still uses the violations list and the document
// through m_view. The window is destroyed here, while the object is still of this class, so that
// messages sent during the destruction find this class's handlers.
CVantorBarMiniEngine::~CVantorBarMiniEngine()
{
    StopEngine();
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// The window starts hidden and without a size, so the owner has to place and show it.
// OnInitialUpdate is called directly, so the children are made before this returns. If the help
// view cannot be made, the result is still true but m_help stays null and there are no buttons;
// the text and layout methods test for that.
bool CVantorBarMiniEngine::Create(CWnd& parent)
{
    if (!CBaseFormView::Create(nullptr, nullptr, WS_CHILD, CRect(), &parent, 0, nullptr))
        return false;
    OnInitialUpdate();
    return true;
}

void CVantorBarMiniEngine::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    auto help = std::make_unique<CIntelliHelpView>(0);
    if (!help->Create(kIntelliHelpClassName, L"IntelliHelp", WS_CHILD | WS_VISIBLE, CRect(), this, kHelpId))
        return;
    // The view deletes itself as its window goes.
    m_help = help.release();
    m_help->m_clrBackground = CDataColor(1, 0);
    m_help->m_clrButtonLight = CDataColor(1, 0);
    m_help->m_clrButtonDark = CDataColor(1, 0);
    m_help->m_clrTree1 = CDataColor(RGB(196, 161, 111));
    m_help->m_clrTree2 = CDataColor(8, 0);
    m_help->m_clrSeparator = CDataColor(9, 0);
    m_help->m_sectionPictureSize = IsFontSizeNormal() ? 32 : 48;
    m_help->m_bRightToLeft = g_bRightToLeft;
    // In MFC a frame sends this message to its views. This view is a child of the page, so the
    // page sends it, after the colours, picture size and direction have been set.
    m_help->SendMessage(WM_INITIALUPDATE);
    m_help->m_host = m_hWnd;
    CreateButtons();
    LayoutButtons();
}

// The command number doubles as the control id, which is how a click comes back to OnCommand in
// the low word of wParam. A button whose window cannot be made is passed over and the others are
// still created.
void CVantorBarMiniEngine::CreateButtons()
{
    struct Made {
        CCtrlButton& button;
        UINT phrase;
        UINT command;
        bool bold;
    };
    const Made buttons[] = {{m_solveAll, kSolveAllPhrase, kSolveAllCommand, true},
                            {m_stop, kStopPhrase, kStopCommand, true},
                            {m_solve, kSolvePhrase, kSolveCommand, false},
                            {m_ignore, kIgnorePhrase, kIgnoreCommand, false}};
    const int sizeClass = IsFontSizeNormal() ? 2 : 3;
    for (const Made& made : buttons) {
        // Stop starts hidden because it takes the same corner as Solve All; BeginRun and EndRun
        // swap the two.
        const DWORD visible = &made.button == &m_stop ? 0 : WS_VISIBLE;
        if (!made.button.Create(GetPhrase(made.phrase), WS_CHILD | BS_OWNERDRAW | visible, CRect(), this, made.command))
            continue;
        made.button.SetImageLayout(g_bRightToLeft ? CCtrlButton::kImageRight : CCtrlButton::kImageLeading);
        made.button.SetImage(GetPhraseImage(made.phrase, sizeClass), sizeClass);
        made.button.SetFont(GetPhrase(kButtonFacesPhrase), made.bold ? kButtonBoldWeight : GetPhraseInt(kButtonFontSizePhrase),
                            made.bold ? 1 : 0);
    }
}

// The text area fills the top and the buttons share a strip at the bottom. With the normal font
// and a client height of 300 the strip is 39, so the text gets 300 - 39 - 8 = 253 and the buttons
// start at 261 with a height of 36.
void CVantorBarMiniEngine::LayoutButtons()
{
    if (m_help == nullptr || m_solveAll.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int strip = CaptionStripSize();
    m_help->MoveWindow(0, 0, client.Width(), std::max(0, client.Height() - strip - kTextGap));
    const auto width = [](CCtrlButton& button) { return button.GetIdealSize().cx + kButtonGap; };
    const int solve = width(m_solve);
    const int ignore = width(m_ignore);
    // Solve All gives way when space is short, since its caption grows with the filter. In a
    // client 400 wide, with Solve at 90 and Ignore at 80, it gets at most 400 - 90 - 80 - 15 =
    // 215. The inner max keeps a very narrow pane from producing a negative width.
    const int solveAll = std::min(width(m_solveAll), std::max(0, client.Width() - solve - ignore - 15));
    // Stop is not cut down, as Solve and Ignore are hidden while it shows.
    const int stop = width(m_stop);
    const int y = client.bottom - strip;
    const int height = strip - 3;
    // Right to left mirrors the strip: Solve All and Stop move to the right edge, and Ignore stays
    // outermost with Solve beside it.
    if (g_bRightToLeft) {
        m_solveAll.MoveWindow(client.right - solveAll - 4, y, solveAll, height);
        m_stop.MoveWindow(client.right - stop - 4, y, stop, height);
        m_ignore.MoveWindow(client.left, y, ignore, height);
        m_solve.MoveWindow(ignore + 6, y, solve, height);
    } else {
        m_solveAll.MoveWindow(client.left + 2, y, solveAll, height);
        m_stop.MoveWindow(client.left + 2, y, stop, height);
        m_ignore.MoveWindow(client.right - ignore - 1, y, ignore, height);
        m_solve.MoveWindow(client.right - solve - ignore - 3, y, solve, height);
    }
    for (CWnd* window : {static_cast<CWnd*>(m_help), static_cast<CWnd*>(&m_solveAll), static_cast<CWnd*>(&m_stop),
                         static_cast<CWnd*>(&m_solve), static_cast<CWnd*>(&m_ignore)})
        Repaint(*window);
}

// RDW_UPDATENOW paints before the call returns instead of waiting for a later WM_PAINT, so a
// change shows even while a run occupies the window's thread.
void CVantorBarMiniEngine::Repaint(CWnd& window)
{
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CVantorBarMiniEngine::OnSize(UINT type, int cx, int cy)
{
    CBaseFormView::OnSize(type, cx, cy);
    // A size message can arrive while the window is still being created, before there is anything
    // to lay out.
    if (m_help != nullptr)
        LayoutButtons();
}

// The checks run from days to periods to activities, and the first that fails is the one reported.
// They all come before StopEngine, so a start refused by them does not touch an engine from an
// earlier start.
bool CVantorBarMiniEngine::StartEngine(HWND tipAnchor)
{
    CVantorDoc* const document = m_view.GetDoc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    if (school == nullptr)
        return false;
    if (!HasDays(GetBrowse())) {
        RefusePrecondition(m_view, kNoDays, tipAnchor);
        return false;
    }
    if (!HasLiveObject(school->GetObjs(kKindPeriod), [](CObj&) { return true; })) {
        RefusePrecondition(m_view, kNoPeriods, tipAnchor);
        return false;
    }
    // Activities count only when at least one undeleted one has a resource; activities without any
    // are refused like an empty list.
    if (!HasLiveObject(school->GetObjs(kKindActivity), &HasResources)) {
        RefusePrecondition(m_view, kNoActivities, tipAnchor);
        return false;
    }
    CRect lockRect;
    if (tipAnchor != nullptr)
        ::GetWindowRect(tipAnchor, &lockRect);
    // An earlier engine gives its lock back first.
    StopEngine();
    // The earlier engine is already gone at this point, so when the document refuses ownership the
    // page is left without an engine.
    if (!document->SetAutomaticOwner(true, lockRect))
        return false;
    const HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // Cleared before the engine is made, because AttachEngine sets it during the construction.
    // Clearing it afterwards would undo that, and the page would refuse commands and texts.
    m_engineReady = false;
    // Counted before the engine is made, since it attaches itself as it is made.
    ++m_engineSerial;
    m_engine = new CAutoEngine(this);
    // The engine stays in m_engine whether or not it is ready, until StopEngine releases it.
    // GetWantedHeight gives 0 for one that is not ready.
    const bool valid = m_engine->m_bReady != 0;
    if (valid)
        UpdateSolveAllCaption();
    SetCursor(cursor);
    return valid;
}

// Does nothing without an engine, so it may be called repeatedly. The member is cleared before the
// release, so that code reached meanwhile through this page finds no engine rather than one being
// taken down.
void CVantorBarMiniEngine::StopEngine()
{
    if (m_engine == nullptr)
        return;
    CAutoEngine* const engine = m_engine;
    m_engine = nullptr;
    m_engineReady = false;
    // The rows point into the engine's instances.
    if (CVantorBarViolationsList* const list = FindViolationsList())
        list->SetEngine(nullptr);
    // The wait has no time limit. Ownership of the document is given back only after this call
    // returns, the reverse of the order in StartEngine.
    engine->Release(false, CUtilThreadSafeBase::kWaitInfinite);
    if (CVantorDoc* const document = m_view.GetDoc())
        document->SetAutomaticOwner(false, RECT{});
}

// Called while the engine is being constructed, before StartEngine has received the pointer from
// new. The pointer is therefore stored here first, so that a follower asking this page for its
// engine already finds the new one.
void CVantorBarMiniEngine::AttachEngine(CAutoEngine* engine, int flag)
{
    m_engineReady = true;
    m_engine = engine;
    if (CVantorBarViolations* const violations = FindViolationsPane(m_view))
        violations->FollowEngine();
    if (m_hWnd != nullptr)
        Repaint(*this);
    engine->WriteBack(true, flag == 1);
}

// The text's height, the button strip and a fixed reserve. With the normal font a text 120 high
// asks for 120 + 39 + 50 = 209.
int CVantorBarMiniEngine::GetWantedHeight() const
{
    if (m_engine == nullptr || m_engine->m_bReady == 0 || m_help == nullptr)
        return 0;
    return m_help->GetContentHeight() + CaptionStripSize() + kWantedExtra;
}

// Asks the main frame for a new layout when the text needs one. Nothing happens if the width and
// the content height equal those of the last fit, or if growOnly is set and the text already fits.
// For example, with an area 100 high and a text of 80, growOnly keeps the area, while without it
// the layout is redone and the area may shrink.
bool CVantorBarMiniEngine::FitToText(bool growOnly)
{
    if (m_help == nullptr)
        return false;
    CRect text;
    m_help->GetClientRect(&text);
    const int height = m_help->GetContentHeight();
    if ((text.Width() == m_lastWidth && height == m_lastTextHeight) || (growOnly && text.Height() >= height))
        return false;
    // Lives until the function returns, so the whole layout runs under it.
    const CGrfxSetRedraw redraw(GetThreadMainWnd());
    m_lastWidth = text.Width();
    m_lastTextHeight = height;
    if (auto* const frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(GetThreadMainWnd())))
        frame->RecalcLayout();
    return true;
}

// Builds the caption from what would narrow a Solve All run. With a selection label A and a single
// category B, the base caption is followed by (A, B); with neither, it stands alone.
void CVantorBarMiniEngine::UpdateSolveAllCaption()
{
    CString label = GetPhrase(kSolveAllPhrase);
    if (const CVantorBarViolations* const violations = FindViolationsPane(m_view)) {
        CString named = violations->IsSelectionTabActive() ? violations->GetSelectionLabel() : CString();
        // The filter is cut down to the three run categories and must then equal an entry exactly.
        // With two of them set, no entry matches and no category is named.
        const auto category = std::ranges::find(kSolveAllCategories, violations->GetFilterMask() & kRunCategories,
                                                &SolveAllCategory::mask);
        if (category != std::end(kSolveAllCategories))
            named += (named.IsEmpty() ? L"" : L", ") + GetPhrase(category->phrase);
        if (!named.IsEmpty())
            label += L" (" + named + L")";
    }
    if (m_solveAll.m_hWnd != nullptr) {
        // The button is owner drawn, so both the window text and the painter's own text are set.
        // LayoutButtons follows because a different caption can need a different width.
        m_solveAll.SetWindowText(label);
        m_solveAll.painter.SetText(label);
    }
    LayoutButtons();
}

void CVantorBarMiniEngine::ShowNotice(UINT text, UINT title, UINT icon, bool relayout, bool growOnly)
{
    CString markup;
    // Format takes variable arguments, so each string has to be cast to a character pointer. The
    // temporaries behind the pointers live until the end of this statement.
    markup.Format(L"|{[%s]}+{%s}+{%s}", static_cast<LPCTSTR>(GetPhraseImage(icon, 0).GetKeyText()), static_cast<LPCTSTR>(GetPhrase(title)),
                  static_cast<LPCTSTR>(GetPhrase(text)));
    ShowSolverText(markup, true, false);
    // When the engine is ready, ShowSolverText has already fitted the bars to the text. This
    // second pass then acts only if the width or the content height measures differently after
    // that layout.
    if (relayout)
        FitToText(growOnly);
}

void CVantorBarMiniEngine::ShowAutomaticNotice()
{
    ShowNotice(kAutomaticNoticePhrase, kAutomaticModePhrase, kAutomaticPhrase, true, false);
}

// The redraw and scroll wishes play no part here; the area is always fitted, whether it has to
// grow or to shrink.
void CVantorBarMiniEngine::ShowSolverText(const CString& text, bool /*redraw*/, bool /*scroll*/)
{
    ShowSolverMessage(text, true, false);
}

// Texts that come before the engine has attached, or after it was stopped, are dropped and not
// kept for later.
void CVantorBarMiniEngine::ShowSolverMessage(const CString& text, bool fit, bool onlyIfNotFitting)
{
    if (!m_engineReady || m_help == nullptr)
        return;
    m_help->SetText(text);
    const bool relaid = fit && FitToText(onlyIfNotFitting);
    // Whoever holds the main window's updates back repaints it when it lets go.
    const HWND main = GetThreadMainWnd();
    if (GetRedrawCounter(main, true) > 0)
        return;
    // A new layout moves other bars too, so the whole main window is repainted then; otherwise the
    // page alone is enough.
    CWnd* const target = relaid && main != nullptr ? CWnd::FromHandle(main) : this;
    target->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Brings the Violations tab forward and leaves Stop as the one visible button. It must be paired
// with EndRun, which RunEngine calls.
void CVantorBarMiniEngine::BeginRun()
{
    if (CVantorBarActivitiesObjects* const sidePane = GetSidePane())
        sidePane->SelectTab(CVantorBarActivitiesObjects::kTabViolations);
    m_running = true;
    for (CCtrlButton* button : {&m_solveAll, &m_solve, &m_ignore})
        button->ShowWindow(SW_HIDE);
    m_stop.ShowWindow(SW_SHOW);
    // The click that started the run may have left the mouse captured, which would keep mouse
    // input from reaching other windows.
    ReleaseCapture();
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void CVantorBarMiniEngine::EndRun()
{
    m_running = false;
    // Forgotten here so that the next run starts with the pointer counted as off the button and
    // notices the first move onto it.
    m_overStop = false;
    for (CCtrlButton* button : {&m_solveAll, &m_solve, &m_ignore})
        button->ShowWindow(SW_SHOW);
    m_stop.ShowWindow(SW_HIDE);
}

// Needs a non-null engine and a preceding BeginRun. Run returns only when the run is over, whether
// finished or stopped.
void CVantorBarMiniEngine::RunEngine(int categories)
{
    m_engine->Run(categories);
    // m_running has to be false before the held closes are handled, or DeferCloseUntilRunEnds
    // would hold the same windows back again.
    EndRun();
    ShowAutomaticNotice();
    // Posted, so that each close comes once the run's command is off the stack.
    for (HWND window : std::exchange(m_closesAfterRun, {})) {
        // A window may have gone during the run. The list was emptied before the loop, so each
        // entry is used once and new requests start a fresh list.
        if (::IsWindow(window))
            ::PostMessage(window, WM_CLOSE, 0, 0);
    }
}

// False tells the caller that it may close now. True means that the run was asked to stop and that
// WM_CLOSE will be posted to the window afterwards.
bool CVantorBarMiniEngine::DeferCloseUntilRunEnds(HWND window)
{
    if (!m_running || m_engine == nullptr)
        return false;
    m_engine->RequestRunStop();
    // Repeated requests for one window during a run still lead to a single close.
    if (std::find(m_closesAfterRun.begin(), m_closesAfterRun.end(), window) == m_closesAfterRun.end())
        m_closesAfterRun.push_back(window);
    return true;
}

void CVantorBarMiniEngine::OnSolveAll()
{
    if (m_engine == nullptr || !m_engineReady || m_running)
        return;
    // The Violations tab's categories and, on its selection tab, its objects narrow the run.
    const CVantorBarViolations* const violations = FindViolationsPane(m_view);
    const int categories = violations != nullptr ? violations->GetFilterMask() : 0;
    const CDataObjs* const objects =
        violations != nullptr && violations->IsSelectionTabActive() ? &violations->GetFilterObjects() : nullptr;
    BeginRun();
    m_engine->m_constraints.SelectByFilter(categories, objects);
    RunEngine(categories);
}

// The targets are settled before the run starts, and an empty selection on either tab ends in a
// tip with no run.
void CVantorBarMiniEngine::OnSolve()
{
    if (m_engine == nullptr || !m_engineReady || m_running)
        return;
    // On the Violations and Constraints tabs the run takes the selected instances alone; elsewhere
    // it keeps the targets it has.
    if (CVantorBarViolationsList* const list = FindActiveViolationsList()) {
        const std::vector<CAutoConstraintInstance*> selected = list->GetSelectedInstances();
        if (selected.empty()) {
            ShowNoSelectionTip(list->m_hWnd);
            return;
        }
        // Targets left from an earlier run are dropped first, so that the selected instances are
        // the only ones included.
        m_engine->m_constraints.ExcludeAll();
        for (CAutoConstraintInstance* const instance : selected)
            m_engine->m_constraints.Include(instance);
    } else if (CVantorBarConstraints* const constraints = FindActiveConstraintsPane();
               constraints != nullptr && !TargetSelectedConstraints(*constraints, m_engine->m_constraints)) {
        ShowNoSelectionTip(constraints->GetList().m_hWnd);
        return;
    }
    const CVantorBarViolations* const violations = FindViolationsPane(m_view);
    // BeginRun switches the side pane to the Violations tab, so the active tab and its selection
    // must have been read by now.
    BeginRun();
    RunEngine(violations != nullptr ? violations->GetFilterMask() : 0);
}

// The active tab decides what is ignored. The violations list has the first word and never falls
// through to the constraints, even when nothing is selected in it; with neither tab active the tip
// points at the page itself.
void CVantorBarMiniEngine::OnIgnore()
{
    CRect button;
    if (m_ignore.m_hWnd != nullptr)
        m_ignore.GetWindowRect(&button);
    if (CVantorBarViolationsList* const list = FindActiveViolationsList()) {
        if (!IgnoreSelectedViolations(*list, button))
            ShowNoSelectionTip(list->m_hWnd);
        return;
    }
    CVantorBarConstraints* const constraints = FindActiveConstraintsPane();
    if (constraints == nullptr)
        ShowNoSelectionTip(m_hWnd);
    else if (!ToggleIgnoredConstraints(*constraints, button))
        ShowNoSelectionTip(constraints->GetList().m_hWnd);
}

// All scores are collected before anything is written. Instances without a document instance are
// skipped, so a selection made up only of those counts as empty and gives false.
bool CVantorBarMiniEngine::IgnoreSelectedViolations(CVantorBarViolationsList& list, const RECT& rect)
{
    CVantorIgnoreScores scores;
    for (CAutoConstraintInstance* const instance : list.GetSelectedInstances())
        if (instance->m_pDocInstance != nullptr)
            scores.KeepLarger(instance->m_nIndex, *instance->m_pDocInstance, instance->ComputeScore(nullptr));
    if (scores.IsEmpty())
        return false;
    // True although nothing was changed: there was a selection, so the caller must not show the
    // tip about a missing one.
    CVantorDoc* const document = m_view.GetDoc();
    if (document == nullptr)
        return true;
    // The step names the violations list, and the Constraints tab's scope as it stands.
    CVantorBarActivitiesObjects* const sidePane = GetSidePane();
    const auto* const constraints =
        sidePane != nullptr
            ? dynamic_cast<CVantorBarConstraints*>(sidePane->GetTabPane(CVantorBarActivitiesObjects::kTabConstraints))
            : nullptr;
    const CSchedBrowse browse =
        constraints != nullptr
            ? MakeConstraintStepBrowse(kViolationsStepWord, constraints->GetScopeTab(), constraints->GetScopeObjects())
            : MakeConstraintStepBrowse(kViolationsStepWord, 0, CDataObjs());
    CSchedUndo& journal = document->GetUndo();
    // The scores are applied only inside a step that was accepted, so the change belongs to one
    // undo step. If the step is refused, the document stays as it is.
    if (journal.BeginStep(&browse, GetPhrase(kIgnorePhrase), CSchedUndoDepth().m_updateMask, rect)) {
        scores.Apply();
        journal.EndStep(true);
    }
    return true;
}

CVantorBarConstraints* CVantorBarMiniEngine::FindActiveConstraintsPane() const
{
    // Without the violations list only the Constraints tab has a selection to act on.
    CVantorBarActivitiesObjects* const sidePane = GetSidePane();
    if (sidePane == nullptr || sidePane->GetActiveTab() != CVantorBarActivitiesObjects::kTabConstraints)
        return nullptr;
    return dynamic_cast<CVantorBarConstraints*>(sidePane->GetTabPane(CVantorBarActivitiesObjects::kTabConstraints));
}

CVantorBarActivitiesObjects* CVantorBarMiniEngine::GetSidePane() const
{
    return dynamic_cast<CVantorBarActivitiesObjects*>(m_view.m_pObjectsBar.get());
}

CVantorBarViolationsList* CVantorBarMiniEngine::FindActiveViolationsList() const
{
    CVantorBarActivitiesObjects* const sidePane = GetSidePane();
    const bool active = sidePane != nullptr && sidePane->GetActiveTab() == CVantorBarActivitiesObjects::kTabViolations;
    return active ? FindViolationsList() : nullptr;
}

// A list that has no window counts as no list, so callers can use its handle and its rows without
// a further test.
CVantorBarViolationsList* CVantorBarMiniEngine::FindViolationsList() const
{
    CVantorBarViolations* const pane = FindViolationsPane(m_view);
    CVantorBarViolationsList* const list = pane != nullptr ? pane->GetList() : nullptr;
    return list != nullptr && list->m_hWnd != nullptr ? list : nullptr;
}

void CVantorBarMiniEngine::ShowProblems(const CAutoConstraints::ProblemQueue& problems,
                                        const std::vector<CAutoConstraintInstance*>& pending)
{
    if (CVantorBarViolationsList* const list = FindViolationsList())
        list->FillFromQueue(problems, pending);
}

void CVantorBarMiniEngine::RebuildViolations()
{
    // The rows are filled first, since the filter then works over the new ones.
    if (CVantorBarViolationsList* const list = FindViolationsList()) {
        list->FillFromEngine();
        list->StartFilter(false);
    }
}

void CVantorBarMiniEngine::SelectViolationRow(int row)
{
    if (CVantorBarViolationsList* const list = FindViolationsList())
        list->SelectRowAndNotify(row);
}

void CVantorBarMiniEngine::ShowNoSelectionTip(HWND at)
{
    ShowTipAtWindow(GetPhrase(kSelectViolationPhrase), at, kSelectionTipMilliseconds, 0, kHerePhrase);
}

// The four commands are reported as handled even when their handler declines to act, for example
// during a run.
BOOL CVantorBarMiniEngine::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kSolveAllCommand:
        OnSolveAll();
        return TRUE;
    case kSolveCommand:
        OnSolve();
        return TRUE;
    case kIgnoreCommand:
        OnIgnore();
        return TRUE;
    case kStopCommand:
        // The button's own click, which the run leaves to it.
        if (m_running && m_engine != nullptr)
            m_engine->RequestRunStop();
        // The stop is only a request. The buttons change back when Run has returned and RunEngine
        // calls EndRun.
        return TRUE;
    default:
        return CBaseFormView::OnCommand(wParam, lParam);
    }
}

// The cursor position and the button's rectangle are both in screen coordinates, so the handlers'
// window-relative points are not needed. A hidden Stop is never hit, and PtInRect leaves out the
// right and bottom edges.
bool CVantorBarMiniEngine::IsOverStop() const
{
    if (m_stop.m_hWnd == nullptr || !m_stop.IsWindowVisible())
        return false;
    CPoint cursor;
    GetCursorPos(&cursor);
    CRect stop;
    m_stop.GetWindowRect(&stop);
    return stop.PtInRect(cursor) != FALSE;
}

// During a run the button is redrawn only when the pointer crosses its edge, not on every move.
// Entering with the left button held shows it pressed, and leaving lets it up again.
void CVantorBarMiniEngine::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_running) {
        CBaseFormView::OnMouseMove(flags, point);
        return;
    }
    const bool over = IsOverStop();
    if (over != m_overStop) {
        m_overStop = over;
        m_stop.SetState(over && (flags & MK_LBUTTON) != 0);
        m_stop.UpdateHover();
        Repaint(m_stop);
    }
    SetCursor(LoadCursorW(nullptr, over ? IDC_ARROW : IDC_WAIT));
}

// During a run a press outside Stop is swallowed, as the base class is not called.
void CVantorBarMiniEngine::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_running) {
        CBaseFormView::OnLButtonDown(flags, point);
        return;
    }
    if (IsOverStop()) {
        m_stop.SetState(TRUE);
        Repaint(m_stop);
    }
}

// The release is what asks for the stop, wherever the press began. Dragging off Stop before
// letting go therefore cancels the click.
void CVantorBarMiniEngine::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_running) {
        CBaseFormView::OnLButtonUp(flags, point);
        return;
    }
    if (IsOverStop()) {
        m_stop.SetState(FALSE);
        Repaint(m_stop);
        if (m_engine != nullptr)
            m_engine->RequestRunStop();
    }
}

BOOL CVantorBarMiniEngine::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (!m_running)
        return CBaseFormView::OnSetCursor(window, hitTest, message);
    SetCursor(LoadCursorW(nullptr, IsOverStop() ? IDC_ARROW : IDC_WAIT));
    // TRUE ends the cursor handling here; otherwise the default processing could replace the wait
    // cursor.
    return TRUE;
}

LRESULT CVantorBarMiniEngine::OnHelpAnswer(WPARAM id, LPARAM)
{
    // An answer that arrives with no attached engine, such as one clicked in a text left standing,
    // is ignored.
    if (m_engine != nullptr && m_engineReady)
        m_engine->OnHelpAnswer(static_cast<int>(id));
    return 0;
}

CVantorDoc* CVantorBarMiniEngine::GetDoc()
{
    return m_view.GetDoc();
}

// Gives a valid reference even when the view has no active browse. It names the browse active at
// the time of the call, so ask again after the view may have changed it.
const CSchedBrowse& CVantorBarMiniEngine::GetBrowse()
{
    static const CSchedBrowse none;
    return m_view.m_pActiveBrowse != nullptr ? *m_view.m_pActiveBrowse : none;
}

RECT CVantorBarMiniEngine::GetEngineBarRect()
{
    CRect rect;
    if (m_hWnd != nullptr)
        GetWindowRect(&rect);
    return rect;
}

RECT CVantorBarMiniEngine::GetSolverTextRect()
{
    CRect rect;
    if (m_help != nullptr)
        m_help->GetWindowRect(&rect);
    return rect;
}

// The page has no window until its Create is called.
std::unique_ptr<CVantorMiniBarPage> CreateSolverPane(CVantorView& view)
{
    return std::make_unique<CVantorBarMiniEngine>(view);
}

// Null when the view's mini bar is missing or of another type, or when its solver tab holds no
// page of this class.
CVantorBarMiniEngine* FindSolverPane(CVantorView& view)
{
    auto* const bar = dynamic_cast<CVantorBarMini*>(view.m_pMiniBar.get());
    return bar != nullptr ? dynamic_cast<CVantorBarMiniEngine*>(bar->GetPage(CVantorBarMini::kTabSolver)) : nullptr;
}

// Without a solver pane the notice is dropped, and the pane itself drops it too while no engine is
// attached.
void ShowSolverNotice(CVantorView& view, UINT text, UINT title, UINT icon)
{
    if (CVantorBarMiniEngine* const pane = FindSolverPane(view))
        pane->ShowNotice(text, title, icon, true, false);
}
