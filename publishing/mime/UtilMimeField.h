#pragma once
// One header field: its name, its decoded value and the charset of the value's encoded words (when
// loaded) or to encode it with (when stored).

#include "platform/mfc/values/String.h"

class CUtilMimeField {
public:
    CUtilMimeField() = default;
    CUtilMimeField(const CStringA& name, const CStringA& value, const CStringA& charset = CStringA());

    const CStringA& GetName() const { return m_name; }
    const CStringA& GetValue() const { return m_value; }
    const CStringA& GetCharset() const { return m_charset; }

    // Parses the field line at buffer, with its folded continuation lines, and returns the bytes up to
    // and after its CRLF; 0 for the empty line that ends a header, or a line not ended by CRLF.
    int Load(const char* buffer, int size);
    // The most that Store writes.
    int GetLength() const;
    // "name: value" with the value encoded and CRLF; 0 when size is too small for the name.
    int Store(char* buffer, int size) const;
    // The value of a parameter after the value's first ";", without its double quotes; false and an
    // empty value when there is none.
    bool GetParameter(const char* attribute, CStringA& value) const;

private:
    CStringA m_name;
    CStringA m_value;
    CStringA m_charset;
};
