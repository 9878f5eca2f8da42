#pragma once
// How the properties pane applies an edited value and reads the common value of a selection, without
// its windows. One edit reaches every selected object of the tab's kind, the selected cells or a new
// activity, inside one undo step (the edit's own, or the step already open); the families of rows
// with their own rules are tried in a fixed order before the generic path that sets one property on
// each object. The common values are those the rows show, and the shown values from which list edits
// are applied as differences. Runs on the pane's UI thread, on the calling thread's document.

#include "foundation/data/DataObjs.h"
#include "model/ObjProperty.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "views/panes/properties/VantorPropertyEditInput.h"

#include <span>

class CObjActivity;
class CSchedCell;
class CSchedCellPtr;
class CVantorDoc;
class CVantorPropertyEditHost;
class CVantorPropertyEditStep;

class CVantorPropertyEdits {
public:
    // The pane's selection (that of its browsing state), which the common values read; it must
    // outlive the edits.
    explicit CVantorPropertyEdits(const CDataObjs& paneSelection) : m_paneSelection(paneSelection) {}
    // Null: no windows to ask (schedule mode 0, nothing made, selected or shown).
    void SetHost(CVantorPropertyEditHost* host) { m_host = host; }

    // False when the edit was refused (a step that cannot begin, an object outside the department,
    // an invalid time range, the week of planned days cleared); true otherwise, also when nothing had
    // to change. The selection may be narrowed or replaced.
    bool ApplyPropertyEdit(const CVantorPropertyEditInput& edit, CDataObjs& selection);
    // Whether the selection may be edited: objects outside the current department leave it (all of
    // them outside refuses), and in the daily changes planned activities with scheduled cells refuse.
    bool CanEditSelection(CDataObjs& selection, CString* message);
    // After a start or end time was set: a warning balloon when it lies outside the day's time scale.
    void CheckEditedTime(const CVantorPropertyEditInput& edit);

    // The common values of the pane's selection (or of the list) of one kind; empty when there is none.
    CObjProperty GetSelectionValue(int kind, int propId, const CDataObjs* list) const;
    bool IsSelectionValueUniform(int kind, int propId) const;
    // The same over a chain of cells.
    CObjProperty GetCellsValue(const CSchedCell* first, int propId) const;
    // The objects of a kind; differs is set when some cell's list differs from its activity's open list.
    CObjProperty GetCellsObjects(const CSchedCell* first, int kind, int propId, bool* differs) const;
    // The earliest or latest start (197) or end (205) as a clock text.
    CString FormatCellsTime(const CSchedCell* first, int propId, bool earliest) const;
    bool IsCellsValueUniform(const CSchedCell* first, int propId, CString* text) const;

private:
    static constexpr DWORD kStepMask = 0xFABFFF;
    static constexpr int kChangesMode = 2;

    // What one call works with.
    struct CEditRun {
        const CVantorPropertyEditInput& edit;
        CDataObjs& selection;
        CVantorDoc& document;
        bool own;  // no step was open on entry
        bool refused = false;
        bool ended = false;  // the own step ended successfully
    };
    // The shown value and the differences a list edit applies.
    struct CListDelta {
        bool used = false;
        CObjProperty added;
        CObjProperty removed;
    };
    using CApply = void (CVantorPropertyEdits::*)(CEditRun&);
    struct CFamily {
        bool (*matches)(int propId, int kind);
        CApply apply;
    };
    static std::span<const CFamily> Families();

    // The step of a family: the edit's rectangle and browse; its refusal and its end reach the run.
    CVantorPropertyEditStep MakeStep(const CEditRun& run, const CString& title, DWORD mask) const;
    // Begins the step, the run refused when it cannot begin.
    static bool BeginStep(CEditRun& run, CVantorPropertyEditStep& step);
    static void Finish(CEditRun& run, CVantorPropertyEditStep& step, const CSchedCellPtr* cells = nullptr);
    // The caption of the property in the schema of the kind's collection.
    static CString SchemaCaption(CVantorDoc& document, int kind, int propId);
    int GetScheduleMode() const;
    // Cells are refused only when all their activities lie outside the department.
    bool CanEditCells(const CVantorPropertyEditInput& edit, CString* message) const;
    static int FirstKind(const CDataObjs& list);
    // The leading integer of a typed text, 0 for none.
    static int IntegerOf(const CString& text);
    // The shown value of the property, unless there is none or the edit ignores it: a choices
    // drop-down opened for replacing, or one whose tag differs from a shown list's.
    static const CObjProperty* FindUsableShown(const CVantorPropertyEditInput& edit, int propId);
    // Added = value - shown, Removed = shown - value.
    static CListDelta MakeDelta(const CObjProperty& value, const CObjProperty& shown);
    // The differences from the usable shown value; unused without one.
    static CListDelta DeltaFromShown(const CVantorPropertyEditInput& edit, const CObjProperty& value);
    // The tag of the checked choices; 0 without any.
    static WORD ChoicesTag(const CVantorPropertyEditInput& edit);
    // The object's own value minus Removed plus Added.
    static CObjProperty ApplyDelta(const CObjProperty& own, const CListDelta& delta);
    static CDataObjs CheckedObjects(const CVantorPropertyEditInput& edit);

    // The generic path (VantorPropertyEditsGeneric.cpp).
    void ApplyGeneric(CEditRun& run);
    // In the daily changes the cells' activities are edited through the day's change copies.
    static void MakeDailyChangeSelection(CEditRun& run);
    CObjProperty ParseValue(const CEditRun& run, const CString& text, const CObjPropertyInfo* info) const;
    // The new-set placeholder in the value or the added entries becomes a set made by the view; false
    // when it stands there and no set was made.
    bool ReplaceNewSet(CObj& first, CObjProperty& value, CListDelta& delta, CObj*& newSet) const;

    // Activities' resources and amounts (VantorPropertyEditsActivities.cpp).
    void ApplyActivityResources(CEditRun& run);
    void ApplyActivityAmount(CEditRun& run);
    void ApplySameDayAs(CEditRun& run);
    void ApplyQuantityPerEmployer(CEditRun& run);
    void ApplyMaximumPerGroup(CEditRun& run);

    // Cells (VantorPropertyEditsCells.cpp).
    void ApplyCellTimes(CEditRun& run);
    void ApplyCellPeriod(CEditRun& run);
    void ApplyCellResources(CEditRun& run);
    void ApplyCellChoices(CEditRun& run);
    void ApplyCellNote(CEditRun& run);
    void ApplyCellSequence(CEditRun& run);
    void ApplyCellText(CEditRun& run);
    void ApplyCellColor(CEditRun& run);

    // A new activity from the placeholder (VantorPropertyEditsNewActivity.cpp).
    void ApplyNewActivity(CEditRun& run);

    const CDataObjs& m_paneSelection;
    CVantorPropertyEditHost* m_host = nullptr;
};
