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
#include "vocabulary/LangPhrase.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Parents before the kinds that hang below them, so that a new object finds its new parents.
constexpr int kWrittenKinds[] = {kKindTerm, kKindWeek, kKindDay, kKindHoliday, kKindTimeScale, kKindPeriodList,
                                 kKindPeriod, kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom,
                                 kKindEquipment, kKindSet, kKindActivity};

// What the working root holds of one object, read while the working root is the thread's institution.
struct CObjectImage {
    CObj* working = nullptr;
    int kind = -1;
    CString id;
    // The parents' identifiers with their kinds: objects of different kinds may share an identifier.
    std::vector<std::pair<CString, int>> parents;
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

std::vector<std::pair<CString, int>> ParentIds(CObj& obj)
{
    std::vector<std::pair<CString, int>> ids;
    const CDataObjs& parents = *obj.GetParents();
    for (int i = 0; i < parents.GetCount(); ++i) {
        if (const CObj* parent = parents.GetAt(i).m_pObj)
            ids.emplace_back(parent->m_strId, parent->m_kind);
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

// The node's shown children that stand for objects, in their order.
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

std::vector<CString> ChildIds(CDataTreeNode& parent)
{
    std::vector<CString> ids;
    ForEachShownChild(&parent, [&ids](CDataTreeNode&, CObj& obj) { ids.push_back(obj.m_strId); });
    return ids;
}

// The shown order of the children of every node of a tree, by the node's object (null: the top).
using COrders = std::map<const CObj*, std::vector<CString>>;

void RecordOrders(CDataTreeNode& parent, COrders& orders)
{
    orders.emplace(parent.GetItem().GetItemObject(), ChildIds(parent));
    ForEachShownChild(&parent, [&orders](CDataTreeNode& child, CObj&) { RecordOrders(child, orders); });
}

using CObjectKey = std::pair<std::wstring, int>;

CObjectKey KeyOf(const CString& id, int kind)
{
    return {static_cast<LPCTSTR>(id), kind};
}

// Of the objects that the load alone made, those that an object made in the dialog hangs below (at
// any depth): without them in the document a user's new week or period would be stored under no parent.
template <class IsMade>
std::set<const CObj*> NamedForeign(const std::vector<CObjectImage>& images, const std::set<const CObj*>& foreign,
                                   IsMade isMade)
{
    std::map<CObjectKey, const CObj*> foreignByKey;
    for (const CObjectImage& image : images) {
        if (foreign.contains(image.working))
            foreignByKey.emplace(KeyOf(image.id, image.kind), image.working);
    }
    std::set<const CObj*> named;
    // Children's kinds come after their parents', so one pass from the end reaches every depth.
    for (auto image = images.rbegin(); image != images.rend() && !foreignByKey.empty(); ++image) {
        if (foreign.contains(image->working) ? !named.contains(image->working) : !isMade(*image))
            continue;
        for (const auto& [id, kind] : image->parents) {
            if (const auto parent = foreignByKey.find(KeyOf(id, kind)); parent != foreignByKey.end())
                named.insert(parent->second);
        }
    }
    return named;
}

class CDocumentWriter {
public:
    CDocumentWriter(CObjSchool& document, CSchedUndo& journal) : m_document(document), m_journal(journal) {}

    CObj* Find(const CString& id, int kind) const { return m_document.FindObjectById(id, kind); }

    CDataObjs ParentsOf(const CObjectImage& image) const
    {
        CDataObjs parents;
        for (const auto& [id, kind] : image.parents) {
            if (CObj* parent = Find(id, kind))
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

    // The document's ids of the copy's user properties, by the copy's; a user property without one
    // has no row in the document.
    void SetPropertyIds(std::map<int, int> ids) { m_propertyIds = std::move(ids); }

    // What the user changed in the copy since it was made (everything, for a new object) into the
    // document's object; a value the document words another way but holds alike stays as it is.
    void CopyValues(const CObjectImage& image, const CObjectImage* copied, CObj& obj) const
    {
        if (copied != nullptr && copied->parents != image.parents)
            obj.SetPropertyValue(CObjProperty(kPropParents, CObjPropertyValue(ParentsOf(image))));
        const CObjs* objs = obj.m_pObjs;
        for (const auto& value : image.values) {
            if (copied != nullptr && std::ranges::find(copied->values, value) != copied->values.end())
                continue;
            const auto& [workingId, text] = value;
            const auto mapped = m_propertyIds.find(workingId);
            if (workingId >= kPropFirstExtra && mapped == m_propertyIds.end())
                continue;
            const int propId = mapped != m_propertyIds.end() ? mapped->second : workingId;
            const CObjPropertyInfo* row = objs != nullptr ? objs->m_infos.Find(propId) : nullptr;
            if (row == nullptr || StoredText(obj, *row) == text)
                continue;
            CObjProperty wanted(*row);
            wanted.FromText(text, row->GetTextOptions());
            CObjProperty current;
            if (obj.GetPropertyValue(current, propId).IsDifferent(wanted))
                obj.SetPropertyValue(std::move(wanted));
        }
    }

    // The document's siblings take the order the working tree shows, one recorded move at a time.
    void CopyOrder(CDataTreeNode& working, CDataTreeNode& document, const COrders& copied)
    {
        const std::vector<CString> wanted = ChildIds(working);
        const auto before = copied.find(working.GetItem().GetItemObject());
        if (before == copied.end() || before->second != wanted)
            MoveToOrder(wanted, document);
        ForEachShownChild(&working, [&](CDataTreeNode& child, CObj& obj) {
            CDataTreeNode* match = nullptr;
            ForEachShownChild(&document, [&](CDataTreeNode& node, CObj& other) {
                if (match == nullptr && other.m_strId == obj.m_strId)
                    match = &node;
            });
            if (match != nullptr)
                CopyOrder(child, *match, copied);
        });
    }

private:
    void MoveToOrder(const std::vector<CString>& wanted, CDataTreeNode& document)
    {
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
    }

    CObjSchool& m_document;
    CSchedUndo& m_journal;
    std::map<int, int> m_propertyIds;
};

// The institution's own data that the general page edits.
constexpr int kInstitutionValues[] = {kPropSchoolType,     kPropSchoolName,  kPropSchoolNumber,  kPropSchoolDirector,
                                      kPropSchoolDescription, kPropSchoolPhone, kPropSchoolFax,    kPropSchoolEmail,
                                      kPropSchoolWebsite,  kPropSchoolAddress, kPropSchoolNote};
// What users edit of a schema row, besides its identifier.
constexpr int kSchemaRowValues[] = {kPropName, kPropXmlTag, kPropEnabled, kPropColWidth, kPropDeleted};

// The source's value into the target, through the target's recorded setter, when they differ.
void CopyValue(CObj& source, CObj& target, int propId)
{
    CObjProperty wanted;
    source.GetPropertyValue(wanted, propId);
    CObjProperty current;
    if (target.GetPropertyValue(current, propId).IsDifferent(wanted))
        target.SetPropertyValue(std::move(wanted));
}

CObjPropertyInfo* FindUserRow(const CObjPropertyInfos& schema, const CString& key)
{
    for (int i = 0; i < schema.GetCount(); ++i) {
        if (CObjPropertyInfo* row = schema.GetAt(i); row->GetPropertyId() >= kPropFirstExtra && row->m_strId == key)
            return row;
    }
    return nullptr;
}

}  // namespace

// The working root as it was made, against which Apply finds what the user changed.
struct CVantorDbWorkingCopy::CCopied {
    // The objects that the copy holds and the document did not as the copy was made.
    std::set<const CObj*> foreign;
    std::map<const CObj*, CObjectImage> images;
    // By the kind of the collection.
    std::map<int, COrders> orders;
    // The identifier each schema row had, which finds the document's row; a row made in the dialog has none.
    std::map<const CObjPropertyInfo*, CString> rowKeys;
    // The rows of each kind's schema in their order, by the kind.
    std::map<int, std::vector<const CObjPropertyInfo*>> schemaOrders;
    // The institution's own data, as the load left it, in the order of kInstitutionValues.
    std::vector<CString> institution;
    // The vocabulary's own texts, by phrase.
    std::map<UINT, CString> phrases;
    // The icons' key texts, by icon item.
    std::map<UINT, CString> icons;
};

CVantorDbWorkingCopy::CVantorDbWorkingCopy()
    : m_school(std::make_unique<CObjSchool>(false, CString())), m_copied(std::make_unique<CCopied>())
{
}

CVantorDbWorkingCopy::~CVantorDbWorkingCopy()
{
    // The working objects leave their collections as the thread's institution, not the document's.
    const CObjInstitutionScope scope(m_school.get());
    m_school.reset();
}

// The journal lets every step through while the document's window is closed, as it is while the
// dialog runs; a read-only file and a view-only user of a shared one still may not change it.
bool CVantorDbWorkingCopy::MayApplyTo(const CVantorDoc& document)
{
    CVantorAppThread* const thread = GetCurrentVantorAppThread();
    const CVantorThreadConnection* const connection = thread != nullptr ? thread->GetConnection() : nullptr;
    return !document.GetFileDesc().m_bReadOnly
        && (connection == nullptr || connection->GetUserPermission() != CVantorThreadConnection::kPermissionViewOnly);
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
    *m_copied = CCopied();
    ForEachWritten(*m_school, [this, &document](CObj& obj, int kind) {
        if (document.GetSchool()->FindObjectById(obj.m_strId, kind) == nullptr)
            m_copied->foreign.insert(&obj);
        m_copied->images.emplace(&obj, ImageOf(obj, *obj.m_pObjs));
    });
    for (const int kind : kWrittenKinds) {
        if (CObjs* objs = m_school->GetObjs(kind))
            RecordOrders(*objs->m_tree.GetRoot(), m_copied->orders[kind]);
    }
    RecordApplied();
}

void CVantorDbWorkingCopy::RecordApplied()
{
    m_copied->phrases.clear();
    m_school->m_vocabulary.GetPhrases().ForEach([this](const CLangPhrase& phrase) {
        if (m_school->m_vocabulary.HasOwnText(phrase.GetId()))
            m_copied->phrases.emplace(phrase.GetId(), m_school->m_vocabulary.GetPhraseText(phrase.GetId()));
    });
    m_copied->icons.clear();
    for (const UINT item : kIconItems)
        m_copied->icons.emplace(item, IconText(*m_school, item));
    m_copied->institution.clear();
    for (const int propId : kInstitutionValues) {
        CObjProperty value;
        m_copied->institution.push_back(m_school->GetPropertyValue(value, propId).ToText(0));
    }
    m_copied->rowKeys.clear();
    m_copied->schemaOrders.clear();
    for (const int kind : kWrittenKinds) {
        const CObjs* objs = m_school->GetObjs(kind);
        for (int i = 0; objs != nullptr && i < objs->m_infos.GetCount(); ++i)
            m_copied->rowKeys.emplace(objs->m_infos.GetAt(i), objs->m_infos.GetAt(i)->m_strId);
        if (objs != nullptr)
            m_copied->schemaOrders.emplace(kind, SchemaOrder(*objs));
    }
}

void CVantorDbWorkingCopy::ApplyInstitution(CObjSchool& target)
{
    // Only what the user changed: the load itself may settle a value another way, as the type.
    for (std::size_t i = 0; i < std::size(kInstitutionValues); ++i) {
        CObjProperty now;
        if (i >= m_copied->institution.size() || m_school->GetPropertyValue(now, kInstitutionValues[i]).ToText(0) != m_copied->institution[i])
            CopyValue(*m_school, target, kInstitutionValues[i]);
    }
    // The texts as the vocabularies hold them: the phrase lookup reads the document's, not the copy's.
    m_school->m_vocabulary.GetPhrases().ForEach([this, &target](const CLangPhrase& phrase) {
        const UINT id = phrase.GetId();
        const CString wanted = m_school->m_vocabulary.GetPhraseText(id);
        const auto copied = m_copied->phrases.find(id);
        const bool changed = copied == m_copied->phrases.end() || copied->second != wanted;
        if (m_school->m_vocabulary.HasOwnText(id) && changed && target.m_vocabulary.GetPhraseText(id) != wanted)
            target.m_vocabulary.SetPropertyValue(
                CObjProperty(CLangVocabulary::PropertyOfPhrase(id), CObjPropertyValue(wanted)));
    });
    for (const UINT item : kIconItems) {
        const CString wanted = IconText(*m_school, item);
        if (wanted != m_copied->icons[item] && IconText(target, item) != wanted)
            target.m_vocabulary.SetPropertyValue(
                CObjProperty(CLangVocabulary::PropertyOfPhrase(item), CObjPropertyValue(wanted)));
    }
}

CString CVantorDbWorkingCopy::IconText(CObjSchool& school, UINT item)
{
    CObjProperty value;
    return school.m_vocabulary.GetPropertyValue(value, CLangVocabulary::PropertyOfPhrase(item)).ToText(0);
}

std::vector<const CObjPropertyInfo*> CVantorDbWorkingCopy::SchemaOrder(const CObjs& objs)
{
    std::vector<const CObjPropertyInfo*> rows;
    for (int i = 0; i < objs.m_infos.GetCount(); ++i)
        rows.push_back(objs.m_infos.GetAt(i));
    return rows;
}

CObjPropertyInfo* CVantorDbWorkingCopy::FindOwnRow(const CObjPropertyInfo& row, const CObjs& own) const
{
    // The program's own rows have the same ids in both; a user's property is known by its key, as
    // each institution hands out those ids in the order it reads them.
    if (row.GetPropertyId() < kPropFirstExtra)
        return own.m_infos.Find(row.GetPropertyId());
    const auto known = m_copied->rowKeys.find(&row);
    return known != m_copied->rowKeys.end() ? FindUserRow(own.m_infos, known->second) : nullptr;
}

void CVantorDbWorkingCopy::ApplySchemaOrder(const CObjs& working, CObjs& own, CSchedUndo& journal) const
{
    std::vector<CObjPropertyInfo*> wanted;
    std::map<const CObjPropertyInfo*, std::size_t> rank;
    for (int i = 0; i < working.m_infos.GetCount(); ++i) {
        if (CObjPropertyInfo* ownRow = FindOwnRow(*working.m_infos.GetAt(i), own); ownRow != nullptr && !rank.contains(ownRow)) {
            rank.emplace(ownRow, wanted.size());
            wanted.push_back(ownRow);
        }
    }
    // Each row in turn passes up the rows that come after it, one recorded place at a time, so that
    // Undo takes the places back in the reverse order.
    CObjPropertyInfos& infos = own.m_infos;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        const int propId = wanted[k]->GetPropertyId();
        const auto laterAbove = [&] {
            for (int i = 0; i < infos.IndexOf(propId); ++i) {
                const auto found = rank.find(infos.GetAt(i));
                if (found != rank.end() && found->second > k)
                    return true;
            }
            return false;
        };
        while (laterAbove())
            MoveRowUp(*wanted[k], own, journal);
    }
}

void CVantorDbWorkingCopy::MoveRowUp(CObjPropertyInfo& row, CObjs& own, CSchedUndo& journal)
{
    const int propId = row.GetPropertyId();
    own.m_infos.MoveAfter(own.m_infos.IndexOf(propId) - 1, propId);
    journal.RecordObjectMove(row, CSchedUndoObjectData::kMovedUp);
    own.m_bSchemaChanged = true;
    own.SetModified(true);
}

std::map<int, int> CVantorDbWorkingCopy::ApplySchemas(CObjSchool& target, CSchedUndo& journal)
{
    std::map<int, int> ids;
    CObjs* const targetRows = target.GetObjs(kKindPropertyInfo);
    for (const int kind : kWrittenKinds) {
        const CObjs* working = m_school->GetObjs(kind);
        CObjs* own = target.GetObjs(kind);
        if (working == nullptr || own == nullptr || targetRows == nullptr)
            continue;
        // The order first, so that its moves are the first records of the rows they move; only when
        // the user moved rows, since the load may place the program's own rows otherwise.
        if (SchemaOrder(*working) != m_copied->schemaOrders[kind])
            ApplySchemaOrder(*working, *own, journal);
        const CObjPropertyInfo* previous = nullptr;
        for (int i = 0; i < working->m_infos.GetCount(); ++i) {
            CObjPropertyInfo& row = *working->m_infos.GetAt(i);
            CObjPropertyInfo* ownRow = FindOwnRow(row, *own);
            if (ownRow == nullptr && !m_copied->rowKeys.contains(&row)) {
                // A property the user added takes the document's next id and its place after the row
                // before it; the step records it as added, then its places.
                auto* const added = new CObjPropertyInfo(0, kind, row.m_strId, row.m_caption, row.m_strAttr, -1, 0,
                                                         nullptr, CString(), false);
                added->CopyFrom(row);
                added->SetPropertyId(target.NewPropertyId());
                added->m_deleted = row.m_deleted;
                targetRows->Add(added, false, nullptr, true);
                // Recorded place by place after the row is, for Undo to take the places back first.
                while (previous != nullptr && own->m_infos.IndexOf(added->GetPropertyId()) > own->m_infos.IndexOf(previous->GetPropertyId()) + 1)
                    MoveRowUp(*added, *own, journal);
                ids.emplace(row.GetPropertyId(), added->GetPropertyId());
                previous = added;
                continue;
            }
            if (ownRow == nullptr)
                continue;
            previous = ownRow;
            if (row.GetPropertyId() >= kPropFirstExtra)
                ids.emplace(row.GetPropertyId(), ownRow->GetPropertyId());
            for (const int propId : kSchemaRowValues)
                CopyValue(row, *ownRow, propId);
            // Through the row's setter, so that the step records it.
            if (ownRow->m_strId != row.m_strId) {
                ownRow->SetPropertyValue(CObjProperty(kPropId, CObjPropertyValue(row.m_strId)));
                own->m_bSchemaChanged = true;
            }
        }
    }
    return ids;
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
    if (!MayApplyTo(document) || !journal.BeginStep(nullptr, GetPhrase(titlePhrase), CSchedUndoDepth().m_updateMask, rect))
        return false;
    CDocumentWriter writer(target, journal);
    struct CWritten {
        const CObjectImage* image;
        const CObjectImage* copied;  // null for an object made in the dialog
        CObj* obj;
    };
    std::vector<CWritten> written;
    const std::set<const CObj*> named = NamedForeign(images, m_copied->foreign, [this](const CObjectImage& image) {
        return !m_copied->images.contains(image.working);
    });
    for (const CObjectImage& image : images) {
        const bool foreign = m_copied->foreign.contains(image.working);
        if (foreign && !named.contains(image.working))
            continue;
        const auto copied = foreign ? m_copied->images.end() : m_copied->images.find(image.working);
        const CObjectImage* const before = copied != m_copied->images.end() ? &copied->second : nullptr;
        CObj* obj = writer.Find(image.id, image.kind);
        if (obj == nullptr && before == nullptr)
            obj = writer.Create(image);
        if (obj != nullptr)
            written.push_back({&image, before, obj});
    }
    ApplyInstitution(target);
    writer.SetPropertyIds(ApplySchemas(target, journal));
    for (const CWritten& object : written)
        writer.CopyValues(*object.image, object.copied, *object.obj);
    for (const int kind : kWrittenKinds) {
        CObjs* working = m_school->GetObjs(kind);
        CObjs* own = target.GetObjs(kind);
        if (working != nullptr && own != nullptr)
            writer.CopyOrder(*working->m_tree.GetRoot(), *own->m_tree.GetRoot(), m_copied->orders[kind]);
    }
    // What is applied is the state the next Apply starts from.
    for (const CObj* obj : named)
        m_copied->foreign.erase(obj);
    for (const CObjectImage& image : images)
        m_copied->images.insert_or_assign(image.working, image);
    for (const int kind : kWrittenKinds) {
        if (CObjs* objs = m_school->GetObjs(kind))
            RecordOrders(*objs->m_tree.GetRoot(), m_copied->orders[kind] = COrders());
    }
    RecordApplied();
    journal.EndStep();
    return true;
}
