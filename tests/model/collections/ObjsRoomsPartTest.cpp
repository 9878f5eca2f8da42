/*
 * Loads rooms and equipment from XML parts held in a container file, saves them back and compares
 * the results. The parts go into the file first, then each collection reads its own, and saving
 * takes the same order. Links are checked from both sides, as a room lists its equipment and the
 * equipment lists its rooms. Further tests cover when a part gets rewritten, how damaged input is
 * reduced to something that reloads the same, and the columns of a rooms tree.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjProperty.h"
#include "tests/model/TestRooms.h"
#include "tests/model/TestXmlText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The equipment and the rooms load from the timetable file and save to it, the equipment first.
class RoomsPartFile : public test::RoomsAndEquipment {
public:
    // Both parts are stored before either collection reads. The equipment is read ahead of the
    // rooms because a room's Q attribute refers to equipment by identifier, such as E1:2 for two
    // pieces of E1. A second call on the same object replaces what the first one loaded.
    void Load(const std::string& equipment, const std::string& rooms)
    {
        m_file.WriteXml(test::ParseXml(equipment), CString());
        m_file.WriteXml(test::ParseXml(rooms), CString());
        m_equipment.LoadXml(m_file);
        m_rooms.LoadXml(m_file);
    }
    void Save()
    {
        m_equipment.SaveXml(m_file);
        m_rooms.SaveXml(m_file);
    }
    // The part in the file, as text; empty without one.
    std::string Stored(const wchar_t* part)
    {
        const CDataMemoryXml xml = m_file.ReadXml(part);
        return xml.GetRootElement().has_name() ? test::XmlText(xml.GetRootElement()) : std::string();
    }
    // The result is dereferenced unchecked, so ask only for identifiers that the test has loaded
    // as rooms.
    CObjRoom& RoomOf(const wchar_t* id) { return *static_cast<CObjRoom*>(m_school.FindObject(id, kKindRoom)); }
    CObjEquipment& EquipmentOf(const wchar_t* id)
    {
        return *static_cast<CObjEquipment*>(m_school.FindObject(id, kKindEquipment));
    }

    CDataContainerFile m_file;
};

class RoomsPart : public ::testing::Test, protected RoomsPartFile {};

// C stands in both buildings; A names B's distance before B is read; the stock of E2 has no limit.
const std::string kEquipmentPart = R"(<Q>
	<q i="E2" N="Kit" z="0xffffff" K="0" f="1"/>
	<q i="E1" N="Projector" z="0xffffff" K="3" f="1"/>
</Q>
)";
// Tabs, attribute order and line ends matter, since the save test compares this text exactly. C is
// written out in full under each of its parents, and both copies carry the same j list.
const std::string kRoomsPart = R"(<R>
	<r i="X" N="North" z="0xffffff" on="0" ms="0" mp="0" mg="0" ma="1" f="1">
		<r i="A" N="A" z="0xffffff" on="0" j="X" Q="E2,E1:2" di="B:10" ms="25" mp="0" mg="0" ma="1" f="1"/>
		<r i="C" N="C" z="0xffffff" on="1" j="X,Y" ms="0" mp="0" mg="0" ma="0" f="1" Tc="@c"/>
	</r>
	<r i="Y" N="South" z="0xffffff" on="2" ms="0" mp="0" mg="0" ma="1" f="1">
		<r i="B" N="B" z="0xffffff" on="0" j="Y" di="A:10" ms="0" mp="0" mg="0" ma="1" f="1"/>
		<r i="C" N="C" z="0xffffff" on="1" j="X,Y" ms="0" mp="0" mg="0" ma="0" f="1" Tc="@c"/>
	</r>
</R>
)";

TEST_F(RoomsPart, NestedLocationsDistancesAndEquipmentLoadOnBothSides)
{
    Load(kEquipmentPart, kRoomsPart);
    // The part has six r elements, but the two for C must become one room: X, A, C, Y and B.
    ASSERT_EQ(test::Objects(m_rooms).size(), 5u);
    ASSERT_EQ(test::Objects(m_equipment).size(), 2u);
    EXPECT_EQ(test::ListText(*RoomOf(L"C").GetParents()), L"X Y");
    EXPECT_EQ(test::ListText(*RoomOf(L"A").GetParents()), L"X");
    EXPECT_EQ(test::ListText(RoomOf(L"A").m_distances), L"B:10");
    EXPECT_EQ(test::ListText(RoomOf(L"B").m_distances), L"A:10");
    // The number after the colon in Q is the quantity, so E1:2 gives 2.
    EXPECT_EQ(RoomOf(L"A").m_equipment.GetQuantityOf(EquipmentOf(L"E1").m_selfRef), 2);
    EXPECT_EQ(test::ListText(EquipmentOf(L"E1").m_rooms), L"A");
    EXPECT_EQ(test::ListText(EquipmentOf(L"E2").m_rooms), L"A");
    EXPECT_EQ(EquipmentOf(L"E2").m_quantity, 0);
    EXPECT_EQ(RoomOf(L"A").m_maxStudents, 25);
    EXPECT_EQ(RoomOf(L"C").m_maxActivities, 0);
    EXPECT_EQ(RoomOf(L"C").m_locationType, CObjRoom::kVirtual);
    EXPECT_EQ(RoomOf(L"Y").m_locationType, CObjRoom::kOutdoors);
    EXPECT_EQ(RoomOf(L"C").GetTelegramChannel(), L"@c");
    // A limit or a stock of 0 is none, which shows as infinite and is still written as "0".
    const struct {
        CObj* obj;
        int propId;
        const wchar_t* text;
    } shown[] = {
        {&RoomOf(L"C"), kPropRoomMaxActivities, L"\u221E"},
        {&RoomOf(L"C"), kPropRoomMaxStudents, L"\u221E"},
        {&RoomOf(L"A"), kPropRoomMaxStudents, L"25"},
        {&EquipmentOf(L"E2"), kPropEquipmentCount, L"\u221E"},
        {&EquipmentOf(L"E1"), kPropEquipmentCount, L"3"},
    };
    // The stored numbers and the displayed text are checked separately: C holds 0 for its
    // activities and shows the infinity sign, while E1 shows its real stock of 3.
    for (const auto& s : shown) {
        CString text;
        s.obj->GetPropertyText(text, s.propId);
        EXPECT_EQ(text, s.text) << static_cast<LPCTSTR>(s.obj->m_strId) << " " << s.propId;
    }
    // Loading must not count as a change, or the next save would rewrite parts that nobody edited.
    EXPECT_FALSE(m_rooms.IsModified());
    EXPECT_FALSE(m_equipment.IsModified());
}

TEST_F(RoomsPart, BothPartsSaveBackByteForByte)
{
    Load(kEquipmentPart, kRoomsPart);
    // Freshly loaded collections are unmodified and would be skipped by the save. The comparison
    // would then only see the text that Load stored.
    m_rooms.SetModified(true);
    m_equipment.SetModified(true);
    Save();
    EXPECT_EQ(Stored(L"Q"), kEquipmentPart);
    EXPECT_EQ(Stored(L"R"), kRoomsPart);
}

TEST_F(RoomsPart, AnUnchangedCollectionLeavesItsPartUntouchedAndAChangedOneWritesIt)
{
    Load(kEquipmentPart, kRoomsPart);
    // With the parts removed, a skipped save shows as empty text. Had they stayed, a skipped save
    // and an identical rewrite would look the same.
    m_file.DeleteXml(L"Q");
    m_file.DeleteXml(L"R");
    Save();
    EXPECT_EQ(Stored(L"Q"), "");
    EXPECT_EQ(Stored(L"R"), "");

    // A new number of items is the room's to store; the equipment's rooms stay the same.
    const CDataObjs items = test::Refs({EquipmentOf(L"E2").m_selfRef, CDataObj(&EquipmentOf(L"E1"), 3)});
    // E1 goes from 2 to 3 in room A while E2 stays. Neither piece of equipment gains or loses a
    // room, so only the rooms become modified and only their part reappears.
    RoomOf(L"A").SetPropertyValue(CObjProperty(kPropRoomEquipment, CObjPropertyValue(items)));
    Save();
    EXPECT_EQ(Stored(L"Q"), "");
    EXPECT_NE(Stored(L"R").find("Q=\"E2,E1:3\""), std::string::npos);
}

TEST_F(RoomsPart, PartsWithoutElementsLoadEmptyCollections)
{
    Load(kEquipmentPart, kRoomsPart);
    // Loads over filled collections, so the test also proves that old objects are dropped and not
    // merely that empty parts add none.
    Load("<Q/>", "<R/>");
    EXPECT_TRUE(test::Objects(m_rooms).empty());
    EXPECT_TRUE(test::Objects(m_equipment).empty());
    EXPECT_FALSE(m_rooms.IsModified());
    EXPECT_FALSE(m_equipment.IsModified());
}

// Each room in the collection's order: its identifier, (parents), [distances] and {equipment}.
std::wstring RoomsSummary(CObjs& rooms)
{
    // A room B inside A, with no distances or equipment, gives "B(A)[]{}"; rooms are separated by
    // one space.
    std::wstring summary;
    for (CObj* obj : test::Objects(rooms)) {
        const auto& room = static_cast<const CObjRoom&>(*obj);
        summary += (summary.empty() ? L"" : L" ") + std::wstring(static_cast<LPCTSTR>(room.m_strId)) + L"("
            + test::ListText(room.m_parents) + L")[" + test::ListText(room.m_distances) + L"]{"
            + test::ListText(room.m_equipment) + L"}";
    }
    return summary;
}

// Every level uses the same identifier. A depth of 2 gives two opening tags followed by two
// closing ones, so the nest is well formed at any depth.
std::string DeepRoomNest(int depth)
{
    std::string nest;
    for (int i = 0; i < depth; ++i)
        nest += "<r i=\"x\">";
    for (int i = 0; i < depth; ++i)
        nest += "</r>";
    return nest;
}

TEST(RoomsPartDamaged, LoadsWhatItCanAndSavesWhatLoadsBackTheSame)
{
    // Each case pairs a damaged part with the summary expected after loading. Links that would
    // make a room its own ancestor or its own neighbour vanish, as do references to the wrong kind
    // or to unknown identifiers, while the valid remainder survives: "A:2,E1:2" keeps E1:2.
    const struct {
        const char* what;
        std::string part;
        const wchar_t* rooms;
    } cases[] = {
        {"a room inside itself", R"(<R><r i="A"><r i="A"/></r></R>)", L"A()[]{}"},
        {"a room inside its own child", R"(<R><r i="A"><r i="B"><r i="A"/></r></r></R>)", L"A()[]{} B(A)[]{}"},
        {"distances to itself, to equipment and to nothing known", R"(<R><r i="A" di="A:5,E1:5,Z9:5,:,|"/></R>)",
         L"A()[]{}"},
        {"equipment naming a room", R"(<R><r i="A"/><r i="B" Q="A:2,E1:2"/></R>)", L"A()[]{} B()[]{E1:2}"},
        {"text and comments between the elements", "<R>text<!--a--><r i=\"A\">inner<r i=\"B\"/></r></R>",
         L"A()[]{} B(A)[]{}"},
        {"a deep nest of one room", "<R><r i=\"A\">" + DeepRoomNest(3000) + "</r></R>", L"A()[]{} x(A)[]{}"},
    };
    const std::string equipment = R"(<Q><q i="E1"/></Q>)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives outside the inner block so that the text outlasts the first set of collections,
        // which is destroyed before the second is built.
        std::string saved;
        {
            RoomsPartFile file;
            file.Load(equipment, c.part);
            EXPECT_EQ(RoomsSummary(file.m_rooms), c.rooms);
            // Without this the save would skip the rooms, and the second load would only repeat
            // the damaged input.
            file.m_rooms.SetModified(true);
            file.Save();
            saved = file.Stored(L"R");
        }
        RoomsPartFile again;
        again.Load(equipment, saved);
        // The same summary is expected as after the first load, so saving must neither lose a
        // repaired link nor bring back a dropped one.
        EXPECT_EQ(RoomsSummary(again.m_rooms), c.rooms);
    }
}

TEST_F(RoomsPart, ARoomsTreeAlwaysOffersTheDistancesColumnOnce)
{
    // The property is disabled in the schema, so the column found below cannot come from the
    // enabled properties alone.
    EXPECT_FALSE(m_rooms.m_infos.IsEnabled(kPropRoomDistances));
    CDataTree tree(&m_rooms, 1);
    // The second pass fills a tree that already has its columns, and the count must still be one.
    for (int fill = 0; fill < 2; ++fill) {
        m_rooms.InitColumns(&tree);
        int distanceColumns = 0;
        for (int i = 0; i < tree.GetColumnCount(); ++i)
            distanceColumns += tree.GetColumn(i)->property == kPropRoomDistances ? 1 : 0;
        EXPECT_EQ(distanceColumns, 1) << "fill " << fill;
    }
}

}  // namespace
