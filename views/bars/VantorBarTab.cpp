/*
 * Runs the strip docked at the bottom of the main window, with page tabs at one end, three mode
 * buttons at the other and a caption between them. Tab and button clicks lead to
 * SwitchPageAndMode, which starts or stops the engine, informs the side panes, has the view apply
 * the new page and mode, and then brings the buttons up to date. The current page and mode are
 * kept in the object itself, so switching also works when the strip has no window, and the code
 * tests handles before it touches controls. UpdateLayout computes the whole arrangement anew
 * whenever the size, the caption or the language changes.
 */
#include "views/bars/VantorBarTab.h"

#include "app/VantorMainFrame.h"
#include "controls/ControlMessages.h"
#include "controls/TipBalloons.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cells/GridCells.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/WaitCursor.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowState.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>
#include <array>

BEGIN_MESSAGE_MAP(CVantorBarTab, CBaseDialogBar)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarTab::OnTabSelected)
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CVantorBarTab::OnLanguageChanged)
    ON_COMMAND(CVantorBarTab::kManualCommand, &CVantorBarTab::OnManual)
    ON_COMMAND(CVantorBarTab::kAutomaticCommand, &CVantorBarTab::OnAutomatic)
    ON_COMMAND(CVantorBarTab::kChangesCommand, &CVantorBarTab::OnChanges)
    ON_COMMAND(CVantorBarTab::kCaptionCommand, &CVantorBarTab::OnCaptionClick)
END_MESSAGE_MAP()

namespace {

constexpr UINT kPlanningPhrase = 3576;
constexpr UINT kAutomaticPhrase = 3433;
constexpr UINT kChangesPhrase = 6527;
constexpr UINT kAutomaticModePhrase = 3438;
constexpr UINT kChangesCommandPhrase = 3863;
constexpr UINT kUnavailablePhrase = 3784;
constexpr UINT kAutomaticNoticePhrase = 5403;
constexpr UINT kPlanningWithEngineTip = 5617;
constexpr UINT kPlanningWithoutEngineTip = 5618;
constexpr UINT kAutomaticTip = 5619;
constexpr UINT kChangesTip = 5620;
constexpr UINT kFacesPhrase = 258;
constexpr UINT kTextSizePhrase = 264;
constexpr UINT kNotePhrase = 3377;
constexpr UINT kClosePhrase = 3677;
constexpr UINT kClosePhraseImage = 2;
constexpr UINT kHerePhrase = 5732;
constexpr UINT kReminderPhrase = 5839;
constexpr int kExplanationTime = 5500;
constexpr int kShortReminderMilliseconds = 4000;
constexpr int kLongReminderMilliseconds = 7000;
// The view's caption elements by mode: the days choices that the stored mode and the changes mode
// leave out; the planned days' drop outside the changes mode and its calendar in it, and the report
// page's two days drops alike.
constexpr std::array<UINT, 2> kDaysChoiceButtons{33601, 33593};
constexpr UINT kDaysDrop = 20999;
constexpr UINT kCalendarDrop = 20998;
constexpr UINT kReportDaysDrop = 21851;
constexpr UINT kReportCalendarDrop = 21852;
constexpr int kBoldWeight = 600;
constexpr int kRefusalMilliseconds = 4000;
constexpr int kTabsLeft = 38;
constexpr int kTabsLeftMirrored = 37;
// Without WS_VISIBLE, so the strip stays hidden until CreateInMainWindow has filled and docked it.
constexpr DWORD kStripStyle = WS_CHILD | WS_CLIPCHILDREN | CBRS_ALIGN_BOTTOM;

struct PageTab {
    UINT title;
    UINT tip;
};
// The index in this array is the tab's index in the control; UpdateLayout relies on that order
// when it sets the titles again.
constexpr std::array<PageTab, 3> kPageTabs{{{3436, 5614}, {3422, 5615}, {5211, 5616}}};

// The title and the description are joined by a carriage return, the same separator
// ShowChangesReminder puts between its title and its text.
CDataStringID Tip(UINT title, UINT description)
{
    return CDataStringID(static_cast<int>(title), L"\r", static_cast<int>(description));
}

// A vertical bar in the text stands for a line break: "a|b" is shown on two lines. The parameter
// is taken by value, so the caller's text keeps its bars.
CString WithLineBreaks(CString text)
{
    text.Replace(L"|", L"\n");
    return text;
}

}  // namespace

