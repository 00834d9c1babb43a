#pragma once

namespace Zolva {
namespace Serialization {

// Standard Base64 ("A-Z", "a-z", "0-9", "+", "/", "=" padding, no line breaks): the form of byte blocks in XML
// data objects. Texts and blocks handed out are new[] arrays owned by the caller (delete[]).

// A new zero-terminated text of 4 * ceil(count / 3) characters; an empty (or null) block gives "".
char* EncodeBase64(const void* bytes, unsigned count);

// True when the first `length` characters are a well-formed Base64 text: a multiple of 4 characters from the
// alphabet, with "=" only as the last one or two characters. The empty text is well-formed.
bool IsValidBase64(const char* text, unsigned length);

// 3 bytes per 4-character group, less 1 or 2 for a last group ending in "=" or "=="; 0 for a null text or a
// length that is 0 or not a multiple of 4. The characters themselves are not checked.
unsigned GetDecodedBase64Size(const char* text, unsigned length);

// Decodes a zero-terminated text into a new array. A null or malformed text gives null and a size of 0; the
// empty text gives a new empty array and a size of 0.
unsigned char* DecodeBase64(const char* text, unsigned& size);

// Decodes a zero-terminated text into a caller buffer of at least GetDecodedBase64Size bytes and returns the
// decoded size; a null or malformed text writes nothing and gives 0.
unsigned DecodeBase64(void* buffer, const char* text);

} // namespace Serialization
} // namespace Zolva
