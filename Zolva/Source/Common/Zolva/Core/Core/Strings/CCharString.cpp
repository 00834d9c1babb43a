/*
 * Keeps an editable NUL-terminated text in a growable vector of bytes, and adds search, parsing
 * and wildcard helpers for plain C strings. Assigning, appending, inserting and resizing go
 * through SetSize, which picks the capacity, swaps the storage when needed and parks the old block
 * with the caller, so that source text inside it can still be copied. Replace and Attach bring a
 * finished buffer instead. Readers use GetString and GetLength, which treat size 0 (nothing
 * stored) and size 1 (only the NUL) alike as empty. The end of the text is taken from the stored
 * size, not by looking for a NUL.
 */
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Zolva {
namespace Core {

namespace {

// The text of every empty string.
const char s_EmptyText[] = "";

// Uses memmove because source and destination may overlap, as when Insert shifts the tail. A count
// of zero or less touches neither pointer, so a null source is fine then.
void CopyBytes(char* destination, const char* source, int count)
{
    if (count > 0)
        std::memmove(destination, source, static_cast<size_t>(count));
}

// Folds A to Z only and ignores the locale, unlike MakeLower, which follows tolower.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A NUL ends the text whatever the chosen terminator is, so a scan cannot run past the string.
bool IsEndOfText(char c, char terminator)
{
    return c == '\0' || c == terminator;
}

} // namespace

CCharString::CCharString()
{
}

// Null leaves the string without storage; an empty text still allocates room for its NUL.
CCharString::CCharString(const char* text)
{
    if (text)
        Assign(text);
}

CCharString::CCharString(char* buffer, bool adopt)
{
    if (adopt)
        Attach(buffer);
    else if (buffer)
        Assign(buffer);
}

// Copies the text, not the spare capacity. A source of size 0 leaves the new string without
// storage.
CCharString::CCharString(const CCharString& other)
{
    if (other.GetSize() > 0)
        Assign(other.GetString());
}

CCharString::~CCharString()
{
}

// Null releases the storage, since Assign turns it into Clear(true).
CCharString& CCharString::operator=(const char* text)
{
    Assign(text, true);
    return *this;
}

// GetString is not null even for an empty source, so this stores a lone NUL (size 1) instead of
// releasing. Self-assignment works because AssignBytes accepts bytes from the own buffer.
CCharString& CCharString::operator=(const CCharString& other)
{
    Assign(other.GetString(), true);
    return *this;
}

// Tests against the capacity, not the size, so a pointer into the unused tail counts as inside
// too.
bool CCharString::Holds(const char* p) const
{
    const char* data = m_Buffer.GetData();
    if (!data || !p)
        return false;
    // Compared as integers, because ordering pointers into unrelated arrays has no specified
    // result.
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
    return address >= begin && address < begin + static_cast<uintptr_t>(m_Buffer.GetCapacity());
}

bool CCharString::SetSize(int size, bool shrink, int keep, std::unique_ptr<char[]>& old)
{
    if (size < 0)
        size = 0;
    const int oldCapacity = m_Buffer.GetCapacity();
    const int capacity = m_Buffer.GetGrowthStrategy().GetCapacity(size, oldCapacity);
    // The block is replaced when the strategy asks for more room, or for less and the caller
    // allows shrinking.
    if (!(capacity > oldCapacity || (capacity < oldCapacity && shrink)))
    {
        // The vector applies the same rule, so this only sets the count.
        m_Buffer.Resize(size, shrink);
        return true;
    }
    char* data = nullptr;
    if (capacity > 0)
    {
        // Allocated before the old storage is released, so that a failure leaves the string
        // untouched.
        data = new (std::nothrow) char[static_cast<size_t>(capacity)];
        if (!data)
            return false;
    }
    // From here the caller's holder owns the old block. With a capacity of 0 there is no new block
    // and the string ends up without storage.
    old.reset(m_Buffer.ReleaseStorage());
    if (!data)
        return true;
    if (old)
    {
        // A shrunken block may be smaller than the part to keep, so the copy is cut to what fits.
        const int kept = keep < capacity ? keep : capacity;
        CopyBytes(data, old.get(), kept);
    }
    m_Buffer.AdoptStorage(data, size, capacity);
    return true;
}

bool CCharString::AssignBytes(const char* bytes, long long count, bool shrink)
{
    if (count < 0)
        count = 0;
    // The sum is made in long long, so a count of INT_MAX is rejected here instead of wrapping
    // round.
    if (count + 1 > kMaxSize)
        return false;
    // Nothing is carried over (keep is 0), but the old block lives until this method returns, so
    // the bytes may come from it.
    std::unique_ptr<char[]> old;
    if (!SetSize(static_cast<int>(count) + 1, shrink, 0, old))
        return false;
    char* data = m_Buffer.GetData();
    CopyBytes(data, bytes, static_cast<int>(count));
    data[count] = '\0';
    return true;
}

void CCharString::Assign(const char* text, bool shrink)
{
    if (!text)
    {
        Clear(true);
        return;
    }
    AssignBytes(text, static_cast<long long>(std::strlen(text)), shrink);
}

void CCharString::Assign(const CCharString& other, bool shrink)
{
    Assign(other.GetString(), shrink);
}

// Takes ownership of a NUL-terminated new[] buffer. The real allocation size is unknown, so the
// capacity is set to the text length + 1: "abc" gives size and capacity 4.
void CCharString::Attach(char* buffer)
{
    // The own buffer is already held, so its size and capacity stay as they are.
    if (buffer && buffer == m_Buffer.GetData())
        return;
    if (!buffer)
    {
        Clear(true);
        return;
    }
    const int size = static_cast<int>(std::strlen(buffer)) + 1;
    m_Buffer.AdoptStorage(buffer, size, size);
}

// Hands the storage to the caller, who must free it with delete[]; the result is null when there
// is none.
char* CCharString::Detach()
{
    return m_Buffer.ReleaseStorage();
}

// Returns at least a one-byte buffer holding a NUL, never null, and the caller frees it with
// delete[]. Unlike in SetSize, a failed allocation throws here.
char* CCharString::Duplicate() const
{
    const int size = GetSize();
    char* copy = new char[size > 1 ? size : 1];
    if (size > 0 && m_Buffer.GetData())
        CopyBytes(copy, m_Buffer.GetData(), size);
    else
        copy[0] = '\0';
    return copy;
}

// Without release the capacity is kept for reuse and the size becomes 0; the NUL in the first byte
// makes the raw buffer read as empty too.
void CCharString::Clear(bool release)
{
    if (release)
    {
        delete[] m_Buffer.ReleaseStorage();
        return;
    }
    m_Buffer.Resize(0, false);
    if (char* data = m_Buffer.GetData())
        data[0] = '\0';
}

// Grows to the wanted size and then steps back to the old one without shrinking, so only the
// capacity remains changed. With a text of 3 characters, Reserve(10) resizes to 11 and then to 4.
// A length below the current one never cuts the text.
void CCharString::Reserve(int length, bool shrink)
{
    const int old = GetLength();
    if (length >= kMaxSize)
        length = kMaxSize - 1;
    Resize((length > old ? length : old) + 1, shrink);
    Resize(old + 1, false);
}

// The size includes the NUL: "hello" has size 6, and Resize(3) leaves "he". When growing,
// GetLength becomes size - 1 at once, with NULs as the added characters.
void CCharString::Resize(int size, bool shrink)
{
    if (size < 0)
        size = 0;
    const int oldSize = GetSize();
    std::unique_ptr<char[]> old;
    if (!SetSize(size, shrink, oldSize, old))
        return;
    char* data = m_Buffer.GetData();
    if (!data)
        return;
    // New bytes read as NULs and the last byte of the size is the terminator, so the text never runs past
    // the buffer.
    for (int i = oldSize > 0 ? oldSize : 0; i < size; ++i)
        data[i] = '\0';
    data[size > 0 ? size - 1 : 0] = '\0';
}

const char* CCharString::GetString() const
{
    // Sizes 0 and 1 both mean no characters, and with size 0 there may be no buffer at all, hence
    // the static text.
    return GetSize() < 2 ? s_EmptyText : m_Buffer.GetData();
}

int CCharString::GetLength() const
{
    const int size = GetSize();
    return size > 1 ? size - 1 : 0;
}

// The index may equal the length, which gives the address of the terminating NUL.
const char* CCharString::GetAt(int index) const
{
    if (index < 0 || index > GetLength())
        return nullptr;
    return GetString() + index;
}

char* CCharString::GetAt(int index)
{
    // The static empty text must not be written to, so a string of size 0 gives null here even for
    // index 0, where the const form does not.
    if (index < 0 || index > GetLength() || GetSize() < 1)
        return nullptr;
    return m_Buffer.GetData() + index;
}

bool CCharString::operator==(const CCharString& other) const
{
    // The comparison stops at the first NUL, so padding left by Resize does not count.
    return std::strcmp(GetString(), other.GetString()) == 0;
}

bool CCharString::operator==(const char* text) const
{
    // Null compares equal to an empty string.
    return std::strcmp(GetString(), text ? text : s_EmptyText) == 0;
}

bool CCharString::operator!=(const CCharString& other) const
{
    return !(*this == other);
}

bool CCharString::operator!=(const char* text) const
{
    return !(*this == text);
}

bool CCharString::operator<(const CCharString& other) const
{
    return std::strcmp(GetString(), other.GetString()) < 0;
}

bool CCharString::Append(const char* text, bool shrink)
{
    // Nothing to add counts as success, and the capacity is not shrunk either.
    if (!text || !*text)
        return true;
    const size_t count = std::strlen(text);
    // Checked before the cast, since a longer count would not fit an int.
    if (count >= static_cast<size_t>(kMaxSize))
        return false;
    return AppendChars(text, static_cast<int>(count), shrink);
}

bool CCharString::Append(const CCharString& other, bool shrink)
{
    return Append(other.GetString(), shrink);
}

// Takes raw bytes that need no NUL. The first one overwrites the old terminator: length 3 plus 2
// bytes gives size 6, with the new NUL at index 5. A negative count, or null with a positive
// count, changes nothing and returns true.
bool CCharString::AppendChars(const char* bytes, int count, bool shrink)
{
    if (count < 0 || (!bytes && count > 0))
        return true;
    const int length = GetLength();
    if (static_cast<long long>(length) + count + 1 > kMaxSize)
        return false;
    // `old` keeps the previous storage alive while `bytes` may still point into it.
    std::unique_ptr<char[]> old;
    if (!SetSize(length + count + 1, shrink, length, old))
        return false;
    char* data = m_Buffer.GetData();
    CopyBytes(data + length, bytes, count);
    data[length + count] = '\0';
    return true;
}

// An index equal to the length appends. An index out of range or a null text changes nothing, yet
// returns true.
bool CCharString::Insert(const char* text, int index)
{
    const int length = GetLength();
    if (!text || index < 0 || index > length)
        return true;
    const size_t textLength = std::strlen(text);
    if (textLength == 0)
        return true;
    if (static_cast<long long>(length) + static_cast<long long>(textLength) + 1 > kMaxSize)
        return false;
    const int count = static_cast<int>(textLength);
    // Text inside the own buffer would be overwritten by the moving tail: read it aside first.
    std::unique_ptr<char[]> aside;
    if (Holds(text))
    {
        aside.reset(new (std::nothrow) char[static_cast<size_t>(count)]);
        if (!aside)
            return false;
        CopyBytes(aside.get(), text, count);
        text = aside.get();
    }
    std::unique_ptr<char[]> old;
    if (!SetSize(length + count + 1, false, length, old))
        return false;
    char* data = m_Buffer.GetData();
    // The tail has to move before the gap is filled, or it would be overwritten. Inserting "cd" at
    // 2 into "abef" moves "ef" from 2 to 4, writes "cd" at 2 and puts the NUL at 6.
    CopyBytes(data + index + count, data + index, length - index);
    CopyBytes(data + index, text, count);
    data[length + count] = '\0';
    return true;
}

// Only shortens; a length at or above the current one leaves the string and its capacity alone.
void CCharString::Truncate(int length, bool shrink)
{
    if (length < 0)
        length = 0;
    if (length < GetLength())
        Resize(length + 1, shrink);
}

// Writes over the whole capacity, not just the current size, so the size has to be set again
// afterwards.
void CCharString::Format(const char* format, ...)
{
    char* data = m_Buffer.GetData();
    const int capacity = m_Buffer.GetCapacity();
    if (!data || capacity <= 0)
        return;
    data[0] = '\0';
    if (format)
    {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(data, static_cast<size_t>(capacity), format, arguments);
        va_end(arguments);
    }
    // Keeps the strlen below within the buffer even if formatting fails part way.
    data[capacity - 1] = '\0';
    // The size comes from the bytes actually written, so a cut text never reports a longer length.
    const int size = static_cast<int>(std::strlen(data)) + 1;
    std::unique_ptr<char[]> old;
    SetSize(size, false, size, old);
}

// The count is clamped to the range 0 to the source length. The source may be this string.
void CCharString::AssignLeft(const CCharString& source, int count, bool shrink)
{
    const int length = source.GetLength();
    if (count < 0)
        count = 0;
    if (count > length)
        count = length;
    AssignBytes(source.GetString(), count, shrink);
}

// Both ends are inclusive, and a last of -1 means up to the end: 1 to 3 of "hello" gives "ell", a
// count of 3. An empty or invalid range empties the string.
void CCharString::AssignSubString(const CCharString& source, int first, int last, bool shrink)
{
    const int length = source.GetLength();
    if (last == -1 || last >= length)
        last = length - 1;
    if (first < 0 || first >= length || last < first)
    {
        AssignBytes(nullptr, 0, shrink);
        return;
    }
    AssignBytes(source.GetString() + first, last - first + 1, shrink);
}

void CCharString::GetSubString(int first, int last, CCharString& out) const
{
    // No shrinking, so an output string reused in a loop keeps its capacity.
    out.AssignSubString(*this, first, last, false);
}

// Builds the result in a new buffer of the exact size and returns the number of replacements. It
// returns 0 with the text unchanged when nothing matches, and also when the result would be too
// long or memory runs out.
int CCharString::Replace(const char* pattern, const char* replacement)
{
    if (!pattern || !*pattern)
        return 0;
    if (!replacement)
        replacement = s_EmptyText;
    const int count = CountOccurrences(pattern);
    if (count == 0)
        return 0;
    const long long patternLength = static_cast<long long>(std::strlen(pattern));
    const long long replacementLength = static_cast<long long>(std::strlen(replacement));
    // For "a-b-c" with "-" replaced by "::" this is 5 + (2 - 1) * 2 = 7, so 8 bytes are allocated.
    const long long newLength = GetLength() + (replacementLength - patternLength) * count;
    if (newLength >= INT_MAX)
        return 0;
    if (newLength <= 0)
    {
        Clear(true);
        return count;
    }
    const int size = static_cast<int>(newLength) + 1;
    char* data = new (std::nothrow) char[static_cast<size_t>(size)];
    if (!data)
        return 0;
    const char* source = GetString();
    char* out = data;
    // Resumes behind each match, exactly as CountOccurrences does; the buffer size depends on both
    // finding the same matches.
    for (const char* found = std::strstr(source, pattern); found; found = std::strstr(source, pattern))
    {
        CopyBytes(out, source, static_cast<int>(found - source));
        out += found - source;
        CopyBytes(out, replacement, static_cast<int>(replacementLength));
        out += replacementLength;
        source = found + patternLength;
    }
    const int tail = static_cast<int>(std::strlen(source));
    CopyBytes(out, source, tail);
    out[tail] = '\0';
    // The pattern and the replacement may lie in the old buffer: it is freed only now.
    m_Buffer.AdoptStorage(data, size, size);
    return count;
}

void CCharString::MakeLower()
{
    if (GetSize() > 1)
        for (char* p = m_Buffer.GetData(), *end = p + GetLength(); p < end; ++p)
            *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
}

void CCharString::MakeUpper()
{
    if (GetSize() > 1)
        for (char* p = m_Buffer.GetData(), *end = p + GetLength(); p < end; ++p)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

// Hands each non-empty piece to the receiver: "a,,b" gives "a" and "b". The text pointer and
// length are read once, so the receiver must not change this string.
void CCharString::Split(char separator, TIArgCommand<char const*>& receiver) const
{
    const int length = GetLength();
    const char* text = GetString();
    CCharString piece;
    int begin = 0;
    while (begin < length)
    {
        int end = FindChar(separator, begin);
        if (end < 0 || end > length)
            end = length;
        if (end > begin)
        {
            piece.AssignBytes(text + begin, end - begin, false);
            // The piece is reused, so the pointer is good only during this call.
            receiver.Execute(piece.GetString());
        }
        begin = end + 1;
    }
}

// The scan includes the terminator, so looking for '\0' returns the length.
int CCharString::FindChar(char c, int start) const
{
    const int length = GetLength();
    if (start < 0 || start > length)
        return -1;
    const char* text = GetString();
    for (int i = start; i <= length; ++i)
        if (text[i] == c)
            return i;
    return -1;
}

int CCharString::ReverseFindChar(char c, int start) const
{
    const int length = GetLength();
    // A start outside the text, such as the default -1, means searching back from the terminator.
    const int from = (start >= 0 && start <= length) ? start : length;
    const char* text = GetString();
    for (int i = from; i >= 0; --i)
        if (text[i] == c)
            return i;
    return -1;
}

int CCharString::Find(const char* text, int start) const
{
    // A start at the length is refused, so even an empty text is not found in an empty string.
    if (!text || start < 0 || start >= GetLength())
        return -1;
    const char* source = GetString();
    const char* found = std::strstr(source + start, text);
    return found ? static_cast<int>(found - source) : -1;
}

// Returns a number of characters counted from start, not an index: "key=val" with set "=" gives 3.
// Without a match it is the rest of the length.
int CCharString::SpanExcluding(const char* set, int start) const
{
    if (!m_Buffer.GetData() || start < 0 || start > GetLength())
        return -1;
    return static_cast<int>(std::strcspn(GetString() + start, set ? set : s_EmptyText));
}

int CCharString::CountOccurrences(const char* text) const
{
    if (!text || !*text)
        return 0;
    const size_t step = std::strlen(text);
    int count = 0;
    // Steps over the whole match, so matches do not overlap: "aa" occurs once in "aaa".
    for (const char* found = std::strstr(GetString(), text); found; found = std::strstr(found + step, text))
        ++count;
    return count;
}

// One converted character is enough: "12abc" gives true and 12. When nothing converts, out is
// still set, to 0.
bool CCharString::ToInt(int& out, int base) const
{
    return ParseInt(GetString(), out, base) > 0;
}

bool CCharString::ToDouble(double& out) const
{
    return ParseDouble(GetString(), out) > 0;
}

int CCharString::SafeLength(const char* s)
{
    return s ? static_cast<int>(std::strlen(s)) : 0;
}

// Null equals only null here, unlike operator==, where it equals an empty text.
bool CCharString::AreEqual(const char* a, const char* b)
{
    if (a && b)
        return std::strcmp(a, b) == 0;
    return !a && !b;
}

void CCharString::CapitalizeFirst(char* s)
{
    if (s && *s)
        *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}

void CCharString::ToUpperIn(char* s)
{
    if (s)
        for (; *s; ++s)
            *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}

void CCharString::ToLowerIn(char* s)
{
    if (s)
        for (; *s; ++s)
            *s = static_cast<char>(std::tolower(static_cast<unsigned char>(*s)));
}

int CCharString::FindCharIn(const char* s, char c, int start)
{
    if (!s)
        return -1;
    const int length = SafeLength(s);
    if (start < 0 || start > length)
        return -1;
    for (int i = start; i <= length; ++i)
        if (s[i] == c)
            return i;
    return -1;
}

int CCharString::ReverseFindCharIn(const char* s, char c, int start)
{
    if (!s)
        return -1;
    const int length = SafeLength(s);
    // A start of 0, the default, means the whole string here, while ReverseFindChar takes 0 as the
    // first position.
    const int from = (start <= 0 || start > length) ? length : start;
    for (int i = from; i >= 0; --i)
        if (s[i] == c)
            return i;
    return -1;
}

int CCharString::FindIn(const char* s, const char* text, int start)
{
    // A null string has SafeLength 0, so the start check turns it away as well.
    if (!text || start < 0 || start >= SafeLength(s))
        return -1;
    const char* found = std::strstr(s + start, text);
    return found ? static_cast<int>(found - s) : -1;
}

// A start at the end gives -1, where SpanExcluding gives 0 for a string with a buffer.
int CCharString::SpanExcludingIn(const char* s, const char* set, int start)
{
    if (start < 0 || start >= SafeLength(s))
        return -1;
    return static_cast<int>(std::strcspn(s + start, set ? set : s_EmptyText));
}

// Returns the number of characters consumed, leading blanks and sign included: " 42x" gives 3 and
// sets 42. Null returns 0 and leaves out alone.
int CCharString::ParseInt(const char* s, int& out, int base)
{
    if (!s)
        return 0;
    char* end = nullptr;
    const long value = std::strtol(s, &end, base);
    // Values beyond the int range saturate, as strtol does for long.
    out = value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
    return static_cast<int>(end - s);
}

// Works like ParseInt; strtod takes the decimal point from the current C locale.
int CCharString::ParseDouble(const char* s, double& out)
{
    if (!s)
        return 0;
    char* end = nullptr;
    out = std::strtod(s, &end);
    return static_cast<int>(end - s);
}

// Matches the whole text, with '*' standing for any run of characters, even an empty one. For
// "abcbd" and "a*bd" the star first takes nothing, then "b", then "bc", after which "bd" fits.
bool CCharString::WildcardMatch(const char* text, const char* pattern, bool caseSensitive, char terminator)
{
    if (!text || !pattern)
        return false;
    // On a mismatch, the most recent '*' takes one more character and matching resumes after it.
    const char* starPattern = nullptr;
    const char* starText = nullptr;
    while (!IsEndOfText(*text, terminator))
    {
        const char p = *pattern;
        if (!IsEndOfText(p, terminator) && p == '*')
        {
            // A later star replaces the remembered one; going back to an earlier star could not
            // help, as the later one can absorb the same characters.
            starPattern = ++pattern;
            starText = text;
            continue;
        }
        const bool same = !IsEndOfText(p, terminator)
                          && (caseSensitive ? p == *text : LowerAscii(p) == LowerAscii(*text));
        if (same)
        {
            ++pattern;
            ++text;
            continue;
        }
        if (!starPattern)
            return false;
        pattern = starPattern;
        text = ++starText;
    }
    // The text is used up, so only stars, which can match nothing, may remain in the pattern.
    while (!IsEndOfText(*pattern, terminator) && *pattern == '*')
        ++pattern;
    return IsEndOfText(*pattern, terminator);
}

bool CCharString::HasWildcard(const char* s)
{
    return s && std::strchr(s, '*') != nullptr;
}

} // namespace Core
} // namespace Zolva
