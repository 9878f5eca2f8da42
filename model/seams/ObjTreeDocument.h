#pragma once
// What the trees of collections and of the institution ask of the calling thread's document: whether
// it enables a command, whether it is shared with write access, the undo depth around a sort of a
// collection's own tree, the message that tells the sharing server of such a sort, and the news that
// the objects of some kinds changed as a whole. The document is above the object core; start-up
// installs the lookup of the calling thread's document, tests install their own. Without one, every
// command is enabled, nothing is shared and no depth is opened.

#include "foundation/data/DataArrMap.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CObjTreeDocument {
public:
    // Whether the document enables the command now.
    virtual bool IsCommandEnabled(UINT command) = 0;
    // Connected to a sharing server and not read-only.
    virtual bool IsSharedWritable() = 0;
    // Takes the document's write lock under the title, asking the sharing server first when shared;
    // questions are shown at the rectangle (null: nowhere). False when refused.
    virtual bool BeginUndoDepth(const CString& title, bool shared, const RECT* questionRect) = 0;
    virtual void EndUndoDepth() = 0;
    // Message type 32 through the sharing client of the thread's main window: the collection's kind, the
    // property sorted by, the direction and the property of the referenced objects shown.
    virtual void SendListSort(int kind, int propId, bool ascending, int subPropId) = 0;
    // The objects of the kinds changed as a whole (a sort of the days renumbered them): the document
    // brings what it keeps of them up to date.
    virtual void OnKindsChanged(const CDataArrMap<int>& kinds) = 0;

protected:
    ~CObjTreeDocument() = default;
};

using CObjTreeDocumentLookup = CObjTreeDocument* (*)();

// Null removes the lookup.
void SetTreeDocumentLookup(CObjTreeDocumentLookup lookup);
// Null without a lookup or without a document.
CObjTreeDocument* GetCurrentTreeDocument();
