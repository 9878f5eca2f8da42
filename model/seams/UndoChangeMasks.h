#pragma once
// The change masks an activity is recorded with in the undo journal before it changes, each named after
// what changes; the journal keeps from the bits what the step needs (CObjUndoJournal::RecordActivity).

inline constexpr int kUndoDays = 0x1;  // its cells on the listed days
inline constexpr int kUndoResources = 0x4;
inline constexpr int kUndoOccurrence = 0x8;
inline constexpr int kUndoQuantity = 0x10;
inline constexpr int kUndoLength = 0x20;
inline constexpr int kUndoSpan = 0x40;
inline constexpr int kUndoDeleted = 0x80;  // deleted or restored
inline constexpr int kUndoTerms = 0x100;
inline constexpr int kUndoSet = 0x200;
inline constexpr int kUndoCopy = 0x10C;  // all its values, from another activity
inline constexpr int kUndoStudents = 0x404;
inline constexpr int kUndoTeachers = 0x804;
