#pragma once
// The Contents page: what the cells of the timetable grid show, per object type, edited on a working
// copy of the eight cell options records that the hosting dialog takes over when it is confirmed.

#include "controls/caption/CtrlCaption.h"
#include "controls/sheet/CtrlBarSheetView.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/DataMapPtrToString.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "options/OptViewSettings.h"
#include "options/dialog/OptContentsSample.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class COpts;
struct CCtrlTreeNotify;

class COptPageContents : public CCtrlBarSheetView, public CDataTreeOwner, public COptContentsSample::COwner {
    DECLARE_DYNCREATE(COptPageContents)

public:
    static constexpr UINT kTemplate = 21553;
    static constexpr UINT kTitlePhrase = 3586;
    static constexpr UINT kCaptionId = 33739;
    static constexpr UINT kTreeId = 21396;
    static constexpr UINT kSettingsButton = 2878;
    static constexpr int kValueColumn = 1;
    static constexpr UINT kSampleId = 0xE900;
    static constexpr int kSampleHeight = 195;
    // Where the records come from and go back to.
    enum Context : int { kScreen = 0, kScreenPrint = 1, kPrintExport = 2 };
    // What a tree row edits: its data word.
    enum RowCode : DWORD {
        kRowScheduledCell = 1,
        kRowTitleCell = 2,
        kRowOptions = 3,
        kRowName = 4,
        kRowSameAsDefault = 5,
        kRowObject = 6,
        kRowProperty = 7,
        kRowPosition = 8,
        kRowFont = 9,
        kRowPrefix = 11,
        kRowSuffix = 12,
        kRowWordWrap = 13,
        kRowSplitObjects = 14,
        kRowNewLine = 15,
        kRowAngle = 16,
        kRowOrder = 17,
        kRowHideSameName = 18,
        kRowMergeActivity = 19,
        kRowMergeSet = 20,
        kRowMergeSubject = 21,
        kRowMergeExtracurricular = 22,
        kRowMergeConsecutive = 23,
        kRowHighlightMissing = 24,
        kRowSmallestFont = 26,
        kRowForceAngle = 27,
        kRowObjectColor = 32,
        kRowObjectColorEffect = 33,
        kRowPropertyColorEffect = 34,
        kRowMinutesOnly = 35,
        kRowAbbreviated = 36,
        kRowHideOther = 37,
        kRowChangeStripes = 38,
        kRowCanceledCells = 39,
        kRowGradient = 40,
    };

    // Without options (the framework's dynamic creation) the page edits records of its own.
    COptPageContents();
    COptPageContents(int context, COpts* options);
    ~COptPageContents() override;

    // The records again from the options: the print and export set's outside the screen context, else
    // those of the set in force for the timetable.
    void ReloadOptions();
    COptViewSettings& GetViewSettings() { return m_cellOptions; }
    int GetObjectType() const { return m_objectType; }
    // -1 is the default of all types; the button of the type is shown pressed, and the tree is filled
    // again when asked.
    void SelectObjectType(int objectType, bool refill = true);
    CCtrlCaption& GetCaption() { return m_caption; }
    CCtrlTree& GetTree() { return m_tree; }
    // The factory records, and the type of the view's browse when its record is its own.
    void ResetToDefaults();

    // What a tick, an edit or a choice of a row changes; chosen is the data of the picked entry of
    // the row's drop-down, or -1 when the value was typed.
    void OnCheckChanged(HTREEITEM item, bool checked);
    void OnValueEdited(HTREEITEM item, const CString& text, int chosen);
    // "Copy to all" of a section, a font or a wrapping row.
    void CopyToAll(HTREEITEM item);
    // Rewrites the values of the detail rows of the code, of every code for 0.
    void RefreshItemTexts(DWORD code);
    static CString GetPositionText(int position);

    // The sample grid of the current record again, with the order numbers of the placed texts; nothing
    // without the program's sample maker.
    void FillSample();
    COptContentsSample* GetSample() const { return m_sample.get(); }
    const CDataMapPtrToString& GetSampleTexts() const { return m_sampleTexts; }
    // A first click opens the settings of the texts under the mouse, a second folds them again.
    void OnSampleClicked(const std::vector<DWORD>& keys) override;
    // The key of a property row and of its sample text.
    static DWORD RowKey(int propId, int kind, int viewKey);

