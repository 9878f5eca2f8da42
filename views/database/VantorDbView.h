#pragma once
// The base of every page of the database dialog: a caption strip of Add, Remove, Move Up, Move Down and
// Colors along the top, and below it a splitter with the objects tree of one collection of the dialog's
// working institution over the properties tree of the selected objects and the page's help view. The
// base keeps the selection, serves Remove, the moves and the colours, and runs the properties tree
// (VantorDbViewProperties.cpp); a derived page attaches its collection and implements Add. Every
// operation works on the working institution, inside its scope, and opens no undo step.

#include "controls/caption/CtrlCaption.h"
#include "controls/sheet/CtrlBarSheetView.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "views/database/VantorDbSplit.h"

#include <vector>

class CCtrlTree;
class CIntelliHelpView;
class CObjPropertyInfo;
class CObjPropertyValue;
class CObjSchool;
class CObjs;
class CVantorDbDlg;
struct CCtrlTreeNotify;

// The command ids of the caption strip's buttons.
inline constexpr UINT ID_DB_ADD = 20446;
inline constexpr UINT ID_DB_REMOVE = 20448;
inline constexpr UINT ID_DB_MOVE_UP = 20449;
inline constexpr UINT ID_DB_MOVE_DOWN = 20450;
inline constexpr UINT ID_DB_COLORS = 29500;
inline constexpr UINT ID_DB_RANDOM_COLORS = 5215;
inline constexpr UINT ID_DB_COLOR_SHADES = 5216;
// The trees' control ids.
inline constexpr UINT IDC_DB_OBJECTS_TREE = 21396;
inline constexpr UINT IDC_DB_PROPERTIES_TREE = 28464;

class CVantorDbView : public CCtrlBarSheetView, public CDataTreeOwner {
    DECLARE_DYNCREATE(CVantorDbView)

public:
    CVantorDbView();

    // The dialog two parents above the page (page, sheet, dialog).
    CVantorDbDlg* GetDbDlg() const;
    CObjSchool& GetSchool() const;

    virtual CCtrlTree* GetObjectsTree();
    virtual void CollectSelection();
    virtual bool IsValueShared(int propId);
    virtual void UpdateProperties();
    virtual HTREEITEM AddPropertyRow(CObjPropertyInfo& info, HTREEITEM parent);
    virtual void ShowPropertyValue(HTREEITEM item, const CObjPropertyInfo* info);
    // A button of the caption strip; a command of 0 stands for a separator.
    struct CaptionButton {
        UINT id;
        UINT phrase;
    };
    // The caption strip's buttons in their order.
    virtual std::vector<CaptionButton> GetCaptionButtons() const;
    virtual void CreateCaption();
    virtual void CreatePanes();
    // The class of the splitter's upper pane, and its set-up once made: the objects tree here.
    virtual const CRuntimeClass* GetObjectsPaneClass() const;
    virtual void AttachObjectsPane(CWnd& pane);
    virtual void Refresh();
    virtual void OnAdd();
    virtual void OnRemove();
    virtual void OnMoveUp();
    virtual void OnMoveDown();
    virtual void OnColors();
    virtual void OnAssignRandomColors();
    virtual void OnAssignColorShades();
    virtual void OnObjectsSelChanged(NMHDR* notification, LRESULT* result);
    virtual void OnPropertyEndEdit(NMHDR* notification, LRESULT* result);
    virtual void OnPropertyEdited(NMHDR* notification, LRESULT* result);
    virtual void OnPropertiesUpdated(NMHDR* notification, LRESULT* result);

    int OnSetActive() override;
    void OnInitialUpdate() override;
    void OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop) override;

    CCtrlCaption& GetCaption() { return m_caption; }
    CVantorDbSplit& GetSplit() { return m_split; }
    CCtrlTree* GetPropertiesTree() const { return m_pPropertiesTree; }
    const CDataObjs& GetSelection() const { return m_selection; }

protected:
    // The objects the colour commands colour: every object of the tree when fewer than two are selected.
    CDataObjs ColorTargets();
    // The first selected object's collection; null without a selection.
    CObjs* SelectionCollection();
    // The properties tree emptied, its editor closed and its redrawing off, for the selection collected
    // again; false before the page has its trees.
    bool ClearProperties();
    // The row of the property in the properties tree shows its value again.
    void ShowPropertyRow(int propId);
    // The drop-down of the property's editor offers its choices, the first object's value checked.
    void FillChoices(CCtrlTree& choices, const CObjPropertyInfo& info, const CDataObjs& objects);
    // The value that the editor's text or its drop-down's checks give the property; false for a
    // type that is not edited so.
    static bool EditedValue(const CObjPropertyInfo& info, const CString& text, const CCtrlTree* choices,
                            CObjPropertyValue& value);
    // The collection's own tree, given its columns and its rows' texts the first time it is shown.
    static CDataTree& ShownTree(CObjs& objs);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    CCtrlCaption m_caption;
    CVantorDbSplit m_split;
    CDataObjs m_selection;
    // The properties tree's rows; the page answers for them.
    CDataTree m_properties{this, 0};
    CCtrlTree* m_pObjectsTree = nullptr;
    CCtrlTree* m_pPropertiesTree = nullptr;
    CIntelliHelpView* m_pHelpView = nullptr;
};
