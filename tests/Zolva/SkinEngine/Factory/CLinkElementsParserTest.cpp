/*
 * Checks how CSkinModelFactory turns link and connection elements into link objects and binds them
 * to the parameters, strings, curves, surfaces and properties that they name. CLinksFixture joins
 * a log, a recording model, a parser and the factory; Load runs model text through them, Get and
 * Param find published objects, Link fetches the single registered link and Errors lists what was
 * reported. An end may be declared after the link that names it, so bindings are examined only
 * once Load has returned. Each text is loaded into a fixture of its own, because log lines and
 * registered links would otherwise mix.
 */
#include "SkinModelFactoryTestSupport.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureSurface.h"
#include "Zolva/DataModel/Objects/Links/CCaptureCurveLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureCustomPropertyLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamConnection.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamTimeLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamToStringLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureStringLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureSurfaceLink.h"
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureCurveLink.h"
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureParamLink.h"
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureStringLink.h"
#include "Zolva/Math/Functions/TFunctionsOperation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace SkinModelFactoryTest;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

// A skin model that remembers the pausable objects handed to it, in order.
class CLinksTestModel : public CSkinModel
{
public:
    CLinksTestModel(Zolva::System::ITimerProvider* timers, IMessageLog* log) : CSkinModel(timers, nullptr, log) {}
    // Records before forwarding, so the base class still does its own registration with the same
    // ownership flag. An empty record after a load therefore means that no link was handed to the
    // model.
    void AddPausable(Zolva::DataModel::IDisconnectAndPause* object, bool owned) override
    {
        pausables.push_back(object);
        CSkinModel::AddPausable(object, owned);
    }
    // Borrowed pointers that this class never deletes. Links arrive in the order of their elements
    // in the text, which lets a test pick one by position, such as [5] for the sixth of six links.
    std::vector<Zolva::DataModel::IDisconnectAndPause*> pausables;
};

// The factory with its own handlers over a model that records its links; the model has timers unless told not to.
struct CLinksFixture
{
    // Passing false gives the model a null timer provider, the case in which an animated link has
    // to be refused.
    explicit CLinksFixture(bool withTimers = true)
        : model(withTimers ? &timers : nullptr, &log), parser(&log), factory(&log, parser, model, nullptr)
    {
    }

    // Wraps the elements into a whole model text and answers the factory's own result. With
    // preParse, an object that nothing names is left out of the model, as the parameter 'unused'
    // shows in a later test.
    bool Load(const std::string& elements, bool preParse = false)
    {
        return factory.ParseModelBuffer(ModelText(elements).c_str(), preParse);
    }
    // A missing object, or one of another type, is recorded as a failure and null is returned; the
    // test itself goes on. Callers that keep the pointer therefore assert on it before they use it
    // further.
    template <class I>
    I* Get(const char* id)
    {
        I* object = CFactoryFixture::Find<I>(model, id);
        EXPECT_NE(nullptr, object) << id;
        return object;
    }
    Objects::ICaptureParam* Param(const char* id) { return Get<Objects::ICaptureParam>(id); }
    // The only link of the model, as an L (null, with a failure, otherwise).
    template <class L>
    L* Link()
    {
        // EXPECT_EQ does not stop the function, so the size is tested again before pausables[0] is
        // read. Two or more links give null as well, which is why tests with several links index
        // pausables directly.
        EXPECT_EQ(1u, model.pausables.size());
        L* link = model.pausables.size() == 1 ? dynamic_cast<L*>(model.pausables[0]) : nullptr;
        EXPECT_NE(nullptr, link);
        return link;
    }
    // The errors before the pass's closing "Fatal error: model parsing failed".
    std::vector<std::string> Errors() const
    {
        // Edits a copy, so the closing line stays in the log for a test that looks for it there.
        // The empty() test has to come first, since back() on an empty vector is undefined.
        std::vector<std::string> errors = log.Lines(IMessageLog::kError);
        if (!errors.empty() && errors.back() == "Fatal error: model parsing failed")
            errors.pop_back();
        return errors;
    }

