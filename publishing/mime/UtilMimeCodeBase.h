#pragma once
// The MIME coders' base: a view of bytes to code in one direction. The caller sets the input, sizes
// its output by GetOutputLength and calls Encode or Decode, which never write more than the size they
// are given. The base copies.

class CUtilMimeCodeBase {
public:
    virtual ~CUtilMimeCodeBase() = default;

    // The bytes are the caller's and must outlive the coding.
    void SetInput(const char* input, int length, bool encode);
    int GetOutputLength() const { return m_encode ? GetEncodeLength() : GetDecodeLength(); }

    // Upper bounds of what Encode and Decode write.
    virtual int GetEncodeLength() const;
    virtual int GetDecodeLength() const;
    // The bytes written.
    virtual int Encode(char* output, int size) const;
    virtual int Decode(char* output, int size);

protected:
    const char* m_input = nullptr;
    int m_inputLength = 0;
    bool m_encode = true;
};

// A bound computed in 64 bits, cut to what an int holds.
int ClampedLength(long long length);
