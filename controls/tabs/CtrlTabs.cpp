/*
 * Runs a strip of tabs with a group of icon buttons at each end: it keeps the tab records,
 * measures and scrolls them, and turns mouse input into messages. Widths are stored in the records
 * by CalcTabWidth, the scroll offset is clamped by UpdateLayout, and the geometry methods derive
 * positions from these two whenever asked. Selection changes are reported to the owner window
 * through Notify, button presses go to the parent. Hover levels come back from the fade thread as
 * messages. The option flags must be set before Initialize, which needs the window to exist.
 */
#include "controls/tabs/CtrlTabs.h"

#include "controls/ControlMessages.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "document/VantorAppThread.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageList.h"
#include "platform/gdi/images/BitmapResource.h"
#include "platform/gdi/gdiplus/GdiplusPath.h"
#include "platform/gdi/gdiplus/GdiplusRegion.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>
#include <bit>

namespace {

constexpr UINT kInformationPhrase = 3466;
constexpr UINT kNewTabPhrase = 5659;
constexpr int kAnimationPeriod = 100;
// A label of 33 characters stays whole; one of 34 is cut to 30 and gets three dots, so a shortened
// label is never longer than a kept one.
constexpr int kKeptLabel = 33;
constexpr int kCutLabel = 30;
constexpr int kSlant = 10;  // how far each side of a tab leans in
constexpr int kButtonTabPadding = 5;
constexpr int kButtonTabTextRoom = 6;
constexpr int kMinButtonTabHeight = 19;
constexpr int kScrollMargin = 20;
// One slot for each bit of a DWORD, so that the position of a button's bit is its slot: bit 0x10
// uses slot 4.
constexpr int kHoverLevels = 32;
constexpr int kUnmeasured = 100000;
constexpr int kFadeStep = 3;
constexpr UINT kTabMenu = 292;
constexpr int kScrollStep = 20;
constexpr UINT_PTR kScrollTimer = 100;
// The timer only sets how often the delay is checked; the two delays below decide when the row
// moves.
constexpr UINT kScrollTimerPeriod = 10;
constexpr DWORD kFirstScrollDelay = 200;
constexpr DWORD kNextScrollDelay = 20;
constexpr UINT kCloseCommand = 3677;
constexpr UINT kGlyphsBitmap = 20979;

// A button with message 0 is handled inside the strip; for the others PressButton sends the
// message to the parent with wParam and the strip's handle.
struct StripButton {
    DWORD bit;
    int title;
    int description;  // 0: the title alone is the tip
    UINT message;
    WPARAM wParam;  // for Full Screen the strip's state instead
};

// In ascending bit order, which is the order of the buttons in their group.
constexpr StripButton kStripButtons[] = {
    {CCtrlTabs::kScrollLeft, 5657, 0, 0, 0},
    {CCtrlTabs::kScrollRight, 5658, 0, 0, 0},
    {CCtrlTabs::kLock, 5660, 0, WM_APP_TABS_TOGGLE, 0},
    {CCtrlTabs::kSettings, 3940, 5740, WM_APP_TABS_SETTINGS, 0},
    {CCtrlTabs::kRotate, 3944, 5737, WM_APP_TABS_ROTATE, 0},
    {CCtrlTabs::kSplitCells, 6521, 6522, WM_APP_TABS_SPLIT_CELLS, 0},
    {CCtrlTabs::kZoomIn, 5903, 5912, WM_APP_TABS_ZOOM, CCtrlTabs::kZoomIn},
    {CCtrlTabs::kZoomOut, 5904, 5913, WM_APP_TABS_ZOOM, CCtrlTabs::kZoomOut},
    {CCtrlTabs::kMerge, 5941, 5942, WM_APP_TABS_MERGE, 0},
    {CCtrlTabs::kSplitHorizontally, 5506, 5652, WM_APP_TABS_SPLIT, CCtrlTabs::kSplitHorizontally},
    {CCtrlTabs::kSplitVertically, 5507, 5653, WM_APP_TABS_SPLIT, CCtrlTabs::kSplitVertically},
    {CCtrlTabs::kFullScreen, 5738, 5739, WM_APP_TABS_FULL_SCREEN, 0},
    {CCtrlTabs::kClose, 3677, 5654, WM_APP_TABS_CLOSE, 0},
    {CCtrlTabs::kTomorrow, 6584, 6587, WM_APP_QUICK_SELECT_TOMORROW, 0},
    {CCtrlTabs::kNextWeek, 6585, 6588, WM_APP_QUICK_SELECT_NEXT_WEEK, 0},
    {CCtrlTabs::kNextMonth, 6586, 6589, WM_APP_QUICK_SELECT_NEXT_MONTH, 0},
    {CCtrlTabs::kBack, 2889, 5655, WM_APP_TABS_BACK, 0},
    {CCtrlTabs::kForward, 2890, 5656, WM_APP_TABS_FORWARD, 0},
    {CCtrlTabs::kThisMonth, 6580, 6583, WM_APP_QUICK_SELECT_THIS_MONTH, 0},
    {CCtrlTabs::kThisWeek, 6579, 6582, WM_APP_QUICK_SELECT_THIS_WEEK, 0},
    {CCtrlTabs::kToday, 5716, 6581, WM_APP_QUICK_SELECT_TODAY, 0},
    {CCtrlTabs::kAvailability, 5742, 5676, WM_APP_TABS_BUTTON_LAST, 0},
};

// The buttons that every layout enables again; the others keep what the owner gave them.
constexpr DWORD kReenabledButtons = CCtrlTabs::kLock | CCtrlTabs::kRotate | CCtrlTabs::kZoomIn | CCtrlTabs::kZoomOut
    | CCtrlTabs::kSplitHorizontally | CCtrlTabs::kSplitVertically | CCtrlTabs::kFullScreen | CCtrlTabs::kClose
    | CCtrlTabs::kTomorrow | CCtrlTabs::kNextWeek | CCtrlTabs::kNextMonth | CCtrlTabs::kThisMonth
    | CCtrlTabs::kThisWeek | CCtrlTabs::kToday | CCtrlTabs::kAvailability;

// Matches one exact bit, so a combination of bits gives null just as an unknown bit does.
const StripButton* FindStripButton(DWORD bit)
{
    const auto found = std::ranges::find(kStripButtons, bit, &StripButton::bit);
    return found != std::end(kStripButtons) ? found : nullptr;
}

bool HasIcon(const CGrfxImage& image)
{
    return image.GetImageList() != nullptr && image.GetIndex() >= 0;
}

CRect RegionBox(const CRgn& region)
{
    CRect box;
    region.GetRgnBox(&box);
    return box;
}

// Makes a private copy of the shared UI font from its description. The old font is deleted first,
// so the same CFont can be filled again.
void MakeFont(CFont& font, bool bold)
{
    LOGFONT description{};
    GetUIFont(bold)->GetFontForDC(nullptr)->GetLogFont(&description);
    font.DeleteObject();
    font.CreateFontIndirect(&description);
}

}  // namespace

IMPLEMENT_DYNCREATE(CCtrlTabs, SECTabControl)

BEGIN_MESSAGE_MAP(CCtrlTabs, SECTabControl)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_FADE_STEP, &CCtrlTabs::OnFadeStep)
    ON_WM_CAPTURECHANGED()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CCtrlTabs::OnLanguageChanged)
END_MESSAGE_MAP()

