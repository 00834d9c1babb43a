#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The calls a stand-in library or a test plug-in received, in order, as short texts ("dispatch 12 0 1 0",
// "component.initialize", "open effect" ...): one record per copy of the library (so one per plug-in module,
// component bundle or RTAS bundle), reached by hosts and tests through the module's control export ("record").
// Fixed storage: appending never allocates and never locks, so audio paths record too; an entry is cut at
// kEntryLength - 1 characters, and entries beyond the capacity are counted but not kept. Any thread may append;
// readers read while nobody appends.
struct StandInCallRecord
{
    static constexpr int32_t kCapacity = 8192;
    static constexpr int32_t kEntryLength = 160;

    int32_t GetCount() const
    {
        const int32_t count = __atomic_load_n(&m_Count, __ATOMIC_ACQUIRE);
        return count < kCapacity ? count : kCapacity;
    }
    // Every append, also those not kept.
    int32_t GetTotal() const { return __atomic_load_n(&m_Count, __ATOMIC_ACQUIRE); }
    const char* GetEntry(int32_t index) const { return index >= 0 && index < GetCount() ? m_Entries[index] : ""; }
    // Number of kept entries that begin with the text.
    int32_t CountStartingWith(const char* prefix) const
    {
        int32_t found = 0;
        for (int32_t i = Find(prefix); i >= 0; i = Find(prefix, i + 1))
            ++found;
        return found;
    }
    int32_t CountStartingWith(const std::string& prefix) const { return CountStartingWith(prefix.c_str()); }
    // Index of the first kept entry from `from` on that begins with the text, -1 when none does.
    int32_t Find(const char* prefix, int32_t from = 0) const
    {
        for (int32_t i = from < 0 ? 0 : from; i < GetCount(); ++i)
        {
            const char* entry = m_Entries[i];
            const char* p = prefix;
            while (*p && *entry == *p)
                ++entry, ++p;
            if (*p == '\0')
                return i;
        }
        return -1;
    }
    // The kept entries as texts (for tests: allocates).
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        for (int32_t i = 0; i < GetCount(); ++i)
            calls.push_back(m_Entries[i]);
        return calls;
    }
    void Clear() { __atomic_store_n(&m_Count, 0, __ATOMIC_RELEASE); }

    // Recording side.
    void Append(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        int32_t index = __atomic_load_n(&m_Count, __ATOMIC_RELAXED);
        if (index >= kCapacity)
        {
            // Full: counted (up to the int range) but not kept.
            if (index < INT32_MAX)
                __atomic_fetch_add(&m_Count, 1, __ATOMIC_RELAXED);
            return;
        }
        index = __atomic_fetch_add(&m_Count, 1, __ATOMIC_ACQ_REL);
        if (index >= kCapacity)
            return;
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(m_Entries[index], kEntryLength, format, arguments);
        va_end(arguments);
    }
    void Add(const std::string& call) { Append("%s", call.c_str()); }

    int32_t m_Count = 0;
    char m_Entries[kCapacity][kEntryLength] = {};
};
