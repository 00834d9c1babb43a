/*
 * Splits, joins, formats and parses strings for scripts, and registers those functions with the
 * script engine. The splitting and parsing functions charge work by the length of their input,
 * while those that make text ask for memory first and return an empty string, or no array, when it
 * is refused. The formatters share one path: option letters become a printf format, the text is
 * measured, then written. The integer parsers share one digit loop. The only state kept between
 * calls is the locale used to read floats.
 */
#include "Zolva/Scripting/AngelScriptEngine/ScriptStringFunctions.h"

#include "Zolva/Core/Serialization/Encoding/HexText.h"
#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptString.h"
#include "Zolva/Scripting/AngelScriptEngine/ScriptValueAlignment.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <locale.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

ZOLVA_SCRIPT_VALUE_FUNCTIONS_BEGIN

namespace Zolva {
namespace AngelScriptEngine {

using namespace AngelScript;

namespace {

typedef std::string S;

// The string comes last because the method is registered with asCALL_CDECL_OBJLAST. The same
// search runs twice, first to count and then to fill. Matches do not overlap and every gap yields
// a piece: "a,b," split at "," gives "a", "b" and "", and an empty text gives one empty piece.
CScriptArray* Split(const S& delimiter, const S& self)
{
    asIScriptContext* context = asGetActiveContext();
    if (!context)
        return nullptr;
    // An empty delimiter would match without moving start forward, and the loops below would never
    // end.
    if (delimiter.empty())
    {
        context->SetException("split: the delimiter is empty");
        return nullptr;
    }
    CASRunBudget::ChargeWork(self.size());
    // The pieces, counted first: their number and the bytes they will hold.
    std::size_t pieces = 1;
    std::size_t bytes = 0;
    std::size_t start = 0;
    for (;;)
    {
        // memmem takes explicit lengths, so zero bytes in either string are ordinary characters.
        // When the text ends in a delimiter, start equals the size here, nothing is found and the
        // last piece is empty.
        const void* found = memmem(self.data() + start, self.size() - start, delimiter.data(), delimiter.size());
        const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - self.data())
                                      : self.size();
        bytes += CASScriptString::NewTextBytes(end - start);
        if (!found)
            break;
        ++pieces;
        start = end + delimiter.size();
    }
    // The bytes of all pieces are charged at once, since the assign calls below do no accounting
    // of their own. The count is tested first so that the cast to asUINT cannot truncate it.
    if (pieces > std::numeric_limits<asUINT>::max() || !CASRunBudget::ChargeMemory(bytes))
        return nullptr;
    asITypeInfo* type = context->GetEngine()->GetTypeInfoByDecl("array<string>");
    CScriptArray* array = type ? CScriptArray::Create(type, static_cast<asUINT>(pieces)) : nullptr;
    // The fill below indexes up to pieces, so an array of another size must not reach it. Nothing
    // has been stored on this path, so the charge for the text is given back.
    if (!array || array->GetSize() != pieces)
    {
        // The array has raised "Out of memory".
        if (array)
            array->Release();
        CASRunBudget::CreditMemory(bytes);
        return nullptr;
    }
    start = 0;
    for (asUINT i = 0; i < pieces; ++i)
    {
        const void* found = memmem(self.data() + start, self.size() - start, delimiter.data(), delimiter.size());
        const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - self.data())
                                      : self.size();
        static_cast<S*>(array->At(i))->assign(self, start, end - start);
        start = end + delimiter.size();
    }
    return array;
}

S Join(const CScriptArray& array, const S& delimiter)
{
    S result;
    const asUINT count = array.GetSize();
    std::size_t length = 0;
    for (asUINT i = 0; i < count; ++i)
        length += static_cast<const S*>(array.At(i))->size();
    // Without elements, count - 1 would wrap around, and a single element needs no delimiter.
    // Three one-letter strings joined with ", " need 3 + 2 * 2 = 7 bytes.
    if (count > 1)
    {
        // Every term is bounded by the run's memory; only the delimiters can add up past what size_t holds.
        const std::size_t delimiters = count - 1;
        // Dividing keeps the test itself from overflowing. A total that does not fit becomes the
        // largest size_t, which is left to Reserve to refuse.
        if (!delimiter.empty() && delimiters > (std::numeric_limits<std::size_t>::max() - length) / delimiter.size())
            length = std::numeric_limits<std::size_t>::max();
        else
            length += delimiters * delimiter.size();
    }
    if (!CASScriptString::Reserve(result, length))
        return result;
    for (asUINT i = 0; i < count; ++i)
    {
        if (i > 0)
            result += delimiter;
        result += *static_cast<const S*>(array.At(i));
    }
    return result;
}

// The printf format "%<flags>*<length><conversion>" (or with ".*" for a precision) from the options.
S MakeFormat(const S& options, const char* size, const char* conversion)
{
    // Only these fixed flags enter the format, never the option text itself, so a stray "%" in the
    // options has no effect. Options "l+" with "*ll" and "d" give "%-+*lld".
    S format = "%";
    if (options.find('l') != S::npos)
        format += '-';
    if (options.find('+') != S::npos)
        format += '+';
    if (options.find(' ') != S::npos)
        format += ' ';
    if (options.find('0') != S::npos)
        format += '0';
    format += size;
    format += conversion;
    return format;
}

// Formats with snprintf into a new string, counting up to estimate bytes while the text is measured; an empty
// text (with "Out of memory" raised) when the run's memory refuses it.
template <class... T> S Format(std::size_t estimate, const S& format, T... values)
{
    S result;
    if (!CASRunBudget::ChargeMemory(estimate))
        return result;
    // This first call writes nothing and only returns the length. The estimate is held just while
    // it runs and credited before Reserve, so the text is not counted twice.
    const int length = std::snprintf(nullptr, 0, format.c_str(), values...);
    CASRunBudget::CreditMemory(estimate);
    if (length <= 0 || !CASScriptString::Reserve(result, static_cast<std::size_t>(length)))
        return result;
    result.resize(static_cast<std::size_t>(length));
    // snprintf also writes a terminating zero, hence the + 1; it lands on the terminator the
    // string already has.
    std::snprintf(&result[0], result.size() + 1, format.c_str(), values...);
    return result;
}

// A width or precision that printf takes as an int; larger ones are refused as the memory they would need.
bool FitsPrintf(asUINT value)
{
    // The callers cast these values to int. Unchecked, 4294967295 would become -1, which printf
    // takes as left alignment with width 1, or as no precision at all. The limit also keeps the
    // sums in the estimates from overflowing.
    if (value <= static_cast<asUINT>(INT_MAX / 4))
        return true;
    CASRunBudget::ChargeMemory(std::numeric_limits<std::size_t>::max());
    return false;
}

// A value of 42 with options "0" and width 5 uses "%0*lld" and gives "00042". 'h' wins over 'H'
// when both are present, and in hexadecimal a negative value shows its two's complement bits, so
// -1 prints as sixteen f's.
S FormatInt(asINT64 value, const S& options, asUINT width)
{
    if (!FitsPrintf(width))
        return S();
    const char* conversion = options.find('h') != S::npos ? "x" : (options.find('H') != S::npos ? "X" : "d");
    return Format(std::size_t(width) + 32, MakeFormat(options, "*ll", conversion), static_cast<int>(width),
                  static_cast<long long>(value));
}

S FormatUInt(asQWORD value, const S& options, asUINT width)
{
    if (!FitsPrintf(width))
        return S();
    const char* conversion = options.find('h') != S::npos ? "x" : (options.find('H') != S::npos ? "X" : "u");
    return Format(std::size_t(width) + 32, MakeFormat(options, "*ll", conversion), static_cast<int>(width),
                  static_cast<unsigned long long>(value));
}

// With the default precision of 0 no decimals are printed: 3.7 gives "4".
S FormatFloat(double value, const S& options, asUINT width, asUINT precision)
{
    if (!FitsPrintf(width) || !FitsPrintf(precision))
        return S();
    const char* conversion = options.find('e') != S::npos ? "e" : (options.find('E') != S::npos ? "E" : "f");
    // Up to 309 digits before the point, the precision after it, and printf's own work space for as much.
    const std::size_t estimate = 2 * (std::size_t(width) + std::size_t(precision) + 320);
    return Format(estimate, MakeFormat(options, "*.*", conversion), static_cast<int>(width),
                  static_cast<int>(precision), value);
}

// The digits of base 10 or 16 from the start of text (wrapping modulo 2^64); byteCount gets how many characters
// were read (with the sign).
asQWORD ParseDigits(const S& text, asUINT base, bool signedValue, asUINT* byteCount)
{
    if (base != 10 && base != 16)
    {
        if (byteCount)
            *byteCount = 0;
        return 0;
    }
    CASRunBudget::ChargeWork(text.size());
    std::size_t i = 0;
    bool negative = false;
    // A sign counts as read even when no digit follows, so "-" alone gives 0 with a count of 1. In
    // unsigned parsing a sign stops the loop at once, with a count of 0.
    if (signedValue && i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    asQWORD value = 0;
    for (; i < text.size(); ++i)
    {
        const int digit = Serialization::HexDigitValue(text[i]);
        // The lookup also accepts hexadecimal letters, so base 10 has to reject them here: "12a"
        // gives 12 with a count of 2 in base 10, and 298 with a count of 3 in base 16.
        if (digit < 0 || digit >= static_cast<int>(base))
            break;
        value = value * base + static_cast<asQWORD>(digit);
    }
    if (byteCount)
        *byteCount = static_cast<asUINT>(i);
    // Negating as unsigned is defined for every value; "-5" becomes 2^64 - 5, which the cast in
    // ParseInt turns into -5.
    return negative ? 0 - value : value;
}

asINT64 ParseInt(const S& text, asUINT base, asUINT* byteCount)
{
    return static_cast<asINT64>(ParseDigits(text, base, true, byteCount));
}

asQWORD ParseUInt(const S& text, asUINT base, asUINT* byteCount)
{
    return ParseDigits(text, base, false, byteCount);
}

double ParseFloat(const S& text, asUINT* byteCount)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    CASRunBudget::ChargeWork(text.size());
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, cLocale);
    // When no number is found, strtod_l leaves end at the start, so value and count are both 0. A
    // zero byte inside the text ends the reading.
    if (byteCount)
        *byteCount = static_cast<asUINT>(end - text.c_str());
    return value;
}

} // namespace

