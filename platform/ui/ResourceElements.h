#pragma once
// The element reader of the layer's data resources (dialog templates, menus, accelerator tables):
// elements with attributes and nested elements, comments and the XML declaration; text between
// elements is not read. The five predefined entities and character references are decoded.

#include "platform/win/BaseTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ResourceElement {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    std::vector<ResourceElement> children;

    const std::wstring* Attribute(std::wstring_view attribute) const;
    // Nothing when the attribute is absent or no number that fits an int.
    std::optional<int> IntegerAttribute(std::wstring_view attribute) const;
    // A command's or a resource's id, from 1 to 0xFFFF: 0 is no command, as a separator's id is
    // none. Nothing for an absent attribute or another number.
    std::optional<WORD> CommandIdAttribute(std::wstring_view attribute) const;
};

// A decimal or 0x-prefixed number in ASCII digits that fills the text.
std::optional<std::int64_t> ParseResourceNumber(std::wstring_view text);

// The root element of UTF-8 text; nothing when the text is not well formed.
std::optional<ResourceElement> ReadResourceElements(std::span<const unsigned char> utf8);
// The root element of the program's resource; nothing when there is none or it is not well formed.
std::optional<ResourceElement> LoadResourceElements(LPCTSTR name, LPCTSTR type);
