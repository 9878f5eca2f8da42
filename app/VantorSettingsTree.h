#pragma once
// The settings drop-down of a main frame's caption: a drop field whose one page is a tree of the
// user's display settings (language, style, colour theme, font size, time and date formats, first day
// of the week, week numbering, tooltips), each group's row checked or written from the process-wide
// value it shows. The tree's notifications go to the frame; as the owner of the tree's model this
// class fills the two list editors and writes their choice into the row.

#include "controls/drop/CtrlDrop.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"

struct CCtrlTreeNotify;
class CWnd;

class CVantorSettingsTree final : public CDataTreeOwner {
public:
    // The drop's command and its tree's control id.
    static constexpr UINT kId = 3973;
    // The data words of the rows the applying code reads.
    static constexpr DWORD kColorGroup = 1000;
    static constexpr DWORD kLanguageGroup = 1001;
    static constexpr DWORD kLanguage = 1002;
    static constexpr DWORD kStyleGroup = 1007;
    static constexpr DWORD kFontSize = 1008;
    static constexpr DWORD kTimeFormatGroup = 1009;
    static constexpr DWORD kDateFormatGroup = 1013;
    static constexpr DWORD kOrdinalDay = 1016;
    static constexpr DWORD kFirstDayGroup = 1017;
    static constexpr DWORD kFirstDay = 1018;
    static constexpr DWORD kWeekNumberingGroup = 1022;
    static constexpr DWORD kTooltipsGroup = 1027;
    // What the number editor of the font size takes.
    static constexpr int kSmallestFontSize = 8;
    static constexpr int kLargestFontSize = 18;
    static constexpr int kPopupWidth = 250;

    CVantorSettingsTree() = default;
    CVantorSettingsTree(const CVantorSettingsTree&) = delete;
    CVantorSettingsTree& operator=(const CVantorSettingsTree&) = delete;

    // The field in the caption strip, whose notifications the strip passes on to the frame; its tree
    // tells the frame.
    bool Create(CWnd& captionStrip, CWnd& frame);
    // The column and the rows from the current settings, and the popup's size.
    void BuildRows();

    CCtrlDrop& GetDrop() { return m_drop; }
    // Null before Create.
    CCtrlTree* GetTree() const { return m_drop.GetDropTree(); }

    // What the frame answers the tree before a number editor opens.
    static void AnswerEditLimits(CCtrlTreeNotify& record);

    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;
    void OnEditChange(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;
    void OnItemEdited(CCtrlTree*, CDataTreeNode*, int) override {}

private:
    // The display options a settings list does without, and its colours in theme slots.
    static void ConfigureSettingsTree(CCtrlTree& tree);
    // A bold, expanded group row; a data word of 0 is none.
    HTREEITEM AddGroup(UINT phrase, DWORD data);
    // A single-choice row of its group.
    void AddRadio(HTREEITEM group, const CString& text, DWORD data, bool checked);
    // A bold row that shows the value and edits it.
    void AddValue(HTREEITEM group, const CString& text, DWORD data, int editKind);

    CDataTree m_model{this, 0};
    CCtrlDrop m_drop;
};
