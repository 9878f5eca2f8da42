#pragma once

#include <vector>

// The kinds of objects that the field-mapping catalogue lists, in the order it lists them.

// The first six kinds (teacher to subject) by the order the vocabulary gives them; any other pair by
// kind.
int CompareKindsByPhraseOrder(int a, int b);
// The six resource kinds in that order, kinds the vocabulary does not tell apart as group, student,
// teacher, room, equipment, subject; then activity, set, term, day, period, holiday and institution.
std::vector<int> GetMappingKindOrder();
