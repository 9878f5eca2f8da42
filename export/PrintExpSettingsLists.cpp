// The choice lists of the settings editors, filled once per opening, with the printer repair.

#include "export/PrintExpSettingsView.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "export/PrintExpPrinterChoice.h"
#include "export/PrintExpSettingItems.h"
#include "export/run/ExportTargetPhrase.h"
#include "graphics/GrfxImageList.h"
#include "graphics/theme/ThemeColors.h"
#include "options/export/ImpDelimiter.h"
#include "options/export/OptExportVaults.h"
#include "options/export/OptExports.h"
#include "platform/print/VSPrinter8.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <utility>

namespace {

// Fills the option trees behind the settings editors and, on the way, replaces the set's printer
// names with ones chosen against the installed devices. BuildChoiceLists empties the trees, then
// runs the fill steps, which build on two small helpers that add a column and entries. An entry's
// data word carries its value where it has one; printers, delimiters and field marks are told
// apart by text alone. The target tree is filled in two steps, printers first. The vault entries
// also depend on m_listedVaults, which must keep the order in which they were added.
constexpr UINT kPhraseExportTo = 5257;
constexpr UINT kPhrasePrinter = 3324;
constexpr UINT kPhraseDataBase = 6261;
constexpr UINT kPhraseFiles = 5783;
constexpr UINT kPhrasePleaseChoose = 3748;
constexpr UINT kPhraseEnglishOnly = 5814;
constexpr DWORD kOptionStyle = 0x400;
constexpr DWORD kChoiceStyle = 1;
constexpr DWORD kCheckBoxStyle = 2;
constexpr int kColorSwatchSize = 24;
// Lies outside the 24 bits that RGB() can fill, so it cannot collide with a real colour, and it
// still fits a positive int when the swatch casts it.
constexpr COLORREF kNoSingleColor = 0x7FFFFFFF;
constexpr int kDecorationImageClass = 5;

// The targets after the printer, in the list's order.
constexpr int kListedTargets[] = {COptExport::kExportPdf,     COptExport::kExportImages,   COptExport::kExportPresentation,
                                  COptExport::kExportWebsite, COptExport::kExportText,     COptExport::kExportCalendar,
                                  COptExport::kExportTelegram, COptExport::kExportEmail};

// The text is either a phrase number or a literal, since CDataStringID accepts both; that is why a
// list can mix {L"Yahoo", 4} with {5790, 0}.
struct Entry {
    CDataStringID text;
    DWORD data;
};

CString PleaseChoose()
{
    return GetPhrase(kPhrasePleaseChoose) + L":";
}

// Appends after the parent's existing children, so the order of calls is the order on screen. The
// node is returned for callers that add bold text, an image or a cell span.
CDataTreeNode* AddEntry(CDataTree& list, const CDataStringID& text, DWORD data, DWORD style,
                        HTREEITEM parent = TVI_ROOT)
{
    CDataTreeNode* const node = list.InsertItem(text, parent, TVI_LAST, nullptr, false);
    node->GetItem().SetData(data);
    node->GetItem().SetStyle(style);
    return node;
}

// Adds to the tree without clearing it, so it expects one without columns. Callers may append
// further entries afterwards, as the time split and decoration lists do.
void FillEntries(CDataTree& list, const CDataStringID& column, std::initializer_list<Entry> entries)
{
    list.AddColumn(0, column, 0, -1, 100);
    for (const Entry& entry : entries)
        AddEntry(list, entry.text, entry.data, kOptionStyle);
}

void SetEntryImage(CDataTreeNode* node, const CGrfxImage& image)
{
    CCtrlTree::SetItemImage(node, image);
}

}  // namespace

// The text changes with the program's language through the phrase, so compare against a fresh call
// and not against a fixed string.
CString CPrintExpSettingsView::GetPdfControlEntry()
{
    return L"vsPDF (" + GetPhrase(kPhraseEnglishOnly) + L")";
}

void CPrintExpSettingsView::BuildChoiceLists()
{
    // Columns go as well as entries, because the fill steps add their columns again and a second
    // opening would otherwise pile them up.
    for (std::unique_ptr<CDataTree>& list : m_choiceLists) {
        list->ClearAll(false);
        list->RemoveAllColumns();
    }
    COptExport& set = GetSetting();
    // Added here because two methods fill the target tree and neither adds a column to it.
    GetChoiceList(kTargetList).AddColumn(0, kPhraseExportTo, 0, -1, 100);
    GetChoiceList(kPdfDeviceList).AddColumn(0, PleaseChoose(), 0, -1, 100);
    // Must run before FillTargetList, which expands the first root entry and relies on that being
    // the printer group.
    FillPrinterLists(set);
    FillTargetList();
    FillSplitLists();
    FillSendingLists();
    FillLayoutLists();
    FillTextLists();
    BuildSections();
    // Set at every build, so these two items open expanded whatever state they were left in.
    m_expandedItems[kSetResources] = true;
    m_expandedItems[kSetVaultSettings] = true;
}

