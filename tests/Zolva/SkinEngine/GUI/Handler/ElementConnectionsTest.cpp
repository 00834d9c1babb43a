// The identifier attributes of the elements: bindings to model objects when the model is finished, placeholders
// at unload, and the attributes of parameter controls.

#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/DataModel/Controls/CSurfaceViewer.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"

#include <memory>

namespace SkinUITest {
namespace {

using Zolva::AppEngine::TModelPlaceholder;

// Records what the connections do to a target: the object bound last and the number of binds. The
// pointer starts as null, not as a placeholder, so a test can tell a target that was never
// connected from one that was given the placeholder back. It does not own the object.
template <class I>
class TElementConnectTarget : public Zolva::Core::TIConnect<I>
{
public:
    void Connect(I& object) override
    {
        m_pCurrent = &object;
        ++m_Connects;
    }
    I* m_pCurrent = nullptr;
    int m_Connects = 0;
};

// TEST_KNOB binds a target through its "param_id", TEST_KNOB_X through "x_param_id".
class ElementConnections : public ElementPropertiesFixture
{
protected:
    // The targets go before the base fixture disconnects the skin.
    ~ElementConnections() override { m_Skin.Disconnect(); }

    // Registers two elements that differ only in the prefix handed to ConnectParam. Each
    // occurrence in a skin appends one target, so m_Targets follows document order.
    void AddTestHandlers() override
    {
        for (const char* element : {"TEST_KNOB", "TEST_KNOB_X"})
        {
            // "TEST_KNOB" has nine characters, so index 9 is its terminating zero and gives no
            // prefix, while in "TEST_KNOB_X" it is the underscore and gives "x_". A new element
            // name has to keep to this pattern.
            const char* prefix = element[9] ? "x_" : nullptr;
            // The handler runs later, during the parse, so the prefix is captured by value; it
            // points to a string literal and stays valid.
            m_Parser.AddElementHandler(element, new CFunctionBegin([this, prefix](const IConstNamedAttributes& a) {
                                           m_Targets.emplace_back(new Target);
                                           m_Handler.GetConnections().ConnectParam(*m_Targets.back(), a, prefix);
                                           return true;
                                       }));
        }
    }