CCtrlTabs::CCtrlTabs(BOOL baseLine)
    : m_crBackground(GetThemeColor(THEME_WINDOW))
    , m_bBaseLine(baseLine)
{
}

CCtrlTabs::~CCtrlTabs()
{
    // Destroyed here, while the object is still a CCtrlTabs: in a base destructor its own
    // overrides would no longer be reached.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CCtrlTabs::PreTranslateMessage(MSG* message)
{
    // The tip gets the message before the base class does, so it still sees mouse events that the
    // base class consumes.
    if (m_hWnd != nullptr && m_tip.m_hWnd != nullptr)
        m_tip.RelayEvent(message, false);
    return SECTabControl::PreTranslateMessage(message);
}

// Turns the option flags into button bits and prepares glyphs, fonts, colours and tips. Bits are
// only added here, so clearing an option and calling again does not take its button away; of these
// buttons only Availability is looked at again, in UpdateLayout.
void CCtrlTabs::Initialize(DWORD)
{
    const std::pair<BOOL, DWORD> options[] = {
        {m_bScrollButtons, kScrollLeft | kScrollRight},
        {m_bCloseButton, kClose},
        {m_bSplitButtons, kSplitHorizontally | kSplitVertically},
        {m_bZoomButtons, kZoomIn | kZoomOut},
        {m_bThisPeriodButtons, kThisMonth | kThisWeek | kToday},
        {m_bNextPeriodButtons, kTomorrow | kNextWeek | kNextMonth},
        {m_bAvailabilityButton, kAvailability},
        {m_bRotateButton, kRotate},
        {m_bMergeButton, kMerge},
        {m_bSplitCellsButton, kSplitCells},
        {m_bSettingsButton, kSettings},
        {m_bFullScreenButton || m_bMaximizeButton, kFullScreen},
        {m_bLockButton, kLock},
        {m_bBackForwardButtons, kBack | kForward},
    };
    for (const auto& [option, bits] : options)
        if (option)
            m_dwButtons |= bits;
    if (m_dwButtons != 0) {
        BuildGlyphs();
        // A strip without buttons keeps this array empty; ButtonHover and OnFadeStep check its
        // size before they index it.
        m_buttonHover.SetSize(kHoverLevels);
        for (int bit = 0; bit < kHoverLevels; ++bit)
            m_buttonHover[bit] = 0;
    }
    // Notify sends to the owner and PressButton to the parent. Both are the same window from here
    // on, until another owner is set.
    SetOwner(GetParent());
    ModifyStyle(0, WS_CLIPSIBLINGS);
    m_nButtonWidth = kButtonWidth;

    // CalcTabWidth measures a label in all three fonts and keeps the widest, so a tab does not
    // change width when it is drawn in bold.
    MakeFont(m_fonts[0], false);
    MakeFont(m_fonts[1], true);
    MakeFont(m_fonts[2], true);
    const COLORREF brushes[3] = {GetThemeColor(THEME_WINDOW), RGB(255, 255, 255), RGB(255, 255, 255)};
    for (int pass = 0; pass < 3; ++pass) {
        m_brushes[pass].DeleteObject();
        m_brushes[pass].CreateSolidBrush(brushes[pass]);
        m_pens[pass].DeleteObject();
        m_pens[pass].CreatePen(PS_SOLID, 1, GetThemeColor(THEME_GRID_LINE));
        m_crText[pass] = GetThemeColor(THEME_TEXT);
    }
    if (m_bAccentActiveText)
        m_crText[2] = RGB(11, 65, 22);

    // A tip window that exists already is kept, so a repeated call sets it up only once.
    if (m_tip.m_hWnd == nullptr && m_tip.Create(this)) {
        m_tip.pointerSide = CCtrlTip::kBelow;
        m_tip.SetImage(GetPhraseImage(kInformationPhrase, 2));
    }
    RegisterButtonTools();
}

void CCtrlTabs::BuildGlyphs()
{
    m_imageList.DeleteImageList();
    m_imageList.Create(kGlyphWidth, kGlyphHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
    // Black and grey are drawn in the theme's text and frame colours.
    COLORMAP map[] = {{RGB(128, 128, 128), GetThemeColor(THEME_FRAME)}, {RGB(0, 0, 0), GetThemeColor(THEME_TEXT)}};
    CBitmap strip;
    // Magenta pixels become the transparent mask. If the bitmap cannot be made, Attach fails on
    // the null handle and the image list stays empty. Add copies the pixels, so the local bitmap
    // may go away afterwards.
    if (strip.Attach(CreateMappedBitmap(nullptr, kGlyphsBitmap, 0, map, 2)))
        m_imageList.Add(&strip, RGB(255, 0, 255));
}

void CCtrlTabs::RegisterButtonTools()
{
    for (const StripButton& button : kStripButtons) {
        const CDataStringID text = button.description != 0
            ? CDataStringID(CDataStringID(button.title), CDataStringID(L"\r"), CDataStringID(button.description))
            : CDataStringID(button.title);
        // Shifting the bit by 8 leaves the ids 1 to 255 to the tab tips, which SetTabTip registers
        // as index + 1.
        m_tip.AddTool(this, static_cast<int>(button.bit << 8), text, kNoPlace);
    }
    m_tip.AddTool(this, kNewTabTool, CDataStringID(static_cast<int>(kNewTabPhrase)), kNoPlace);
}

// GetTabRecord and the insert methods cast to CCtrlTabsTab without a check, so no other kind of
// tab may be put into the list.
SECTab* CCtrlTabs::CreateNewTab()
{
    return new CCtrlTabsTab;
}

CCtrlTabsTab& CCtrlTabs::GetTabRecord(int index) const
{
    return static_cast<CCtrlTabsTab&>(GetTab(index));
}

// Appends a tab with its label uncut, unlike InsertTab. Being last, it shifts no other tab, so the
// active and hot indices need no correction.
CCtrlTabsTab* CCtrlTabs::AddTab(const CDataStringID& label, const CGrfxImage& image, void* client, void* extra,
    void* data, const CDataStringID& tip)
{
    // The base form directly: the kit's AddTab would insert through the shortening form.
    auto* const tab = static_cast<CCtrlTabsTab*>(
        SECTabControlBase::InsertTab(GetTabCount(), label.GetText(), client, extra, data));
    tab->m_button.SetImage(image);
    tab->m_button.SetText(label);
    tab->m_button.m_verticalLayout = m_nTabImageLayout != 0;
    if (m_bTabButtonsShowSelection)
        tab->m_button.m_measureBold = true;
    tab->m_label = label;
    tab->m_tip = tip;
    const int index = GetTabCount() - 1;
    // UpdateLayout comes first because it may add or drop the Availability button, which changes
    // the room that CalcTabWidth divides in fit mode.
    UpdateLayout();
    CalcTabWidth(index);
    // A default tip means none: no tool is registered for the tab.
    if (!(tip == CDataStringID()))
        SetTabTip(index, tip);
    return tab;
}

SECTab* CCtrlTabs::InsertTab(int index, LPCTSTR label, void* client, void* extra, void* data)
{
    return InsertTab(index, label, -1, client, extra, data);
}

CCtrlTabsTab* CCtrlTabs::InsertTab(int index, LPCTSTR label, int image, void* client, void* extra, void* data)
{
    const CString shortened = ShortenLabel(label);
    auto* const tab =
        static_cast<CCtrlTabsTab*>(SECTabControlBase::InsertTab(index, shortened, client, extra, data));
    // Kept as the label too, so that a painter of a button tab has the text to draw.
    tab->m_label = shortened;
    tab->m_button.SetText(shortened);
    // An image of -1 stands for no icon and gives the painter an empty image instead of an index
    // into the strip.
    tab->m_button.SetImage(image == -1 ? CGrfxImage() : CGrfxImage(m_pImageStrip, image, 2));
    tab->m_nImage = image;
    // The active and hot tabs are kept by index, so those at or after the new place move up by
    // one: inserting at 2 turns active tab 3 into 4. A hot index of -1 is below every place and
    // stays.
    if (m_bActiveTab && m_nActiveTab >= index)
        ++m_nActiveTab;
    if (m_nHotTab >= index)
        ++m_nHotTab;
    UpdateLayout();
    CalcTabWidth(index);
    return tab;
}

CString CCtrlTabs::ShortenLabel(const CString& label)
{
    if (label.GetLength() <= kKeptLabel)
        return label;
    CString cut = label.Left(kCutLabel);
    // Dots at the cut are removed so that they do not run into the three added ones. Dots at the
    // front go as well, though only from a label that is cut.
    cut.TrimRight(L'.');
    cut.TrimLeft(L'.');
    return cut + L"...";
}

// Removes and frees the record, then corrects the stored indices. If the active tab goes, a
// neighbour is activated and the owner told; deleting another tab sends nothing.
void CCtrlTabs::DeleteTab(int index)
{
    CCtrlTabsTab& tab = GetTabRecord(index);
    // The hot tab itself goes too: a hot index past the end would be invalidated at the next move.
    if (index < m_nHotTab)
        --m_nHotTab;
    else if (index == m_nHotTab)
        m_nHotTab = -1;
    // Done while the record still exists and the widths are unchanged, so the old places of this
    // tab and of those that will move left are repainted.
    for (int after = index; after < GetTabCount(); ++after)
        InvalidateTab(after);
    // Marks are keyed by the record's address. Left behind, the key could match a later tab
    // allocated at the same address.
    m_markedTabs.RemoveKey(&tab);
    m_pTabs->RemoveAt(index);
    delete &tab;
    // m_nActiveTab still holds the numbering from before the removal, so it can be compared with
    // index here; the next step corrects it.
    const bool wasActive = m_bActiveTab && m_nActiveTab == index;
    if (m_bActiveTab && index < m_nActiveTab)
        --m_nActiveTab;
    if (m_bActiveTab && (GetTabCount() == 0 || wasActive)) {
        // Cleared before the next activation. After deleting active tab 1 the new one is also
        // number 1, and SetActiveTab would otherwise take it as active already and return.
        m_bActiveTab = FALSE;
        m_nActiveTab = -1;
        // The tab that moved into the gap is chosen, or the new last one: with four tabs, deleting
        // active tab 3 gives min(3, 2) = 2.
        if (GetTabCount() > 0)
            ActivateTab(std::min(index, GetTabCount() - 1));
    }
    Invalidate();
    RecalcLayout();
    UpdateLayout();
}

void CCtrlTabs::DeleteAllTabs()
{
    // With no active tab DeleteTab activates no neighbour, so emptying the strip does not send the
    // owner a selection message for each removed tab.
    m_bActiveTab = FALSE;
    m_nActiveTab = -1;
    while (GetTabCount() > 0)
        DeleteTab(0);
}

void CCtrlTabs::SetSelectedState(CCtrlTabsTab& tab, bool selected) const
{
    // The record's flag is always set; the painter learns of it only if the option asks for that.
    tab.m_bSelected = selected;
    if (m_bTabButtonsShowSelection)
        tab.m_button.SetSelected(selected);
}

// Moves the active state to one tab, or to none for -1, without telling the owner; ActivateTab and
// ActivateTabByUser do that. Only the previous active tab is deselected, so other selected tabs
// stay selected.
void CCtrlTabs::SetActiveTab(int index)
{
    if (index != -1)
        GetTab(index);
    if (m_bActiveTab && index == m_nActiveTab)
        return;
    if (m_bActiveTab) {
        SetSelectedState(GetTabRecord(m_nActiveTab), false);
        InvalidateTab(m_nActiveTab);
    }
    // Both fields are set before OnActivateTab runs, so code called from there sees the new active
    // tab.
    m_bActiveTab = index != -1;
    m_nActiveTab = index;
    if (m_bActiveTab) {
        SetSelectedState(GetTabRecord(index), true);
        OnActivateTab(index);
        InvalidateTab(index);
        ScrollToTab(index);
    }
    RecalcLayout();
}

void CCtrlTabs::ActivateTab(int index)
{
    SetActiveTab(index);
    // Sent even when the tab was active already and SetActiveTab did nothing. The last argument is
    // 0 here and 1 in ActivateTabByUser, which lets the owner tell the two apart.
    Notify(WM_APP_TAB_SELECTED, static_cast<WPARAM>(m_bActiveTab ? m_nActiveTab : -1), 0);
}

void CCtrlTabs::ActivateTabByUser(int index)
{
    SetActiveTab(index);
    Notify(WM_APP_TAB_SELECTED, static_cast<WPARAM>(m_bActiveTab ? m_nActiveTab : -1), 1);
}

void CCtrlTabs::SelectTab(int index)
{
    SetTabSelected(index, !GetTab(index).m_bSelected, true);
}

int CCtrlTabs::FirstSelected() const
{
    for (int index = 0; index < GetTabCount(); ++index)
        if (GetTab(index).m_bSelected)
            return index;
    return -1;
}

// Selects or deselects one tab without touching the others, so several may be selected at once.
// The active tab follows: the first one selected becomes active, and when the active one is
// deselected the lowest selected index takes over.
void CCtrlTabs::SetTabSelected(int index, bool selected, bool notify)
{
    SetSelectedState(GetTabRecord(index), selected);
    if (selected && !m_bActiveTab) {
        m_bActiveTab = TRUE;
        m_nActiveTab = index;
    } else if (!selected && m_bActiveTab && m_nActiveTab == index) {
        // The tab's own flag is already cleared, so the search cannot return the same tab.
        m_nActiveTab = FirstSelected();
        m_bActiveTab = m_nActiveTab != -1;
    }
    InvalidateTab(index);
    if (!notify)
        return;
    // The message names a tab that is selected afterwards. With 1 and 3 selected and 1 active,
    // deselecting 1 reports 3. Only when nothing is left selected does the owner get the
    // none-selected message, with the tab just deselected.
    if (selected)
        Notify(WM_APP_TAB_SELECTED, static_cast<WPARAM>(index), Handle());
    else if (m_bActiveTab)
        Notify(WM_APP_TAB_SELECTED, static_cast<WPARAM>(m_nActiveTab), Handle());
    else if (const int first = FirstSelected(); first != -1)
        Notify(WM_APP_TAB_SELECTED, static_cast<WPARAM>(first), Handle());
    else
        Notify(WM_APP_TABS_NONE_SELECTED, static_cast<WPARAM>(index), Handle());
}

int CCtrlTabs::SetTabSelectedByData(void* data, bool selected, bool notify)
{
    const int index = FindTabByData(data);
    if (index != -1)
        SetTabSelected(index, selected, notify);
    return index;
}

// Looks to the left first, then to the right: from tab 2 of five the order is 1, 0, 3, 4. If no
// other tab is visible, the active tab stays as it is and nothing is sent.
void CCtrlTabs::ActivateNearestVisible(int index)
{
    for (int before = index - 1; before >= 0; --before)
        if (GetTabRecord(before).m_bVisible) {
            ActivateTab(before);
            return;
        }
    for (int after = index + 1; after < GetTabCount(); ++after)
        if (GetTabRecord(after).m_bVisible) {
            ActivateTab(after);
            return;
        }
}

void CCtrlTabs::HideTab(int index, bool hide)
{
    if (index == -1)
        return;
    CCtrlTabsTab& tab = GetTabRecord(index);
    // Read before the visible flag changes; afterwards it could not be told whether the tab had
    // been on show.
    const bool wasShown = tab.m_bSelected && tab.m_bVisible;
    tab.m_bVisible = !hide;
    if (hide) {
        // A marked tab is selected on its own, so hiding it deselects just that tab. An unmarked
        // active tab passes its place to a neighbour instead. Showing a tab again restores neither
        // state.
        if (IsTabMarked(index)) {
            if (wasShown)
                SetTabSelected(index, false, true);
        } else if (m_bActiveTab && m_nActiveTab == index) {
            ActivateNearestVisible(index);
        }
    }
    RecalcLayout();
}

int CCtrlTabs::HideTabByData(void* data, bool hide)
{
    const int index = FindTabByData(data);
    if (index != -1)
        HideTab(index, hide);
    return index;
}

void CCtrlTabs::DisableTab(int index, bool disable)
{
    if (index == -1)
        return;
    GetTabRecord(index).m_bDisabled = disable;
    if (disable && m_bActiveTab && m_nActiveTab == index && !IsTabMarked(index))
        ActivateNearestVisible(index);
    InvalidateTab(index);
}

// Tells about the tab's own flag, not whether it is scrolled out of sight. An index out of range
// gives false, so the -1 of a failed FindTabByData may be passed on.
bool CCtrlTabs::IsTabVisible(int index) const
{
    return index >= 0 && index < GetTabCount() && GetTabRecord(index).m_bVisible;
}

bool CCtrlTabs::IsTabShown(int index) const
{
    return IsTabVisible(index) && GetTab(index).m_bSelected;
}

bool CCtrlTabs::IsTabShownByData(void* data) const
{
    return IsTabShown(FindTabByData(data));
}

int CCtrlTabs::GetVisibleTabCount() const
{
    int visible = 0;
    for (int index = 0; index < GetTabCount(); ++index)
        visible += GetTabRecord(index).m_bVisible ? 1 : 0;
    return visible;
}

int CCtrlTabs::GetLastVisibleTab() const
{
    for (int index = GetTabCount() - 1; index >= 0; --index)
        if (GetTabRecord(index).m_bVisible)
            return index;
    return -1;
}

void* CCtrlTabs::GetTabData(int index) const
{
    return GetTab(index).m_pData;
}

void CCtrlTabs::SetTabData(int index, void* data)
{
    GetTab(index).m_pData = data;
}

// Compares pointers only. If two tabs carry the same data the lower index wins, and null finds the
// first tab without data.
int CCtrlTabs::FindTabByData(void* data) const
{
    for (int index = 0; index < GetTabCount(); ++index)
        if (GetTab(index).m_pData == data)
            return index;
    return -1;
}

CString CCtrlTabs::GetTabLabel(int index) const
{
    return index >= 0 && index < GetTabCount() ? GetTab(index).m_strLabel : CString();
}

CString CCtrlTabs::GetTabLabelByData(void* data) const
{
    return GetTabLabel(FindTabByData(data));
}

void CCtrlTabs::SetTabLabel(int index, const CDataStringID& label, const CDataStringID& tip)
{
    CCtrlTabsTab& tab = GetTabRecord(index);
    tab.m_label = label;
    // Only plain text is shortened. A label with a source is stored whole, since CalcTabWidth
    // reads its text again later.
    if (label.HasNoSource())
        tab.m_label.SetText(ShortenLabel(label.GetText()));
    if (!(tip == CDataStringID()))
        SetTabTip(index, tip);
    const CString text = tab.m_label.GetText();
    RenameTab(index, text);
    tab.m_button.SetText(tab.m_label);
    if (tab.IsNewTab()) {
        const CGrfxImage& icon = tab.m_button.m_image;
        tab.m_button.SetImage(CGrfxImage(icon.GetImageList(), 0, icon.GetSizeClass()));
    }
    UpdateLayout();
    Invalidate();
}

void CCtrlTabs::SetTabTip(int index, const CDataStringID& tip)
{
    GetTabRecord(index).m_tip = tip;
    // The tool id is the index plus one, so that the first tab does not use id 0.
    m_tip.AddTool(this, index + 1, tip, kNoPlace);
}

// A marked tab is toggled on its own by ClickTab and keeps its selection when another tab is
// clicked into place. The mark belongs to the record, not the index, so it survives insertions and
// removals before the tab.
void CCtrlTabs::MarkTab(int index)
{
    m_markedTabs.SetAt(&GetTabRecord(index), reinterpret_cast<void*>(1));
    // Only the active state is dropped; the tab's selected flag stays as it was.
    if (m_bActiveTab && m_nActiveTab == index) {
        m_bActiveTab = FALSE;
        m_nActiveTab = -1;
    }
}

bool CCtrlTabs::IsTabMarked(int index) const
{
    void* value = nullptr;
    return m_markedTabs.Lookup(&GetTabRecord(index), value);
}

void CCtrlTabs::StartTabAnimation(int index, const CGrfxImage& frames)
{
    // One timer serves all animated tabs. This must be read before the flag below is set, or the
    // timer would never be started.
    const bool wasAnimating = IsAnyTabAnimating();
    CCtrlTabsTab& tab = GetTabRecord(index);
    tab.m_bAnimating = true;
    tab.m_button.SetImage(frames);
    RecalcLayout();
    Invalidate();
    UpdateWindow();
    if (!wasAnimating)
        SetTimer(kAnimationTimer, kAnimationPeriod, nullptr);
}

// The timer goes only with the last animated tab. The icon is cleared, not set back to the one
// from before the animation.
void CCtrlTabs::StopTabAnimation(int index)
{
    CCtrlTabsTab& tab = GetTabRecord(index);
    tab.m_bAnimating = false;
    tab.m_button.SetImage(CGrfxImage());
    if (!IsAnyTabAnimating())
        KillTimer(kAnimationTimer);
    Invalidate();
}

bool CCtrlTabs::IsAnyTabAnimating() const
{
    for (int index = 0; index < GetTabCount(); ++index)
        if (GetTabRecord(index).m_bAnimating)
            return true;
    return false;
}

void CCtrlTabs::OnTimer(UINT_PTR id)
{
    if (id != kAnimationTimer)
        return;
    // A tick that finds the strip hidden ends all animations for good; they do not resume when it
    // is shown again.
    if (IsWindowVisible() && IsAnyTabAnimating()) {
        for (int index = 0; index < GetTabCount(); ++index) {
            CCtrlTabsTab& tab = GetTabRecord(index);
            const CGrfxImage& icon = tab.m_button.m_image;
            if (!tab.m_bAnimating || icon.GetImageList() == nullptr)
                continue;
            // At least 1, so an empty image list cannot cause a division by zero below. With three
            // frames, index 2 is followed by (2 + 1) % 3 = 0.
            const int frames = std::max(icon.GetImageList()->count, 1);
            tab.m_button.SetImage(CGrfxImage(icon.GetImageList(), (icon.GetIndex() + 1) % frames, icon.GetSizeClass()));
        }
        Invalidate();
        UpdateWindow();
        return;
    }
    for (int index = 0; index < GetTabCount(); ++index)
        if (GetTabRecord(index).m_bAnimating)
            StopTabAnimation(index);
    KillTimer(kAnimationTimer);
}

void CCtrlTabs::Notify(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Sent, not posted: the owner has finished handling the change before the caller goes on.
    if (CWnd* const owner = GetOwner())
        owner->SendMessage(message, wParam, lParam);
}

// Geometry.

void CCtrlTabs::GetButtonAreas(RECT* left, RECT* right) const
{
    CRect client;
    GetClientRect(&client);
    // The groups take only the room of their present buttons: three bits set in the right group
    // give three button widths.
    const int rightWidth = kButtonWidth * std::popcount(m_dwButtons & kRightGroup);
    const int leftWidth = kButtonWidth * std::popcount(m_dwButtons & kLeftGroup);
    // Mirrored, the groups change sides.
    if (m_bRightToLeft) {
        *right = CRect(client.left, client.top, client.left + rightWidth, client.bottom);
        *left = CRect(client.right - leftWidth, client.top, client.right, client.bottom);
    } else {
        *left = CRect(client.left, client.top, client.left + leftWidth, client.bottom);
        *right = CRect(client.right - rightWidth, client.top, client.right, client.bottom);
    }
}

void CCtrlTabs::GetLeftButtonArea(RECT* rect) const
{
    RECT right;
    GetButtonAreas(rect, &right);
}

void CCtrlTabs::GetRightButtonArea(RECT* rect) const
{
    RECT left;
    GetButtonAreas(&left, rect);
}

// What lies between the two button groups. If the window is narrower than both groups together,
// left ends up beyond right and no point is inside.
void CCtrlTabs::CalcTabArea(RECT* rect) const
{
    CRect left;
    CRect right;
    GetButtonAreas(&left, &right);
    GetClientRect(rect);
    if (m_bRightToLeft) {
        rect->left = right.right;
        rect->right = left.left;
    } else {
        rect->left = left.right;
        rect->right = right.left;
    }
}

void CCtrlTabs::GetButtonRect(DWORD bit, RECT* rect) const
{
    const DWORD group = (bit & kRightGroup) != 0 ? kRightGroup : kLeftGroup;
    CRect left;
    CRect right;
    GetButtonAreas(&left, &right);
    const CRect& area = group == kRightGroup ? right : left;
    // Its place among the present buttons of its group before it.
    const int place = std::popcount(m_dwButtons & group & (bit - 1));
    const int x = m_bRightToLeft ? area.right - kButtonWidth * (place + 1) : area.left + kButtonWidth * place;
    *rect = CRect(x, area.top, x + kButtonWidth, area.bottom);
}

// Disabled buttons are found too; PressButton is where the enabled state is checked. 0 means no
// button.
DWORD CCtrlTabs::ButtonFromPoint(CPoint point) const
{
    for (const DWORD group : {kRightGroup, kLeftGroup})
        for (const StripButton& button : kStripButtons) {
            if ((button.bit & group & m_dwButtons) == 0)
                continue;
            CRect rect;
            GetButtonRect(button.bit, &rect);
            if (rect.PtInRect(point))
                return button.bit;
        }
    return 0;
}

bool CCtrlTabs::IsButtonEnabled(DWORD bit) const
{
    return (m_dwButtons & bit) != 0 && (m_dwDisabledButtons & bit) == 0;
}

// Changes the state without repainting; EnableButton adds the repaint.
void CCtrlTabs::ModifyTabStyle(DWORD bits, bool enable)
{
    if (enable)
        m_dwDisabledButtons &= ~bits;
    else
        m_dwDisabledButtons |= bits;
}

void CCtrlTabs::GetTabCorners(int index, POINT corners[4]) const
{
    // A hidden tab leaves with four zero points, which callers turn into an empty rectangle.
    std::fill(corners, corners + 4, POINT{0, 0});
    if (!GetTabRecord(index).m_bVisible)
        return;
    int x = RowStart();
    for (int before = 0; before < index; ++before)
        if (GetTabRecord(before).m_bVisible)
            x += GetTab(before).m_nWidth;
    MakeCorners(x, GetTab(index).m_nWidth, corners);
}

int CCtrlTabs::RowStart() const
{
    CRect client;
    GetClientRect(&client);
    CRect area;
    CalcTabArea(&area);
    // Mirrored, the distance is measured from the right edge of the tab area, where MakeCorners
    // applies it, so no left margin is added here. The scroll offset is zero or negative after
    // UpdateLayout.
    return (m_bRightToLeft ? 0 : area.left - client.left) + m_nScrollOffset;
}

// Gives the corners as top left, bottom left, bottom right, top right, so that 0 and 2 lie on a
// diagonal from which callers build the box.
void CCtrlTabs::MakeCorners(int x, int width, POINT corners[4]) const
{
    CRect area;
    CalcTabArea(&area);
    POINT made[4] = {{x, area.top}, {x, area.bottom - 1}, {x + width, area.bottom - 1}, {x + width, area.top}};
    if (m_bRightToLeft) {
        // With the area ending at 300, a tab at x 0 of width 80 lands on 300 and 220. Reversing
        // the order puts the left corners first again.
        for (POINT& corner : made)
            corner.x = area.right - corner.x;
        std::reverse(std::begin(made), std::end(made));
    }
    // Flips top and bottom: in an area from 0 to 24 the y values 0 and 23 become 24 and 1. Boxes
    // made from these corners must therefore be normalized.
    if (m_bUpright)
        for (POINT& corner : made)
            corner.y = area.bottom - corner.y;
    std::copy(std::begin(made), std::end(made), corners);
}

// Walks the row once with a running x, instead of adding up all earlier widths for each tab.
// Hidden tabs keep an empty box, so indices still match and no point hits them.
std::vector<CRect> CCtrlTabs::TabBoxes() const
{
    std::vector<CRect> boxes(static_cast<size_t>(GetTabCount()));
    int x = RowStart();
    for (int index = 0; index < GetTabCount(); ++index) {
        if (!GetTabRecord(index).m_bVisible)
            continue;
        POINT corners[4];
        MakeCorners(x, GetTab(index).m_nWidth, corners);
        CRect& box = boxes[static_cast<size_t>(index)];
        box.SetRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
        box.NormalizeRect();
        // A pixel to spare for the outline region's edges.
        box.InflateRect(1, 1);
        x += GetTab(index).m_nWidth;
    }
    return boxes;
}

// Only the part inside the tab area counts; a tab scrolled out completely gives an empty
// rectangle.
CRect CCtrlTabs::GetTabRect(int index) const
{
    CRgn region;
    GetTabRegion(index, region);
    return RegionBox(region);
}

CRect CCtrlTabs::GetTabScreenRect(int index) const
{
    CRect rect = GetTabRect(index);
    ClientToScreen(&rect);
    return rect;
}

CRect CCtrlTabs::CornerRect(int index) const
{
    POINT corners[4];
    GetTabCorners(index, corners);
    CRect rect(corners[0], corners[2]);
    rect.NormalizeRect();
    return rect;
}

// Makes the full outline, not clipped to the tab area, so that the overflow can be measured from
// it. The region is emptied first, which lets callers pass the same one again after scrolling.
void CCtrlTabs::CreateTabShape(int index, CRgn& region) const
{
    region.DeleteObject();
    if (!GetTabRecord(index).m_bVisible) {
        // Hidden tabs still get a valid, empty region, since callers combine it and ask for its
        // box.
        region.CreateRectRgn(0, 0, 0, 0);
        return;
    }
    const CRect rect = CornerRect(index);
    Gdiplus::GraphicsPath path;
    CGrfxDC::AddTabPath(&path, rect.left, rect.top, rect.Width(), rect.Height(), m_bUpright ? 2 : 4);
    const Gdiplus::Region shape(&path);
    // GetHRGN creates a new handle, which the CRgn owns from here and deletes.
    region.Attach(shape.GetHRGN(nullptr));
}

void CCtrlTabs::GetTabRegion(int index, CRgn& region) const
{
    CreateTabShape(index, region);
    CRect area;
    CalcTabArea(&area);
    CRgn within;
    within.CreateRectRgnIndirect(&area);
    region.CombineRgn(&region, &within, RGN_AND);
}

bool CCtrlTabs::IsPointInTab(int index, CPoint point) const
{
    CRgn region;
    GetTabRegion(index, region);
    return region.PtInRegion(point.x, point.y) != FALSE;
}

int CCtrlTabs::TabFromPoint(CPoint point) const
{
    CRect area;
    CalcTabArea(&area);
    // Tabs scrolled beneath the button groups cannot be hit there.
    if (!area.PtInRect(point))
        return -1;
    // Only a tab whose box holds the point can hold it: the outline is made for those alone.
    const std::vector<CRect> boxes = TabBoxes();
    for (int index = 0; index < GetTabCount(); ++index)
        if (boxes[static_cast<size_t>(index)].PtInRect(point) && IsPointInTab(index, point))
            return index;
    return -1;
}

int CCtrlTabs::GetTabWidth(int index) const
{
    return GetTab(index).m_nWidth;
}

int CCtrlTabs::GetTotalTabWidth() const
{
    int total = 2;
    for (int index = 0; index < GetTabCount(); ++index)
        if (GetTabRecord(index).m_bVisible)
            total += GetTab(index).m_nWidth;
    return total;
}

int CCtrlTabs::GetTabButtonHeight(int index) const
{
    return GetTabRecord(index).m_button.CalcSize(kUnmeasured, kUnmeasured).cy + 2;
}

int CCtrlTabs::GetMaxTabButtonHeight() const
{
    int height = kMinButtonTabHeight;
    for (int index = 0; index < GetTabCount(); ++index)
        height = std::max(height, GetTabButtonHeight(index));
    return height;
}

// Measures one tab and stores the width in its record. In fit mode the result depends on the tab
// area and on the other tabs, so it goes stale when either changes.
int CCtrlTabs::CalcTabWidth(int index)
{
    CCtrlTabsTab& tab = GetTabRecord(index);
    // The text behind such a label can change, for instance with the language, so it is compared
    // with the painter's text before measuring.
    if (!tab.m_label.HasNoSource()) {
        const CString text = tab.m_label.GetText();
        if (!text.IsEmpty() && text != tab.m_button.GetText())
            tab.m_button.SetText(tab.m_label);
    }
    CRect area;
    CalcTabArea(&area);
    if (m_bButtonTabs) {
        int total = 0;
        int withText = 0;
        int fixed = 0;
        if (m_bFitToWidth)
            for (int other = 0; other < GetTabCount(); ++other) {
                CGrfxButton& painter = GetTabRecord(other).m_button;
                total += painter.CalcSize(kUnmeasured, kUnmeasured).cx + kButtonTabPadding;
                if (!painter.GetText().IsEmpty()) {
                    ++withText;
                    total += 10;
                } else {
                    fixed += painter.m_image.GetSize().cx;
                }
            }
        const bool hasText = !tab.m_button.GetText().IsEmpty();
        // When the natural widths do not fit, tabs with text share what the icon-only tabs leave:
        // in an area of 300 with 40 of fixed width, four text tabs get (300 - 40) / 4 = 65 each.
        // Icon-only tabs keep their natural width.
        if (m_bFitToWidth && area.Width() < total && withText > 0 && hasText)
            tab.m_nWidth = std::max(0, (area.Width() - fixed) / withText);
        else
            tab.m_nWidth = tab.m_button.CalcSize(kUnmeasured, kUnmeasured).cx + kButtonTabPadding
                + (hasText ? kButtonTabTextRoom : 0);
        return tab.m_nWidth;
    }
    CClientDC dc(this);
    int widest = 0;
    for (CFont& font : m_fonts) {
        CFont* const before = dc.SelectObject(&font);
        int width = static_cast<int>(dc.GetTextExtent(tab.m_strLabel).cx);
        dc.SelectObject(before);
        // The measured text is dropped for an equal share. In an area of 400 with four tabs this
        // is 100 + 5 - 20 - 1 = 84, and the slants added below make it 104.
        if (m_bFitToWidth)
            width = area.Width() / GetTabCount() + 5 - 2 * kSlant - 1;
        widest = std::max(widest, width);
    }
    tab.m_nWidth = widest + 2 * kSlant;
    if (HasIcon(tab.m_button.m_image))
        tab.m_nWidth += tab.m_button.m_image.GetSize().cx + kIconGap;
    return tab.m_nWidth;
}

// Measures the visible tabs again and, if captions may collapse, drops them from the last tab
// backwards until the row fits. Three tabs of 120 in an area of 300 need 360; if the last shrinks
// to 30 the total is 270 and the others keep theirs.
void CCtrlTabs::RecalcLayout()
{
    // Measuring needs a window for its device context, so without one, or without tabs, only the
    // scroll state and buttons are brought up to date.
    if (GetTabCount() == 0 || m_hWnd == nullptr) {
        UpdateLayout();
        return;
    }
    CRect area;
    CalcTabArea(&area);
    const int passes = m_bCollapseLabels ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        int total = 0;
        for (int index = 0; index < GetTabCount(); ++index) {
            CCtrlTabsTab& tab = GetTabRecord(index);
            if (!tab.m_bVisible)
                continue;
            // Only the first pass brings captions back; in the second this would undo the
            // collapse. The second pass measures once more, as dropping one caption can change the
            // widths of other tabs in fit mode.
            if (pass == 0)
                tab.m_button.m_showCaption = true;
            total += CalcTabWidth(index);
        }
        if (!m_bCollapseLabels || area.Width() >= total)
            break;
        for (int index = GetTabCount() - 1; index >= 0 && total > area.Width(); --index) {
            CCtrlTabsTab& tab = GetTabRecord(index);
            if (!tab.m_bVisible)
                continue;
            total -= tab.m_nWidth;
            tab.m_button.m_showCaption = false;
            total += CalcTabWidth(index);
        }
    }
    UpdateLayout();
    Invalidate();
}

// Needs at least one visible tab, which UpdateLayout checks first. The unclipped shape is used,
// because a clipped one would never reach beyond the area.
CRect CCtrlTabs::LastVisibleBox() const
{
    CRgn shape;
    CreateTabShape(GetLastVisibleTab(), shape);
    return RegionBox(shape);
}

void CCtrlTabs::EnableButton(DWORD bit, bool enable)
{
    // Buttons not on the strip and states already set are left alone, so repeated layouts cause no
    // repainting.
    if ((m_dwButtons & bit) == 0 || IsButtonEnabled(bit) == enable)
        return;
    ModifyTabStyle(bit, enable);
    if (m_hWnd != nullptr)
        InvalidateButton(bit, FALSE);
}

// Keeps the scroll offset between minOffset and 0 and sets the scroll buttons to match. It must
// run after any change of widths, window size or offset.
void CCtrlTabs::UpdateLayout()
{
    int minOffset = 0;
    if (m_hWnd != nullptr && GetLastVisibleTab() != -1) {
        CRect area;
        CalcTabArea(&area);
        const CRect box = LastVisibleBox();
        // The present offset cancels out. With the area ending at 300 and the last tab at 420,
        // offset 0 gives -120; scrolled by -40 the tab ends at 380 and the result is again -120.
        minOffset = m_nScrollOffset + (m_bRightToLeft ? box.left - area.left : area.right - box.right);
    }
    if (m_bAvailabilityButton)
        m_dwButtons |= kAvailability;
    else
        m_dwButtons &= ~kAvailability;
    m_dwDisabledButtons &= ~kReenabledButtons;
    if (m_nScrollOffset >= 0) {
        m_nScrollOffset = 0;
        EnableButton(kScrollLeft, false);
    } else {
        EnableButton(kScrollLeft, true);
    }
    if (minOffset >= m_nScrollOffset) {
        // A positive minOffset means the row is shorter than the area, and the offset then becomes
        // 0, not a gap at the start.
        m_nScrollOffset = std::min(minOffset, 0);
        EnableButton(kScrollRight, false);
    } else {
        EnableButton(kScrollRight, true);
    }
}

void CCtrlTabs::ScrollToTab(int index)
{
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CRect area;
    CalcTabArea(&area);
    CRgn shape;
    CreateTabShape(index, shape);
    CRect box = RegionBox(shape);
    // The margin leaves a piece of the neighbouring tab in sight, and is given up when the tab
    // nearly fills the area.
    const int margin = box.Width() + kScrollMargin < area.Width() ? kScrollMargin : 0;
    // In an area from 0 to 300, a tab from 290 to 370 moves the offset by 300 - 370 - 20 = -90 and
    // then lies at 200 to 280.
    if (box.right > area.right)
        m_nScrollOffset += area.right - box.right - margin;
    // The shape contains the scroll offset, so it is made again before the left edge is tested.
    // That test comes last, so a tab wider than the area shows its beginning.
    CreateTabShape(index, shape);
    box = RegionBox(shape);
    if (box.left < area.left)
        m_nScrollOffset += area.left + margin - box.left;
    UpdateLayout();
    Invalidate();
    UpdateWindow();
}

void CCtrlTabs::InvalidateTab(int index)
{
    if (m_hWnd == nullptr)
        return;
    CRect rect = CornerRect(index);
    rect.InflateRect(2, 0);
    InvalidateRect(&rect, TRUE);
}

// Mouse.

void CCtrlTabs::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    m_nPressedButton = ButtonFromPoint(point);
    if (m_nPressedButton != 0) {
        InvalidateButton(m_nPressedButton, FALSE);
        // Scrolling acts while the mouse is held, so it starts here and returns once the button is
        // released. The other buttons wait for OnLButtonUp.
        if ((m_nPressedButton & (kScrollLeft | kScrollRight)) != 0)
            PressButton(m_nPressedButton);
        return;
    }
    const int index = TabFromPoint(point);
    if (index != -1 && !GetTabRecord(index).m_bDisabled)
        ClickTab(index, (flags & MK_CONTROL) != 0);
}

