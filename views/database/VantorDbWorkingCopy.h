#pragma once
// The institution that the database dialog edits: a copy of the document's, made as the dialog opens,
// whose objects keep the document's identifiers. Its edits reach the document only through Apply,
// which brings every difference into the document's objects as one undo step; dropping the copy
// discards them. While the copy's objects are worked on, the thread's institution must be the copy
// (Scope), so that references are read and collections found among its own objects.

#include "model/seams/ObjInstitution.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <map>
#include <memory>
#include <vector>

class CObj;
class CObjPropertyInfo;
class CObjs;
class CObjSchool;
class CSchedUndo;
class CVantorDoc;

class CVantorDbWorkingCopy {
public:
    // The vocabulary's items of the kind names' icons that the dialog edits.
    static constexpr UINT kIconItems[] = {3844, 3845, 3846, 3847, 3849, 3850, 3851, 3852, 3853};

    CVantorDbWorkingCopy();
    ~CVantorDbWorkingCopy();
    CVantorDbWorkingCopy(const CVantorDbWorkingCopy&) = delete;
    CVantorDbWorkingCopy& operator=(const CVantorDbWorkingCopy&) = delete;

    // The document's institution as it stands, read into a new working root; the document's unsaved
    // changes reach its container first, as a save would bring them there.
    void CopyFrom(CVantorDoc& document);
    // What changed in the working root since it was made or last applied (values, new objects,
    // deleted marks, parents, sibling orders) into the document's objects, in one step titled by the
    // phrase; rect is where the journal points at when it refuses. False when the document refused the
    // step; nothing changed then.
    bool Apply(CVantorDoc& document, UINT titlePhrase, const RECT& rect);
    // False for a file that may only be read or a shared one that the user may only view.
    static bool MayApplyTo(const CVantorDoc& document);

    CObjSchool& GetSchool() const { return *m_school; }
    // The thread's institution is the working root while it lives.
    CObjInstitutionScope Scope() const;

private:
    struct CCopied;

    // What Apply compares against: the schema rows' keys, the institution's data, the own texts and icons.
    void RecordApplied();
    // The institution's own data and its vocabulary's phrases into the document's, where they differ.
    void ApplyInstitution(CObjSchool& target);
    static CString IconText(CObjSchool& school, UINT item);
    // The schema rows' order and edits into the document's rows, and the properties the user added;
    // the document's ids of the copy's user properties, by the copy's.
    std::map<int, int> ApplySchemas(CObjSchool& target, CSchedUndo& journal);
    static std::vector<const CObjPropertyInfo*> SchemaOrder(const CObjs& objs);
    // The document's row of the copy's; null for a row the document does not have.
    CObjPropertyInfo* FindOwnRow(const CObjPropertyInfo& row, const CObjs& own) const;
    // The document's rows of a kind in the order of the copy's, each place recorded.
    void ApplySchemaOrder(const CObjs& working, CObjs& own, CSchedUndo& journal) const;
    // The row one place up in its schema, past its neighbour, the move recorded.
    static void MoveRowUp(CObjPropertyInfo& row, CObjs& own, CSchedUndo& journal);

    std::unique_ptr<CObjSchool> m_school;
    std::unique_ptr<CCopied> m_copied;
};