// Creates no window; the page and mode given here are used by Initialize when CreateInMainWindow
// succeeds.
CVantorBarTab::CVantorBarTab(CVantorView& view, int page, int mode) : m_view(view), m_page(page), m_mode(mode) {}

// The window goes while the object is still whole, so messages sent during its destruction find
// this class's handlers and the child controls still alive.
CVantorBarTab::~CVantorBarTab()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// Returns false without a main frame or when the window cannot be created, and the object then
// goes on without a window. Docking has to be enabled on both the bar and the frame before
// DockControlBar, and the children are made before the strip is shown.
bool CVantorBarTab::CreateInMainWindow()
{
    // FromHandle yields a plain temporary CWnd for a window that has no MFC object on this thread;
    // the cast then gives null and creation is refused.
    auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandle(GetThreadMainWnd()));
    if (frame == nullptr || !Create(frame, kTemplateId, kStripStyle, kBarId))
        return false;
    EnableDocking(CBRS_ALIGN_BOTTOM);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(this, AFX_IDW_DOCKBAR_BOTTOM);
    Initialize();
    ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    return true;
}

// Builds the child controls once, after the strip's window exists. A control that fails to be
// created is passed over and the others are still made.
void CVantorBarTab::Initialize()
{
    ModifyStyle(WS_CLIPSIBLINGS, WS_CLIPCHILDREN);
    struct Made {
        CCtrlButton& button;
        UINT phrase;
        UINT command;
    };
    const Made buttons[] = {{m_manual, kPlanningPhrase, kManualCommand},
                            {m_automatic, kAutomaticPhrase, kAutomaticCommand},
                            {m_changes, kChangesPhrase, kChangesCommand}};
    // The text size comes from the vocabulary and is enlarged by 10; the mode buttons and the tabs
    // share it. A phrase value of 90 gives 100.
    const int textSize = GetPhraseInt(kTextSizePhrase) + 10;
    for (const Made& made : buttons) {
        if (!made.button.Create(GetPhrase(made.phrase), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(), this, made.command))
            continue;
        made.button.SetImageLayout(CCtrlButton::kImageLeading);
        made.button.SetImage(GetPhraseImage(made.phrase, 2), 2);
        made.button.SetFont(GetPhrase(kFacesPhrase), kBoldWeight, 1);
        made.button.noHoverWhileChecked = true;
        made.button.painter.m_fontSize = textSize;
        // On the strip's frame colour; the accent faces that would carry a frame-coloured text are not drawn.
        made.button.painter.m_textColor = GetThemeColor(THEME_TEXT);
        made.button.painter.m_measureBold = true;
    }
    // The planning button gets no tip here, because its text depends on whether the engine is
    // available; UpdateLayout chooses it.
    m_automatic.SetTip(Tip(kAutomaticPhrase, kAutomaticTip));
    m_changes.SetTip(Tip(kChangesPhrase, kChangesTip));
    // Created hidden; UpdateLayout shows it once there is text to show.
    if (m_caption.Create(L"", WS_CHILD | BS_OWNERDRAW, CRect(), this, kCaptionCommand)) {
        m_caption.noHoverWhileChecked = true;
        m_caption.painter.m_fontSize = GetPhraseInt(kTextSizePhrase);
        const COLORREF accent = GetThemeColor(THEME_TEXT_ACCENT);
        m_caption.painter.m_textColor = DarkThemeActive ? accent : BlendColor(accent, GetThemeColor(THEME_TEXT), 40);
    }

    // Set before the control is created, so the direction is known when the tabs are added.
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId)) {
        for (const PageTab& tab : kPageTabs)
            if (CCtrlTabsTab* const made = m_tabs.AddTab(CDataStringID(static_cast<int>(tab.title)), GetPhraseImage(tab.title, 2),
                                                          nullptr, nullptr, nullptr, Tip(tab.title, tab.tip)))
                made->m_button.m_fontSize = textSize;
        m_tabs.HideTab(static_cast<int>(kPageTabs.size()) - 1, false);
        m_tabs.SetActiveTab(TabFromPage(m_page));
        m_tabs.RecalcLayout();
    }
    CheckModeButton();
    CRect client;
    GetClientRect(&client);
    // Laid out explicitly, because UpdateLayout returns at once for sizes that arrive before the
    // tabs have a window.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
}