void CPrintExpSettingsView::FillPrinterLists(COptExport& set)
{
    CDataTree& targets = GetChoiceList(kTargetList);
    // The group and the printers below it carry the same data word. Only the style and the
    // position in the tree tell the heading from a choice.
    CDataTreeNode* const printers = AddEntry(targets, kPhrasePrinter, COptExport::kExportPrinter, 0);
    printers->GetItem().SetCellBold(true, 0);
    SetEntryImage(printers, GetPhraseImage(GetExportTargetPhrase(COptExport::kExportPrinter), 2));

    // The Wine branch of the system's printer list is never taken here.
    std::vector<CString> names;
    const CVSPrinter8* control = GetPrintControl();
    // Without a control the name list stays empty. ChoosePrinters gets the control's presence as a
    // separate argument, so it can tell this from a control that reports no devices.
    if (control != nullptr) {
        for (long index = 0; index < control->GetNDevices(); ++index)
            names.emplace_back(control->GetDevices(index).c_str());
    }
    const CPrintExpPrinterChoice choice =
        ChoosePrinters(names, control != nullptr, set.m_device, set.m_pdfXpsDevice, GetPdfControlEntry());
    for (const CString& name : choice.printers)
        AddEntry(targets, name, COptExport::kExportPrinter, kChoiceStyle, printers);
    CDataTree& devices = GetChoiceList(kPdfDeviceList);
    for (const CString& name : choice.pdfDevices)
        AddEntry(devices, name, 0, kChoiceStyle);
    // Added after the devices whatever was found, so this list has at least one entry.
    AddEntry(devices, GetPdfControlEntry(), 0, kChoiceStyle);
    // The set itself is changed here, before the user picks anything, so that its names agree with
    // the result the lists were built from.
    set.m_device = choice.device;
    set.m_pdfXpsDevice = choice.pdfDevice;
}

void CPrintExpSettingsView::FillTargetList()
{
    CDataTree& targets = GetChoiceList(kTargetList);
    for (const int target : kListedTargets) {
        const UINT phrase = GetExportTargetPhrase(static_cast<unsigned>(target));
        CDataTreeNode* const entry = AddEntry(targets, phrase, static_cast<DWORD>(target), kChoiceStyle);
        entry->GetItem().SetCellBold(true, 0);
        SetEntryImage(entry, GetPhraseImage(phrase, 2));
    }
    targets.SetExpanded(targets.GetRoot()->GetFirstChild(), true);

    // The data folder's definitions as they are now: one added since the document was read is offered,
    // and an unchanged folder keeps the reading that the sets' definitions belong to.
    COptExportVaults* const vaults = m_sets.GetVaults();
    // The reload has to come before GetAll, so that the pointers kept in m_listedVaults are taken
    // from the definitions as reloaded.
    if (vaults != nullptr)
        vaults->ReloadForExport();
    m_listedVaults = vaults != nullptr ? vaults->GetAll() : std::vector<const COptExportVault*>();
    if (m_listedVaults.empty())
        return;
    CDataTreeNode* const group = AddEntry(targets, kPhraseDataBase, 0, 0);
    group->GetItem().SetCellBold(true, 0);
    SetEntryImage(group, GetPhraseImage(kPhraseDataBase, 2));
    // Entries are added in the order of m_listedVaults. Sorting or filtering them here alone would
    // make GetEntryVault return the wrong vault.
    for (const COptExportVault* vault : m_listedVaults)
        AddEntry(targets, vault->GetName(), COptExport::kExportDatabase, kChoiceStyle, group);
    targets.SetExpanded(group, true);
}

// Finds the vault by position and not by name, so two vaults with equal names stay distinct. The
// siblings before the entry are counted: the third entry has two, which gives m_listedVaults[2]. A
// null entry, another target or an index past the end gives null.
const COptExportVault* CPrintExpSettingsView::GetEntryVault(const CDataTreeNode* entry) const
{
    if (entry == nullptr || entry->GetItem().GetData() != COptExport::kExportDatabase)
        return nullptr;
    std::size_t index = 0;
    for (const CDataTreeNode* before = entry->GetPrevious(); before != nullptr; before = before->GetPrevious())
        ++index;
    return index < m_listedVaults.size() ? m_listedVaults[index] : nullptr;
}

