#pragma once
// The Settings page of the print/export dialog: one tree in which the user picks the target and the
// output of the current set, shown from one section tree per target, and at the same time the export
// run and its page pipeline, whose state the writers keep here. The headless export run makes the page
// without a window and uses only its run.
//
// Opening the page fits the first set to what the main timetable view shows (its page, mode, table or
// report), once per opening, with the choice lists of the editors and the section of every target
// (PrintExpSettingsLists.cpp, PrintExpSettingsSections.cpp). The page answers the tree's questions of
// lists, limits and file filters (PrintExpSettingsEditors.cpp), shows the set's values in the items
// (PrintExpSettingsValues.cpp) and writes every edit of the tree into the set (PrintExpSettingsEdits.cpp).

#include "controls/sheet/CtrlBarSheetView.h"
#include "controls/tree/CtrlTree.h"
#include "export/pages/PrintExpPages.h"
#include "export/run/PrintExpViewServices.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

class CGrfxImageList;
class COptExportVault;
class COpts;
class CPrintExpDlg;
struct CCtrlTreeNotify;

class CPrintExpSettingsView : public CCtrlBarSheetView, public CPrintExpPages, public CDataTreeOwner {
public:
    static constexpr UINT kTemplate = 21617;
    static constexpr UINT kTreeId = 21813;
    static constexpr int kTargetCount = 14;
    // The side of a decoration sample, and how many there are: none, the five styles, the images.
    static constexpr int kSampleSize = 72;
    static constexpr int kSampleCount = 7;

    // The options and the host must outlive the page.
    CPrintExpSettingsView(COpts& options, COptExports& sets, CPrintExpRunHost& host);

    // Fits the sets to the view and builds the lists and sections; once per opening.
    void InitializeSettings();
    // The client size of the page's template once it has its window.
    void GetPageSize(SIZE& size) override;
    // The images of the decoration choices, made once for the process.
    static CGrfxImageList& GetDecorationSamples();

    // Shows the section of the current set's target in the tree with the set's values.
    void ShowTargetSection();

    // The settings item of the id in the shown section, null when it has none.
    HTREEITEM FindSettingItem(DWORD id);
    // The item and everything below it (null: the whole shown section) show the set's values.
    void RefreshItems(HTREEITEM root);
    // Makes the kinds the set's chosen kinds and shows them in the kind items.
    void SetObjectKinds(const CDataArrMap<int>& kinds);

    // The choice lists of the editors.
    enum ChoiceList : int {
        kTargetList, kPdfDeviceList, kPerPageList, kPerFileList, kTimeSplitList, kEmailProviderList,
        kSmtpSecurityList, kFontStepList, kColorList, kOrientationList, kDecorationList, kPaperSizeList,
        kDelimiterList, kFieldBeginList, kFieldEndList, kCloudTypeList,
        // The files of the set's database-export definition, filled as its editor opens.
        kVaultFileList, kChoiceListCount
    };
    CDataTree& GetChoiceList(ChoiceList list) { return *m_choiceLists[static_cast<std::size_t>(list)]; }
    // The PDF control's entry of the device list, in the current language.
    static CString GetPdfControlEntry();

    CCtrlTree& GetTree() { return m_settingsTree; }
    CDataTree& GetSectionTree(int target) { return *m_sectionTrees[static_cast<std::size_t>(target)]; }
    int GetSavedContentType() const { return m_savedContentType; }
    // The planned days of the terms chosen last, under their weeks and terms, which the days picker
    // shows; null while the institution has no planned days.
    CDataTree* GetPeriodTree() const { return m_periodTree.get(); }
    bool IsSetUp() const { return m_bCreated; }

    // Set by the dialog when the current set changed; the page shows its section again.
    bool m_refreshPending = false;

protected:
    void OnInitialUpdate() override;

    // Shows the section again when the set changed while another page was shown.
    int OnSetActive() override;

    // The settings tree.
    void BuildChoiceLists();