    // Members are built in this order and destroyed in reverse. The model is given the addresses
    // of timers and log, and the factory is built over log, parser and model, so a member placed
    // below its user would be handed out before it exists and destroyed too early.
    CRecordingTimerProvider timers;
    CPassLog log;
    CLinksTestModel model;
    CSkinParser parser;
    CSkinModelFactory factory;
};

// Three input parameters a, b and c with the given values, and an output out, all over -10..10.
std::string MuxInputs(double a, double b, double c)
{
    // std::to_string writes six decimals, so 1 becomes default='1.000000'; inputs with finer
    // fractions would be rounded. The output gets no default, so a non-zero value after loading
    // comes from the link.
    std::string text;
    const char* ids[] = {"a", "b", "c"};
    const double values[] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        text += std::string("<PARAM id='") + ids[i] + "' min='-10' max='10' default='" + std::to_string(values[i]) +
                "'/>";
    return text + "<PARAM id='out' min='-10' max='10'/>";
}

} // namespace

// A missing end is reported for the element itself. A single link or a connection is then not made
// at all, whereas a multi-link is still registered with the model, only without ends.
TEST(CSkinModelFactoryLinks, AMissingEndFailsTheElementSingleLinksCreateNothingMultiLinksKeepTheirLink)
{
    struct SCase
    {
        const char* element;
        const char* message;
        bool keepsLink;
    };
    // An empty value counts as missing, as to='' shows. When both ends are absent, as in
    // CURVE_LINK, the one message names to. No text declares a or b, so looking up the end that is
    // present would add an unknown identifier error and break the exact comparison below.
    const SCase cases[] = {
        {"<PARAM_LINK from='a'/>", "PARAM_LINK: invalid link, missing to attribute.", false},
        {"<PARAM_LINK to='b'/>", "PARAM_LINK: invalid link, missing from attribute.", false},
        {"<PARAM_TO_STRING_LINK from='a' to=''/>", "PARAM_TO_STRING_LINK: invalid link, missing to attribute.", false},
        {"<PARAM_ANIMATED_LINK to='b'/>", "PARAM_ANIMATED_LINK: invalid link, missing from attribute.", false},
        {"<CURVE_LINK/>", "CURVE_LINK: invalid link, missing to attribute.", false},
        {"<SURFACE_LINK from='a'/>", "SURFACE_LINK: invalid link, missing to attribute.", false},
        {"<STRING_LINK to='b'/>", "STRING_LINK: invalid link, missing from attribute.", false},
        {"<PROPERTY_LINK from='a'/>", "PROPERTY_LINK: invalid link, missing to attribute.", false},
        {"<PARAM_CONNECTION id1='a'/>", "PARAM_CONNECTION: invalid connection, missing id2 attribute.", false},
        {"<PARAM_CONNECTION id2='b'/>", "PARAM_CONNECTION: invalid connection, missing id1 attribute.", false},
        {"<PARAM_MULTI_LINK to='b'/>", "PARAM_MULTI_LINK: invalid link, missing from attribute.", true},
        {"<CURVE_MULTI_LINK from='a'/>", "CURVE_MULTI_LINK: invalid link, missing to attribute.", true},
        {"<STRING_MULTI_LINK from='' to='b'/>", "STRING_MULTI_LINK: invalid link, missing from attribute.", true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        CLinksFixture fixture;
        EXPECT_FALSE(fixture.Load(c.element));
        EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, "Fatal error: model parsing failed"));
        // The missing end is the only error: nothing was queued that could report at linking.
        EXPECT_EQ(std::vector<std::string>({c.message}), fixture.Errors());
        EXPECT_EQ(c.keepsLink ? 1u : 0u, fixture.model.pausables.size());
    }
    CLinksFixture fixture;
    EXPECT_FALSE(fixture.Load("<PARAM_MULTI_LINK to='b' enabled='false'/>"));
    // The target b was given, yet it must not appear in the link: with one end missing, neither
    // list is filled.
    Objects::CMultipleCaptureParamLink* link = fixture.Link<Objects::CMultipleCaptureParamLink>();
    ASSERT_NE(nullptr, link);
    EXPECT_TRUE(link->GetSources().empty());
    EXPECT_TRUE(link->GetTargets().empty());
    // Without its ends the enabled attribute is not read.
    EXPECT_FALSE(link->IsEnabled());
}

