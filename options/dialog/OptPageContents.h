#pragma once
// The Contents page: what the cells of the timetable grid show, per object type, edited on a working
// copy of the eight cell options records that the hosting dialog takes over when it is confirmed.

#include "controls/caption/CtrlCaption.h"
#include "controls/sheet/CtrlBarSheetView.h"
#include "options/OptViewSettings.h"

class COpts;

class COptPageContents : public CCtrlBarSheetView {
    DECLARE_DYNCREATE(COptPageContents)

public:
    static constexpr UINT kTemplate = 21553;
    static constexpr UINT kTitlePhrase = 3586;
    static constexpr UINT kCaptionId = 33739;
    // Where the records come from and go back to.
    enum Context : int { kScreen = 0, kScreenPrint = 1, kPrintExport = 2 };

    // Without options (the framework's dynamic creation) the page edits records of its own.
    COptPageContents();
    COptPageContents(int context, COpts* options);

    // The records again from the options: the print and export set's outside the screen context, else
    // those of the set in force for the timetable.
    void ReloadOptions();
    COptViewSettings& GetViewSettings() { return m_cellOptions; }
    int GetObjectType() const { return m_objectType; }
    // -1 is the default of all types; the button of the type is shown pressed.
    void SelectObjectType(int objectType);
    CCtrlCaption& GetCaption() { return m_caption; }

    // Set by the hosting dialog when its set in force changed while the page was not shown.
    bool m_reloadPending = false;

    int OnSetActive() override;

protected:
    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CreateTypeButtons();
    const COptViewSettings* SourceRecords() const;

    int m_context;
    COpts* m_options;
    bool m_firstActivation = true;
    int m_objectType = COptViewSettings::kFirstType;
    COptViewSettings m_cellOptions;
    CCtrlCaption m_caption;
};
