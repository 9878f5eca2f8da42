#pragma once
// Base64 of the standard alphabet for the SMTP client's narrow texts: the log-in exchanges, the encoded
// words of the header and the attachments.

#include <cstddef>
#include <string>
#include <string_view>

// Padded with "=", without line breaks.
std::string EncodeBase64(const void* bytes, size_t length);
std::string EncodeBase64(std::string_view bytes);
// Stops at the first "=" or character outside the alphabet, such as the CR that ends a server's line.
std::string DecodeBase64(std::string_view text);
