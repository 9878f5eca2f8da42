/*
 * Gives report columns their captions and their order. Captions come from one table, indexed by
 * column id and filled on first use; some entries are fixed phrases, others ask the current
 * institution each time they are read.
 */
#include "reports/RepColumn.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"

#include <array>
#include <mutex>

namespace {

// The caption that the current institution gives an activity property, else the phrase.
class CActivityPropertyCaption final : public CDataStringOwner {
public:
    CActivityPropertyCaption(int propId, int phrase) : m_propId(propId), m_phrase(phrase) {}

    // Read at every call, so a caption follows a change of institution. A missing institution,
    // collection or property entry, or an empty caption, ends at the phrase.
    CString GetText() const override
    {
        CObjInstitution* school = GetCurrentSchool();
        CObjs* activities = school != nullptr ? school->GetObjs(kKindActivity) : nullptr;
        CObjPropertyInfo* row = activities != nullptr ? activities->m_infos.Find(m_propId) : nullptr;
        const CString caption = row != nullptr ? row->GetCaption().GetText() : CString();
        return caption.IsEmpty() ? CDataStringID(m_phrase).GetText() : caption;
    }

private:
    int m_propId;
    int m_phrase;
};

// The table refers to these by address, so they must live as long as it does.
const CActivityPropertyCaption g_noteCaption(kPropCellNote, 3882);
const CActivityPropertyCaption g_typeCaption(kPropCellType, 3617);
const CActivityPropertyCaption g_linkCaption(kPropCellLink, 6324);
const CActivityPropertyCaption g_sequenceCaption(kPropCellManualSeqNum, 5857);

constexpr int kCaptionedColumns = 56;

const std::array<CDataStringID, kCaptionedColumns>& Captions()
{
    static std::array<CDataStringID, kCaptionedColumns> captions;
    static std::once_flag made;
    // The array starts out empty and is filled in a second step, which other threads must not see
    // half done.
    std::call_once(made, [] {
        const int phrases[kCaptionedColumns] = {3615, 6534, 6535, 2576, 2575, 2486, 2577, 2581, 3843, 2580, 2578,
            2579, 5476, 0, 3617, 1772, 2578, 3619, 3620, 3514, 2197, 0, 0, 0, 0, 3616, 3842, 2699, 5742, 3595, 6256,
            6258, 6259, 2486, 0, 6207, 0, 2620, 3671, 3886, 5295, 5338, 3877, 6374, 6375, 2507, 6381, 6382, 3617,
            6447, 3514, 6525, 6526, 6568, 6537, 6538};
        for (int id = 0; id < kCaptionedColumns; ++id) {
            // A 0 leaves the entry empty; apart from 13, those entries are set below.
            if (phrases[id] != 0)
                captions[id] = CDataStringID(phrases[id]);
        }
        captions[21] = &g_noteCaption;
        captions[22] = &g_typeCaption;
        captions[23] = &g_linkCaption;
        captions[24] = &g_sequenceCaption;
        // Joined from two phrases, the second in brackets.
        captions[34] = CDataStringID(6269, L" (", 2486, L")");
        captions[36] = CDataStringID(6269, L" (", 6207, L")");
    });
    return captions;
}

}  // namespace

CString GetColumnCaption(int columnId)
{
    // An id outside the table gives an empty caption.
    if (columnId < 0 || columnId >= kCaptionedColumns)
        return CString();
    return Captions()[columnId].GetText();
}

// Later keys count only when the earlier ones are equal, and 0 means that all three agree. Orders
// 2, 0, 1 and 2, 0, 3 give -1.
int CompareColumnOrder(const CRepColumn& a, const CRepColumn& b)
{
    if (a.displayOrder != b.displayOrder)
        return a.displayOrder < b.displayOrder ? -1 : 1;
    if (a.itemIndex != b.itemIndex)
        return a.itemIndex < b.itemIndex ? -1 : 1;
    return a.definitionIndex < b.definitionIndex ? -1 : (a.definitionIndex > b.definitionIndex ? 1 : 0);
}