// Without a document no command counts as available. Some callers pass a phrase constant, whose
// number then serves as the command's id.
bool CVantorBarTab::IsCommandAvailable(UINT command) const
{
    CVantorDoc* const document = m_view.GetDoc();
    return document != nullptr && document->IsCommandEnabled(command);
}

// A text given to SetCaption takes precedence over the institution's note. With neither, or
// without a document, the result is empty and the caption is hidden.
CString CVantorBarTab::CaptionText() const
{
    if (!m_captionText.IsEmpty())
        return WithLineBreaks(m_captionText);
    const CVantorDoc* const document = m_view.GetDoc();
    const CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    return school != nullptr ? WithLineBreaks(school->m_strNote) : CString();
}

// Measures the controls at full size first, then drops titles step by step until they fit, and
// finally gives the caption whatever room is left. It may run at any time; before the tabs have a
// window it does nothing.
void CVantorBarTab::UpdateLayout()
{
    if (m_tabs.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const CRect inner(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1);

    const CString caption = CaptionText();
    m_caption.SetWindowText(caption);
    // The painter needs the text as well, since the caption's width is measured through it below.
    m_caption.painter.SetText(caption);
    m_caption.ShowWindow(caption.IsEmpty() ? SW_HIDE : SW_SHOW);

    const bool engineAvailable = IsCommandAvailable(kAutomaticModePhrase);
    m_manual.SetTip(Tip(kPlanningPhrase, engineAvailable ? kPlanningWithEngineTip : kPlanningWithoutEngineTip));
    m_automatic.EnableWindow(IsCommandAvailable(kAutomaticCommand));
    CCtrlButton* const modes[] = {&m_manual, &m_automatic, &m_changes};
    // A mode that is not available gets width 0. Its button then receives an empty rectangle and
    // disappears without being hidden explicitly.
    const bool counted[] = {true, engineAvailable, IsCommandAvailable(kChangesCommandPhrase)};
    std::array<int, 3> widths{};
    // Switches the captions on or off and returns the total width in that state, with 5 pixels
    // added to each counted button. The huge bounds keep the measurement free of any limit from
    // the strip.
    const auto measure = [&](bool captions) {
        for (std::size_t k = 0; k < widths.size(); ++k) {
            modes[k]->painter.m_showCaption = captions;
            widths[k] = counted[k] ? modes[k]->painter.CalcSize(100000, 100000).cx + 5 : 0;
        }
        return widths[0] + widths[1] + widths[2];
    };
    int buttons = measure(true);

    // A tab without its title keeps its tip.
    const auto setTitles = [this](bool shown) {
        for (int tab = 0; tab < static_cast<int>(kPageTabs.size()); ++tab) {
            const PageTab& page = kPageTabs[static_cast<std::size_t>(tab)];
            m_tabs.SetTabLabel(tab, shown ? CDataStringID(static_cast<int>(page.title)) : CDataStringID(L""),
                               Tip(page.title, page.tip));
        }
        m_tabs.RecalcLayout();
        return m_tabs.GetTotalTabWidth() + 2;
    };
    int tabsWidth = setTitles(true);
    // The button captions give way first, the tab titles second. On a strip 800 wide the room is
    // 760: buttons of 300 and tabs of 480 do not fit, so the captions go; if the buttons then need
    // 100, the sum with the margin is 585 and the titles stay.
    const int room = width - 2 - kTabsLeft;
    if (room < buttons + tabsWidth) {
        buttons = measure(false);
        if (room < buttons + tabsWidth + 5)
            tabsWidth = setTitles(false);
    }

    const int tabsLeft = g_bRightToLeft ? kTabsLeftMirrored : kTabsLeft;
    CRect tabs(tabsLeft, 3, tabsLeft + tabsWidth, kHeight - 1);
    // The rectangle is reflected from the inner right edge. With a width of 800 the inner right is
    // 799, and tabs at 37 to 337 move to 462 to 762.
    if (g_bRightToLeft)
        tabs = CRect(inner.right - tabs.right, tabs.top, inner.right - tabs.left, tabs.bottom);

    const int top = 4;
    const int height = kHeight - 5;
    const int right = width - 4;
    // The buttons are set from the strip's far end inwards. For widths 90, 80 and 70 on a strip of
    // 800, left to right, manual takes 551 to 641, automatic 644 to 724 and changes 724 to 794.
    // Mirrored, changes takes 5 to 75, automatic 75 to 155 and manual 157 to 247.
    const auto [w1, w2, w3] = widths;
    CRect manual;
    CRect automatic;
    CRect changes;
    if (g_bRightToLeft) {
        changes = CRect(5, top, 5 + w3, top + height);
        automatic = CRect(changes.right, top, changes.right + w2, top + height);
        manual = CRect(7 + w3 + w2, top, 7 + w3 + w2 + w1, top + height);
    } else {
        manual = CRect(right - w1 - w2 - w3 - 5, top, right - w2 - w3 - 5, top + height);
        automatic = CRect(right - w2 - w3 - 2, top, right - w3 - 2, top + height);
        changes = CRect(right - w3 - 2, top, right - 2, top + height);
    }

    // Between the tabs and the mode buttons, centred on the strip where its own width allows.
    const int areaLeft = (g_bRightToLeft ? manual.right + w1 : tabs.right) + 3;
    const int areaRight = (g_bRightToLeft ? tabs.left : manual.left) - 3;
    // The maximum keeps the rectangle from turning inside out when the tabs and the buttons leave
    // no room between them.
    CRect area(areaLeft, 1, std::max(areaLeft, areaRight), top + height + 3);
    // A text narrower than the area is centred on the whole strip, then pushed back into the area.
    // With a strip of 800, an area from 341 to 548 and a text of 200, the centre would start at
    // 300, so the caption takes 341 to 541. A wider text gets the whole area.
    if (const int natural = m_caption.painter.CalcSize(100000, 100000).cx; natural < area.Width()) {
        const int left = std::max(area.left, (width - natural) / 2);
        area = CRect(left, area.top, std::min(area.right, left + natural), area.bottom);
    }

    m_tabs.MoveWindow(tabs);
    m_manual.MoveWindow(manual);
    m_automatic.MoveWindow(automatic);
    m_changes.MoveWindow(changes);
    m_caption.MoveWindow(area);
    // Repainted even where a rectangle stayed the same, as the text or the choice to show captions
    // may have changed.
    for (CCtrlButton* const button : {&m_manual, &m_automatic, &m_changes, &m_caption}) {
        button->Invalidate();
        button->UpdateWindow();
    }
}

// Derives the checks from m_mode alone, so it has to run after that is set. After a refused
// automatic mode it puts the check back on the mode that stayed.
void CVantorBarTab::CheckModeButton()
{
    const std::pair<CCtrlButton*, int> buttons[] = {{&m_manual, CVantorThreadView::kModeInteractive},
                                                    {&m_automatic, CVantorThreadView::kModeAutomatic},
                                                    {&m_changes, CVantorThreadView::kModeDailyChanges}};
    for (const auto& [button, mode] : buttons)
        if (button->m_hWnd != nullptr)
            button->SetCheck(mode == m_mode ? 1 : 0, true, true);
}

// Returns true only with the engine started. SwitchPageAndMode calls it before changing any state,
// so a refusal needs nothing undone there.
bool CVantorBarTab::EnterAutomaticMode()
{
    CVantorBarMiniEngine* const pane = FindSolverPane(m_view);
    // Without the pane no engine could be built, and every run command would act on none.
    if (pane == nullptr || !IsCommandAvailable(kAutomaticModePhrase)) {
        // A strip without a window has no button to point at, so the tip goes to the view instead.
        const HWND anchor = m_automatic.m_hWnd != nullptr ? m_automatic.m_hWnd : m_view.m_hWnd;
        ShowTipAtWindow(GetPhrase(kUnavailablePhrase), anchor, kRefusalMilliseconds, 0, kHerePhrase);
        return false;
    }
    if (pane->StartEngine(m_view.m_hWnd))
        return true;
    // A start that failed may have got part of the way, so the engine is stopped before the
    // refusal is reported.
    pane->StopEngine();
    return false;
}

// The single path for changing the page, the mode or both. The order matters: the engine first,
// then the old bar sizes, the new state, the panes, the view, and last whatever follows from
// leaving the old mode.
void CVantorBarTab::SwitchPageAndMode(int page, int mode, const CVantorPageSwitch& how)
{
    // A call that arrives while a switch is running is dropped. The counter is raised and lowered
    // once per switch, so a return added in between would have to lower it too, or later switches
    // would be ignored.
    if (m_switching > 0)
        return;
    ++m_switching;
    const int oldMode = m_mode;
    // A refused automatic mode falls back to the old one, but the page change still goes ahead.
    // The mode then counts as unchanged below.
    if (mode == CVantorThreadView::kModeAutomatic && oldMode != mode && !EnterAutomaticMode())
        mode = oldMode;
    // Has to come before m_page is assigned, since the sizes belong to the page and mode being
    // left.
    m_view.RememberBarSizes(oldMode, m_page, true);
    m_page = page;
    m_mode = mode;
    const bool changed = mode != oldMode;
    const bool entersAutomatic = changed && mode == CVantorThreadView::kModeAutomatic;
    const bool leavesAutomatic = changed && oldMode == CVantorThreadView::kModeAutomatic;
    {
        // The wait cursor and the redraw hold end with this block, ahead of the repaint of the
        // whole frame below.
        const CWaitCursor wait;
        CGrfxSetRedraw frozen(GetThreadMainWnd());
        // The tab is set only when it differs. As m_page already holds the new page, a selection
        // message for this tab finds nothing to switch in OnTabSelected.
        if (int active = -1; m_tabs.m_hWnd != nullptr && (!m_tabs.GetActiveTab(active) || active != TabFromPage(m_page)))
            m_tabs.SetActiveTab(TabFromPage(m_page));
        // The casts give null for a bar that is absent or of another class, and that bar is then
        // passed over.
        auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view.m_pObjectsBar.get());
        if (auto* const bar = dynamic_cast<CVantorBarMini*>(m_view.m_pMiniBar.get()))
            bar->OnModeChanged(oldMode, mode);
        if (sidePane != nullptr)
            sidePane->SetScheduleMode(oldMode, mode);
        if (mode == CVantorThreadView::kModeAutomatic && m_view.m_pCombinationsBar != nullptr)
            m_view.m_pCombinationsBar->Show(false);
        m_view.ApplyPageAndMode(oldMode, mode, how);
        ShowModeCaptionElements();
        // Shown on entering the changes mode, and again within it when the caller forces the
        // switch.
        if (mode == CVantorThreadView::kModeDailyChanges && (oldMode != mode || how.force))
            ShowChangesReminder(how.force);
        CheckModeButton();
        if (entersAutomatic) {
            ShowSolverNotice(m_view, kAutomaticNoticePhrase, kAutomaticModePhrase, kAutomaticPhrase);
            if (how.notifyAutomatic)
                m_view.RefreshConstraintsPane(false);
        } else if (leavesAutomatic) {
            // The engine is stopped after the view has left the automatic mode; the activities
            // list and the properties are refreshed after that.
            if (CVantorBarMiniEngine* const pane = FindSolverPane(m_view))
                pane->StopEngine();
            if (CVantorActivitiesList* const list = sidePane != nullptr ? sidePane->GetActivitiesList() : nullptr)
                list->Refresh();
            if (m_view.m_pMiniBar != nullptr)
                m_view.m_pMiniBar->RefreshProperties(true);
        }
        // The document is told last, when the panes and the view already stand in the new mode.
        if (changed && oldMode == CVantorThreadView::kModeDailyChanges)
            if (CVantorDoc* const document = m_view.GetDoc())
                document->NotifyChangesModeEnded();
    }
    if (const HWND frame = GetThreadMainWnd(); frame != nullptr)
        ::RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    --m_switching;
}