// Clears its own tree, so it can run again when the set's vault changes. With no vault, the column
// stays and the list is empty.
void CPrintExpSettingsView::FillVaultFileList(const COptExport& set)
{
    CDataTree& files = GetChoiceList(kVaultFileList);
    files.ClearAll(false);
    files.RemoveAllColumns();
    files.AddColumn(0, kPhraseFiles, 0, -1, 100);
    files.GetColumn(0)->choiceMode = kCheckBoxStyle;
    if (set.m_vault == nullptr)
        return;
    const CDataObjStrs& offered = set.m_vault->GetFiles();
    for (int index = 0; index < offered.GetCount(); ++index)
        AddEntry(files, offered.GetPtrAt(index)->m_strText, 0, kCheckBoxStyle);
}

// Both results are emptied first, so the caller's old values never survive. With no vault or no
// vault collection, the password stays empty and the name comes from the set.
void CPrintExpSettingsView::GetVaultAccount(const COptExport& set, CString& userName, CString& password) const
{
    userName.Empty();
    password.Empty();
    if (COptExportVaults* vaults = m_sets.GetVaults(); vaults != nullptr && set.m_vault != nullptr)
        vaults->GetAccount(*set.m_vault, userName, password);
    // The stored set keeps the user's name across openings; the password lives only as long as the program.
    if (userName.IsEmpty())
        userName = set.m_vaultUserId;
}

void CPrintExpSettingsView::FillSplitLists()
{
    // The data words belong to one list only: phrase 6256 is 3 per page but 4 per file. The
    // per-file list also shows 3 before 2, so a value is not a position.
    FillEntries(GetChoiceList(kPerPageList), PleaseChoose(), {{2620, 1}, {3842, 2}, {6256, 3}});
    FillEntries(GetChoiceList(kPerFileList), PleaseChoose(), {{2620, 1}, {6533, 3}, {3842, 2}, {6256, 4}});
    CDataTree& time = GetChoiceList(kTimeSplitList);
    FillEntries(time, PleaseChoose(), {{3615, 1}, {3671, 2}});
    // When this entry is left out, the last one still carries 4, so the values run 1, 2, 4 and
    // must not be read as indexes.
    if (IsChangesOrNoPlannedDays())
        AddEntry(time, 5337, 3, kOptionStyle);
    AddEntry(time, 3886, 4, kOptionStyle);
}

void CPrintExpSettingsView::FillSendingLists()
{
    CDataTree& providers = GetChoiceList(kEmailProviderList);
    FillEntries(providers, PleaseChoose(), {{L"Outlook", 2}, {L"Gmail", 1}, {L"Hotmail", 3}, {L"Yahoo", 4}, {5790, 0}});
    // FillEntries returns no nodes, so the finished list is walked once more to set the bold text.
    for (CDataTreeNode* node = providers.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext())
        node->GetItem().SetCellBold(true, 0);
    FillEntries(GetChoiceList(kSmtpSecurityList), PleaseChoose(), {{5796, 0}, {L"TLS", 1}, {L"SSL", 2}});
    FillEntries(GetChoiceList(kCloudTypeList), PleaseChoose(),
                {{L"OneDrive", 0}, {L"Google Drive", 1}, {L"Amazon S3", 2}, {L"FTP", 3}});
}

