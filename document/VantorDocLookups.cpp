/*
 * Connects the object model to whichever document is current, through four function pointers and
 * one schedule model object. Each lookup asks GetCurrentDoc anew on every call, so a change of
 * document needs no new installation. Removing sets all five back to null in the reverse order.
 */
#include "document/VantorDocLookups.h"

#include "document/VantorDoc.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjScheduleModel.h"
#include "model/seams/ObjTreeDocument.h"
#include "model/seams/ObjUndoJournal.h"
#include "model/seams/ObjViewsNotifier.h"
#include "schedule/SchedScheduleModel.h"

namespace {

constinit CSchedScheduleModel g_documentScheduleModel;

CObjInstitution* GetDocumentSchool()
{
    CVantorDoc* document = GetCurrentDoc();
    return document != nullptr ? document->GetSchool() : nullptr;
}

CObjTreeDocument* GetDocumentForTrees()
{
    // Unlike the two lookups that call through the pointer, this one needs no null test:
    // converting a null pointer to a base class gives null.
    return GetCurrentDoc();
}

CObjUndoJournal* GetDocumentUndo()
{
    CVantorDoc* document = GetCurrentDoc();
    return document != nullptr ? &document->GetUndo() : nullptr;
}

void NotifyDocumentViews(int operation, std::initializer_list<void*> slots)
{
    if (CVantorDoc* document = GetCurrentDoc())
        document->SendToViews(operation, slots);
}

}  // namespace

void InstallDocumentLookups()
{
    SetInstitutionLookup(&GetDocumentSchool);
    SetTreeDocumentLookup(&GetDocumentForTrees);
    SetViewsNotifier(&NotifyDocumentViews);
    SetUndoLookup(&GetDocumentUndo);
    SetScheduleModel(&g_documentScheduleModel);
}

void RemoveDocumentLookups()
{
    SetScheduleModel(nullptr);
    SetUndoLookup(nullptr);
    SetViewsNotifier(nullptr);
    SetTreeDocumentLookup(nullptr);
    SetInstitutionLookup(nullptr);
}
