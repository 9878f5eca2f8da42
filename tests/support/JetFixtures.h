#pragma once
// The databases that the tests of the Access reader and the fuzzer's seeds are made of.

#include "tests/support/JetWriter.h"

#include <vector>

// A school's database, in catalog order after MSysObjects: the user tables "Classes" and "Teachers",
// the hidden "Archive" and the system "MSysRelationships". Classes holds twelve names, of which the
// first is padded with spaces, a 16-bit, a byte and a 32-bit column; Teachers a text column with an
// empty text and a null, a date, a double, currency, a Boolean, a memo and a column of nulls alone.
std::vector<JetTable> SchoolJetTables();
// Every column type with one record of values and one of nulls.
std::vector<JetTable> AllTypesJetTables();
