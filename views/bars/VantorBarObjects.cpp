/*
 * Puts a strip of tabs above the objects tree, each tab standing for one way to organise the rows.
 * UpdateOrganisations shows or hides the tabs to suit the tree's kind, and choosing a tab fills
 * the tree again. Browses from the timetable view are kept in two slots, m_shared1 and m_shared2,
 * each with its own tab, and GetSharedObjects gives out the objects of the active one. The
 * availability mode is separate from the tabs and adds updates of the tree's states after changes
 * of kind, document or selection.
 */
#include "views/bars/VantorBarObjects.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "views/bars/VantorBarObjectsTree.h"
#include "views/panes/VantorBarPaneForm.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <array>

namespace {

constexpr UINT kOrgAllPhrase = 5221;
constexpr UINT kOrgAllTipPhrase = 5673;
constexpr UINT kOrgKindTipPhrase = 5674;
constexpr UINT kOrgByPhrase = 3636;
constexpr UINT kOrgGroupsPhrase = 2501;
constexpr UINT kOrgSubjectsPhrase = 2500;
constexpr UINT kOrgByGroupsTipPhrase = 5670;
constexpr UINT kOrgStudentsBySubjectsTipPhrase = 5671;
constexpr UINT kOrgOthersBySubjectsTipPhrase = 5672;
constexpr UINT kOrgSharedTipPhrase = 5675;
constexpr UINT kOrgTermsPhrase = 3887;
constexpr UINT kOrgDaysPhrase = 3765;
constexpr UINT kOrgTimeScalePhrase = 3834;
constexpr UINT kOrgPeriodsPhrase = 2503;
// The persons' properties whose being enabled offers their arrangements: groups and subjects.
constexpr int kOrgTeacherGroupsProperty = 69;
constexpr int kOrgTeacherSubjectsProperty = 70;
constexpr int kOrgStudentGroupsProperty = 65;
constexpr int kOrgStudentSubjectsProperty = 67;

// The strip keeps a pointer per tab, so the number travels as one, widened through INT_PTR to
// pointer size. GetOrganisation reverses this. Tabs are found by this value and not by position.
void* OrganisationData(int organisation)
{
    return reinterpret_cast<void*>(static_cast<INT_PTR>(organisation));
}

CDataStringID ByLabel(UINT what)
{
    return CDataStringID(static_cast<int>(kOrgByPhrase), L" ", static_cast<int>(what));
}

// Whether the persons of the kind may be arranged under the holders of the other kind.
bool OffersArrangement(CObjSchool& school, int kind, int holderKind, int teacherProperty, int studentProperty)
{
    // Two things are needed: the school uses the holder kind, and the property linking the persons
    // to it is enabled. For groups, teachers are checked with 69 and students with 65; any kind
    // other than these two is refused.
    if (!school.IsKindUsed(holderKind) || (kind != kKindTeacher && kind != kKindStudent))
        return false;
    CObjs* const persons = school.GetObjs(kind);
    return persons != nullptr && persons->m_infos.IsEnabled(kind == kKindTeacher ? teacherProperty : studentProperty);
}

bool ShowsSharedTab(const CSchedBrowse& browse)
{
    // An empty slot has nothing to share, and a browse of activities gets no tab either.
    return !browse.m_objects.IsEmpty() && CVantorBarPaneForm::KindOfBrowse(browse) != kKindActivity;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorBarObjects, CWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarObjects::OnTabSelected)
    ON_MESSAGE(WM_APP_TABS_BUTTON_LAST, &CVantorBarObjects::OnAvailabilityButton)
END_MESSAGE_MAP()

CVantorBarObjects::CVantorBarObjects(CVantorView& view) : m_treeBar(std::make_unique<CVantorBarObjectsTree>(view)) {}

CVantorBarObjects::~CVantorBarObjects()
{
    // The tree bar's window goes before the bar it belongs to.
    if (m_treeBar->m_hWnd != nullptr)
        m_treeBar->DestroyWindow();
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CVantorBarObjects::Create(CWnd& parent, DWORD style)
{
    // The window starts with no size, and OnSize places the children later. WS_CLIPCHILDREN keeps
    // the bar from painting over them.
    if (CreateEx(0, nullptr, L"", style | WS_CLIPCHILDREN, 0, 0, 0, 0, parent.m_hWnd, nullptr) == FALSE)
        return false;
    CreateStrip();
    return m_treeBar->CreateInParent(*this);
}

void CVantorBarObjects::CreateStrip()
{
    m_strip.m_bScrollButtons = TRUE;
    m_strip.m_bAvailabilityButton = TRUE;
    m_strip.m_bCloseButton = FALSE;
    m_strip.m_bSplitButtons = FALSE;
    m_strip.m_bRightToLeft = g_bRightToLeft;
    // A strip that cannot be created does not stop the bar. This is why the other methods test its
    // window, and why GetOrganisation then answers kOrgAll.
    if (!m_strip.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kStripId))
        return;
    // The entries are indexed by organisation number, so they have to stay in the order of the
    // kOrg values. A tip is the label, a carriage return and a longer text. The last two are blank
    // because OnBrowseChanged labels the shared tabs once a browse arrives.
    const std::array<std::pair<CDataStringID, CDataStringID>, 5> tabs{{
        {CDataStringID(static_cast<int>(kOrgAllPhrase)),
         CDataStringID(static_cast<int>(kOrgAllPhrase), L"\r", static_cast<int>(kOrgAllTipPhrase))},
        {ByLabel(kOrgGroupsPhrase), CDataStringID(ByLabel(kOrgGroupsPhrase), L"\r", static_cast<int>(kOrgByGroupsTipPhrase))},
        {ByLabel(kOrgSubjectsPhrase),
         CDataStringID(ByLabel(kOrgSubjectsPhrase), L"\r", static_cast<int>(kOrgOthersBySubjectsTipPhrase))},
        {CDataStringID(), CDataStringID()},
        {CDataStringID(), CDataStringID()},
    }};
    for (int organisation = kOrgAll; organisation <= kOrgShared2; ++organisation) {
        const auto& [label, tip] = tabs[static_cast<size_t>(organisation)];
        m_strip.AddTab(label, CGrfxImage(), nullptr, nullptr, OrganisationData(organisation), tip);
    }
    // All but the first tab stay hidden until UpdateOrganisations knows which kind the tree shows.
    for (int organisation = kOrgByGroups; organisation <= kOrgShared2; ++organisation)
        m_strip.HideTabByData(OrganisationData(organisation), true);
    m_strip.SetActiveTab(m_strip.FindTabByData(OrganisationData(kOrgAll)));
}

void CVantorBarObjects::OnSize(UINT, int cx, int cy)
{
    if (m_treeBar->m_hWnd == nullptr)
        return;
    // With a strip 26 high in a bar 300 high, the strip covers 1 to 27 and the tree takes the
    // remaining 273. Sizes are held at zero or above for a bar smaller than its strip.
    const int strip = UiTextHeightPlus10;
    if (m_strip.m_hWnd != nullptr) {
        m_strip.MoveWindow(0, 1, std::max(0, cx - (g_bRightToLeft ? 3 : 1)), strip);
        m_strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    m_treeBar->MoveWindow(0, strip + 1, std::max(0, cx - (g_bRightToLeft ? 2 : 0)), std::max(0, cy - strip - 1));
}

int CVantorBarObjects::GetOrganisation() const
{
    int position = -1;
    // Without a strip or an active tab the plain list applies, so callers always get a usable
    // organisation.
    if (m_strip.m_hWnd == nullptr || !m_strip.GetActiveTab(position) || position < 0)
        return kOrgAll;
    return static_cast<int>(reinterpret_cast<INT_PTR>(m_strip.GetTabData(position)));
}

bool CVantorBarObjects::IsShownAndSelected(int organisation) const
{
    const int position = m_strip.m_hWnd != nullptr ? m_strip.FindTabByData(OrganisationData(organisation)) : -1;
    // Being active is not enough: a tab can be hidden by a change of kind while it is still the
    // selected one.
    return position != -1 && m_strip.IsTabVisible(position) && GetOrganisation() == organisation;
}

void CVantorBarObjects::UpdateActiveFlags()
{
    // The flags are copies of the strip's state, so they have to be renewed after each change of
    // the active tab or of a tab's visibility.
    m_byGroupsActive = IsShownAndSelected(kOrgByGroups);
    m_bySubjectsActive = IsShownAndSelected(kOrgBySubjects);
}

const CDataObjs* CVantorBarObjects::GetSharedObjects() const
{
    // The pointer leads into a slot that OnBrowseChanged overwrites, so it should not be kept
    // beyond the next browse. Null means that no shared tab is in use.
    if (IsShownAndSelected(kOrgShared1))
        return &m_shared1.m_objects;
    if (IsShownAndSelected(kOrgShared2))
        return &m_shared2.m_objects;
    return nullptr;
}

void CVantorBarObjects::UpdateOrganisations()
{
    if (m_strip.m_hWnd == nullptr)
        return;
    CVantorDoc* const document = GetCurrentDoc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    const int kind = m_treeBar->GetShownKind();
    const bool kindShown = m_treeBar->IsKindMode() && school != nullptr;
    // Days and periods are not arranged under anything, so they keep only the first tab and lose
    // the availability button.
    const bool arranged = kindShown && kind != kKindDay && kind != kKindPeriod;
    // The entries follow the organisation numbers, as in CreateStrip. arranged is tested first
    // because it implies a school, which the two calls dereference.
    const std::array<bool, 5> shown{
        true,
        arranged && OffersArrangement(*school, kind, kKindGroup, kOrgTeacherGroupsProperty, kOrgStudentGroupsProperty),
        arranged && OffersArrangement(*school, kind, kKindSubject, kOrgTeacherSubjectsProperty, kOrgStudentSubjectsProperty),
        arranged && ShowsSharedTab(m_shared1),
        arranged && ShowsSharedTab(m_shared2),
    };
    for (int organisation = kOrgByGroups; organisation <= kOrgShared2; ++organisation)
        m_strip.HideTabByData(OrganisationData(organisation), !shown[static_cast<size_t>(organisation)]);
    m_strip.m_bAvailabilityButton = arranged ? TRUE : FALSE;
    // This has to follow the hiding above, since a hidden tab does not count as active.
    UpdateActiveFlags();

    const int bySubjects = m_strip.FindTabByData(OrganisationData(kOrgBySubjects));
    m_strip.SetTabTip(bySubjects, CDataStringID(ByLabel(kOrgSubjectsPhrase), L"\r",
        static_cast<int>(kind == kKindStudent ? kOrgStudentsBySubjectsTipPhrase : kOrgOthersBySubjectsTipPhrase)));
    const int all = m_strip.FindTabByData(OrganisationData(kOrgAll));
    if (kindShown) {
        // The first tab is named after what the tree lists. For days it reads from the days phrase
        // when IsCurrentMode is true and from the terms phrase otherwise; periods switch between
        // their two phrases in the same way, and other kinds use their plural name.
        const bool otherMode = school->IsCurrentMode();
        const CDataStringID name = kind == kKindDay      ? CDataStringID(static_cast<int>(otherMode ? kOrgDaysPhrase : kOrgTermsPhrase))
                                   : kind == kKindPeriod ? CDataStringID(static_cast<int>(otherMode ? kOrgPeriodsPhrase : kOrgTimeScalePhrase))
                                                         : CDataStringID(GetKindPluralName(kind));
        m_strip.SetTabLabel(all, name, CDataStringID(name, L"\r", static_cast<int>(kOrgKindTipPhrase)));
    } else {
        // The special list's number is itself a phrase id, so it serves directly as the label.
        m_strip.SetTabLabel(all, CDataStringID(m_treeBar->GetShownSpecialList()), CDataStringID());
    }
    // Labels and visibility have changed the tabs' widths, so the layout is computed again before
    // the strip is painted.
    m_strip.UpdateLayout();
    m_strip.RecalcLayout();
    m_strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVantorBarObjects::OnKindChanged(int)
{
    // The kind is read from the tree bar and not from the argument, so the tree bar has to hold
    // the new kind before this is called.
    UpdateOrganisations();
    if (m_availabilityMode)
        m_treeBar->UpdateStates(nullptr, true);
}

LRESULT CVantorBarObjects::OnTabSelected(WPARAM, LPARAM)
{
    // The flags are renewed before the fill, so the tree is built with the tab just chosen.
    UpdateActiveFlags();
    m_treeBar->FillTree();
    return 0;
}

LRESULT CVantorBarObjects::OnAvailabilityButton(WPARAM, LPARAM)
{
    OnAvailabilityToggle();
    return 0;
}

void CVantorBarObjects::OnBrowseChanged(const CSchedBrowse& browse)
{
    // The old browse is needed for this comparison, so it comes before the assignment. What it
    // compares is the filter's days.
    const bool objectsChanged = !(browse.m_filter.m_days == m_viewBrowse.m_filter.m_days);
    m_viewBrowse = browse;
    const int kind = CVantorBarPaneForm::KindOfBrowse(m_viewBrowse) & 0xFFFF;
    // The second slot is taken if it already holds this kind, or if the first tab is in use with
    // another kind. With teachers on the active first tab, a browse of rooms goes to slot two and
    // leaves the visible list alone, while another teacher replaces slot one. The mask compares
    // just the low 16 bits, the object kind.
    const bool secondSlot = kind == (CVantorBarPaneForm::KindOfBrowse(m_shared2) & 0xFFFF)
        || (IsShownAndSelected(kOrgShared1) && (CVantorBarPaneForm::KindOfBrowse(m_shared1) & 0xFFFF) != kind);
    CSchedBrowse& slot = secondSlot ? m_shared2 : m_shared1;
    const int organisation = secondSlot ? kOrgShared2 : kOrgShared1;
    slot = m_viewBrowse;
    // The label is made from the slot, a member, and not from the caller's browse. An empty browse
    // needs no label because UpdateOrganisations hides its tab.
    if (!m_viewBrowse.m_objects.IsEmpty() && m_strip.m_hWnd != nullptr)
        m_strip.SetTabLabel(m_strip.FindTabByData(OrganisationData(organisation)), CDataStringID(&slot),
                            CDataStringID(CDataStringID(&slot), L"\r", static_cast<int>(kOrgSharedTipPhrase)));
    UpdateOrganisations();
    // The tree is filled again only when the slot just written is the active tab. Otherwise its
    // rows still hold, and new days merely need the callback column painted again.
    if (GetOrganisation() == organisation)
        m_treeBar->FillTree();
    else if (objectsChanged && m_treeBar->GetTree().m_hWnd != nullptr && m_treeBar->GetTree().HasCallbackColumn())
        m_treeBar->GetTree().Invalidate();
}

void CVantorBarObjects::SetEditingMode(bool on)
{
    m_treeBar->SetEditMode(on);
}

CWnd* CVantorBarObjects::GetFocusControl()
{
    return m_treeBar->m_hWnd != nullptr ? &m_treeBar->GetTree() : nullptr;
}

bool CVantorBarObjects::ShowsResourceKind() const
{
    return m_treeBar->IsKindMode();
}

int CVantorBarObjects::GetRememberedKind() const
{
    return m_treeBar->GetShownKind();
}

UINT CVantorBarObjects::GetRememberedPage() const
{
    // The number is the phrase that ShowPage accepts, so a remembered page can be passed straight
    // back.
    return static_cast<UINT>(m_treeBar->GetShownSpecialList());
}

void CVantorBarObjects::ShowKind(int kind)
{
    m_treeBar->ShowKind(kind);
}

void CVantorBarObjects::ShowPage(UINT phrase)
{
    m_treeBar->ShowSpecialList(static_cast<int>(phrase));
}

void CVantorBarObjects::RevealPropertyDefinitions(int)
{
    // The argument is not used: the whole properties page is shown and no single definition is
    // picked.
    ShowPage(kPageProperties);
}

void CVantorBarObjects::RebuildTree()
{
    m_treeBar->FillTree();
}

void CVantorBarObjects::SelectFirstItem()
{
    CCtrlTree& tree = m_treeBar->GetTree();
    // A tree without a window or without rows has no first item, and the selection is then left
    // alone.
    if (HTREEITEM first = tree.m_hWnd != nullptr ? tree.GetRootItem() : nullptr)
        tree.SelectItem(first, 0, true, false, true, true);
}

void CVantorBarObjects::AnnounceSelection()
{
    CCtrlTree& tree = m_treeBar->GetTree();
    if (tree.m_hWnd != nullptr)
        tree.NotifySelChanged();
}

void CVantorBarObjects::OnChangeApplied()
{
    m_treeBar->OnDocumentChanged();
    // The document change goes to the tree bar first, so the states are worked out for the rows it
    // then has.
    if (m_availabilityMode)
        m_treeBar->UpdateStates(nullptr, true);
}

void CVantorBarObjects::OnSelectionChanged(CVantorView*, CSchedBrowse*, CSchedFilter* filter, CSchedCellPtr*)
{
    // A call without a filter keeps the last one, and the states are still updated.
    if (filter != nullptr)
        m_selectionFilter = *filter;
    if (m_availabilityMode)
        m_treeBar->UpdateStates(nullptr, false);
}

void CVantorBarObjects::OnAvailabilityToggle()
{
    m_availabilityMode = !m_availabilityMode;
    // Switching on updates the states of the rows already there; switching off fills the whole
    // tree again instead.
    if (m_availabilityMode)
        m_treeBar->UpdateStates(nullptr, true);
    else
        m_treeBar->FillTree();
}

std::unique_ptr<CVantorObjectsPane> MakeVantorBarObjects(CVantorView& view)
{
    return std::make_unique<CVantorBarObjects>(view);
}
