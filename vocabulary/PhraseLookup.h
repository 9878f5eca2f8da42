#pragma once
// Every text, icon and list that the program shows, asked for by its phrase id (command and control
// ids are phrase ids too). The institution of the calling thread's document answers first, with its
// own wording, for the current orientation; then the UI language's phrase table. An id that no
// vocabulary defines gives the empty text, the number 0, the empty list or the empty image, and the
// tables stay as they are: lookups only read, so any number of threads may look up at once.
//
// An orientation argument is an index into the orientation table, -1 meaning the calling thread's
// current orientation; only -1 lets the institution's wording in.

#include "foundation/data/DataObjStrs.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "vocabulary/GrfxImage.h"

// The UI font size in percent, 100 until start-up reads it from the profile ("Options", "FontSize").
extern int g_nFontSizePercent;

// The UI language's list of font faces, and its UI font size in percent.
inline constexpr UINT kPhraseUiFontFaces = 258;
inline constexpr UINT kPhraseUiFontSize = 264;

// Phrase 0 is always empty; 2675 is always the timetable file extension ".plorx8"; 264 is the UI font
// size in percent.
CString GetPhrase(UINT id, int orientation = -1);
// The phrase's text read as a decimal number (leading blanks and a sign allowed); 0 when it does not
// begin with one.
int GetPhraseInt(UINT id, int orientation = -1);
// The phrase this edition shows in place of the id.
UINT RemapPhraseForEdition(UINT id);
// The phrase's text split at the list separators; the institution's list when it has any entry. The
// list stays valid until the language is loaded again; an unknown id gives one shared empty list.
const CDataObjStrs* GetPhraseList(UINT id, int orientation = -1);
// The UI language's text alone: no edition remap, no institution.
CString GetLanguagePhrase(UINT id, int orientation = -1);
// The English wording, whatever the UI language, for texts that are stored or exchanged.
CString GetProgramPhrase(UINT id, int orientation = -1);
// The institution's icon when it has one, else the UI language's, in the caller's size class.
CGrfxImage GetPhraseImage(UINT id, int sizeClass);
// "[" + the lower-cased UI language text + "]": the field names of title and file-name templates.
CString GetPhraseInBrackets(UINT id);

// The twelve icon items of an institution's vocabulary (keys) and the kind-name phrases whose icons
// they hold (values); 0 for what the table does not hold.
UINT LookupPairTable(UINT key);
UINT LookupPairTableKey(UINT value);
