#pragma once

// A parameter proxy that records its invalidations and destructions in a shared journal, to show what a pool
// does with its proxies and in which order.

#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureParamProxy.h"

#include <string>
#include <vector>

namespace AppEngineAngelScriptTest {

class CCountingParamProxy : public Zolva::AppEngineAngelScript::CASCaptureParamProxy
{
public:
    CCountingParamProxy(Zolva::AppEngineAngelScript::CASProxyPool* pool,
                        Zolva::DataModel::Objects::ICaptureParam* target, std::vector<std::string>& journal,
                        const char* name)
        : CASCaptureParamProxy(pool, target), m_Journal(journal), m_Name(name)
    {
    }
    ~CCountingParamProxy() override { m_Journal.push_back(m_Name + " destroyed"); }
    void Invalidate() override
    {
        CASCaptureParamProxy::Invalidate();
        m_Journal.push_back(m_Name + " invalidated");
    }

private:
    std::vector<std::string>& m_Journal;
    std::string m_Name;
};

} // namespace AppEngineAngelScriptTest
