#include "Zolva/SkinEngine/Model/CAppNamedObjectsMTProxyFactory.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Runtime/TypeTexts.h"
#include "Zolva/Core/System/CMessageLoopThread.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

using Zolva::AppEngine::CAppNamedObjectsMTProxyFactory;
using Zolva::AppEngine::CSkinModel;
namespace Objects = Zolva::DataModel::Objects;
namespace TypeTexts = Zolva::Runtime::TypeTexts;

namespace {

// A skin model whose thread is the test thread (its invoker runs commands inline), holding a writable string
// "title", a read-only string "caption" and a parameter "gain".
struct CNamedObjectsModel
{
    CNamedObjectsModel() : model(nullptr, &modelThread, &log)
    {
        modelThread.m_Current = true;
        title.SetValue("Hall");
        caption.SetValue("Plate");
        EXPECT_TRUE(model.AddString("title", &title, nullptr, false));
        EXPECT_TRUE(model.AddConstString("caption", &caption, nullptr, false));
        EXPECT_TRUE(model.AddParam("gain", &gain, nullptr, false));
    }
    Zolva::CoreUtilities::CMemMessageLog log;
    ZolvaTest::Threading::CHoldingInvoker modelThread;
    Objects::CCaptureString title;
    Objects::CCaptureString caption;
    Objects::CCaptureParam gain;
    CSkinModel model;
};

TEST(CAppNamedObjectsMTProxyFactory, OnlyTheTwoStringIdsInTheirExactCaseGiveProxies)
{
    CNamedObjectsModel fixture;
    CAppNamedObjectsMTProxyFactory factory(&fixture.model, nullptr);
    Zolva::Runtime::INamedObjectsFactory& named = factory;
    const int recordsBefore = fixture.log.GetRecordCount();

    // What each request gives: "rw" a writable proxy, "ro" a read-only one, "" null.
    struct SCase
    {
        const char* name;
        const char* interfaceId;
        const char* expected;
    } const cases[] = {
        {"title", TypeTexts::ICaptureStringId, "rw"},
        {"title", TypeTexts::IConstCaptureStringId, "ro"},
        {"caption", TypeTexts::IConstCaptureStringId, "ro"},
        // A read-only string has no writable face.
        {"caption", TypeTexts::ICaptureStringId, ""},
        // Parameters are offered by their model but never proxied.
        {"gain", TypeTexts::ICaptureParamId, ""},
        {"gain", TypeTexts::IConstCaptureParamId, ""},
        {"gain", TypeTexts::ICaptureStringId, ""},
        {"title", "{1d41c51d-d802-4836-bfc9-14d33ede6974}", ""},
        {"title", "{30196f3f-b5d5-4571-930a-83d3f0e32d16}", ""},
        {"title", "", ""},
        {"title", nullptr, ""},
        {"missing", TypeTexts::ICaptureStringId, ""},
        {nullptr, TypeTexts::ICaptureStringId, ""},
        {"", TypeTexts::IConstCaptureStringId, ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.name ? c.name : "(null)") + " as " + (c.interfaceId ? c.interfaceId : "(null)"));
        void* created = named.CreateNamedObject(c.name, c.interfaceId);
        const std::string expected = c.expected;
        if (expected.empty())
        {
            EXPECT_EQ(nullptr, created);
            continue;
        }
        ASSERT_NE(nullptr, created);
        if (expected == "rw")
        {
            std::unique_ptr<Objects::ICaptureString> proxy(static_cast<Objects::ICaptureString*>(created));
            EXPECT_STREQ("Hall", proxy->GetValue());
            EXPECT_NE(static_cast<Objects::IConstCaptureString*>(&fixture.title),
                      static_cast<Objects::IConstCaptureString*>(proxy.get()));
        }
        else
        {
            std::unique_ptr<Objects::IConstCaptureString> proxy(static_cast<Objects::IConstCaptureString*>(created));
            // The kind of proxy follows the id asked for, not the object: no writable face.
            EXPECT_EQ(nullptr, dynamic_cast<Objects::ICaptureString*>(proxy.get()));
            EXPECT_STREQ(std::string(c.name) == "title" ? "Hall" : "Plate", proxy->GetValue());
        }
    }
    EXPECT_EQ(recordsBefore, fixture.log.GetRecordCount());
    // Every proxy went with its owner and left no listener on the strings (a stale one would be a use after free).
    fixture.title.SetValue("Hall 2");
    fixture.caption.SetValue("Plate 2");
}

TEST(CAppNamedObjectsMTProxyFactory, AModelWithoutAThreadGivesNothing)
{
    Objects::CCaptureString title;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddString("title", &title, nullptr, false));
    CAppNamedObjectsMTProxyFactory factory(&model, nullptr);
    EXPECT_EQ(nullptr, factory.CreateNamedObject("title", TypeTexts::ICaptureStringId));
    CAppNamedObjectsMTProxyFactory noModel(nullptr, nullptr);
    EXPECT_EQ(nullptr, noModel.CreateNamedObject("title", TypeTexts::ICaptureStringId));
}