    // The tree's questions of its owner.
    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;
    void GetEditLimits(CCtrlTree* control, CDataTreeNode* item, int& minimum, int& maximum, CString& format,
                       int& decimals, bool& zeroIsInfinite, bool& negativeIsInfinite, bool& zeroIsEmpty) override;
    void GetFileFilter(CCtrlTree* control, CDataTreeNode* item, CString& defaultExtension, CString& filter,
                       bool& severalFiles) override;
    CString GetToolTip(CCtrlTree* control, CDataTreeNode* item, DWORD data, CObj* object, int column) override;

    // The tree's notices, each with the notice record.
    void OnTreeItemEdited(NMHDR* header, LRESULT* result);
    void OnTreeEndEdit(NMHDR* header, LRESULT* result);
    void OnTreeCheckChanged(NMHDR* header, LRESULT* result);
    void OnTreeItemChosen(NMHDR* header, LRESULT* result);
    void OnTreeBeginEdit(NMHDR* header, LRESULT* result);
    void OnTreeExpandClick(NMHDR* header, LRESULT* result);
    void OnTreeLinkClick(NMHDR* header, LRESULT* result);
    void OnTreeEditorShown(NMHDR* header, LRESULT* result);
    // The Download of a missing cloud drive's tip opens the drive's download page.
    LRESULT OnTipButton(WPARAM command, LPARAM);

    DECLARE_MESSAGE_MAP()

    // The export grid filled and prepared by the main window's timetable view, with the set's print
    // options, and the axis of its objects (PrintExpSettingsGrid.cpp); without that view the grid
    // stays empty, which the log says.
    void FillExportGrid(CSchedBrowse& browse, CGridCells& grid) override;
    void PrepareExportGrid(CGridCells& grid, CDC& dc) override;
    CSize GetObjectLines(const CSchedBrowse& browse) const override;

    // The e-mail and Telegram targets (PrintExpSettingsViewSend.cpp): the chosen attachments written
    // under temporary settings, put back afterwards, and one message per recipient queued in the
    // sender's preview folder. True when a message was queued.
    bool ExportEmail(bool writerFlag) override;
    bool ExportTelegram(bool writerFlag) override;

private:
    struct SendAttachments;
    // The tables collected and their attachments written; the set is as before afterwards.
    void CollectForSending(const SendAttachments& chosen);
    void WriteSendAttachments(const SendAttachments& chosen);

    // Step by step, InitializeSettings on the first set.
    void FitToTimetable(COptExport& set, const CSchedBrowse& table) const;
    void FitToReports(COptExport& set, const CPrintExpViewState& view) const;
    void TakeViewOptions(COptExport& set) const;
    // Filled again from the set's terms whenever they change.
    void FillPeriodTree(const COptExport& set);
    static void ClearChoices(COptExport& set);
    // The kind's list of chosen objects; null for a kind that has none.
    static CDataObjs* ChoiceOf(COptExport& set, int kind);

    // The lists and the sections.
    void FillPrinterLists(COptExport& set);
    void FillTargetList();
    void FillSplitLists();
    void FillSendingLists();
    void FillLayoutLists();
    void FillTextLists();
    // The database-export definition that an entry of the target list stands for; null for another.
    const COptExportVault* GetEntryVault(const CDataTreeNode* entry) const;
    void FillVaultFileList(const COptExport& set);
    // The account typed for the set's vault definition.
    void GetVaultAccount(const COptExport& set, CString& userName, CString& password) const;
    void BuildSections();
    HTREEITEM AddSettingItem(int target, DWORD id, HTREEITEM parent);
    void AddHead(int target, UINT totalsPhrase);
    void AddContentsGroups(int target);
    void AddResourcesGroup(int target);
    void AddTimeGroup(int target);
    void AddAxesGroup(int target);
    void AddPublishGroup(int target, bool withCatalog);
    HTREEITEM AddGroup(int target, UINT phrase, HTREEITEM parent);
    void AddItems(int target, HTREEITEM parent, std::initializer_list<DWORD> ids);
    void AddTextGroup(int target, HTREEITEM options);
    void AddTimetableBlocks(int target);
    void BuildPrintSection(int target);
    void BuildImagesSection();
    void BuildPresentationSection();
    void BuildWebsiteSection();
    void BuildSlideShowSection();
    void BuildTextSection();
    void BuildCalendarSection();
    void BuildEmailSection();
    void BuildTelegramSection();
    void BuildDataBaseSection();
    static int CompareResourceItems(CDataTree& model, CDataTreeNode* a, CDataTreeNode* b, int column, bool ascending);
    bool HasPeriods() const;
    bool IsChangesOrNoPlannedDays() const;

