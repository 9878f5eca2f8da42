#pragma once

#include "platform/win/BaseTypes.h"

// The properties and phrases of the mapping's rows that have no schema row of their own, shared by
// the catalogue and the fields' descriptions.

inline constexpr int kImpPropNewProperty = 298;
inline constexpr int kImpPropCellFirstResource = 94;  // plus the resource's kind
inline constexpr int kImpPropCellLastResource = 99;
inline constexpr UINT kImpPhraseCell = 3881;
inline constexpr UINT kImpPhraseBlockedCell = 2695;
inline constexpr UINT kImpPhraseNewProperty = 6184;
inline constexpr UINT kImpPhrasePeriods = 2503;
inline constexpr UINT kImpPhraseTime = 5244;
