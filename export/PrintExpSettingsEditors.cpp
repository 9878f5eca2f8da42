// The page's answers to the settings tree's editors: the list or picker of a drop-down with the
// current value checked, the limits of the number editors and the filters of the file choosers.

#include "export/PrintExpSettingsView.h"

#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "export/PrintExpSettingItems.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSemester.h"
#include "model/collections/ObjsHumans.h"
#include "model/Objs.h"
#include "model/dates/WeekdayChoices.h"
#include "model/seams/ObjInstitution.h"
#include "foundation/data/DataObjStrs.h"
#include "options/export/ImpDelimiter.h"
#include "options/export/OptExportVaults.h"
#include "options/export/OptExports.h"
#include "reports/RepUserData.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// Prepares the editor that the settings tree opens for a row, chosen by the number the row carries
// as data. OnBeginEdit first undoes what an earlier opening left in the shared drop, then shows
// the tree that belongs to the item and last checks the entries that match the current set, since
// an entry can be checked only once its tree is shown. Teachers, students and days may get further
// tabs on top. The remaining methods answer from the same number with number limits, file filters
// and warnings. What the user then picks is read back from the drop by ApplyEdit and ApplyPick.
constexpr int kLargeImageSize = 2;
constexpr int kReportImageSize = 3;
constexpr int kSampleImageSize = 5;
constexpr int kWiderDrop = 100;
constexpr int kDefaultDropWidth = 250;
constexpr int kDefaultDropHeight = 200;
constexpr DWORD kPerPageActivity = 2;
// Caps the dates passed to the calendar at one year; the pick is read back under an equal limit,
// kMostPickedDays, so the two belong together.
constexpr int kMostCalendarDays = 365;
constexpr UINT kPhraseDays = 3765;
constexpr UINT kPhraseDay = 3615;
constexpr UINT kPhraseCalendar = 5513;
constexpr int kPhraseList = 3300;
constexpr int kPhraseListTip = 5669;
constexpr int kPhraseBy = 3636;
constexpr int kPhraseGroups = 2501;
constexpr int kPhraseSubjects = 2500;
constexpr UINT kPhraseGroupsImage = 2575;
constexpr UINT kPhraseSubjectsImage = 2576;
constexpr int kPhraseGroupsTip = 5670;
constexpr int kPhraseTeacherSubjectsTip = 5672;
constexpr int kPhraseStudentSubjectsTip = 5671;


// Cairo's image surfaces take no side above this.
constexpr int kLargestImageSide = 32767;

// One row covers the item numbers from first to last inclusive, so it may span only neighbours in
// PrintExpSettingItem that share their limits. With tenths set the editor takes one decimal.
struct Limits {
    DWORD first;
    DWORD last;
    int minimum;
    int maximum;
    bool tenths;
};

// Rows must not overlap, because GetEditLimits runs through the whole table and a later match
// would replace an earlier one. Margins use one row for the items 58 to 61; an item put between
// two ends of a row silently gets its limits.
constexpr Limits kLimits[] = {
    {kSetLineThickness, kSetCellPadding, 0, 100, false},
    {kSetFontStep, kSetFontStep, -20, 20, false},
    {kSetSmallestFont, kSetSmallestFont, 1, 20, false},
    {kSetTablesHorz, kSetTablesVert, 1, 100, false},
    {kSetPagesHorz, kSetPagesVert, 1, 100, false},
    {kSetMarginTop, kSetMarginRight, 0, 100, true},
    {kSetPaperSize, kSetPaperSize, 0, 10000, true},
    {kSetSlideSeconds, kSetSlideSeconds, 1, 60, false},
    {kSetImageWidth, kSetImageHeight, 1, kLargestImageSide, false},
    {kSetAutoScroll, kSetAutoScroll, 0, 3600, false},
    {kSetAutoRefresh, kSetAutoRefresh, 0, 1440, false},
    {kSetSmtpPort, kSetSmtpPort, 0, 65535, false},
    {kSetFixedWidth, kSetFixedWidth, 1, 100, false},
    {kSetStartTime, kSetEndTime, 0, 1440, false},
};

// The entry whose data word is the value, checked so that the list opens on it.
void CheckData(CCtrlTree& list, DWORD data)
{
    // A value that no entry carries leaves the list without a check, which is how an unset choice
    // appears.
    if (const HTREEITEM entry = list.FindItemByData(data, TVI_ROOT, true))
        list.SetCheck(entry, true, 1, true);
}

