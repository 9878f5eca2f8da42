#include "model/seams/ObjUndoJournal.h"

namespace {

CObjUndoLookup g_undoLookup = nullptr;

}  // namespace

void SetUndoLookup(CObjUndoLookup lookup)
{
    g_undoLookup = lookup;
}

CObjUndoJournal* GetCurrentUndo()
{
    return g_undoLookup != nullptr ? g_undoLookup() : nullptr;
}
