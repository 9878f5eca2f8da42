#include "tests/support/JetWriter.h"

#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

constexpr size_t kPageSize = 4096;
constexpr size_t kUsageMapPage = 1;
constexpr size_t kCatalogPage = 2;
// The data page's header: type, a byte, free space, the definition's page, four unknown bytes, the
// number of rows; the rows' offsets follow.
constexpr size_t kRowCountOffset = 0x0c;
constexpr size_t kColumnsOffset = 63;
constexpr size_t kColumnEntrySize = 25;
// A usage map: its type (0, a bitmap within), the page it starts at, and the bitmap.
constexpr size_t kUsageMapSize = 64;
constexpr std::uint8_t kUserTable = 0x4e;
constexpr std::uint8_t kSystemTable = 0x53;
constexpr std::uint8_t kFixedColumn = 0x01;
constexpr std::uint8_t kNullableColumn = 0x02;
constexpr std::uint16_t kGeneralSortOrder = 0x409;
constexpr std::uint8_t kOleType = 0x0b;
constexpr std::uint32_t kInlineMemo = 0x80000000;
// The header's block from 0x18 is masked by RC4 under this key.
constexpr std::array<std::uint8_t, 4> kHeaderMaskKey {0xc7, 0xda, 0x39, 0x6b};
constexpr size_t kMaskedStart = 0x18;
constexpr size_t kMaskedLength = 128;

using Page = std::string;

void Put8(std::string& to, size_t at, std::uint8_t value)
{
    to[at] = static_cast<char>(value);
}

void Put16(std::string& to, size_t at, std::uint16_t value)
{
    Put8(to, at, static_cast<std::uint8_t>(value));
    Put8(to, at + 1, static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::string& to, size_t at, std::uint32_t value)
{
    Put16(to, at, static_cast<std::uint16_t>(value));
    Put16(to, at + 2, static_cast<std::uint16_t>(value >> 16));
}

void Append16(std::string& to, std::uint16_t value)
{
    to.append(2, '\0');
    Put16(to, to.size() - 2, value);
}

void Append32(std::string& to, std::uint32_t value)
{
    to.append(4, '\0');
    Put32(to, to.size() - 4, value);
}

void Append64(std::string& to, std::uint64_t value)
{
    Append32(to, static_cast<std::uint32_t>(value));
    Append32(to, static_cast<std::uint32_t>(value >> 32));
}

// UTF-8 as UTF-16LE, as Jet 4 stores text.
std::string Utf16(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        std::uint32_t code = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text.at(i + static_cast<size_t>(k))) & 0x3f);
        i += static_cast<size_t>(length);
        if (code >= 0x10000) {
            code -= 0x10000;
            Append16(out, static_cast<std::uint16_t>(0xd800 + (code >> 10)));
            Append16(out, static_cast<std::uint16_t>(0xdc00 + (code & 0x3ff)));
        } else {
            Append16(out, static_cast<std::uint16_t>(code));
        }
    }
    return out;
}

bool IsFixed(JetType type)
{
    return type != JetType::Text && type != JetType::Memo && static_cast<std::uint8_t>(type) != kOleType;
}

std::uint16_t FixedSize(JetType type)
{
    switch (type) {
    case JetType::Boolean:
        return 0;
    case JetType::Byte:
        return 1;
    case JetType::Integer:
        return 2;
    case JetType::LongInteger:
        return 4;
    default:
        return 8;
    }
}

// The column's bytes in a row; a Boolean's value lies in the null mask.
std::string ValueBytes(JetType type, const JetValue& value)
{
    std::string bytes;
    switch (type) {
    case JetType::Byte:
        bytes.push_back(static_cast<char>(std::get<std::int64_t>(value)));
        break;
    case JetType::Integer:
        Append16(bytes, static_cast<std::uint16_t>(std::get<std::int64_t>(value)));
        break;
    case JetType::LongInteger:
        Append32(bytes, static_cast<std::uint32_t>(std::get<std::int64_t>(value)));
        break;
    case JetType::Currency:
        Append64(bytes, static_cast<std::uint64_t>(std::get<JetCurrency>(value).tenThousandths));
        break;
    case JetType::Double:
    case JetType::DateTime: {
        const double number = std::get<double>(value);
        std::uint64_t raw = 0;
        static_assert(sizeof raw == sizeof number);
        std::memcpy(&raw, &number, sizeof raw);
        Append64(bytes, raw);
        break;
    }
    case JetType::Text:
        bytes = Utf16(std::get<std::string>(value));
        break;
    case JetType::Memo: {
        const std::string text = Utf16(std::get<std::string>(value));
        Append32(bytes, static_cast<std::uint32_t>(text.size()) | kInlineMemo);
        Append32(bytes, 0);
        Append32(bytes, 0);
        bytes += text;
        break;
    }
    case JetType::Boolean:
        break;
    }
    return bytes;
}

