/*
 * Drives the export settings page without a window and checks what it shows and stores. A page
 * subclass plays the tree: each helper changes an item first and then calls the page's notice
 * handler, after which a test reads the cells, the stored set or the host's balloons. The fixture
 * opens a fresh page on one target at a time, so what must outlast an opening has to come from the
 * set, the definitions folder or the account store. Since opening reads the set, values are stored
 * before it, or shown afterwards with a refresh. The printer test at the top needs none of this
 * and calls the choosing function directly.
 */
#include "export/PrintExpSettingsView.h"

#include "controls/tree/CtrlTreeNotify.h"
#include "export/PrintExpPrinterChoice.h"
#include "export/PrintExpSettingItems.h"
#include "export/PrintExpTelegramBot.h"
#include "export/run/PrintExpRunHost.h"
#include "import/ImpExportDefinitions.h"
#include "model/ObjSemester.h"
#include "model/ObjTeacher.h"
#include "options/Opts.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptExportVaults.h"
#include "options/export/OptExports.h"
#include "platform/print/PrinterList.h"
#include "tests/document/TestDocSchool.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// The page without a window, with the tree's notices sent as the tree sends them.
class TreePage final : public CPrintExpSettingsView {
public:
    using CPrintExpSettingsView::CPrintExpSettingsView;
    using CPrintExpSettingsView::GetEditLimits;
    using CPrintExpSettingsView::GetFileFilter;

    // Looks the item up anew on each call, so no helper holds a handle across a refresh or a
    // change of section.
    HTREEITEM Item(DWORD id) { return FindSettingItem(id); }
    // Column 1 is the value cell, the one that Type writes; column 0 is the caption, which can
    // carry a count such as "(2)".
    CString Value(DWORD id) { return GetTree().GetItemText(Item(id), 1); }
    CString Caption(DWORD id) { return GetTree().GetItemText(Item(id), 0); }
    bool IsChecked(DWORD id) { return GetTree().IsItemChecked(Item(id)); }
    // Hidden is not the same as absent: a hidden item is still a node of the section. Whether a
    // target has an item at all is tested through Ids.
    bool IsHidden(DWORD id) { return !CCtrlTree::GetNode(Item(id))->IsVisible(); }

    void Check(DWORD id, bool on)
    {
        // The check goes into the tree before the notice is sent, because the notice carries only
        // the item and a text, so the handler has to find the new state in the tree.
        GetTree().SetCheck(Item(id), on, 1, false);
        Notify(id, &TreePage::OnTreeCheckChanged);
    }
    void Choose(DWORD id)
    {
        // Same order as in Check: the choice is made in the tree first, and the notice then names
        // just the chosen item.
        GetTree().CheckItem(Item(id), true, false, true, false);
        Notify(id, &TreePage::OnTreeItemChosen);
    }
    void Type(DWORD id, const CString& text)
    {
        // The text goes into both the cell and the notice. The handler may rewrite the cell
        // afterwards, so Value need not return what was typed: the token 123:abc reads back as
        // "123...".
        GetTree().SetItemText(Item(id), 1, text);
        Notify(id, &TreePage::OnTreeItemEdited, text);
    }
    // The limits that the page leaves the number editor of the item.
    std::pair<int, int> BeginEdit(DWORD id, int minimum, int maximum)
    {
        // The limits travel both ways in this notice: it goes in with the given ones and comes
        // back with those the page wants. For the FTP port, 0 to 100 goes in and 1 to 65535 comes
        // out.
        CCtrlTreeNotify notice;
        notice.item = Item(id);
        notice.value = static_cast<int>(id);
        notice.minimum = minimum;
        notice.maximum = maximum;
        LRESULT result = 1;
        // Called directly and not through Notify, because the notice is needed after the call to
        // read the limits from it.
        OnTreeBeginEdit(&notice.header, &result);
        return {notice.minimum, notice.maximum};
    }
    void Expand(DWORD id, bool expanded)
    {
        // Works on the data node, which can be switched without a window. The notice does not say
        // whether the item opened or closed, so the node has to hold the new state before it is
        // sent.
        CDataTreeNode* const node = CCtrlTree::GetNode(Item(id));
        node->GetTree()->SetExpanded(node, expanded);
        Notify(id, &TreePage::OnTreeExpandClick);
    }

private:
    // The handlers are inherited, so a pointer written as &TreePage::OnTreeItemEdited converts to
    // this base class member pointer. The text is empty except for edits.
    void Notify(DWORD id, void (CPrintExpSettingsView::*handler)(NMHDR*, LRESULT*), const CString& text = CString())
    {
        CCtrlTreeNotify notice;
        notice.item = Item(id);
        notice.text = text;
        // Starts at 1 so that the check for 0 below also fails for a handler that leaves the
        // result unset.
        LRESULT result = 1;
        (this->*handler)(&notice.header, &result);
        EXPECT_EQ(result, 0);
    }
};

