/*
 * Provides a fixture that runs property edits on a test document and a host that stands in for the
 * windows around the pane. A test builds an input with TextEdit or ChoicesEdit, may first call
 * ShowValue to note what the pane displayed, and passes the input to Apply. The edits change the
 * document and call the host, which logs the requests and answers from fields the test can set.
 * Afterwards the test reads the objects through RefsOf or IntOf and the requests from the host's
 * lists.
 */
#pragma once
// The properties pane's edits over a document of the document tests, whose activities offer the
// placeholder of a new set as a loaded file's do, with a host that records what the edits ask of the
// windows.

#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataObjs.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/ObjSet.h"
#include "model/collections/ObjsActivities.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocEdits.h"
#include "tests/foundation/threads/TestProgressWindows.h"
#include "views/panes/properties/VantorPropertyEditHost.h"
#include "views/panes/properties/VantorPropertyEditInput.h"
#include "views/panes/properties/VantorPropertyEdits.h"

#include <initializer_list>
#include <vector>

namespace test {

// Fields such as scheduleMode, newSet, showsCells and progress are answers to set before an edit.
// The lists and counters are filled during it and are not reset between edits, so a second Apply
// adds to them.
class RecordingPropertyEditHost final : public CVantorPropertyEditHost {
public:
    struct Tip {
        CString title;
        CString text;
        RECT anchor;
        int milliseconds;
    };

    int GetScheduleMode() override { return scheduleMode; }
    // Creates nothing: it logs the container and hands back the set the test supplied, which is
    // null by default.
    CObj* CreateNewSet(CObj* container) override
    {
        newSetContainers.push_back(container);
        return newSet;
    }
    void GoToActivityRow(CObj* object) override { focusedRows.push_back(object); }
    void SelectActivityRow(CObj* object, bool /*notify*/) override { selectedRows.push_back(object); }
    // Without progress windows the two handles are left as they were, so the caller may use them
    // only after true.
    bool GetProgressWindows(HWND& bar, HWND& text) override
    {
        if (progress == nullptr)
            return false;
        bar = progress->Bar();
        text = progress->Text();
        return true;
    }
    void ShowTip(const CString& title, const CString& text, const RECT& anchor, int milliseconds) override
    {
        tips.push_back({title, text, anchor, milliseconds});
    }
    // An empty cell list is reported as not shown even while showsCells is true.
    bool ShowsCells(const CSchedCellPtr& cells, const CSchedBrowse* /*browse*/) override
    {
        return showsCells && !cells.IsEmpty();
    }
    // Keeps only the number of cells for each request, not the cells themselves.
    void SelectCells(const CSchedCellPtr& cells) override { selectedCells.push_back(cells.GetCount(true)); }
    void ShowFirstTab() override { ++firstTabShown; }
    void RefreshProperties() override { ++refreshes; }

    int scheduleMode = 0;
    CObj* newSet = nullptr;
    std::vector<CObj*> newSetContainers;
    bool showsCells = true;
    // The main frame's progress controls; none without.
    TestProgressWindows* progress = nullptr;
    // The object pointers are borrowed from the document and are valid only as long as their
    // objects exist.
    std::vector<CObj*> focusedRows;
    std::vector<CObj*> selectedRows;
    std::vector<Tip> tips;
    std::vector<int> selectedCells;
    int firstTabShown = 0;
    int refreshes = 0;
};

class PropertyEditsTest : public DocEditsTest {
protected:
    PropertyEditsTest()
    {
        m_edits.SetHost(&m_host);
        auto& activities = dynamic_cast<CObjsActivities&>(*School().GetObjs(kKindActivity));
        // The same object is entered among the activity sets and made their m_pNewSet, so code
        // that finds it by either way meets one placeholder. This runs in the constructor, before
        // any test body can make an edit.
        auto* placeholder = new CObjSet();
        placeholder->m_strId = L"_newset_";
        activities.m_sets.Add(placeholder, true, nullptr, true);
        activities.m_pNewSet = placeholder;
    }

    // The cast to a reference throws if the activities collection is of another type, so the
    // result is never null.
    CObj& NewSetPlaceholder()
    {
        return *dynamic_cast<CObjsActivities&>(*School().GetObjs(kKindActivity)).m_pNewSet;
    }

    static CDataObjs Refs(std::initializer_list<CObj*> objects)
    {
        CDataObjs refs;
        for (CObj* obj : objects)
            refs.Add(obj->m_selfRef);
        return refs;
    }
    // The same objects, whatever the order and the tag.
    static bool SameObjects(const CDataObjs& a, const CDataObjs& b)
    {
        // The number of elements is compared too, besides the elements themselves.
        return a.GetCount() == b.GetCount() && a.HasSameElements(b);
    }
    // Every object given becomes a checked entry, with 1 as its state. The tag is stored as the
    // flags of the whole list, not of single entries.
    static CCtrlTreeChoices Checked(std::initializer_list<CObj*> objects, WORD tag = 1)
    {
        CCtrlTreeChoices choices;
        for (CObj* obj : objects)
            choices.Add(CCtrlTreeChoice(obj, 1));
        choices.SetFlags(tag);
        return choices;
    }
    // An edit of the row with the checked entries of a choices drop-down.
    static CVantorPropertyEditInput ChoicesEdit(int propId, int kind, const CCtrlTreeChoices& choices)
    {
        // Starts from a text edit with empty text to share the property, kind and row rectangle,
        // then switches the editor. The input keeps only a pointer to the choices, so they must
        // outlive the call to Apply.
        CVantorPropertyEditInput edit = TextEdit(propId, kind, L"");
        edit.editor = CVantorPropertyEditInput::kChoicesEditor;
        edit.choices = &choices;
        return edit;
    }
    static CVantorPropertyEditInput TextEdit(int propId, int kind, const wchar_t* text)
    {
        CVantorPropertyEditInput edit;
        edit.propertyId = propId;
        edit.kind = kind;
        edit.text = text;
        edit.rowRect = RECT{10, 20, 110, 40};
        return edit;
    }
    // The pane showed the selection's common value of the property.
    void ShowValue(int kind, int propId)
    {
        // Call this before Apply when the edit should know the displayed value. Values add up in
        // m_shown over the whole test, and an edit without this step gets an empty map.
        m_shown.Add(m_edits.GetSelectionValue(kind, propId, nullptr));
    }
    // Input and selection are taken by value, so the caller's own copies stay unchanged and one
    // input can be applied again. Any shownValues set by the caller is replaced with the fixture's
    // map.
    bool Apply(CVantorPropertyEditInput edit, CDataObjs selection)
    {
        edit.shownValues = &m_shown;
        return m_edits.ApplyPropertyEdit(edit, selection);
    }
    // The value object lives only in this call, so the references are returned as a list of their
    // own.
    static CDataObjs RefsOf(CObj& obj, int propId)
    {
        CObjProperty value;
        return obj.GetPropertyValue(value, propId).GetRefs();
    }
    static int IntOf(CObj& obj, int propId)
    {
        CObjProperty value;
        // Starts at 0, which is also the result if no number is copied.
        int number = 0;
        obj.GetPropertyValue(value, propId).CopyValueTo(&number);
        return number;
    }

    // Members are built in this order: m_edits comes last because it is constructed from
    // m_selection, and the host it is given is still alive when it is destroyed.
    CDataObjs m_selection;
    CDataArrMap<CObjProperty> m_shown;
    RecordingPropertyEditHost m_host;
    CVantorPropertyEdits m_edits{m_selection};
};

}  // namespace test