// The default arguments exist only in these declarations, and asFUNCTION passes on no parameter
// types to check. A change to a native signature must therefore be made in its declaration too.
void RegisterScriptStringFunctions(asIScriptEngine* engine)
{
    engine->RegisterGlobalFunction("string formatInt(int64 val, const string &in options = \"\", uint width = 0)",
                                   asFUNCTION(FormatInt), asCALL_CDECL);
    engine->RegisterGlobalFunction("string formatUInt(uint64 val, const string &in options = \"\", uint width = 0)",
                                   asFUNCTION(FormatUInt), asCALL_CDECL);
    engine->RegisterGlobalFunction(
        "string formatFloat(double val, const string &in options = \"\", uint width = 0, uint precision = 0)",
        asFUNCTION(FormatFloat), asCALL_CDECL);
    engine->RegisterGlobalFunction("int64 parseInt(const string &in, uint base = 10, uint &out byteCount = 0)",
                                   asFUNCTION(ParseInt), asCALL_CDECL);
    engine->RegisterGlobalFunction("uint64 parseUInt(const string &in, uint base = 10, uint &out byteCount = 0)",
                                   asFUNCTION(ParseUInt), asCALL_CDECL);
    engine->RegisterGlobalFunction("double parseFloat(const string &in, uint &out byteCount = 0)",
                                   asFUNCTION(ParseFloat), asCALL_CDECL);
    engine->RegisterObjectMethod("string", "array<string>@ split(const string &in) const", asFUNCTION(Split),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterGlobalFunction("string join(const array<string> &in, const string &in)", asFUNCTION(Join),
                                   asCALL_CDECL);
}

} // namespace AngelScriptEngine
} // namespace Zolva

ZOLVA_SCRIPT_VALUE_FUNCTIONS_END
