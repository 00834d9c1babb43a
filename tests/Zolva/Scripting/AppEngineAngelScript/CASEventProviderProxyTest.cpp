/*
 * Checks how script functions and delegates are attached to a native event, run by it and detached
 * again. Scripts add and remove callbacks through the event's proxy; a notification, raised
 * natively or by a script through the "fire" action, runs them in the order they were added. Each
 * callback calls mark, which appends to a global list that the tests compare as one string. The
 * same event serves a whole test, so callbacks stay attached from one script run to the next until
 * they are removed or the proxy is invalidated.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASEventProviderProxy.h"

#include "ProxyTestFixture.h"

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstActionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace Zolva::AppEngineAngelScript;

// What the script function mark(text) recorded: the text and the script context it ran in.
struct SMark
{
    std::string text;
    AngelScript::asIScriptContext* context;
    // Taken while the context is active. Later the stored context is only compared as a pointer,
    // so it doesn't matter whether it still exists.
    AngelScript::asIScriptEngine* engine;
};
// Global because mark is registered as a plain function and has no object to reach its test
// through; SetUp empties it so that no marks carry over from an earlier test.
std::vector<SMark> g_EventProxyMarks;

void MarkFromEventScript(const std::string& text)
{
    AngelScript::asIScriptContext* context = AngelScript::asGetActiveContext();
    // With no script running the active context is null, and the engine is then recorded as null
    // too.
    g_EventProxyMarks.push_back({text, context, context ? context->GetEngine() : nullptr});
}

// An event "e", an action "fire" that notifies it, a named event type and script callbacks that mark their runs.
class CASEventProviderProxyTest : public AppEngineAngelScriptTest::CProxyTestFixture
{
protected:
    void SetUp() override
    {
        CProxyTestFixture::SetUp();
        g_EventProxyMarks.clear();
        AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine();
        // The function, the event type and the global e must all be known before the module is
        // built, because the callback text below uses them.
        engine->RegisterGlobalFunction("void mark(const string &in)", AngelScript::asFUNCTION(MarkFromEventScript),
                                       AngelScript::asCALL_CDECL);
        ASSERT_TRUE(RegisterEventProxyType(engine, "Changed"));
        m_Pool = new CASProxyPool(GetProxySize(kProxyEvent) + GetProxySize(kProxyAction));
        m_Proxy = new (m_Pool->GetAddress(0, GetProxySize(kProxyEvent))) CASEventProviderProxy(m_Pool, &m_Event);
        auto* fire = new (m_Pool->GetAddress(GetProxySize(kProxyEvent), GetProxySize(kProxyAction)))
            CASConstActionProxy(m_Pool, &m_FireAction);
        Expose("Qz::Changed e", m_Proxy);
        Expose("Qz::Action fire", fire);
        // Failing marks first and then applies += to a null handle, so its "F" appears although it
        // ends in an exception. AddsB and RemovesB change the event's list while it is being
        // notified, and Loops ends only when it is stopped from outside. The two Obj globals share
        // their methods, so delegates can differ by object or by method alone.
        ASSERT_TRUE(m_Engine.AddScriptText("callbacks",
                                           "void A() { mark(\"A\"); }\n"
                                           "void B() { mark(\"B\"); }\n"
                                           "void Failing() { mark(\"F\"); Qz::Event@ x = null; x += A; }\n"
                                           "void AddsB() { mark(\"AddsB\"); e += B; }\n"
                                           "void RemovesB() { mark(\"RemovesB\"); e -= B; }\n"
                                           "void Loops() { while (true) {} }\n"
                                           "class Obj { string n; Obj(const string &in x) { n = x; }\n"
                                           "  void M() { mark(n); } void N() { mark(n + \"N\"); } }\n"
                                           "Obj g_X(\"x\"); Obj g_Y(\"y\");",
                                           nullptr));
        ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    }
    // Every mark is followed by a space, the last one included, hence expected strings such as "A
    // A ".
    std::string Marks() const
    {
        std::string all;
        for (const SMark& mark : g_EventProxyMarks)
            all += mark.text + " ";
        return all;
    }

    Zolva::Core::CEventProvider m_Event;
    // A script's fire() goes through the action and this command to Notify, the same call the
    // tests make natively.
    Zolva::Core::TCommand<Zolva::Core::CEventProvider> m_FireCommand{&m_Event, &Zolva::Core::CEventProvider::Notify};
    Zolva::DataModel::Objects::CAction m_FireAction{&m_FireCommand, false};
    CASEventProviderProxy* m_Proxy = nullptr;
};

TEST_F(CASEventProviderProxyTest, AddingTwiceAndRemovingOnceLeavesOneCallback)
{
    EXPECT_EQ(11, m_Proxy->GetKind());
    // The proxy listens to the native event only while it has callbacks: adding the first one
    // attaches it, removing the last one detaches it.
    EXPECT_FALSE(m_Proxy->IsListening());
    ASSERT_TRUE(Run("e += A; e += A;")) << AllMessages();
    EXPECT_EQ(2, m_Proxy->GetCallbackCount());
    EXPECT_TRUE(m_Event.HasListeners());
    m_Event.Notify();
    EXPECT_EQ("A A ", Marks());

    // The same function added twice makes two entries, and each removal takes away one of them.
    ASSERT_TRUE(Run("e -= A;"));
    EXPECT_EQ(1, m_Proxy->GetCallbackCount());
    EXPECT_TRUE(m_Event.HasListeners());
    g_EventProxyMarks.clear();
    m_Event.Notify();
    EXPECT_EQ("A ", Marks());

    ASSERT_TRUE(Run("e -= A;"));
    EXPECT_EQ(0, m_Proxy->GetCallbackCount());
    EXPECT_FALSE(m_Proxy->IsListening());
    EXPECT_FALSE(m_Event.HasListeners());
    // Removing what is not there, or null, changes nothing and raises nothing.
    ASSERT_TRUE(Run("e -= A; e -= null; e += null;")) << AllMessages();
    EXPECT_FALSE(m_Event.HasListeners());
}

// Callbacks count in the memory of the run that adds them, and one notification runs all of them within one
// run's budget: a script cannot make an event that never ends.
TEST_F(CASEventProviderProxyTest, CallbacksAreBoundedByTheRunsBudget)
{
    // Adding the callbacks is cheap and succeeds; the endless loops start with the notification.
    ASSERT_TRUE(Run("for (int i = 0; i < 5; ++i) e += Loops;")) << AllMessages();
    const auto start = std::chrono::steady_clock::now();
    m_Event.Notify();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 4.0);
    // A budget for each callback would log five stops and take about five times as long; a single
    // stop shows that the five share one.
    EXPECT_EQ(1, CountMessages("Script stopped")) << AllMessages();

    m_Log.Clear();
    const int before = m_Proxy->GetCallbackCount();
    EXPECT_FALSE(Run("for (int i = 0; i < 10000000; ++i) e += A;"));
    // Either limit may strike first, depending on the speed of the machine, so one message of
    // either kind is enough.
    EXPECT_LE(1, CountMessages("Out of memory") + CountMessages("Script stopped")) << AllMessages();
    // The loop asks for ten million callbacks, but the run must be cut off before it has added
    // 300000.
    EXPECT_GT(before + 300000, m_Proxy->GetCallbackCount());
}

TEST_F(CASEventProviderProxyTest, EventsAScriptRaisesRunTheCallbacksNestedInThatScript)
{
    ASSERT_TRUE(Run("e += B; e += A; e += B; fire(); mark(\"end\");")) << AllMessages();
    ASSERT_EQ("B A B end ", Marks());
    // The last mark, "end", comes from the calling script itself, so equal contexts show that the
    // callbacks ran nested in it and not in a context of their own. Its place after "B A B" shows
    // that fire() returns only when the callbacks are done.
    for (const SMark& mark : g_EventProxyMarks)
        EXPECT_EQ(g_EventProxyMarks.back().context, mark.context) << mark.text;

    // A failing callback stops only itself.
    g_EventProxyMarks.clear();
    // Run succeeds although Failing raised an exception: the error is logged, A still runs and the
    // caller goes on to "end".
    ASSERT_TRUE(Run("e -= B; e -= B; e -= A; e += Failing; e += A; fire(); mark(\"end\");")) << AllMessages();
    EXPECT_EQ("F A end ", Marks());
    EXPECT_EQ(1, CountMessages("Exception: Null pointer access")) << AllMessages();
}

TEST_F(CASEventProviderProxyTest, ANotificationFromNativeCodeRunsTheCallbacksInAContextOfTheirEngine)
{
    ASSERT_TRUE(Run("e += A; e += B;"));
    // No script is active here, so there is no context to nest in and the proxy has to provide
    // one.
    EXPECT_EQ(nullptr, AngelScript::asGetActiveContext());
    m_Event.Notify();
    ASSERT_EQ("A B ", Marks());
    EXPECT_NE(nullptr, g_EventProxyMarks[0].context);
    EXPECT_EQ(m_Engine.GetScriptEngine(), g_EventProxyMarks[0].engine);

    // Their exceptions reach the engine's log; the next callback runs regardless.
    ASSERT_TRUE(Run("e -= A; e -= B; e += Failing; e += A;"));
    g_EventProxyMarks.clear();
    // Cleared so that the count below covers this notification alone.
    m_Log.Clear();
    m_Event.Notify();
    EXPECT_EQ("F A ", Marks());
    EXPECT_EQ(1, CountMessages("Exception: Null pointer access")) << AllMessages();
}

TEST_F(CASEventProviderProxyTest, CallbacksChangedDuringANotificationTakeNoPartInIt)
{
    ASSERT_TRUE(Run("e += AddsB;"));
    m_Event.Notify();
    // B was added while AddsB ran, so it is counted at once but has to wait for the next
    // notification.
    EXPECT_EQ("AddsB ", Marks());
    EXPECT_EQ(2, m_Proxy->GetCallbackCount());

    ASSERT_TRUE(Run("e -= AddsB; e -= B; e += RemovesB; e += B;"));
    g_EventProxyMarks.clear();
    m_Event.Notify();
    // B still runs although RemovesB, called before it, has just taken it off the list; only the
    // count of 1 shows the removal.
    EXPECT_EQ("RemovesB B ", Marks());
    EXPECT_EQ(1, m_Proxy->GetCallbackCount());
}

TEST_F(CASEventProviderProxyTest, RemovingADelegateMatchesItsMethodAndItsObject)
{
    // Every Qz::CallbackFunc(...) expression makes a new delegate, so a removal can't go by
    // identity and has to compare object and method. The rows differ in the object, then in the
    // method, then in nothing, where one of two equal entries stays and "x " is marked once. In
    // the last row B was never added, so both entries stay.
    const struct
    {
        const char* script;
        const char* marks;
        const char* cleanup;
    } cases[] = {
        {"e += Qz::CallbackFunc(g_X.M); e += Qz::CallbackFunc(g_Y.M); e -= Qz::CallbackFunc(g_X.M);", "y ",
         "e -= Qz::CallbackFunc(g_Y.M);"},
        {"e += Qz::CallbackFunc(g_X.M); e += Qz::CallbackFunc(g_Y.M); e -= Qz::CallbackFunc(g_Y.M);", "x ",
         "e -= Qz::CallbackFunc(g_X.M);"},
        {"e += Qz::CallbackFunc(g_X.M); e += Qz::CallbackFunc(g_X.N); e -= Qz::CallbackFunc(g_X.M);", "xN ",
         "e -= Qz::CallbackFunc(g_X.N);"},
        {"e += Qz::CallbackFunc(g_X.M); e += Qz::CallbackFunc(g_X.M); e -= Qz::CallbackFunc(g_X.M);", "x ",
         "e -= Qz::CallbackFunc(g_X.M);"},
        {"e += A; e += Qz::CallbackFunc(g_X.M); e -= B;", "A x ", "e -= A; e -= Qz::CallbackFunc(g_X.M);"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Run(c.script)) << c.script << "\n" << AllMessages();
        g_EventProxyMarks.clear();
        m_Event.Notify();
        EXPECT_EQ(c.marks, Marks()) << c.script;
        // The cleanup has to empty the event, because the next row works with the same one.
        ASSERT_TRUE(Run(c.cleanup)) << c.cleanup;
        EXPECT_EQ(0, m_Proxy->GetCallbackCount()) << c.script;
        EXPECT_FALSE(m_Event.HasListeners()) << c.script;
    }
}

TEST_F(CASEventProviderProxyTest, ADeadEventRaisesAndNotifiesNothing)
{
    ASSERT_TRUE(Run("e += A;"));
    m_Pool->InvalidateAll();
    // Invalidation drops the callbacks and detaches from the event, so the native event can go on
    // without reaching the dead proxy.
    EXPECT_FALSE(m_Event.HasListeners());
    EXPECT_EQ(0, m_Proxy->GetCallbackCount());
    const char* scripts[] = {"e += B;", "e -= A;", "e += Qz::CallbackFunc(g_X.M);"};
    for (const char* script : scripts)
    {
        m_Log.Clear();
        EXPECT_FALSE(Run(script)) << script;
        EXPECT_EQ(1, DeadObjectAccesses()) << script << "\n" << AllMessages();
    }
    m_Log.Clear();
    // On a live event adding null does nothing; on a dead one even that raises, as the access
    // itself is the error.
    EXPECT_FALSE(Run("e += null;"));
    EXPECT_EQ(1, DeadObjectAccesses());
    m_Event.Notify();
    EXPECT_EQ("", Marks());
}

// Anonymous functions live as long as the event keeps them, whichever text declared them (each row adds one to
// those before), and the engine goes down cleanly with them still held.
TEST_F(CASEventProviderProxyTest, AnonymousFunctionsOfAnyTextRunAndEndCleanly)
{
    // Each level of exec puts the text inside one more string literal, so the quotes around the
    // mark need one more round of escaping.
    const struct
    {
        const char* script;
        const char* marks;
    } cases[] = {
        {"e += function() { mark(\"run\"); };", "run "},
        {"exec(\"e += function() { mark(\\\"exec\\\"); };\");", "run exec "},
        {"exec(\"exec(\\\"e += function() { mark(\\\\\\\"nested\\\\\\\"); };\\\");\");", "run exec nested "},
        {"exec(compile(\"e += function() { mark(\\\"compiled\\\"); };\"));", "run exec nested compiled "},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Run(c.script)) << c.script << "\n" << AllMessages();
        g_EventProxyMarks.clear();
        m_Event.Notify();
        EXPECT_EQ(c.marks, Marks()) << c.script;
        // The second notification must give the same marks, which shows that the collector leaves
        // functions alone while only the event still refers to them.
        m_Engine.CollectGarbage();
        g_EventProxyMarks.clear();
        m_Event.Notify();
        EXPECT_EQ(c.marks, Marks()) << c.script;
    }
    // The last ones stay with the event up to the teardown.
    ASSERT_TRUE(Run("exec(\"e += function() { mark(\\\"kept\\\"); };\");")) << AllMessages();
    // One callback from each of the four rows, plus the one just added.
    EXPECT_EQ(5, m_Proxy->GetCallbackCount());
}

} // namespace
