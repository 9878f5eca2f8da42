/*
 * Answers phrase lookups by trying several sources in turn. The general text lookup settles the
 * fixed ids, remaps the id for the edition, asks the institution's table that the thread context
 * supplies, and falls back on the program's table. The other lookups follow parts of that path:
 * icons take all of it but the fixed ids, lists leave out the remap, and the UI language and
 * English lookups leave out the institution.
 */
#include "vocabulary/PhraseLookup.h"

#include "foundation/text/LeadingNumber.h"
#include "vocabulary/LangPhrases.h"
#include "vocabulary/LangThreadContext.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <iterator>

int g_nFontSizePercent = 100;

namespace {

constexpr UINT kFileExtensionPhrase = 2675;

struct PhrasePair {
    UINT key;
    UINT value;
};

// Keys and values are each unique, so the table can be read both ways: 5478 gives 3886, and 3886
// gives 5478.
constexpr PhrasePair kPairTable[] = {
    {5478, 3886}, {5923, 5337}, {5477, 3671}, {3844, 3615}, {3845, 3616}, {3846, 2576},
    {3847, 2575}, {3849, 3441}, {3850, 2577}, {3851, 2581}, {3852, 3843}, {3853, 3842},
};

const CLangPhrases* InstitutionPhrases()
{
    const CLangThreadContext* context = GetLangThreadContext();
    return context ? context->GetInstitutionPhrases() : nullptr;
}

const CLangPhrase* ProgramPhrase(UINT id)
{
    return g_programLanguage.GetPhrases().Find(id);
}

// The institution's phrase, for the current orientation only.
const CLangPhrase* InstitutionPhrase(UINT id, int orientation)
{
    const CLangPhrases* institution = orientation == -1 ? InstitutionPhrases() : nullptr;
    return institution ? institution->Find(id) : nullptr;
}

CString FontSizeText()
{
    CString text;
    text.Format(L"%d", g_nFontSizePercent);
    return text;
}

}  // namespace

CString GetPhrase(UINT id, int orientation)
{
    // These ids are settled before the remap and the tables, so no vocabulary can change them.
    switch (id) {
    case 0: return CString();
    case kFileExtensionPhrase: return L".plorx8";
    case kPhraseUiFontSize: return FontSizeText();
    default: break;
    }
    id = RemapPhraseForEdition(id);
    if (const CLangPhrase* own = InstitutionPhrase(id, orientation)) {
        CString text = own->GetText(-1);
        // An institution's phrase with an empty text counts as not set, and the program's wording
        // shows instead.
        if (!text.IsEmpty())
            return text;
    }
    const CLangPhrase* phrase = ProgramPhrase(id);
    return phrase ? phrase->GetText(orientation) : CString();
}

int GetPhraseInt(UINT id, int orientation)
{
    return id == kPhraseUiFontSize ? g_nFontSizePercent : ReadLeadingInt(GetPhrase(id, orientation));
}

// Remaps one step only. The case of 3576 calls the general lookup, which comes back here with
// 6206; that id falls to the default, so the recursion ends. Only the exact text "0" keeps 3576;
// an empty or any other text gives 3432.
UINT RemapPhraseForEdition(UINT id)
{
    switch (id) {
    case 128: return 130;
    case 3436: return 5483;
    // The planning mode shows as interactive unless the institution switches automatic mode off.
    case 3576: return GetPhrase(6206, -1) == L"0" ? 3576 : 3432;
    default: return id;
    }
}

const CDataObjStrs* GetPhraseList(UINT id, int orientation)
{
    // Static, so that the pointer handed out for an unknown id outlives the call.
    static const CDataObjStrs empty;
    if (const CLangPhrase* own = InstitutionPhrase(id, orientation)) {
        const CDataObjStrs* list = own->GetVariant(-1).GetTextList();
        if (!list->IsEmpty())
            return list;
    }
    const CLangPhrase* phrase = ProgramPhrase(id);
    return phrase ? phrase->GetVariant(orientation).GetTextList() : &empty;
}

CString GetLanguagePhrase(UINT id, int orientation)
{
    const CLangPhrase* phrase = ProgramPhrase(id);
    return phrase ? phrase->GetText(orientation) : CString();
}

CString GetProgramPhrase(UINT id, int orientation)
{
    const CLangPhrase* phrase = ProgramPhrase(RemapPhraseForEdition(id));
    return phrase ? phrase->GetEnglishText(orientation) : CString();
}

CGrfxImage GetPhraseImage(UINT id, int sizeClass)
{
    id = RemapPhraseForEdition(id);
    CGrfxImage image;
    if (const CLangPhrase* own = InstitutionPhrase(id, -1))
        image = own->GetImage(-1);
    // An unknown institution phrase and one without an icon both leave the image without a list,
    // which sends the lookup on to the program's phrase.
    if (!image.GetImageList()) {
        if (const CLangPhrase* phrase = ProgramPhrase(id))
            image = phrase->GetImage(-1);
    }
    // Applied after the choice, so it holds for the image of either source and for the empty one.
    image.SetSizeClass(sizeClass);
    return image;
}

CString GetPhraseInBrackets(UINT id)
{
    CString text = GetLanguagePhrase(id, -1);
    return L"[" + text.MakeLower() + L"]";
}

UINT LookupPairTable(UINT key)
{
    const auto* found = std::ranges::find(kPairTable, key, &PhrasePair::key);
    return found == std::end(kPairTable) ? 0 : found->value;
}

UINT LookupPairTableKey(UINT value)
{
    const auto* found = std::ranges::find(kPairTable, value, &PhrasePair::value);
    return found == std::end(kPairTable) ? 0 : found->key;
}
