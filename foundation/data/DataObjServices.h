#pragma once
// What references and their texts take from the layers above the foundation beyond the objects
// themselves: the objects of the open institution by identifier and the property values of objects.
// Start-up installs them from the institution and the property layer before any reference text is read
// or made; tests install small ones of their own. Until then no object is found and an object has
// no values. Phrases come through the phrase seam (foundation/text/DataPhraseServices.h).

#include "platform/mfc/values/String.h"

#include <string_view>

class CDataObjs;
class CObj;
class CObjSchool;
class CObjTextFormat;

class CDataObjServices {
public:
    virtual ~CDataObjServices() = default;

    // The object with that identifier in the institution of the calling thread's document; null without
    // an institution, for an unknown identifier, and, when kind is not -1, for an object that has no
    // collection or one of another kind.
    virtual CObj* FindObject(const CString& id, int kind) const = 0;
    // For many look-ups in a row (CDataObjReading): the calling thread's institution, and the same look-up
    // in the institution it answered, by the characters of an identifier, which need not end the text
    // they lie in. Services that know no institution answer null here, and find as FindObject whatever
    // institution they are given; the institution's services look the characters up as they are.
    virtual const CObjSchool* GetCurrentInstitution() const;
    virtual CObj* FindObjectIn(const CObjSchool* institution, std::wstring_view id, int kind) const;
    // A look-up of these characters in the institution comes soon: the memory it reads may be fetched
    // meanwhile. Nothing by default.
    virtual void PrefetchObjectIn(const CObjSchool* institution, std::wstring_view id) const;
    // The value type of a property id: the first id of the range the id falls in.
    virtual int GetPropertyValueType(int propId) const = 0;
    // The object's value of a property as the descriptor formats it.
    virtual CString FormatPropertyValue(CObj& obj, int propId, const CObjTextFormat& format) const = 0;
    // The object's value of an integer (or boolean) property; 0 when it has none.
    virtual int GetIntValue(CObj& obj, int propId) const = 0;
    // A copy of the object's value of a reference-list property; an empty list when it has none.
    virtual CDataObjs GetListValue(CObj& obj, int propId) const = 0;
};

void SetDataObjServices(const CDataObjServices* services);
const CDataObjServices& GetDataObjServices();
