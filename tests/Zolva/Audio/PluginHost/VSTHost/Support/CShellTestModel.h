#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/SkinEngine/Actions/IAppModelConnect.h"
#include "Zolva/SkinEngine/Objects/TSingleFaceObject.h"

namespace ZolvaTest {

// The model as the plug-in shell sees it while it connects: named objects, each published under the one interface
// the test gives it (or as itself), a thread invoker (the test's message loop) and a timer provider that records.
class CShellTestModel : public Zolva::AppEngine::IAppModelConnect
{
public:
    template <class I>
    void Add(const std::string& id, I* object)
    {
        m_Objects[id].reset(new Zolva::AppEngine::TSingleFaceObject<I>(object, false));
    }
    // An object published as itself (not owned).
    void AddItself(const std::string& id, Zolva::Runtime::IDynamicObject* object) { m_Itself[id] = object; }
    Zolva::Runtime::IDynamicObject* FindObject(const char* id) override
    {
        auto itself = m_Itself.find(id ? id : "");
        if (itself != m_Itself.end())
            return itself->second;
        auto found = m_Objects.find(id ? id : "");
        return found == m_Objects.end() ? nullptr : found->second.get();
    }
    Zolva::System::IThreadInvoker* GetThreadInvoker() override { return m_pInvoker; }
    Zolva::System::ITimerProvider* GetTimerProvider() override { return &m_Timers; }

    Zolva::System::IThreadInvoker* m_pInvoker = nullptr;
    ZolvaTest::Threading::CRecordingTimerProvider m_Timers;

    // Waits until the loop has run everything posted to it so far (at most 5 s, then the test fails).
    static void DrainLoop(Zolva::System::CMessageLoop& loop)
    {
        std::atomic<bool> reached{false};
        loop.Post(new ZolvaTest::Threading::CFunctionCommand([&reached] { reached = true; }), true);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!reached && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(reached);
    }

private:
    std::map<std::string, std::unique_ptr<Zolva::Runtime::IDynamicObject>> m_Objects;
    std::map<std::string, Zolva::Runtime::IDynamicObject*> m_Itself;
};

} // namespace ZolvaTest
