/*
 * Keeps one owned value per property id: as IsSameElement compares ids alone, a key without a
 * value is enough to find or remove an entry.
 */
#include "model/ObjProperties.h"

bool CObjProperties::IsSameElement(const CObjProperty& element, const CObjProperty& value) const
{
    return element.GetPropertyId() == value.GetPropertyId();
}

void CObjProperties::Set(const CObjProperty& value)
{
    // Made owned before storing, so the entry does not depend on a field lent by the caller.
    CObjProperty owned(value);
    owned.MakeOwned();
    if (CObjProperty* entry = Lookup(owned))
        *entry = owned;
    else
        Add(owned);
}

CObjProperty CObjProperties::Get(int propId) const
{
    const CObjProperty key(propId, nullptr);
    const CObjProperty* entry = Lookup(key);
    return entry != nullptr ? *entry : key;
}

void CObjProperties::Remove(int propId)
{
    Remove(CObjProperty(propId, nullptr));
}
