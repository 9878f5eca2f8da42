#include "views/database/VantorDbWorkingCopy.h"

#include "document/SchedUndo.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <vector>

namespace {

// Parents before the kinds that hang below them, so that a new object finds its new parents.
constexpr int kWrittenKinds[] = {kKindTerm,    kKindWeek,  kKindDay,     kKindHoliday,  kKindTimeScale,
                                 kKindPeriodList, kKindPeriod, kKindSubject, kKindGroup, kKindStudent,
                                 kKindTeacher, kKindRoom,  kKindEquipment, kKindSet,    kKindActivity};

// What the working root holds of one object, read while the working root is the thread's institution.
struct CObjectImage {
    CObj* working = nullptr;
    int kind = -1;
    CString id;
    std::vector<CString> parentIds;
    // The storage text of each stored property, by property id.
    std::vector<std::pair<int, CString>> values;
};

bool IsStoredValue(const CObjPropertyInfo& row)
{
    const int propId = row.GetPropertyId();
    return !row.m_strAttr.IsEmpty() && propId != kPropId && propId != kPropParents && propId != kPropChildren;
}

CString StoredText(CObj& obj, const CObjPropertyInfo& row)
{
    CObjProperty value;
    return obj.GetPropertyValue(value, row.GetPropertyId()).ToText(row.GetTextOptions());
}

std::vector<CString> ParentIds(CObj& obj)
{
    std::vector<CString> ids;
    const CDataObjs& parents = *obj.GetParents();
    for (int i = 0; i < parents.GetCount(); ++i) {
        if (const CObj* parent = parents.GetAt(i).m_pObj)
            ids.push_back(parent->m_strId);
    }
    return ids;
}

CObjectImage ImageOf(CObj& obj, const CObjs& objs)
{
    CObjectImage image{&obj, objs.m_nItemKind, obj.m_strId, ParentIds(obj), {}};
    for (int i = 0; i < objs.m_infos.GetCount(); ++i) {
        const CObjPropertyInfo& row = *objs.m_infos.GetAt(i);
        if (IsStoredValue(row))
            image.values.emplace_back(row.GetPropertyId(), StoredText(obj, row));
    }
    return image;
}

// The objects of the kind's collection in the order of its own tree, children after their parent.
template <class Visit>
void ForEachShownChild(CDataTreeNode* parent, Visit visit)
{
    for (CDataTreeNode* node = parent->GetFirstChild(); node != nullptr; node = node->GetNext()) {
        if (CObj* obj = node->GetItem().GetItemObject(); obj != nullptr && node->IsVisible())
            visit(*node, *obj);
    }
}

// The stored objects of the written kinds, parents' kinds first.
template <class Visit>
void ForEachWritten(CObjSchool& school, Visit visit)
{
    for (const int kind : kWrittenKinds) {
        const CObjs* objs = school.GetObjs(kind);
        if (objs == nullptr)
            continue;
        for (POSITION pos = objs->m_list.GetHeadPosition(); pos != nullptr;) {
            CObj* obj = objs->m_list.GetNext(pos);
            if (obj->IsPersistent() && !obj->m_strId.IsEmpty())
                visit(*obj, kind);
        }
    }
}

class CDocumentWriter {
public:
    CDocumentWriter(CObjSchool& document, CSchedUndo& journal) : m_document(document), m_journal(journal) {}

    CObj* Find(const CString& id, int kind) const { return m_document.FindObjectById(id, kind); }

    CDataObjs ParentsOf(const CObjectImage& image) const
    {
        CDataObjs parents;
        for (const CString& id : image.parentIds) {
            if (CObj* parent = Find(id, -1))
                parents.Add(parent->m_selfRef);
        }
        return parents;
    }

    // The object made anew in the document's collection, recorded as added by the open step.
    CObj* Create(const CObjectImage& image)
    {
        CObjs* objs = m_document.GetObjs(image.kind);
        std::unique_ptr<CObj> made = CObj::CreateObj(image.kind);
        if (objs == nullptr || made == nullptr)
            return nullptr;
        made->m_strId = image.id;
        made->SetParents(ParentsOf(image), false);
        CObj* obj = made.release();
        objs->Add(obj, true, nullptr, true);
        return obj;
    }

    void CopyValues(const CObjectImage& image, CObj& obj) const
    {
        const CDataObjs parents = ParentsOf(image);
        if (!(parents == *obj.GetParents()))
            obj.SetPropertyValue(CObjProperty(kPropParents, CObjPropertyValue(parents)));
        const CObjs* objs = obj.m_pObjs;
        for (const auto& [propId, text] : image.values) {
            const CObjPropertyInfo* row = objs != nullptr ? objs->m_infos.Find(propId) : nullptr;
            if (row == nullptr || StoredText(obj, *row) == text)
                continue;
            CObjProperty value(*row);
            value.FromText(text, row->GetTextOptions());
            obj.SetPropertyValue(std::move(value));
        }
    }

