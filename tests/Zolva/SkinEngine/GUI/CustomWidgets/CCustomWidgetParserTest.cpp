// Custom skin elements: the pre-pass requires what the application object looks up, the main pass places its
// widget, connects it when the model is finished and disconnects it with the skin.

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetConnect.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetParser.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetWrapper.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CustomWidgetTestSupport.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/ICustomWidgetFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using CustomWidgetTest::CCWDAppGui;
using Zolva::AppEngine::CCustomWidgetWrapper;
using Zolva::AppEngine::IAppGui;
using Zolva::AppEngine::IAppGuiConnect;

// What one object made by the test factory saw; kept by the factory, so it outlives the object.
struct SCWPRecord
{
    // Order matters here: the tests compare the whole sequence, so a second connect or disconnect
    // would show up as an extra entry.
    std::vector<std::string> m_Calls;
    // One entry per Connect call, in step with m_LogsAtConnect. An empty target also gives false,
    // because no lookup is made then.
    std::vector<bool> m_FoundObject;
    std::vector<Zolva::Core::IMessageLog*> m_LogsAtConnect;
    // Not owned. It is set during Connect and stays null when the notifier handed over is not a
    // CCustomWidgetWrapper, so tests check it before use and read it before the skin is cleared.
    CCustomWidgetWrapper* m_pWrapper = nullptr;
    // Set through the address the gauge hands to its base class, so the record must still exist
    // when the gauge is deleted.
    bool m_Destroyed = false;
};

// An object that looks up its "target" attribute when it connects and notes it in its record.
class CCWPGauge : public CCWDAppGui
{
public:
    // The gauge keeps two pointers into the record, so the record must neither move nor go away
    // while the gauge lives.
    explicit CCWPGauge(SCWPRecord& record) : m_pRecord(&record) { m_pDestroyed = &record.m_Destroyed; }

    // Notes everything before it returns, so a Connect that is told to fail still leaves a
    // complete record, including the wrapper.
    bool Connect(IAppGuiConnect& connect) override
    {
        m_pRecord->m_FoundObject.push_back(!m_Target.empty() && connect.FindObject(m_Target.c_str()));
        m_pRecord->m_LogsAtConnect.push_back(m_pLog);
        m_pRecord->m_pWrapper = dynamic_cast<CCustomWidgetWrapper*>(&connect.GetGuiNotifier());
        m_pRecord->m_Calls.push_back("connect");
        return m_ConnectResult;
    }
    void Disconnect() override { m_pRecord->m_Calls.push_back("disconnect"); }

    std::string m_Target;
    bool m_ConnectResult = true;
    SCWPRecord* m_pRecord;
};

// Makes a gauge unless "kind" is "none"; "default_width"/"default_height" give the delegate's size, "no_mouse"
// drops the mouse delegate, "fail" makes Connect fail. Keeps a record per object made, in order.
class CCWPGaugeFactory : public Zolva::AppEngine::ICustomWidgetFactory
{
public:
    // The "none" case returns before a record is added, so the size of m_Records is exactly the
    // number of objects made. The records are mutable because this method is const.
    IAppGui* CreateAppGui(const Zolva::Containers::IConstNamedAttributes& attributes) const override
    {
        const char* kind = attributes.GetValue("kind");
        if (kind && std::string(kind) == "none")
            return nullptr;
        m_Records.emplace_back();
        auto* gauge = new CCWPGauge(m_Records.back());
        const char* target = attributes.GetValue("target");
        gauge->m_Target = target ? target : "";
        // An absent attribute leaves the base class's default size untouched. The text must be a
        // number, since std::stoi throws otherwise; "-1" is accepted and used by the size test.
        if (const char* width = attributes.GetValue("default_width"))
            gauge->m_Width = std::stoi(width);
        if (const char* height = attributes.GetValue("default_height"))
            gauge->m_Height = std::stoi(height);
        // Only the presence of "no_mouse" and "fail" counts, not their value: fail='false' would
        // make Connect fail too.
        gauge->m_HasMouse = !attributes.GetValue("no_mouse");
        gauge->m_ConnectResult = !attributes.GetValue("fail");
        return gauge;
    }

