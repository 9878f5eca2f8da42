#pragma once
// An output buffer of the coders that keeps within its size, dropping what does not fit.

#include "platform/mfc/values/String.h"

#include <string_view>

class CMimeBoundedOutput {
public:
    CMimeBoundedOutput(char* output, int size) : m_output(output), m_size(size) {}

    void Put(char ch)
    {
        if (m_written < m_size)
            m_output[m_written++] = ch;
    }
    void Put(std::string_view text)
    {
        for (const char ch : text)
            Put(ch);
    }
    void Put(const char* text) { Put(std::string_view(text)); }
    void Put(const CStringA& text) { Put(std::string_view(text, text.GetLength())); }

    // For a coder that writes within Room() at End() itself.
    char* End() const { return m_output + m_written; }
    int Room() const { return m_size - m_written; }
    void Advance(int count) { m_written += count; }
    int Written() const { return m_written; }

private:
    char* m_output;
    int m_size;
    int m_written = 0;
};
