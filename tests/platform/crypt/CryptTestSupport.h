#pragma once
// What the tests of the crypt layer share: its OpenSSL library, and bytes written as hexadecimal
// digits, as the RFCs give their test vectors.

#include "platform/crypt/CryptLibrary.h"
#include "platform/win/BaseTypes.h"
#include "tests/support/ByteText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

inline std::vector<BYTE> FromHex(std::string_view digits)
{
    const auto value = [](char digit) {
        return static_cast<BYTE>(digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10);
    };
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(value(digits[i]) << 4 | value(digits[i + 1])));
    return bytes;
}

inline std::string ToHex(const BYTE* bytes, size_t count)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    for (size_t i = 0; i < count; ++i) {
        digits += kDigits[bytes[i] >> 4];
        digits += kDigits[bytes[i] & 15];
    }
    return digits;
}

inline const CryptLibrary& Library()
{
    const CryptLibrary* library = CryptLibrary::Get();
    EXPECT_NE(library, nullptr) << "OpenSSL lacks its default or legacy provider";
    return *library;
}