// Reads m_mode, so it runs after a switch has set it. Of each drop and calendar pair exactly one
// is hidden, and each caption is laid out once after all its elements are set.
void CVantorBarTab::ShowModeCaptionElements()
{
    const bool changes = m_mode == CVantorThreadView::kModeDailyChanges;
    const CVantorDoc* const document = m_view.GetDoc();
    const CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    const bool storedMode = school != nullptr && school->IsCurrentMode();
    if (CCtrlCaption& caption = m_view.m_caption; caption.m_hWnd != nullptr) {
        for (const UINT id : kDaysChoiceButtons)
            caption.HideElement(id, changes || storedMode, false);
        caption.HideElement(kDaysDrop, changes, false);
        caption.HideElement(kCalendarDrop, !changes, false);
        caption.RecalcLayout();
        caption.Invalidate();
    }
    if (CCtrlCaption& caption = m_view.m_reportCaption; caption.m_hWnd != nullptr) {
        caption.HideElement(kReportDaysDrop, changes, false);
        caption.HideElement(kReportCalendarDrop, !changes, false);
        caption.RecalcLayout();
        caption.Invalidate();
    }
}

// Used after a switch, when the new page is in place. A page other than the timetable and the
// reports, or a window not visible, leaves the focus where it is.
void CVantorBarTab::FocusPage()
{
    CWnd* const page = m_page == CVantorThreadView::kPageTimetable ? static_cast<CWnd*>(m_view.m_gridView.GetGrid())
                       : m_page == CVantorThreadView::kPageReports ? m_view.m_pReportView
                                                                   : nullptr;
    if (page != nullptr && page->m_hWnd != nullptr && page->IsWindowVisible()) {
        page->SetFocus();
        page->UpdateWindow();
    }
}

