#pragma once

namespace Zolva {
namespace Serialization {

// Escaping of text for XML by hand (the XML data object leaves this to its XML library). Texts handed out are
// new[] arrays owned by the caller.

// "&" "<" ">" '"' "'" become "&amp;" "&lt;" "&gt;" "&quot;" "&apos;", bytes below 32 "&#xHH;" (two upper-case
// digits); other bytes are copied. A reference that is already there ("&#x", hexadecimal digits, ";") is
// copied unchanged. A null text gives "".
char* EscapeXmlText(const char* text);

// Replaces the five named entities and the numeric references ("&#xHH…;" and "&#DD…;", value taken modulo 256)
// by their characters; an "&" that starts no known entity stays. A numeric reference with a bad digit or
// without ";" ends the decoding: the result is the text decoded so far. A null text gives "".
char* DecodeXmlEntities(const char* text);

} // namespace Serialization
} // namespace Zolva
