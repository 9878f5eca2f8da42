#pragma once
// Base64 of the MIME bodies and encoded words: with line breaks, CRLF after every 76 characters and at
// the end; output that does not fit is cut.

#include "publishing/mime/UtilMimeCodeBase.h"

class CUtilMimeCodeBase64 : public CUtilMimeCodeBase {
public:
    explicit CUtilMimeCodeBase64(bool lineBreaks = true) : m_lineBreaks(lineBreaks) {}

    int GetEncodeLength() const override;
    int GetDecodeLength() const override;
    int Encode(char* output, int size) const override;
    int Decode(char* output, int size) override;

    // The codings and the encode bound, shared with the B encoded words.
    static int EncodeBytes(const char* input, int length, char* output, int size, bool lineBreaks);
    static int DecodeBytes(const char* input, int length, char* output, int size);
    static int EncodeBound(int length, bool lineBreaks);

private:
    bool m_lineBreaks = true;
};
