#pragma once
// One property value as it travels between objects, collections, panes and the undo journal: a
// property id and a value of the id's type, either borrowed (a field of a live object, read without a
// copy) or owned (a store of its own). The id alone decides the type: ids fall into fixed ranges, and
// the first id of a range is the value type of every id in it.

#include "foundation/data/DataDecimal.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataObjsMapObjs.h"
#include "foundation/text/UtilString.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>
#include <string_view>

class CCtrlTreeChoices;
class CObj;
class CObjPropertyInfo;
class CObjs;
class CObjTextFormat;

enum PROP_TYPE : int {
    PROP_TYPE_NONE = 0,
    PROP_TYPE_BOOL = 1,
    PROP_TYPE_COLOR = 25,
    PROP_TYPE_OBJ = 29,
    PROP_TYPE_OBJS = 39,
    PROP_TYPE_OBJS_MAP = 113,
    PROP_TYPE_INT = 117,
    PROP_TYPE_DECIMAL = 148,
    PROP_TYPE_ENUM = 153,
    PROP_TYPE_ENUMS = 184,
    PROP_TYPE_TIME = 191,
    PROP_TYPE_DURATION = 209,
    PROP_TYPE_DATE = 219,
    PROP_TYPE_TEXT = 230,
};

// The first id of the range the id falls in; PROP_TYPE_NONE for 0, negative ids and ids above 64000.
int GetPropertyValueType(int propId);

// An unset date: value 0, status invalid.
COleDateTime NoDate();

// The store of an owned value: one member per value type, of which only the property's type counts.
// The integer serves every 32-bit type: counts, enumeration values, times of day and lengths.
class CObjPropertyValue {
public:
    CObjPropertyValue() = default;
    explicit CObjPropertyValue(const CString& text) : m_text(text) {}
    explicit CObjPropertyValue(const wchar_t* text) : m_text(text) {}
    explicit CObjPropertyValue(int value) : m_int(value) {}
    explicit CObjPropertyValue(bool value) : m_bool(value) {}
    explicit CObjPropertyValue(const CDataObjs& refs) : m_refs(refs) {}
    explicit CObjPropertyValue(const CDataObj& ref) : m_ref(ref) {}
    explicit CObjPropertyValue(const CDataEnums& enums) : m_enums(enums) {}

    CString m_text;
    int m_int = 0;
    CDataDecimal m_decimal;
    bool m_bool = false;
    COLORREF m_color = 0;
    CDataObj m_ref;
    CDataObjs m_refs;
    CDataObjsMapObjs m_refsMap;
    COleDateTime m_date = NoDate();
    CDataEnums m_enums;
};

class CObjProperty {
public:
    // Options of the storage text.
    enum : int {
        kTextHexColor = 0x20,   // a colour without "#" or "0x" is hexadecimal too
        kTextFromZero = 0x40,   // an integer is written from 0 up, and an empty text reads as -1
        kTextWriteZero = 0x80,  // an integer is written also when it is 0
    };

    CObjProperty() = default;
    // The row's property, the kind its references name and its flags, without a value.
    explicit CObjProperty(const CObjPropertyInfo& row);
    // Borrows the value when the pointer is not null; it must outlive the property.
    CObjProperty(int propId, void* borrowed);
    CObjProperty(int propId, const CObjPropertyValue& value);
    // Takes the other's id, kind, flags and value: the same borrowed pointer, or a copy of its store.
    CObjProperty(const CObjProperty& other);
    CObjProperty& operator=(const CObjProperty& other);
    // The same, its store taken over instead of copied.
    CObjProperty(CObjProperty&& other) noexcept = default;
    CObjProperty& operator=(CObjProperty&& other) noexcept = default;
    virtual ~CObjProperty() = default;

    // Same id, and both without a value or with values equal by their type (see the source for the
    // rules of each type).
    virtual bool IsEqual(const CObjProperty& other) const;
    bool IsDifferent(const CObjProperty& other) const { return !IsEqual(other); }
    bool operator==(const CObjProperty& other) const { return IsEqual(other); }
    // Negative, 0 or positive: equal properties 0, then by type, a missing value first, then by value.
    int Compare(const CObjProperty& other) const;

    int GetPropertyId() const { return m_propId; }
    int GetValueType() const { return m_type; }
    // A value of another type is dropped.
    void SetPropertyId(int propId);
    int GetRowFlags() const { return m_rowFlags; }

    void ClearValue();
    void SetBorrowed(void* value);
    void SetOwnedValue(const CObjPropertyValue& value);
    // Copies a variable of the property's type into a fresh owned store; nothing for null.
    void SetValue(const void* value);
    // Copies the value into a variable of the property's type; nothing for null or without a value.
    void CopyValueTo(void* target) const;
    // The same, an owned value moved into the variable instead; a borrowed one stays with its lender.
    void MoveValueTo(void* target);
    // A borrowed value becomes an owned copy, so that changes never reach the lender.
    void MakeOwned();