// One row: the column count, the fixed columns, the variable ones, the end of the data, the variable
// columns' offsets last to first, their count and the null mask (a set bit a value, or a true Boolean).
std::string RowBytes(const std::vector<JetColumn>& columns, const std::vector<JetValue>& values)
{
    if (values.size() != columns.size())
        throw std::invalid_argument("a row needs a value for every column");
    std::string row;
    Append16(row, static_cast<std::uint16_t>(columns.size()));
    std::string mask((columns.size() + 7) / 8, '\0');
    std::vector<std::uint16_t> offsets;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const JetType type = columns[i].type;
            if (IsFixed(type) != (pass == 0))
                continue;
            const bool null = std::holds_alternative<JetNull>(values[i]);
            const bool set = type == JetType::Boolean ? !null && std::get<bool>(values[i]) : !null;
            if (set)
                mask[i / 8] = static_cast<char>(mask[i / 8] | (1 << (i % 8)));
            if (pass == 1)
                offsets.push_back(static_cast<std::uint16_t>(row.size()));
            if (!null)
                row += ValueBytes(type, values[i]);
            else if (pass == 0)
                row.append(FixedSize(type), '\0');
        }
    }
    Append16(row, static_cast<std::uint16_t>(row.size()));
    for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset)
        Append16(row, *offset);
    Append16(row, static_cast<std::uint16_t>(offsets.size()));
    return row + mask;
}

// A page of rows stored from its end: each row's offset in the header, the first row last.
Page RowPage(std::uint32_t definitionPage, const std::vector<std::string>& rows)
{
    Page page(kPageSize, '\0');
    Put8(page, 0, 0x01);
    Put8(page, 1, 0x01);
    Put32(page, 4, definitionPage);
    Put16(page, kRowCountOffset, static_cast<std::uint16_t>(rows.size()));
    size_t end = kPageSize;
    const size_t header = kRowCountOffset + 2 + 2 * rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (end < header + rows[i].size())
            throw std::length_error("the rows do not fit on one page");
        end -= rows[i].size();
        page.replace(end, rows[i].size(), rows[i]);
        Put16(page, kRowCountOffset + 2 + 2 * i, static_cast<std::uint16_t>(end));
    }
    Put16(page, 2, static_cast<std::uint16_t>(end - header));
    return page;
}

std::string UsageMap(size_t dataPage)
{
    std::string map(kUsageMapSize, '\0');
    const size_t bit = dataPage;
    if (5 + bit / 8 >= map.size())
        throw std::length_error("too many tables for one usage map");
    map[5 + bit / 8] = static_cast<char>(1 << (bit % 8));
    return map;
}

// The definition of a table without indexes whose usage maps are rows of the usage map page.
Page DefinitionPage(const JetTable& table, bool system, std::uint8_t usageRow)
{
    Page page(kPageSize, '\0');
    Put8(page, 0, 0x02);
    Put8(page, 1, 0x01);
    Put32(page, 16, static_cast<std::uint32_t>(table.rows.size()));
    Put8(page, 40, system ? kSystemTable : kUserTable);
    std::uint16_t variable = 0;
    for (const JetColumn& column : table.columns)
        variable = static_cast<std::uint16_t>(variable + (IsFixed(column.type) ? 0 : 1));
    const auto count = static_cast<std::uint16_t>(table.columns.size());
    Put16(page, 41, count);
    Put16(page, 43, variable);
    Put16(page, 45, count);
    Put32(page, 55, (kUsageMapPage << 8) | usageRow);
    Put32(page, 59, (kUsageMapPage << 8) | static_cast<std::uint32_t>(usageRow + 1));
    size_t at = kColumnsOffset;
    std::uint16_t fixedOffset = 0;
    std::uint16_t variableNumber = 0;
    for (std::uint16_t number = 0; number < count; ++number) {
        const JetType type = table.columns[number].type;
        const bool fixed = IsFixed(type);
        Put8(page, at, static_cast<std::uint8_t>(type));
        Put16(page, at + 5, number);
        Put16(page, at + 7, fixed ? 0 : variableNumber++);
        Put16(page, at + 9, number);
        if (type == JetType::Text || type == JetType::Memo)
            Put16(page, at + 11, kGeneralSortOrder);
        Put8(page, at + 15, static_cast<std::uint8_t>(kNullableColumn | (fixed ? kFixedColumn : 0)));
        Put16(page, at + 21, fixed ? fixedOffset : 0);
        Put16(page, at + 23, fixed ? FixedSize(type) : type == JetType::Text ? 510 : 0);
        fixedOffset = static_cast<std::uint16_t>(fixedOffset + (fixed ? FixedSize(type) : 0));
        at += kColumnEntrySize;
    }
    for (const JetColumn& column : table.columns) {
        const std::string name = Utf16(column.name);
        Put16(page, at, static_cast<std::uint16_t>(name.size()));
        page.replace(at + 2, name.size(), name);
        at += 2 + name.size();
    }
    Put16(page, at, 0xffff);
    at += 2;
    if (at > kPageSize)
        throw std::length_error("the definition does not fit on one page");
    Put32(page, 8, static_cast<std::uint32_t>(at - 8));
    Put16(page, 2, static_cast<std::uint16_t>(kPageSize - at - 8));
    return page;
}

