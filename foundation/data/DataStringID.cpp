/*
 * Copies, reads and compares texts that may come from a phrase, a literal, an owner or nested
 * parts. Both readers share Read and differ in the phrase function they pass, which also reaches
 * the parts because each part is read by the same method.
 */
#include "foundation/data/DataStringID.h"

#include "foundation/text/DataPhraseServices.h"

CDataStringID::CDataStringID(const CDataStringID& other)
{
    *this = other;
}

CDataStringID& CDataStringID::operator=(const CDataStringID& other)
{
    if (&other == this)
        return *this;
    m_id = other.m_id;
    m_text = other.m_text;
    m_owner = other.m_owner;
    m_parts = other.m_parts ? std::make_unique<std::vector<CDataStringID>>(*other.m_parts) : nullptr;
    return *this;
}

void CDataStringID::SetText(const CString& text)
{
    // Parts would win over the literal when read, and an id or owner would still count as a
    // source, so all three go.
    m_id = 0;
    m_owner = nullptr;
    m_parts.reset();
    m_text = text;
}

template <class PartText, class PhraseText>
CString CDataStringID::Read(PartText partText, PhraseText phraseText) const
{
    if (HasParts()) {
        CString text;
        for (const CDataStringID& part : *m_parts)
            text += partText(part);
        return text;
    }
    if (!m_text.IsEmpty())
        return m_text;
    if (m_id != 0)
        return phraseText(static_cast<UINT>(m_id));
    return m_owner ? m_owner->GetText() : CString();
}

CString CDataStringID::GetText() const
{
    return Read([](const CDataStringID& part) { return part.GetText(); }, &GetDataPhrase);
}

CString CDataStringID::GetTextDefaultLanguage() const
{
    return Read([](const CDataStringID& part) { return part.GetTextDefaultLanguage(); }, &GetDataProgramPhrase);
}

const wchar_t* CDataStringID::Resolve()
{
    // With an id alone, a second call returns the first text again, since Read prefers m_text;
    // parts are read anew each time. An owner's text is not stored here.
    if (HasParts() || m_id != 0)
        m_text = GetText();
    return m_text;
}

bool CDataStringID::operator==(const CDataStringID& other) const
{
    if (!m_parts && !other.m_parts)
        return m_id == other.m_id && m_text == other.m_text;
    return GetText() == other.GetText();
}

bool CDataStringID::IsEmpty() const
{
    return HasNoSource() && m_text.IsEmpty();
}

bool CDataStringID::HasNoSource() const
{
    return m_id == 0 && !m_parts && !m_owner;
}