// Holds a school with two teachers, the export sets and at most one page. A test calls Open at
// least once before it uses the page pointer or Ids.
class PrintExpSettingsTreeTest : public test::DocSchoolTest {
protected:
    PrintExpSettingsTreeTest()
    {
        // With no other teachers in the school, a wholly chosen teacher kind counts 2 in its
        // caption; tests that add teachers would change that number.
        anna = &AddObject<CObjTeacher>(kKindTeacher, L"Anna");
        bob = &AddObject<CObjTeacher>(kKindTeacher, L"Bob");
    }

    COptExport& First() { return sets.GetAt(0); }
    // A fresh opening on the set of the index.
    TreePage& Open(int target, int index = 0)
    {
        // The active set and its target are settled before the page is made, so that it opens on
        // the right section. A value stored in the set after this call shows only once the items
        // are refreshed.
        sets.SetActive(index);
        sets.GetAt(index).m_exportTo = target;
        // The assignment destroys the page of the previous opening, so a reference returned by an
        // earlier Open must not be used after this line. Tests that open twice go on with the new
        // result or with the page pointer.
        page = std::make_unique<TreePage>(options, sets, host);
        page->InitializeSettings();
        return *page;
    }
    // The ids of the items of a target's section.
    std::set<DWORD> Ids(int target)
    {
        std::set<DWORD> ids;
        CDataTree& section = page->GetSectionTree(target);
        // The walk goes down into child items too, which is how the splits below the resources are
        // found. Hidden items are included, since only their presence in the section counts.
        for (CDataTreeNode* node = section.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNextNode(nullptr, true, false))
            ids.insert(node->GetItem().GetData());
        return ids;
    }

    // The order of the members matters: the vocabulary needs the application, the definitions need
    // the folder's path, and the page needs options, sets and host. Destruction runs in reverse,
    // so the page goes before what it refers to.
    CWinApp m_app{L"PrintExpSettingsTreeTest"};
    test::EnglishVocabulary m_english{m_app};
    const test::InstalledPrintSets m_installed;
    // The data folder's export definitions, none until a test writes one; the options take them as made.
    const FileTestFolder m_definitionsFolder;
    CImpExportDefinitions m_definitions{m_definitionsFolder.Path().c_str()};
    COpts options;
    // A reference and not a copy, so what a test changes through it is what the page, given the
    // same sets, works on.
    COptExports& sets = *COptExports::Of(options);
    // Collects the balloons in a list instead of showing them, which lets a test count them and
    // read their item and text.
    CPrintExpHeadlessHost host;
    std::unique_ptr<TreePage> page;
    CObjTeacher* anna = nullptr;
    CObjTeacher* bob = nullptr;
};

