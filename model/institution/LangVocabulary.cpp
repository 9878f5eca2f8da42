/*
 * Keeps a table of phrases and answers property reads and writes from it, a property number being
 * a phrase number plus a fixed offset. Both directions first ask whether the number is an icon
 * item: if so, the pictures of a paired phrase are read or stored, otherwise the text. An entry
 * with an empty text counts as having no wording, so lookups fall back to the language's phrase.
 * Edits pass through undo and then flag the institution as changed, while loading fills the table
 * directly and does neither.
 */
#include "model/institution/LangVocabulary.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/UtilString.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjProperty.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolServices.h"
#include "model/seams/ObjUndoJournal.h"
#include "vocabulary/LangPhrase.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kVocabularyPropertyOffset = 297;
constexpr UINT kVocabularyNamePhrase = 5206;

// The items that stand for the icons of the terms, months, weeks, days, periods and the six resource
// kinds, and of the activities.
constexpr std::array<UINT, 12> kVocabularyIconItems = {5478, 5923, 5477, 3844, 3845, 3846,
                                                       3847, 3849, 3850, 3851, 3852, 3853};

}  // namespace

CLangVocabulary::CLangVocabulary() : CObj(kKindVocabulary)
{
    m_strId = L"vocabulary";
}

// Phrase 5206 becomes property 5503, and PhraseOfProperty takes 5503 back to 5206. The two must
// stay exact inverses, since reads and writes both start from the property number.
int CLangVocabulary::PropertyOfPhrase(UINT phraseId)
{
    return static_cast<int>(phraseId) + kVocabularyPropertyOffset;
}

UINT CLangVocabulary::PhraseOfProperty(int propId)
{
    return static_cast<UINT>(propId - kVocabularyPropertyOffset);
}

// Property 5775 is phrase 5478, which is in the icon list, so its partner from the pair table is
// returned. Phrase 5206 is not in the list and gives 0, which callers take as "handle this as
// text".
UINT CLangVocabulary::IconPhraseOf(UINT phraseId)
{
    return std::ranges::find(kVocabularyIconItems, phraseId) != kVocabularyIconItems.end() ? LookupPairTable(phraseId)
                                                                                            : 0;
}

void CLangVocabulary::RemoveAll()
{
    // The listed marks go as well, so loading, which starts here, drops them and they have to be
    // set again afterwards.
    m_phrases.RemoveAll();
    m_listed.clear();
}

bool CLangVocabulary::IsListed(const CDataStringID& text) const
{
    // A text with parts is judged by its parts alone, at any depth, and its own phrase number is
    // not looked at. The count is tested first because a loop over no parts would otherwise answer
    // true.
    if (text.GetPartCount() > 0) {
        for (int i = 0; i < text.GetPartCount(); ++i) {
            if (!IsListed(text.GetPart(i)))
                return false;
        }
        return true;
    }
    return text.GetPhraseId() > 0 && m_listed.contains(static_cast<UINT>(text.GetPhraseId()));
}

bool CLangVocabulary::HasOwnText(UINT phraseId) const
{
    const CLangPhrase* own = m_phrases.Find(phraseId);
    // An entry may exist only for its icon, or have had its text emptied, so finding it is not
    // enough.
    return own != nullptr && !own->GetText(-1).IsEmpty();
}

CString CLangVocabulary::GetPhraseText(UINT phraseId) const
{
    // Find is dereferenced without a test because HasOwnText has just proved that the entry
    // exists.
    return HasOwnText(phraseId) ? m_phrases.Find(phraseId)->GetText(-1) : GetLanguagePhrase(phraseId);
}