    // A deque, because emplace_back leaves references to earlier elements valid. With a vector,
    // making a second gauge could move the record the first one still points to.
    mutable std::deque<SCWPRecord> m_Records;
};

class CustomWidgetElements : public SkinUITest::ElementPropertiesFixture
{
protected:
    // The factory is registered by address. It is already constructed here, since members are
    // built before the constructor's body runs.
    CustomWidgetElements() { m_Handler.AddCustomWidgetParser("GAUGE", &m_Factory, false); }
    // The widgets (and so the objects) go before the factory and its records.
    ~CustomWidgetElements() override
    {
        // This body runs before m_Factory is destroyed, whereas the base class's destructor runs
        // after it. Gauges write to their records on Disconnect and on deletion, so leaving the
        // cleanup to the base would let them write into freed records.
        m_Skin.Disconnect();
        m_Skin.Clear();
    }

    bool Required(const char* id) { return m_Skin.GetSkinModel().GetRequiredIds().Contains(id); }

    CCWPGaugeFactory m_Factory;
};

} // namespace

// The lookup fails in the pre-pass, yet asking for the id is what puts it among the required ids.
// The object is already gone when PreParse returns, without any call to clear the skin.
TEST_F(CustomWidgetElements, ThePrePassRequiresWhatTheObjectLooksUpWithoutLogThenDisconnectsAndDeletesIt)
{
    ASSERT_TRUE(PreParse(Write("skin.xml", "<SKIN><GAUGE target='gain'/></SKIN>")));
    ASSERT_EQ(1u, m_Factory.m_Records.size());
    const SCWPRecord& record = m_Factory.m_Records[0];
    EXPECT_TRUE(Required("gain"));
    EXPECT_EQ(std::vector<bool>{false}, record.m_FoundObject) << "the pre-parse view finds nothing";
    EXPECT_EQ(std::vector<Zolva::Core::IMessageLog*>{nullptr}, record.m_LogsAtConnect);
    EXPECT_EQ((std::vector<std::string>{"connect", "disconnect"}), record.m_Calls);
    EXPECT_TRUE(record.m_Destroyed);
}

// Both passes report the failure, and the record list stays empty because the factory returned
// null before adding one.
TEST_F(CustomWidgetElements, AFactoryGivingNoObjectFailsBothPasses)
{
    EXPECT_FALSE(PreParse(Write("skin.xml", "<SKIN><GAUGE kind='none'/></SKIN>")));
    EXPECT_FALSE(Parse(Write("skin2.xml", "<SKIN><GAUGE kind='none' width='5'/></SKIN>")));
    EXPECT_TRUE(m_Factory.m_Records.empty());
}

TEST_F(CustomWidgetElements, TheObjectIsConnectedWithTheLogWhenTheModelIsFinishedAndDisconnectedWithTheSkin)
{
    // No pre-pass runs in this test, so the id it would have collected is required by hand.
    Require("gain");
    // GAUGE stands before PARAM on purpose: a lookup made while GAUGE itself is being parsed could
    // not find "gain", so a true entry shows that the connection waits for the finished model.
    ASSERT_TRUE(Parse(Write("skin.xml", "<SKIN><GAUGE target='gain'/><PARAM id='gain' max='10'/></SKIN>")));
    ASSERT_EQ(1u, m_Factory.m_Records.size());
    const SCWPRecord& record = m_Factory.m_Records[0];
    EXPECT_EQ(std::vector<bool>{true}, record.m_FoundObject) << "an object defined later in the skin is found";
    EXPECT_EQ(std::vector<Zolva::Core::IMessageLog*>{&m_Log}, record.m_LogsAtConnect);
    ASSERT_NE(nullptr, record.m_pWrapper);
    // The cast holds because the factory makes no other type than CCWPGauge. The log was set
    // during Connect, as the record shows, and is null again here.
    EXPECT_EQ(nullptr, static_cast<CCWPGauge*>(record.m_pWrapper->GetAppGui())->m_pLog)
        << "the previous log is set back after the call";
    EXPECT_EQ(std::vector<std::string>{"connect"}, record.m_Calls);
    // Disconnect without Clear separates the two steps: the object hears "disconnect" but stays
    // alive until the widgets are deleted.
    m_Skin.Disconnect();
    EXPECT_EQ(std::string("disconnect"), record.m_Calls.back());
    EXPECT_FALSE(record.m_Destroyed) << "the widget tree owns the wrapper, which owns the object";
}

