// The section of every export target in the settings tree: the item catalogue, the shared blocks and
// the layout of each target.

#include "export/PrintExpSettingsView.h"

#include "export/PrintExpDlg.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "export/PrintExpSettingItems.h"
#include "export/run/ExportTargetPhrase.h"
#include "foundation/data/ObjKinds.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "options/export/OptExports.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Item styles handed unchanged to SetStyle. A catalogue row has one of them or none, never both.
constexpr DWORD kCheckBox = 2;
constexpr DWORD kOption = 0x400;

// Bits of CatalogueEntry::layout, which AddSettingItem tests one by one, so they can be combined:
// kSpan | kExpanded is 0x11.
enum Layout : BYTE {
    kSpan = 0x01,
    kBold = 0x02,      // the caption
    kBoldBoth = 0x04,  // caption and value
    kHidden = 0x08,
    kExpanded = 0x10,
    kLeftValue = 0x20,
    kHelp = 0x40,
};

// Describes one kind of settings row, independent of the target that shows it. A fixed text wins
// over a phrase and must bring its own colon, because the colon flag is applied to phrases only.
// An edit kind of 0 means that no editor is set for the value cell.
struct CatalogueEntry {
    DWORD id;
    UINT phrase;              // 0: the caption is set by the builder, or is the fixed text
    const wchar_t* fixedText;  // a caption that is no phrase
    bool colon;
    BYTE editKind;
    DWORD style;
    BYTE layout;
};

