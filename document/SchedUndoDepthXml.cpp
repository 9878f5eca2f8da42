// The step as XML: the writer gives the state a step recorded, the reader builds a received step from
// it. The text comes from other users through the sharing server: the reader bounds every number
// before it uses it and skips what names nothing it holds.

#include "document/SchedUndoDepth.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolServices.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjUndoJournal.h"
#include "schedule/SchedScheduleSet.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedDocument.h"
#include "vocabulary/KeywordTables.h"

#include <climits>
#include <cwchar>

namespace {

// The parser's defaults less the document type: a sender's declarations are not taken in.
constexpr DWORD kUndoXmlParse = CDataXml::parse_default & ~(CDataXml::parse_dtd | CDataXml::parse_doctype);
// Slot numbers reach into the night after the day, never further.
constexpr int kUndoXmlSlotLimit = 2 * CSchedSlot::SLOTS_PER_DAY;
// A vocabulary value's attribute is this prefix and the property id.
constexpr wchar_t kUndoPhrasePrefix[] = L"phrase";
// Counts the characters of kUndoPhrasePrefix without its terminator. The two must change together:
// the reader cuts an attribute name at this length to compare the prefix and to find the digits
// behind it.
constexpr int kUndoPhrasePrefixLength = 6;

using xml_node = CDataXml::xml_node;

CString UndoXmlDecimal(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

// An absent attribute and an empty one both give an empty string; callers for whom the difference
// counts ask UndoXmlHas first.
CString UndoXmlText(xml_node element, LPCTSTR name)
{
    const LPCTSTR value = element.find_attribute(name).value_or_null();
    return value != nullptr ? CString(value) : CString();
}

// Presence alone is tested, so a flag such as changed counts as set whatever its value, even 0.
bool UndoXmlHas(xml_node element, LPCTSTR name)
{
    return element.find_attribute_record(name) != nullptr;
}

int UndoXmlInt(xml_node element, LPCTSTR name)
{
    return element.find_attribute(name).value_as_long();
}

void UndoXmlSet(xml_node element, LPCTSTR name, const CString& value)
{
    element.append_attribute(name, value);
}

// The children of an element, in document order, whatever their names.
template <class Visit>
void ForEachUndoXmlChild(xml_node element, Visit visit)
{
    // The count is read once, before the first visit, so a visitor must not add or remove children
    // of this element. Nodes that are not elements, such as text between them, are passed over.
    const unsigned count = element.child_count();
    for (unsigned i = 0; i < count; ++i) {
        const xml_node child = element.child_at(i);
        if (child.kind() == CDataXml::node_element)
            visit(child);
    }
}

xml_node UndoXmlChild(xml_node element, LPCTSTR name)
{
    return xml_node(element.find_child_record(name));
}

xml_node AppendUndoXmlElement(xml_node parent, LPCTSTR name)
{
    xml_node element = parent.append_child(CDataXml::node_element);
    element.set_name(name);
    return element;
}

// A property id that may be recorded at all.
bool IsUndoXmlPropertyId(long propId)
{
    // The range is tested before the cast, so the type lookup gets the id unaltered. Zero is
    // refused here just as the writer skips it.
    return propId > 0 && propId <= INT_MAX && GetPropertyValueType(static_cast<int>(propId)) != PROP_TYPE_NONE;
}

// Writing.

void WriteUndoObjectXml(CObj& obj, const CSchedUndoObjectData& record, xml_node properties)
{
    // The names of the value attributes come from the property rows of the object's collection, so
    // an object without one is left out as a whole.
    CObjInstitution* school = GetCurrentSchool();
    const CObjs* objs = obj.GetObjs(-1);
    if (school == nullptr || objs == nullptr)
        return;
    xml_node element = AppendUndoXmlElement(properties, L"obj");
    UndoXmlSet(element, L"i", obj.m_strId);
    UndoXmlSet(element, L"type", g_strObjKindKeywords.GetKeyword(obj.m_kind));
    // A change activity has the same kind as an ordinary one but sits in another collection; the
    // flag lets ReadUndoNewObject choose that collection.
    if (obj.m_kind == kKindActivity && obj.GetCollectionKey() == kKindChangeActivities)
        UndoXmlSet(element, L"change", L"1");
    // An object made in the step has to be rebuilt by the receiver before values can apply to it,
    // so its names, parents and position travel as well. An object that existed before the step is
    // only named.
    if (obj.m_undoAdded) {
        UndoXmlSet(element, L"new", L"1");
        UndoXmlSet(element, L"N", obj.m_strName);
        UndoXmlSet(element, L"k", obj.m_strShortName);
        const CDataObjs* parents = obj.GetParents();
        UndoXmlSet(element, L"P", parents != nullptr ? parents->GetText() : CString());
        if (const CObj* after = obj.m_pUndoAfterObj; after != nullptr) {
            UndoXmlSet(element, L"after", after->m_strId);
            // The item kind of the collection comes first, and the object's own kind serves when
            // it has no collection. ReadUndoAfterObject resolves the id with this kind.
            const int afterKind = after->m_pObjs != nullptr ? after->m_pObjs->m_nItemKind : after->m_kind;
            UndoXmlSet(element, L"after-obj-type", g_strObjKindKeywords.GetKeyword(afterKind));
        }
    }
    // A property row is found by key within the schema of its owner kind, so that kind must travel
    // with it. ReadUndoNewRow also needs the numeric id to build a row the receiver lacks.
    if (const auto* row = dynamic_cast<const CObjPropertyInfo*>(&obj); row != nullptr) {
        UndoXmlSet(element, L"whose-obj-type", g_strObjKindKeywords.GetKeyword(row->m_nOwnerKind));
        UndoXmlSet(element, L"p", UndoXmlDecimal(row->GetPropertyId()));
    }
    // An action of zero leaves out both attributes, and the reader then leaves the two fields of
    // its new record as they were constructed.
    if (record.m_action != 0) {
        UndoXmlSet(element, L"action", UndoXmlDecimal(record.m_action));
        UndoXmlSet(element, L"action-index", UndoXmlDecimal(record.m_actionIndex));
    }
    xml_node values = AppendUndoXmlElement(element, L"values");
    for (int i = 0; i < record.GetCount(); ++i) {
        const CObjPropertyNoValueCompare& value = *record.GetPtrAt(i);
        const int propId = value.GetPropertyId();
        if (propId == 0)
            continue;
        // Vocabulary values are named by number instead of by a schema attribute: property id 12
        // becomes phrase12, which ReadUndoObjectValues takes apart again.
        if (obj.m_kind == kKindVocabulary) {
            UndoXmlSet(values, CString(kUndoPhrasePrefix) + UndoXmlDecimal(propId), value.ToText(0));
            continue;
        }
        const CObjPropertyInfo* row = objs->m_infos.Find(propId);
        // The reader finds a property by its attribute name, so a value whose property has no row
        // or no such name could not be matched and is left out.
        if (row != nullptr && !row->m_strAttr.IsEmpty())
            UndoXmlSet(values, row->m_strAttr, value.ToText(row->GetTextOptions()));
    }
}

void WriteUndoSlotXml(const CSchedule& schedule, const CSchedSlot& slot, const CSchedSlotCell& record,
                      xml_node parent)
{
    xml_node element = AppendUndoXmlElement(parent, L"slot");
    // The whole number: a place of the day's array holds slots of two windows.
    UndoXmlSet(element, L"num", UndoXmlDecimal(slot.m_slot));
    const int dayKind = slot.m_day.GetKind();
    const bool changesDay = dayKind == kKindChangesDay;
    const COleDateTime date = slot.GetDate();
    // A dated day is written with its numbers padded, day first: day 5 of month 3 begins 05/03/. A
    // day of another kind, or one without a valid date, goes by its reference text in d.
    // ReadUndoSlotDay tests for the date first, so only one of the two is written.
    if ((dayKind == kKindDay || changesDay) && date.GetStatus() == COleDateTime::valid) {
        CString text;
        text.Format(L"%02d/%02d/%04d", date.GetDay(), date.GetMonth(), date.GetYear());
        UndoXmlSet(element, L"date", text);
    } else {
        UndoXmlSet(element, L"d", slot.m_day.GetText());
    }
    // The date alone cannot tell an ordinary day from a changes day; the reader hands this flag to
    // GetDateSchedule to get the right one.
    if (changesDay)
        UndoXmlSet(element, L"changes", L"1");
    if (record.IsOwn())
        UndoXmlSet(element, L"changed", L"1");
    CObjInstitution* school = GetCurrentSchool();
    const CObjs* cells = school != nullptr ? school->GetObjs(kKindCell) : nullptr;
    // On a day other than a changes day, the schedule of an object that is not an activity gives
    // only its blocked cells. That agrees with the actonly mark that WriteXml puts on the cells:
    // the rest are cells of activities.
    const bool all = changesDay || schedule.GetObject().GetKind() == kKindActivity;
    for (const CSchedCell* cell = record.GetCells(); cell != nullptr; cell = cell->m_next) {
        if (all || cell->IsBlocked())
            cell->WriteXml(element, cells);
    }
}

// Reading.

// The object an "obj" element names; empty for a kind without a collection or a row not found.
CDataObj ReadUndoObjectReference(xml_node element)
{
    CObjInstitution* school = GetCurrentSchool();
    if (school == nullptr)
        return CDataObj();
    const int kind = ObjKindFromKeyword(UndoXmlText(element, L"type"));
    if (kind < 0 || school->GetObjs(kind) == nullptr)
        return CDataObj();
    // The institution and the vocabulary are single objects, so they are returned without a look
    // at the id in the element.
    if (kind == kKindInstitution)
        return school->GetInstitutionObject().m_selfRef;
    if (kind == kKindVocabulary) {
        CObjSchool* root = CObjSchoolServices::GetCurrentRoot();
        return root != nullptr ? root->m_vocabulary.m_selfRef : CDataObj();
    }
    if (kind == kKindPropertyInfo) {
        const int owner = ObjKindFromKeyword(UndoXmlText(element, L"whose-obj-type"));
        const CObjs* objs = owner >= 0 ? school->GetObjs(owner) : nullptr;
        // A property row is looked up by its key in the owner's schema, not by the general
        // reference text, because the schema is what holds it.
        CObjPropertyInfo* row = objs != nullptr ? objs->m_infos.FindByKey(UndoXmlText(element, L"i")) : nullptr;
        return row != nullptr ? row->m_selfRef : CDataObj();
    }
    CDataObj ref;
    ref.FromText(UndoXmlText(element, L"i"), kind);
    return ref;
}

// A new property row joins its owner kind's schema only with an id that users define and that the
// schema does not hold yet, under a key it does not hold either: two rows of one id or key would hide
// each other. The institution then gives out no id up to the row's, so that a property the user
// defines later gets another one. The id lies in the property-id range, which bounds the loop.
bool ReadUndoNewRow(xml_node element, CObjInstitution& school, CObjPropertyInfo& row)
{
    const int owner = ObjKindFromKeyword(UndoXmlText(element, L"whose-obj-type"));
    // The schema of property rows itself cannot be extended, so that owner kind counts as having
    // no schema.
    const CObjs* schema = owner >= 0 && owner != kKindPropertyInfo ? school.GetObjs(owner) : nullptr;
    const int propId = UndoXmlInt(element, L"p");
    // Every refusal comes before the row or the institution is changed, and the caller then drops
    // the row, which has not joined a collection yet.
    if (schema == nullptr || propId < kPropFirstExtra || !IsUndoXmlPropertyId(propId)
        || schema->m_infos.Find(propId) != nullptr || schema->m_infos.FindByKey(row.m_strId) != nullptr)
        return false;
    row.m_nOwnerKind = owner;
    row.SetPropertyId(propId);
    // Each call uses up one id. With a row id of 1007 and calls that return 1005, 1006 and 1007,
    // the loop stops after the third, and 1007 itself is spent too.
    while (school.NewPropertyId() < propId) {
    }
    return true;
}

// The object that a new one follows, when the sender named one that is here.
CObj* ReadUndoAfterObject(xml_node element, int kind)
{
    if (!UndoXmlHas(element, L"after"))
        return nullptr;
    // Without a kind of its own, the after object is taken to be of the new object's kind.
    const int afterKind =
        UndoXmlHas(element, L"after-obj-type") ? ObjKindFromKeyword(UndoXmlText(element, L"after-obj-type")) : kind;
    CDataObj after;
    if (afterKind >= 0)
        after.FromText(UndoXmlText(element, L"after"), afterKind);
    // Still null when the kind is unknown or the id names nothing here; the new object then keeps
    // the order it was created with.
    return after.m_pObj;
}

// An object that the sender made in the step, dead until the step's values bring it to life.
void ReadUndoNewObject(xml_node element)
{
    CObjInstitution* school = GetCurrentSchool();
    const int kind = ObjKindFromKeyword(UndoXmlText(element, L"type"));
    if (school == nullptr || kind < 0)
        return;
    const bool change = kind == kKindActivity && UndoXmlHas(element, L"change");
    // The collection may differ from the kind: a change activity is created as kKindActivity but
    // added to the collection of change activities.
    CObjs* objs = school->GetObjs(change ? kKindChangeActivities : kind);
    const CString id = UndoXmlText(element, L"i");
    if (objs == nullptr || !CDataObj::IsStorableId(id))
        return;
    CDataObj existing;
    existing.FromText(id, kind);
    if (existing.m_pObj != nullptr)
        return;  // already here: the values apply to it
    // Until the collection takes the object at the end, this pointer owns it, so an early return
    // frees it.
    std::unique_ptr<CObj> obj = CObj::CreateObj(kind);
    if (obj == nullptr)
        return;
    // The id must be set before ReadUndoNewRow runs, which compares it with the keys the schema
    // already holds.
    obj->m_strId = id;
    if (auto* activity = dynamic_cast<CObjActivity*>(obj.get()); activity != nullptr)
        activity->m_isChange = change;
    if (auto* row = dynamic_cast<CObjPropertyInfo*>(obj.get()); row != nullptr && !ReadUndoNewRow(element, *school, *row))
        return;
    obj->m_strName = UndoXmlText(element, L"N");
    obj->m_strShortName = UndoXmlText(element, L"k");
    // ReadUndoObjectValues looks at this flag in the second pass and then records the value that
    // ends the deleted state set on the next line.
    obj->m_undoAdded = true;
    obj->m_deleted = true;
    const CDataObjs parents(UndoXmlText(element, L"P"), -1);
    if (!parents.IsEmpty())
        obj->SetParents(parents, false);
    if (CObj* after = ReadUndoAfterObject(element, kind); after != nullptr) {
        obj->m_pUndoAfterObj = after;
        // The number the sender's collection gave it, as the one after its after object.
        obj->m_order = after->m_order + 1;
    }
    // Ownership leaves this function here. The object must be in its collection before the second
    // pass of ReadXml, which looks it up by reference to attach the values.
    objs->Add(obj.release(), false, nullptr, false);
}

void ReadUndoObjectValues(CObj& obj, xml_node element, CSchedUndoObjectData& record)
{
    // The flag on the object decides, not the element's own mark. The record then holds a deleted
    // value of false, so that applying the step revives the object, and its parents when the
    // element names some.
    if (obj.m_undoAdded) {
        record.Add(CObjPropertyNoValueCompare(kPropDeleted, CObjPropertyValue(false)));
        const CDataObjs parents(UndoXmlText(element, L"P"), -1);
        if (!parents.IsEmpty())
            record.Add(CObjPropertyNoValueCompare(kPropParents, CObjPropertyValue(parents)));
    }
    const xml_node values = UndoXmlChild(element, L"values");
    const CObjs* objs = obj.GetObjs(-1);
    const unsigned count = values.attribute_count();
    for (unsigned i = 0; i < count; ++i) {
        const CDataXml::xml_attribute attribute = values.attribute_at(i);
        const CString name = attribute.name_or_null() != nullptr ? attribute.name_or_null() : L"";
        const LPCTSTR text = attribute.value_or_null() != nullptr ? attribute.value_or_null() : L"";
        // The attribute i carries an identity in these elements and is not taken for a property
        // value.
        if (name == L"i")
            continue;
        if (obj.m_kind == kKindVocabulary) {
            // At least one character must follow the prefix, so the bare word phrase is skipped.
            if (name.GetLength() <= kUndoPhrasePrefixLength || name.Left(kUndoPhrasePrefixLength) != kUndoPhrasePrefix)
                continue;
            wchar_t* end = nullptr;
            const long propId = std::wcstol(static_cast<LPCTSTR>(name) + kUndoPhrasePrefixLength, &end, 10);
            // The digits must reach the end of the name: phrase12 gives 12, while phrase12x stops
            // at the x and is skipped. With no digits at all, end stays on the first character
            // behind the prefix, which is not the terminator either.
            if (*end != L'\0' || !IsUndoXmlPropertyId(propId))
                continue;
            CObjPropertyNoValueCompare value(static_cast<int>(propId), nullptr);
            value.FromText(text, 0);
            record.Add(value);
            continue;
        }
        const CObjPropertyInfo* row = objs != nullptr ? objs->m_infos.FindByAttribute(name) : nullptr;
        // An attribute that no row of this document's schema carries is passed over, and the
        // object's other values are still read.
        if (row == nullptr)
            continue;
        // The value is built from the row, so it has the property's id before its text is read.
        // The text options are taken from the row as in the writer; changing them on one side
        // alone would break the round trip.
        CObjPropertyNoValueCompare value{CObjProperty(*row)};
        value.FromText(text, row->GetTextOptions());
        record.Add(value);
    }
}

// The day a slot element names: of its date, or its reference; empty for anything but a day.
CDataObj ReadUndoSlotDay(xml_node element)
{
    if (UndoXmlHas(element, L"date")) {
        int day = 0;
        int month = 0;
        int year = 0;
        CSchedDocument* document = GetSchedDocument();
        // All three numbers must be read. Text behind the third is ignored, and a date of two
        // parts gives no day.
        if (document == nullptr
            || std::swscanf(UndoXmlText(element, L"date"), L"%d/%d/%d", &day, &month, &year) != 3)
            return CDataObj();
        const COleDateTime date(year, month, day, 0, 0, 0);
        // COleDateTime marks an impossible combination, such as day 31 of month 2, as invalid
        // instead of moving it into the next month.
        if (date.GetStatus() != COleDateTime::valid)
            return CDataObj();
        const CSchedDay* record = document->GetDateSchedule(date, UndoXmlHas(element, L"changes"), true);
        return record != nullptr ? record->m_day : CDataObj();
    }
    CDataObj day;
    day.FromText(UndoXmlText(element, L"d"), -1);
    // The reference is read without a fixed kind and could name an object of another sort, so the
    // kind is checked before it may serve as the day of a slot.
    const int kind = day.GetKind();
    return kind == kKindDay || kind == kKindChangesDay ? day : CDataObj();
}

// Rebuilds the recorded slots of one schedule. Each refused slot is skipped by itself, while an
// unresolved object or a missing document drops the whole element before an entry is made in
// m_cells.
void ReadUndoScheduleXml(xml_node element, CSchedUndoRecords& records)
{
    CDataObj obj;
    obj.FromText(UndoXmlText(element, L"obj"), -1);
    CSchedDocument* document = GetSchedDocument();
    CSchedScheduleSet* schedules = document != nullptr ? document->GetMainSchedules() : nullptr;
    CSchedule* schedule = obj.IsSet() && schedules != nullptr ? schedules->GetSchedule(obj, true) : nullptr;
    if (schedule == nullptr)
        return;
    // A second element for the same schedule adds to this map instead of starting a new one.
    CSchedUndoRecords::CSlots& slots = records.m_cells[schedule];
    CObjInstitution* school = GetCurrentSchool();
    const CObjs* cells = school != nullptr ? school->GetObjs(kKindCell) : nullptr;
    ForEachUndoXmlChild(element, [&](xml_node slotElement) {
        const int number = UndoXmlInt(slotElement, L"num");
        const CDataObj day = ReadUndoSlotDay(slotElement);
        // The last number accepted is kUndoXmlSlotLimit - 1: with 100 slots per day, 199 passes
        // and 200 is refused. The test comes before any cell is built, so a refused slot leaves
        // nothing to free.
        if (!day.IsSet() || number < 0 || number >= kUndoXmlSlotLimit)
            return;
        CSchedSlotCell record;
        record.SetOwn(UndoXmlHas(slotElement, L"changed"));
        CSchedCell* last = nullptr;
        ForEachUndoXmlChild(slotElement, [&](xml_node cellElement) {
            // The record takes the first cell and each later one is hung behind the last, which
            // keeps the order in which WriteUndoSlotXml walked the chain. For cells A, B and C,
            // Adopt gets A, then A points to B and B to C. Prepending would reverse them.
            auto* cell = new CSchedCell(cellElement, day, cells);
            if (last == nullptr)
                record.Adopt(cell);
            else
                last->m_next = cell;
            last = cell;
        });
        // A repeated day and number replaces the slot read before, so the last one wins here,
        // unlike the constraint values.
        slots.insert_or_assign(CSchedSlot(day, number), std::move(record));
    });
}

// The detached copy of an activity that an "a" element holds, or null.
std::unique_ptr<CObjActivity> ReadUndoActivityCopy(xml_node element, CObjActivity& activity)
{
    const CObjs* objs = activity.GetObjs(-1);
    if (objs == nullptr)
        return nullptr;
    const xml_node stored = UndoXmlChild(element, objs->m_strItemTag);
    // A missing or bare element means that the step recorded no copy; the caller still keeps the
    // record with its mask and days, and m_copy stays null.
    if (stored.empty() || (stored.attribute_count() == 0 && !stored.has_children()))
        return nullptr;
    // The copy takes its set from the parents' attribute without joining the set; the rest is read as
    // the activity's element, less that attribute.
    const CObjPropertyInfo* parentsRow = objs->m_infos.Find(kPropParents);
    const CString parentsKey = parentsRow != nullptr ? parentsRow->m_strAttr : CString();
    CDataMemoryXml scratch;
    // The new root belongs to scratch, so it may be used only until this function returns. Working
    // on a second element leaves the received one unchanged.
    xml_node values = scratch.CreateRoot(objs->m_strItemTag);
    const unsigned count = stored.attribute_count();
    for (unsigned i = 0; i < count; ++i) {
        const CDataXml::xml_attribute attribute = stored.attribute_at(i);
        if (attribute.name_or_null() == nullptr || attribute.value_or_null() == nullptr)
            continue;
        if (!parentsKey.IsEmpty() && parentsKey == attribute.name_or_null())
            continue;
        values.append_attribute(attribute.name_or_null(), attribute.value_or_null());
    }
    auto copy = std::make_unique<CObjActivity>(CDataObj());
    copy->m_isChange = activity.m_isChange;
    if (!parentsKey.IsEmpty()) {
        CDataObj parent;
        parent.FromText(UndoXmlText(stored, parentsKey), -1);
        // The parent goes straight into the copy's own list. SetParents, which ReadUndoNewObject
        // uses for a real object, is not called, as the copy must not become a member of the set.
        if (parent.IsSet())
            copy->m_parents.Add(parent);
    }
    // The pause is a named object so that it lasts through ReadXml to the return; an unnamed
    // temporary would end on this very line.
    const CObjUndoRecordingPause pause;  // the copy belongs to no collection
    copy->ReadXml(values);
    return copy;
}

// The constraints of the calling thread's document; null without one.
CVantorDocConstraints* CurrentUndoConstraints()
{
    CVantorDoc* document = GetCurrentDoc();
    return document != nullptr ? document->GetConstraints() : nullptr;
}

// One instance's values for a kind and key, unless the step holds that key's already: the first wins.
void ReadUndoConstraintValues(xml_node element, CVantorDocConstraints& constraints, CSchedUndoRecords& records)
{
    CVantorConstInstance* instance = constraints.FindInstance(element);
    if (instance == nullptr)
        return;
    CVantorInstanceValuesEntry entry = instance->ReadInstanceValuesXml(element);
    // The kind comes from the received text and is about to index a std::array, whose subscript is
    // not required to check its bounds, so both ends are tested here.
    if (entry.values == nullptr || entry.kind < 0 || entry.kind >= CVantorConstInstance::kValueKinds)
        return;
    // When the key is already held, try_emplace does not move from its argument, and the values
    // just read go away with entry. Of two elements for the same instance, kind and key 3, the
    // second is dropped.
    records.m_constraints[instance][entry.kind].try_emplace(entry.key, std::move(entry.values));
}

}  // namespace

void CSchedUndoDepth::WriteXml(CDataXml::xml_node parent) const
{
    // The title, the action index and all five sections are appended before the records are looked
    // at, so a step without records still gives a complete element whose sections are empty.
    xml_node depth = AppendUndoXmlElement(parent, L"depth");
    UndoXmlSet(depth, L"title", m_title);
    UndoXmlSet(depth, L"action-index", UndoXmlDecimal(m_actionCounter));
    xml_node properties = AppendUndoXmlElement(depth, L"properties");
    xml_node cells = AppendUndoXmlElement(depth, L"cells");
    // Written for every step, whatever m_activitiesOnly holds, because WriteUndoSlotXml leaves out
    // the unblocked cells of other objects on ordinary days.
    UndoXmlSet(cells, L"actonly", L"1");
    if (m_allActivities) {
        UndoXmlSet(cells, L"allactsnoblk", L"1");
        // An empty list stands for every day, which is told by leaving the attribute out.
        if (!m_allActivitiesDays.IsEmpty())
            UndoXmlSet(cells, L"allactsnoblkdays", m_allActivitiesDays.GetText());
    }
    xml_node activities = AppendUndoXmlElement(depth, L"A");
    xml_node electives = AppendUndoXmlElement(depth, L"electives");
    xml_node constraints = AppendUndoXmlElement(depth, L"constraints");
    if (m_records == nullptr)
        return;
    // Follows the order of recording, since the map is sorted by pointer and that order says
    // nothing about the edit. An object listed twice is written twice with the same record, and
    // the reader lists it twice again.
    for (CObj* obj : m_records->m_objectOrder) {
        const auto found = m_records->m_objects.find(obj);
        if (found != m_records->m_objects.end())
            WriteUndoObjectXml(*obj, found->second, properties);
    }
    for (const auto& [schedule, slots] : m_records->m_cells) {
        xml_node element = AppendUndoXmlElement(cells, L"schedule");
        UndoXmlSet(element, L"obj", schedule->GetObject().GetText());
        for (const auto& [slot, record] : slots)
            WriteUndoSlotXml(*schedule, slot, record, element);
    }
    for (const auto& [activity, record] : m_records->m_activities) {
        xml_node element = AppendUndoXmlElement(activities, L"a");
        UndoXmlSet(element, L"i", activity->m_selfRef.GetText());
        UndoXmlSet(element, L"mask", UndoXmlDecimal(record.m_mask));
        UndoXmlSet(element, L"D", record.m_days.GetText());
        // Without a copy the element has no child, from which ReadUndoActivityCopy makes a null
        // copy again.
        if (record.m_copy != nullptr)
            record.m_copy->WriteXml(element.append_child(CDataXml::node_element));
    }
    for (const auto& [obj, list] : m_records->m_electives) {
        xml_node element = AppendUndoXmlElement(electives, L"s");
        UndoXmlSet(element, L"i", obj->m_selfRef.GetText());
        UndoXmlSet(element, L"electives", list.GetText());
    }
    for (const auto& [instance, kinds] : m_records->m_constraints) {
        for (int kind = 0; kind < CVantorConstInstance::kValueKinds; ++kind) {
            // Kind and key are passed along with the values, as the reader needs both to put them
            // back in the same place.
            for (const auto& [key, values] : kinds[kind])
                instance->WriteInstanceValuesXml(constraints, kind, key, *values);
        }
    }
}

void CSchedUndoDepth::ReadXml(CDataXml::xml_node parent)
{
    // New records are made instead of emptying the old ones, which copies of this step may still
    // share.
    CreateData();
    CSchedUndoRecords& records = *m_records;
    const xml_node depth = UndoXmlChild(parent, L"depth");
    m_title = UndoXmlText(depth, L"title");
    m_actionCounter = UndoXmlInt(depth, L"action-index");
    m_received = true;

    const xml_node properties = UndoXmlChild(depth, L"properties");
    // Two passes over the same elements: the first creates the new objects, the second reads
    // values. A value of the first object may therefore refer to a new object listed after it.
    // Within the first pass, parents and after objects resolve only to objects already here or
    // listed earlier.
    ForEachUndoXmlChild(properties, [](xml_node element) {
        if (UndoXmlHas(element, L"new"))
            ReadUndoNewObject(element);
    });
    ForEachUndoXmlChild(properties, [&records](xml_node element) {
        const CDataObj ref = ReadUndoObjectReference(element);
        // An element whose object is unknown, or was refused in the first pass, is dropped here
        // without touching the records.
        if (ref.m_pObj == nullptr)
            return;
        CSchedUndoObjectData record;
        if (UndoXmlHas(element, L"action")) {
            record.m_action = UndoXmlInt(element, L"action");
            record.m_actionIndex = UndoXmlInt(element, L"action-index");
        }
        ReadUndoObjectValues(*ref.m_pObj, element, record);
        // A repeated object replaces its record but is still listed again below, as m_objectOrder
        // allows.
        records.m_objects.insert_or_assign(ref.m_pObj, std::move(record));
        records.m_objectOrder.push_back(ref.m_pObj);
    });

    const xml_node cells = UndoXmlChild(depth, L"cells");
    m_activitiesOnly = UndoXmlHas(cells, L"actonly");
    m_allActivities = UndoXmlHas(cells, L"allactsnoblk");
    if (UndoXmlHas(cells, L"allactsnoblkdays"))
        m_allActivitiesDays.FromText(UndoXmlText(cells, L"allactsnoblkdays"), -1, 0);
    // Must follow the properties: a schedule can belong to an object that the first pass has just
    // made, and its reference would not resolve earlier.
    ForEachUndoXmlChild(cells, [&records](xml_node element) { ReadUndoScheduleXml(element, records); });

    ForEachUndoXmlChild(UndoXmlChild(depth, L"A"), [&records](xml_node element) {
        CDataObj ref;
        ref.FromText(UndoXmlText(element, L"i"), kKindActivity);
        // The cast also takes the null of a reference not found, so the one test below covers both
        // that and an object of another type.
        auto* activity = dynamic_cast<CObjActivity*>(ref.m_pObj);
        if (activity == nullptr)
            return;
        CSchedUndoActivityData record;
        record.m_mask = UndoXmlInt(element, L"mask");
        record.m_days.FromText(UndoXmlText(element, L"D"), -1, 0);
        record.m_copy = ReadUndoActivityCopy(element, *activity);
        records.m_activities.insert_or_assign(activity, std::move(record));
    });

    ForEachUndoXmlChild(UndoXmlChild(depth, L"electives"), [&records](xml_node element) {
        CDataObj ref;
        ref.FromText(UndoXmlText(element, L"i"), -1);
        // The student may be of any kind that the reference names, but the list is read as
        // references to groups.
        if (ref.m_pObj != nullptr)
            records.m_electives.insert_or_assign(ref.m_pObj, CDataObjs(UndoXmlText(element, L"electives"), kKindGroup));
    });

    // Without a document, or without constraints in it, this section alone is skipped; everything
    // read above stays in the step.
    if (CVantorDocConstraints* constraints = CurrentUndoConstraints(); constraints != nullptr) {
        ForEachUndoXmlChild(UndoXmlChild(depth, L"constraints"), [constraints, &records](xml_node element) {
            ReadUndoConstraintValues(element, *constraints, records);
        });
    }
}

void CSchedUndoDepth::ReadXmlText(const CString& text)
{
    CDataMemoryXml xml;
    CDataXml::xml_parser& parser = xml.CreateEmpty();
    parser.parse_string(text, kUndoXmlParse);
    // A step sent alone is the message's root itself.
    const xml_node root = xml.GetRootElement();
    // ReadXml looks for depth among the direct children of what it is given. When depth is the
    // root, its parent is the document node; otherwise the root is passed, and a depth nested
    // deeper than one level is not found.
    ReadXml(root.name_equals(L"depth") ? parser.document_node() : root);
}
