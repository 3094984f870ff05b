// Cut history: each record is a value copy of currentIndices. A cut only
// appends to the per-corner lists, so an index list fully describes a state.
#include "app/logging.h"
#include "mesh/mesh.h"

namespace {
void logHistory(const QVector<QVector<unsigned int> > &records, int current)
{
    qCDebug(lcMesh) << "undo_currentStep = " << current;
    qCDebug(lcMesh) << "undo_StepRecord :";
    for (int i = 0; i < records.size(); ++i)
        qCDebug(lcMesh).nospace() << "[" << i << "] : " << records.at(i).size();
}
}

// Restarts the history with the present currentIndices as record 0, the state at which undo stops.
void Mesh::planeCut_preset_undo_buffer()
{
    // Has to precede the add, which steps it from -1 to 0, the index of the first record.
    undo_currentStep = -1;
    undo_StepRecord.clear();
    planeCut_add_to_undo_buffer(currentIndices);
}

void Mesh::planeCut_add_to_undo_buffer(QVector<unsigned int> indices)
{
    qCDebug(lcMesh) << "planeCut_add_to_undo_buffer";
    // Dropping the oldest record moves the others down one index, so the step follows.
    if (undo_StepRecord.size() >= undo_StepLimit && !undo_StepRecord.isEmpty()) {
        undo_StepRecord.removeFirst();
        --undo_currentStep;
    }
    // A new record after an undo discards the redoable ones: with 4 records at step 1, the step
    // becomes 2, records 0 and 1 stay and the new one lands at index 2.
    if (undo_currentStep < undo_StepRecord.size()) {
        ++undo_currentStep;
        undo_StepRecord.resize(undo_currentStep);
    }
    undo_StepRecord.append(indices);
    logHistory(undo_StepRecord, undo_currentStep);
}

bool Mesh::planeCut_undo()
{
    qCDebug(lcMesh) << "current_step :" << undo_currentStep;
    if (undo_currentStep <= 0 || undo_currentStep > undo_StepRecord.size()) {
        qCDebug(lcMesh) << "Undo Limit";
        return false;
    }
    --undo_currentStep;
    // The record left behind stays in the list, so redo can return to it.
    currentIndices = undo_StepRecord.at(undo_currentStep);
    logHistory(undo_StepRecord, undo_currentStep);
    return true;
}

bool Mesh::planeCut_redo()
{
    qCDebug(lcMesh) << "planeCut_redo";
    // With no records the bound is -1, so a step of -1 is refused too.
    if (undo_currentStep >= undo_StepRecord.size() - 1) {
        qCDebug(lcMesh) << "Redo Limit";
        return false;
    }
    ++undo_currentStep;
    currentIndices = undo_StepRecord.at(undo_currentStep);
    logHistory(undo_StepRecord, undo_currentStep);
    return true;
}