    // The teachers' and students' pickers' tabs of their arrangements by groups and by subjects.
    void AddArrangementTabs(CCtrlDrop& drop, int kind);
    // The days picker's second tab, the calendar of the days' dates.
    void AddCalendarTab(CCtrlDrop& drop, const CDataObjs& days);

    // The values.
    void RefreshItem(HTREEITEM item, CCtrlTreeChoices& choices);
    void RefreshTimeItem(HTREEITEM item, DWORD id, CCtrlTreeChoices& choices);
    void RefreshLayoutItem(HTREEITEM item, DWORD id, CCtrlTreeChoices& choices);
    void RefreshSendingItem(HTREEITEM item, DWORD id, CCtrlTreeChoices& choices);
    void RefreshAxesItem(HTREEITEM item, DWORD id, CCtrlTreeChoices& choices);
    void RefreshGroupExpansion(HTREEITEM item, DWORD id);
    // The layout code of an axes item, and whether it merges several objects into one table.
    static int GetAxesLayout(DWORD id, bool& merged);
    void RefreshTotals();
    CString GetListCaption(ChoiceList list, DWORD data);
    CString GetKindCaption(int kind) const;

    // The edits.
    void ApplyCheck(HTREEITEM item, DWORD id, bool checked);
    void ApplyChosen(HTREEITEM item, DWORD id, bool checked);
    void ApplyEdit(HTREEITEM item, DWORD id, const CString& text);
    void ApplyPick(DWORD id, CDataTreeNode* pick);
    void ApplyTarget(CDataTreeNode* pick);
    void ApplyOwnContents(DWORD id, bool checked);
    void AlignPerPageToPerFile();
    void AlignPerFileToPerPage();
    // The dialog's tab of the set shows its new name.
    void ShowSettingName();
    // The files checked in the editor's list, in the definition's order, as the set stores them.
    CString GetChosenVaultFiles(const COptExport& set) const;
    // The user name (item 108) or the password (109) of the set's vault definition.
    void SetVaultAccount(COptExport& set, DWORD id, const CString& text);
    // Asks for the bot of the token, and points at the token when it has none.
    void CheckBot();
    void Refresh(DWORD id);
    // The first checked entry of the editor's drop-down tree, null without one.
    CDataTreeNode* GetPick() const;
    CPrintExpDlg* GetDialog() const;
    CCtrlTreeNotify& NoticeOf(NMHDR* header, LRESULT* result) const;

    COpts& m_options;
    CSize m_layoutSize;
    std::array<std::unique_ptr<CDataTree>, kChoiceListCount> m_choiceLists;
    std::unique_ptr<CDataTree> m_periodTree;
    // The definitions under the target list's "Data Base", in the order of their entries.
    std::vector<const COptExportVault*> m_listedVaults;
    // The expanded state of the items by id, across rebuilds.
    std::unordered_map<DWORD, bool> m_expandedItems;
    int m_previousTarget = 0;
    bool m_firstUpdate = true;

    CCtrlTree m_settingsTree;
    // The settings of each target, one shown at a time.
    std::array<std::unique_ptr<CDataTree>, kTargetCount> m_sectionTrees;
    int m_savedContentType = 0;
};