TEST(CSkinModelFactoryLinks, APreParsedLinkRequiresBothParametersAndConnectsThem)
{
    CLinksFixture fixture;
    // The link stands between its ends in the text, with b already declared and a still to come.
    // Both must be found, so binding cannot depend on the order of the elements.
    ASSERT_TRUE(fixture.Load("<PARAM id='b' max='10'/><PARAM_LINK from='a' to='b'/>"
                             "<PARAM id='a' max='10' default='3'/><PARAM id='unused'/>",
                             true));
    EXPECT_EQ(nullptr, CFactoryFixture::Find<Objects::ICaptureParam>(fixture.model, "unused"));
    Objects::ICaptureParam* a = fixture.Param("a");
    Objects::ICaptureParam* b = fixture.Param("b");
    ASSERT_TRUE(a && b);
    // The default 3 of a has reached b by the time Load returns, so binding copies the value at
    // once. The later write of 5 shows that the link goes on following its source.
    EXPECT_EQ(3, b->GetValue());
    a->SetValue(5);
    EXPECT_EQ(5, b->GetValue());
    Objects::CCaptureParamLink* link = fixture.Link<Objects::CCaptureParamLink>();
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(a, link->GetSource());
    EXPECT_EQ(b, link->GetTarget());
    EXPECT_TRUE(link->IsEnabled());
}

// Each keyword is taken the whole way from XML text to the output value, and a few are then put to
// the keyword lookup directly. An unknown or absent keyword means the mean, and case matters: MAX
// gives (1+5+3)/3 = 3, not 5.
TEST(CSkinModelFactoryLinks, TheMuxFunctionCombinesTheInputsInTheirOrder)
{
    struct SCase
    {
        const char* mux; // null: no attribute
        double a, b, c;
        double expected;
    };
    // The median row uses 1, 5, 7 because their mean 13/3 differs from the true median 5; with 1,
    // 5, 3 both would be 3. A comparison gives 1 only if it holds for each neighbouring pair: 1,
    // 2, 2 fails for < at the pair 2 and 2, although the first value is below both others.
    const SCase cases[] = {
        {"max", 1, 5, 3, 5},    {"min", 1, 5, 3, 1},   {"mean", 1, 5, 3, 3}, {nullptr, 1, 5, 3, 3},
        {"median", 1, 5, 7, 13.0 / 3}, {"MAX", 1, 5, 3, 3}, {"-max", 1, 5, 3, -5}, {"-min", 1, 5, 3, -1},
        {"-mean", 1, 5, 3, -3}, {"<", 1, 2, 2, 0},    {"<=", 1, 2, 2, 1},  {">", 3, 2, 1, 1},
        {">=", 3, 2, 2, 1},     {">", 3, 2, 2, 0},    {"=", 2, 2, 2, 1},   {"=", 2, 2, 3, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mux ? c.mux : "no mux_function");
        CLinksFixture fixture;
        std::string mux;
        // A null keyword leaves the string empty, so the attribute is absent altogether instead of
        // present with an empty value.
        if (c.mux)
        {
            // '<' is written as the XML reference.
            mux = " mux_function='";
            // XML forbids a raw '<' inside an attribute value, so the text would not parse with
            // it. '>' is permitted there and is copied as it stands.
            for (const char* character = c.mux; *character; ++character)
                mux += *character == '<' ? std::string("&lt;") : std::string(1, *character);
            mux += "'";
        }
        ASSERT_TRUE(fixture.Load(MuxInputs(c.a, c.b, c.c) + "<PARAM_MULTI_LINK from='a;b;c' to='out'" + mux + "/>"));
        // 13/3 has no exact binary form, hence a tolerance in place of equality.
        EXPECT_NEAR(c.expected, fixture.Param("out")->GetValue(), 1e-12);
    }
    // The keyword goes through the one keyword table of the mux functions.
    CNamedAttributes attributes;
    // Comparing function pointers needs neither model nor parser, as the choice depends on the
    // attributes alone. The empty set checks the default, and each later SetValue replaces the
    // previous keyword.
    EXPECT_EQ(&Zolva::Graphics::MuxMean, CSkinModelFactory::GetParamMuxFunction(attributes));
    attributes.SetValue("mux_function", "median");
    EXPECT_EQ(&Zolva::Graphics::MuxMean, CSkinModelFactory::GetParamMuxFunction(attributes));
    attributes.SetValue("mux_function", "-min");
    EXPECT_EQ(&Zolva::Graphics::MuxNegMin, CSkinModelFactory::GetParamMuxFunction(attributes));
}