// Connect notes the wrapper before it returns false, so the record proves that the widget had been
// made although Parse reports failure.
TEST_F(CustomWidgetElements, AFailingConnectFailsOnlyTheConnectionTheWidgetStays)
{
    EXPECT_FALSE(Parse(Write("skin.xml", "<SKIN><GAUGE fail='true'/></SKIN>"))) << "the model's link step fails";
    ASSERT_EQ(1u, m_Factory.m_Records.size());
    EXPECT_NE(nullptr, m_Factory.m_Records[0].m_pWrapper);
    EXPECT_FALSE(m_Factory.m_Records[0].m_Destroyed);
}

TEST_F(CustomWidgetElements, SizeComesFromTheAttributesElseFromTheDrawingDelegate)
{
    struct SCase
    {
        const char* attributes;
        int width, height;
        bool mouseSensitive;
    };
    // Each side is settled on its own. Case 2 takes 12 x 8 from the attributes; in case 3 the -1
    // values count as not given, so the delegate's 30 x 20 is used; in case 4 the height 6 is
    // given, but the width falls back to the delegate's -1 and stays -1.
    const SCase cases[] = {
        {"default_width='30' default_height='20'", 30, 20, true},
        {"width='12' height='8' default_width='30' default_height='20'", 12, 8, true},
        {"width='-1' height='-1' default_width='30' default_height='20' no_mouse='1'", 30, 20, false},
        {"height='6' default_width='-1' default_height='20'", -1, 6, true},
    };
    for (const SCase& c : cases)
    {
        // Makes m_Records[0] belong to this case. It must come after the previous case's skin was
        // cleared, since a living gauge would still point to its record.
        m_Factory.m_Records.clear();
        ASSERT_TRUE(Parse(Write("skin.xml", std::string("<SKIN><GAUGE ") + c.attributes + "/></SKIN>")));
        ASSERT_EQ(1u, m_Factory.m_Records.size());
        CCustomWidgetWrapper* wrapper = m_Factory.m_Records[0].m_pWrapper;
        ASSERT_NE(nullptr, wrapper);
        EXPECT_EQ(Zolva::Core::C2DSize(c.width, c.height), wrapper->GetSize()) << c.attributes;
        EXPECT_EQ(c.mouseSensitive, wrapper->IsMouseSensitive()) << c.attributes;
        const CCWPGauge* gauge = static_cast<const CCWPGauge*>(wrapper->GetAppGui());
        // In case 4 the wrapper reports width -1 while the delegate was told 0; in the other cases
        // both hold the same width.
        EXPECT_EQ(c.width < 0 ? 0 : c.width, gauge->m_Width) << "a negative side reaches the delegate as 0";
        m_Skin.Disconnect();
        m_Skin.Clear();
    }
}

