#pragma once
// Where the activities list of the calling thread's window shows a property's column. The engine pairs
// subjects with rooms rather than classes when an institution without students or classes lists rooms
// first. The list is above the engine; start-up installs the lookup of the calling thread's list,
// tests install their own.

// The index of the property's column, -1 when the list has none.
using CAutoActivityColumnLookup = int (*)(int propId);

// Null removes the lookup.
void SetActivityColumnLookup(CAutoActivityColumnLookup lookup);
// -1 without a lookup: no list shows any column.
int FindActivityColumn(int propId);