// For lists whose entries are told apart by their text, such as printers and delimiters. The
// parent narrows the search to one branch.
void CheckText(CCtrlTree& list, const CString& text, HTREEITEM parent = TVI_ROOT)
{
    if (const HTREEITEM entry = list.FindItemByText(text, 0, parent, true))
        list.SetCheck(entry, true, 1, true);
}

// Null without a current institution or without a collection of that kind; the callers then leave
// the list unfilled.
CDataTree* KindTree(int kind)
{
    CObjInstitution* const school = GetCurrentSchool();
    CObjs* const objects = school != nullptr ? school->GetObjs(kind) : nullptr;
    return objects != nullptr ? &objects->m_tree : nullptr;
}

// Terms with dates of their own.
bool AreAllDated(const CDataObjs& terms)
{
    // Without this test an empty selection would pass the loop and count as dated.
    if (terms.GetCount() == 0)
        return false;
    for (int index = 0; index < terms.GetCount(); ++index) {
        const auto* term = dynamic_cast<const CObjSemester*>(terms.GetPtrAt(index)->m_pObj);
        // One term with a missing start or end is enough to refuse, since the calendar tab is
        // offered only when the chosen terms are all placed in time.
        if (term == nullptr || term->m_startDate.GetStatus() != COleDateTime::valid ||
            term->m_endDate.GetStatus() != COleDateTime::valid)
            return false;
    }
    return true;
}

}  // namespace

// Adds up to two arrangement tabs beside the plain list for teachers or students. The tabs differ
// in the choice value they carry as data, not in their page, so the tree and its checks are
// shared.
void CPrintExpSettingsView::AddArrangementTabs(CCtrlDrop& drop, int kind)
{
    CObjInstitution* const school = GetCurrentSchool();
    CObjs* const people = school != nullptr ? school->GetObjs(kind) : nullptr;
    if (people == nullptr)
        return;
    // Teachers offer an arrangement only while their list of it is enabled.
    const auto offered = [&](int holderKind, int teacherList) {
        // The list is looked up among the properties of the people's collection; a property that
        // is not found counts as disabled. For students the property is not consulted, only
        // whether the groups or subjects are in use.
        const CObjPropertyInfo* list = people->m_infos.Find(teacherList);
        return school->IsKindUsed(holderKind) && (kind == kKindStudent || (list != nullptr && list->m_bEnabled));
    };
    // The tabs show the one tree page in the collection's arrangements.
    CCtrlDropCtrl* const page = drop.GetCurCtrl();
    drop.SetTabsVisible(true);
    CCtrlTabs& tabs = drop.GetTabs();
    // The plain list needs no AddCtrl, because its page is already in the drop; its tab carries no
    // arrangement value.
    tabs.AddTab(CDataStringID(kPhraseList), GetPhraseImage(kPhraseList, 1), nullptr, nullptr, nullptr,
                CDataStringID(kPhraseListTip));
    if (offered(kKindGroup, kPropTeacherGroups)) {
        // The same page is entered again so that the new tab has a page at its own position. This
        // also raises the control count above one, by which OnBeginEdit recognises tabs to clear
        // at the next opening.
        drop.AddCtrl(page);
        tabs.AddTab(CDataStringID(kPhraseBy, L" ", kPhraseGroups), GetPhraseImage(kPhraseGroupsImage, 1), nullptr,
                    nullptr, reinterpret_cast<void*>(INT_PTR{CObjsHumans::kByGroupsChoice}), CDataStringID(kPhraseGroupsTip));
    }
    if (offered(kKindSubject, kPropTeacherSubjects)) {
        drop.AddCtrl(page);
        tabs.AddTab(CDataStringID(kPhraseBy, L" ", kPhraseSubjects), GetPhraseImage(kPhraseSubjectsImage, 1), nullptr,
                    nullptr, reinterpret_cast<void*>(INT_PTR{CObjsHumans::kBySubjectsChoice}),
                    CDataStringID(kind == kKindTeacher ? kPhraseTeacherSubjectsTip : kPhraseStudentSubjectsTip));
    }
    // Adding pages and tabs must not decide what is open, so the page is selected once they are
    // complete.
    drop.SelectCtrl(page);
}

