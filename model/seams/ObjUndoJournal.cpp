#include "model/seams/ObjUndoJournal.h"

namespace {

CObjUndoLookup g_lookup = nullptr;

}  // namespace

void SetUndoLookup(CObjUndoLookup lookup)
{
    g_lookup = lookup;
}

CObjUndoJournal* GetCurrentUndo()
{
    return g_lookup != nullptr ? g_lookup() : nullptr;
}