// The proxies take the string's changes on the proxy-side invoker given to the factory and write through the
// model's invoker; they live on without the factory.
TEST(CAppNamedObjectsMTProxyFactory, ProxiesUseTheFactorysInvokerAndOutliveTheFactory)
{
    CNamedObjectsModel fixture;
    ZolvaTest::Threading::CHoldingInvoker componentThread;
    std::unique_ptr<Objects::ICaptureString> writable;
    std::unique_ptr<Objects::IConstCaptureString> readOnly;
    {
        CAppNamedObjectsMTProxyFactory factory(&fixture.model, &componentThread);
        writable.reset(static_cast<Objects::ICaptureString*>(
            factory.CreateNamedObject("title", TypeTexts::ICaptureStringId)));
        readOnly.reset(static_cast<Objects::IConstCaptureString*>(
            factory.CreateNamedObject("caption", TypeTexts::IConstCaptureStringId)));
    }
    ASSERT_TRUE(writable && readOnly);
    const int invokesBefore = fixture.modelThread.m_Invokes;

    fixture.caption.SetValue("Room");
    EXPECT_STREQ("Plate", readOnly->GetValue());
    componentThread.RunPosted();
    EXPECT_STREQ("Room", readOnly->GetValue());

    writable->BeginCapture();
    writable->SetValue("Chamber");
    writable->EndCapture();
    EXPECT_STREQ("Chamber", fixture.title.GetValue());
    EXPECT_FALSE(fixture.title.IsCaptured());
    EXPECT_LT(invokesBefore, fixture.modelThread.m_Invokes);
    componentThread.RunPosted();
    EXPECT_STREQ("Chamber", writable->GetValue());
}

// A component thread writes through its proxy; the model's string takes the text on the model's own thread. The
// factory is used on the model's thread (as the skin window's components are connected) or on the component's
// thread, which then waits for the model's thread to make the proxy (as a state read on the host's thread does
// with the global model). Run under ThreadSanitizer by scripts/test-threads.
TEST(CAppNamedObjectsMTProxyFactory, AStringWrittenFromAnotherThreadReachesTheModelOnItsThread)
{
    for (bool createdOnModelThread : {true, false})
    {
        SCOPED_TRACE(createdOnModelThread ? "proxy made on the model's thread" : "proxy made on another thread");
        Zolva::System::CMessageLoopThread modelThread;
        ASSERT_TRUE(modelThread.IsInLoop());
        Objects::CCaptureString title;
        CSkinModel model(nullptr, &modelThread, nullptr);
        ASSERT_TRUE(model.AddString("title", &title, nullptr, false));

        // Records on which thread the string changes.
        std::atomic<int> changesOnModelThread(0);
        std::atomic<int> changesElsewhere(0);
        ZolvaTest::Threading::CFunctionCommand onChange([&] {
            if (modelThread.IsCurrentThread())
                ++changesOnModelThread;
            else
                ++changesElsewhere;
        });
        title.GetValueChangedEvent().AddListener(&onChange);

        CAppNamedObjectsMTProxyFactory factory(&model, nullptr);
        Objects::ICaptureString* proxy = nullptr;
        if (createdOnModelThread)
        {
            ZolvaTest::Threading::CFunctionCommand create([&] {
                proxy = static_cast<Objects::ICaptureString*>(
                    factory.CreateNamedObject("title", TypeTexts::ICaptureStringId));
            });
            ASSERT_TRUE(modelThread.Invoke(&create, false));
            ASSERT_NE(nullptr, proxy);
        }

        std::atomic<bool> written(false);
        std::thread component([&factory, proxy, &written]() mutable {
            if (!proxy)
                proxy = static_cast<Objects::ICaptureString*>(
                    factory.CreateNamedObject("title", TypeTexts::ICaptureStringId));
            if (!proxy)
                return;
            proxy->BeginCapture();
            for (int i = 0; i < 20; ++i)
                proxy->SetValue(("take " + std::to_string(i)).c_str());
            proxy->EndCapture();
            delete proxy;
            written = true;
        });
        component.join();
        ASSERT_TRUE(written.load());

        std::string seen;
        bool captured = true;
        ZolvaTest::Threading::CFunctionCommand read([&] {
            seen = title.GetValue();
            captured = title.IsCaptured();
            title.GetValueChangedEvent().RemoveListener(&onChange);
        });
        ASSERT_TRUE(modelThread.Invoke(&read, false));
        EXPECT_EQ("take 19", seen);
        EXPECT_FALSE(captured);
        EXPECT_EQ(20, changesOnModelThread.load());
        EXPECT_EQ(0, changesElsewhere.load());
    }
}

// A model whose loop does not run: the factory makes the proxy on the calling thread.
TEST(CAppNamedObjectsMTProxyFactory, AModelLoopThatDoesNotRunLeavesTheWorkToTheCaller)
{
    Zolva::System::CMessageLoop stoppedLoop;
    Objects::CCaptureString title;
    title.SetValue("Hall");
    CSkinModel model(nullptr, &stoppedLoop, nullptr);
    ASSERT_TRUE(model.AddString("title", &title, nullptr, false));
    CAppNamedObjectsMTProxyFactory factory(&model, nullptr);
    std::unique_ptr<Objects::IConstCaptureString> proxy(static_cast<Objects::IConstCaptureString*>(
        factory.CreateNamedObject("title", TypeTexts::IConstCaptureStringId)));
    ASSERT_NE(nullptr, proxy);
    EXPECT_STREQ("Hall", proxy->GetValue());
    EXPECT_EQ(nullptr, factory.CreateNamedObject("title", TypeTexts::ICaptureParamId));
}

} // namespace