void CPrintExpSettingsView::FillLayoutLists()
{
    CDataTree& steps = GetChoiceList(kFontStepList);
    steps.AddColumn(0, PleaseChoose(), 0, -1, 100);
    // Gives twenty entries, from 10 down to -10 without 0. Negative steps are stored wrapped in
    // the unsigned data word, -1 as 0xFFFFFFFF, so a reader has to cast back to int.
    for (int step = 10; step >= -10; --step) {
        if (step != 0)
            AddEntry(steps, FormatFontStep(step), static_cast<DWORD>(step), kChoiceStyle);
    }

    CDataTree& colors = GetChoiceList(kColorList);
    colors.AddColumn(0, PleaseChoose(), 0, -1, 100);
    // The data words are phrases; the first entry's text is the plain "Yes".
    const struct {
        UINT text;
        DWORD data;
        COLORREF color;
    } swatches[] = {{kPhraseYesText, kColorYes, kNoSingleColor},
                    {kColorSame, kColorSame, GetThemeColor(20)},
                    {kColorGray, kColorGray, RGB(200, 200, 200)},
                    {kColorWhite, kColorWhite, RGB(254, 254, 254)}};
    for (const auto& [text, data, color] : swatches) {
        CDataTreeNode* const entry = AddEntry(colors, static_cast<int>(text), data, kOptionStyle);
        CGrfxImage swatch(nullptr, static_cast<int>(color), kColorSwatchSize);
        swatch.SetDrawFlag(true);
        SetEntryImage(entry, swatch);
    }

    FillEntries(GetChoiceList(kOrientationList), 5260, {{2866, 0}, {2867, 1}});

    CDataTree& decorations = GetChoiceList(kDecorationList);
    FillEntries(decorations, 5855, {{5238, 0}});
    // The numbered styles continue from the 0 added above, and the entry after the loop takes 6.
    // Changing the upper bound means moving that value too, or two entries would share it.
    for (int style = 1; style <= 5; ++style) {
        CString text;
        text.Format(L"%s %d", LPCTSTR(GetPhrase(5855)), style);
        CDataTreeNode* const entry = AddEntry(decorations, text, static_cast<DWORD>(style), kOptionStyle);
        SetEntryImage(entry, CGrfxImage(&GetDecorationSamples(), style, kDecorationImageClass));
    }
    AddEntry(decorations, 6565, 6, kOptionStyle);

    CDataTree& papers = GetChoiceList(kPaperSizeList);
    papers.AddColumn(0, 5261, 0, -1, 70);
    papers.AddColumn(0, CString(), 0, -1, 30);
    // The data words equal the Windows DMPAPER codes, for example 9 for A4 and 1 for Letter, so
    // they must not be renumbered to suit the list's order.
    const Entry sizes[] = {{L"A3 (29.7 * 42.0 cm)", 8},        {L"A4 (21.0 * 29.7 cm)", 9},
                           {L"A5 (14.8 * 21.0 cm)", 11},       {L"B4 (25.0 * 35.4 cm)", 12},
                           {L"B5 (18.2 * 25.7 cm)", 13},       {L"Letter (8.5\u2033 * 11\u2033)", 1},
                           {L"Legal (8.5\u2033 * 14\u2033)", 5}, {L"Statement (5.5\u2033 * 8.5\u2033)", 6},
                           {L"Executive (7.25\u2033 * 10.5\u2033)", 7}};
    for (const Entry& size : sizes) {
        // Works on a copy, as the table is constant. "A4 (21.0 * 29.7 cm)" gets the language's
        // unit and a multiplication sign; Letter contains no "cm", so only its sign changes.
        CString text = size.text.GetText();
        text.Replace(L"cm", GetPhrase(kPhraseCentimetreUnit));
        text.Replace(L"*", L"\u00D7");
        AddEntry(papers, text, size.data, kChoiceStyle)->GetItem().SetCellSpan(0, 1);
    }
    CDataTreeNode* const custom = AddEntry(papers, 5262, kCustomPaper, kChoiceStyle);
    custom->GetItem().SetCellSpan(0, 1);
    const COptExport& set = GetSetting();
    const std::pair<CString, int> sides[] = {{GetPhrase(5263) + L":", set.m_paperWidth},
                                             {GetPhrase(5264), set.m_paperHeight}};
    for (const auto& [caption, tenths] : sides) {
        // Width and height carry the same data word, so only their order below the custom entry,
        // width first, tells them apart.
        CDataTreeItem& side = AddEntry(papers, caption, kSetPaperSize, 0, custom)->GetItem();
        side.SetCellEditKind(true, kEditNumber, 1);
        side.SetCellText(1, FormatCentimetres(tenths));
    }
    papers.SetExpanded(custom, true);
}

void CPrintExpSettingsView::FillTextLists()
{
    CDataTree& delimiters = GetChoiceList(kDelimiterList);
    delimiters.AddColumn(0, 5326, 0, -1, 100);
    // Each delimiter gets data 0, so a choice has to be recognised by its label or position.
    for (const CImpDelimiter& delimiter : GetImpDelimiters())
        AddEntry(delimiters, delimiter.m_label, 0, kOptionStyle);
    AddEntry(delimiters, CString(), 0, kOptionStyle);

    const std::pair<ChoiceList, UINT> marks[] = {{kFieldBeginList, 5240}, {kFieldEndList, 5241}};
    for (const auto& [list, column] : marks) {
        CDataTree& tree = GetChoiceList(list);
        tree.AddColumn(0, static_cast<int>(column), 0, -1, 100);
        // The flag is true for the begin list and false for the end list, so a third list added to
        // the table would receive the end marks.
        for (const CString& mark : GetFieldMarks(list == kFieldBeginList))
            AddEntry(tree, mark, 0, kOptionStyle);
    }
}
