#pragma once
// The codes of the symbol faces that the program draws, and the characters that stand in for them.
// The symbol faces' own files cover few codes, so this table decides for every code it lists, and a
// font package update cannot change a mark. A code comes in the private-use form (0xF0xx) or plain.

#include <optional>
#include <string_view>

// The character drawn for a code of Wingdings or Webdings (the face named as the table names it);
// none for a code the table does not list, which the face's own file draws.
std::optional<wchar_t> SymbolCharacter(std::wstring_view face, wchar_t code);
