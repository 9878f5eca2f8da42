/*
 * Edits the cell records of one set of timetable options, or of the print sets, in the page's own
 * copy, m_cellOptions. Type buttons on the caption strip choose the object type whose record is
 * shown; the tree lists its choices and the sample grid below draws the result. Refill carries the
 * records into both the tree and the sample, and each change of type or source ends there. The
 * source is read in the constructor and in ReloadOptions and is not written here: the owner
 * fetches the edited records from the page.
 */
#include "options/dialog/OptPageContents.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/FontSizeOption.h"
#include "model/institution/ObjSchool.h"
#include "options/OptPrintSets.h"
#include "options/Opts.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "controls/menu/ContextMenu.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <array>

namespace {

// A type button: its command, the object type it shows, the phrase of its kind and, for the six
// resource kinds, the phrase of the kind's place in the institution's order.
struct TypeButton {
    UINT id;
    int objectType;
    UINT kindPhrase;
    UINT placePhrase;
};
constexpr std::array<TypeButton, 8> kTypeButtons{{{33740, -1, 3606, 0}, {29501, 5, 2576, 235}, {20405, 1, 2575, 231},
    {20406, 4, 3441, 234}, {20404, 0, 2577, 230}, {20401, 2, 2581, 232}, {20402, 3, 3843, 233}, {33592, 6, 3842, 0}}};
// Entries 1 to 6 are the resource kinds that CreateTypeButtons ranks. Their place in the table
// matters: a new entry put before or among them needs this constant and the size of the rank
// arrays looked at again.
constexpr std::size_t kFirstResource = 1;
constexpr int kLastPlace = 5;
constexpr UINT kPhraseTypeTip = 5636;
constexpr UINT kPhraseActivityTip = 5637;
constexpr int kCaptionHeight = 41;
constexpr int kLargeCaptionHeight = 49;
constexpr int kButtonInset = 2;
constexpr int kLeastButtonWidth = 40;
constexpr UINT kResetMenu = 289;
constexpr UINT kResetCommand = 5940;
constexpr int kTreeGap = 7;

}  // namespace

IMPLEMENT_DYNCREATE(COptPageContents, CCtrlBarSheetView)

BEGIN_MESSAGE_MAP(COptPageContents, CCtrlBarSheetView)
    ON_WM_SIZE()
    ON_NOTIFY(TREEN_UPDATED, COptPageContents::kTreeId, &COptPageContents::OnTreeCheck)
    ON_NOTIFY(TREEN_ITEMEDITED, COptPageContents::kTreeId, &COptPageContents::OnTreeEdited)
    ON_NOTIFY(TREEN_LINKCLICK, COptPageContents::kTreeId, &COptPageContents::OnTreeLink)
END_MESSAGE_MAP()

COptPageContents::COptPageContents()
    : COptPageContents(kScreen, nullptr)
{
}

// The options are kept as a pointer and read again on later reloads, so they must outlive the
// page. Taking the records here gives the page its source's settings even before it is first
// activated.
COptPageContents::COptPageContents(int context, COpts* options)
    : CCtrlBarSheetView(kTemplate)
    , m_context(context)
    , m_options(options)
    , m_rows(this, kTreeId)
    , m_positions(this, 0)
    , m_angles(this, 0)
    , m_colorEffects(this, 0)
    , m_wordWraps(this, 0)
{
    m_sampleTexts.SetOwnerId(static_cast<int>(kTemplate));
    if (const COptViewSettings* source = SourceRecords())
        m_cellOptions = *source;
}

COptPageContents::~COptPageContents() = default;

// Packs three values into one key: the property above bit 16, the kind in bits 8 to 15, the view
// key in the low byte. Property 3, kind 2 and view key -1 give 196608 + 512 + 255 = 197375. The
// kind must stay within 0 to 255, or it runs into the property's bits.
DWORD COptPageContents::RowKey(int propId, int kind, int viewKey)
{
    return static_cast<DWORD>(propId * 65536 + kind * 256 + (viewKey & 255));
}

// Null without options or, for print, without print sets; callers then keep the records they
// already hold.
const COptViewSettings* COptPageContents::SourceRecords() const
{
    if (m_options == nullptr)
        return nullptr;
    if (m_context != kScreen) {
        COptPrintSets* const sets = m_options->GetPrintSets();
        return sets != nullptr ? sets->GetCellOptions() : nullptr;
    }
    return &m_options->GetActiveView(COptView::kTypeTimetable)->m_viewSettings;
}

// Replaces the page's records, so edits not yet committed are lost; COptDlg commits before it
// calls this. Clearing both flags keeps the next OnSetActive from loading again.
void COptPageContents::ReloadOptions()
{
    m_firstActivation = false;
    m_reloadPending = false;
    if (const COptViewSettings* source = SourceRecords())
        m_cellOptions = *source;
    Refill();
}