// The same element is parsed before and after its parser is added; the factory makes nothing the
// first time and one object the second time.
TEST_F(CustomWidgetElements, AParserAddedAfterAPassServesTheNextPass)
{
    CCWPGaugeFactory later;
    Parse(Write("skin.xml", "<SKIN><METER/></SKIN>"));
    EXPECT_TRUE(later.m_Records.empty());
    m_Skin.Disconnect();
    m_Skin.Clear();
    m_Handler.AddCustomWidgetParser("METER", &later, false);
    ASSERT_TRUE(Parse(Write("skin.xml", "<SKIN><METER/></SKIN>")));
    EXPECT_EQ(1u, later.m_Records.size());
    // The factory is a local and dies before the fixture's destructor runs, so the widgets made
    // with it must go here. The pre-pass below needs no such step, as it deletes its object
    // itself.
    m_Skin.Disconnect();
    m_Skin.Clear();
    ASSERT_TRUE(PreParse(Write("skin.xml", "<SKIN><METER target='peak'/></SKIN>")));
    // One object from the main pass and one from the pre-pass; the records stay after the objects
    // are gone.
    EXPECT_EQ(2u, later.m_Records.size());
    EXPECT_TRUE(Required("peak"));
}

TEST_F(CustomWidgetElements, TheConnectionBindsTheIdsTheObjectFoundAndReleasingItDisconnectsTheObject)
{
    Require("gain");
    ASSERT_TRUE(Parse(Write("skin.xml", "<SKIN><PARAM id='gain' max='10'/></SKIN>")));
    Zolva::AppEngine::CSkinModelFactory& factory = m_Handler.GetModelFactory();

    // A wrapper without an object makes Execute return false and leaves the connection
    // unconnected.
    CCustomWidgetWrapper empty(nullptr);
    Zolva::AppEngine::CCustomWidgetConnect emptyConnect(factory, empty);
    EXPECT_FALSE(emptyConnect.Execute()) << "no object, nothing to connect";
    EXPECT_FALSE(emptyConnect.IsConnected());

    // The order of these locals matters: they are destroyed in reverse, so the connection goes
    // before the wrapper, and the wrapper deletes the gauge while the record it writes to still
    // exists.
    SCWPRecord record;
    auto* gauge = new CCWPGauge(record);
    gauge->m_Target = "gain";
    CCustomWidgetWrapper wrapper(gauge);
    Zolva::AppEngine::CCustomWidgetConnect connect(factory, wrapper);
    EXPECT_TRUE(connect.Execute());
    // The target is the wrapper, not the object inside it.
    EXPECT_EQ(&wrapper, connect.GetTargetAddress());
    EXPECT_TRUE(connect.IsConnected());
    std::vector<const char*> ids;
    connect.GetBoundIds(ids);
    ASSERT_EQ(1u, ids.size());
    EXPECT_EQ(std::string("gain"), ids[0]);
    // "gain" is the only bound id. Giving it up disconnects the object at once and leaves no ids
    // bound.
    connect.ReleaseId("gain");
    EXPECT_EQ((std::vector<std::string>{"connect", "disconnect"}), record.m_Calls);
    ids.clear();
    connect.GetBoundIds(ids);
    EXPECT_TRUE(ids.empty());
    // The count stays at two, one connect and one disconnect, because ReleaseId already ended the
    // connection.
    connect.Release();
    EXPECT_EQ(2u, record.m_Calls.size()) << "a released connection is not released twice";
}

// The fixture's constructor has already registered m_Factory for GAUGE, so this adds a second
// parser for that name and a first custom one for COLUMN.
TEST_F(CustomWidgetElements, TheLastParserAddedForANameWinsAlsoOverABuiltInElement)
{
    CCWPGaugeFactory later;
    CCWPGaugeFactory column;
    m_Handler.AddCustomWidgetParser("GAUGE", &later, false);
    m_Handler.AddCustomWidgetParser("COLUMN", &column, false);
    ASSERT_TRUE(Parse(Write("skin.xml", "<SKIN><GAUGE/><COLUMN/></SKIN>")));
    EXPECT_TRUE(m_Factory.m_Records.empty()) << "the first parser of GAUGE is replaced";
    EXPECT_EQ(1u, later.m_Records.size());
    EXPECT_EQ(1u, column.m_Records.size()) << "the custom parser takes the built-in element's name";
    // Both factories are locals, so their widgets must be deleted before the test returns.
    m_Skin.Disconnect();
    m_Skin.Clear();
}
