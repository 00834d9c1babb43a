#pragma once

#include <list>
#include <mutex>
#include <string>

namespace CocoaStandIn {

// A text setting of the stand-in that any thread may read and change: every text ever set is kept, so that a text
// handed out stays valid for the whole process after later changes.
class CTextSetting
{
public:
    // fallback: the value while nothing is set (may be null).
    explicit CTextSetting(const char* fallback) : m_pFallback(fallback), m_pCurrent(fallback) {}

    const char* Get()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_pCurrent;
    }

    // Null or "" restores the fallback.
    void Set(const char* text)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!text || !*text)
        {
            m_pCurrent = m_pFallback;
            return;
        }
        for (const std::string& kept : m_Texts)
            if (kept == text)
            {
                m_pCurrent = kept.c_str();
                return;
            }
        m_Texts.push_back(text);
        m_pCurrent = m_Texts.back().c_str();
    }

private:
    std::mutex m_Mutex;
    std::list<std::string> m_Texts;
    const char* m_pFallback;
    const char* m_pCurrent;
};

} // namespace CocoaStandIn
