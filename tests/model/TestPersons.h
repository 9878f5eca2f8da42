#pragma once
// Persons of the object tests: a new teacher, group or student taken into its collection as a loaded
// one, named by its identifier unless given a name.

#include "model/Objs.h"

namespace test {

template <class Obj>
Obj& AddPerson(CObjs& objs, const wchar_t* id, const wchar_t* name = nullptr)
{
    auto* obj = new Obj();
    obj->m_strId = id;
    obj->m_strName = name != nullptr ? name : id;
    objs.Add(obj, true, nullptr, false);
    return *obj;
}

}  // namespace test
