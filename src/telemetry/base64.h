#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).

#include <string>
#include <string_view>

/// The Base64 text of a byte string.
std::string EncodeBase64(std::string_view bytes);