// Checks the same keyword twice: by the output curve of a loaded link, and by the object that
// GetCurveMuxOperation returns. A null result means that the link keeps its own operation.
TEST(CSkinModelFactoryLinks, TheCurveOperationIsTakenOnlyFromItsFourSigns)
{
    struct SCase
    {
        const char* mux; // null: no attribute
        // The results are 1+2 = 3, 1-2 = -1, 1*2 = 2 and 1/2 = 0.5, so - and / also show that the
        // inputs keep their order. The keyword max works for parameters but is not a curve
        // operation and leaves the sum.
        double expected;
    };
    // The inputs are the curves 1 and 2 everywhere; the link's own operation is the sum.
    const SCase cases[] = {{"+", 3}, {"-", -1}, {"*", 2}, {"/", 0.5}, {"max", 3}, {"", 3}, {nullptr, 3}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mux ? c.mux : "no mux_function");
        CLinksFixture fixture;
        const std::string mux = c.mux ? std::string(" mux_function='") + c.mux + "'" : std::string();
        ASSERT_TRUE(fixture.Load("<FORMULA_CURVE id='one' formula='1'/><FORMULA_CURVE id='two' formula='2'/>"
                                 "<CURVE id='out'/><CURVE_MULTI_LINK from='one;two' to='out'" +
                                 mux + "/>"));
        Objects::ICaptureCurve* out = fixture.Get<Objects::ICaptureCurve>("out");
        ASSERT_NE(nullptr, out);
        // Both inputs are constant curves, so the point 0.25 has no influence on the result.
        EXPECT_EQ(c.expected, out->GetValue().GetValue(0.25));

        CNamedAttributes attributes;
        if (c.mux)
            attributes.SetValue("mux_function", c.mux);
        // The returned operation belongs to the caller. The unique_ptr frees it at the end of each
        // round and accepts null as well.
        std::unique_ptr<Zolva::Math::TNFunctionsAggregate<Zolva::Math::IFunction>> operation(
            CSkinModelFactory::GetCurveMuxOperation(attributes));
        // An expected 3 cannot tell an explicit + from the fallback, so + is singled out: it must
        // yield an object, while max, an empty value and an absent attribute must yield null. Any
        // other expected number implies a recognised sign.
        EXPECT_EQ(c.expected != 3 || (c.mux && std::string(c.mux) == "+"), operation != nullptr);
    }
}

TEST(CSkinModelFactoryLinks, TheTriggerBoundsAreReadInSinglePrecision)
{
    CLinksFixture fixture;
    ASSERT_TRUE(fixture.Load("<PARAM id='in'/><PARAM id='out'/>"
                             "<PARAM_MULTI_LINK from='in' to='out' trigger_min='0.1' trigger_max='0.7'/>"));
    Objects::CMultipleCaptureParamLink* link = fixture.Link<Objects::CMultipleCaptureParamLink>();
    ASSERT_NE(nullptr, link);
    struct SCase
    {
        double value;
        // The bounds become about 0.1000000015 and 0.6999999881. The double 0.1 falls just short
        // of the lower one and the double 0.7 just beyond the upper one, while the float values
        // themselves pass, so both bounds are inclusive. With bounds read in double precision,
        // both refusals would turn into passes.
        bool passes;
    };
    // 0.1 in single precision lies above the double 0.1, and 0.7 in single precision below the double 0.7.
    const SCase cases[] = {{0.1, false}, {static_cast<double>(0.1f), true}, {0.5, true},
                           {static_cast<double>(0.7f), true}, {0.7, false}};
    for (const SCase& c : cases)
    {
        Objects::CCaptureParam probe;
        // The maximum is raised before the value is set, so that the tested values, 0.7 at most,
        // lie below it.
        probe.GetParamInfo().SetMax(1);
        probe.SetValue(c.value);
        EXPECT_EQ(c.passes, link->PassesTrigger(&probe)) << c.value;
    }
}

