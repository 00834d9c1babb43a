#pragma once

#include "Zolva/Core/Core/Vectors/CExpGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Core/Commands/TIArgCommand.h"
#include "Zolva/Core/Core/Vectors/TMemoryCopier.h"

#include <memory>

namespace Zolva {
namespace Core {

// The framework's string: a growable, NUL-terminated array of 8-bit characters. Its size counts the
// terminating NUL; reading never returns null (empty strings share one static empty text). Writing operations
// take a shrink flag (true when omitted) that lets the capacity go down. Buffers handed out or taken over are
// allocated with new[] and freed with delete[]. Text handed in may lie inside the string's own buffer. Not
// synchronised: a string used from several threads is guarded by its owner.
//
// Sizes are checked: an operation whose result would not fit an int (kMaxSize bytes with the NUL), or whose
// storage cannot be allocated, leaves the string as it was; the appending and inserting operations answer false
// then, the others (assigning, resizing, reserving) cannot report it and only keep the string unchanged.
class CCharString
{
public:
    typedef TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier> Buffer;
    // The largest size (bytes, the NUL included) a string takes.
    static const int kMaxSize = 0x7FFFFFFF;

    CCharString();
    CCharString(const char* text);
    // adopt true takes over a new[] buffer without copying; adopt false copies it.
    CCharString(char* buffer, bool adopt);
    CCharString(const CCharString& other);
    virtual ~CCharString();

    CCharString& operator=(const char* text);
    CCharString& operator=(const CCharString& other);

    void Assign(const char* text, bool shrink = true);
    void Assign(const CCharString& other, bool shrink = true);
    void Attach(char* buffer);
    char* Detach();
    char* Duplicate() const;
    void Clear(bool release = false);
    void Reserve(int length, bool shrink = true);
    void Resize(int size, bool shrink = true);

    // Reading.
    const char* GetString() const;
    operator const char*() const { return GetString(); }
    char* GetData() { return m_Buffer.GetData(); }
    const char* GetData() const { return m_Buffer.GetData(); }
    int GetLength() const;
    int GetSize() const { return m_Buffer.GetCount(); }
    int GetCapacity() const { return m_Buffer.GetCapacity(); }
    const char* GetAt(int index) const;
    char* GetAt(int index);
    bool IsEmpty() const { return GetLength() == 0; }

    bool operator==(const CCharString& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const CCharString& other) const;
    bool operator!=(const char* text) const;
    bool operator<(const CCharString& other) const;

    // Editing. Append, AppendChars and Insert answer false, the string unchanged, when the result would pass
    // kMaxSize or its storage cannot be allocated; true otherwise (also when there is nothing to add).
    bool Append(const char* text, bool shrink = true);
    bool Append(const CCharString& other, bool shrink = true);
    bool AppendChars(const char* bytes, int count, bool shrink = true);
    bool Insert(const char* text, int index);
    void Truncate(int length, bool shrink = true);
    // Formats into the existing buffer, writing at most capacity bytes (make room first with Reserve); the
    // size becomes the written text's length + 1. A string without a buffer stays empty. The arguments must
    // not point into this string's own buffer.
    void Format(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void AssignLeft(const CCharString& source, int count, bool shrink = true);
    void AssignSubString(const CCharString& source, int first, int last, bool shrink = true);
    void GetSubString(int first, int last, CCharString& out) const;
    int Replace(const char* pattern, const char* replacement);
    void MakeLower();
    void MakeUpper();
    void Split(char separator, TIArgCommand<char const*>& receiver) const;

    // Searching and conversion.
    int FindChar(char c, int start = 0) const;
    int ReverseFindChar(char c, int start = -1) const;
    int Find(const char* text, int start = 0) const;
    int SpanExcluding(const char* set, int start = 0) const;
    int CountOccurrences(const char* text) const;
    bool ToInt(int& out, int base = 10) const;
    bool ToDouble(double& out) const;

    // Functions on zero-terminated strings; null is accepted as stated for each.
    static int SafeLength(const char* s);
    static bool AreEqual(const char* a, const char* b);
    static void CapitalizeFirst(char* s);
    static void ToUpperIn(char* s);
    static void ToLowerIn(char* s);
    static int FindCharIn(const char* s, char c, int start = 0);
    static int ReverseFindCharIn(const char* s, char c, int start = 0);
    static int FindIn(const char* s, const char* text, int start = 0);
    static int SpanExcludingIn(const char* s, const char* set, int start = 0);
    static int ParseInt(const char* s, int& out, int base = 10);
    static int ParseDouble(const char* s, double& out);
    static bool WildcardMatch(const char* text, const char* pattern, bool caseSensitive = true,
                              char terminator = '\0');
    static bool HasWildcard(const char* s);

private:
    // Sets the size to `size` bytes, the capacity following the growth strategy. When the storage is
    // replaced, the first `keep` bytes are carried over and the old storage is handed back in `old`, so that
    // text lying inside it stays readable until that holder goes out of scope. False, nothing changed, when the
    // new storage cannot be allocated.
    bool SetSize(int size, bool shrink, int keep, std::unique_ptr<char[]>& old);
    // Replaces the text by `count` bytes followed by a NUL; the bytes may lie inside the own buffer. False,
    // nothing changed, when the size would pass kMaxSize or the storage cannot be allocated.
    bool AssignBytes(const char* bytes, long long count, bool shrink);
    bool Holds(const char* p) const;

    Buffer m_Buffer;
};

} // namespace Core
} // namespace Zolva