    // The document's siblings take the order the working tree shows, one recorded move at a time.
    void CopyOrder(CDataTreeNode& working, CDataTreeNode& document)
    {
        std::vector<CString> wanted;
        ForEachShownChild(&working, [&wanted](CDataTreeNode&, CObj& obj) { wanted.push_back(obj.m_strId); });
        const auto shown = [&document, &wanted] {
            std::vector<std::pair<CDataTreeNode*, CObj*>> nodes;
            ForEachShownChild(&document, [&](CDataTreeNode& node, CObj& obj) {
                if (std::ranges::find(wanted, obj.m_strId) != wanted.end())
                    nodes.emplace_back(&node, &obj);
            });
            return nodes;
        };
        // Each move passes one shown sibling; a sibling the copy does not know may take a move of its own.
        const std::size_t limit = (wanted.size() + 1) * (wanted.size() + 1);
        for (std::size_t moves = 0; moves < limit; ++moves) {
            const auto nodes = shown();
            std::vector<CString> order;
            std::ranges::copy_if(wanted, std::back_inserter(order), [&nodes](const CString& id) {
                return std::ranges::any_of(nodes, [&id](const auto& node) { return node.second->m_strId == id; });
            });
            std::size_t first = 0;
            while (first < nodes.size() && nodes[first].second->m_strId == order[first])
                ++first;
            if (first == nodes.size())
                break;
            const auto moving = std::ranges::find_if(nodes, [&](const auto& node) { return node.second->m_strId == order[first]; });
            m_journal.RecordObjectMove(*moving->second, CSchedUndoObjectData::kMovedUp);
            moving->second->UpdateTreeNodes(true, moving->first);
        }
        ForEachShownChild(&working, [this, &document](CDataTreeNode& child, CObj& obj) {
            CDataTreeNode* match = nullptr;
            ForEachShownChild(&document, [&](CDataTreeNode& node, CObj& other) {
                if (match == nullptr && other.m_strId == obj.m_strId)
                    match = &node;
            });
            if (match != nullptr)
                CopyOrder(child, *match);
        });
    }

private:
    CObjSchool& m_document;
    CSchedUndo& m_journal;
};

// The journal lets every step through while the document's window is closed, as it is while the
// dialog runs; a read-only file and a view-only user of a shared one still may not change it.
bool MayBeEdited(const CVantorDoc& document)
{
    CVantorAppThread* const thread = GetCurrentVantorAppThread();
    const CVantorThreadConnection* const connection = thread != nullptr ? thread->GetConnection() : nullptr;
    return !document.GetFileDesc().m_bReadOnly
        && (connection == nullptr || connection->GetUserPermission() != CVantorThreadConnection::kPermissionViewOnly);
}

}  // namespace

CVantorDbWorkingCopy::CVantorDbWorkingCopy() : m_school(std::make_unique<CObjSchool>(false, CString())) {}

CVantorDbWorkingCopy::~CVantorDbWorkingCopy()
{
    // The working objects leave their collections as the thread's institution, not the document's.
    const CObjInstitutionScope scope(m_school.get());
    m_school.reset();
}

CObjInstitutionScope CVantorDbWorkingCopy::Scope() const
{
    return CObjInstitutionScope(m_school.get());
}

void CVantorDbWorkingCopy::CopyFrom(CVantorDoc& document)
{
    CDataContainerFile& own = *document.GetContainer();
    {
        const CObjInstitutionScope scope(document.GetSchool());
        document.GetSchool()->SaveXml(own);
    }
    CDataContainerFile copy;
    own.CopyTo(copy);
    copy.SetPassword(own.GetPassword(), own.GetPasswordFlag());
    const CObjInstitutionScope scope(m_school.get());
    m_school->LoadXml(copy);
    m_school->SetCurrentDepartment(document.GetSchool()->GetCurrentDepartment());
    // What the load adds to an institution without a calendar or time scales is no edit of the user's.
    m_foreign.clear();
    ForEachWritten(*m_school, [this, &document](CObj& obj, int kind) {
        if (document.GetSchool()->FindObjectById(obj.m_strId, kind) == nullptr)
            m_foreign.insert(&obj);
    });
}

bool CVantorDbWorkingCopy::Apply(CVantorDoc& document, UINT titlePhrase, const RECT& rect)
{
    std::vector<CObjectImage> images;
    {
        const CObjInstitutionScope scope(m_school.get());
        ForEachWritten(*m_school, [&images](CObj& obj, int) { images.push_back(ImageOf(obj, *obj.m_pObjs)); });
    }

    CObjSchool& target = *document.GetSchool();
    const CObjInstitutionScope scope(&target);
    CSchedUndo& journal = document.GetUndo();
    if (!MayBeEdited(document) || !journal.BeginStep(nullptr, GetPhrase(titlePhrase), CSchedUndoDepth().m_updateMask, rect))
        return false;
    CDocumentWriter writer(target, journal);
    std::vector<std::pair<const CObjectImage*, CObj*>> written;
    for (const CObjectImage& image : images) {
        CObj* obj = writer.Find(image.id, image.kind);
        if (obj == nullptr && !m_foreign.contains(image.working))
            obj = writer.Create(image);
        if (obj != nullptr)
            written.emplace_back(&image, obj);
    }
    for (const auto& [image, obj] : written)
        writer.CopyValues(*image, *obj);
    for (const int kind : kWrittenKinds) {
        CObjs* working = m_school->GetObjs(kind);
        CObjs* own = target.GetObjs(kind);
        if (working != nullptr && own != nullptr)
            writer.CopyOrder(*working->m_tree.GetRoot(), *own->m_tree.GetRoot());
    }
    journal.EndStep();
    return true;
}
