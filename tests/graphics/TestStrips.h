#pragma once
// The icon strips of tests/data/graphics, registered once as program resources. Each square of a
// strip is filled with a colour of its set, column and class, but for a 4-pixel band at its left:
// blue in the first set, transparent in the second. classes1-4 holds three columns of classes 1 to
// 4 with a second set, classes1-4-single the same without one, classes2-4 ten columns of classes 2 to
// 4 with a second set.

#include "platform/win/BaseTypes.h"

inline constexpr wchar_t kStrip14[] = L"Icons\\Strip14.png";        // classes1-4
inline constexpr wchar_t kSingle14[] = L"Icons\\Single14.png";      // classes1-4-single
inline constexpr wchar_t kStrip24[] = L"Icons\\Strip24.png";        // classes2-4
inline constexpr wchar_t kDamaged[] = L"Icons\\Damaged.png";        // a PNG cut short
inline constexpr wchar_t kTypeNameStrip[] = L"PNG:strip14.png";     // classes1-4
inline constexpr wchar_t kModuleStrip[] = L"icons.dll:STRIP:SINGLE";  // classes1-4-single

// The colour of a square of the first set (secondSet false) or the second.
COLORREF StripColor(bool secondSet, int column, int sizeClass);
inline constexpr COLORREF kStripBand = RGB(0, 0, 255);
inline constexpr COLORREF kNoTint = static_cast<COLORREF>(-1);

void RegisterTestStrips();