    // The value, a variable of the property's type; null without one.
    void* GetValuePtr() const;
    bool HasValue() const { return GetValuePtr() != nullptr; }
    // A one-element list for a reference (empty for the empty reference), a copy of a list, else empty.
    CDataObjs GetRefs() const;
    // Calls use with the references as GetRefs gives them, but a list value is passed itself, not copied.
    template <class Use>
    decltype(auto) WithRefs(Use&& use) const
    {
        if (m_type == PROP_TYPE_OBJS && HasValue())
            return use(As<CDataObjs>());
        return use(GetRefs());
    }
    // A reference takes the list's first element (the empty reference for an empty list), a list the
    // list; the value is owned afterwards, and other types keep theirs.
    void SetRefs(const CDataObjs& refs);
    // No value, no reference type, the empty reference or an empty list.
    bool HasNoRefs() const;
    // Sorts a reference list, per-object lists or a set in place, the lender's field when borrowed.
    void SortValues(bool ascending);

    // Merging the other's value into this one, which becomes owned; nothing happens when the other has
    // no value. Lists, per-object lists, counts, sets, times of day and texts merge with a value of
    // their own type (a list with a reference too) and keep theirs against any other; a property of
    // any other type becomes a copy of the other, id and all. Without a value of its own, a property
    // that merges takes the other's value whole.
    //
    // Unite joins the values of a selection: references with the larger quantity (a list brings its
    // tag), per-object lists entry by entry, sets as their union, counts as the larger, times of day as
    // the earliest (first times, 193-198) or the latest, texts as ", " items, adding the other only
    // when it is no run of whole items already.
    void Unite(const CObjProperty& other) { Combine(other, true); }
    // Add applies a value on top: quantities and counts add up, times of day too, texts append as they
    // are; per-object lists and sets join as in Unite.
    void Add(const CObjProperty& other) { Combine(other, false); }
    void Combine(const CObjProperty& other, bool unite);
    // Takes the other's references, per-object lists, set values or occurrences of its text away, or
    // its minutes from a time of day. The value is owned afterwards whenever the other has one.
    void Subtract(const CObjProperty& other);

    // The display text after the descriptor: enumeration values and the codes of texts (asked for as
    // 182) through the possible values of the owner's schema row, which also tells whether zero and
    // negative numbers show as empty or infinite; dates in the descriptor's format. Empty without a
    // value.
    CString Format(const CObjTextFormat& format) const;
    // Format with a descriptor of that owner, shown property, context object, flags and number option.
    CString FormatWith(CObjs* owner, int propId, CObj* contextObj, int flags, int numberOption) const;

    // The storage text of XML attributes and undo steps; empty without a value. Integers of the count
    // range are left out when 0, unless the options say otherwise.
    CString ToText(int options) const;
    // Replaces the value by an owned one read from a storage text; references are looked up among
    // the objects of the referenced kind. Text that does not parse gives 0, an invalid date or nothing.
    // Reference lists are read straight from the characters, as a file's part gives them.
    CObjProperty& FromText(std::wstring_view text, int options);
    CObjProperty& FromText(const CString& text, int options) { return FromText(ViewOf(text), options); }
    CObjProperty& FromText(LPCTSTR text, int options)
    {
        return FromText(std::wstring_view(text != nullptr ? text : L""), options);
    }

    // The checked entries of a choice tree that the value stands for: references with their quantities
    // as check values (those of the context object's list for per-object lists), a bool's entry of the
    // shared yes/no tree, and through the row's possible values an enumeration value's entry, a set's
    // entries and those a text names as ", " items. Nothing without a value.
    void ToTreeChoices(CCtrlTreeChoices& out, CObjPropertyInfo* row, bool clear, CObj* contextObj) const;
    // The reverse for references, lists and the context object's list: the choices' objects of the
    // kind (-1: any), a plain check as no quantity. The value is owned afterwards; other types keep it.
    void FromTreeChoices(const CCtrlTreeChoices& choices, int kind, CObj* contextObj);

private:
    template <class T>
    const T& As() const
    {
        return *static_cast<const T*>(GetValuePtr());
    }
    template <class T>
    T& Mutable()
    {
        return *static_cast<T*>(GetValuePtr());
    }
    // An owned value, an empty store when there was none.
    void MakeOwnedStore();

    int m_propId = 0;
    int m_type = PROP_TYPE_NONE;
    int m_refKind = -1;  // -1: any kind
    int m_rowFlags = 0;  // of the schema row the property was built from
    void* m_borrowed = nullptr;
    std::unique_ptr<CObjPropertyValue> m_owned;
};

// A property that counts as equal to any other of its id, whatever the values: the element of arrays
// that keep at most one value per property.
class CObjPropertyNoValueCompare : public CObjProperty {
public:
    using CObjProperty::CObjProperty;
    CObjPropertyNoValueCompare() = default;
    explicit CObjPropertyNoValueCompare(const CObjProperty& property) : CObjProperty(property) {}

    bool IsEqual(const CObjProperty& other) const override { return GetPropertyId() == other.GetPropertyId(); }
};
