#pragma once
// A UI text held by its source rather than as a finished string: a phrase id, a literal text, an
// object that supplies its own text, or a sequence of such parts joined. The text is produced when it
// is read, so a phrase-id text follows a change of the UI language, of the orientation and of the
// institution's own vocabulary without being rebuilt.
//
// Reading takes the first source that applies: parts (when there is at least one), the literal text,
// the phrase (GetDataPhrase), the owner, else nothing. A literal text set beside an id therefore wins,
// which is how Resolve freezes a phrase-id text. Copies are deep; the owner is only pointed to.

#include "platform/mfc/values/String.h"

#include <concepts>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// An object that supplies the text of the strings that point to it; it must outlive them.
class CDataStringOwner {
public:
    virtual CString GetText() const = 0;

protected:
    ~CDataStringOwner() = default;
};

class CDataStringID {
public:
    CDataStringID() = default;
    // Texts travel as phrase ids, literals and owners alike, so each converts on its own.
    CDataStringID(int id) : m_id(id) {}                                    // NOLINT(google-explicit-constructor)
    CDataStringID(const CDataStringOwner* owner) : m_owner(owner) {}       // NOLINT(google-explicit-constructor)
    CDataStringID(const wchar_t* text) : m_text(text) {}                   // NOLINT(google-explicit-constructor)
    CDataStringID(const CString& text) : m_text(text) {}                   // NOLINT(google-explicit-constructor)
    CDataStringID(CString&& text) : m_text(std::move(text)) {}             // NOLINT(google-explicit-constructor)
    // A string of parts, in order.
    template <class... Parts>
        requires(sizeof...(Parts) >= 2 && (std::convertible_to<Parts, CDataStringID> && ...))
    CDataStringID(const Parts&... parts)  // NOLINT(google-explicit-constructor)
        : m_parts(std::make_unique<std::vector<CDataStringID>>(std::initializer_list<CDataStringID>{parts...}))
    {
    }
    CDataStringID(const CDataStringID& other);
    CDataStringID(CDataStringID&& other) noexcept = default;
    CDataStringID& operator=(const CDataStringID& other);
    CDataStringID& operator=(CDataStringID&& other) noexcept = default;
    virtual ~CDataStringID() = default;

    // Makes it a plain literal string.
    void SetText(const CString& text);
    CString GetText() const;
    // The same, with phrases in English (GetDataProgramPhrase), never the institution's wording.
    CString GetTextDefaultLanguage() const;
    // For a string with a phrase id or parts, keeps the text of now as its literal text; the source
    // stays. The characters live until the string next changes.
    const wchar_t* Resolve();

    // Without parts on either side: equal ids and literal texts (owners are not compared); otherwise
    // equal texts. Case counts.
    bool operator==(const CDataStringID& other) const;
    bool EqualsText(const CString& text) const { return GetText() == text; }
    // No id, no parts (not even an empty list of them), no literal text and no owner.
    bool IsEmpty() const;
    // No id, no parts and no owner: a literal text is no source.
    bool HasNoSource() const;

    int GetPartCount() const { return m_parts ? static_cast<int>(m_parts->size()) : 0; }
    // A part from 0 to GetPartCount() - 1.
    const CDataStringID& GetPart(int index) const { return (*m_parts)[static_cast<size_t>(index)]; }
    // The phrase the string names; 0 for a literal, an owner's text or a string of parts.
    int GetPhraseId() const { return m_id; }

private:
    template <class PartText, class PhraseText>
    CString Read(PartText partText, PhraseText phraseText) const;
    bool HasParts() const { return m_parts && !m_parts->empty(); }

    int m_id = 0;  // 0: no phrase
    CString m_text;
    const CDataStringOwner* m_owner = nullptr;
    std::unique_ptr<std::vector<CDataStringID>> m_parts;
};

// The tip of a property: read exactly as a phrase-id string.
class CDataStringTipID : public CDataStringID {
public:
    explicit CDataStringTipID(int id) : CDataStringID(id) {}
};
