#pragma once
// The first page of the database dialog: the institution's own data, its wording of the object kinds,
// and the kinds' property schemas with the properties that users add, each on a tab that shows its
// tree in the objects tree. The selected row's values are edited in the properties tree. Every edit
// goes to the working institution and its vocabulary; a user property's XML tag and identifier are
// refused, the editor kept open, unless the file can store them.

#include "views/database/VantorDbTabStrip.h"
#include "views/database/VantorDbView.h"

class CVantorDbGeneralView : public CVantorDbView {
public:
    enum Tab : int { kInstitutionTab, kVocabularyTab, kPropertiesTab };
    static constexpr UINT kTabStripId = 100;
    static constexpr UINT kCommandAddProperty = 3890;

    void OnInitialUpdate() override;
    // The collections' pending tree refreshes are carried out.
    void OnKillActive() override;
    void CollectSelection() override;
    void UpdateProperties() override;
    void CreatePanes() override;
    void OnAdd() override;
    // A user-defined property is marked deleted, or no longer.
    void OnRemove() override;
    void OnMoveUp() override;
    void OnMoveDown() override;
    // Blanks at the ends are trimmed; a property's tag or identifier that cannot be stored is refused.
    void OnPropertyEndEdit(NMHDR* notification, LRESULT* result) override;
    void OnPropertyEdited(NMHDR* notification, LRESULT* result) override;
    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;

    // A user-defined property of the selected row's kind, its row selected; null without a selection.
    CObjPropertyInfo* AddProperty();
    int GetActiveTab() const;
    // The tab shown, as a click on it shows it.
    void ShowTab(int tab);
    CDataTree& GetTabTree(int tab);
    CCtrlTabs& GetTabStrip() { return m_tabs; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void FillTypes();
    void FillYesNo();
    void FillInstitution();
    void FillVocabulary();
    void FillSchema();
    void AddSchemaRow(CObjPropertyInfo& info, CDataTreeNode* kindRow);
    // The row's first cell tells whether the property is marked deleted.
    static void ShowDeletedMark(const CObjPropertyInfo& info, CDataTreeNode& row);
    // The selected property row's info and its collection; null unless a property row is selected.
    CObjPropertyInfo* SelectedInfo(CObjs** objs = nullptr) const;
    void AddEditRow(const CDataStringID& text, const CString& value, DWORD data, int editKind);
    // The icon rows of the vocabulary tab, by their data words.
    static bool IsIconRow(int tab, DWORD data);
    // The icons that the program gives the phrase in the current orientation, the shown one checked.
    void FillIconChoices(CCtrlTree& choices, UINT phrase, const CString& shown);
    // Moves the selected property one place in its schema, and its row with it.
    void MoveSelected(bool up);

    CVantorDbTabStrip m_tabs;
    CDataTree m_institution{this, 0};
    CDataTree m_vocabularyTree{this, 0};
    CDataTree m_schema{this, 0};
    CDataTree m_types{this, 0};
    CDataTree m_yesNo{this, 0};
    CDataTree m_icons{this, 0};
    HTREEITEM m_selected = nullptr;
};
