#pragma once
// The institution's own wording: phrases it words or pictures its own way, and the numbers it reads
// as switches. Each phrase p is the object's property p + 297; twelve of those properties stand for
// the icons of the kind names. It is stored as the container part "vocabulary". The phrase lookup reads
// its table from the document's threads while no one changes it; reads never add an entry.

#include "model/Obj.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/LangPhrases.h"

#include <set>

class CDataContainerFile;
class CDataStringID;

class CLangVocabulary final : public CObj {
public:
    CLangVocabulary();

    // Every phrase and every listed mark goes.
    void RemoveAll();
    const CLangPhrases& GetPhrases() const { return m_phrases; }
    // Whether the vocabulary words the phrase with a text of its own.
    bool HasOwnText(UINT phraseId) const;
    // The vocabulary's own text of the phrase when it has one, else the UI language's.
    CString GetPhraseText(UINT phraseId) const;

    // The phrase is one that the institution's vocabulary tree shows.
    void MarkListed(UINT phraseId) { m_listed.insert(phraseId); }
    // For a phrase, whether it is marked listed; for a text of parts, whether there is a part and every
    // part is listed; false for any other text.
    bool IsListed(const CDataStringID& text) const;

    // The text the program shows for the phrase, or the icon text of an icon item.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    // An equal value changes nothing; otherwise undo records the vocabulary, the text or icon is
    // stored and the institution learns that its vocabulary changed.
    void SetPropertyValue(CObjProperty value) override;
    void OnPropertyChanged(int propId) override;

    // Replaces every phrase by those of the part; a missing part leaves none. The vocabulary is its
    // own part, never an element of another.
    using CObj::ReadXml;
    using CObj::WriteXml;
    void ReadXml(CDataContainerFile& container);
    // Only phrases with a text or an icon are written.
    void WriteXml(CDataContainerFile& container) const;

    // The property of a phrase, and back.
    static int PropertyOfPhrase(UINT phraseId);
    static UINT PhraseOfProperty(int propId);

private:
    // The kind-name phrase whose icon an icon item stands for; 0 for any other phrase.
    static UINT IconPhraseOf(UINT phraseId);

    CLangPhrases m_phrases;
    // Kept beside the phrases, so that marking one adds no entry to the table that other threads read.
    std::set<UINT> m_listed;
};
