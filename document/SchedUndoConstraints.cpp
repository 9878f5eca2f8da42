// The values of constraint instances in a step. The constraints record the values they replace
// themselves, through RecordConstraintValues, so that applying a step records its inverse too.

#include "document/SchedUndo.h"

#include "document/SchedUndoDocument.h"
#include "document/VantorDoc.h"

void CSchedUndo::RecordConstraintValues(CVantorConstInstance& instance, int kind, int key,
                                        const CVantorInstanceValues& values)
{
    CSchedUndoDepth* step = GetRecordingStep();
    // A kind outside 0 to kValueKinds - 1 has no place in the record and is ignored, as is a call
    // while recording is suspended.
    if (step == nullptr || kind < 0 || kind >= CVantorConstInstance::kValueKinds)
        return;
    ++step->m_actionCounter;
    auto& recorded = step->GetData()->m_constraints[&instance][kind];
    // The values are cloned because the instance is about to replace them, and only for a key not
    // yet recorded, so the state before the step stays.
    if (!recorded.contains(key))
        recorded.emplace(key, values.Clone());
}

void CSchedUndo::RecordPresentConstraintValues(const CSchedUndoDepth& step)
{
    const CSchedUndoRecords* records = step.GetData();
    if (records == nullptr)
        return;
    for (const auto& [instance, kinds] : records->m_constraints) {
        for (int kind = 0; kind < CVantorConstInstance::kValueKinds; ++kind) {
            // Goes through the normal recording, so it needs an open step, and a key that step
            // already holds keeps its earlier values.
            for (const auto& entry : kinds[kind])
                RecordConstraintValues(*instance, kind, entry.first, *instance->GetInstanceValues(kind, entry.first));
        }
    }
}

void CSchedUndo::RestoreConstraintValues(CSchedUndoDepth& step)
{
    const CSchedUndoRecords& records = *step.GetData();
    // Marked before the values change, and only when the step holds constraint values at all. The
    // step must have its data here, as the pointer is not tested.
    if (!records.m_constraints.empty())
        m_document.SetModified(CVantorDoc::kPartConstraints, 1, CDataObj());
    for (const auto& [instance, kinds] : records.m_constraints) {
        StepRestoreProgress();
        for (int kind = 0; kind < CVantorConstInstance::kValueKinds; ++kind) {
            for (const auto& [key, values] : kinds[kind])
                instance->SetInstanceValues(kind, key, *values);
        }
    }
}
