#pragma once

namespace Zolva {
namespace Serialization {

// Byte blocks as hexadecimal text, two digits per byte. Texts handed out are new[] arrays owned by the caller.

// A new zero-terminated text of upper-case digits ("0123456789ABCDEF"); a null block gives "".
char* EncodeHex(const void* bytes, unsigned count);
// 2 characters per byte.
unsigned GetEncodedHexSize(unsigned count);

// Decodes `length` characters (pairs of digits of either case) into a caller buffer of at least
// GetDecodedHexSize bytes and returns the byte count; 0, writing nothing, for a null argument, a zero or odd
// length or a character that is not a hexadecimal digit.
unsigned DecodeHex(void* buffer, const char* text, unsigned length);
// length / 2; 0 for a null text or a zero or odd length.
unsigned GetDecodedHexSize(const char* text, unsigned length);

// The value of one hexadecimal digit of either case (0 to 15), or -1 for any other character.
int HexDigitValue(char c);

} // namespace Serialization
} // namespace Zolva
