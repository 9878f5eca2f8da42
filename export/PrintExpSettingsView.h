#pragma once
// The Settings page of the print/export dialog: one tree in which the user picks the target and the
// output of the current set, shown from one section tree per target, and at the same time the export
// run and its page pipeline, whose state the writers keep here. The headless export run makes the page
// without a window and uses only its run.
//
// Opening the page fits the first set to what the main timetable view shows (its page, mode, table or
// report), once per opening. The choice lists and the sections are built by the set-up of the settings
// editors, which add their lists here; until it overrides BuildChoiceLists and ShowTargetSection the
// tree stays empty.

#include "controls/sheet/CtrlBarSheetView.h"
#include "controls/tree/CtrlTree.h"
#include "export/pages/PrintExpPages.h"
#include "export/run/PrintExpViewServices.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"

#include <array>
#include <memory>

class CGrfxImageList;
class COpts;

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

    // The PDF documents of the pages the run made, one file or one per file key; the PDF writer
    // overrides it, and until then it fails and says so in the log.
    virtual bool ExportDocuments();

    // Shows the section of the current set's target in the tree; nothing until the sections are built.
    virtual void ShowTargetSection() {}

    CCtrlTree& GetTree() { return m_settingsTree; }
    CDataTree& GetSectionTree(int target) { return *m_sectionTrees[static_cast<std::size_t>(target)]; }
    int GetSavedContentType() const { return m_savedContentType; }
    bool IsSetUp() const { return m_bCreated; }

    // Set by the dialog when the current set changed; the page shows its section again.
    bool m_refreshPending = false;

protected:
    void OnInitialUpdate() override;

    // The e-mail and Telegram targets (PrintExpSettingsViewSend.cpp): the chosen attachments written
    // under temporary settings, put back afterwards, and one message per recipient queued in the
    // sender's preview folder. True when a message was queued.
    bool ExportEmail(bool writerFlag) override;
    bool ExportTelegram(bool writerFlag) override;

    // The choice lists and the sections of the targets; nothing until their set-up is built.
    virtual void BuildChoiceLists() {}

private:
    struct SendAttachments;
    // The tables collected and their attachments written; the set is as before afterwards.
    void CollectForSending(const SendAttachments& chosen);
    void WriteSendAttachments(const SendAttachments& chosen);

    // Step by step, InitializeSettings on the first set.
    void FitToTimetable(COptExport& set, const CSchedBrowse& table) const;
    void FitToReports(COptExport& set, const CPrintExpViewState& view) const;
    void TakeViewOptions(COptExport& set) const;
    static void ClearChoices(COptExport& set);
    // The kind's list of chosen objects; null for a kind that has none.
    static CDataObjs* ChoiceOf(COptExport& set, int kind);

    COpts& m_options;
    CSize m_layoutSize;

    CCtrlTree m_settingsTree;
    // The settings of each target, one shown at a time.
    std::array<std::unique_ptr<CDataTree>, kTargetCount> m_sectionTrees;
    int m_savedContentType = 0;
};