    // The row of the code under the parent (the whole tree for null), in tree order.
    HTREEITEM FindRow(DWORD code, HTREEITEM parent) const;
    // The property row of the format under its object row of the view key's section.
    HTREEITEM FindPropertyRow(int viewKey, int kind, int propId) const;

    // The kind of an object row's format, -1 for any other row.
    int KindOfRow(const CDataTreeNode* node) const;

    // Set by the hosting dialog when its set in force changed while the page was not shown.
    bool m_reloadPending = false;
    // Set by the print and export dialog while its set prints the daily changes.
    bool m_printsChanges = false;

    int OnSetActive() override;
    void GetPageSize(SIZE& size) override;
    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;

protected:
    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy);
    void OnTreeCheck(NMHDR* header, LRESULT* result);
    void OnTreeEdited(NMHDR* header, LRESULT* result);
    void OnTreeLink(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    // The formats a row edits: a property row and its detail rows carry the property's.
    struct RowFormats {
        COptFormatTextCellObj* object = nullptr;
        COptFormatTextCellProperty* property = nullptr;
    };
    // A format named by where it is, so that it outlives a reload of the records it was in.
    struct FormatKey {
        int viewKey;
        int kind;
        int propId;
    };

    void CreateTypeButtons();
    void LayOutPanes(int cx, int cy);
    const COptViewSettings* SourceRecords() const;
    // The print and export selection's first type, or the timetable tab's.
    int TargetObjectType() const;
    COptCellSettings& CurrentRecord() { return m_cellOptions.GetAt(m_objectType); }
    void Refill();
    void FillChoiceLists();
    void FillRows();
    void AddOptionsSection();
    HTREEITEM AddRow(HTREEITEM parent, const CDataStringID& caption, DWORD code);
    HTREEITEM AddSection(UINT phrase, DWORD code);
    HTREEITEM AddSwitchRow(HTREEITEM parent, UINT phrase, DWORD code, int checked);
    void AddObjectRow(COptFormatTextCell& block, int kind, HTREEITEM parent);
    void AddPropertyRows(COptFormatTextCellObj& object, HTREEITEM row);
    void AddPropertyRow(COptFormatTextCellObj& object, int propId, HTREEITEM parent);
    void AddDetailRows(COptFormatTextCellObj& object, COptFormatTextCellProperty& format, HTREEITEM row);
    void AddColorRow(COptFormatTextCellObj& object, HTREEITEM parent);
    HTREEITEM AddDetailRow(HTREEITEM parent, UINT phrase, DWORD code, const RowFormats& formats, int editKind);
    void SetCheckBox(HTREEITEM item, bool checked);
    void SetValue(HTREEITEM item, const CString& text);
    RowFormats FormatsOf(HTREEITEM item) const;
    DWORD CodeOf(HTREEITEM item) const;
    void ShowObjectCheck(HTREEITEM objectRow, const COptFormatTextCellObj& object);
    void CheckObjectRow(HTREEITEM item, COptFormatTextCellObj& object, bool checked);
    void CheckPropertyRow(HTREEITEM item, COptFormatTextCellObj& object, COptFormatTextCellProperty& format,
        bool checked);
    COptFormatTextCellProperty* LastUnticked(int kind);
    void ShiftOrders(const COptFormatTextCellProperty& edited, int oldOrder, int newOrder);
    void ArrangeFormats();
    bool CheckSwitch(DWORD code, bool checked);
    void CopySectionToAll(DWORD code);
    CString CanceledCellsText(int mode) const;
    static CString ChoiceText(CDataTree& list, int value);
    static CString YesNo(bool on);
    static constexpr UINT kPhraseYes = 2616;
    static constexpr UINT kPhraseNo = 2617;
    CDataTree* ChoiceListOf(DWORD code);

    int m_context;
    COpts* m_options;
    bool m_firstActivation = true;
    int m_objectType = COptViewSettings::kFirstType;
    COptViewSettings m_cellOptions;
    CCtrlCaption m_caption;
    CCtrlTree m_tree;
    CDataTree m_rows;
    CDataTree m_positions;
    CDataTree m_angles;
    CDataTree m_colorEffects;
    CDataTree m_wordWraps;
    std::map<const TREEITEM*, RowFormats> m_rowFormats;
    std::map<DWORD, std::vector<HTREEITEM>> m_rowsByCode;
    std::map<DWORD, HTREEITEM> m_rowsByKey;
    CDataMapPtrToString m_sampleTexts;
    std::unique_ptr<COptContentsSample> m_sample;
    std::optional<FormatKey> m_lastUnticked;
};