int COptPageContents::OnSetActive()
{
    const int type = TargetObjectType();
    if (type >= COptViewSettings::kFirstType && type <= COptViewSettings::kLastType && type != m_objectType) {
        // A type that shares the default record opens on the first type, where the record it uses
        // is edited.
        const bool shared = m_cellOptions.GetAt(type).m_switches.sameAsDefault != 0;
        // On the first activation the refill is left out, because ReloadOptions below fills the
        // page anyway.
        SelectObjectType(shared ? COptViewSettings::kFirstType : type, !m_firstActivation);
    }
    if (m_firstActivation || m_reloadPending)
        ReloadOptions();
    return 1;
}

// Falls back to the type already selected when there is no view or print set to ask, and
// OnSetActive then changes nothing.
int COptPageContents::TargetObjectType() const
{
    if (m_context != kScreen) {
        const COptPrintSets* const sets = m_options != nullptr ? m_options->GetPrintSets() : nullptr;
        return sets != nullptr ? sets->GetFirstObjectType() : m_objectType;
    }
    CVantorAppThread* const thread = GetCurrentVantorAppThread();
    const CVantorThreadView* const view = thread != nullptr ? thread->GetView() : nullptr;
    return view != nullptr ? view->GetBrowseObjectType() : m_objectType;
}

// The strip comes first because the panes are placed below its measured height, and the first fill
// comes last, when both the tree and the sample can take it.
void COptPageContents::OnInitialUpdate()
{
    CCtrlBarSheetView::OnInitialUpdate();
    CRect client;
    GetClientRect(&client);
    const int height = IsFontSizeNormal() ? kCaptionHeight : kLargeCaptionHeight;
    if (!m_caption.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), height), this, kCaptionId))
        return;
    CreateTypeButtons();
    m_resize.AddDlgItem(kCaptionId, 0, 0, 100, 0);
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(), this, kTreeId))
        return;
    m_tree.SetDataTree(&m_rows, true, true, true);
    m_sample = MakeOptContentsSample(*this);
    if (m_sample != nullptr && !m_sample->Create(this, CRect(), kSampleId))
        m_sample.reset();
    LayOutPanes(client.Width(), client.Height());
    Refill();
}

void COptPageContents::OnSize(UINT type, int cx, int cy)
{
    CCtrlBarSheetView::OnSize(type, cx, cy);
    LayOutPanes(cx, cy);
}

// The sample keeps its height at the bottom; the tree takes what is left between it and the strip.
void COptPageContents::LayOutPanes(int cx, int cy)
{
    // Size messages can arrive before the controls exist; OnInitialUpdate lays the panes out
    // itself once they do.
    if (m_tree.GetSafeHwnd() == nullptr || m_caption.GetSafeHwnd() == nullptr)
        return;
    CRect strip;
    m_caption.GetWindowRect(&strip);
    const int top = strip.Height();
    // In a page too low for both, the sample's top stops at the strip's lower edge: the tree
    // shrinks to nothing and the sample gets what remains.
    const int sampleTop = std::max(cy - (m_sample != nullptr ? kSampleHeight : 0), top);
    m_tree.MoveWindow(0, top, cx, sampleTop - top);
    if (CWnd* const sample = m_sample != nullptr ? m_sample->GetWindow() : nullptr)
        sample->MoveWindow(0, sampleTop, cx, std::max(cy - sampleTop, 0));
}

// Asks for enough height to show every row now open, plus strip and sample. COptDlg derives its
// least window size from this; until the tree exists the base class's size stands.
void COptPageContents::GetPageSize(SIZE& size)
{
    CCtrlBarSheetView::GetPageSize(size);
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    CRect strip;
    m_caption.GetWindowRect(&strip);
    int shown = 0;
    for (const CDataTreeNode* node = m_rows.GetRoot()->GetFirstChild(); node != nullptr;
         node = node->GetNextShownNode(nullptr, true, true, true))
        ++shown;
    size.cx = std::max<LONG>(size.cx, m_tree.GetMaxItemWidth());
    const int sample = m_sample != nullptr ? kSampleHeight : 0;
    size.cy = std::max<LONG>(size.cy, m_tree.GetRowsHeight(shown) + sample + kTreeGap + strip.Height());
}

// Does nothing until the tree exists, so types and options may be set earlier. The former redraw
// state is put back instead of plain TRUE, so a caller that had turned drawing off keeps it off.
void COptPageContents::Refill()
{
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    const int redraw = m_tree.SetRedraw(FALSE);
    FillRows();
    m_tree.SetRedraw(redraw);
    m_tree.RefreshLayout();
    FillSample();
}

void COptPageContents::FillSample()
{
    if (m_sample == nullptr)
        return;
    // The formats are arranged before the record is fetched, so that the sample draws the arranged
    // state.
    ArrangeFormats();
    if (const COptCellSettings* const record = m_cellOptions.Get(m_objectType, false))
        m_sample->Fill(*record, m_sampleTexts);
}

