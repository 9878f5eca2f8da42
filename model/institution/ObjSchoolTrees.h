#pragma once
// The institution's fourteen setting trees and the answers to the controls that show them: the
// settings (type, name, contact texts, departments, online), the vocabulary with its switches, the
// kinds with their schema rows, and the small choice lists that editors anywhere attach. The trees are
// filled from the institution and its vocabulary, and refilled piecewise as they change.

#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "platform/mfc/values/String.h"

#include <array>
#include <vector>

class CCtrlTreeChoices;
class CLangVocabulary;
class CObjPropertyInfo;
class CObjSchool;

class CObjSchoolTrees final : public CDataTreeOwner {
public:
    explicit CObjSchoolTrees(CObjSchool& school);
    CObjSchoolTrees(const CObjSchoolTrees&) = delete;
    CObjSchoolTrees& operator=(const CObjSchoolTrees&) = delete;

    // Every tree anew: type, settings, vocabulary and kinds (switched and sorted), then the choice lists.
    void FillAll();
    void FillKindsTree();
    // A row for the schema row under its kind's row, refreshed and entered among the row's nodes; null
    // when the kind has no row.
    CDataTreeNode* AddPropertyRow(CObjPropertyInfo& row);
    // Rows of kinds the institution does not use are hidden, and so are schema rows that refer to them.
    void RefreshKindSwitches();
    // The six resource kinds take the places they hold among the kind rows in the order of their order
    // phrases; every other row keeps its place.
    void SortKindsTree();
    // The tree becomes one bold row per entry of the list text, an entry's number in a second column.
    static void FillChoiceTree(CDataTree& tree, const CString& caption, const CString& values);
    void FillYearTree();
    void FillDepartmentSuggestionTree();
    void FillDepartmentTree();
    // The order of department names: by their places in the department tree (case-insensitive), the
    // names it does not hold after those it does; otherwise by text.
    int CompareDepartments(const CString& first, const CString& second) const;
    // The type row shows the institution's type, checked in every control that shows the settings.
    void ShowType();
    // The online row shows the caption of the online choice of the institution's value.
    void ShowOnline();
    // What a drop-down editor offers: the tree to show, and the entries to check added to checked;
    // the types with the institution's own, or the vocabulary's icons with the one of the shown text.
    CDataTree& BuildTypeChoices(CCtrlTreeChoices& checked);
    CDataTree& BuildIconChoices(const CString& shown, CCtrlTreeChoices& checked);

    void UpdateItem(CDataTree* model, CDataTreeNode* node) override;
    void OnControlAttached(CCtrlTree* control, CDataTree* model) override;
    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;
    bool GetChoicesText(CCtrlTree* control, CDataTree* model, const CCtrlTreeChoices& choices, int summaryMode,
                        CString& text) override;
    CString GetToolTip(CCtrlTree* control, CDataTreeNode* item, DWORD data, CObj* object, int column) override;

    CDataTree m_settings{this, 0};
    CDataTree m_vocabulary{this, 0};
    CDataTree m_kinds{this, 0};
    CDataTree m_types{this, 0};
    CDataTree m_icons;
    CDataTree m_locationTypes;
    CDataTree m_years{this, 0};
    CDataTree m_departmentSuggestions{this, 0};
    CDataTree m_online;
    CDataTree m_departments{this, 0};
    CDataTree m_setTypes;
    CDataTree m_severity{this, 0};
    CDataTree m_scope{this, 0};
    CDataTree m_breaks;

private:
    void FillTypeTree();
    void FillSettingsTree();
    void FillVocabularyTree();
    void AddKindRow(int kind);
    void FillIconChoices();
    void FillPhraseChoices();
    void UpdateVocabularyRow(CDataTreeNode& node);
    void UpdateKindsRow(CDataTreeNode& node);
    // The checked entries of a control that shows the tree, as the institution holds them now.
    void CollectChecked(CDataTree& model, CCtrlTreeChoices& out);
    // The kind order: by position among the kind rows, the target of the last sort.
    static int CompareKindRows(CDataTree& model, CDataTreeNode* a, CDataTreeNode* b, int column, bool ascending);

    CObjSchool& m_school;
    std::vector<DWORD> m_kindOrder;  // the kinds in the order the sort puts their rows
};

// The kinds 0 to 5 in the order of their order phrases (230 + kind), ties by kind.
std::array<int, 6> GetSortedResourceKinds(const CLangVocabulary& vocabulary);
// The short form of a phrase, as an offset of the phrase id: weekdays, months, the genders; 0 for none.
int AbbreviationOffset(UINT phraseId);
