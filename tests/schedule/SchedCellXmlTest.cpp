/*
 * Checks the XML form of a cell in both directions. One helper writes a cell under a day element
 * and returns its text, the other parses an element into a cell. The first test goes from cell to
 * text and back to the same text, the second feeds in other spellings and compares what is written
 * afterwards, and the third looks at state that the written text does not show.
 */
#include "foundation/data/ObjTextFormat.h"
#include "foundation/xml/DataMemoryXml.h"
#include "foundation/xml/DataXml.h"
#include "schedule/cells/SchedCell.h"
#include "tests/model/TestXmlText.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using test::ParseXml;
using test::XmlText;

class SchedCellXml : public testing::Test, protected test::TestCells {
protected:
    // The element the cell writes into a day.
    std::string Written(const CSchedCell& cell)
    {
        // The document is only a scratch parent: WriteXml appends the cell's element to the node
        // it is given, and the first child is then turned into text.
        CDataMemoryXml xml;
        CDataXml::xml_node day = xml.CreateEmpty().create_document().append_child(CDataXml::node_element);
        day.set_name(L"d");
        cell.WriteXml(day, &cells);
        return XmlText(day.child_at(0));
    }

    // The element holds a start and a length but no day, so the caller has to supply it.
    CSchedCell Read(const std::string& element, const CDataObj& day)
    {
        const CDataMemoryXml xml = ParseXml(element);
        return CSchedCell(xml.GetRootElement(), day, &cells);
    }
};