TEST(CSkinModelFactoryLinks, AConnectionKeepsItsConstraintUnlessToldFalseExactly)
{
    struct SCase
    {
        const char* attributes;
        bool constraint, diff, reverse, normalized, enabled;
    };
    // The defaults differ by attribute: constraint and enabled are on unless the text is exactly
    // 'false', while diff, reverse and normalized are off unless their exact lower-case word is
    // given. The last row spells each word with capitals and so ends with the defaults.
    const SCase cases[] = {
        {"", true, false, false, false, true},
        {"constraint='false'", false, false, false, false, true},
        {"constraint='False'", true, false, false, false, true},
        {"constraint='0'", true, false, false, false, true},
        {"mode='diff' reverse='true' normalized='true' enabled='false'", true, true, true, true, false},
        {"mode='Diff' reverse='True' normalized='TRUE' enabled='False'", true, false, false, false, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CLinksFixture fixture;
        ASSERT_TRUE(fixture.Load(std::string("<PARAM id='p' max='10'/><PARAM id='q' max='10'/>"
                                             "<PARAM_CONNECTION id1='p' id2='q' ") +
                                 c.attributes + "/>"));
        Objects::CCaptureParamConnection* connection = fixture.Link<Objects::CCaptureParamConnection>();
        ASSERT_NE(nullptr, connection);
        EXPECT_EQ(c.constraint, connection->IsConstraint());
        EXPECT_EQ(c.diff, connection->IsDiffMode());
        EXPECT_EQ(c.reverse, connection->IsReverse());
        EXPECT_EQ(c.normalized, connection->IsNormalized());
        EXPECT_EQ(c.enabled, connection->IsEnabled());
    }
    // Both ends are bound, id1 as the first parameter.
    CLinksFixture fixture;
    ASSERT_TRUE(fixture.Load("<PARAM id='p' max='10' default='4'/><PARAM id='q' max='10'/>"
                             "<PARAM_CONNECTION id1='p' id2='q'/>"));
    // At binding the first parameter wins: the 4 of p is copied to q. The write to q below then
    // travels back to p, which a one-way PARAM_LINK would not do.
    EXPECT_EQ(4, fixture.Param("q")->GetValue());
    fixture.Param("q")->SetValue(6);
    EXPECT_EQ(6, fixture.Param("p")->GetValue());
}

// A list is split at each ';', and an empty piece is looked up like any other id. That lookup
// fails the load, but the pieces that do exist are still bound.
TEST(CSkinModelFactoryLinks, EveryPieceOfAMultiLinkListIsQueuedEmptyOnesIncluded)
{
    CLinksFixture fixture;
    EXPECT_FALSE(fixture.Load("<PARAM id='a'/><PARAM id='b'/><PARAM id='out'/>"
                              "<PARAM_MULTI_LINK from='a;b;' to='out'/>"));
    // The text before the colon is the id that was not found, here the empty piece after the last
    // ';'. The list 'a;b;' thus gives three lookups and two sources.
    EXPECT_EQ(std::vector<std::string>({": Unknown identifier (object does not exist)."}), fixture.Errors());
    Objects::CMultipleCaptureParamLink* link = fixture.Link<Objects::CMultipleCaptureParamLink>();
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(2u, link->GetSources().size());
    EXPECT_EQ(1u, link->GetTargets().size());

    // The outputs too, and the string and curve multi-links alike.
    CLinksFixture strings;
    EXPECT_FALSE(strings.Load("<STRING id='s' default='x'/><STRING id='t'/>"
                              "<STRING_MULTI_LINK from='s' to='t;;t'/>"));
    EXPECT_EQ(std::vector<std::string>({": Unknown identifier (object does not exist)."}), strings.Errors());
    Objects::CMultipleCaptureStringLink* stringLink = strings.Link<Objects::CMultipleCaptureStringLink>();
    ASSERT_NE(nullptr, stringLink);
    // The list 't;;t' gives t, an empty piece and t again. The failure in the middle does not stop
    // the third lookup, and the duplicate target is kept, hence two.
    EXPECT_EQ(2u, stringLink->GetTargets().size());
}

TEST(CSkinModelFactoryLinks, AModifyOnlyLinkCopiesNothingUntilItsInputChanges)
{
    struct SCase
    {
        const char* link;
        bool modifyOnly;
    };
    // The word 'modify' is matched exactly, so 'Modify' behaves like an absent attribute. The
    // animated links use duration_ms='0' to take over a new value at once, which lets the same
    // checks run without any timer tick.
    const SCase cases[] = {
        {"<PARAM_LINK from='in' to='out' trigger_condition='modify'/>", true},
        {"<PARAM_LINK from='in' to='out'/>", false},
        {"<PARAM_LINK from='in' to='out' trigger_condition='Modify'/>", false},
        {"<PARAM_MULTI_LINK from='in' to='out' trigger_condition='modify'/>", true},
        {"<PARAM_MULTI_LINK from='in' to='out'/>", false},
        {"<PARAM_ANIMATED_LINK from='in' to='out' trigger_condition='modify' duration_ms='0'/>", true},
        {"<PARAM_ANIMATED_LINK from='in' to='out' duration_ms='0'/>", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.link);
        CLinksFixture fixture;
        ASSERT_TRUE(fixture.Load(std::string("<PARAM id='in' max='10' default='3'/><PARAM id='out' max='10'/>") +
                                 c.link));
        Objects::ICaptureParam* out = fixture.Param("out");
        ASSERT_NE(nullptr, out);
        // The output has no default and stays at 0 under a modify-only link, while the other links
        // copy the 3 on binding. The change to 4 that follows must come through in either case.
        EXPECT_EQ(c.modifyOnly ? 0 : 3, out->GetValue());
        fixture.Param("in")->SetValue(4);
        EXPECT_EQ(4, out->GetValue());
    }
}

// A link or connection with an id can offer its mode as a parameter named after it, with 0 for
// normal and 1 for diff mode. The parameter works both ways: it shows the state set by the
// element, and writing it changes the link.
TEST(CSkinModelFactoryLinks, TheModeParameterOfALinkIsPublishedOnlyWhenRequired)
{
    // Without a pre-parse pass every id is required: writing 1 switches the link to diff mode.
    CLinksFixture fixture;
    ASSERT_TRUE(fixture.Load("<PARAM id='a' max='10'/><PARAM id='b' max='10'/><PARAM_LINK id='l' from='a' to='b'/>"));
    Objects::CCaptureParamLink* link = fixture.Link<Objects::CCaptureParamLink>();
    Objects::ICaptureParam* mode = fixture.Param("l.mode");
    ASSERT_TRUE(link && mode);
    EXPECT_FALSE(link->IsDiffMode());
    EXPECT_EQ(0, mode->GetValue());
    EXPECT_EQ(1, mode->GetInfo().GetMax());
    EXPECT_EQ(Objects::ParamTypeBoolean, mode->GetInfo().GetType());
    mode->SetValue(1);
    EXPECT_TRUE(link->IsDiffMode());
    EXPECT_EQ(1, mode->GetValue());

    // With a pre-parse pass only what something names: here a second link reads c.mode but not l.mode.
    CLinksFixture preParsed;
    // The text names c.mode as the source of the third element, while l.mode is named nowhere.
    // Both l and c have mode='diff', so whether the parameter appears depends on its being named
    // and not on the mode.
    ASSERT_TRUE(preParsed.Load("<PARAM_LINK id='l' from='a' to='b' mode='diff'/>"
                               "<PARAM_CONNECTION id='c' id1='a' id2='b' mode='diff'/>"
                               "<PARAM_LINK from='c.mode' to='m'/><PARAM id='m' type='boolean'/>"
                               "<PARAM id='a' max='10'/><PARAM id='b' max='10'/>",
                               true));
    EXPECT_EQ(nullptr, CFactoryFixture::Find<Objects::ICaptureParam>(preParsed.model, "l.mode"));
    Objects::ICaptureParam* connectionMode = preParsed.Param("c.mode");
    ASSERT_NE(nullptr, connectionMode);
    EXPECT_EQ(1, connectionMode->GetValue());
    // The 1 has passed through the third element into m, so a generated parameter can serve as a
    // link source like a declared one.
    EXPECT_EQ(1, preParsed.Param("m")->GetValue());
    connectionMode->SetValue(0);
    EXPECT_FALSE(preParsed.model.pausables.empty());
    // Three links are registered here, so Link() cannot be used. They stand in the order of their
    // elements, which puts the connection at index 1.
    Objects::CCaptureParamConnection* connection =
        dynamic_cast<Objects::CCaptureParamConnection*>(preParsed.model.pausables[1]);
    ASSERT_NE(nullptr, connection);
    EXPECT_FALSE(connection->IsDiffMode());
}

TEST(CSkinModelFactoryLinks, AFormulaMapsTheInputAndAnInvalidOneFailsTheElementButKeepsTheLink)
{
    struct SCase
    {
        const char* attributes;
        bool valid;
        double expected; // out for in = 3
    };
    // With in = 3, 2*x gives 6 and v+1 gives 4. The broken formula '2*' fails the load, yet the
    // link still copies 3 unchanged. In the last row no object called 'square' is declared and the
    // load still succeeds, so a formula takes precedence and response_curve is not looked up.
    const SCase cases[] = {
        {"formula='2*x'", true, 6},
        {"formula='v+1' variable='v'", true, 4},
        {"formula='2*'", false, 3},
        {"formula='2*x' response_curve='square'", true, 6},
    };
    // The single and the multi-link must treat these attributes alike, so each row runs for both
    // elements.
    for (const char* element : {"PARAM_LINK", "PARAM_MULTI_LINK"})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(element) + " " + c.attributes);
            CLinksFixture fixture;
            EXPECT_EQ(c.valid, fixture.Load(std::string("<PARAM id='in' max='10' default='3'/>"
                                                        "<PARAM id='out' max='10'/><") +
                                            element + " from='in' to='out' " + c.attributes + "/>"));
            EXPECT_EQ(c.expected, fixture.Param("out")->GetValue());
            EXPECT_EQ(c.valid, !fixture.log.Has(IMessageLog::kError, "Cannot create curve for link, invalid formula."));
        }
}

