#pragma once
// The collection of the subjects, kind 5, stored as the part "U": one "u" element per subject, a
// sub-subject inside the element of each of its parents. The subjects' students, teachers and rooms
// are stored on the other side; only the subjects each may not overlap are stored here.

#include "model/Objs.h"

class CDataContainerFile;

class CObjsSubjects : public CObjs {
public:
    explicit CObjsSubjects(CObjInstitution* school);

    // A subject decides overlapping cells only when the row lets each one choose; otherwise none does.
    void UpdateOverlapMode() override;
    // A subject met again under another element gains that parent; the subjects not to overlap are
    // read again once every subject of the part is there. Not modified after.
    void LoadXml(CDataContainerFile& container) override;
};