// Puts a calendar behind the day tree, so that the same days can be picked from the tree or by
// date. ApplyPick looks at which of the two pages is current to know where to read the pick.
void CPrintExpSettingsView::AddCalendarTab(CCtrlDrop& drop, const CDataObjs& days)
{
    auto* const calendar = new CCtrlCalendarDrop(static_cast<int>(kTreeDropCalendarId));
    drop.AddCtrl(calendar);
    drop.SetTabsVisible(true);
    CCtrlTabs& tabs = drop.GetTabs();
    // The order of the tabs follows the order of the pages: the tree was there first, the calendar
    // was added second.
    tabs.AddTab(CDataStringID(kPhraseDays), GetPhraseImage(kPhraseDay, 1), nullptr, nullptr, nullptr, CDataStringID());
    tabs.AddTab(CDataStringID(kPhraseCalendar), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    std::vector<COleDateTime> dates;
    CVantorDoc::CollectDayDates(days, dates, kMostCalendarDays);
    calendar->SelectDates(dates);
    // The calendar opens in front when there are dates to show, or when IsChangesOrNoPlannedDays
    // holds; otherwise the tree stays in front.
    if (!dates.empty() || IsChangesOrNoPlannedDays())
        drop.SelectCtrl(calendar);
}

// Fills the drop for the clicked row. The drop and its tree are reused between rows, so tabs,
// click behaviour, image size and drop size are reset before the switch, and a case sets only what
// differs.
void CPrintExpSettingsView::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    if (drop == nullptr || control != &m_settingsTree)
        return;
    COptExport& set = GetSetting();
    const DWORD id = item->GetItem().GetData();
    // Here the drop opens directly with a calendar and no tree. An item other than the days gets
    // an empty selection, which clears dates left from an earlier opening.
    if (auto* calendar = dynamic_cast<CCtrlCalendarDrop*>(drop->GetCurCtrl())) {
        // The days of the changes are picked by their dates.
        std::vector<COleDateTime> dates;
        if (id == kSetDays)
            CVantorDoc::CollectDayDates(set.m_filter.m_days, dates, kMostCalendarDays);
        calendar->SelectDates(dates);
        return;
    }
    CCtrlTree* const list = drop->GetDropTree();
    if (list == nullptr)
        return;
    // A tab added at an earlier opening goes with its page.
    if (drop->GetCtrlCount() > 1)
        drop->RemoveAllCtrls(true);
    drop->SetTabsVisible(false);
    // A click on the checked entry takes the pick back; a target is always picked, so the target list
    // only chooses.
    list->m_bRowClickToggles = id != kSetTarget;
    list->SetImageSize(0);
    drop->SetDropSize(kDefaultDropWidth, kDefaultDropHeight);

    // The tree comes before any check or choice, because these refer to entries of the tree that
    // is shown.
    const auto show = [&](CDataTree& tree, int imageSize) {
        list->SetDataTree(&tree, true, true, true);
        list->SetImageSize(imageSize);
    };
    const auto showList = [&](ChoiceList which) { show(GetChoiceList(which), 0); };
    switch (id) {
    case kSetTarget: {
        show(GetChoiceList(kTargetList), kLargeImageSize);
        drop->SetDropSize(kDefaultDropWidth + kWiderDrop, 2 * kDefaultDropHeight);
        // Printers share one type number, so the device name finds the entry; the search starts
        // below the root item. Other targets, apart from the database, are found by their type
        // number.
        if (set.m_exportTo == COptExport::kExportPrinter) {
            CheckText(*list, set.m_device, list->GetRootItem());
        } else if (set.m_exportTo == COptExport::kExportDatabase) {
            // The entry of the set's definition, not the group above the definitions.
            for (CDataTreeNode* entry = GetChoiceList(kTargetList).FindItemByData(COptExport::kExportDatabase, nullptr, true);
                 entry != nullptr; entry = entry->GetNext()) {
                // Database entries also share their number, so the vault behind each entry
                // decides. Without a vault in the set nothing is checked.
                if (set.m_vault != nullptr && GetEntryVault(entry) == set.m_vault)
                    list->SetCheck(entry, true, 1, true);
            }
        } else {
            CheckData(*list, static_cast<DWORD>(set.m_exportTo));
        }
        break;
    }
    case kSetPdfDevice:
        show(GetChoiceList(kPdfDeviceList), kLargeImageSize);
        drop->SetDropSize(kDefaultDropWidth + kWiderDrop, 2 * kDefaultDropHeight);
        // An empty device name stands for the entry given by GetPdfControlEntry.
        CheckText(*list, set.m_pdfXpsDevice.IsEmpty() ? GetPdfControlEntry() : set.m_pdfXpsDevice);
        break;
    case kSetReport:
        if (CRepUserData* reports = GetCurrentDoc() != nullptr ? CRepUserData::Of(*GetCurrentDoc()) : nullptr) {
            show(reports->GetReportTypesTree(), kReportImageSize);
            // The report type is a parent entry and its options are the children below it, each
            // with its bit as data. With options 5, the children with data 1 and 4 are checked and
            // one with data 2 is not. ApplyPick puts the bits together again.
            if (const HTREEITEM type = list->FindItemByData(static_cast<DWORD>(set.m_reportType), TVI_ROOT, false)) {
                list->SetCheck(type, true, 1, true);
                for (HTREEITEM child = CCtrlTree::GetChildItem(type); child != nullptr;
                     child = CCtrlTree::GetNextSiblingItem(child, false)) {
                    if ((list->GetItemData(child) & static_cast<DWORD>(set.m_reportOptions)) != 0)
                        list->SetCheck(child, true, 1, true);
                }
            }
        }
        break;
    case 19: case 20: case 21: case 22: case 23: case 24: {
        // The item numbers run parallel to the kinds: 19 gives kind 0 and 24 gives kind 5.
        // Activities, number 25, have no list here.
        const int kind = static_cast<int>(id - kSetFirstKind);
        if (CDataTree* tree = KindTree(kind)) {
            show(*tree, 0);
            if (kind == kKindTeacher || kind == kKindStudent)
                AddArrangementTabs(*drop, kind);
            CCtrlTreeChoices choices;
            // A kind without an entry in m_choices yields empty choices, and setting these still
            // clears the checks of the kind shown before.
            if (const CDataObjs* chosen = set.m_choices.Lookup(kind))
                chosen->FillTreeChoices(choices, true);
            list->SetChoices(choices, false);
        }
        break;
    }
    case kSetTerms:
    case kSetDays:
    case kSetPeriods: {
        const int kind = id == kSetTerms ? kKindTerm : id == kSetDays ? kKindDay : kKindPeriod;
        const CDataObjs& chosen = id == kSetTerms  ? set.m_filter.m_terms
                                  : id == kSetDays ? set.m_filter.m_days
                                                    : set.m_filter.m_periods;
        // Days come from the period tree, which FillPeriodTree rebuilds when the terms change;
        // terms and periods come straight from their collections.
        if (CDataTree* tree = id == kSetDays ? GetPeriodTree() : KindTree(kind)) {
            show(*tree, 0);
            CCtrlTreeChoices choices;
            chosen.FillTreeChoices(choices, true);
            list->SetChoices(choices, false);
        }
        // A date can be tied to a day only if the chosen terms have dates, hence the test before
        // the calendar is offered.
        if (id == kSetDays && AreAllDated(set.m_filter.m_terms))
            AddCalendarTab(*drop, set.m_filter.m_days);
        break;
    }
    case kSetWeekdays: {
        show(g_WeekdayChoices, 0);
        CCtrlTreeChoices choices;
        // Weekdays are kept as numbers, so they are first turned into entries of the shared
        // weekday tree; ApplyPick uses FromChoices for the way back.
        set.m_filter.m_weekdays.ToObjs(choices, g_WeekdayChoices);
        list->SetChoices(choices, false);
        break;
    }
    case kSetPerFile:
        showList(kPerFileList);
        CheckData(*list, static_cast<DWORD>(set.m_objectPerFile));
        break;
    case kSetPerPage: {
        CDataTree& perPage = GetChoiceList(kPerPageList);
        // The list outlives the opening, so the entry is hidden or shown again each time,
        // according to the present target.
        perPage.SetHidden(perPage.FindItemByData(kPerPageActivity, nullptr, false),
                          set.m_exportTo == COptExport::kExportWebsite);
        showList(kPerPageList);
        CheckData(*list, static_cast<DWORD>(set.m_objectPerPage));
        break;
    }
    case kSetPerTime:
        showList(kTimeSplitList);
        CheckData(*list, static_cast<DWORD>(set.m_timePerPage));
        break;
    case kSetColor: {
        CDataTree& colors = GetChoiceList(kColorList);
        const bool timetables = set.m_contentType == 1;
        // Two entries are worded differently for timetables and for other contents. Only the text
        // changes; the data words stay, so the check below and the later pick work with either
        // wording.
        colors.FindItemByData(kColorGray, nullptr, false)->GetItem().SetText(static_cast<int>(timetables ? 5734 : 5858));
        colors.FindItemByData(kColorWhite, nullptr, false)->GetItem().SetText(static_cast<int>(timetables ? 5735 : 5859));
        colors.SetHidden(colors.FindItemByData(kColorSame, nullptr, false), !timetables);
        showList(kColorList);
        const bool images = set.m_exportTo == COptExport::kExportImages;
        const bool color = images ? set.m_colorImages : set.m_color;
        const bool same = images ? set.m_allCellsSameColorImages : set.m_allCellsSameColor;
        // Two flags select one of four entries: colour with one colour for all cells gives
        // kColorSame, colour alone kColorYes, one colour without colour kColorWhite, and neither
        // kColorGray. ApplyPick splits the entry back into the same two flags.
        CheckData(*list, color ? (same ? kColorSame : kColorYes) : (same ? kColorWhite : kColorGray));
        break;
    }
    case kSetFontStep:
        showList(kFontStepList);
        // Step 0 means that the font is not changed, so no entry is checked. A negative step
        // survives the cast: -2 becomes 4294967294 here and -2 again in ApplyPick.
        if (set.m_incFontSize != 0)
            CheckData(*list, static_cast<DWORD>(set.m_incFontSize));
        break;
    case kSetOrientation:
        showList(kOrientationList);
        CheckData(*list, static_cast<DWORD>(set.m_orientation));
        break;
    case kSetPaperSize:
        showList(kPaperSizeList);
        CheckData(*list, static_cast<DWORD>(set.m_paperSize));
        break;
    case kSetDecoration:
        show(GetChoiceList(kDecorationList), kSampleImageSize);
        CheckData(*list, static_cast<DWORD>(set.m_decoration));
        break;
    case kSetEmailProvider:
        showList(kEmailProviderList);
        CheckData(*list, static_cast<DWORD>(set.m_emailProvider));
        break;
    case kSetSmtpSecurity:
        showList(kSmtpSecurityList);
        CheckData(*list, static_cast<DWORD>(set.m_smtpSecurityType));
        break;
    case kSetDelimiter:
        showList(kDelimiterList);
        // The set keeps the delimiter itself while the list shows labels, so it is translated here
        // and translated back with ImpDelimiterFromLabel.
        CheckText(*list, ImpDelimiterToLabel(set.m_delimiter));
        break;
    case kSetFieldBeginning:
        showList(kFieldBeginList);
        CheckText(*list, set.m_fieldBeginning);
        break;
    case kSetFieldEnding:
        showList(kFieldEndList);
        CheckText(*list, set.m_fieldEnding);
        break;
    case kSetVaultFiles: {
        // The list depends on the set, so it is filled before it is shown; the stored text is then
        // split into names and each one found is checked.
        FillVaultFileList(set);
        showList(kVaultFileList);
        const CDataObjStrs chosen(set.m_vaultFiles);
        for (int index = 0; index < chosen.GetCount(); ++index)
            CheckText(*list, chosen.GetPtrAt(index)->m_strText);
        break;
    }
    case kSetCloud:
        showList(kCloudTypeList);
        CheckData(*list, static_cast<DWORD>(set.m_cloudType));
        break;
    default:
        break;
    }
}