// One text holds six links of different kinds, each with its own pair of ends, so a result can be
// traced to a single link. Reading the outputs proves both the binding and the first copy.
TEST(CSkinModelFactoryLinks, TheLinksOfEveryKindConnectTheirEnds)
{
    CLinksFixture fixture;
    ASSERT_TRUE(fixture.Load(
        "<PARAM id='gain' max='10' default='3'/><STRING id='gain.text'/>"
        "<PARAM_TO_STRING_LINK from='gain' to='gain.text' value_format='.2' content='{value}'/>"
        "<STRING id='first' default='left'/><STRING id='second' default='right'/><STRING id='copy'/>"
        "<STRING id='joined'/><STRING_LINK from='first' to='copy'/>"
        "<STRING_MULTI_LINK from='first;second' to='joined' separator=' | '/>"
        "<FORMULA_CURVE id='ramp' formula='2*x'/><CURVE id='shape'/><CURVE_LINK from='ramp' to='shape'/>"
        "<FORMULA_SURFACE id='plane' formula='x+y'/><SURFACE id='field'/><SURFACE_LINK from='plane' to='field'/>"
        "<PROPERTY id='p1'/><PROPERTY id='p2'/><PROPERTY_LINK from='p1' to='p2'/>"));
    EXPECT_STREQ("3.00", fixture.Get<Objects::IConstCaptureString>("gain.text")->GetValue());
    EXPECT_STREQ("left", fixture.Get<Objects::IConstCaptureString>("copy")->GetValue());
    EXPECT_STREQ("left | right", fixture.Get<Objects::IConstCaptureString>("joined")->GetValue());
    // The linked curve is 2*x, so 1.5 gives 3; the surface below is x+y, so the point (3, 4) gives
    // 7.
    EXPECT_EQ(3, fixture.Get<Objects::IConstCaptureCurve>("shape")->GetValue().GetValue(1.5));
    EXPECT_EQ(7, fixture.Get<Objects::IConstCaptureSurface>("field")->GetValue().GetValue(3, 4));
    // An ASSERT, because index 5 is read next. The property link is the last of the six elements
    // and so the last one registered.
    ASSERT_EQ(6u, fixture.model.pausables.size());
    Objects::CCaptureCustomPropertyLink* property =
        dynamic_cast<Objects::CCaptureCustomPropertyLink*>(fixture.model.pausables[5]);
    ASSERT_NE(nullptr, property);
    EXPECT_EQ(fixture.Get<Objects::IConstCaptureCustomProperty>("p1"), property->GetSource());
    EXPECT_EQ(fixture.Get<Objects::ICaptureCustomProperty>("p2"), property->GetTarget());

    // A read-only end where a writable one is needed is the lookup's wrong-type error.
    CLinksFixture wrongKind;
    EXPECT_FALSE(wrongKind.Load("<PARAM id='in'/><FORMULA_PARAM id='sum' formula='in'/>"
                                "<PARAM_LINK from='in' to='sum'/>"));
    EXPECT_EQ(std::vector<std::string>({"sum: Unknown parameter identifier (wrong object type)."}), wrongKind.Errors());
    // The failed lookup leaves the target null, but the link itself stays registered with the
    // model.
    EXPECT_EQ(nullptr, wrongKind.Link<Objects::CCaptureParamLink>()->GetTarget());
}