TEST_F(SchedCellXml, CellsWriteTheirAttributesInOrderAndReadBackEqual)
{
    // The start is written as a clock time and the end as a length: 480 to 570 becomes 8:00 and
    // 1:30. The clock setting changes the start, never the length.
    const struct {
        const char* what;
        int clock;
        std::function<CSchedCell()> make;
        std::string xml;
    } cases[] = {
        {"plain", kClock24Hours, [&] { return Cell(&a1, d1, 480, 570); }, R"(<c l="8:00" n="1:30" a="A1"/>)"},
        {"afternoon on the 12-hour clock", kClock12Hours, [&] { return Cell(&a1, d1, 840, 900); },
         R"(<c l="2:00 PM" n="1:00" a="A1"/>)"},
        {"morning on the 12-hour clock", kClock12Hours, [&] { return Cell(&a1, d1, 540, 600); },
         R"(<c l="9:00" n="1:00" a="A1"/>)"},
        {"morning with both marks", kClock12HoursAmAndPm, [&] { return Cell(&a1, d1, 540, 600); },
         R"(<c l="9:00 AM" n="1:00" a="A1"/>)"},
        {"unset start", kClock24Hours, [&] { return Cell(&a1, d1, -1, -1); }, R"(<c l="" n="0:00" a="A1"/>)"},
        {"blocked with a note", kClock24Hours, [&] { return Blocked(t1, d1, 480, 540, L"away"); },
         R"(<c l="8:00" n="1:00" a="" h="away" b="1" o="T1"/>)"},
        {"choices in record order, texts, colour, number, fixated", kClock24Hours,
         [&] {
             CSchedCell cell = Cell(&a1, d1, 480, 525);
             // Room, teacher and subject are set in this order but written as subject, teacher,
             // room, so the output does not depend on the order of the calls.
             cell.SetChoices(kKindRoom, CDataObjs(Ref(r2)));
             cell.SetChoices(kKindTeacher, CDataObjs(Ref(t1)));
             cell.SetChoices(kKindSubject, CDataObjs(Ref(u1)));
             cell.SetLink(L"https://m/1");
             cell.SetType(L"lab");
             cell.SetText(L"bring books");
             cell.SetColor(0x0000ff);
             cell.SetSequenceNumber(7);
             // Only the fixing reaches the XML; kHandled is lost on writing.
             cell.m_flags |= CSchedCell::kFixated | CSchedCell::kHandled;
             return cell;
         },
         R"(<c l="8:00" n="0:45" a="A1" u="U1" t="T1" R="R2" h="bring books" ty="lab" li="https://m/1" )"
         R"(z="0x0000ff" sq="7" f="1"/>)"},
        {"an emptied rooms choice", kClock24Hours,
         [&] {
             CSchedCell cell = Cell(&a1, d1, 480, 540);
             cell.SetChoices(kKindRoom, CDataObjs(Ref(r1)));
             cell.ClearChoices(kKindRoom);
             return cell;
         },
         R"(<c l="8:00" n="1:00" a="A1"/>)"},
        {"user properties with and without a row", kClock24Hours,
         [&] {
             CSchedCell cell = Cell(&a1, d1, 480, 540);
             // This property has no row, so it is left out of the element, while the next one
             // becomes the attribute room-note.
             cell.SetUserProperty(TextProperty(kUnlistedProp, L"lost"));
             cell.SetUserProperty(TextProperty(kRoomNoteProp, L"dark"));
             return cell;
         },
         R"(<c l="8:00" n="1:00" a="A1" room-note="dark"/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting has to be in place before the cell is written and stay the same until it is
        // read back.
        SetClockSetting(c.clock);
        const CSchedCell cell = c.make();
        const std::string xml = Written(cell);
        EXPECT_EQ(xml, c.xml + "\n");
        const CSchedCell back = Read(xml, d1);
        EXPECT_EQ(back.m_time, cell.m_time);
        // The other flags are not stored, so they are masked out before comparing.
        EXPECT_EQ(back.m_flags, cell.m_flags & (CSchedCell::kBlocked | CSchedCell::kFixated));
        // Texts are left aside because the property without a row cannot come back. Writing the
        // cell a second time below covers the texts that are stored.
        EXPECT_TRUE(back.IsEqual(cell, CSchedCell::kIgnoreTexts));
        EXPECT_EQ(back.GetColor(), cell.GetColor());
        EXPECT_EQ(back.GetSequenceNumber(), cell.GetSequenceNumber());
        EXPECT_EQ(Written(back), xml);
    }
}

TEST_F(SchedCellXml, ElementsReadAsTheirWrittenForm)
{
    // A start that names a period takes both times from it, so P3 gives 10:00 and 0:45 and the
    // 5:00 is ignored. A web colour has red in front and the system colour has it in the lowest
    // byte, so #FF0000 turns into 0x0000ff.
    const struct {
        const char* what;
        std::string element;
        std::string written;
    } cases[] = {
        {"an older start naming a period takes its times, not the length", R"(<c l="P3" n="5:00" a="A1"/>)",
         R"(<c l="10:00" n="0:45" a="A1"/>)"},
        {"an older start naming no period stays unset", R"(<c l="P9" n="1:00" a="A1"/>)", R"(<c l="" n="0:00" a="A1"/>)"},
        {"blocked and fixated is only blocked, its choices unread", R"(<c l="8:00" n="1:00" a="" t="T1" b="1" o="T1" f="1"/>)",
         R"(<c l="8:00" n="1:00" a="" b="1" o="T1"/>)"},
        {"blocked 0 reads choices and not the blocked object", R"(<c l="8:00" n="1:00" a="A1" G="G2" b="0" o="T1"/>)",
         R"(<c l="8:00" n="1:00" a="A1" G="G2"/>)"},
        {"a web colour", R"(<c l="8:00" n="1:00" a="A1" z="#FF0000"/>)", R"(<c l="8:00" n="1:00" a="A1" z="0x0000ff"/>)"},
        {"a system colour", R"(<c l="8:00" n="1:00" a="A1" z="0x0000ff"/>)", R"(<c l="8:00" n="1:00" a="A1" z="0x0000ff"/>)"},
        {"an unknown activity is a blocked cell's empty one", R"(<c l="8:00" n="1:00" a="A9"/>)", R"(<c l="8:00" n="1:00" a=""/>)"},
        {"an empty rooms attribute makes an empty choice", R"(<c l="8:00" n="1:00" a="A1" R=""/>)",
         R"(<c l="8:00" n="1:00" a="A1"/>)"},
        {"attributes of no meaning are passed over", R"(<c l="8:00" n="1:00" a="A1" x="1" S2="S1"/>)",
         R"(<c l="8:00" n="1:00" a="A1"/>)"},
        {"of an attribute given twice the first counts", R"(<c l="8:00" l="9:00" n="1:00" a="A1" a="A9" G="G2" G="G1"/>)",
         R"(<c l="8:00" n="1:00" a="A1" G="G2"/>)"},
        {"times in another form than the written one", R"(<c l=" 8:00" n="1.5" a="A1"/>)", R"(<c l="8:00" n="1:30" a="A1"/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Written(Read(c.element, d1)), c.written + "\n");
    }
}

TEST_F(SchedCellXml, ReadingTakesTheDayOnlyWhenItIsOneAndLeavesEveryUserRowAnEntry)
{
    const CSchedCell onDay = Read(R"(<c l="8:00" n="1:00" a="A1" R=""/>)", d1);
    EXPECT_EQ(onDay.m_time, CSchedTime(d1, 480, 540));
    // The written form cannot show this, since an empty choice is left out of the element.
    ASSERT_NE(onDay.GetChoicesRecord(), nullptr);  // a record, even for an empty list
    EXPECT_TRUE(onDay.GetChoicesRecord()->Lookup(kKindRoom)->IsEmpty());
    EXPECT_EQ(onDay.GetChoicesRecord()->Lookup(kKindRoom)->GetFlags(), 1);
    // The element has no room-note, yet the property gets an entry with an empty value.
    EXPECT_EQ(onDay.GetUserProperties().GetCount(), 1);
    EXPECT_TRUE(onDay.GetUserProperty(kRoomNoteProp).Format(g_DefaultTextFormat).IsEmpty());

    // A week is not a day, so the cell's time stays without an object, but the start is read all
    // the same.
    const CSchedCell onWeek = Read(R"(<c l="8:00" n="1:00" a="A1"/>)", week.m_selfRef);
    EXPECT_TRUE(onWeek.m_time.m_obj.IsNull());
    EXPECT_EQ(onWeek.m_time.m_start, 480);

    // Without a length the end falls a minute before the start.
    const CSchedCell noLength = Read(R"(<c l="8:00" a="A1"/>)", d1);
    // An end before the start makes the time invalid, which callers can detect with IsValid.
    EXPECT_EQ(noLength.m_time.m_end, 479);
    EXPECT_FALSE(noLength.m_time.IsValid(true));
}

}  // namespace