// Starts from whole numbers between 0 and 100, which hold for items without a row in kLimits. The
// references are all assigned first, so no limit of a previously edited row remains.
void CPrintExpSettingsView::GetEditLimits(CCtrlTree*, CDataTreeNode* item, int& minimum, int& maximum,
                                          CString& format, int& decimals, bool& zeroIsInfinite,
                                          bool& negativeIsInfinite, bool& zeroIsEmpty)
{
    minimum = 0;
    maximum = 100;
    format.Empty();
    decimals = 0;
    zeroIsInfinite = negativeIsInfinite = zeroIsEmpty = false;
    const DWORD id = item->GetItem().GetData();
    for (const Limits& limits : kLimits) {
        if (id >= limits.first && id <= limits.last) {
            minimum = limits.minimum;
            maximum = limits.maximum;
            decimals = limits.tenths ? 1 : 0;
        }
    }
}

// The filters pair a description with its patterns, separated by bars and closed by two bars, as
// the Windows file dialog of MFC expects. Other items leave the caller's values as they are.
void CPrintExpSettingsView::GetFileFilter(CCtrlTree*, CDataTreeNode* item, CString& defaultExtension, CString& filter,
                                          bool&)
{
    switch (item->GetItem().GetData()) {
    case kSetCover:
    case kSetHeader:
    case kSetFooter:
        defaultExtension = L"rtf";
        filter = L"Rich Text Format Files (*.rtf)|*.rtf||";
        break;
    case kSetHeaderImage:
    case kSetFooterImage:
        defaultExtension.Empty();
        filter = L"Image Files (*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg||";
        break;
    default:
        break;
    }
}

// Warns at the two permissions for unencrypted transfer; an empty text means that the row has no
// tip of its own.
CString CPrintExpSettingsView::GetToolTip(CCtrlTree*, CDataTreeNode*, DWORD data, CObj*, int)
{
    if (data == kSetPlainLogin)
        return L"The password then crosses the network unprotected.";
    if (data == kSetPlainFtp)
        return L"The password and the files then cross the network unprotected.";
    return CString();
}
