#pragma once
// Small vocabularies registered as built-in ones for the vocabulary tests, under names that no real
// language has. Their phrase ids lie above 900000, apart from those of the kinds vocabulary and the
// phrases that loading itself sets (fonts, kind order, shared icons).

// The base: orientations with nested schools and samples, plain phrases, icons and variants.
inline constexpr wchar_t kAlpha[] = L"Vocabtest Alpha";
// Laid on the base: right to left, fewer variants, new texts and icons, a renamed orientation.
inline constexpr wchar_t kBeta[] = L"Vocabtest Beta";
// Malformed: ends in the middle of an element.
inline constexpr wchar_t kBroken[] = L"Vocabtest Broken";
// Phrases under another root element than the vocabulary's.
inline constexpr wchar_t kNoRoot[] = L"Vocabtest Noroot";
// The kind names with their generic and school wordings, and the days and choice-list phrases.
inline constexpr wchar_t kKinds[] = L"Vocabtest Kinds";

// The strips the fixtures' icons name.
inline constexpr wchar_t kIndividuals[] = L"Icons\\Individuals.png";
inline constexpr wchar_t kTime[] = L"Icons\\Time.png";
inline constexpr wchar_t kBuildings[] = L"Icons\\Buildings.png";
