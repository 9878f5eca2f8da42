/*
 * Runs the strip of tabs along the bottom of the timetable view and the schedule page that opens
 * above it. A click on a tab arrives in OnTabSelected, which asks the strip whether the tab is now
 * pressed and turns its data word into a mode and kind for ShowTab. ShowTab sets the wanted
 * height, leaves at most one page tab pressed, hands mode and kind to the page and lets
 * UpdateCollapsed lay out the bar. Changes of browse, selection, language or view mode come in
 * through separate notifications, several of which can arrive before SetUp has made the strip or
 * the page.
 */
#include "views/panes/VantorBarBottomSchedule.h"

#include "controls/ControlMessages.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/GrfxSetRedraw.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/windows/WindowState.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarBottomRooms.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

BEGIN_MESSAGE_MAP(CVantorBarBottomSchedule, CVantorBarBottom)
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarBottomSchedule::OnTabSelected)
    ON_MESSAGE(WM_APP_TABS_NONE_SELECTED, &CVantorBarBottomSchedule::OnTabSelected)
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CVantorBarBottomSchedule::OnLanguageChanged)
END_MESSAGE_MAP()

namespace {

constexpr UINT kCombinationsCommand = 5419;
constexpr UINT kCombinationsTabTipPhrase = 5611;
constexpr UINT kScheduleTipPhrase = 5612;
constexpr UINT kChangesPhrase = 3863;
constexpr UINT kChangesTipPhrase = 6113;
constexpr int kStripToMinimum = 30;

int DataOfTab(const CCtrlTabs& tabs, int index)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(tabs.GetTabData(index)));
}

struct CBottomTabTexts {
    CDataStringID label;
    CDataStringID tip;
};

// The label is held as a phrase number and the tip as ready text: a title, a carriage return and
// an explanation. Words from kFirstKindTab upwards stand for kinds, so data word 4 gives kind 4 -
// 2 = 2.
CBottomTabTexts BottomTabTexts(int data)
{
    switch (data) {
    case CVantorBarBottomSchedule::kTabCombinations:
        return {static_cast<int>(kCombinationsCommand),
                GetPhrase(kCombinationsCommand) + L"\r" + GetPhrase(kCombinationsTabTipPhrase)};
    case CVantorBarBottomSchedule::kTabChanges:
        return {static_cast<int>(kChangesPhrase), GetPhrase(kChangesPhrase) + L"\r" + GetPhrase(kChangesTipPhrase)};
    default: {
        const int kind = data - CVantorBarBottomSchedule::kFirstKindTab;
        return {GetKindPluralPhrase(kind), GetKindPluralName(kind) + L"\r" + GetPhrase(kScheduleTipPhrase)};
    }
    }
}

void AddBottomTab(CCtrlTabs& tabs, int data, const CGrfxImage& icon)
{
    CBottomTabTexts texts = BottomTabTexts(data);
    tabs.AddTab(texts.label, icon, nullptr, nullptr, CVantorBarBottomSchedule::TabData(data), texts.tip);
}

}  // namespace

CVantorBarBottomSchedule::CVantorBarBottomSchedule(CVantorView& view) : CVantorBarBottom(view, kTemplateId) {}

CVantorBarBottomSchedule::~CVantorBarBottomSchedule()
{
    // The page holds a reference to this bar and can ask it for its state, so it goes while the
    // bar and its strip still exist.
    m_rooms.reset();
    m_tabs.DestroyWindow();
    DestroyWindow();
}

void CVantorBarBottomSchedule::SetUp()
{
    CVantorBarBottom::SetUp();
    m_tabs.m_bRightToLeft = !g_bRightToLeft;
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId)) {
        CVantorDoc* const doc = m_view.GetDoc();
        // Without a document, or with the command disabled there, the strip has no combinations
        // tab at all, so later lookups of its data word may find nothing.
        if (doc != nullptr && doc->IsCommandEnabled(kCombinationsCommand))
            AddBottomTab(m_tabs, kTabCombinations, GetPhraseImage(kCombinationsCommand, 2));
        for (const int kind : {kKindRoom, kKindTeacher})
            AddBottomTab(m_tabs, kind + kFirstKindTab, GetKindImage(kind, 2));
        AddBottomTab(m_tabs, kTabChanges, GetPhraseImage(kChangesPhrase, 2));
        for (int index = 0; index < m_tabs.GetTabCount(); ++index)
            m_tabs.MarkTab(index);
        // The Changes tab starts hidden; OnModeChanged at the end of SetUp brings it back if the
        // view is already in the changes mode.
        m_tabs.HideTabByData(TabData(kTabChanges), true);
    }
    m_stripHeight = m_collapsedHeight = UiTextHeightPlus10;
    m_minHeight = m_stripHeight + kStripToMinimum;
    m_defaultHeight = m_wantedHeight;
    // The page must exist before OnModeChanged runs, because hiding a shown tab there goes through
    // ShowTab, which uses m_rooms.
    m_rooms = std::make_unique<CVantorBarBottomRooms>(*this, m_view);
    m_rooms->Create();
    OnModeChanged(m_view.GetScheduleMode());
}

