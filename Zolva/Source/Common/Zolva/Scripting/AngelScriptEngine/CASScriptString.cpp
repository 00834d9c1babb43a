/*
 * Implements the script type "string" on std::string and counts what scripts spend on it.
 * Operations that lengthen a string ask CASScriptString::Reserve first, which charges work and
 * heap bytes before anything is allocated; Destruct gives the heap bytes back. Operators taking
 * numbers or bools turn the value into text and then use the same paths as string operands.
 * Searches and comparisons charge work in proportion to the text they may read. Register binds all
 * of this to an engine.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASScriptString.h"

#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"
#include "Zolva/Scripting/AngelScriptEngine/CASStringFactory.h"
#include "Zolva/Scripting/AngelScriptEngine/ScriptValueAlignment.h"

#include <angelscript.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <sstream>
#include <vector>

ZOLVA_SCRIPT_VALUE_FUNCTIONS_BEGIN

namespace Zolva {
namespace AngelScriptEngine {

using namespace AngelScript;

namespace {

typedef std::string S;

// What libstdc++ keeps inside the object.
const std::size_t kInlineCapacity = 15;

void RaiseOutOfRange()
{
    if (asIScriptContext* context = asGetActiveContext())
        context->SetException("Out of range");
}

// a + b, or a value past every budget when it overflows.
std::size_t Sum(std::size_t a, std::size_t b)
{
    // The test subtracts because a + b would already have wrapped by the time it could be
    // compared.
    return a > std::numeric_limits<std::size_t>::max() - b ? std::numeric_limits<std::size_t>::max() : a + b;
}

void Construct(S* self)
{
    new (self) S();
}

void CopyConstruct(const S& other, S* self)
{
    // Constructed empty first, so that a refused reservation still leaves a valid string for
    // Destruct.
    new (self) S();
    if (CASScriptString::Reserve(*self, other.size()))
        self->assign(other);
}

void Destruct(S* self)
{
    // The capacity can be read only while the string lives, so the credit comes before the
    // destructor.
    CASRunBudget::CreditMemory(CASScriptString::HeapBytes(*self));
    self->~S();
}

S& Assign(const S& other, S& self)
{
    // Assigning a string to itself costs nothing. When the reservation is refused, the old text
    // stays.
    if (&other != &self && CASScriptString::Reserve(self, other.size()))
        self.assign(other);
    return self;
}

S& AddAssign(const S& other, S& self)
{
    // Once the room is reserved, append makes no allocation of its own that would go uncounted.
    // For s += s both references name one object, so the text is read from the new buffer.
    if (CASScriptString::Reserve(self, Sum(self.size(), other.size())))
        self.append(other);
    return self;
}

bool Equals(const S& self, const S& other)
{
    CASRunBudget::ChargeWork(std::min(self.size(), other.size()));
    // memcmp runs only when the lengths agree, so it stays inside both texts; bytes of value zero
    // compare like others.
    return self.size() == other.size() && std::memcmp(self.data(), other.data(), self.size()) == 0;
}

int Compare(const S& self, const S& other)
{
    CASRunBudget::ChargeWork(std::min(self.size(), other.size()));
    const int result = self.compare(other);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

S Concatenate(const char* a, std::size_t aLength, const char* b, std::size_t bLength)
{
    // One reservation covers both parts. The heap buffer stays with the returned string, and so
    // does its charge until that string is destroyed.
    S result;
    if (CASScriptString::Reserve(result, Sum(aLength, bLength)))
        result.append(a, aLength).append(b, bLength);
    return result;
}

S Add(const S& self, const S& other)
{
    return Concatenate(self.data(), self.size(), other.data(), other.size());
}

asUINT Length(const S& self)
{
    return static_cast<asUINT>(self.size());
}

void Resize(asUINT length, S& self)
{
    // Shrinking keeps the capacity, so there is nothing to credit; growing fills the new places
    // with zero bytes.
    if (CASScriptString::Reserve(self, length))
        self.resize(length);
}

bool IsEmpty(const S& self)
{
    return self.empty();
}

char* CharAt(asUINT index, S& self)
{
    // An index equal to the size is refused as well, although std::string has its terminator
    // there. The null result goes with the exception and must not be read.
    if (index >= self.size())
    {
        RaiseOutOfRange();
        return nullptr;
    }
    return &self[index];
}

// The text of a value as the stream operators write it.
template <class T> S ValueText(T value)
{
    // A fresh stream has the default precision of six digits, so 3.14159265 becomes "3.14159" and
    // 1234567.0 becomes "1.23457e+06".
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

// Chosen over the template for bool, which the stream would write as 1 or 0.
S ValueText(bool value)
{
    return value ? "true" : "false";
}

template <class T> S& AssignValue(T value, S& self)
{
    const S text = ValueText(value);
    return Assign(text, self);
}

template <class T> S& AddAssignValue(T value, S& self)
{
    const S text = ValueText(value);
    return AddAssign(text, self);
}

template <class T> S AddValue(const S& self, T value)
{
    const S text = ValueText(value);
    return Add(self, text);
}

// Serves opAdd_r, where the value stands on the left: 5 + "a" gives "5a".
template <class T> S AddValueReversed(T value, const S& self)
{
    const S text = ValueText(value);
    return Add(text, self);
}

S Substring(asUINT start, int count, const S& self)
{
    S result;
    if (start >= self.size() || count == 0)
        return result;
    const std::size_t available = self.size() - start;
    // A negative count means the rest and is handled before the cast. For "hello" from 1,
    // available is 4: count 3 gives "ell", and count -1 or 9 gives "ello".
    const std::size_t length = count < 0 ? available : std::min(available, static_cast<std::size_t>(count));
    if (CASScriptString::Reserve(result, length))
        result.assign(self, start, length);
    return result;
}

int FindFirst(const S& pattern, asUINT start, const S& self)
{
    // A start equal to the size is still valid: an empty pattern in "abc" is found at 3, but from
    // 4 the answer is -1.
    if (start > self.size())
        return -1;
    if (pattern.empty())
        return static_cast<int>(start);
    CASRunBudget::ChargeWork(Sum(self.size() - start, pattern.size()));
    const void* found = memmem(self.data() + start, self.size() - start, pattern.data(), pattern.size());
    // The position counts from the beginning of the text, not from start.
    return found ? static_cast<int>(static_cast<const char*>(found) - self.data()) : -1;
}

// The characters of a set, as a table.
struct SCharacterSet
{
    explicit SCharacterSet(const S& characters)
    {
        std::memset(contains, 0, sizeof contains);
        // The cast matters where char is signed: byte 0xE9 would otherwise index the table at -23.
        for (const char c : characters)
            contains[static_cast<unsigned char>(c)] = true;
        CASRunBudget::ChargeWork(characters.size());
    }
    bool Has(char c) const { return contains[static_cast<unsigned char>(c)]; }
    bool contains[256];
};

// The first position from start whose character is (or with inSet false, is not) in the set.
int FindFirstIn(const S& characters, asUINT start, const S& self, bool inSet)
{
    // No character is in an empty set, so that search ends here. With inSet false every character
    // qualifies, and the loop below returns start if it lies inside the text.
    if (characters.empty() && inSet)
        return -1;
    const SCharacterSet set(characters);
    CASRunBudget::ChargeWork(self.size());
    for (std::size_t i = start; i < self.size(); ++i)
        if (set.Has(self[i]) == inSet)
            return static_cast<int>(i);
    return -1;
}

int FindFirstOf(const S& characters, asUINT start, const S& self)
{
    return FindFirstIn(characters, start, self, true);
}

int FindFirstNotOf(const S& characters, asUINT start, const S& self)
{
    return FindFirstIn(characters, start, self, false);
}

// The last position at or before start (-1: the end) whose character is (or is not) in the set.
int FindLastIn(const S& characters, int start, const S& self, bool inSet)
{
    if (self.empty() || (characters.empty() && inSet))
        return -1;
    const SCharacterSet set(characters);
    CASRunBudget::ChargeWork(self.size());
    // A start past the end is clamped, so 10 in "abc" begins at 2. A negative one turns into a
    // huge value here and is set to the last position just below.
    std::size_t i = std::min(static_cast<std::size_t>(static_cast<asUINT>(start)), self.size() - 1);
    if (start < 0)
        i = self.size() - 1;
    // The index is unsigned, so a condition such as i >= 0 would never end the loop; zero is
    // tested before each decrement instead.
    for (;; --i)
    {
        if (set.Has(self[i]) == inSet)
            return static_cast<int>(i);
        if (i == 0)
            return -1;
    }
}

int FindLastOf(const S& characters, int start, const S& self)
{
    return FindLastIn(characters, start, self, true);
}

int FindLastNotOf(const S& characters, int start, const S& self)
{
    return FindLastIn(characters, start, self, false);
}

// Patterns up to this length are searched backwards directly: at most this many comparisons per position.
const std::size_t kShortPattern = 16;

// The last occurrence of the pattern starting at or before start (-1: anywhere), in time linear in the text
// and the pattern (a prefix table over the reversed pattern; its memory is counted while it lives).
int FindLast(const S& pattern, int start, const S& self)
{
    const std::size_t n = self.size();
    const std::size_t m = pattern.size();
    // Must precede the limit, where n - m would wrap for a pattern longer than the text.
    if (m > n)
        return -1;
    // The last position where a match may begin and still fit. With n = 10 and m = 3, start -1 or
    // 9 gives 7, and start 4 gives 4.
    const std::size_t limit = start < 0 ? n - m : std::min(static_cast<std::size_t>(start), n - m);
    if (m == 0)
        return static_cast<int>(limit);
    CASRunBudget::ChargeWork(Sum(limit + m, m));
    if (m <= kShortPattern)
    {
        // From limit downwards i + m never exceeds n, so memcmp stays inside the text.
        for (std::size_t i = limit;; --i)
        {
            if (std::memcmp(self.data() + i, pattern.data(), m) == 0)
                return static_cast<int>(i);
            if (i == 0)
                return -1;
        }
    }
    const std::size_t tableBytes = m * sizeof(std::size_t);
    // A refused table gives the same -1 as a pattern that is not found.
    if (!CASRunBudget::ChargeMemory(tableBytes))
        return -1;
    // Both read from their ends: rp(k) = pattern[m - 1 - k], rt(j) = self[end - 1 - j].
    const std::size_t end = limit + m;
    // Reading backwards turns the last occurrence into the first one, which a forward search can
    // stop at. The text is cut at end, so no match can begin after limit.
    auto rp = [&](std::size_t k) { return pattern[m - 1 - k]; };
    auto rt = [&](std::size_t j) { return self[end - 1 - j]; };
    int found = -1;
    {
        // failure[k] is the length of the longest proper prefix of the reversed pattern that also
        // ends at k. If it begins "aabaa", the entries are 0, 1, 0, 1, 2.
        std::vector<std::size_t> failure(m, 0);
        for (std::size_t k = 1, length = 0; k < m;)
        {
            if (rp(k) == rp(length))
                failure[k++] = ++length;
            else if (length > 0)
                length = failure[length - 1];
            else
                failure[k++] = 0;
        }
        // On a mismatch matched falls back while j stays, so no text character is stepped over
        // twice. Each fallback uses up at least one earlier match, which keeps the search linear.
        for (std::size_t j = 0, matched = 0; j < end;)
        {
            if (rt(j) == rp(matched))
            {
                ++j;
                if (++matched == m)
                {
                    // j characters have been read from the end, the last of them being the match's
                    // first. With end 40 and j 25, the match begins at 15.
                    found = static_cast<int>(end - j);
                    break;
                }
            }
            else if (matched > 0)
                matched = failure[matched - 1];
            else
                ++j;
        }
    }
    // The inner block has ended, so the table is already freed when its bytes are given back.
    CASRunBudget::CreditMemory(tableBytes);
    return found;
}

void Insert(asUINT position, const S& other, S& self)
{
    // A position equal to the size is allowed and appends.
    if (position > self.size())
        return RaiseOutOfRange();
    if (CASScriptString::Reserve(self, Sum(self.size(), other.size())))
        self.insert(position, other);
}

void Erase(asUINT position, int count, S& self)
{
    if (position > self.size())
        return RaiseOutOfRange();
    // Charges the tail, the most that can be removed or moved. The capacity stays, so no memory is
    // credited. Erasing 3 at 2 from "abcdef" charges 4 and leaves "abf".
    CASRunBudget::ChargeWork(self.size() - position);
    self.erase(position, count < 0 ? S::npos : static_cast<std::size_t>(count));
}

// The type name must be the script's name for T. The text and the template argument are not
// checked against each other by the C++ compiler, so a mismatch would make the functions misread
// their argument.
template <class T> void RegisterValueOperators(asIScriptEngine* engine, const char* type)
{
    const S t = type;
    engine->RegisterObjectMethod("string", ("string &opAssign(" + t + ")").c_str(), asFUNCTION(AssignValue<T>),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", ("string &opAddAssign(" + t + ")").c_str(),
                                 asFUNCTION(AddAssignValue<T>), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", ("string opAdd(" + t + ") const").c_str(), asFUNCTION(AddValue<T>),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("string", ("string opAdd_r(" + t + ") const").c_str(),
                                 asFUNCTION(AddValueReversed<T>), asCALL_CDECL_OBJLAST);
}

} // namespace

std::size_t CASScriptString::HeapBytes(const std::string& text)
{
    // The measure behind the string charges and credits: capacity plus the terminator, or 0 while
    // the text fits inside the object. Capacity 30 counts 31, and capacity 15 counts 0.
    return text.capacity() > kInlineCapacity ? text.capacity() + 1 : 0;
}

std::string CASScriptString::Concatenate(const std::string& a, const std::string& b)
{
    return Add(a, b);
}

std::size_t CASScriptString::NewTextBytes(std::size_t length)
{
    // libstdc++ grows a string's first allocation to at least twice its inline capacity.
    return length > kInlineCapacity ? std::max(length, 2 * kInlineCapacity) + 1 : 0;
}

// Makes room for length characters in total, not for that many more. When it answers false the
// text is unchanged, and the caller must not lengthen it.
bool CASScriptString::Reserve(std::string& text, std::size_t length)
{
    // Charged even when the room is already there, because the caller goes on to write that many
    // characters.
    CASRunBudget::ChargeWork(length);
    if (length <= text.capacity())
        return true;
    const std::size_t before = HeapBytes(text);
    // libstdc++ grows a string at least twofold.
    const std::size_t grown = std::max(length, std::min(2 * text.capacity(), text.max_size()));
    // Only the growth is charged, and before it happens. From capacity 30 to length 40, before is
    // 31 and grown is 60, so 61 - 31 = 30 bytes are charged.
    if (length > text.max_size() || !CASRunBudget::ChargeMemory(Sum(grown, 1) - before))
    {
        // The charge above was skipped for such a length, so the largest value is charged here to
        // have the budget refuse it.
        if (length > text.max_size())
            CASRunBudget::ChargeMemory(std::numeric_limits<std::size_t>::max());
        return false;
    }
    try
    {
        text.reserve(length);
    }
    catch (const std::exception&)
    {
        // Nothing was allocated, so the whole charge goes back.
        CASRunBudget::CreditMemory(grown + 1 - before);
        if (asIScriptContext* context = asGetActiveContext())
            context->SetException("Out of memory");
        return false;
    }
    // Give back what the string did not take.
    const std::size_t taken = HeapBytes(text) - before;
    // Compared first because the values are unsigned. If the string above had grown to 40 only, it
    // would have taken 10 of the 30 bytes, and 20 would go back.
    if (taken < grown + 1 - before)
        CASRunBudget::CreditMemory(grown + 1 - before - taken);
    return true;
}

void CASScriptString::Register(asIScriptEngine* engine)
{
    // The type comes first because the declarations below name it. The traits flags tell the
    // engine how the native compiler passes and returns S by value.
    engine->RegisterObjectType("string", sizeof(S), asOBJ_VALUE | asGetTypeTraits<S>());
    engine->RegisterStringFactory("string", &CASStringFactory::Get());
    engine->RegisterObjectBehaviour("string", asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Construct),
                                    asCALL_CDECL_OBJLAST);
    engine->RegisterObjectBehaviour("string", asBEHAVE_CONSTRUCT, "void f(const string &in)",
                                    asFUNCTION(CopyConstruct), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectBehaviour("string", asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct),
                                    asCALL_CDECL_OBJLAST);
    // The calling convention follows the C++ parameter order: OBJLAST where the string itself is
    // the last parameter, OBJFIRST where it is the first. Swapping a function's parameters means
    // changing its flag too.
    engine->RegisterObjectMethod("string", "string &opAssign(const string &in)", asFUNCTION(Assign),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "string &opAddAssign(const string &in)", asFUNCTION(AddAssign),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "bool opEquals(const string &in) const", asFUNCTION(Equals),
                                 asCALL_CDECL_OBJFIRST);
    // Compare's sign serves the script's <, <=, > and >= alike.
    engine->RegisterObjectMethod("string", "int opCmp(const string &in) const", asFUNCTION(Compare),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("string", "string opAdd(const string &in) const", asFUNCTION(Add),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("string", "uint length() const", asFUNCTION(Length), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "void resize(uint)", asFUNCTION(Resize), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "bool isEmpty() const", asFUNCTION(IsEmpty), asCALL_CDECL_OBJLAST);
    // CharAt serves both forms; the const one differs only in what the script may do with the
    // reference.
    engine->RegisterObjectMethod("string", "uint8 &opIndex(uint)", asFUNCTION(CharAt), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "const uint8 &opIndex(uint) const", asFUNCTION(CharAt),
                                 asCALL_CDECL_OBJLAST);
    RegisterValueOperators<double>(engine, "double");
    RegisterValueOperators<float>(engine, "float");
    RegisterValueOperators<asINT64>(engine, "int64");
    RegisterValueOperators<asQWORD>(engine, "uint64");
    RegisterValueOperators<bool>(engine, "bool");
    // The default count of -1 reaches Substring's branch for the rest of the text.
    engine->RegisterObjectMethod("string", "string substr(uint start = 0, int count = -1) const",
                                 asFUNCTION(Substring), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "int findFirst(const string &in, uint start = 0) const",
                                 asFUNCTION(FindFirst), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "int findFirstOf(const string &in, uint start = 0) const",
                                 asFUNCTION(FindFirstOf), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "int findFirstNotOf(const string &in, uint start = 0) const",
                                 asFUNCTION(FindFirstNotOf), asCALL_CDECL_OBJLAST);
    // In the backward searches the default start of -1 means the end of the text.
    engine->RegisterObjectMethod("string", "int findLast(const string &in, int start = -1) const",
                                 asFUNCTION(FindLast), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "int findLastOf(const string &in, int start = -1) const",
                                 asFUNCTION(FindLastOf), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "int findLastNotOf(const string &in, int start = -1) const",
                                 asFUNCTION(FindLastNotOf), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "void insert(uint pos, const string &in other)", asFUNCTION(Insert),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod("string", "void erase(uint pos, int count = -1)", asFUNCTION(Erase),
                                 asCALL_CDECL_OBJLAST);
}

} // namespace AngelScriptEngine
} // namespace Zolva

ZOLVA_SCRIPT_VALUE_FUNCTIONS_END
