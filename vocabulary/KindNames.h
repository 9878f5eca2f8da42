#pragma once
// The names of the object kinds: singular, plural, the wording for all objects of a kind, the short
// key, the icon and the order in which kinds are listed, with captions that carry a count. The tables
// hold phrase ids, never texts, so every name follows the UI language, the institution's orientation
// and its own vocabulary at the moment it is asked for. Any kind value is accepted; a kind without a
// name gives empty results.

#include "foundation/data/DataStringID.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "vocabulary/GrfxImage.h"

CDataStringID GetKindNamePhrase(int kind);
CDataStringID GetKindPluralPhrase(int kind);
CDataStringID GetKindAllPhrase(int kind);
CString GetKindName(int kind);
CString GetKindPluralName(int kind);
CString GetKindAllName(int kind);
// The short key from which the keys of per-kind properties are built ("T" for teachers).
CString GetKindLetter(int kind);
CGrfxImage GetKindImage(int kind, int sizeClass);

// The kind whose name phrase the id is; -1 for any other id (the institution, the vocabulary and the
// property are not mapped back).
int GetKindFromPhrase(UINT phraseId);
// The kind whose plural the text is, trimmed and compared without case, in the current wording or in
// English; -1 when it is none.
int GetKindFromPluralName(const CString& text);
int GetKindFromEnglishPluralName(const CString& text);
// For teacher to subject (0 to 5), the position in which the kinds are listed, as phrases 230 to 235
// hold it; any other value unchanged.
int GetKindOrder(int value);
// The phrase whose value switches the feature, or the object kind named by the phrase, on or off for an
// institution; 0 for none.
UINT GetKindSwitchPhrase(UINT phraseId);

// The kind's name for the count, singular for exactly one, with the count in parentheses.
CString FormatKindCount(int count, int kind, bool brief, const CString& suffix, const CString& unit);
// The name with a count in parentheses after the suffix, and the unit after the count; an old count at
// the end of the name is replaced. Brief leaves out a count below 2.
CString FormatNameCount(int count, const CString& name, bool brief, const CString& suffix, const CString& unit);
CString FormatKindPluralCount(int count, int kind, bool brief);
// Brief leaves out a count of 0 or less.
CString FormatPluralCount(int count, const CString& name, bool brief);
