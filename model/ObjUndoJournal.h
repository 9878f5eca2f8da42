#pragma once
// What objects ask of the undo journal of the calling thread's document: to keep a value before it
// changes, and whether a step is open. The journal belongs to the document, above the object core;
// start-up installs the lookup of the calling thread's journal, tests install their own.

class CObj;

class CObjUndoJournal {
public:
    // Keeps the object's value of the property in the open step, before it changes; nothing while no
    // step is open.
    virtual void RecordObject(CObj& obj, int propId) = 0;
    // Whether an editing command has a step open.
    virtual bool HasOpenStep() = 0;

protected:
    ~CObjUndoJournal() = default;
};

// The journal of the calling thread's document, or null.
using CObjUndoLookup = CObjUndoJournal* (*)();

// Null removes the lookup.
void SetUndoLookup(CObjUndoLookup lookup);
// Null without a lookup or without a journal.
CObjUndoJournal* GetCurrentUndo();
