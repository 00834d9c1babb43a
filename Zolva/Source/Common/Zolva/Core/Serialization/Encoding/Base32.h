#pragma once

namespace Zolva {
namespace Serialization {

// RFC 4648 Base32 ("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567", "=" padding): 8 characters per 5-byte group. Texts handed
// out are new[] arrays owned by the caller.

// A new zero-terminated text; a last group of 1, 2, 3 or 4 bytes ends in 6, 4, 3 or 1 "=". A null block
// gives "".
char* EncodeBase32(const void* bytes, unsigned count);
// 8 characters per started 5-byte group.
unsigned GetEncodedBase32Size(unsigned count);

// Decodes `length` characters (a multiple of 8; letters of either case) into a caller buffer of at least
// GetDecodedBase32Size bytes and returns the byte count after the padding. A null argument, another length, a
// character outside the alphabet or a padding that no group length produces writes nothing and gives 0.
unsigned DecodeBase32(void* buffer, const char* text, unsigned length);
// 5 bytes per 8 characters, padding not deducted; 0 for a null text or a length not a multiple of 8.
unsigned GetDecodedBase32Size(const char* text, unsigned length);

} // namespace Serialization
} // namespace Zolva
