#pragma once
// The coders of header field values: only the tokens with 8-bit bytes become encoded words in the
// coder's charset, and a structured value is folded after each of its separators. Decoding reads the
// encoded words and learns their charset.

#include "publishing/mime/UtilMimeCodeBase.h"

#include "platform/mfc/values/String.h"

class CFieldCodeBase : public CUtilMimeCodeBase {
public:
    int GetEncodeLength() const override;
    int Encode(char* output, int size) const override;
    int Decode(char* output, int size) override;

    void SetCharset(const CStringA& charset) { m_charset = charset; }
    const CStringA& GetCharset() const { return m_charset; }

    // The length of the token at text. state is the byte that closes the quoted part the walk is in,
    // or 0; eightBit counts the token's bytes from 0x80 up.
    static int FindToken(const char* text, int length, int& state, int& eightBit);

protected:
    // Whether the value is folded after this delimiter.
    virtual bool IsFoldingChar(char ch) const;
    // The tokenizer's first state.
    virtual int GetInitialDelimiter() const;

private:
    // Encodes into output, or with a null output adds up the bound of that.
    int Code(char* output, int size) const;

    CStringA m_charset;
};

// An unstructured value, such as a Subject: one token.
class CFieldCodeText : public CFieldCodeBase {
protected:
    int GetInitialDelimiter() const override;
};

// A list of addresses, folded after each comma or colon.
class CFieldCodeAddress : public CFieldCodeBase {
protected:
    bool IsFoldingChar(char ch) const override;
};

// A type with parameters, folded after each semicolon.
class CFieldCodeParameter : public CFieldCodeBase {
protected:
    bool IsFoldingChar(char ch) const override;
};
