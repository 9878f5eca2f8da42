/*
 * Checks the factory that turns a kind number into an object. A kind with a class must yield
 * exactly that class, carrying its own kind number and belonging to no collection and no parent,
 * while the other kinds tested yield null.
 */
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjCell.h"
#include "model/ObjDay.h"
#include "model/ObjEquipment.h"
#include "model/ObjGroup.h"
#include "model/ObjMonth.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjRoom.h"
#include "model/ObjSemester.h"
#include "model/ObjSet.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/ObjWeek.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace {

TEST(ObjFactory, EachKindWithAClassGetsANewObjectOfItOutsideAnyCollection)
{
    struct Case {
        int kind;
        // type_index wraps type_info so that it can be copied into a table and compared.
        std::type_index type;
    };
    const Case cases[] = {
        {0, typeid(CObjTeacher)},      {1, typeid(CObjGroup)},       {4, typeid(CObjStudent)},
        {2, typeid(CObjRoom)},         {3, typeid(CObjEquipment)},
        {6, typeid(CObjActivity)},     {7, typeid(CObjSet)},         {9, typeid(CObjPlannedWeek)},
        {10, typeid(CObjChangesWeek)}, {11, typeid(CObjPlannedDay)}, {12, typeid(CObjChangesDay)},
        {21, typeid(CObjPropertyInfo)}, {22, typeid(CObjSemester)},  {23, typeid(CObjMonth)},
        {24, typeid(CObjYear)},        {30, typeid(CObjCell)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CObj> obj = CObj::CreateObj(c.kind);
        ASSERT_NE(obj, nullptr) << c.kind;
        // Through a reference to a polymorphic object, typeid gives the dynamic type, so a base
        // class object returned by mistake would be noticed.
        const CObj& made = *obj;
        EXPECT_EQ(std::type_index(typeid(made)), c.type) << c.kind;
        EXPECT_EQ(obj->m_kind, c.kind);
        EXPECT_EQ(obj->m_pObjs, nullptr) << c.kind;
        // Those that take a parent are given none.
        EXPECT_TRUE(obj->GetParent().IsNull()) << c.kind;
        // The release hands ownership to DeleteObj, so the object is not freed a second time by
        // the unique_ptr. DeleteObj returns null for the caller to store.
        EXPECT_EQ(CObj::DeleteObj(obj.release()), nullptr) << c.kind;
    }
}

TEST(ObjFactory, KindsWithoutObjectsOfTheirOwnGetNone)
{
    // 8 a change activity, 19 the institution, 20 a vocabulary, 39 a collection; and codes of no kind.
    for (int kind : {8, 19, 20, 39, -1, 40})
        EXPECT_EQ(CObj::CreateObj(kind), nullptr) << kind;
}

}  // namespace