// Both paths use the changes command's phrase number as the key of the dismissible tip. A forced
// reminder is shown even after dismissal, but then for 4 seconds without the explanation;
// otherwise the explanation follows it and it stays for 7.
void CVantorBarTab::ShowChangesReminder(bool forced)
{
    const CString title = GetPhrase(kChangesPhrase) + L"\r";
    if (!forced) {
        ShowTipOnceAtWindow(title + GetPhrase(kChangesTip), m_changes.m_hWnd, kExplanationTime, 0, m_changes.m_hWnd, 0,
                            static_cast<int>(kChangesCommandPhrase));
        return;
    }
    if (IsTipDismissed(static_cast<int>(kChangesCommandPhrase)))
        ShowTipAtWindow(title + GetPhrase(kReminderPhrase), m_changes.m_hWnd, kShortReminderMilliseconds, 0, 0);
    else
        ShowTipAtWindow(title + GetPhrase(kReminderPhrase) + L"\n\n" + GetPhrase(kChangesTip), m_changes.m_hWnd,
                        kLongReminderMilliseconds, 0, 0);
}

// An empty text brings the institution's note back. Both strings are kept even without a window;
// the detail is used when the caption is clicked.
void CVantorBarTab::SetCaption(const CString& text, const CString& detail)
{
    m_captionText = text;
    m_captionDetail = detail;
    UpdateLayout();
}

