/*
 * Builds table descriptions with known rows: a small school with odd values mixed in, and one
 * table that sets nine column types side by side. Integer cells are held as 64-bit values whatever
 * the column's type, so a literal has to fit its column.
 */
#include "tests/support/JetFixtures.h"

#include <string>

std::vector<JetTable> SchoolJetTables()
{
    JetTable classes {"Classes",
        {{"Class", JetType::Text}, {"Students", JetType::Integer}, {"Grade", JetType::Byte}, {"Room", JetType::LongInteger}},
        {}, 0};
    for (int i = 0; i < 12; ++i) {
        // Three grades of four classes: i = 5 gives 5 / 4 + 1 = 2 and 'a' + 1, so "2b", and i = 11
        // gives "3d".
        const std::string name = i == 0 ? std::string("  1a ") : std::to_string(i / 4 + 1) + static_cast<char>('a' + i % 4);
        // Row 0 needs more than one byte for 300, the unsigned range for 200 and more than 16 bits
        // for -70000.
        classes.rows.push_back({name, std::int64_t {i == 0 ? 300 : 20 + i}, std::int64_t {i == 0 ? 200 : i},
            std::int64_t {i == 0 ? -70000 : 100000 + i}});
    }
    // Empty text, blanks and null all occur here, so a reader that mixes them up shows.
    JetTable teachers {"Teachers",
        {{"Name", JetType::Text}, {"Code", JetType::Text}, {"Born", JetType::DateTime}, {"Hours", JetType::Double},
         {"Fee", JetType::Currency}, {"Active", JetType::Boolean}, {"Notes", JetType::Memo}, {"Room", JetType::Text}},
        {{std::string("Anna Weiß"), std::string("AW"), 29221.5, 21.5, JetCurrency {123456}, true, std::string("Head of year"), JetNull {}},
         {std::string("Bo Li"), std::string(""), 30000.0, 0.25, JetCurrency {-5}, false, JetNull {}, JetNull {}},
         {std::string("Cem Kaya"), JetNull {}, JetNull {}, JetNull {}, JetNull {}, false, std::string("  "), JetNull {}}},
        0};
    JetTable archive {"Archive", {{"Old", JetType::Text}}, {{std::string("gone")}}, kJetHiddenTable};
    JetTable relationships {"MSysRelationships", {{"szObject", JetType::Text}}, {{std::string("Classes")}}, kJetSystemTable};
    return {classes, teachers, archive, relationships};
}

std::vector<JetTable> AllTypesJetTables()
{
    const std::vector<JetColumn> columns {{"Flag", JetType::Boolean}, {"Small", JetType::Byte},
        {"Short", JetType::Integer}, {"Long", JetType::LongInteger}, {"Money", JetType::Currency},
        {"Real", JetType::Double}, {"When", JetType::DateTime}, {"Text", JetType::Text}, {"Memo", JetType::Memo}};
    // The integers sit at limits of their types: 255, -32768 and 2147483647. The second row is
    // null but for the flag, as a Jet Boolean cannot be null.
    return {{"Values", columns,
        {{true, std::int64_t {255}, std::int64_t {-32768}, std::int64_t {2147483647}, JetCurrency {-123456789},
          -0.5, 45658.75, std::string("Zürich €"), std::string("long text")},
         {false, JetNull {}, JetNull {}, JetNull {}, JetNull {}, JetNull {}, JetNull {}, JetNull {}, JetNull {}}},
        0}};
}