// clang-format off
constexpr CatalogueEntry kCatalogue[] = {
    {kSetSchedule, 3436, nullptr, false, 0, kOption, kSpan},
    {kSetReport, 3646, nullptr, false, kEditTreeChoice, kOption, 0},
    {kSetContents, 3586, nullptr, false, 0, 0, kBold | kSpan},
    {kSetChanges, 3863, nullptr, false, 0, 0, kBold | kSpan},
    {kSetTime, 5244, nullptr, false, 0, 0, kBold | kSpan},
    {kSetOptions, 3325, nullptr, false, 0, 0, kBold},
    {kSetName, 1772, nullptr, true, kEditText, 0, kBoldBoth},
    {kSetTarget, 5257, nullptr, true, kEditTreeChoice, 0, kBoldBoth},
    {kSetPdfDevice, 5813, nullptr, true, kEditTreeChoice, 0, 0},
    {kSetTotals, 0, nullptr, true, 0, 0, 0},
    {kSetOwnCells, 5323, nullptr, false, 0, kCheckBox, kSpan},
    {kSetOwnColumns, 5854, nullptr, false, 0, kCheckBox, kSpan},
    {kSetBlockedCells, 5864, nullptr, false, 0, kCheckBox, kSpan},
    {kSetOnlyChangedTables, 5315, nullptr, false, 0, kCheckBox, kSpan},
    {kSetOnlyChangedCells, 5829, nullptr, false, 0, kCheckBox, kSpan},
    {kSetResources, 3606, nullptr, false, 0, 0, kBold | kSpan},
    {19, 0, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {20, 0, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {21, 0, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {22, 0, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {23, 0, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {24, 0, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {kSetActivities, 0, nullptr, false, 0, kCheckBox, 0},
    {kSetPerFile, 5782, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {kSetPerPage, 5863, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {kSetTerms, 0, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {kSetDays, 0, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {kSetScheduledDays, 0, nullptr, false, 0, kCheckBox, kSpan},
    {kSetScheduledTimes, 0, nullptr, false, 0, kCheckBox, kSpan},
    {kSetWeekdays, 3874, nullptr, false, kEditTreeChoice, kCheckBox, kHidden},
    {kSetPerTime, 5863, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {kSetPeriods, 0, nullptr, false, kEditTreeChoice, kCheckBox, 0},
    {kSetStartTime, 3355, nullptr, false, kEditTimeOfDay, kCheckBox, 0},
    {kSetEndTime, 3356, nullptr, false, kEditTimeOfDay, kCheckBox, 0},
    {kSetColor, 3395, nullptr, true, kEditTreeChoice, kCheckBox, 0},
    {kSetLineThickness, 3806, nullptr, true, kEditNumber, 0, 0},
    {kSetCellPadding, 5585, nullptr, true, kEditNumber, 0, 0},
    {kSetFont, 5266, nullptr, true, kEditFont, kCheckBox, 0},
    {kSetFontStep, 5313, nullptr, true, kEditTreeChoice, kCheckBox, 0},
    {kSetSmallestFont, 5256, nullptr, true, kEditNumber, kCheckBox, 0},
    {kSetWordWrap, 5252, nullptr, true, kEditYesNo, kCheckBox, 0},
    {kSetAdjustCells, 6328, nullptr, false, 0, kCheckBox, kSpan},
    {kSetAlignCells, 5856, nullptr, false, 0, kCheckBox, kSpan},
    {kSetTables, 5267, nullptr, false, 0, 0, kBold},
    {kSetTablesPerPage, 5825, nullptr, false, 0, kOption, kSpan | kExpanded},
    {kSetTablesHorz, 5268, nullptr, true, kEditNumber, 0, 0},
    {kSetTablesVert, 5269, nullptr, true, kEditNumber, 0, 0},
    {kSetPagesPerTable, 5826, nullptr, false, 0, kOption, kSpan | kExpanded},
    {kSetPagesHorz, 5270, nullptr, true, kEditNumber, 0, 0},
    {kSetPagesVert, 5271, nullptr, true, kEditNumber, 0, 0},
    {kSetCells, 5294, nullptr, false, 0, 0, kBold},
    {kSetTrimImages, 0, nullptr, false, 0, kCheckBox, kSpan},
    {kSetSkipEmpty, 5381, nullptr, false, 0, kCheckBox, 0},
    {kSetOrientation, 5260, nullptr, true, kEditTreeChoice, 0, 0},
    {kSetMarginTop, 2869, nullptr, true, kEditNumber, 0, 0},
    {kSetMarginLeft, 2871, nullptr, true, kEditNumber, 0, 0},
    {kSetMarginBottom, 2870, nullptr, true, kEditNumber, 0, 0},
    {kSetMarginRight, 2872, nullptr, true, kEditNumber, 0, 0},
    {kSetPaperSize, 5261, nullptr, true, kEditTreeChoice, 0, 0},
    {kSetCover, 6633, nullptr, true, kEditFile, kCheckBox, 0},
    {kSetHeader, 3348, nullptr, true, kEditFile, 0, 0},
    {kSetHeaderImage, 5246, nullptr, true, kEditFile, 0, 0},
    {kSetFooter, 3349, nullptr, true, kEditFile, 0, 0},
    {kSetFooterImage, 5247, nullptr, true, kEditFile, 0, 0},
    {kSetDecoration, 5855, nullptr, true, kEditTreeChoice, 0, 0},
    {kSetSlideSeconds, 5312, nullptr, false, kEditNumber, 0, 0},
    {kSetAutoImageSize, 6497, nullptr, false, 0, kOption, 0},
    {kSetFixedImageSize, 6498, nullptr, false, 0, kOption, 0},
    {kSetImageWidth, 5263, nullptr, true, kEditNumber, 0, 0},
    {kSetImageHeight, 5264, nullptr, true, kEditNumber, 0, 0},
    {kSetAutoScroll, 6573, nullptr, true, kEditNumber, kCheckBox, 0},
    {kSetAutoRefresh, 6572, nullptr, true, kEditNumber, kCheckBox, 0},
    {kSetEmailProvider, 5788, nullptr, true, kEditTreeChoice, 0, kBoldBoth},
    {kSetSmtpServer, 5791, nullptr, true, kEditText, 0, 0},
    {kSetSmtpPort, 5792, nullptr, true, kEditNumber, 0, 0},
    {kSetSmtpSecurity, 5793, nullptr, true, kEditTreeChoice, 0, 0},
    {kSetSmtpLogin, 5794, nullptr, true, kEditText, 0, 0},
    {kSetSmtpPassword, 5795, nullptr, true, kEditPassword, 0, 0},
    {kSetPlainLogin, 0, L"Plain log-in allowed", false, 0, kCheckBox, kSpan},
    {kSetBot, 6472, nullptr, false, 0, 0, kBold},
    {kSetBotToken, 6477, nullptr, true, kEditText, 0, kLeftValue},
    {kSetBotHelp, 6486, nullptr, false, 0, 0, kHelp},
    {kSetCountryCode, 6475, nullptr, true, kEditText, 0, 0},
    {kSetDelimiter, 5326, nullptr, true, kEditTreeChoice, 0, 0},
    {kSetFixedWidth, 3820, nullptr, true, kEditNumber, 0, 0},
    {kSetFieldBeginning, 5240, nullptr, true, kEditTreeChoice, 0, 0},
    {kSetFieldEnding, 5241, nullptr, true, kEditTreeChoice, 0, 0},
    {kSetAxes, 3587, nullptr, false, 0, 0, kBold | kSpan},
    {97, 0, nullptr, false, 0, kOption, kSpan},
    {98, 0, nullptr, false, 0, kOption, kSpan},
    {99, 0, nullptr, false, 0, kOption, kSpan},
    {100, 0, nullptr, false, 0, kOption, kSpan},
    {101, 0, nullptr, false, 0, kOption, kSpan},
    {102, 0, nullptr, false, 0, kOption, kSpan},
    {103, 0, nullptr, false, 0, kOption, kSpan},
    {104, 0, nullptr, false, 0, kOption, kSpan},
    {kSetNoTimeAxis, 6528, nullptr, false, 0, kCheckBox, kSpan},
    {kSetVaultFiles, 5783, nullptr, true, kEditTreeChoice, 0, kBoldBoth},
    {kSetVaultSettings, 2878, nullptr, false, 0, 0, kBold},
    {kSetVaultUser, 3827, nullptr, true, kEditText, 0, 0},
    {kSetVaultPassword, 2814, nullptr, true, kEditPassword, 0, 0},
    {kSetPublish, 6631, nullptr, false, 0, 0, kBold},
    {kSetNoPublish, 6632, nullptr, false, 0, kOption, 0},
    {kSetCloud, 6385, nullptr, true, kEditTreeChoice, kOption, 0},
    {kSetOtherFolder, 5204, nullptr, true, kEditFolder, kOption, 0},
    {kSetSubfolder, 6386, nullptr, true, kEditText, kCheckBox, 0},
    {kSetCatalog, 6383, nullptr, true, kEditNumber, kCheckBox, 0},
    {kSetBucket, 0, L"Bucket:", false, kEditText, 0, 0},
    {kSetBucketFolder, 5204, nullptr, true, kEditText, 0, 0},
    {kSetAccessKey, 0, L"Access Key:", false, kEditText, 0, 0},
    {kSetSecretKey, 0, L"Secret Key:", false, kEditPassword, 0, 0},
    {kSetFtpHost, 5443, nullptr, true, kEditText, 0, 0},
    {kSetFtpPort, 5335, nullptr, true, kEditNumber, 0, 0},
    {kSetFtpPassive, 0, L"Passive:", false, kEditYesNo, 0, 0},
    {kSetFtpFolder, 5204, nullptr, true, kEditText, 0, 0},
    {kSetFtpUser, 3827, nullptr, true, kEditText, 0, 0},
    {kSetFtpPassword, 2814, nullptr, true, kEditPassword, 0, 0},
    {kSetPlainFtp, 0, L"Plain FTP allowed", false, 0, kCheckBox, kSpan},
    {kSetPartnerUser, 3827, nullptr, true, kEditText, 0, 0},
    {kSetPartnerPassword, 2814, nullptr, true, kEditPassword, 0, 0},
};
// clang-format on

const CatalogueEntry* FindEntry(DWORD id)
{
    // Linear search in which the first match wins, so a second row with the same id would never be
    // reached. An id without a row gives null, and AddSettingItem then adds nothing.
    const auto* entry = std::ranges::find(kCatalogue, id, &CatalogueEntry::id);
    return entry != std::end(kCatalogue) ? entry : nullptr;
}

// The phrase with only its first letter capital.
CString SentenceCase(UINT phrase)
{
    CString text = GetPhrase(phrase);
    // An empty or one-letter phrase has nothing to lower. Otherwise the first character is kept as
    // it is and the rest is lowered, so "Only Scheduled Days" becomes "Only scheduled days".
    if (text.GetLength() > 1)
        text = text.Left(1) + text.Mid(1).MakeLower();
    return text;
}

// Phrases for texts that have no catalogue row of their own: the column titles, the totals
// captions and the headings made by AddGroup.
constexpr UINT kPhraseSettingsColumn = 2878;
constexpr UINT kPhraseValue = 3891;
constexpr UINT kPhraseTotalFiles = 5276;
constexpr UINT kPhraseTotalPages = 3399;
constexpr UINT kPhraseTotalMessages = 5781;
constexpr UINT kPhraseHelpTint = 3918;
constexpr UINT kPhraseText = 3406;
constexpr UINT kPhraseColor = 2043;
constexpr UINT kPhrasePage = 5272;
constexpr UINT kPhraseMargins = 2868;
constexpr UINT kPhraseTitles = 3347;
constexpr UINT kPhraseImage = 5777;
constexpr UINT kPhraseVisualOptions = 5265;
// The slideshow has no target phrase of its own.
constexpr int kPhraseSlideshow = 5314;
// The resource kinds in the order the group adds them, before they are sorted.
constexpr int kResourceKinds[] = {kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom, kKindEquipment};

}  // namespace

// One found object is enough, so nothing is counted. Without a school or without a list of periods
// the answer is false, and AddTimeGroup then offers a start and an end time instead.
bool CPrintExpSettingsView::HasPeriods() const
{
    CObjInstitution* const school = GetCurrentSchool();
    CObjs* const periods = school != nullptr ? school->GetObjs(kKindPeriod) : nullptr;
    return periods != nullptr && periods->FindFirstObj(false, nullptr, true) != nullptr;
}

// The changes flag decides before the school is looked at. Here a missing school or list gives
// true, as it counts as having no days, whereas HasPeriods gives false in the same situation.
bool CPrintExpSettingsView::IsChangesOrNoPlannedDays() const
{
    if (GetSetting().m_changes)
        return true;
    CObjInstitution* const school = GetCurrentSchool();
    CObjs* const days = school != nullptr ? school->GetObjs(kKindDay) : nullptr;
    return days == nullptr || days->FindFirstObj(false, nullptr, true) == nullptr;
}

// Appends the row of one setting as the last child of the parent, or at the top level when the
// parent is null, and returns it so that a builder can hang children on it. An id without a
// catalogue row returns null. Callers that go on to change the item do not test for that, so the
// ids they pass must be in the catalogue.
HTREEITEM CPrintExpSettingsView::AddSettingItem(int target, DWORD id, HTREEITEM parent)
{
    const CatalogueEntry* const entry = FindEntry(id);
    if (entry == nullptr)
        return nullptr;
    CDataTree& section = GetSectionTree(target);
    CDataStringID caption;
    // For example, kSetName gets phrase 1772 with a colon and kSetContents gets phrase 3586
    // without one. kSetTotals has phrase 0, so its caption stays empty here in spite of its colon
    // flag, and AddHead fills it in.
    if (entry->fixedText != nullptr)
        caption = entry->fixedText;
    else if (entry->phrase != 0 && entry->colon)
        caption = CDataStringID(static_cast<int>(entry->phrase), L":");
    else if (entry->phrase != 0)
        caption = static_cast<int>(entry->phrase);
    CDataTreeNode* const node = section.InsertItem(caption, parent != nullptr ? parent : TVI_ROOT, TVI_LAST, nullptr, false);
    CDataTreeItem& item = node->GetItem();
    // The id is the row's identity: FindItemByData looks rows up by it and CompareResourceItems
    // sorts by it.
    item.SetData(id);
    item.SetStyle(entry->style);
    if (entry->editKind != 0)
        item.SetCellEditKind(true, entry->editKind, 1);
    if ((entry->layout & kSpan) != 0)
        item.SetCellSpan(0, 1);
    // The caption is bold for either flag, the value for kBoldBoth alone. kSetOptions (0x02)
    // therefore gets a bold caption and a plain value, while kSetName (0x04) gets both in bold.
    item.SetCellBold((entry->layout & (kBold | kBoldBoth)) != 0, 0);
    item.SetCellBold((entry->layout & kBoldBoth) != 0, 1);
    item.SetCellLeftAligned((entry->layout & kLeftValue) != 0, 1);
    // A help row is text to read, not a setting, so both of its cells are disabled and it gets a
    // tinted image. The tint is set on the local image before it is given to the node.
    if ((entry->layout & kHelp) != 0) {
        item.SetAutoSpan(true);
        item.SetCellsDisabled(true, 0, 1);
        CGrfxImage image = GetPhraseImage(kPhraseHelpTint, 2);
        image.SetTinted(true);
        CCtrlTree::SetItemImage(node, image);
    }
    // Hiding and expanding go through the tree and need the inserted node, unlike the cell
    // settings above, which belong to the item.
    if ((entry->layout & kHidden) != 0)
        section.SetHidden(node, true);
    // The row has no children yet at this point. The builders add them afterwards, below a row
    // already marked as expanded.
    if ((entry->layout & kExpanded) != 0)
        section.SetExpanded(node, true);
    // The cloud row brings its account rows along, so a builder asks for kSetCloud alone. The
    // method calls itself for each child, and this ends after one level as long as kSetCloud lies
    // outside the range walked here.
    if (id == kSetCloud) {
        // Walks the ids by number with both ends included, so their numeric order is the display
        // order. A new id placed between the two ends shows up here as soon as it has a catalogue
        // row, and a number without a row is skipped.
        for (DWORD child = kSetBucket; child <= kSetPartnerPassword; ++child) {
            AddSettingItem(target, child, node);
            // The plain FTP row belongs right after the FTP password but is added by hand. Its id
            // has to stay outside the walked range, or the row would appear twice.
            if (child == kSetFtpPassword)
                AddSettingItem(target, kSetPlainFtp, node);
        }
    }
    return node;
}

// Makes a bold heading that stands for no setting. No id is stored in it, so it can't be looked up
// like a setting row, and callers have to keep the returned handle to add children. The parent is
// passed on as given, without the switch to the top level that AddSettingItem makes for null.
HTREEITEM CPrintExpSettingsView::AddGroup(int target, UINT phrase, HTREEITEM parent)
{
    CDataTreeNode* const node = GetSectionTree(target).InsertItem(static_cast<int>(phrase), parent, TVI_LAST, nullptr, false);
    node->GetItem().SetCellBold(true, 0);
    return node;
}

// Adds the top-level rows that open a section, in display order. The caller picks the totals
// phrase by what the target produces: pages for the printer and PDF, messages for e-mail and
// Telegram, files for the others that use this head.
void CPrintExpSettingsView::AddHead(int target, UINT totalsPhrase)
{
    AddSettingItem(target, kSetName, nullptr);
    CDataTreeItem& item = CCtrlTree::GetNode(AddSettingItem(target, kSetTarget, nullptr))->GetItem();
    // The value cell gets the target's name as finished text. BuildSlideShowSection replaces it
    // afterwards.
    item.SetCellText(1, GetPhrase(GetExportTargetPhrase(static_cast<unsigned>(target))));
    if (target == COptExport::kExportPdf)
        AddSettingItem(target, kSetPdfDevice, nullptr);
    if (target == COptExport::kExportTelegram) {
        // The bot rows are part of the head, which is why BuildTelegramSection does not add them
        // itself.
        const HTREEITEM bot = AddSettingItem(target, kSetBot, nullptr);
        for (const DWORD id : {kSetBotToken, kSetBotHelp, kSetCountryCode})
            AddSettingItem(target, id, bot);
    }
    CDataTreeItem& totals = CCtrlTree::GetNode(AddSettingItem(target, kSetTotals, nullptr))->GetItem();
    // The caption differs by target, so the catalogue leaves it empty and the colon is added here.
    // The count starts as the text "0".
    totals.SetText(CDataStringID(static_cast<int>(totalsPhrase), L":"));
    totals.SetCellText(1, L"0");
}

// Adds the contents block and the changes block as two separate top-level rows.
void CPrintExpSettingsView::AddContentsGroups(int target)
{
    CDataTree& section = GetSectionTree(target);
    const HTREEITEM contents = AddSettingItem(target, kSetContents, nullptr);
    for (const DWORD id : {kSetSchedule, kSetReport, kSetOwnCells, kSetOwnColumns})
        AddSettingItem(target, id, contents);
    const int content = GetSetting().m_contentType;
    // Content type 1 opens the schedule row and kReports opens the report row; with another type
    // both stay as they were inserted. The rows are found by id below the contents row, so this
    // has to follow the loop that adds them.
    if (content == 1 || content == kReports)
        section.SetExpanded(CCtrlTree::GetNode(section.FindItemByData(content == 1 ? kSetSchedule : kSetReport, contents, false)), true);
    const HTREEITEM changes = AddSettingItem(target, kSetChanges, nullptr);
    for (const DWORD id : {kSetOnlyChangedTables, kSetOnlyChangedCells})
        AddSettingItem(target, id, changes);
}

// Orders two resource rows by the order of their kinds and all other pairs by their present place
// among their siblings. The result is a plain difference: orders 2 and 5 give -3, and equal orders
// give 0.
int CPrintExpSettingsView::CompareResourceItems(CDataTree&, CDataTreeNode* a, CDataTreeNode* b, int, bool)
{
    const DWORD first = a->GetItem().GetData();
    const DWORD second = b->GetItem().GetData();
    // A resource row's id is kSetFirstKind plus the kind, so the range test tells such rows apart
    // and subtracting the base gives the kind back. Both ends belong to the range.
    const auto isKind = [](DWORD id) { return id >= kSetFirstKind && id <= kSetLastResourceKind; };
    if (isKind(first) && isKind(second))
        return GetKindOrder(static_cast<int>(first - kSetFirstKind)) - GetKindOrder(static_cast<int>(second - kSetFirstKind));
    // Counts the siblings in front of the node, so the first child has position 0 and the third
    // has position 2.
    const auto position = [](const CDataTreeNode* node) {
        int before = 0;
        for (const CDataTreeNode* sibling = node->GetPrevious(); sibling != nullptr; sibling = sibling->GetPrevious())
            ++before;
        return before;
    };
    return position(a) - position(b);
}

// Builds the resources block in two steps: the kinds in use, sorted, and then fixed rows whose
// selection depends on the target.
void CPrintExpSettingsView::AddResourcesGroup(int target)
{
    CDataTree& section = GetSectionTree(target);
    const HTREEITEM group = AddSettingItem(target, kSetResources, nullptr);
    CObjInstitution* const school = GetCurrentSchool();
    for (const int kind : kResourceKinds) {
        // Without a school there is nothing to ask about use, so all the listed kinds are offered.
        if (school == nullptr || school->IsKindUsed(kind))
            AddSettingItem(target, kSetFirstKind + static_cast<DWORD>(kind), group);
    }
    // Sorting comes before the activities and the "per" rows are added, so those stay below the
    // kinds in the order of insertion.
    section.SortItems(0, CCtrlTree::GetNode(group), &CompareResourceItems, false, true, true, nullptr);
    AddSettingItem(target, kSetActivities, group);
    // E-mail and Telegram get no per-page row; the per-file row below is for PDF alone.
    if (target != COptExport::kExportEmail && target != COptExport::kExportTelegram)
        AddSettingItem(target, kSetPerPage, group);
    if (target == COptExport::kExportPdf)
        AddSettingItem(target, kSetPerFile, group);
    section.SetExpanded(CCtrlTree::GetNode(group), true);
}

// Builds one of two shapes. With periods, the scheduled days go below the days row and the
// scheduled times below a periods row. Without them, both go straight into the group, next to a
// start and an end time.
void CPrintExpSettingsView::AddTimeGroup(int target)
{
    // Asked once and kept, so that the parents chosen and the caption phrase below always agree.
    const bool periods = HasPeriods();
    const HTREEITEM group = AddSettingItem(target, kSetTime, nullptr);
    AddSettingItem(target, kSetTerms, group);
    const HTREEITEM days = AddSettingItem(target, kSetDays, group);
    // This row has no phrase in the catalogue, so its caption is set right after it is added.
    CCtrlTree::GetNode(AddSettingItem(target, kSetScheduledDays, periods ? days : group))
        ->GetItem()
        .SetText(SentenceCase(5512));
    AddSettingItem(target, kSetWeekdays, group);
    // Stays the group itself unless a periods row is added to take the scheduled times.
    HTREEITEM timesParent = group;
    if (periods) {
        timesParent = AddSettingItem(target, kSetPeriods, group);
    } else {
        AddSettingItem(target, kSetStartTime, group);
        AddSettingItem(target, kSetEndTime, group);
    }
    // The image export shows kSetTrimImages in the place where other targets show
    // kSetScheduledTimes. Both have an empty catalogue caption and get the same one here, so they
    // differ by id and not by text.
    const DWORD onlyScheduled = target == COptExport::kExportImages ? kSetTrimImages : kSetScheduledTimes;
    CCtrlTree::GetNode(AddSettingItem(target, onlyScheduled, timesParent))
        ->GetItem()
        .SetText(SentenceCase(periods ? 6592 : 6593));
    if (target != COptExport::kExportCalendar && target != COptExport::kExportWebsite)
        AddSettingItem(target, kSetPerTime, group);
}

// The axes rows are taken by number, both ends included, so their ids must stay consecutive. The
// row without a time axis is not part of that range and is added last.
void CPrintExpSettingsView::AddAxesGroup(int target)
{
    const HTREEITEM group = AddSettingItem(target, kSetAxes, nullptr);
    for (DWORD id = kSetFirstAxes; id <= kSetLastAxes; ++id)
        AddSettingItem(target, id, group);
    AddSettingItem(target, kSetNoTimeAxis, group);
}

// The three option rows offer the places to publish to, and the subfolder row follows them. The
// catalogue number is added for PDF, images and calendar, whose builders pass true.
void CPrintExpSettingsView::AddPublishGroup(int target, bool withCatalog)
{
    const HTREEITEM group = AddSettingItem(target, kSetPublish, nullptr);
    for (const DWORD id : {kSetNoPublish, kSetCloud, kSetOtherFolder, kSetSubfolder})
        AddSettingItem(target, id, group);
    if (withCatalog)
        AddSettingItem(target, kSetCatalog, group);
}

// Adds the rows in the order of the list, which is also the display order, because each one is
// appended last. An id listed twice gives two rows. The handles are dropped, so a row that needs
// children has to be added with AddSettingItem instead.
void CPrintExpSettingsView::AddItems(int target, HTREEITEM parent, std::initializer_list<DWORD> ids)
{
    for (const DWORD id : ids)
        AddSettingItem(target, id, parent);
}

// Shared by the print, image, presentation and website sections. The slideshow lists the same four
// ids among its visual options, in an order of its own.
void CPrintExpSettingsView::AddTextGroup(int target, HTREEITEM options)
{
    AddItems(target, AddGroup(target, kPhraseText, options), {kSetWordWrap, kSetFont, kSetFontStep, kSetSmallestFont});
}

// The blocks shared by every target except the database, which shows no contents, resources or
// time. Each of them adds its own top-level rows, so the call order is the order on screen.
void CPrintExpSettingsView::AddTimetableBlocks(int target)
{
    AddContentsGroups(target);
    AddResourcesGroup(target);
    AddTimeGroup(target);
}

// Serves both the printer and PDF. The two sections differ by the tests on the target: the PDF
// device in the head, the per-file row among the resources and the publish group at the end.
void CPrintExpSettingsView::BuildPrintSection(int target)
{
    AddHead(target, kPhraseTotalPages);
    AddTimetableBlocks(target);
    AddAxesGroup(target);
    const HTREEITEM options = AddSettingItem(target, kSetOptions, nullptr);
    AddTextGroup(target, options);
    AddItems(target, AddGroup(target, kPhraseColor, options), {kSetColor});
    // The inner call runs first and returns the new row, which then serves as the parent of the
    // listed ids. Most option groups are built with this nesting.
    AddItems(target, AddSettingItem(target, kSetCells, options),
             {kSetBlockedCells, kSetAdjustCells, kSetAlignCells, kSetLineThickness, kSetCellPadding});
    const HTREEITEM tables = AddSettingItem(target, kSetTables, options);
    // The two layouts, several tables on a page and several pages for a table, are option rows
    // with a horizontal and a vertical number each. Their catalogue rows are marked as expanded,
    // so the numbers are visible at once.
    AddItems(target, AddSettingItem(target, kSetTablesPerPage, tables), {kSetTablesHorz, kSetTablesVert});
    AddItems(target, AddSettingItem(target, kSetPagesPerTable, tables), {kSetPagesHorz, kSetPagesVert});
    AddSettingItem(target, kSetSkipEmpty, tables);
    const HTREEITEM page = AddGroup(target, kPhrasePage, options);
    AddItems(target, page, {kSetPaperSize, kSetOrientation});
    // The header and footer images hang below the decoration row, not beside it.
    AddItems(target, AddSettingItem(target, kSetDecoration, page), {kSetHeaderImage, kSetFooterImage});
    AddItems(target, AddGroup(target, kPhraseMargins, options),
             {kSetMarginTop, kSetMarginBottom, kSetMarginLeft, kSetMarginRight});
    AddItems(target, AddGroup(target, kPhraseTitles, options), {kSetCover, kSetHeader, kSetFooter});
    if (target == COptExport::kExportPdf)
        AddPublishGroup(target, true);
}

// Uses the shared blocks, then offers an automatic or a fixed image size. It has no page, margin
// or title groups.
void CPrintExpSettingsView::BuildImagesSection()
{
    const int target = COptExport::kExportImages;
    AddHead(target, kPhraseTotalFiles);
    AddTimetableBlocks(target);
    AddAxesGroup(target);
    const HTREEITEM options = AddSettingItem(target, kSetOptions, nullptr);
    const HTREEITEM image = AddGroup(target, kPhraseImage, options);
    AddSettingItem(target, kSetAutoImageSize, image);
    const HTREEITEM fixed = AddSettingItem(target, kSetFixedImageSize, image);
    AddItems(target, fixed, {kSetImageWidth, kSetImageHeight});
    // The catalogue row of the fixed size has no kExpanded flag, so it is opened here to show the
    // width and height.
    GetSectionTree(target).SetExpanded(CCtrlTree::GetNode(fixed), true);
    AddTextGroup(target, options);
    AddItems(target, AddGroup(target, kPhraseColor, options), {kSetColor});
    AddItems(target, AddSettingItem(target, kSetCells, options), {kSetBlockedCells, kSetAdjustCells, kSetAlignCells});
    AddItems(target, AddSettingItem(target, kSetTables, options), {kSetSkipEmpty});
    AddPublishGroup(target, true);
}

// Width and height are added directly to the image group, without the choice between automatic and
// fixed size that the image export has. Its page group holds scrolling and refreshing instead of
// paper settings.
void CPrintExpSettingsView::BuildPresentationSection()
{
    const int target = COptExport::kExportPresentation;
    AddHead(target, kPhraseTotalFiles);
    AddTimetableBlocks(target);
    AddAxesGroup(target);
    const HTREEITEM options = AddSettingItem(target, kSetOptions, nullptr);
    AddItems(target, AddGroup(target, kPhraseImage, options), {kSetImageWidth, kSetImageHeight});
    AddTextGroup(target, options);
    AddItems(target, AddSettingItem(target, kSetCells, options), {kSetBlockedCells, kSetAdjustCells, kSetAlignCells});
    AddItems(target, AddSettingItem(target, kSetTables, options), {kSetSkipEmpty});
    AddItems(target, AddGroup(target, kPhrasePage, options), {kSetAutoScroll, kSetAutoRefresh});
    AddPublishGroup(target, false);
}

// The cells group leaves out kSetAdjustCells, which the print, image and presentation sections
// have.
void CPrintExpSettingsView::BuildWebsiteSection()
{
    const int target = COptExport::kExportWebsite;
    AddHead(target, kPhraseTotalFiles);
    AddTimetableBlocks(target);
    AddAxesGroup(target);
    const HTREEITEM options = AddSettingItem(target, kSetOptions, nullptr);
    AddTextGroup(target, options);
    AddItems(target, AddSettingItem(target, kSetCells, options), {kSetBlockedCells, kSetAlignCells});
    AddItems(target, AddSettingItem(target, kSetTables, options), {kSetSkipEmpty});
    AddPublishGroup(target, false);
}

// Puts its image, cell and text settings into one group of visual options, in place of the
// separate groups of the other sections.
void CPrintExpSettingsView::BuildSlideShowSection()
{
    const int target = COptExport::kExportSlideshow;
    AddHead(target, kPhraseTotalFiles);
    // Has to follow AddHead, which creates the row and writes the general target name into it. The
    // row is found at the top level by its id, and its value is overwritten with the slideshow's
    // phrase.
    CCtrlTree::GetNode(GetSectionTree(target).FindItemByData(kSetTarget, nullptr, false))
        ->GetItem()
        .SetCellText(1, kPhraseSlideshow);
    AddTimetableBlocks(target);
    AddAxesGroup(target);
    const HTREEITEM options = AddSettingItem(target, kSetOptions, nullptr);
    AddSettingItem(target, kSetSlideSeconds, options);
    AddItems(target, AddGroup(target, kPhraseVisualOptions, options),
             {kSetImageWidth, kSetImageHeight, kSetAdjustCells, kSetWordWrap, kSetFont, kSetFontStep,
              kSetSmallestFont, kSetAlignCells});
    AddPublishGroup(target, false);
}

// Plain text needs no axes, fonts or cell settings, so the options are limited to delimiter, fixed
// width and the marks around a field.
void CPrintExpSettingsView::BuildTextSection()
{
    const int target = COptExport::kExportText;
    AddHead(target, kPhraseTotalFiles);
    AddTimetableBlocks(target);
    AddItems(target, AddSettingItem(target, kSetOptions, nullptr),
             {kSetDelimiter, kSetFixedWidth, kSetFieldBeginning, kSetFieldEnding});
    AddPublishGroup(target, false);
}

// Has neither an axes block nor an options row: the publish group follows the shared blocks
// directly.
void CPrintExpSettingsView::BuildCalendarSection()
{
    const int target = COptExport::kExportCalendar;
    AddHead(target, kPhraseTotalFiles);
    AddTimetableBlocks(target);
    AddPublishGroup(target, true);
}

// The mail server rows hang below the provider row, which stands before the contents. There is no
// publish group, and the totals count messages.
void CPrintExpSettingsView::BuildEmailSection()
{
    const int target = COptExport::kExportEmail;
    AddHead(target, kPhraseTotalMessages);
    AddItems(target, AddSettingItem(target, kSetEmailProvider, nullptr),
             {kSetSmtpServer, kSetSmtpPort, kSetSmtpSecurity, kSetSmtpLogin, kSetSmtpPassword, kSetPlainLogin});
    AddTimetableBlocks(target);
}

void CPrintExpSettingsView::BuildTelegramSection()
{
    const int target = COptExport::kExportTelegram;
    AddHead(target, kPhraseTotalMessages);
    AddTimetableBlocks(target);
}

// Does not use AddHead, so the section has no totals row. The name and target rows are added
// directly, followed by the account rows and the choice of files.
void CPrintExpSettingsView::BuildDataBaseSection()
{
    const int target = COptExport::kExportDatabase;
    AddSettingItem(target, kSetName, nullptr);
    AddSettingItem(target, kSetTarget, nullptr);
    AddItems(target, AddSettingItem(target, kSetVaultSettings, nullptr), {kSetVaultUser, kSetVaultPassword});
    AddSettingItem(target, kSetVaultFiles, nullptr);
}

// Builds the trees of all targets anew. The builders only append, so rows and columns are removed
// first; a second run would otherwise double them. Every entry of m_sectionTrees must already hold
// a tree. Each builder fills the tree of its own target, so their order among themselves does not
// matter.
void CPrintExpSettingsView::BuildSections()
{
    for (std::unique_ptr<CDataTree>& section : m_sectionTrees) {
        section->ClearAll(false);
        section->RemoveAllColumns();
        section->AddColumn(0, kPhraseSettingsColumn, 0, -1, 65);
        section->AddColumn(0, kPhraseValue, 0, -1, 35);
    }
    BuildPrintSection(COptExport::kExportPrinter);
    BuildPrintSection(COptExport::kExportPdf);
    BuildImagesSection();
    BuildPresentationSection();
    BuildWebsiteSection();
    BuildSlideShowSection();
    BuildTextSection();
    BuildCalendarSection();
    BuildEmailSection();
    BuildTelegramSection();
    BuildDataBaseSection();
}

// Catches up on a refresh that was put off until the page is shown. Without one pending, the tree
// is left as it is. The nonzero result tells the property sheet that the page accepts being
// activated.
int CPrintExpSettingsView::OnSetActive()
{
    if (m_refreshPending)
        ShowTargetSection();
    return 1;
}

// Brings the tree control in line with the chosen target: first the tree itself, then the items
// and totals, then the layout, and last the dialog's pages.
void CPrintExpSettingsView::ShowTargetSection()
{
    // Cleared before the target is checked, so a target out of range also uses up the pending
    // refresh and is not tried again at each activation.
    m_refreshPending = false;
    const int target = GetSetting().m_exportTo;
    // The target selects one of the section trees, so a value below 0 or from kTargetCount upwards
    // ends here with the shown tree unchanged.
    if (target < 0 || target >= kTargetCount)
        return;
    CDataTree& section = GetSectionTree(target);
    // A tree that is already shown is not set again; its items and totals are still refreshed
    // below.
    if (m_settingsTree.GetDataTree() != &section)
        m_settingsTree.SetDataTree(&section, true, true, true);
    RefreshItems(nullptr);
    RefreshTotals();
    // The control may not have a window yet, and then there is no layout to refresh.
    if (m_settingsTree.GetSafeHwnd() != nullptr)
        m_settingsTree.RefreshLayout();
    // The page can be without a dialog, in which case there are no other pages to update.
    if (CPrintExpDlg* dialog = GetDialog())
        dialog->UpdatePages();
}