CObjProperty& CLangVocabulary::GetPropertyValue(CObjProperty& out, int propId)
{
    CString text;
    if (const UINT iconPhrase = IconPhraseOf(PhraseOfProperty(propId))) {
        // A missing phrase answers as an empty one would, without adding it.
        const CLangPhrase* own = m_phrases.Find(iconPhrase);
        text = own != nullptr ? own->GetDefaultVariant().ImagesToText() : CString();
    } else {
        text = GetPhrase(PhraseOfProperty(propId));
    }
    out = CObjProperty(propId, CObjPropertyValue(text));
    return out;
}

void CLangVocabulary::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    CObjProperty current;
    // The comparison uses the value as shown, which may come from the language. Storing a text
    // equal to it therefore adds no entry.
    if (GetPropertyValue(current, propId).IsEqual(value))
        return;
    // Recorded before the table changes, so that undo can still take the old value.
    if (CObjUndoJournal* undo = GetCurrentUndo())
        undo->RecordObject(*this, propId);
    const CString text = value.Format(g_DefaultTextFormat);
    const UINT phraseId = PhraseOfProperty(propId);
    if (const UINT iconPhrase = IconPhraseOf(phraseId))
        m_phrases.FindOrAdd(iconPhrase).GetDefaultVariant().SetImagesFromText(text);
    else
        m_phrases.FindOrAdd(phraseId).SetText(text);
    OnPropertyChanged(propId);
}

void CLangVocabulary::OnPropertyChanged(int)
{
    // NeedsSave of the institution reads this flag. Without a current institution the change goes
    // unflagged.
    if (CObjSchool* school = CObjSchoolServices::GetCurrentRoot())
        school->m_vocabularyModified = true;
}

void CLangVocabulary::ReadXml(CDataContainerFile& container)
{
    RemoveAll();
    const CDataMemoryXml part = container.ReadXml(L"vocabulary");
    const CDataXml::xml_node root = part.GetRootElement();
    for (unsigned i = 0; i < root.child_count(); ++i) {
        const CDataXml::xml_node node = root.child_at(i);
        const CDataXml::xml_attribute id = node.find_attribute(L"id");
        // If an id occurs twice, the later element overwrites the text, but an earlier icon stays
        // unless the later element has its own.
        CLangPhrase& phrase = m_phrases.FindOrAdd(static_cast<UINT>(id.value_as_long()));
        phrase.SetText(node.child_at(0).value_or_empty());
        const CDataXml::xml_attribute icon = node.find_attribute(L"icon");
        if (icon.value_or_null() != nullptr)
            phrase.GetDefaultVariant().SetImagesFromText(icon.value_or_null());
    }
    // Taken after the loop, when the table already holds the phrases just read.
    m_strName = GetPhrase(kVocabularyNamePhrase);
}

void CLangVocabulary::WriteXml(CDataContainerFile& container) const
{
    // By id, so that the same vocabulary always writes the same part.
    std::vector<const CLangPhrase*> phrases;
    m_phrases.ForEach([&phrases](const CLangPhrase& phrase) { phrases.push_back(&phrase); });
    std::ranges::sort(phrases, {}, &CLangPhrase::GetId);
    CDataMemoryXml part;
    CDataXml::xml_node root = part.CreateRoot(L"vocabulary");
    for (const CLangPhrase* each : phrases) {
        const CLangPhrase& phrase = *each;
        const CString text = phrase.GetText(-1);
        const bool hasIcon = !phrase.GetDefaultVariant().GetImages().empty();
        // Emptied entries stay in the table but are dropped here. A phrase with only an icon is
        // still written, with an empty text node, and reads back as having no wording of its own.
        if (text.IsEmpty() && !hasIcon)
            continue;
        CDataXml::xml_node element = root.append_child(CDataXml::node_element);
        element.set_name(L"phrase");
        element.append_attribute(L"id", IntToString(static_cast<int>(phrase.GetId())));
        element.append_child(CDataXml::node_text).set_value(text);
        if (hasIcon)
            element.append_attribute(L"icon", phrase.GetDefaultVariant().ImagesToText());
    }
    container.WriteXml(part, L"");
}
