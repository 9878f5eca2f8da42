/*
 * Checks that a collection's objects and its property schema survive being written as XML and read
 * back, and how a schema from a file is merged with the rows the program already has. A small
 * collection of nesting groups stands in for a stored kind; its objects are written under each
 * parent and joined again by identifier when read. Expected results are compared as exact text, so
 * attribute order, indentation and sorting all matter. The schema must be read before the items,
 * because it tells which attributes of an item belong to user-made properties.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjHuman.h"
#include "model/ObjProperty.h"
#include "model/collections/ObjsHumans.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A user-made property, with an id from the top of the range: the first unknown key in a file is
// given 299 too, as a test further down shows.
constexpr int kShoeSize = 299;
constexpr UINT kHebrewOnlyPhrase = 6084;  // the days' culture date: worded in Hebrew only

// A person that the collection keeps in memory only, as the generated calendar objects are kept.
class Transient final : public CObjHuman {
public:
    Transient() : CObjHuman(kKindGroup) {}
    // Makes the writer pass over the object together with everything below it.
    bool IsPersistent() override { return false; }
};

// Groups as a stored kind of the tests: persons that nest. Its part is read the way nesting kinds read
// theirs: an element inside another is a child of that object, and an identifier met again is the
// same object under one more parent.
class TestGroups final : public CObjsHumans {
public:
    // The order of the rows is also the order of the attributes in the expected text: N, z, then
    // the note's h, then ge and ag. Moving a row here would break the comparison.
    explicit TestGroups(CObjInstitution* school) : CObjsHumans(school, kKindGroup, L"G", L"g")
    {
        Row(246, L"name", L"N");
        Row(250, L"short", L"k");
        Row(26, L"color", L"z");
        AddNoteProperty();
        AddDepartmentProperty();
        AddQuantityProperties();
        AddPersonProperties();
    }

    void Row(int propId, const wchar_t* key, const wchar_t* attr)
    {
        m_infos.Add(
            std::make_unique<CObjPropertyInfo>(propId, kKindGroup, key, 1772, attr, -1, 0, nullptr, L"", false));
    }

    // The part of the container, as every stored kind keeps it: written only while modified.
    void SaveXml(CDataContainerFile& container) override
    {
        // An unmodified collection leaves the container as it is. The flag is cleared only after
        // the part is written, so a second save in a row does nothing.
        if (!IsModified())
            return;
        CDataMemoryXml part;
        WriteXmlItems(part.CreateRoot(m_strTag));
        container.WriteXml(part, CString());
        SetModified(false);
    }

    void LoadXml(CDataContainerFile& container) override
    {
        ReadItems(container.ReadXml(m_strTag).GetRootElement());
    }

    void ReadItems(CDataXml::xml_node root)
    {
        // Old objects go first, or the lookup by identifier below would find them and skip reading
        // the new element. The flag is cleared last, so that a collection just read does not count
        // as changed.
        RemoveAll();
        ReadLevel(root, nullptr);
        SetModified(false);
    }

private:
    // Recurses with the object of the enclosing element as parent. In the test data G4 is created
    // under G2; when it turns up again under G3 it is found by its identifier, its attributes are
    // not read again, and it only gains G3 as a second parent.
    void ReadLevel(CDataXml::xml_node parent, CObj* parentObj)
    {
        for (unsigned i = 0; i < parent.child_count(); ++i) {
            const CDataXml::xml_node element = parent.child_at(i);
            const LPCTSTR id = element.find_attribute(L"i").value_or_null();
            CObj* obj = GetDataObjServices().FindObject(id != nullptr ? id : L"", kKindGroup);
            if (obj == nullptr) {
                obj = new CObjHuman(kKindGroup);
                // Read before it is added, so that the object enters the collection with its
                // identifier and a later element with the same one can find it.
                obj->ReadXml(element);
                Add(obj, false, nullptr, false);
            }
            if (parentObj != nullptr)
                obj->AddParent(parentObj->m_selfRef);
            ReadLevel(element, obj);
        }
    }
};

// An institution with the test groups, and the two parts they are stored in.
struct StoredGroups {
    test::TestInstitution school;
    TestGroups& groups = school.AddCollection(std::make_unique<TestGroups>(&school));

    CObjHuman& Add(const wchar_t* id, const wchar_t* name, CObj* parent = nullptr)
    {
        auto* obj = new CObjHuman(kKindGroup);
        obj->m_strId = id;
        obj->m_strName = name;
        groups.Add(obj, false, nullptr, false);
        if (parent != nullptr)
            obj->AddParent(parent->m_selfRef);
        return *obj;
    }

    std::string Items()
    {
        CDataMemoryXml part;
        groups.WriteXmlItems(part.CreateRoot(groups.m_strTag));
        return test::XmlText(part.GetRootElement());
    }

    std::string Schema()
    {
        CDataMemoryXml part;
        groups.WriteXmlSchema(part.CreateRoot(L"properties"));
        return test::XmlText(part.GetRootElement());
    }

    // Reads the schema first, as an institution loads, so that the items' own properties are known.
    void Load(const std::string& schema, const std::string& items)
    {
        groups.ReadXmlSchema(test::ParseXml(schema).GetRootElement());
        groups.ReadItems(test::ParseXml(items).GetRootElement());
    }
};

// Year 7 holds two classes; the choir takes members of both, so it stands under each; the staff
// group was deleted; the drafts exist only in memory, and so does what lies below them.
void Fill(StoredGroups& stored)
{
    CObjHuman& year = stored.Add(L"G1", L"Year 7");
    // 7b goes in before 7a, and Year 7 before Staff, but the expected text has them the other way
    // round: siblings are written by name, not in the order they were added.
    CObjHuman& b = stored.Add(L"G3", L"7b", &year);
    CObjHuman& a = stored.Add(L"G2", L"7a", &year);
    CObjHuman& choir = stored.Add(L"G4", L"Choir", &a);
    choir.AddParent(b.m_selfRef);
    choir.SetPropertyValue(CObjProperty(256, CObjPropertyValue(L"Tuesdays & \"Fridays\"")));
    choir.SetPropertyValue(CObjProperty(kShoeSize, CObjPropertyValue(L"38")));
    stored.Add(L"G5", L"Staff").SetPropertyValue(CObjProperty(2, CObjPropertyValue(true)));
    auto* drafts = new Transient;
    drafts->m_strId = L"G6";
    stored.groups.Add(drafts, false, nullptr, false);
    stored.Add(L"G7", L"Draft 1", drafts);

    // The "40" belongs to the schema, where it is written as C. The choir has its own value 38 and
    // writes u1="38"; groups without a value write no u1 at all.
    CObjPropertyInfo* shoeSize = stored.groups.m_infos.Add(
        std::make_unique<CObjPropertyInfo>(kShoeSize, kKindGroup, L"shoe", 0, L"u1", -1, 0, nullptr, L"40", false));
    shoeSize->m_strCaption = L"Shoe size";
    stored.groups.m_infos.Find(256)->m_bEnabled = true;
}

// The choir stands in full under both of its parents. Only the deleted Staff carries x="1", the
// empty short names leave no k, and neither the drafts nor Draft 1 below them appear.
const std::string kItems = "<G>\n"
                           "\t<g i=\"G5\" x=\"1\" N=\"Staff\" z=\"0xffffff\" ge=\"-1\" ag=\"0\"/>\n"
                           "\t<g i=\"G1\" N=\"Year 7\" z=\"0xffffff\" ge=\"-1\" ag=\"0\">\n"
                           "\t\t<g i=\"G2\" N=\"7a\" z=\"0xffffff\" ge=\"-1\" ag=\"0\">\n"
                           "\t\t\t<g i=\"G4\" N=\"Choir\" z=\"0xffffff\" h=\"Tuesdays & &quot;Fridays&quot;\" ge=\"-1\" "
                           "ag=\"0\" u1=\"38\"/>\n"
                           "\t\t</g>\n"
                           "\t\t<g i=\"G3\" N=\"7b\" z=\"0xffffff\" ge=\"-1\" ag=\"0\">\n"
                           "\t\t\t<g i=\"G4\" N=\"Choir\" z=\"0xffffff\" h=\"Tuesdays & &quot;Fridays&quot;\" ge=\"-1\" "
                           "ag=\"0\" u1=\"38\"/>\n"
                           "\t\t</g>\n"
                           "\t</g>\n"
                           "</G>\n";

TEST(CollectionXml, WritesStoredObjectsInOrderWithChildrenUnderEachParent)
{
    StoredGroups stored;
    Fill(stored);
    EXPECT_EQ(stored.Items(), kItems);
}

TEST(CollectionXml, ReadIntoAFreshInstitutionWritesTheSameBytes)
{
    std::string schema;
    std::string items;
    {
        // The inner block destroys the first institution before the second is built, so the second
        // has nothing but the two texts to work from.
        StoredGroups first;
        Fill(first);
        schema = first.Schema();
        items = first.Items();
    }
    StoredGroups second;
    second.Load(schema, items);
    EXPECT_EQ(second.Items(), items);
    EXPECT_EQ(second.Schema(), schema);
    const CObjPropertyInfo* shoeSize = second.groups.m_infos.FindByKey(L"shoe");
    ASSERT_NE(shoeSize, nullptr);
    // The id is handed out anew while reading, so the test finds the row by its key and checks
    // only the range.
    EXPECT_GE(shoeSize->GetPropertyId(), 298);
    EXPECT_TRUE(shoeSize->m_bExtra);
    EXPECT_FALSE(second.groups.IsModified());
}

TEST(CollectionXml, TheContainerPartIsWrittenOnlyWhileModified)
{
    CDataContainerFile container;
    std::string items;
    {
        StoredGroups first;
        Fill(first);
        items = first.Items();
        first.groups.SaveXml(container);
        EXPECT_FALSE(first.groups.IsModified());
        // With the part deleted, a save that wrote anything would put it back. The element found
        // afterwards has no name, which shows that the unmodified collection wrote nothing.
        container.DeleteXml(L"G");
        first.groups.SaveXml(container);  // nothing changed since
        EXPECT_FALSE(container.ReadXml(L"G").GetRootElement().has_name());
        first.groups.SetModified(true);
        first.groups.SaveXml(container);
    }
    StoredGroups second;
    // The container holds the items but not the schema, so the shoe size row is added by hand; it
    // is what makes u1 a known attribute.
    second.groups.m_infos.Add(std::make_unique<CObjPropertyInfo>(kShoeSize, kKindGroup, L"shoe", 0, L"u1", -1, 0,
                                                                 nullptr, L"40", false));
    second.groups.LoadXml(container);
    EXPECT_FALSE(second.groups.IsModified());
    EXPECT_EQ(second.Items(), items);
}

// A command-line save never fills a tree, and a filtered fill leaves objects out of it: the part is
// the collection's whole, whatever its tree holds.
TEST(CollectionXml, WritesEveryObjectWithoutATree)
{
    StoredGroups stored;
    Fill(stored);
    // Confirms the premise: the own tree has no rows, so whatever is written comes from the
    // collection itself.
    ASSERT_EQ(stored.groups.m_tree.GetRoot()->GetFirstChild(), nullptr);
    const std::string items = stored.Items();
    for (const char* id : {"G1", "G2", "G3", "G4", "G5"})
        EXPECT_NE(items.find(std::string("i=\"") + id + "\""), std::string::npos) << id;
    EXPECT_EQ(items.find("G6"), std::string::npos);
    EXPECT_EQ(items.find("G7"), std::string::npos);
}

TEST(CollectionXml, SchemaElementHoldsTheListSettingsAndTheRowsOnce)
{
    StoredGroups stored;
    Fill(stored);
    stored.groups.m_nSortBy = CObjs::kSortCustom;
    stored.groups.m_bSchemaChanged = true;
    CDataMemoryXml part;
    const CDataXml::xml_node root = part.CreateRoot(L"properties");
    stored.groups.WriteXmlSchema(root);
    // The second write replaces the element of the first, so the root still has one child.
    stored.groups.WriteXmlSchema(root);
    ASSERT_EQ(root.child_count(), 1u);
    EXPECT_FALSE(stored.groups.m_bSchemaChanged);
    const std::string text = test::XmlText(root);
    // Takes the text up to and including its second line break, which is the root and the opening
    // tag of the list with its settings. The custom order shows as sort-by="2".
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
              "<properties>\n\t<G i=\"objslist-G\" sort-by=\"2\" qty-sum=\"0\" time-qty-sum=\"0\" qtycells=\"0\">\n");
    EXPECT_NE(text.find("<p i=\"shoe\" en=\"1\" N=\"Shoe size\" X=\"u1\" C=\"40\"/>"), std::string::npos);
    EXPECT_EQ(text.find("students-part"), std::string::npos);
}

// A schema whose rows are id, del, X, Y, Z in that order.
class MergedSchema : public testing::Test {
protected:
    MergedSchema()
    {
        for (const auto& [propId, key] : {std::pair{230, L"X"}, {231, L"Y"}, {232, L"Z"}})
            objs.m_infos.Add(
                std::make_unique<CObjPropertyInfo>(propId, kKindGroup, key, 1772, key, -1, 0, nullptr, L"", false));
    }

    // Joins the keys with single blanks. A row with an empty key adds nothing after its blank, so
    // a trailing blank in an expected text stands for such a row.
    CString Keys() const
    {
        CString keys;
        for (int i = 0; i < objs.m_infos.GetCount(); ++i)
            keys += (i > 0 ? L" " : L"") + objs.m_infos.GetAt(i)->m_strId;
        return keys;
    }

    void Read(const char* properties) { objs.ReadXmlSchema(test::ParseXml(properties).GetRootElement()); }

    test::TestInstitution school;
    CObjs& objs = school.Collection(kKindGroup);
};

TEST_F(MergedSchema, RowsTheFileNamesFillThePlacesTheOthersLeave)
{
    // The file names Z and id, whose places are 4 and 0. The other rows keep places 1 to 3, and
    // the two named ones fill the free places in file order: Z goes to 0 and id to 4.
    Read("<properties><G><propertyinfo i=\"Z\" en=\"0\"/><propertyinfo i=\"id\"/></G></properties>");
    EXPECT_EQ(Keys(), L"Z del X Y id");
    EXPECT_FALSE(objs.m_infos.Find(232)->m_bEnabled);
    EXPECT_TRUE(objs.m_infos.Find(252)->m_bEnabled);
}

TEST_F(MergedSchema, UnknownKeysBecomeUserPropertiesAndNoIdComesTwice)
{
    Read("<properties><G><propertyinfo i=\"X\"/><propertyinfo i=\"X\" en=\"0\"/><propertyinfo i=\"pet\" N=\"Pet\" "
         "X=\"p1\"/><propertyinfo i=\"nameless\"/><propertyinfo/></G></properties>");
    // The second X adds no row, and the three unknown rows go to the end. The trailing blank is
    // the row without a key, at index 7.
    EXPECT_EQ(Keys(), L"id del X Y Z pet nameless ");
    EXPECT_TRUE(objs.m_infos.Find(230)->m_bEnabled);  // the first of the two X rows
    const CObjPropertyInfo* pet = objs.m_infos.FindByKey(L"pet");
    EXPECT_EQ(pet->GetPropertyId(), 299);
    EXPECT_EQ(pet->m_strAttr, L"p1");
    EXPECT_FALSE(pet->m_deleted);
    // Without a caption a row the kind does not know is born deleted; one without a key too.
    EXPECT_TRUE(objs.m_infos.FindByKey(L"nameless")->m_deleted);
    EXPECT_TRUE(objs.m_infos.GetAt(7)->m_deleted);
}

TEST_F(MergedSchema, ARowOfThePhrasesThatTheLanguageLacksIsNotDeleted)
{
    objs.m_infos.Add(std::make_unique<CObjPropertyInfo>(263, kKindGroup, L"culturedate", kHebrewOnlyPhrase, L"", -1, 0,
                                                        nullptr, L"", false));
    // The test means something only if the caption is empty in the current language, so that is
    // checked first. A row the program knows must not be taken for an unknown one without a
    // caption.
    ASSERT_TRUE(objs.m_infos.Find(263)->GetCaption().GetText().IsEmpty());
    Read("<properties><G><propertyinfo i=\"culturedate\" en=\"1\"/><propertyinfo i=\"X\" x=\"1\"/></G></properties>");
    EXPECT_FALSE(objs.m_infos.Find(263)->m_deleted);
    EXPECT_TRUE(objs.m_infos.Find(230)->m_deleted) << "the file still deletes a row of the program's";
}

TEST_F(MergedSchema, AMissingElementKeepsTheSchemaAndReadsNoSettings)
{
    objs.m_nSortBy = CObjs::kSortCustom;
    objs.m_infos.Find(252)->m_bEnabled = false;
    // The file has a T element but none for G, so neither the settings nor the rows of the groups
    // change.
    Read("<properties><T sort-by=\"1\"><propertyinfo i=\"X\"/></T></properties>");
    EXPECT_EQ(Keys(), L"id del X Y Z");
    EXPECT_EQ(objs.m_nSortBy, CObjs::kSortCustom);
    EXPECT_FALSE(objs.m_infos.Find(252)->m_bEnabled);
    // An element without rows still brings its settings: the sort order changes to 1, while the
    // rows and their order stay.
    Read("<properties><G sort-by=\"1\"/></properties>");
    EXPECT_EQ(objs.m_nSortBy, CObjs::kSortByShortName);
    EXPECT_EQ(Keys(), L"id del X Y Z");
    EXPECT_FALSE(objs.m_bSchemaChanged);
}

TEST_F(MergedSchema, TheOverlapModeFollowsItsRowAfterARead)
{
    // The mode is derived from the "conf" row on each read: the empty element gives kOverlapAll,
    // and en="1" switches to kOverlapPerObject. The row itself stays single and last.
    objs.AddOverlapProperty();
    Read("<properties><G/></properties>");
    EXPECT_EQ(objs.m_nOverlapMode, CObjs::kOverlapAll);
    Read("<properties><G><propertyinfo i=\"conf\" en=\"1\"/></G></properties>");
    EXPECT_EQ(objs.m_nOverlapMode, CObjs::kOverlapPerObject);
    EXPECT_EQ(Keys(), L"id del X Y Z conf");
}

}  // namespace
