#pragma once
// The one failure of the SMTP client: a numeric code with an English text.

#include <string>

class ECSmtp {
public:
    explicit ECSmtp(int code)
        : m_code(code)
    {
    }

    int GetErrorCode() const { return m_code; }
    std::string GetErrorText() const;

private:
    int m_code;
};
