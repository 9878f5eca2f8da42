#pragma once
// The object model's lookups of the calling thread's document, answered by the document that the
// thread's application thread shows: its institution, its views, its undo journal and its schedules.
// Start-up installs them once; on a thread without a document each answers null or its default.

void InstallDocumentLookups();
void RemoveDocumentLookups();