void CCtrlTabs::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second press of a quick pair arrives as a double click; handled as a press, it is not
    // lost for buttons clicked rapidly.
    OnLButtonDown(flags, point);
}

void CCtrlTabs::OnLButtonUp(UINT, CPoint)
{
    const DWORD pressed = m_nPressedButton;
    m_nPressedButton = 0;
    // Leaves when no button was pressed, when it has gone from the strip since, or when it was a
    // scroll button, whose work was done on the press.
    if ((pressed & m_dwButtons) == 0 || (pressed & (kScrollLeft | kScrollRight)) != 0)
        return;
    InvalidateButton(pressed, FALSE);
    // Paints the released button now, before the parent handles the message, which can take a
    // while.
    UpdateWindow();
    PressButton(pressed);
}

void CCtrlTabs::PressButton(DWORD bit)
{
    const StripButton* const button = FindStripButton(bit);
    if (button == nullptr || !IsButtonEnabled(bit))
        return;
    if (bit == kScrollLeft || bit == kScrollRight) {
        RunScrollLoop(bit == kScrollLeft ? kScrollStep : -kScrollStep);
        return;
    }
    if (bit == kLock) {
        // Toggled before the message goes out, so the parent finds the new state if it asks for
        // it.
        m_bLocked = !m_bLocked;
        CRect left;
        CRect right;
        GetButtonAreas(&left, &right);
        InvalidateRect(&left, FALSE);
        InvalidateRect(&right, FALSE);
        UpdateWindow();
    }
    if (button->message == 0)
        return;
    // Full Screen passes the present state, which is not changed here.
    const WPARAM wParam = bit == kFullScreen ? static_cast<WPARAM>(m_bFullScreen) : button->wParam;
    // Kept as the last step, so no member is used after the parent has handled the message, for
    // instance Close.
    if (CWnd* const parent = GetParent())
        parent->SendMessage(button->message, wParam, Handle());
}