// Two stored names are repaired separately. The device stays while it is installed and otherwise
// becomes the first printer: with Hall and Office installed, a stored "Gone" becomes Hall. The PDF
// device becomes an installed document printer if there is one, with the PDF printer before the
// XPS one, and otherwise the control's own entry.
TEST(PrintExpPrinterChoiceTest, PrintersRepairTheSetsPrinterAndPdfDevice)
{
    const CString control = L"vsPDF (English only)";
    const struct {
        const char* what;
        std::vector<CString> names;
        // With no control and no printers there is nothing to replace the stored device with, so
        // the last case expects "Gone" to stay.
        bool hasControl;
        CString device, pdfDevice;
        CString wantDevice, wantPdf;
        // The document printers alone, in installed order. The control's entry is not among them,
        // so the cases that end with it expect an empty list here.
        std::vector<CString> wantPdfList;
    } cases[] = {
        {"the PDF printer wins over the XPS printer before it", {L"Office", kXpsFilePrinter, kPdfFilePrinter}, true,
         L"Office", L"", L"Office", kPdfFilePrinter, {kXpsFilePrinter, kPdfFilePrinter}},
        {"a pdf printer in any case is a document printer", {L"Hall", L"MyPdf writer"}, true, L"Hall", L"", L"Hall",
         L"MyPdf writer", {L"MyPdf writer"}},
        {"the control's entry of another language is rewritten", {L"Hall"}, true, L"Hall", L"vsPDF (Nur Englisch)",
         L"Hall", control, {}},
        {"a printer no longer installed becomes the first", {L"Hall", L"Office"}, true, L"Gone", control, L"Hall",
         control, {}},
        {"without a control the stored printer stays", {}, false, L"Gone", L"", L"Gone", control, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CPrintExpPrinterChoice choice = ChoosePrinters(c.names, c.hasControl, c.device, c.pdfDevice, control);
        // The list of installed printers has to come back whole and in its order; only the two
        // chosen names may differ from the stored ones.
        EXPECT_EQ(choice.printers, c.names);
        EXPECT_EQ(choice.pdfDevices, c.wantPdfList);
        EXPECT_EQ(choice.device, c.wantDevice);
        EXPECT_EQ(choice.pdfDevice, c.wantPdf);
    }
}

TEST_F(PrintExpSettingsTreeTest, TheChoiceListsHoldTheirEntriesInOrder)
{
    Open(COptExport::kExportPrinter);
    // Walks the top level only, by siblings. Entries inside a group, such as the definitions below
    // "Data Base", would not be in the result.
    const auto texts = [&](CPrintExpSettingsView::ChoiceList list) {
        std::vector<CString> out;
        CDataTree& tree = page->GetChoiceList(list);
        for (CDataTreeNode* node = tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext())
            out.push_back(node->GetItem().GetText());
        return out;
    };
    CDataTree& providers = page->GetChoiceList(CPrintExpSettingsView::kEmailProviderList);
    EXPECT_EQ(texts(CPrintExpSettingsView::kEmailProviderList).front(), L"Outlook");
    // An entry's data is its own number and not its position: the first provider in the list
    // carries 2.
    EXPECT_EQ(providers.GetRoot()->GetFirstChild()->GetItem().GetData(), 2u);

    std::vector<CString> steps = texts(CPrintExpSettingsView::kFontStepList);
    // The steps run from +10 to +1 and from -1 to -10, which makes 10 + 10 = 20 entries because
    // zero is left out.
    ASSERT_EQ(steps.size(), 20u);
    EXPECT_EQ(steps.front(), L"+10");
    EXPECT_EQ(steps.back(), L"-10");
    EXPECT_EQ(std::ranges::count(steps, CString(L"0")) + std::ranges::count(steps, CString(L"-0")), 0);

    const std::vector<CString> papers = texts(CPrintExpSettingsView::kPaperSizeList);
    // Sizes are written in centimetres with one decimal, so the 210 by 297 mm of A4 read 21.0 and
    // 29.7.
    EXPECT_EQ(papers[1], L"A4 (21.0 \u00D7 29.7 cm)");
    EXPECT_EQ(papers.back(), L"Custom Size");

    const std::vector<CString> targets = texts(CPrintExpSettingsView::kTargetList);
    EXPECT_EQ(targets.front(), L"Printer");
    EXPECT_EQ(std::ranges::count(targets, CString(L"Data Base")), 0) << "no vault, no group";
    EXPECT_EQ(targets.size(), 9u);
    // The one entry is the control's, the same text that the printer test expects where no
    // document printer is installed.
    EXPECT_EQ(texts(CPrintExpSettingsView::kPdfDeviceList), std::vector<CString>{L"vsPDF (English only)"});
    EXPECT_EQ(texts(CPrintExpSettingsView::kDelimiterList).size(), 6u);
}

TEST_F(PrintExpSettingsTreeTest, EachSectionHoldsTheItemsOfItsTarget)
{
    Open(COptExport::kExportPrinter);
    const int all[] = {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    for (const int target : all) {
        SCOPED_TRACE(target);
        // The section of any target can be read while the page stays on the printer, so the loop
        // needs no new opening.
        const std::set<DWORD> ids = Ids(target);
        // Comparing two truth values checks both directions: the test fails if the PDF section
        // lacks the item and also if another section has it.
        EXPECT_EQ(ids.contains(kSetPerFile), target == COptExport::kExportPdf);
        EXPECT_EQ(ids.contains(kSetPdfDevice), target == COptExport::kExportPdf);
        const bool messages = target == COptExport::kExportEmail || target == COptExport::kExportTelegram;
        const bool database = target == COptExport::kExportDatabase;
        // Messages and the database have no pages to split. For Telegram, messages is true, so the
        // item must be absent; for the printer both flags are false, so it must be there.
        EXPECT_EQ(ids.contains(kSetPerPage), !messages && !database);
        EXPECT_EQ(ids.contains(kSetPublish), !messages && !database && target != COptExport::kExportPrinter);
        EXPECT_EQ(ids.contains(kSetPerTime),
                  !database && target != COptExport::kExportCalendar && target != COptExport::kExportWebsite);
        EXPECT_EQ(ids.contains(kSetTrimImages), target == COptExport::kExportImages);
        EXPECT_EQ(ids.contains(kSetScheduledTimes), !database && target != COptExport::kExportImages);
        for (const DWORD id : {kSetContents, kSetResources, kSetTime, kSetWeekdays})
            EXPECT_EQ(ids.contains(id), !database) << id;
        for (const DWORD never : {16u, 17u, 28u, 68u, 69u, 70u, 71u, 78u, 90u})
            EXPECT_FALSE(ids.contains(never)) << never;
        EXPECT_TRUE(ids.contains(kSetName) && ids.contains(kSetTarget));
    }
    EXPECT_TRUE(Ids(COptExport::kExportDatabase).contains(kSetVaultFiles));
    EXPECT_TRUE(Ids(COptExport::kExportTelegram).contains(kSetBotToken));
    EXPECT_TRUE(Ids(COptExport::kExportEmail).contains(kSetPlainLogin));
    EXPECT_TRUE(Ids(COptExport::kExportPdf).contains(kSetPlainFtp));
    // The loop above has shown that the printer section holds this item, so here it is present but
    // not visible.
    EXPECT_TRUE(page->IsHidden(kSetWeekdays));
    // No periods: the times of day stand in for them.
    const std::set<DWORD> print = Ids(COptExport::kExportPrinter);
    EXPECT_FALSE(print.contains(kSetPeriods));
    EXPECT_TRUE(print.contains(kSetStartTime) && print.contains(kSetEndTime));
}

TEST_F(PrintExpSettingsTreeTest, TheDataBaseGroupListsTheDefinitionsAndAVaultAloneAsksForItsAccount)
{
    // Two definitions that differ in their type: "v" is a vault and asks for an account, while "o"
    // names no type and asks for none.
    m_definitionsFolder.WriteFile("school.expx",
                                  R"(<merova-export><databases><db id="o" name="Office" files="Teachers,Rooms"/>)"
                                  R"(<db id="v" name="Vault" type="vault" files="Teachers,Planning"/></databases></merova-export>)");
    // The definitions were made while the folder was still empty, so the new file has to be read
    // before an id can be found.
    m_definitions.ReloadForExport();
    const COptExportVault* const vault = m_definitions.FindById(L"v");
    ASSERT_NE(vault, nullptr);
    // The set keeps a bare pointer to the definition. Opening reads the folder again, so an
    // unchanged definition must stay at its address; the lookup after the opening checks that.
    First().m_vault = vault;
    First().m_vaultFiles = L"Planning";
    // Read again as the dialog opens: the folder has not changed, so the set's definition is listed.
    TreePage& shown = Open(COptExport::kExportDatabase);
    EXPECT_EQ(m_definitions.FindById(L"v"), vault);

    CDataTreeNode* const group = shown.GetChoiceList(CPrintExpSettingsView::kTargetList).GetRoot()->GetLastChild();
    EXPECT_EQ(group->GetItem().GetText(), L"Data Base");
    // Ordinary targets carry a number other than 0, so a 0 tells the group apart from an entry
    // that can be chosen.
    EXPECT_EQ(group->GetItem().GetData(), 0u) << "the group is no target";
    EXPECT_TRUE(group->IsExpanded());
    std::vector<CString> names;
    for (CDataTreeNode* entry = group->GetFirstChild(); entry != nullptr; entry = entry->GetNext()) {
        names.push_back(entry->GetItem().GetText());
        // Both entries carry the same target number, so the number alone cannot tell Office from
        // Vault; the set's definition pointer does.
        EXPECT_EQ(entry->GetItem().GetData(), static_cast<DWORD>(COptExport::kExportDatabase));
    }
    EXPECT_EQ(names, (std::vector<CString>{L"Office", L"Vault"}));

    EXPECT_EQ(shown.Value(kSetTarget), L"Vault");
    EXPECT_EQ(shown.Value(kSetVaultFiles), L"Planning");
    for (const DWORD id : {kSetVaultSettings, kSetVaultUser, kSetVaultPassword})
        EXPECT_FALSE(shown.IsHidden(id)) << id;
    shown.Type(kSetVaultUser, L"clerk");
    shown.Type(kSetVaultPassword, L"s3cret");
    EXPECT_EQ(shown.Value(kSetVaultUser), L"clerk");
    EXPECT_EQ(shown.Value(kSetVaultPassword), L"\u2022\u2022\u2022\u2022\u2022\u2022") << "the cell holds the mask alone";
    EXPECT_EQ(First().m_vaultUserId, L"clerk") << "the name is stored with the set";
    // The cell shows only the mask, so the typed password is checked here, in the definition that
    // is found for the set.
    const std::optional<CPrintExpExportDefinition> definition = FindPrintExpExportDefinition(First());
    ASSERT_TRUE(definition.has_value());
    EXPECT_EQ(definition->userName, L"clerk");
    EXPECT_EQ(definition->password, L"s3cret") << "the vault export logs in with what was typed";
    // This opening replaces the page, which ends the life of the one that shown refers to; the
    // lines below therefore use the page pointer.
    EXPECT_EQ(Open(COptExport::kExportDatabase).Value(kSetVaultUser), L"clerk") << "kept for the next opening";

    // A definition whose files are written to disk asks for no account.
    First().m_vault = m_definitions.FindById(L"o");
    // The definition was changed in the set behind the open page, so a refresh is needed before
    // the account rows hide and the target cell reads Office.
    page->RefreshItems(nullptr);
    for (const DWORD id : {kSetVaultSettings, kSetVaultUser, kSetVaultPassword})
        EXPECT_TRUE(page->IsHidden(id)) << id;
    EXPECT_EQ(page->Value(kSetTarget), L"Office");
}

TEST_F(PrintExpSettingsTreeTest, ADefinitionAddedToTheDataFolderIsOfferedAtTheNextOpening)
{
    // Gives the last top-level entry only if its data is 0. Without definitions the last entry is
    // an ordinary target, and the result is null.
    const auto groupOf = [](TreePage& shown) {
        CDataTreeNode* const last = shown.GetChoiceList(CPrintExpSettingsView::kTargetList).GetRoot()->GetLastChild();
        return last->GetItem().GetData() == 0 ? last : nullptr;
    };
    EXPECT_EQ(groupOf(Open(COptExport::kExportPrinter)), nullptr);
    m_definitionsFolder.WriteFile("late.expx", R"(<merova-export><databases><db id="l" name="Late" files="Rooms"/></databases></merova-export>)");
    // No reload is called in between: the opening itself has to notice the new file. The result
    // belongs to this page and not to the one before it.
    CDataTreeNode* const group = groupOf(Open(COptExport::kExportPrinter));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetFirstChild()->GetItem().GetText(), L"Late");
}

TEST_F(PrintExpSettingsTreeTest, ResourceKindsFollowTheKindOrderBeforeTheActivitiesAndTheSplit)
{
    // PDF is the target with the per-file item, so the list here ends with three entries that are
    // not kinds.
    Open(COptExport::kExportPdf);
    std::vector<DWORD> order;
    for (HTREEITEM item = CCtrlTree::GetChildItem(page->Item(kSetResources)); item != nullptr;
         item = CCtrlTree::GetNextSiblingItem(item, false))
        order.push_back(page->GetTree().GetItemData(item));
    // Four entries are one kind and the three at the end, which also keeps the subtractions from
    // the size below from wrapping. The loop leaves those three out: with six entries it compares
    // 0 with 1 and 1 with 2. An item's data less kSetFirstKind is its kind.
    ASSERT_GE(order.size(), 4u);
    // The kinds in the order of the institution's words.
    for (std::size_t index = 1; index + 3 < order.size(); ++index)
        EXPECT_LT(GetKindOrder(static_cast<int>(order[index - 1] - kSetFirstKind)),
                  GetKindOrder(static_cast<int>(order[index] - kSetFirstKind)));
    EXPECT_EQ(order[order.size() - 3], kSetActivities);
    EXPECT_EQ(order[order.size() - 2], kSetPerPage);
    EXPECT_EQ(order.back(), kSetPerFile);
}

TEST_F(PrintExpSettingsTreeTest, ItemsShowTheSetsValues)
{
    COptExport& set = First();
    // Margins are stored in tenths of a centimetre: 15 shows as 1.5 cm and -3 as -0.3 cm.
    set.m_marginTop = 15;
    set.m_marginLeft = -3;
    // A start of -1 means that no time is set, so the cell is empty and the item unchecked.
    set.m_filter.m_start = -1;
    set.m_incFontSize = -3;
    set.m_decoration = 6;
    // Removes the kinds the set came with, so that teachers are the only kind chosen.
    set.m_objTypes.RemoveAll(true);
    set.m_objTypes.Add(kKindTeacher);
    set.m_choices.Lookup(kKindTeacher)->Copy(CDataObjs(anna->m_selfRef));
    TreePage& shown = Open(COptExport::kExportPrinter);
    EXPECT_EQ(shown.Value(kSetMarginTop), L"1.5 cm");
    EXPECT_EQ(shown.Value(kSetMarginLeft), L"-0.3 cm") << "a stored margin outside the limits shows as stored";
    EXPECT_EQ(shown.Value(kSetStartTime), L"");
    EXPECT_FALSE(shown.IsChecked(kSetStartTime));
    EXPECT_EQ(shown.Value(kSetFontStep), L"-3");
    EXPECT_TRUE(shown.IsChecked(kSetFontStep));
    // Style 6 is the one with the user's own images, which is why the header image row has to be
    // visible with it.
    EXPECT_EQ(shown.Value(kSetDecoration), L"Custom Images");
    EXPECT_FALSE(shown.IsHidden(kSetHeaderImage));
    EXPECT_TRUE(shown.IsChecked(kSetFirstKind + kKindTeacher));
    // The number counts the chosen objects and not the whole kind: there are two teachers, but
    // only Anna is chosen.
    EXPECT_EQ(shown.Caption(kSetFirstKind + kKindTeacher), GetKindPluralName(kKindTeacher) + L" (1)");
    EXPECT_EQ(shown.Value(kSetFirstKind + kKindTeacher), L"Anna");
    EXPECT_TRUE(shown.IsHidden(kSetName)) << "the first set never shows its name";
    EXPECT_TRUE(shown.IsHidden(kSetWeekdays));
}

TEST_F(PrintExpSettingsTreeTest, ARightToLeftInterfaceMirrorsTheNumbersWithTheirUnitsAndSigns)
{
    COptExport& set = First();
    set.m_marginTop = 15;
    set.m_incFontSize = -3;
    // The direction is a global flag shared with other tests, so the old value is kept and put
    // back before the last opening, which then shows the unit behind the number again.
    const bool wasRightToLeft = std::exchange(g_bRightToLeft, true);
    TreePage& shown = Open(COptExport::kExportPrinter);
    EXPECT_EQ(shown.Value(kSetMarginTop), L"cm 1.5");
    // The sign moves behind the digit, so the stored -3 reads "3-"; the choice list is mirrored in
    // the same way.
    EXPECT_EQ(shown.Value(kSetFontStep), L"3-");
    CDataTree& steps = shown.GetChoiceList(CPrintExpSettingsView::kFontStepList);
    EXPECT_EQ(steps.GetRoot()->GetFirstChild()->GetItem().GetText(), L"10+");
    shown.Type(kSetMarginTop, L"2.5");
    EXPECT_EQ(set.m_marginTop, 25) << "typed as a plain number in either direction";
    g_bRightToLeft = wasRightToLeft;
    EXPECT_EQ(Open(COptExport::kExportPrinter).Value(kSetMarginTop), L"2.5 cm");
}

TEST_F(PrintExpSettingsTreeTest, TheImagesSectionTrimsWhereTheOthersKeepToScheduledTimes)
{
    // The two settings start with opposite values, so an item that read or wrote the wrong one
    // would show up at once.
    First().m_imageTrim = true;
    First().m_onlyScheduledTimes = false;
    TreePage& images = Open(COptExport::kExportImages);
    EXPECT_EQ(images.Caption(kSetTrimImages), L"Only scheduled times") << "without periods";
    EXPECT_TRUE(images.IsChecked(kSetTrimImages));
    images.Check(kSetTrimImages, false);
    EXPECT_FALSE(First().m_imageTrim);
    EXPECT_FALSE(First().m_onlyScheduledTimes) << "the trim is its own setting";
    // This section has no such item, so the lookup finds nothing. The handler must still answer
    // with 0 and leave the set as it was.
    images.Check(kSetScheduledTimes, true);
    EXPECT_FALSE(First().m_onlyScheduledTimes) << "the images section holds no item 32";
    // Opens the same set as a printer export, where the item exists and now writes the setting
    // that the images section could not reach.
    TreePage& printer = Open(COptExport::kExportPrinter);
    printer.Check(kSetScheduledTimes, true);
    EXPECT_TRUE(First().m_onlyScheduledTimes);
    EXPECT_FALSE(First().m_imageTrim);
}

TEST_F(PrintExpSettingsTreeTest, TheColourItemFollowsThePairOfItsTarget)
{
    // Each row pairs two flags and a content type with the text they give. Without colour, the
    // second flag decides between white and gray, and the content type between cells (1) and rows
    // (2).
    const struct {
        bool color, same;
        int content;
        const wchar_t* value;
    } cases[] = {
        {true, true, 1, L"Yes; All cells have the same color"},
        {true, false, 1, L"Yes"},
        {false, true, 1, L"No; All cells are white"},
        {false, false, 1, L"No; All cells are gray"},
        {false, true, 2, L"No; All rows are white"},
        {false, false, 2, L"No; Alternating gray and white rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        COptExport& set = First();
        set.m_color = c.color;
        set.m_allCellsSameColor = c.same;
        // The images' own pair says the opposite, and only the images target reads it.
        set.m_colorImages = !c.color;
        // For the row false, false, the images' pair is true, true, so a page that read the wrong
        // pair would show "Yes" instead of a gray text.
        set.m_allCellsSameColorImages = !c.same;
        TreePage& shown = Open(COptExport::kExportPrinter);
        // Set after the opening, because opening may itself fit the content type to the view; the
        // refresh then brings the cell in line.
        set.m_contentType = c.content;
        shown.RefreshItems(nullptr);
        EXPECT_EQ(shown.Value(kSetColor), c.value);
        EXPECT_EQ(shown.IsChecked(kSetColor), c.color);
    }
}

TEST_F(PrintExpSettingsTreeTest, TheBotTokenShowsItsFirstPartAndAFailedCheckPointsAtItEscaped)
{
    // The lookup is set for the whole program and stays until it is reset further down. Its error
    // text holds |, + and @ on purpose, since none of them may reach the balloon.
    SetPrintExpBotLookup([](const CString&, CPrintExpBotInfo&, CString& error) {
        error = L"Unauthorized|+ bot@run";
        return false;
    });
    TreePage& shown = Open(COptExport::kExportTelegram);
    shown.Type(kSetBotToken, L"123:abc");
    // The set keeps the whole token even though the check failed; just the cell is shortened, to
    // the part before the colon.
    EXPECT_EQ(First().m_telegramBotToken, L"123:abc");
    EXPECT_EQ(shown.Value(kSetBotToken), L"123...");
    ASSERT_EQ(host.m_balloons.size(), 1u);
    EXPECT_EQ(host.m_balloons[0].item, static_cast<int>(kSetBotToken));
    const CString& told = host.m_balloons[0].text;
    EXPECT_TRUE(told.Find(L'|') < 0 && told.Find(L'@') < 0 && told.Find(L'+') < 0) << LPCTSTR(told);
    EXPECT_TRUE(First().m_telegramBotName.IsEmpty()) << "the failure changes nothing else";

    shown.Type(kSetBotToken, L"");
    EXPECT_EQ(host.m_balloons.size(), 1u) << "an empty token gives no balloon";
    shown.Type(kSetBotToken, L"plain");
    // Without a colon there is no first part to cut at, so the text is shown in full.
    EXPECT_EQ(shown.Value(kSetBotToken), L"plain");
    SetPrintExpBotLookup(nullptr);
    // Emptied so that the first balloon below is surely the one for the next token and not left
    // from the failed checks.
    host.m_balloons.clear();
    shown.Type(kSetBotToken, L"9:z");
    ASSERT_EQ(host.m_balloons.size(), 1u);
    EXPECT_EQ(host.m_balloons[0].text, L"Telegram is not available yet");
}

TEST_F(PrintExpSettingsTreeTest, ChecksChoicesAndTypedNumbersReachTheSet)
{
    TreePage& shown = Open(COptExport::kExportPrinter);
    COptExport& set = First();
    shown.Check(kSetBlockedCells, false);
    EXPECT_FALSE(set.m_blockedCells);
    shown.Check(kSetFontStep, true);
    // A checked item needs a step other than zero, so checking it starts at 1, shown with its sign
    // as +1.
    EXPECT_EQ(set.m_incFontSize, 1);
    EXPECT_EQ(shown.Value(kSetFontStep), L"+1");
    shown.Type(kSetLineThickness, L"0");
    EXPECT_EQ(set.m_lineThickness, 1) << "below the least, the least";
    // Several pages per table and several tables per page exclude each other: with 2 pages stored,
    // typing 3 tables sets the pages back to 1.
    set.m_pagesHorz = 2;
    shown.Type(kSetTablesHorz, L"3");
    EXPECT_EQ(set.m_tablesHorz, 3);
    EXPECT_EQ(set.m_pagesHorz, 1);
    shown.Type(kSetMarginBottom, L"2.5");
    EXPECT_EQ(set.m_marginBottom, 25);

    // Choosing the report changes the content type and hides or shows the dependent rows within
    // the handler, so no refresh is called here.
    shown.Choose(kSetReport);
    EXPECT_EQ(set.m_contentType, 2);
    EXPECT_EQ(set.m_reportType, kReportOfSchedule);
    EXPECT_TRUE(shown.IsHidden(kSetOwnCells));
    EXPECT_FALSE(shown.IsHidden(kSetOwnColumns));
}

TEST_F(PrintExpSettingsTreeTest, TheDaysPickerHoldsTheDaysOfTheSetsTermsAndFollowsThem)
{
    CObjSemester& autumn = AddObject<CObjSemester>(kKindTerm, L"Autumn");
    CObjSemester& spring = AddObject<CObjSemester>(kKindTerm, L"Spring");
    CObjPlannedDay& monday = AddDay(AddWeek(L"A", &autumn), L"Mon");
    CObjPlannedDay& friday = AddDay(AddWeek(L"S", &spring), L"Fri");
    // Only autumn is in the filter before the opening, so its Monday is offered and the Friday of
    // spring is not.
    First().m_filter.m_terms.Add(autumn.m_selfRef);
    TreePage& shown = Open(COptExport::kExportPrinter);
    CDataTree* const days = shown.GetPeriodTree();
    ASSERT_NE(days, nullptr);
    EXPECT_NE(days->FindItemByObject(&monday, TVI_ROOT, true), nullptr);
    EXPECT_EQ(days->FindItemByObject(&friday, TVI_ROOT, true), nullptr) << "a day of another term";

    // Every term checked: the picker offers their days too.
    shown.Check(kSetTerms, true);
    EXPECT_EQ(First().m_filter.m_terms.GetCount(), 2);
    // The picker is refilled and not replaced, so the pointer taken before the check is still good
    // for the next search.
    EXPECT_EQ(shown.GetPeriodTree(), days);
    EXPECT_NE(days->FindItemByObject(&friday, TVI_ROOT, true), nullptr);
}

TEST_F(PrintExpSettingsTreeTest, ThePlainRowsAllowTheirOwnServerInTheUsersStoreAlone)
{
    const FileTestFolder folder;
    COptAccountStore store(folder.Native("accounts.xml"), L"document");
    const struct {
        int target;
        DWORD item;
        COptAccountStore::Permission permission;
        // Points to the server field that the permission is tied to, so one loop can serve both
        // the mail and the FTP row.
        CString COptExport::*server;
    } cases[] = {
        {COptExport::kExportEmail, kSetPlainLogin, COptAccountStore::Permission::PlainLogin, &COptExport::m_smtpServer},
        {COptExport::kExportPdf, kSetPlainFtp, COptAccountStore::Permission::PlainFtp, &COptExport::m_ftpDomain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The set holds only the address of the local store. It is set back to null at the end of
        // each round, since the set outlives the store.
        First().m_accounts = &store;
        First().m_folderType = 1;
        First().m_cloudType = 3;
        First().m_emailProvider = 0;
        // The dot binds more tightly than .*, so c.server is read first and then picks the field
        // of the set that is assigned.
        First().*c.server = L"mail.school.test";
        TreePage& shown = Open(c.target);
        EXPECT_FALSE(shown.IsChecked(c.item));
        shown.Check(c.item, true);
        EXPECT_TRUE(store.IsAllowed(c.permission, L"mail.school.test"));
        EXPECT_FALSE(store.IsAllowed(c.permission, L"other.school.test"));
        const auto other = c.permission == COptAccountStore::Permission::PlainLogin ? COptAccountStore::Permission::PlainFtp
                                                                                     : COptAccountStore::Permission::PlainLogin;
        EXPECT_FALSE(store.IsAllowed(other, L"mail.school.test")) << "each flag is its own";
        // The new page has to read the permission back from the store. It also replaces the page
        // behind shown, so the next line goes through the page pointer.
        EXPECT_TRUE(Open(c.target).IsChecked(c.item)) << "shown again as the store has it";
        page->Check(c.item, false);
        EXPECT_FALSE(store.IsAllowed(c.permission, L"mail.school.test"));
        First().m_accounts = nullptr;
    }
}

TEST_F(PrintExpSettingsTreeTest, AKindCheckChoosesTheWholeKindAndAnUncheckDropsIt)
{
    TreePage& shown = Open(COptExport::kExportPrinter);
    COptExport& set = First();
    shown.Check(kSetFirstKind + kKindTeacher, true);
    // Find gives an index, or a negative number if the kind is absent; hence at least 0 here and
    // below 0 after the uncheck.
    EXPECT_GE(set.m_objTypes.Find(kKindTeacher), 0);
    // Checking the kind sets a flag for all of it, and the caption then counts both teachers.
    EXPECT_NE(set.m_choices.Lookup(kKindTeacher)->GetFlags() & COptExport::kChoiceAll, 0);
    EXPECT_EQ(shown.Caption(kSetFirstKind + kKindTeacher), GetKindPluralName(kKindTeacher) + L" (2)");
    shown.Check(kSetFirstKind + kKindTeacher, false);
    EXPECT_LT(set.m_objTypes.Find(kKindTeacher), 0);
}

TEST_F(PrintExpSettingsTreeTest, PerPageAndPerFileStayCompatible)
{
    TreePage& shown = Open(COptExport::kExportPdf);
    COptExport& set = First();
    set.m_objectPerPage = 0;
    shown.Check(kSetPerFile, true);
    EXPECT_EQ(set.m_objectPerFile, 1);
    // A file for each object requires a page for each object, so switching on the file split
    // raises the page split from 0 to 1. Dropping the page split below takes the file split with
    // it.
    EXPECT_EQ(set.m_objectPerPage, 1);
    shown.Check(kSetPerPage, false);
    EXPECT_EQ(set.m_objectPerFile, 0);
}

TEST_F(PrintExpSettingsTreeTest, AnExpandedGroupStaysExpandedWhenTheSectionIsShownAgain)
{
    TreePage& shown = Open(COptExport::kExportPrinter);
    shown.Expand(kSetOptions, true);
    // Shows the section again in the same page. The state set by Expand has to survive this, both
    // when open and when closed.
    shown.ShowTargetSection();
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(shown.Item(kSetOptions)));
    shown.Expand(kSetOptions, false);
    shown.ShowTargetSection();
    EXPECT_FALSE(CCtrlTree::IsItemExpanded(shown.Item(kSetOptions)));
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(shown.Item(kSetResources))) << "expanded from the start";
}

TEST_F(PrintExpSettingsTreeTest, TheEditorsLimitsAndFileFilters)
{
    TreePage& shown = Open(COptExport::kExportImages);
    const struct {
        DWORD id;
        int minimum, maximum, decimals;
    } cases[] = {
        {kSetMarginTop, 0, 100, 1}, {kSetImageWidth, 1, 32767, 0}, {kSetSmtpPort, 0, 65535, 0},
        {kSetFontStep, -20, 20, 0}, {kSetSubfolder, 0, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A node outside any tree that carries nothing but an id, so the limits can come only from
        // that id.
        CDataTreeNode node(nullptr);
        node.GetItem().SetData(c.id);
        // The outputs start with values that no case expects, so a limit, unit or flag that the
        // page fails to write is noticed.
        int minimum = 7, maximum = 7, decimals = 7;
        CString unit = L"x";
        bool a = true, b = true, z = true;
        shown.GetEditLimits(nullptr, &node, minimum, maximum, unit, decimals, a, b, z);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(decimals, c.decimals);
        EXPECT_TRUE(unit.IsEmpty());
        EXPECT_FALSE(a || b || z);
    }
    // The upper limit of 100 is too low for a port, so the page widens it to 65535 and raises the
    // least value to 1.
    EXPECT_EQ(shown.BeginEdit(kSetFtpPort, 0, 100), std::make_pair(1, 65535));
    EXPECT_EQ(shown.BeginEdit(kSetSmtpPort, 0, 65535), std::make_pair(0, 65535)) << "other items keep theirs";
    CDataTreeNode cover(nullptr);
    cover.GetItem().SetData(kSetCover);
    CString extension, filter;
    bool several = false;
    shown.GetFileFilter(nullptr, &cover, extension, filter, several);
    EXPECT_EQ(extension, L"rtf");
    // The filter follows the form of the Windows file dialog: a description and a pattern split by
    // a bar, with two bars at the end.
    EXPECT_EQ(filter, L"Rich Text Format Files (*.rtf)|*.rtf||");
    CDataTreeNode other(nullptr);
    other.GetItem().SetData(kSetName);
    CString untouched = L"kept";
    // The name item has no file to choose, so the extension passed in must come back as it was.
    shown.GetFileFilter(nullptr, &other, untouched, filter, several);
    EXPECT_EQ(untouched, L"kept");
}

}  // namespace
