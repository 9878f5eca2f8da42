#pragma once
// The background of a constraint's violation cell by the five flags of its status (hard, plain,
// desirable, weak violations and accepted): one colour, or a pattern of two.

#include "platform/win/BaseTypes.h"

#include <array>

struct CViolationBackground {
    COLORREF first = 0;
    COLORREF second = 0;
    bool pattern = false;

    bool operator==(const CViolationBackground&) const = default;
};

CViolationBackground GetViolationBackground(const std::array<int, 5>& flags);
