// The settings items show the current set: values, checks, hidden states, bold type, group images and
// the expansion that the page remembers across rebuilds.

#include "export/PrintExpSettingsView.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "export/PrintExpSettingItems.h"
#include "export/run/ExportTargetPhrase.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/files/InstallationSettings.h"
#include "model/dates/TimeOfDayText.h"
#include "options/export/ImpDelimiter.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptExportVaults.h"
#include "options/export/OptExports.h"
#include "reports/RepUserData.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <cstdlib>

namespace {

// Goes to both GetPhraseImage and GetKindImage, so a group image has one size whether it is picked
// by phrase or by object kind.
constexpr int kGroupImageSize = 2;

// The groups whose expansion the page remembers.
constexpr DWORD kGroups[] = {kSetContents, kSetChanges, kSetTime, kSetOptions, kSetTarget,
                             kSetResources, kSetEmailProvider, kSetAxes, kSetVaultSettings, kSetPublish};

CString Number(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

CString CountCaption(const CString& name, int count)
{
    CString text;
    // The name "Days" with a count of 3 gives "Days (3)". The cast is needed because a CString
    // object must not go through the variable arguments of Format.
    text.Format(L"%s (%d)", LPCTSTR(name), count);
    return text;
}

CString YesNo(bool yes)
{
    return GetPhrase(yes ? kPhraseYesText : kPhraseNoText);
}

// The colour value of item 38 and the check of its entry in the colour list.
DWORD ColorChoice(bool color, bool sameColor)
{
    // The two flags give four results: colour with one shade is kColorSame, colour without it
    // kColorYes, no colour with one shade kColorWhite, and neither kColorGray. RefreshLayoutItem
    // also uses the result as a phrase number.
    if (color)
        return sameColor ? kColorSame : kColorYes;
    return sameColor ? kColorWhite : kColorGray;
}

}  // namespace

// Searches just the section tree that the control shows now. The result is null when no tree is
// attached or when the shown section lacks the item, so callers have to test it, as RefreshTotals
// does.
HTREEITEM CPrintExpSettingsView::FindSettingItem(DWORD id)
{
    CDataTree* const shown = m_settingsTree.GetDataTree();
    return shown != nullptr ? shown->FindItemByData(id, nullptr, true) : nullptr;
}

// Turns a stored number into text by finding the list entry that carries the same number as its
// data. A number without an entry gives an empty caption, not an error.
CString CPrintExpSettingsView::GetListCaption(ChoiceList list, DWORD data)
{
    CDataTreeNode* const entry = GetChoiceList(list).FindItemByData(data, nullptr, true);
    return entry != nullptr ? entry->GetItem().GetText() : CString();
}

CString CPrintExpSettingsView::GetKindCaption(int kind) const
{
    return FormatPluralCount(GetSetting().GetChoiceCount(kind), GetKindPluralName(kind), true);
}

// Refreshes the subtree under root, or the whole shown section when root is null. Checks are
// gathered in a local copy and handed to the tree once at the end, while texts, images and hidden
// states go straight into the nodes.
void CPrintExpSettingsView::RefreshItems(HTREEITEM root)
{
    CDataTree* const section = m_settingsTree.GetDataTree();
    if (section == nullptr)
        return;
    CCtrlTreeChoices choices = m_settingsTree.GetChoices();
    // A null root starts at the first top-level item and walks without a limit. Otherwise the root
    // node is both the first item refreshed and the limit handed to GetNextNode.
    CDataTreeNode* const start = root != nullptr ? CCtrlTree::GetNode(root) : section->GetRoot()->GetFirstChild();
    const CDataTreeNode* const stop = root != nullptr ? start : nullptr;
    for (CDataTreeNode* node = start; node != nullptr; node = node->GetNextNode(stop, true, false)) {
        // The old check has to go first, because RefreshItem and its helpers only add checks.
        // Without this, an option that was switched off would stay checked.
        choices.Remove(CCtrlTreeChoice(node, 1));
        RefreshItem(node, choices);
    }
    m_settingsTree.SetChoices(choices, false);
    // The nodes can be filled before the control has a window; just the scroll bars and the
    // repaint depend on one.
    if (m_settingsTree.GetSafeHwnd() != nullptr) {
        m_settingsTree.UpdateScrollBars(false);
        m_settingsTree.Invalidate(TRUE);
    }
}

// Fills one item in three steps: its own values, then the expansion if it is a group, then the
// bold type. Bold comes last because it reads the check that the first step may have added to
// choices.
void CPrintExpSettingsView::RefreshItem(HTREEITEM handle, CCtrlTreeChoices& choices)
{
    CDataTree& section = *m_settingsTree.GetDataTree();
    CDataTreeNode* const node = CCtrlTree::GetNode(handle);
    CDataTreeItem& item = node->GetItem();
    const DWORD id = item.GetData();
    COptExport& set = GetSetting();
    const bool timetables = set.m_contentType == kContentTimetables;
    // A false argument does nothing; the item then stays unchecked because RefreshItems has
    // already removed its old check.
    const auto check = [&](bool on) {
        if (on)
            choices.Add(CCtrlTreeChoice(node, 1));
    };
    const auto show = [&](bool shown) { section.SetHidden(node, !shown); };
    const auto image = [&](UINT phrase) { CCtrlTree::SetItemImage(node, GetPhraseImage(phrase, kGroupImageSize)); };

    switch (id) {
    case kSetSchedule:
        check(timetables);
        break;
    case kSetReport: {
        CString name;
        if (set.m_contentType == kReports) {
            // The report's name comes from the current document's tree of report types, found by
            // the type number. Without a document, or with a number the tree lacks, the cell is
            // blank.
            if (CRepUserData* reports = GetCurrentDoc() != nullptr ? CRepUserData::Of(*GetCurrentDoc()) : nullptr) {
                if (CDataTreeNode* type = reports->GetReportTypesTree().FindItemByData(static_cast<DWORD>(set.m_reportType), nullptr, true))
                    name = type->GetItem().GetText();
            }
        }
        item.SetCellText(1, name);
        // The cell can be edited just while the set exports reports; for other content its edit
        // kind goes back to none.
        item.SetCellEditKind(set.m_contentType == kReports, set.m_contentType == kReports ? kEditTreeChoice : kEditNone, 1);
        check(set.m_contentType == kReports);
        break;
    }
    case kSetContents:
        image(timetables ? 3436 : 3422);
        break;
    case kSetChanges:
        show(set.m_changes);
        image(3863);
        break;
    case kSetOwnCells:
        show(timetables);
        check(set.m_specialCellOptions);
        break;
    case kSetOwnColumns:
        show(set.m_contentType == kReports);
        check(set.m_specialColumnOptions);
        break;
    case kSetBlockedCells:
        check(set.m_blockedCells);
        break;
    case kSetOnlyChangedTables:
        check(set.m_onlyTablesWithChanges);
        break;
    case kSetOnlyChangedCells:
        check(set.m_onlyCellsWithChanges);
        break;
    case kSetResources: {
        // Exactly one kind shows that kind's own image; none or several show the general one.
        if (set.m_objTypes.GetCount() == 1)
            CCtrlTree::SetItemImage(node, GetKindImage(*set.m_objTypes.GetPtrAt(0), kGroupImageSize));
        else
            image(3606);
        break;
    }
    case 19: case 20: case 21: case 22: case 23: case 24: case kSetActivities: {
        // The id carries the kind as its offset from kSetFirstKind, so these ids cannot be
        // renumbered apart from the kind numbers.
        const int kind = static_cast<int>(id - kSetFirstKind);
        item.SetText(GetKindCaption(kind));
        const CDataObjs* objects = set.m_choices.Lookup(kind);
        item.SetCellText(1, objects != nullptr ? objects->Format(CObjTextFormat()) : CString());
        // The check follows the list of exported kinds, not the chosen objects: a kind may list
        // objects in cell 1 and still be unchecked.
        check(set.m_objTypes.Find(kind) >= 0);
        break;
    }
    case kSetPerFile:
    case kSetPerPage: {
        // Zero means that the split is off: the caption loses its colon, the value is blank and
        // there is no check. With 1, the caption ends in a colon and the value is the caption of
        // the list entry whose data is 1.
        const int value = id == kSetPerFile ? set.m_objectPerFile : set.m_objectPerPage;
        item.SetText(CDataStringID(static_cast<int>(id == kSetPerFile ? 5782 : 5863), value != 0 ? L":" : L""));
        item.SetCellText(1, value != 0 ? GetListCaption(id == kSetPerFile ? kPerFileList : kPerPageList, static_cast<DWORD>(value)) : CString());
        check(value != 0);
        break;
    }
    case kSetTime:
        image(3355);
        break;
    case kSetOptions:
        image(2878);
        break;
    case kSetAxes:
        show(timetables);
        image(3944);
        break;
    case kSetNoTimeAxis:
        check(set.m_hideTimeAxis);
        break;
    default:
        // Ids handled by a case above do not get here, even if their number lies within one of
        // these ranges. Whatever no range claims, the totals item included, goes to
        // RefreshSendingItem, whose default leaves the cells as they are.
        if (id >= kSetFirstAxes && id <= kSetLastAxes)
            RefreshAxesItem(node, id, choices);
        else if (id >= kSetTerms && id <= kSetEndTime)
            RefreshTimeItem(node, id, choices);
        else if (id >= kSetColor && id <= kSetDecoration)
            RefreshLayoutItem(node, id, choices);
        else
            RefreshSendingItem(node, id, choices);
        break;
    }
    // Applies to a group whichever branch filled it: kSetContents is handled in the switch above,
    // kSetTarget in RefreshSendingItem.
    if (std::ranges::find(kGroups, id) != std::end(kGroups))
        RefreshGroupExpansion(node, id);
    const bool noCase = id == kSetTotals || id == kSetTables || id == 0;
    // The low two style bits must equal 2: a style of 6 passes, since 6 & 3 is 2, while 5 gives 1
    // and keeps its type unchanged.
    if (!noCase && (item.GetStyle() & 3) == 2) {
        const bool checked = choices.Find(CCtrlTreeChoice(node, 1)) >= 0;
        item.SetCellBold(checked, 0);
        // The value cell of the font item shows the chosen font with that font's own weight, which
        // RefreshLayoutItem has just set. Bold for the check would overwrite it.
        if (id != kSetFont)
            item.SetCellBold(checked, 1);
    }
}

// Takes the remembered state, or collapsed for a group not met before, and lets two rules override
// it. The result is stored again, so a forced state also becomes the remembered one.
void CPrintExpSettingsView::RefreshGroupExpansion(HTREEITEM handle, DWORD id)
{
    const COptExport& set = GetSetting();
    const auto found = m_expandedItems.find(id);
    bool expanded = found != m_expandedItems.end() && found->second;
    // The group is hidden while changes are off, and its entry is set to collapsed. When changes
    // are switched on again it therefore comes back collapsed unless the entry was changed in
    // between.
    if (id == kSetChanges && !set.m_changes)
        expanded = false;
    // With no day chosen the group opens whatever was remembered, and it stays open once a day is
    // picked, because true has been stored.
    if (id == kSetTime && set.m_filter.m_days.GetCount() == 0)
        expanded = true;
    m_settingsTree.GetDataTree()->SetExpanded(CCtrlTree::GetNode(handle), expanded);
    m_expandedItems[id] = expanded;
}

// The layouts form two families, one for a single object per table and one for several. The family
// that does not fit the set is hidden, and within a family the check goes to the item whose code
// matches the stored options.
void CPrintExpSettingsView::RefreshAxesItem(HTREEITEM handle, DWORD id, CCtrlTreeChoices& choices)
{
    CDataTreeNode* const node = CCtrlTree::GetNode(handle);
    const COptExport& set = GetSetting();
    bool merged = false;
    const int code = GetAxesLayout(id, merged);
    // Ids up to 98 are the layouts for one object; the higher ones are for several objects
    // together.
    const bool single = id <= 98;
    // One object per table is assumed when objects are split over pages, or when GetMaxChoiceCount
    // gives no more than one.
    const bool oneObject = set.m_objectPerPage != 0 || set.GetMaxChoiceCount() <= 1;
    m_settingsTree.GetDataTree()->SetHidden(node, set.m_contentType != kContentTimetables || single != oneObject);
    CString caption;
    // The number is the offset from the first layout id plus one. Hidden items count too, so a
    // layout keeps its number when the other family is shown.
    caption.Format(L"%s %d", LPCTSTR(GetPhrase(3587)), static_cast<int>(id - kSetFirstAxes + 1));
    node->GetItem().SetText(caption);
    const COptMiscOptions& misc = set.m_miscOptions;
    // Merged layouts share m_changeXY with the single ones, while the unmerged ones use
    // m_changeXYMany. Id 104 is checked when the merged flag is set and m_changeXY is 4; id 101
    // when the flag is clear and m_changeXYMany is 2.
    const bool checked = single ? misc.m_changeXY == code
                                : misc.m_mergedObjsScheduleMany == merged &&
                                      code == (merged ? misc.m_changeXY : misc.m_changeXYMany);
    if (checked)
        choices.Add(CCtrlTreeChoice(node, 1));
}

// Translates an item id into the stored layout code and writes merged on each call. Code 0 is a
// real layout and not a failure: id 103 gives 0 with merged set, id 104 gives 4 with merged set.
int CPrintExpSettingsView::GetAxesLayout(DWORD id, bool& merged)
{
    merged = id == 103 || id == 104;
    switch (id) {
    case 98: case 104: return 4;
    case 100: return 1;
    case 101: return 2;
    case 102: return 3;
    default: return 0;
    }
}

void CPrintExpSettingsView::RefreshTimeItem(HTREEITEM handle, DWORD id, CCtrlTreeChoices& choices)
{
    CDataTreeNode* const node = CCtrlTree::GetNode(handle);
    CDataTreeItem& item = node->GetItem();
    COptExport& set = GetSetting();
    const CSchedFilter& filter = set.m_filter;
    // Each case puts its amount here, and one test at the end checks the item when it is above
    // zero. The start value of -1 leaves ids without a case unchecked.
    int count = -1;
    switch (id) {
    case kSetTerms:
        count = filter.m_terms.GetCount();
        item.SetText(CountCaption(GetKindPluralName(kKindTerm), count));
        item.SetCellText(1, filter.m_terms.Format(CObjTextFormat()));
        break;
    case kSetDays:
        count = filter.m_days.GetCount();
        item.SetText(CountCaption(GetKindPluralName(kKindDay), count));
        item.SetCellText(1, filter.FormatObjects(false, false, 0));
        // A set that exports changes edits its days as dates; other sets pick them from a tree.
        item.SetCellEditKind(true, set.m_changes ? kEditDate : kEditTreeChoice, 1);
        break;
    case kSetScheduledDays:
        count = set.m_onlyScheduledDays ? 1 : 0;
        break;
    case kSetScheduledTimes:
        count = set.m_onlyScheduledTimes ? 1 : 0;
        break;
    case kSetWeekdays:
        count = filter.m_weekdays.GetCount();
        item.SetText(CountCaption(GetPhrase(3874), count));
        item.SetCellText(1, filter.FormatWeekdays(false));
        break;
    case kSetPerTime:
        // Exactly one chosen day hides the item, while no day at all leaves it visible. A hidden
        // item still gets its value and check from m_timePerPage.
        m_settingsTree.GetDataTree()->SetHidden(node, filter.m_days.GetCount() == 1);
        item.SetText(CDataStringID(5863, set.m_timePerPage != 0 ? L":" : L""));
        item.SetCellText(1, set.m_timePerPage != 0 ? GetListCaption(kTimeSplitList, static_cast<DWORD>(set.m_timePerPage)) : CString());
        count = set.m_timePerPage;
        break;
    case kSetPeriods:
        count = filter.m_periods.GetCount();
        item.SetText(CountCaption(GetKindPluralName(kKindPeriod), count));
        item.SetCellText(1, filter.FormatPeriods());
        break;
    case kSetStartTime:
    case kSetEndTime: {
        // A negative number means that no time is set, while 0 is a time like any other and is
        // formatted. The check therefore follows the text and not the number, which would take 0
        // for unset.
        const int minutes = id == kSetStartTime ? filter.m_start : filter.m_end;
        const CString text = minutes >= 0 ? FormatTimeOfDay(minutes) : CString();
        item.SetCellText(1, text);
        count = text.IsEmpty() ? 0 : 1;
        break;
    }
    default:
        break;
    }
    if (count > 0)
        choices.Add(CCtrlTreeChoice(node, 1));
}

// Each case leaves its result in checked and value, and the end of the method writes them. Cases
// that own no text, or that write cell 1 themselves, clear hasValue so that the empty value does
// not overwrite the cell.
void CPrintExpSettingsView::RefreshLayoutItem(HTREEITEM handle, DWORD id, CCtrlTreeChoices& choices)
{
    CDataTreeNode* const node = CCtrlTree::GetNode(handle);
    CDataTreeItem& item = node->GetItem();
    CDataTree& section = *m_settingsTree.GetDataTree();
    COptExport& set = GetSetting();
    const bool timetables = set.m_contentType == kContentTimetables;
    bool checked = false;
    CString value;
    bool hasValue = true;
    switch (id) {
    case kSetColor: {
        // Image exports keep their own pair of colour flags, so the target decides which pair is
        // shown here.
        const bool images = set.m_exportTo == COptExport::kExportImages;
        const bool color = images ? set.m_colorImages : set.m_color;
        const bool same = images ? set.m_allCellsSameColorImages : set.m_allCellsSameColor;
        UINT phrase = ColorChoice(color, same);
        // Sets without timetables use other wording for the two colourless results. Results with
        // colour pass through unchanged.
        if (!timetables && phrase == kColorWhite)
            phrase = 5859;
        else if (!timetables && phrase == kColorGray)
            phrase = 5858;
        // Colour without the one-shade flag reads as a plain yes. The rewording above touches just
        // colourless results, so the two rules never meet.
        value = GetPhrase(color && !same ? kPhraseYesText : phrase);
        checked = color;
        break;
    }
    case kSetLineThickness:
    case kSetCellPadding:
        section.SetHidden(node, !timetables);
        value = Number(id == kSetLineThickness ? set.m_lineThickness : set.m_cellPadding);
        break;
    case kSetFont:
        // With the override off the cell is blanked here, because the shared write at the end is
        // skipped for this item.
        checked = set.m_overridePrintFont != 0;
        hasValue = false;
        if (checked) {
            const CGrfxFontDesc& font = set.m_printFont;
            m_settingsTree.SetItemFont(node, 1, font.face, font.size, font.bold, font.underline, font.italic,
                                       font.strikeout, 0);
        } else {
            item.SetCellText(1, CString());
        }
        break;
    case kSetFontStep:
        // Any step other than zero counts as set, so a negative step is checked as well.
        checked = set.m_incFontSize != 0;
        value = checked ? FormatFontStep(set.m_incFontSize) : CString();
        break;
    case kSetSmallestFont:
        section.SetHidden(node, !timetables);
        checked = set.m_decreaseFont != 0;
        // The stored size is divided by ten for display and the rest is dropped: 85 shows as 8.
        value = checked ? Number(set.m_smallestFontSize / 10) : CString();
        break;
    case kSetWordWrap:
        checked = set.m_overrideWordWrap != 0;
        // The cell is blank, not "no", while the override is off, since m_wordWrap has no say
        // then.
        value = checked ? YesNo(set.m_wordWrap != 0) : CString();
        break;
    case kSetAdjustCells:
    case kSetAlignCells:
        section.SetHidden(node, !timetables);
        checked = (id == kSetAdjustCells ? set.m_adjustRowHeights : set.m_fullIntervalCells) != 0;
        hasValue = false;
        break;
    case kSetTablesPerPage:
        // One by one is the undivided state. Two across and one down is enough to check the parent
        // item, and its two child counts show the numbers.
        checked = set.m_tablesHorz > 1 || set.m_tablesVert > 1;
        hasValue = false;
        break;
    case kSetPagesPerTable:
        section.SetHidden(node, !timetables);
        checked = set.m_pagesHorz > 1 || set.m_pagesVert > 1;
        hasValue = false;
        break;
    case kSetTablesHorz:
    case kSetTablesVert:
    case kSetPagesHorz:
    case kSetPagesVert: {
        const int count = id == kSetTablesHorz   ? set.m_tablesHorz
                          : id == kSetTablesVert ? set.m_tablesVert
                          : id == kSetPagesHorz  ? set.m_pagesHorz
                                                  : set.m_pagesVert;
        if (id == kSetPagesHorz || id == kSetPagesVert)
            section.SetHidden(node, !timetables);
        value = Number(count);
        // A count sets no check, so its bold type is taken from the number: 2 asks for bold, 1 for
        // plain.
        item.SetCellBold(count > 1, 1);
        break;
    }
    case kSetTrimImages:
        checked = set.m_imageTrim;
        hasValue = false;
        break;
    case kSetSkipEmpty:
        checked = set.m_skipEmptyTables;
        hasValue = false;
        break;
    case kSetOrientation:
        value = GetPhrase(set.m_orientation != 0 ? 2867 : 2866);
        break;
    case kSetMarginTop:
    case kSetMarginLeft:
    case kSetMarginBottom:
    case kSetMarginRight: {
        const int margin = id == kSetMarginTop    ? set.m_marginTop
                           : id == kSetMarginLeft ? set.m_marginLeft
                           : id == kSetMarginBottom ? set.m_marginBottom
                                                   : set.m_marginRight;
        value = FormatCentimetres(margin);
        break;
    }
    case kSetPaperSize:
        // A custom size has its width and height written out, while other sizes take their caption
        // from the paper list.
        value = set.m_paperSize == static_cast<int>(kCustomPaper)
                    ? FormatCustomPaper(set.m_paperWidth, set.m_paperHeight)
                    : GetListCaption(kPaperSizeList, static_cast<DWORD>(set.m_paperSize));
        break;
    case kSetCover:
        checked = set.m_coverPage;
        value = set.GetCoverFile(true);
        break;
    case kSetHeader:
        value = set.GetHeaderFile(true);
        break;
    case kSetFooter:
        value = set.GetFooterFile(true);
        break;
    case kSetHeaderImage:
    case kSetFooterImage:
        section.SetHidden(node, set.m_decoration != 6);
        value = id == kSetHeaderImage ? set.m_headerImageFile : set.m_footerImageFile;
        break;
    case kSetDecoration:
        checked = set.m_decoration != 0;
        // Decorations 0 and 6 have phrases of their own; others are numbered, so 3 shows the
        // common phrase followed by 3. Decoration 6 is also the one that reveals the header and
        // footer image items.
        if (set.m_decoration == 0)
            value = GetPhrase(5238);
        else if (set.m_decoration == 6)
            value = GetPhrase(6565);
        else
            value.Format(L"%s %d", LPCTSTR(GetPhrase(5855)), set.m_decoration);
        break;
    default:
        hasValue = false;
        break;
    }
    if (hasValue)
        item.SetCellText(1, value);
    if (checked)
        choices.Add(CCtrlTreeChoice(node, 1));
}

// Works like RefreshLayoutItem, with one shared write at the end, and takes every id that the
// other branches did not claim. An unknown id keeps its text and gets no check.
void CPrintExpSettingsView::RefreshSendingItem(HTREEITEM handle, DWORD id, CCtrlTreeChoices& choices)
{
    CDataTreeNode* const node = CCtrlTree::GetNode(handle);
    CDataTreeItem& item = node->GetItem();
    CDataTree& section = *m_settingsTree.GetDataTree();
    COptExport& set = GetSetting();
    const auto show = [&](bool shown) { section.SetHidden(node, !shown); };
    const auto image = [&](UINT phrase) { CCtrlTree::SetItemImage(node, GetPhraseImage(phrase, kGroupImageSize)); };
    bool checked = false;
    CString value;
    bool hasValue = true;
    switch (id) {
    case kSetName:
        // The name item is hidden for the first set, the one that InitializeSettings fits to the
        // main view. The test compares addresses, so GetSetting must return the element of m_sets
        // itself and not a copy.
        show(&set != &m_sets.GetAt(0));
        value = set.m_name;
        break;
    case kSetTarget:
        if (set.m_exportTo == COptExport::kExportPrinter)
            value = set.m_device;
        else if (set.m_exportTo == COptExport::kExportDatabase)
            value = set.m_vault != nullptr ? set.m_vault->GetName() : set.m_vaultName;
        else
            value = GetListCaption(kTargetList, static_cast<DWORD>(set.m_exportTo));
        image(GetExportTargetPhrase(static_cast<unsigned>(set.m_exportTo)));
        break;
    case kSetPdfDevice:
        value = set.m_pdfXpsDevice;
        break;
    case kSetSlideSeconds:
        value = Number(set.m_secPerSlide);
        break;
    case kSetAutoImageSize:
        checked = set.m_imageAutoSize;
        hasValue = false;
        break;
    case kSetFixedImageSize:
        // This item and the automatic one read the same flag in opposite senses, so exactly one of
        // them is checked. The expansion follows the flag as well and is not remembered in
        // m_expandedItems.
        checked = !set.m_imageAutoSize;
        section.SetExpanded(node, !set.m_imageAutoSize);
        hasValue = false;
        break;
    case kSetImageWidth:
    case kSetImageHeight:
        value.Format(L"%d %s", id == kSetImageWidth ? set.m_imageWidth : set.m_imageHeight, L"pixels");
        break;
    case kSetAutoScroll:
    case kSetAutoRefresh: {
        const int every = id == kSetAutoScroll ? set.m_autoScrollSec : set.m_autoRefreshMin;
        checked = every >= 1;
        // An interval below 1 means off and is passed on as -1: 10 gives a check and the number
        // 10, while 0 gives no check and -1.
        item.SetCellNumber(1, checked ? every : -1);
        hasValue = false;
        break;
    }
    case kSetEmailProvider: {
        // The empty first slot makes the index equal to the provider number, so 2 is Outlook. The
        // range test below keeps that slot from being read, and 0 shows a phrase instead; 0 is
        // also the value that reveals the SMTP server, port and security items.
        static const wchar_t* const kProviders[] = {nullptr, L"Gmail", L"Outlook", L"Hotmail", L"Yahoo"};
        const int provider = set.m_emailProvider;
        value = provider >= 1 && provider <= 4 ? CString(kProviders[provider]) : GetPhrase(5790);
        image(5788);
        break;
    }
    case kSetSmtpServer:
        show(set.m_emailProvider == 0);
        value = set.m_smtpServer;
        break;
    case kSetSmtpPort:
        show(set.m_emailProvider == 0);
        value = Number(set.m_smtpPort);
        break;
    case kSetSmtpSecurity:
        show(set.m_emailProvider == 0);
        value = set.m_smtpSecurityType == 1 ? CString(L"TLS") : set.m_smtpSecurityType == 2 ? CString(L"SSL") : GetPhrase(5796);
        break;
    case kSetSmtpLogin:
        value = set.m_smtpLogin;
        break;
    case kSetSmtpPassword:
        value = MaskSecret(set.m_smtpPassword);
        break;
    case kSetPlainLogin:
        show(set.m_emailProvider == 0);
        // The permission is stored per server, so a change of the server name can change this
        // check. Without an account store the item is unchecked.
        checked = set.m_accounts != nullptr &&
                  set.m_accounts->IsAllowed(COptAccountStore::Permission::PlainLogin, set.m_smtpServer);
        hasValue = false;
        break;
    case kSetBot: {
        const bool named = !set.m_telegramBotName.IsEmpty();
        item.SetText(CDataStringID(6472, named ? L":" : L""));
        value = set.m_telegramBotName;
        m_settingsTree.SetItemLink(node, 1, named);
        image(6472);
        break;
    }
    case kSetBotToken: {
        const int colon = set.m_telegramBotToken.Find(L':');
        // The part before the first colon is kept and the rest replaced by dots: "12:ab" shows as
        // "12...".
        value = colon >= 0 ? set.m_telegramBotToken.Left(colon) + L"..." : set.m_telegramBotToken;
        break;
    }
    case kSetBotHelp: {
        CString help = GetPhrase(set.m_telegramBotName.IsEmpty() ? 6486 : 6484);
        // With a bot set up, the help text contains the placeholder bot_name, which is replaced by
        // the bot's user name.
        if (!set.m_telegramBotName.IsEmpty())
            help.Replace(L"bot_name", set.m_telegramBotUserName);
        item.SetText(help);
        hasValue = false;
        break;
    }
    case kSetCountryCode:
        value = set.m_countryCode;
        break;
    case kSetDelimiter:
        value = ImpDelimiterToLabel(set.m_delimiter);
        break;
    case kSetFixedWidth:
        // The column width has a meaning just for the delimiter value "fixed"; with other
        // delimiters the item is hidden.
        show(set.m_delimiter == L"fixed");
        value = Number(set.m_fixedWidth);
        break;
    case kSetFieldBeginning:
        value = set.m_fieldBeginning;
        break;
    case kSetFieldEnding:
        value = set.m_fieldEnding;
        break;
    case kSetVaultFiles:
        value = set.m_vaultFiles;
        image(5228);
        break;
    case kSetVaultSettings:
    case kSetVaultUser:
    case kSetVaultPassword: {
        // The group and its two fields appear only for a vault that asks for an account.
        // GetVaultAccount below runs for hidden items too, so it is also called for sets whose
        // m_vault is null.
        show(set.m_vault != nullptr && set.m_vault->NeedsAccount());
        CString userName;
        CString password;
        GetVaultAccount(set, userName, password);
        if (id == kSetVaultSettings) {
            image(2878);
            hasValue = false;
        } else {
            value = id == kSetVaultUser ? userName : MaskSecret(password);
        }
        break;
    }
    case kSetPublish:
        image(6631);
        hasValue = false;
        break;
    case kSetNoPublish:
        // Three items share m_folderType and so exclude each other: 0 checks this one, 1 the cloud
        // and 2 the other folder.
        checked = set.m_folderType == 0;
        hasValue = false;
        break;
    case kSetCloud: {
        // The order must match m_cloudType, which also reveals the detail items below: 2 for the
        // bucket, 3 for FTP and 4 for the partner service. Being static, the array reads the
        // installation setting once, on first use, and keeps that name until the program ends.
        static const CString clouds[] = {L"OneDrive", L"Google Drive", L"Amazon S3", L"FTP",
                                         GetInstallationSetting(L"PartnerServiceName", L"velmarin.com")};
        value = set.m_cloudType >= 0 && set.m_cloudType <= 4 ? clouds[set.m_cloudType] : CString();
        checked = set.m_folderType == 1;
        break;
    }
    case kSetOtherFolder:
        value = set.m_otherFolder;
        checked = set.m_folderType == 2;
        break;
    case kSetSubfolder:
        value = set.m_subfolder;
        checked = set.m_createSubfolder;
        break;
    case kSetCatalog:
        value = Number(set.m_subfoldersMinFiles);
        checked = set.m_subfolders;
        break;
    case kSetBucket: case kSetBucketFolder: case kSetAccessKey: case kSetSecretKey: {
        show(set.m_cloudType == 2);
        const CString* const fields[] = {&set.m_amazonBucket, &set.m_amazonFolder, &set.m_amazonAccessKey, &set.m_amazonSecretKey};
        // The four ids must stay consecutive and in the order of this array, since the offset from
        // kSetBucket is the index: kSetBucket + 1 reads the folder.
        value = *fields[id - kSetBucket];
        if (id == kSetSecretKey)
            value = MaskSecret(value);
        break;
    }
    case kSetFtpHost:
        show(set.m_cloudType == 3);
        value = set.m_ftpDomain;
        break;
    case kSetFtpPort:
        show(set.m_cloudType == 3);
        item.SetCellNumber(1, set.m_ftpPort);
        hasValue = false;
        break;
    case kSetFtpPassive:
        show(set.m_cloudType == 3);
        value = YesNo(set.m_ftpPassive);
        break;
    case kSetFtpFolder:
        show(set.m_cloudType == 3);
        value = set.m_ftpFolder;
        break;
    case kSetFtpUser:
        show(set.m_cloudType == 3);
        value = set.m_ftpUserName;
        break;
    case kSetFtpPassword:
        show(set.m_cloudType == 3);
        value = MaskSecret(set.m_ftpPassword);
        break;
    case kSetPlainFtp:
        show(set.m_cloudType == 3);
        // As with the plain mail login, the permission belongs to the host named in the set, so
        // another host can change the check.
        checked = set.m_accounts != nullptr &&
                  set.m_accounts->IsAllowed(COptAccountStore::Permission::PlainFtp, set.m_ftpDomain);
        hasValue = false;
        break;
    case kSetPartnerUser:
        show(set.m_cloudType == 4);
        value = set.m_velmarinUserName;
        break;
    case kSetPartnerPassword:
        show(set.m_cloudType == 4);
        value = MaskSecret(set.m_velmarinPassword);
        break;
    default:
        hasValue = false;
        break;
    }
    if (hasValue)
        item.SetCellText(1, value);
    if (checked)
        choices.Add(CCtrlTreeChoice(node, 1));
}

// The walk in RefreshItems gives the totals item no text, so this method has to be called for it.
// If the shown section has no such item, UpdateTotals is not run at all.
void CPrintExpSettingsView::RefreshTotals()
{
    const HTREEITEM totals = FindSettingItem(kSetTotals);
    if (totals == nullptr)
        return;
    CPrintExpTotalsItem shown;
    UpdateTotals(shown);
    CDataTreeItem& item = CCtrlTree::GetNode(totals)->GetItem();
    // An empty caption keeps the item's present text, whereas the value is written each time and
    // may blank the cell.
    if (!shown.caption.IsEmpty())
        item.SetText(shown.caption);
    item.SetCellText(1, shown.value);
}
