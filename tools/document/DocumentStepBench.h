#pragma once
// The time of a step that moves one lesson of an open document, applied to the schedules, the change
// tracking and the conflicts and told to two views, each on an application thread of its own: the
// mean over some steps, in seconds. Used by tools/bench-document.

class CVantorDoc;

// Nothing is left of the steps: the lesson ends where it was, and the journal is cleared. A negative
// time when the document has no lesson to move.
double TimeLessonStep(CVantorDoc& document);
