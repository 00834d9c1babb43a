#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace AudioUnitPlugin {

// The calls a test component received outside its audio path, in order, as short texts ("open effect",
// "initialize", "format 1 0 2 48000" ...). One record per component bundle; hosts reach it through the bundle's
// control export ("record"). Any thread; adding allocates, so render paths keep their observations elsewhere.
class AUCallRecord
{
public:
    void Add(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Calls.push_back(call);
    }
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Calls;
    }
    // How many recorded calls start with the text.
    int Count(const std::string& prefix) const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        int count = 0;
        for (const std::string& call : m_Calls)
            if (call.compare(0, prefix.size(), prefix) == 0)
                ++count;
        return count;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Calls.clear();
    }

private:
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Calls;
};

// The bundle's record.
AUCallRecord& GetAUCallRecord();

} // namespace AudioUnitPlugin