void CVantorBarBottomSchedule::UpdateCollapsed(bool notify)
{
    CVantorBarBottom::UpdateCollapsed(notify);
    // The value -1 matches no data word, so a collapsed bar has every kind tab and the Changes tab
    // released. The combinations tab is not touched.
    if (m_collapsed && m_tabs.m_hWnd != nullptr)
        ReleaseTabs(-1);
    if (m_rooms != nullptr)
        m_rooms->Refresh();
}

void CVantorBarBottomSchedule::ReleaseTabs(int keptData)
{
    for (int data = kFirstKindTab; data <= kLastKindTab; ++data) {
        if (data != keptData)
            m_tabs.SetTabSelectedByData(TabData(data), false, false);
    }
    if (keptData != kTabChanges)
        m_tabs.SetTabSelectedByData(TabData(kTabChanges), false, false);
}

void CVantorBarBottomSchedule::ShowTab(int mode, int kind, bool show)
{
    m_collapsed = !show;
    // A height dragged by the user wins but is raised to the minimum: with a strip of 24 the
    // minimum is 54, so a dragged 40 becomes 54. With no dragged height, the wanted height is kept
    // unless the default is larger.
    if (show)
        m_wantedHeight = m_draggedHeight > 0 ? std::max(m_draggedHeight, m_minHeight)
                                             : std::max(m_wantedHeight, m_defaultHeight);
    const int data = mode == CVantorBarBottomRooms::kModeChanges ? kTabChanges : kind + kFirstKindTab;
    m_tabs.SetTabSelectedByData(TabData(data), show, false);
    ReleaseTabs(data);
    {
        const CGrfxSetRedraw quiet(show ? GetThreadMainWnd() : nullptr);
        // No refresh is asked for here, since UpdateCollapsed refreshes the page once the bar has
        // its new state.
        m_rooms->SetMode(mode, kind, false);
        m_rooms->ShowWindow(show ? SW_SHOW : SW_HIDE);
        UpdateCollapsed(true);
    }
}

void CVantorBarBottomSchedule::ShowCombinationsTab(bool show)
{
    m_tabs.HideTabByData(TabData(kTabCombinations), !show);
    if (show)
        m_tabs.SetTabSelectedByData(TabData(kTabCombinations), false, false);
}

// The browse passed in is not read; the page is merely told to compute itself again.
void CVantorBarBottomSchedule::ShowBrowse(const CSchedBrowse&)
{
    if (m_rooms != nullptr)
        m_rooms->Refresh();
}

void CVantorBarBottomSchedule::OnViewSelectionChanged()
{
    if (m_rooms != nullptr)
        m_rooms->Refresh();
}

LRESULT CVantorBarBottomSchedule::OnLanguageChanged(WPARAM, LPARAM)
{
    // The strip runs against the program's reading direction, as in SetUp, so the flag has to be
    // turned again before the tabs get their new texts.
    m_tabs.m_bRightToLeft = !g_bRightToLeft;
    OnVocabularyChanged(nullptr);
    return 0;
}

void CVantorBarBottomSchedule::OnVocabularyChanged(const std::vector<UINT>*)
{
    if (m_tabs.m_hWnd == nullptr)
        return;
    for (const int data : {kTabCombinations, kKindRoom + kFirstKindTab, kKindTeacher + kFirstKindTab, kTabChanges})
        RetitleTab(data);
    const CVantorDoc* const doc = m_view.GetDoc();
    // A kind that the school does not use loses its tab, and its page closes if it was open.
    // Without a document both kind tabs are left visible.
    for (const int kind : {kKindRoom, kKindTeacher})
        HideTab(kind + kFirstKindTab, doc != nullptr && !doc->GetSchool()->IsKindUsed(kind));
    m_tabs.Invalidate();
}

void CVantorBarBottomSchedule::RetitleTab(int data)
{
    const int index = m_tabs.FindTabByData(TabData(data));
    if (index < 0)
        return;
    const CBottomTabTexts texts = BottomTabTexts(data);
    m_tabs.SetTabLabel(index, texts.label, texts.tip);
}