void CVantorBarTab::ShowCaptionTip(const CString& text, int milliseconds)
{
    ShowTipAtWindow(text, m_caption.m_hWnd != nullptr ? m_caption.m_hWnd : m_hWnd, milliseconds, 0, 0);
}

// Two rows in the window colour, one accent row, then the frame colour down to the bottom. The
// tabs start at row 3 and the buttons at row 4, below the accent line.
void CVantorBarTab::PaintBackground(CGrfxDC& dc, const CRect& client)
{
    dc.FillRect(client.left, client.top, client.right, client.top + 2, GetThemeColor(THEME_WINDOW));
    dc.FillRect(client.left, client.top + 2, client.right, client.top + 3, GetThemeColor(THEME_ACCENT));
    dc.FillRect(client.left, client.top + 3, client.right, client.bottom, GetThemeColor(THEME_FRAME));
}

void CVantorBarTab::PaintChildBackground(CGrfxDC& dc, const CRect& rect)
{
    // The children stand below the strip's top rows, on its frame colour.
    dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, GetThemeColor(THEME_FRAME));
}

// The width follows the main window rather than the dock bar, less one sizing border and never
// below zero; the height is fixed.
CSize CVantorBarTab::CalcFixedLayout(BOOL, BOOL)
{
    CRect frame;
    if (const HWND main = GetThreadMainWnd(); main != nullptr)
        ::GetWindowRect(main, &frame);
    return CSize(std::max(0, frame.Width() - ::GetSystemMetrics(SM_CXFRAME)), kHeight);
}

// The strip has one size, whatever length or mode the docking code asks about.
CSize CVantorBarTab::CalcDynamicLayout(int, DWORD)
{
    return CalcFixedLayout(TRUE, TRUE);
}

// The new size goes to the base class; UpdateLayout reads the client rectangle itself, which lets
// Initialize call this directly.
void CVantorBarTab::OnSize(UINT type, int cx, int cy)
{
    CBaseDialogBar::OnSize(type, cx, cy);
    UpdateLayout();
}

void CVantorBarTab::OnPaint()
{
    // Has to be constructed even though the drawing goes through the other context: it validates
    // the update region, without which WM_PAINT would keep coming.
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    PaintBackground(dc, client);
}

