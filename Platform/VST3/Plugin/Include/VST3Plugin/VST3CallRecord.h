#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace VST3 {

// The calls a test module received, in order, as short texts ("component.initialize", "view.removed 1" ...).
// One record per module; hosts reach it through the module's control export ("record"). Any thread.
class VST3CallRecord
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

// The module's record.
VST3CallRecord& GetVST3CallRecord();

} // namespace VST3
