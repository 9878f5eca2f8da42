#pragma once
// The operation codes of WM_APP_THREAD_CALL by which objects tell the views of a change
// (NotifyViews); beside each, what the argument slots point at.

// Sent by a refresh job: the grid and the browse it kept alive, whose releases belong to the view's
// thread; the grid's window may be gone with its tab.
inline constexpr int kOpReleaseGridJob = 7;          // the grid, the use flag (a byte), the browse
inline constexpr int kOpStepApplied = 8;             // the step, through a pointer to it
inline constexpr int kOpUpdateCommandState = 10;     // no slots: the frame's command bars
inline constexpr int kOpRefreshDaySchedules = 12;    // a bool that the view sets when it agrees
inline constexpr int kOpChangesRecalculated = 13;    // posted: the changes' run, a reference for the receiver
// Posted, in an owning record whose first slot holds a reference the view releases.
inline constexpr int kOpConflictsRecalculated = 14;  // the conflicts' recalculation record
inline constexpr int kOpRefreshViews = 21;           // no slots
inline constexpr int kOpOptionsChanged = 22;         // no slots: the views read the options again
inline constexpr int kOpDepartmentChanged = 23;      // no slots
inline constexpr int kOpVocabularyChanged = 24;      // the list of changed phrase ids (null: unknown)
inline constexpr int kOpActivityChanged = 26;        // the activity, the property id
inline constexpr int kOpActivityMovedSet = 27;       // the activity, the old set, the new set
inline constexpr int kOpSetChanged = 28;             // the set, the property id
inline constexpr int kOpActivitiesMoved = 29;        // the activities (sorted), whether they move up
inline constexpr int kOpActivityTreeSorted = 30;     // no slots
inline constexpr int kOpActivityTreeRefreshed = 31;  // no slots
inline constexpr int kOpUndoStepBegun = 32;          // no slots
inline constexpr int kOpUndoStepEnded = 33;          // no slots
inline constexpr int kOpReloadLessonTimes = 34;      // no slots
inline constexpr int kOpEditBegun = 36;              // no slots: in-place editors finish
inline constexpr int kOpStepTip = 37;                // the step, through a pointer to it: its applied-cells tip
// Posted, in an owning record without slots.
inline constexpr int kOpFileChangedOnDisk = 43;      // the view offers to read the file again
inline constexpr int kOpFilePresenceChanged = 44;    // the file vanished or came back

// The view's own operations, sent by its refresh jobs, panes, feasible-cells and notification threads.
inline constexpr int kOpFinishGridJob = 0;          // the browse, the job's steps
inline constexpr int kOpBuildGrid = 1;              // the browse
inline constexpr int kOpRedrawAllCells = 2;         // the browse
inline constexpr int kOpUpdateChangeMarks = 3;      // the browse
inline constexpr int kOpSetGridBrowse = 4;          // the browse
inline constexpr int kOpTakePendingCells = 5;       // the browse, the job's positions
inline constexpr int kOpCollectChangedCells = 6;    // the browse, the job's positions, its pending ones
inline constexpr int kOpRefreshChangedObject = 9;   // the object, its time or null
inline constexpr int kOpRefreshSidePane = 11;       // no slots
inline constexpr int kOpAppendActivityRow = 15;     // the activity
inline constexpr int kOpRefreshActivityRowTexts = 16;  // the activity
inline constexpr int kOpObjectPropertyChanged = 17;    // the object, the property id
inline constexpr int kOpRefreshObjectRow = 18;      // the object
inline constexpr int kOpRefreshObjectRowAlso = 19;  // the object: answered as 18
inline constexpr int kOpRefreshPropertiesPane = 20; // no slots
inline constexpr int kOpRebuildReport = 25;         // no slots
inline constexpr int kOpShowSolverMessage = 35;     // the text
inline constexpr int kOpFeasibleCellsBegin = 38;    // the browse
inline constexpr int kOpFeasibleCellsResult = 39;   // three slots of one result table
inline constexpr int kOpFeasibleCellsEnd = 40;      // the browse
inline constexpr int kOpStepProgress = 41;          // no slots
inline constexpr int kOpNotificationsReady = 42;    // no slots
// The highest code a view answers.
inline constexpr int kOpLastViewOperation = 44;
