#pragma once
// The engine's cell: the exclusive objects one engine record uses at one slot, each with its amount
// and the collection it comes from, and the cell's own notes. Moves add objects with AddAll and take
// them away with Subtract.

#include "engine/AutoExObjects.h"

struct CAutoCellEx {
    // As a new cell, keeping the storage of its objects.
    void Clear()
    {
        m_objects.RemoveAll();
        m_objects.m_chooseOne = 0;
        m_notes = CAutoCellNotes();
    }

    CAutoExObjects m_objects;
    CAutoCellNotes m_notes;
};