void CCtrlTabs::OnRButtonDown(UINT, CPoint point)
{
    if (!IsButtonEnabled(kClose))
        return;
    const int index = TabFromPoint(point);
    if (index == -1 || GetTabRecord(index).IsNewTab())
        return;
    // The close message carries no index, so the clicked tab has to be the active one before the
    // menu offers to close it.
    if (!m_bActiveTab || m_nActiveTab != index)
        ActivateTabByUser(index);
    CMenu menu;
    if (!menu.LoadMenu(kTabMenu))
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | (g_bRightToLeft ? TPM_RIGHTALIGN : 0);
    const UINT command = static_cast<UINT>(
        menu.GetSubMenu(0)->TrackPopupMenu(flags, screen.x, screen.y, CWnd::FromHandle(GetThreadMainWnd())));
    // The menu took the mouse while it was open, so the hot tab and button are worked out again
    // from the cursor's present place.
    RefreshHover();
    if (command == kCloseCommand)
        PressButton(kClose);
}

void CCtrlTabs::ScrollBy(int pixels)
{
    m_nScrollOffset += pixels;
    UpdateLayout();
    Invalidate();
    UpdateWindow();
}

// Scrolls once, then runs its own message loop that repeats the step until the left button is
// released. Other messages are still dispatched, so handlers can run in the middle of it.
void CCtrlTabs::RunScrollLoop(int pixels)
{
    if (GetVisibleTabCount() == 0)
        return;
    ScrollBy(pixels);
    // With the capture, the button release reaches this thread even when the mouse has left the
    // strip.
    SetCapture();
    SetTimer(kScrollTimer, kScrollTimerPeriod, nullptr);
    DWORD lastStep = MessageClock::Ticks();
    DWORD delay = kFirstScrollDelay;
    MSG message{};
    for (;;) {
        const BOOL got = ::GetMessage(&message, nullptr, 0, 0);
        if (got == 0) {
            // The thread's own loop still has to end.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1)
            break;
        if (message.message == WM_TIMER && message.hwnd == m_hWnd && message.wParam == kScrollTimer) {
            // The first repeat needs more than 200 ms, later ones more than 20. These timer
            // messages are consumed here and never reach OnTimer.
            if (MessageClock::Ticks() - lastStep > delay) {
                ScrollBy(pixels);
                lastStep = MessageClock::Ticks();
                delay = kNextScrollDelay;
            }
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
        // Checked after dispatching, so OnLButtonUp has already cleared the pressed button.
        if (message.message == WM_LBUTTONUP)
            break;
    }
    KillTimer(kScrollTimer);
    ::ReleaseCapture();
}

void CCtrlTabs::ClickTab(int index, bool control)
{
    // Toggles this tab alone and leaves the rest of the selection as it is.
    if ((control && m_bCtrlClickSelects) || IsTabMarked(index)) {
        SelectTab(index);
        return;
    }
    if (!m_bActiveTab || m_nActiveTab != index) {
        // Clears the selection except for marked tabs; the clicked one is included and gets
        // selected again by the activation that follows.
        for (int other = 0; other < GetTabCount(); ++other)
            if ((GetTab(other).m_bSelected || other == index) && !IsTabMarked(other)) {
                SetSelectedState(GetTabRecord(other), false);
                InvalidateTab(other);
            }
        ActivateTabByUser(index);
        return;
    }
    if (m_bClickDeactivates) {
        ActivateTabByUser(-1);
        return;
    }
    // A click on the active tab reduces a multiple selection to that tab. SetActiveTab then has
    // nothing to do, but the owner is still notified.
    for (int other = 0; other < GetTabCount(); ++other)
        if (other != index && GetTab(other).m_bSelected) {
            SetSelectedState(GetTabRecord(other), false);
            InvalidateTab(other);
        }
    ActivateTabByUser(index);
}

void CCtrlTabs::OnMouseMove(UINT, CPoint point)
{
    const int oldButton = m_nHotButton;
    const int oldTab = m_nHotTab;
    // No button is 0 while the mouse is over the strip and -1 after it has left, which is why the
    // tests below ask for values above 0.
    m_nHotButton = static_cast<int>(ButtonFromPoint(point));
    m_nHotTab = TabFromPoint(point);

    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    // The rectangle alone is not enough: another window may cover the strip at that place.
    const bool inside = window.PtInRect(cursor) && CWnd::WindowFromPoint(cursor) == this && IsWindowEnabled();
    if (inside) {
        // Taken from whoever held it, to be given back as the mouse leaves.
        if (GetCapture() != this) {
            m_pPrevCapture = GetCapture();
            SetCapture();
        }
    } else if (GetCapture() == this || m_nHotButton != -1 || m_nHotTab != -1) {
        if (GetCapture() == this) {
            if (m_pPrevCapture != nullptr)
                m_pPrevCapture->SetCapture();
            else
                ::ReleaseCapture();
            m_pPrevCapture = nullptr;
        }
        // Leaving the strip drops a pressed button, so releasing the mouse outside triggers
        // nothing.
        m_nPressedButton = 0;
        m_nHotButton = -1;
        m_nHotTab = -1;
    }

    if (m_nHotButton != oldButton) {
        if (oldButton > 0) {
            InvalidateButton(static_cast<DWORD>(oldButton), TRUE);
            // One number names both kinds of element: buttons are odd, twice the bit plus one, and
            // tabs even, twice the index. Bit 8 becomes 17 and tab 3 becomes 6; OnFadeStep undoes
            // this.
            Fade(static_cast<DWORD>(oldButton) * 2 + 1, false);
        }
        if (m_nHotButton > 0) {
            InvalidateButton(static_cast<DWORD>(m_nHotButton), TRUE);
            Fade(static_cast<DWORD>(m_nHotButton) * 2 + 1, true);
        }
    }
    if (m_nHotTab != oldTab) {
        if (oldTab != -1) {
            InvalidateHoverTab(oldTab);
            Fade(static_cast<DWORD>(oldTab) * 2, false);
        }
        if (m_nHotTab != -1) {
            InvalidateHoverTab(m_nHotTab);
            Fade(static_cast<DWORD>(m_nHotTab) * 2, true);
        }
    }
    UpdateWindow();
}

void CCtrlTabs::RefreshHover()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    OnMouseMove(0, cursor);
}

void CCtrlTabs::InvalidateButton(DWORD bit, BOOL erase)
{
    CRect rect;
    GetButtonRect(bit, &rect);
    InvalidateRect(&rect, erase);
}

void CCtrlTabs::InvalidateHoverTab(int index)
{
    // Under Wine the outline's antialiasing leaves traces beside the tab.
    if (RunningOnWine)
        Invalidate();
    else
        InvalidateTab(index);
}

void CCtrlTabs::Fade(DWORD element, bool in)
{
    // Without the thread no fade is started, and hover levels stay as they are.
    if (g_pFadeThread == nullptr)
        return;
    if (in)
        g_pFadeThread->StartFade(m_hWnd, element, false, 10, 10, kFadeStep);
    else
        g_pFadeThread->StartFade(m_hWnd, element, true, 0, 10, kFadeStep);
}

LRESULT CCtrlTabs::OnFadeStep(WPARAM element, LPARAM value)
{
    const DWORD id = static_cast<DWORD>(element);
    if ((id & 1) != 0) {
        const DWORD bit = id / 2;
        // The highlight slot is the position of the bit: element 17 gives bit 8 and slot 3. A bit
        // of 0 is sorted out first, as its count of trailing zeros would be 32.
        const int position = bit == 0 ? -1 : std::countr_zero(bit);
        if (position >= 0 && position < m_buttonHover.GetSize()) {
            m_buttonHover[position] = static_cast<int>(value);
            CRect left;
            CRect right;
            GetButtonAreas(&left, &right);
            InvalidateRect(&left, TRUE);
            InvalidateRect(&right, TRUE);
        }
    } else if (const int index = static_cast<int>(id / 2); index < GetTabCount()) {
        GetTabRecord(index).m_button.m_hoverLevel = static_cast<int>(value);
        InvalidateTab(index);
    }
    UpdateWindow();
    return 0;
}

int CCtrlTabs::ButtonHover(DWORD bit) const
{
    const int position = bit == 0 ? -1 : std::countr_zero(bit);
    // A button without a slot counts as not hovered.
    return position >= 0 && position < m_buttonHover.GetSize() ? m_buttonHover[position] : 0;
}

// Nothing is stored about holding the capture; OnMouseMove asks GetCapture each time.
void CCtrlTabs::OnCaptureChanged(CWnd*) {}

void CCtrlTabs::OnSize(UINT, int, int)
{
    // In these two modes the widths depend on the room, so they are measured again; otherwise a
    // new size only moves the limit of scrolling.
    if (m_bFitToWidth || m_bCollapseLabels)
        RecalcLayout();
    UpdateLayout();
    Invalidate();
    UpdateWindow();
}

BOOL CCtrlTabs::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased to avoid flicker, so painting has to cover the whole strip
    // itself.
    return TRUE;
}

LRESULT CCtrlTabs::OnLanguageChanged(WPARAM, LPARAM)
{
    // Nothing is renewed here; labels with a source take their new text the next time CalcTabWidth
    // runs.
    return 0;
}
