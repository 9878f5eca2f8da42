#pragma once
// Small Access databases in the Jet 4 format (4096-byte pages), written for the tests of the database
// reader: no such file is packaged and mdbtools cannot write one. A file holds the header page with its
// masked block, a page of the tables' usage maps, the catalog MSysObjects (its definition on page 2,
// its rows on page 3) and, per table, a definition page and one data page. Text is stored as UTF-16,
// memo values inline in their row; every column may be null.

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

enum class JetType : std::uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,
    LongInteger = 0x04,
    Currency = 0x05,
    Double = 0x07,
    DateTime = 0x08,
    Text = 0x0a,
    Memo = 0x0c,
};

struct JetNull {};
// Ten-thousandths, as currency is stored.
struct JetCurrency {
    std::int64_t tenThousandths = 0;
};
// Integers for the integer types, a double for Double and DateTime (days since 30 December 1899),
// UTF-8 for Text and Memo.
using JetValue = std::variant<JetNull, bool, std::int64_t, double, JetCurrency, std::string>;

struct JetColumn {
    std::string name;
    JetType type = JetType::Text;
};

struct JetTable {
    std::string name;
    std::vector<JetColumn> columns;
    std::vector<std::vector<JetValue>> rows;
    // The catalog's flags: 0x80000000 or 0x2 a system table, 0x8 a hidden one.
    std::int32_t catalogFlags = 0;
};

inline constexpr std::int32_t kJetSystemTable = static_cast<std::int32_t>(0x80000000);
inline constexpr std::int32_t kJetHiddenTable = 0x8;

// The file's bytes: the catalog lists MSysObjects first, then the tables in the order given.
std::string JetDatabaseBytes(const std::vector<JetTable>& tables);
void WriteJetDatabase(const std::filesystem::path& path, const std::vector<JetTable>& tables);
