#pragma once
// The encoded words of header values ("=?charset?B?...?=" and "=?charset?Q?...?="). Decoding learns
// the charset and letter of the first word and drops the white space between two words.

#include "publishing/mime/UtilMimeCodeBase.h"

#include "platform/mfc/values/String.h"

class CUtilMimeEncodedWord : public CUtilMimeCodeBase {
public:
    CUtilMimeEncodedWord() = default;
    // letter is B or Q in either case; without a charset the input is copied.
    CUtilMimeEncodedWord(char letter, const CStringA& charset);

    int GetEncodeLength() const override;
    int Encode(char* output, int size) const override;
    int Decode(char* output, int size) override;

    char GetLetter() const { return m_letter; }
    const CStringA& GetCharset() const { return m_charset; }

private:
    bool IsB() const { return m_letter == 'B' || m_letter == 'b'; }
    int EncodeB(char* output, int size) const;
    int EncodeQ(char* output, int size) const;

    char m_letter = 0;
    CStringA m_charset;
};
