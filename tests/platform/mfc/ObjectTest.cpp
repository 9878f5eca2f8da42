/*
 * Checks the run-time class records behind CObject with a small family of shapes. A declared class
 * has a record that names it, its size and its base, and the tests use those records to ask about
 * kinds and to create objects. The classes differ in how they are declared: dynamic only,
 * creatable, or not at all.
 */
#include "platform/mfc/runtime/Object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Declared dynamic only: it has a record for kind checks but no creation through it.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
public:
    // The initial value shows that creation through the record ran the constructor.
    int side = 7;
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

class CTile : public CSquare {
    DECLARE_DYNCREATE(CTile)
public:
    double glaze = 0.5;
};
IMPLEMENT_DYNCREATE(CTile, CSquare)

class CCircle : public CShape {
    DECLARE_DYNAMIC(CCircle)
};
IMPLEMENT_DYNAMIC(CCircle, CShape)

// A class without its own record answers with its nearest declared base.
class CRing : public CCircle {
};

}  // namespace

TEST(RuntimeClass, KindFollowsTheDeclaredBases)
{
    const CTile tile;
    const CCircle circle;
    const CRing ring;
    const struct {
        const CObject* object;
        const CRuntimeClass* runtimeClass;
        bool expected;
    } cases[] = {
        {&tile, RUNTIME_CLASS(CTile), true},     {&tile, RUNTIME_CLASS(CSquare), true},
        {&tile, RUNTIME_CLASS(CShape), true},    {&tile, RUNTIME_CLASS(CObject), true},
        {&tile, RUNTIME_CLASS(CCircle), false},  {&circle, RUNTIME_CLASS(CSquare), false},
        {&circle, RUNTIME_CLASS(CShape), true},  {&ring, RUNTIME_CLASS(CCircle), true},
        {&ring, RUNTIME_CLASS(CTile), false},    {&circle, nullptr, false},
    };
    // A null class matches nothing, hence the guarded name in the message.
    for (const auto& c : cases)
        EXPECT_EQ(c.object->IsKindOf(c.runtimeClass) != FALSE, c.expected)
            << c.object->GetRuntimeClass()->m_lpszClassName << " of " << (c.runtimeClass ? c.runtimeClass->m_lpszClassName : "null");
    // CRing inherits CCircle's answer, so the two can't be told apart by record.
    EXPECT_EQ(ring.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
}

TEST(RuntimeClass, RecordNamesTheClassItsSizeAndBase)
{
    const CRuntimeClass* tile = RUNTIME_CLASS(CTile);
    EXPECT_STREQ(tile->m_lpszClassName, "CTile");
    // The double in CTile makes it larger than CSquare, so a size taken from the base would be
    // noticed.
    EXPECT_EQ(tile->m_nObjectSize, static_cast<int>(sizeof(CTile)));
    EXPECT_EQ(tile->m_pBaseClass, RUNTIME_CLASS(CSquare));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
    EXPECT_TRUE(tile->IsDerivedFrom(RUNTIME_CLASS(CShape)));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(tile));
}

TEST(RuntimeClass, CreatesTheMostDerivedClassThroughItsRecord)
{
    const CRuntimeClass* runtimeClass = RUNTIME_CLASS(CTile);
    // The caller owns the created object.
    const std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(CTile));
    const auto* tile = dynamic_cast<const CTile*>(object.get());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->side, 7);
    EXPECT_EQ(tile->glaze, 0.5);

    const std::unique_ptr<CObject> square(CSquare::CreateObject());
    EXPECT_EQ(square->GetRuntimeClass(), RUNTIME_CLASS(CSquare));
}

TEST(RuntimeClass, ClassWithoutCreationGivesNoObject)
{
    // A class without creation yields null, so callers must check the result.
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
}