// Works as a toggle: the rows behind the clicked cell open, or close if all of them were open
// already. Everything else is folded down to the three sections. Keys without a row are skipped,
// and if a section is missing the tree stays as it is.
void COptPageContents::OnSampleClicked(const std::vector<DWORD>& keys)
{
    const std::array<HTREEITEM, 3> sections = {FindRow(kRowScheduledCell, nullptr), FindRow(kRowTitleCell, nullptr),
        FindRow(kRowOptions, nullptr)};
    if (std::ranges::find(sections, nullptr) != sections.end())
        return;
    std::vector<HTREEITEM> found;
    for (const DWORD key : keys) {
        if (const auto row = m_rowsByKey.find(key); row != m_rowsByKey.end())
            found.push_back(row->second);
    }
    // Has to be read before ExpandAll folds the tree, after which no row would count as open.
    const bool allOpen =
        !found.empty() && std::ranges::all_of(found, [](HTREEITEM row) { return CCtrlTree::IsItemExpanded(row); });
    m_tree.ExpandAll(CCtrlTree::kCollapse);
    for (const HTREEITEM section : sections)
        m_tree.Expand(section, CCtrlTree::kExpand, false, false, false);
    for (const HTREEITEM row : found) {
        if (allOpen) {
            // The parents are opened in this case too, so the closed row itself stays in sight.
            m_tree.ExpandParents(row, false);
            m_tree.Expand(row, CCtrlTree::kCollapse, false, false, false);
        } else {
            m_tree.ExpandParents(row, false);
            m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
            m_tree.EnsureVisible(row, false);
        }
    }
    m_tree.RefreshLayout();
}

// Changes only the page's copy; the set gets it with the next commit. The last unticked entry is
// cleared here because SelectObjectType clears it only when the type changes, and here it stays
// the same.
void COptPageContents::ResetToDefaults()
{
    m_cellOptions.ResetToFactory();
    m_lastUnticked.reset();
    SelectObjectType(m_objectType);
}

void COptPageContents::CreateTypeButtons()
{
    CRect strip;
    m_caption.GetClientRect(&strip);
    // Buttons run from left to right: the first spans 2 to 42, and the next begins UiBarGap after
    // that.
    CRect rect(kButtonInset, kButtonInset, kButtonInset + kLeastButtonWidth, strip.bottom - kButtonInset);
    for (const TypeButton& button : kTypeButtons) {
        const UINT tip = button.objectType == 6 ? kPhraseActivityTip : kPhraseTypeTip;
        const CString text = GetPhrase(button.kindPhrase) + L"\r" + GetPhrase(tip);
        m_caption.AddButton(&rect, g_bRightToLeft, GetPhraseImage(button.kindPhrase, UiIconSizeClass), button.id, text,
            false);
        rect = CRect(rect.right + UiBarGap, rect.top, rect.right + UiBarGap + kLeastButtonWidth, rect.bottom);
    }

    std::array<UINT, 6> ids{};
    std::array<int, 6> ranks{};
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const TypeButton& button = kTypeButtons[kFirstResource + index];
        ids[index] = button.id;
        // The place comes from a phrase's number, so it is forced into 0 to 5; a 9 would count as
        // 5.
        ranks[index] = std::clamp(GetPhraseInt(button.placePhrase), 0, kLastPlace);
    }
    m_caption.ArrangeElements(ids, ranks);
    const CVantorDoc* const document = GetCurrentDoc();
    const CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    for (const TypeButton& button : kTypeButtons) {
        const int kind = GetKindFromPhrase(button.kindPhrase);
        // A button is hidden only when a school is there to ask and does not use the kind. Without
        // a school, or for a phrase that maps to no kind, it stays.
        m_caption.HideElement(button.id, school != nullptr && kind >= 0 && !school->IsKindUsed(kind), false);
    }
    m_caption.AddButton(&rect, g_bRightToLeft, GetPhraseImage(kSettingsButton, UiIconSizeClass), kSettingsButton,
        GetPhrase(kSettingsButton), false);
    m_caption.RecalcLayout();
    // No refill here: the tree is created only after the buttons, and OnInitialUpdate fills it at
    // its end.
    SelectObjectType(m_objectType, false);
}

// Ticks the button of the type and unticks the others. The last unticked entry belongs to the type
// being left, so it is dropped on a change.
void COptPageContents::SelectObjectType(int objectType, bool refill)
{
    if (objectType != m_objectType)
        m_lastUnticked.reset();
    m_objectType = objectType;
    for (const TypeButton& button : kTypeButtons) {
        if (CCtrlButton* const shown = m_caption.GetButton(button.id))
            shown->SetCheck(button.objectType == objectType ? 1 : 0, true, false);
    }
    if (refill)
        Refill();
}

BOOL COptPageContents::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == kSettingsButton) {
        CRect place;
        if (CCtrlButton* const settings = m_caption.GetButton(kSettingsButton))
            settings->GetWindowRect(&place);
        // The menu opens under the button, from its right edge in right-to-left layout, and its
        // choice is handled here from the return value. Closing it without a choice resets
        // nothing.
        if (TrackContextMenu(this, kResetMenu, g_bRightToLeft ? place.right : place.left, place.bottom, nullptr) ==
            kResetCommand)
            ResetToDefaults();
        return TRUE;
    }
    // Command ids that belong to no type button go on to the base class.
    const auto button = std::ranges::find(kTypeButtons, id, &TypeButton::id);
    if (button == kTypeButtons.end())
        return CCtrlBarSheetView::OnCommand(wParam, lParam);
    SelectObjectType(button->objectType);
    return TRUE;
}