    typedef TElementConnectTarget<ICaptureParam> Target;
    // Targets are held by pointer because the connections keep referring to them until the skin is
    // disconnected, while the vector may move its elements as it grows.
    std::vector<std::unique_ptr<Target>> m_Targets;
};

// The parameter stands last in the skin, so binding can only work if it waits for the finished
// model. The third element carries param_id although its handler reads x_param_id, which leaves it
// unconnected.
TEST_F(ElementConnections, ANamedObjectIsBoundAtTheEndAndThePlaceholderReturnsAtUnload)
{
    Require("gain");
    ASSERT_TRUE(Parse(Write("skin.xml", "<SKIN><TEST_KNOB param_id='gain'/><TEST_KNOB_X x_param_id='gain'/>"
                                        "<TEST_KNOB_X param_id='gain'/><PARAM id='gain' max='10'/></SKIN>")));
    ICaptureParam* gain = Param("gain");
    ASSERT_NE(nullptr, gain);
    ASSERT_EQ(3u, m_Targets.size());
    EXPECT_EQ(gain, m_Targets[0]->m_pCurrent) << "an object defined later in the skin is found";
    EXPECT_EQ(gain, m_Targets[1]->m_pCurrent);
    EXPECT_EQ(0, m_Targets[2]->m_Connects) << "the prefixed attribute is the one read";

    // Disconnecting connects each bound target once more, this time to the model's placeholder, so
    // no target keeps a pointer to an object that is about to go. The third target was never
    // registered and is left alone.
    m_Skin.Disconnect();
    ICaptureParam* placeholder = &TModelPlaceholder<ICaptureParam>::Get(Model());
    EXPECT_EQ(placeholder, m_Targets[0]->m_pCurrent);
    EXPECT_EQ(placeholder, m_Targets[1]->m_pCurrent);
    EXPECT_EQ(0, m_Targets[2]->m_Connects);
}

// An absent attribute registers nothing: no connect at the end of the parse, no error, and no
// connect at unload either.
TEST_F(ElementConnections, WithoutItsAttributeAnElementKeepsItsPlaceholderSilently)
{
    ASSERT_TRUE(Parse(Write("skin.xml", "<SKIN><TEST_KNOB/></SKIN>")));
    ASSERT_EQ(1u, m_Targets.size());
    EXPECT_EQ(0, m_Targets[0]->m_Connects);
    EXPECT_TRUE(Messages(Zolva::Core::IMessageLog::kError).empty());
    m_Skin.Disconnect();
    EXPECT_EQ(0, m_Targets[0]->m_Connects);
}

// An id that names no object fails the whole parse and is named in the log. Connect is not called
// for it, so the pointer is still null.
TEST_F(ElementConnections, AMissingObjectIsReportedAndTheTargetKeepsItsPlaceholder)
{
    EXPECT_FALSE(Parse(Write("skin.xml", "<SKIN><TEST_KNOB param_id='nothing'/></SKIN>")));
    ASSERT_EQ(1u, m_Targets.size());
    EXPECT_EQ(nullptr, m_Targets[0]->m_pCurrent);
    EXPECT_TRUE(LogHolds("nothing"));
}

// Both ids are missing from the model, so the log tells which attribute was read: only the id that
// was looked up is reported.
TEST_F(ElementConnections, TheActionAttributeWinsOverActionId)
{
    TElementConnectTarget<Zolva::DataModel::Objects::IConstAction> target;
    m_Handler.GetConnections().ConnectAction(target, Attributes({{"action", "Missing1"}, {"action_id", "Missing2"}}));
    // No skin is parsed here, so the pending connection has to be resolved by calling Finish
    // directly. It returns false because the action does not exist.
    EXPECT_FALSE(m_Handler.Finish(false));
    EXPECT_TRUE(LogHolds("Missing1"));
    EXPECT_FALSE(LogHolds("Missing2"));
    // Must run while the local target is still alive, since the skin refers to it. The failed
    // lookup does not drop the registration: the target still receives the placeholder.
    m_Skin.Disconnect();
    EXPECT_EQ(&TModelPlaceholder<Zolva::DataModel::Objects::IConstAction>::Get(Model()), target.m_pCurrent);
}

TEST_F(ElementConnections, AControlsFineRatioIsAtLeastOne)
{
    struct SCase
    {
        const char* m_Ratio;
        int m_Expected;
    };
    // Numbers below 1 are raised to 1, while absent or unreadable text keeps the default of 10. So
    // "0" gives 1, but "abc" gives 10.
    const SCase cases[] = {{nullptr, 10}, {"4", 4}, {"0", 1}, {"-3", 1}, {"abc", 10}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Ratio ? c.m_Ratio : "(absent)");
        // Each case gets a fresh control, so a ratio set by the case before can't pass for the
        // default. It is removed at the end of the round.
        Zolva::DataModel::Controls::CParamControl& control =
            Keep(new Zolva::DataModel::Controls::CParamControl(TModelPlaceholder<ICaptureParam>::Get(Model())));
        EXPECT_TRUE(m_Handler.GetConnections().ApplyParamControlAttributes(
            control, c.m_Ratio ? Attributes({{"x_fine_ratio", c.m_Ratio}}) : Attributes({}), "x_"));
        EXPECT_EQ(c.m_Expected, control.GetFineRatio());
        m_Skin.RemoveControl(&control);
    }
}

// The unprefixed x_zoom of 9 is a decoy: with the prefix "map_", the X axis must take 2 from
// map_x_zoom.
TEST_F(ElementConnections, TheThreeAxesOfASurfaceViewerReadTheirOwnPrefixes)
{
    Zolva::DataModel::Controls::CSurfaceViewer viewer(
        TModelPlaceholder<Zolva::DataModel::Objects::IConstCaptureSurface>::Get(Model()));
    EXPECT_TRUE(m_Handler.GetConnections().ApplyAxisViewerConfigs(viewer, Attributes({{"map_x_zoom", "2"},
                                                                     {"map_y_zoom", "3"},
                                                                     {"map_z_zoom", "4"},
                                                                     {"x_zoom", "9"}}),
                                                 "map_"));
    EXPECT_DOUBLE_EQ(2.0, viewer.GetXAxisConfig().GetZoom());
    EXPECT_DOUBLE_EQ(3.0, viewer.GetYAxisConfig().GetZoom());
    EXPECT_DOUBLE_EQ(4.0, viewer.GetValueAxisConfig().GetZoom());
}

} // namespace
} // namespace SkinUITest