LRESULT CVantorBarTab::OnTabSelected(WPARAM, LPARAM)
{
    int tab = -1;
    // The comparison with m_page ends the message here when the tab was set by a switch and not by
    // the user.
    if (m_tabs.GetActiveTab(tab) && tab >= 0 && PageFromTab(tab) != m_page) {
        SwitchPageAndMode(PageFromTab(tab), m_mode, CVantorPageSwitch{});
        FocusPage();
    }
    return 1;
}

LRESULT CVantorBarTab::OnLanguageChanged(WPARAM, LPARAM)
{
    // Sets the tab titles again and measures the widths anew, as translated texts differ in
    // length.
    UpdateLayout();
    return 0;
}

void CVantorBarTab::OnManual()
{
    SwitchPageAndMode(m_page, CVantorThreadView::kModeInteractive, CVantorPageSwitch{});
    FocusPage();
}

void CVantorBarTab::OnAutomatic()
{
    // Tested here as well as in EnterAutomaticMode, so that a refused click runs no switch and
    // moves no focus. The later test covers callers that go to SwitchPageAndMode directly.
    if (!IsCommandAvailable(kAutomaticModePhrase)) {
        ShowTipAtWindow(GetPhrase(kUnavailablePhrase), m_automatic.m_hWnd, kRefusalMilliseconds, 0, kHerePhrase);
        return;
    }
    SwitchPageAndMode(m_page, CVantorThreadView::kModeAutomatic, CVantorPageSwitch{});
    FocusPage();
}

void CVantorBarTab::OnChanges()
{
    SwitchPageAndMode(m_page, CVantorThreadView::kModeDailyChanges, CVantorPageSwitch{});
    FocusPage();
}

// Opens the popup when the caption is cut short or when there is a detail to add; a text that fits
// and has no detail needs none.
void CVantorBarTab::OnCaptionClick()
{
    const CVantorDoc* const document = m_view.GetDoc();
    const CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    const CString note = school != nullptr ? school->m_strNote : CString();
    CRect face;
    m_caption.GetClientRect(&face);
    const bool fits = m_caption.painter.CalcSize(100000, 100000).cx <= face.Width();
    if (fits && m_captionDetail.IsEmpty())
        return;
    CString markup;
    // The note is plain text and is escaped, while the detail is inserted as it stands, so
    // SetCaption's caller must pass valid markup.
    markup.Format(L"|{[%s]}+{}+{%s}@{}+{[%s]>%s}+{2}", static_cast<LPCTSTR>(GetPhraseImage(kNotePhrase, 0).GetKeyText()),
                  static_cast<LPCTSTR>(m_captionDetail.IsEmpty() ? EscapeMarkup(note) : m_captionDetail),
                  static_cast<LPCTSTR>(GetPhraseImage(kClosePhraseImage, 0).GetKeyText()),
                  static_cast<LPCTSTR>(GetPhrase(kClosePhrase)));
    CIntelliHelpParams params;
    m_caption.GetWindowRect(&params.anchorRect);
    params.parentWnd = GetParentFrame();
    // Grows by 2 pixels for each percent above 100: a font size of 125 percent gives 350, while 90
    // percent keeps 300.
    params.width = 300 + 2 * std::max(0, g_nFontSizePercent - 100);
    params.height = 170;
    ShowIntelliHelp(CDataStringID(markup), CDataStringID(static_cast<int>(kNotePhrase)), &params);
}

// Starting a strip as interactive in place of automatic matters because SwitchPageAndMode starts
// the engine only when the mode changes; a strip that already held the automatic mode would skip
// that.
std::unique_ptr<CVantorModeStrip> CreateModeStrip(CVantorView& view)
{
    // The automatic mode is entered through a switch, which builds its engine.
    const int mode = view.GetScheduleMode();
    auto strip = std::make_unique<CVantorBarTab>(view, view.GetViewPage(),
        mode == CVantorThreadView::kModeAutomatic ? CVantorThreadView::kModeInteractive : mode);
    // A thread without a main frame (a view made alone) keeps the page and mode without the window.
    strip->CreateInMainWindow();
    return strip;
}

// The changes button's rectangle in screen coordinates, or all zeros while the button has no
// window.
RECT CVantorBarTab::GetBusyRect() const
{
    RECT rect{};
    if (m_changes.m_hWnd != nullptr)
        ::GetWindowRect(m_changes.m_hWnd, &rect);
    return rect;
}