// RC4, which masks and unmasks alike.
void Mask(std::string& bytes, size_t start, size_t length)
{
    std::array<std::uint8_t, 256> state {};
    for (size_t i = 0; i < state.size(); ++i)
        state[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (size_t i = 0; i < state.size(); ++i) {
        j = static_cast<std::uint8_t>(j + state[i] + kHeaderMaskKey[i % kHeaderMaskKey.size()]);
        std::swap(state[i], state[j]);
    }
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    for (size_t i = 0; i < length; ++i) {
        x = static_cast<std::uint8_t>(x + 1);
        y = static_cast<std::uint8_t>(y + state[x]);
        std::swap(state[x], state[y]);
        bytes[start + i] = static_cast<char>(bytes[start + i] ^ state[static_cast<std::uint8_t>(state[x] + state[y])]);
    }
}

// Jet 4's header: the engine's name, the version, and the masked block with the code page, a key of
// 0 (no page is enciphered) and the sort order.
Page HeaderPage()
{
    Page page(kPageSize, '\0');
    Put8(page, 1, 0x01);
    page.replace(4, 15, "Standard Jet DB");
    Put32(page, 0x14, 1);
    Put16(page, 0x3c, 1252);
    Put32(page, 0x6e, kGeneralSortOrder);
    Mask(page, kMaskedStart, kMaskedLength);
    return page;
}

JetTable CatalogTable(const std::vector<JetTable>& tables)
{
    JetTable catalog {"MSysObjects",
        {{"Id", JetType::LongInteger}, {"Name", JetType::Text}, {"Type", JetType::Integer},
         {"Flags", JetType::LongInteger}, {"LvProp", static_cast<JetType>(kOleType)}},
        {}, kJetSystemTable | 0x2};
    const auto row = [](size_t page, const std::string& name, std::int32_t flags) {
        return std::vector<JetValue> {std::int64_t {static_cast<std::int64_t>(page)}, name, std::int64_t {1},
            std::int64_t {flags}, JetNull {}};
    };
    catalog.rows.push_back(row(kCatalogPage, catalog.name, catalog.catalogFlags));
    for (size_t i = 0; i < tables.size(); ++i)
        catalog.rows.push_back(row(kCatalogPage + 2 * (i + 1), tables[i].name, tables[i].catalogFlags));
    return catalog;
}

}  // namespace

std::string JetDatabaseBytes(const std::vector<JetTable>& tables)
{
    std::vector<JetTable> all {CatalogTable(tables)};
    all.insert(all.end(), tables.begin(), tables.end());
    std::vector<Page> pages {HeaderPage(), Page()};
    std::vector<std::string> usageMaps;
    for (size_t i = 0; i < all.size(); ++i) {
        const size_t definitionPage = pages.size();
        usageMaps.push_back(UsageMap(definitionPage + 1));
        usageMaps.emplace_back(kUsageMapSize, '\0');
        pages.push_back(DefinitionPage(all[i], i == 0, static_cast<std::uint8_t>(2 * i)));
        std::vector<std::string> rows;
        for (const std::vector<JetValue>& values : all[i].rows)
            rows.push_back(RowBytes(all[i].columns, values));
        pages.push_back(RowPage(static_cast<std::uint32_t>(definitionPage), rows));
    }
    pages[kUsageMapPage] = RowPage(0, usageMaps);
    std::string bytes;
    for (const Page& page : pages)
        bytes += page;
    return bytes;
}

void WriteJetDatabase(const std::filesystem::path& path, const std::vector<JetTable>& tables)
{
    std::ofstream(path, std::ios::binary) << JetDatabaseBytes(tables);
}