void CVantorBarBottomSchedule::HideTab(int data, bool hide)
{
    const int index = m_tabs.FindTabByData(TabData(data));
    // Visible differing from hide means that the tab is already as wanted: a hidden tab asked to
    // hide compares false with true and returns. Only a real change goes on, so repeated
    // notifications do not collapse the bar again.
    if (index < 0 || m_tabs.IsTabVisible(index) != hide)
        return;
    // Read before the tab is hidden, because the answer decides whether its open page must be
    // closed too.
    const bool shown = m_tabs.IsTabShown(index);
    m_tabs.HideTab(index, hide);
    if (hide && shown)
        ShowTab(data == kTabChanges ? CVantorBarBottomRooms::kModeChanges : CVantorBarBottomRooms::kModeResources,
                m_rooms->GetKind(), false);
}

void CVantorBarBottomSchedule::OnModeChanged(int mode)
{
    if (m_tabs.m_hWnd == nullptr)
        return;
    m_tabs.DisableTab(m_tabs.FindTabByData(TabData(kTabCombinations)), mode == CVantorThreadView::kModeAutomatic);
    HideTab(kTabChanges, mode != CVantorView::kModeChanges);
}

bool CVantorBarBottomSchedule::Contains(HWND window) const
{
    return m_hWnd != nullptr && (window == m_hWnd || ::IsChild(m_hWnd, window));
}

void CVantorBarBottomSchedule::OnSize(UINT type, int cx, int cy)
{
    CVantorBarBottom::OnSize(type, cx, cy);
    if (m_rooms == nullptr || m_rooms->m_hWnd == nullptr)
        return;
    // The client's top one pixel higher, under the band.
    const int height = cy + 1;
    // With cy = 200 and a strip of 30, height is 201: the page takes 170 pixels from 1 to 171 and
    // the strip the 30 from 171 to 201. At the collapsed height cy = 30 the page gets 31 - 30 - 1
    // = 0, and the lower bound of 0 covers still smaller sizes.
    m_rooms->MoveWindow(0, 1, cx, std::max(0, height - m_stripHeight - 1));
    m_tabs.MoveWindow(2, height - m_stripHeight, std::max(0, cx - 3), m_stripHeight);
    m_rooms->UpdateWindow();
    m_tabs.UpdateWindow();
}

// Serves both the selected and the none-selected message, so the strip itself is asked whether the
// tab is pressed or released. An index outside the strip is ignored.
LRESULT CVantorBarBottomSchedule::OnTabSelected(WPARAM index, LPARAM)
{
    const int tab = static_cast<int>(index);
    if (tab < 0 || tab >= m_tabs.GetTabCount())
        return 0;
    const int data = DataOfTab(m_tabs, tab);
    const bool pressed = m_tabs.IsTabShown(tab);
    if (data == kTabCombinations) {
        if (pressed && m_view.m_pCombinationsBar != nullptr) {
            // The tab gives way to the combinations bar it opens; ShowCombinationsTab can bring it
            // back, unpressed.
            m_tabs.HideTab(tab, true);
            m_view.m_pCombinationsBar->Show(true);
        }
        return 0;
    }
    const bool changes = data == kTabChanges;
    const CSchedBrowse* const active = m_view.GetActiveBrowse();
    // The changes page takes its kind from the low 16 bits of the active browse's kind word, so
    // 0x10002 gives 2; without an active browse it is 0. A kind tab carries its own kind.
    const int kind = changes ? (active != nullptr ? active->m_viewKind & 0xFFFF : 0) : data - kFirstKindTab;
    const int mode = changes ? CVantorBarBottomRooms::kModeChanges : CVantorBarBottomRooms::kModeResources;
    // A released tab closes its page only while the bar is expanded; on a collapsed bar there is
    // nothing to close.
    if (pressed)
        ShowTab(mode, kind, true);
    else if (!m_collapsed)
        ShowTab(mode, kind, false);
    return 0;
}

// Gives null if the window cannot be created. Otherwise the bar is collapsed without notification,
// and the caller owns it.
std::unique_ptr<CVantorBottomPane> MakeVantorBarBottomSchedule(CVantorView& view)
{
    auto bar = std::make_unique<CVantorBarBottomSchedule>(view);
    if (!bar->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 100, 100), &view, 0, nullptr))
        return nullptr;
    bar->OnInitialUpdate();
    bar->SetCollapsed(true);
    bar->UpdateCollapsed(false);
    return bar;
}