// Covers the timing attributes when they are given, when they are absent or negative, and when the
// model has no timers at all.
TEST(CSkinModelFactoryLinks, AnAnimatedLinkRunsOnTheModelsTimers)
{
    CLinksFixture fixture;
    ASSERT_TRUE(fixture.Load("<PARAM id='in' max='10'/><PARAM id='out' max='10'/>"
                             "<PARAM_ANIMATED_LINK id='glide' from='in' to='out' refresh_time_ms='20' "
                             "duration_ms='100'/>"));
    Objects::CCaptureParamTimeLink* link = fixture.Link<Objects::CCaptureParamTimeLink>();
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(20, link->GetRefreshTime());
    EXPECT_EQ(100, link->GetDuration());
    EXPECT_TRUE(link->IsEnabled());
    // This load has no pre-parse pass, so the refresh time is published as a parameter under the
    // link's id although nothing names it.
    EXPECT_NE(nullptr, fixture.Param("glide.refresh_time_ms"));

    CLinksFixture defaults;
    ASSERT_TRUE(defaults.Load("<PARAM id='in'/><PARAM id='out'/>"
                              "<PARAM_ANIMATED_LINK from='in' to='out' duration_ms='-1' enabled='false'/>"));
    Objects::CCaptureParamTimeLink* kept = defaults.Link<Objects::CCaptureParamTimeLink>();
    ASSERT_NE(nullptr, kept);
    // A duration of -1 is not taken over and the default stays, without an error. The absent
    // refresh time likewise leaves the default step period.
    EXPECT_EQ(Objects::CCaptureParamTimeLink::DefaultDuration, kept->GetDuration());
    EXPECT_EQ(Objects::CCaptureParamTimeLink::DefaultStepPeriod, kept->GetRefreshTime());
    EXPECT_FALSE(kept->IsEnabled());

    CLinksFixture noTimers(false);
    EXPECT_FALSE(noTimers.Load("<PARAM id='in'/><PARAM id='out'/><PARAM_ANIMATED_LINK from='in' to='out'/>"));
    // The refusal is a reported error that fails the load, and nothing is registered with the
    // model, unlike a link whose ends could not be found.
    EXPECT_EQ(std::vector<std::string>({"Cannot create link, the model has no timer provider."}), noTimers.Errors());
    EXPECT_TRUE(noTimers.model.pausables.empty());
}
