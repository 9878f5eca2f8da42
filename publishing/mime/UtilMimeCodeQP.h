#pragma once
// Quoted-printable: in text mode line ends stay and a lone full stop on a line is encoded, in binary
// mode every control byte is; lines are broken softly after their last blank to stay within 76
// characters.

#include "publishing/mime/UtilMimeCodeBase.h"

class CUtilMimeCodeQP : public CUtilMimeCodeBase {
public:
    explicit CUtilMimeCodeQP(bool binary = false) : m_binary(binary) {}

    int GetEncodeLength() const override;
    int Encode(char* output, int size) const override;
    int Decode(char* output, int size) override;

    // The decoding, shared with the Q encoded words.
    static int DecodeBytes(const char* input, int length, char* output, int size);
    // The encode bound of length input bytes.
    static int EncodeBound(const char* input, int length);

private:
    bool IsLoneFullStop(int index) const;

    bool m_binary = false;
};
