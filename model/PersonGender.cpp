/*
 * Counts list entries that are persons, not deleted and of the asked gender; entries of other
 * types or without an object count nothing.
 */
#include "model/PersonGender.h"

#include "model/ObjHuman.h"

int CountLiveOfGender(const CDataObjs& persons, int gender)
{
    int count = 0;
    for (int i = 0; i < persons.GetCount(); ++i) {
        const CDataObj& ref = *persons.GetPtrAt(i);
        const auto* human = dynamic_cast<const CObjHuman*>(ref.m_pObj);
        count += human != nullptr && !ref.IsDeleted() && human->m_gender == gender ? 1 : 0;
    }
    return count;
}
