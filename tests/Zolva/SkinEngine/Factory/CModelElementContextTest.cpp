/*
 * Exercises the attribute helpers of CSkinModelFactory one at a time, without loading a whole
 * model. ParseElement parses a single element whose handler is a CFunctionElement, so a lambda can
 * pass the live attributes to the helper under test and return its result as the result of the
 * parse. CRecordingIds and CSwitchable stand in for the id sets and objects that the helpers fill.
 * Where an id has been marked as required beforehand, the tests also look up the parameter that
 * the helper publishes for a property, and check that the two stay in step or are properly
 * separated.
 */
#include "SkinModelFactoryTestSupport.h"

#include "Zolva/DataModel/IReverse.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <functional>

using namespace SkinModelFactoryTest;

namespace {

// An element handler that runs a function over the element's attributes.
class CFunctionElement : public CSkinParser::IBeginHandler
{
public:
    // The body runs during the parse, inside ParseElement, so lambdas may capture the caller's
    // locals by reference.
    explicit CFunctionElement(std::function<bool(const IConstNamedAttributes&)> body) : m_Body(std::move(body)) {}
    bool Execute(const IConstNamedAttributes& attributes) override { return m_Body(attributes); }

private:
    std::function<bool(const IConstNamedAttributes&)> m_Body;
};

// Parses one element named `element` whose handler runs the body; answers the parse's result.
bool ParseElement(CFactoryFixture& fixture, const char* element, const std::string& attributes,
                  std::function<bool(const IConstNamedAttributes&)> body)
{
    // Starting from a reset parser lets one fixture parse several elements in turn, each with a
    // handler of its own, as some tests do with the same element name.
    fixture.parser.Reset();
    // The element under test is itself the root of the text, so no particular root name is asked
    // for.
    fixture.parser.SetRootElementName(nullptr);
    fixture.parser.AddElementHandler(element, new CFunctionElement(std::move(body)));
    const std::string text = std::string("<") + element + " " + attributes + "/>";
    return fixture.parser.ParseBuffer(text.c_str());
}

// An id set that records what is added to it.
class CRecordingIds : public Zolva::AppEngine::ISkinModelExposure
{
public:
    // A null id is recorded as "(null)", since building a std::string from a null pointer is
    // undefined. Order, duplicates and empty ids are all kept, so a test can compare the exact
    // sequence of calls.
    void Add(const char* id) override { added.push_back(id ? id : "(null)"); }
    bool Contains(const char*) const override { return false; }
    std::vector<std::string> added;
};

// Something that can be switched on and off, reversed and refreshed.
class CSwitchable : public Zolva::Core::IEnable, public Zolva::DataModel::IReverse, public Zolva::Core::IRefreshTime
{
public:
    bool IsEnabled() const override { return m_Enabled; }
    Zolva::Core::IEventProvider& GetEnabledChangedEvent() override { return m_EnabledChanged; }
    void SetEnabled(bool enabled) override
    {
        // Setting the present value again does nothing, so a notification stands for a real
        // change. The field is written before the event fires, which means that a listener already
        // reads the new state.
        if (enabled == m_Enabled)
            return;
        m_Enabled = enabled;
        m_EnabledChanged.Notify();
    }
    void SetReverse(bool reverse) override
    {
        if (reverse == m_Reverse)
            return;
        m_Reverse = reverse;
        m_ReverseChanged.Notify();
    }
    bool IsReverse() const override { return m_Reverse; }
    Zolva::Core::IEventProvider& GetReverseChangedEvent() override { return m_ReverseChanged; }
    // Unlike the two flags, the refresh time has no event, so a change made directly on the object
    // is not announced.
    void SetRefreshTime(int milliseconds) override { m_RefreshTime = milliseconds; }
    int GetRefreshTime() const override { return m_RefreshTime; }

private:
    // The object starts disabled, so a test that finds it enabled knows that the helper switched
    // it on. The initial 30 differs from the 15 and 25 used in the element texts for the same
    // reason.
    bool m_Enabled = false;
    bool m_Reverse = false;
    int m_RefreshTime = 30;
    Zolva::Core::CEventProvider m_EnabledChanged;
    Zolva::Core::CEventProvider m_ReverseChanged;
};


} // namespace

TEST(CSkinModelFactoryAttributes, IdListsKeepEmptyPieces)
{
    struct Case
    {
        const char* list;
        std::vector<std::string> added;
    };
    // The pieces lie between the separators, so n separators give n+1 pieces: ';' alone gives two
    // empty ones and 'a;' ends with one. An empty or null list is the exception and adds nothing.
    const Case cases[] = {
        {"p;;q", {"p", "", "q"}}, {"a;", {"a", ""}}, {";", {"", ""}}, {"one", {"one"}}, {"", {}}, {nullptr, {}},
    };
    CFactoryFixture fixture;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.list ? c.list : "(null)");
        CRecordingIds ids;
        fixture.factory.AddIdList(c.list, &ids);
        EXPECT_EQ(c.added, ids.added);
    }
    // By default into the required ids.
    fixture.factory.AddIdList("x.y;z");
    // The dot is part of the id and does not split it, so x.y is one entry.
    EXPECT_TRUE(fixture.model.GetRequiredIds().Contains("x.y"));
    EXPECT_TRUE(fixture.model.GetRequiredIds().Contains("z"));
}

TEST(CSkinModelFactoryAttributes, LinkAndConnectionEndsNameTheMissingAttribute)
{
    struct Case
    {
        const char* element;
        std::string attributes;
        bool connection;
        const char* error;
    };
    // A null error marks a row that must succeed. An empty value is treated like an absent one,
    // and with both ends absent the single message names to.
    const Case cases[] = {
        {"PARAM_LINK", "from='a' to='b'", false, nullptr},
        {"PARAM_LINK", "from='a'", false, "PARAM_LINK: invalid link, missing to attribute."},
        {"CURVE_LINK", "to='b'", false, "CURVE_LINK: invalid link, missing from attribute."},
        {"PARAM_LINK", "from='' to='b'", false, "PARAM_LINK: invalid link, missing from attribute."},
        {"PARAM_LINK", "", false, "PARAM_LINK: invalid link, missing to attribute."},
        {"PARAM_CONNECTION", "id1='a' id2='b'", true, nullptr},
        {"PARAM_CONNECTION", "id2='b'", true, "PARAM_CONNECTION: invalid connection, missing id1 attribute."},
        {"PARAM_CONNECTION", "id1='a' id2=''", true, "PARAM_CONNECTION: invalid connection, missing id2 attribute."},
    };
    for (const Case& c : cases)
    {
        // The brackets matter: without them the element name and " " would be added first, as two
        // plain C strings, which does not compile.
        SCOPED_TRACE(c.element + (" " + c.attributes));
        CFactoryFixture fixture;
        std::string first;
        std::string second;
        // The same handler serves both helpers, which share the way they return the two ends
        // through references. Its result becomes the result of the parse checked below.
        const bool parsed = ParseElement(fixture, c.element, c.attributes, [&](const IConstNamedAttributes& a) {
            const char* one = nullptr;
            const char* two = nullptr;
            const bool ok = c.connection ? fixture.factory.ParseConnectionEnds(a, one, two)
                                         : fixture.factory.ParseLinkEnds(a, one, two);
            // The ends are copied only on success, as a null pointer must not reach std::string.
            // Copying inside the handler also means that nothing relies on the attribute text once
            // the parse is over.
            if (ok)
            {
                first = one;
                second = two;
            }
            return ok;
        });
        EXPECT_EQ(c.error == nullptr, parsed);
        if (c.error)
            EXPECT_EQ(std::vector<std::string>{c.error}, fixture.log.Lines(IMessageLog::kError));
        else
        {
            EXPECT_EQ("a", first);
            EXPECT_EQ("b", second);
        }
    }
}

TEST(CSkinModelFactoryAttributes, ValueFormats)
{
    struct Case
    {
        const char* attributes;
        const char* format;
        bool warned;
    };
    // The attribute holds what stands between '%' and 'f', so '+.2' becomes "%+.2f" and an empty
    // value becomes "%f". Text that does not fit, such as '2s', keeps the earlier format and logs
    // a warning; an absent attribute keeps it silently.
    const Case cases[] = {
        {"value_format='+.2'", "%+.2f", false},
        {"value_format='.1'", "%.1f", false},
        {"value_format='#08.3'", "%#08.3f", false},
        {"value_format=''", "%f", false},
        {"value_format='x'", "%.4f", true},
        {"value_format='2s'", "%.4f", true},
        {"", "%.4f", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CFactoryFixture fixture;
        Objects::CParamValueToText valueToText("%.4f");
        // The helper answers true in each row: a bad format is a warning and does not fail the
        // element.
        EXPECT_TRUE(ParseElement(fixture, "PARAM", c.attributes, [&](const IConstNamedAttributes& a) {
            return fixture.factory.ParseValueFormat(a, valueToText);
        }));
        EXPECT_STREQ(c.format, valueToText.GetNumberFormat());
        const std::vector<std::string> warnings = fixture.log.Lines(IMessageLog::kWarning);
        if (c.warned)
        {
            // Cuts the value out of the attribute text: the 14 characters of value_format=' come
            // before it and one quote after it. For value_format='x' the length is 16, so 16 - 15
            // = 1 character is taken. Shorter texts would make the count wrap round, but only the
            // warned rows get here.
            const std::string value = std::string(c.attributes).substr(14, std::strlen(c.attributes) - 15);
            EXPECT_EQ(std::vector<std::string>{"PARAM, '" + value + "' : Invalid value format. Using default."},
                      warnings);
        }
        else
            EXPECT_TRUE(warnings.empty());
    }
}

// Parses twice into the same valueToText, first with each setting on and then with almost nothing,
// to show which settings an element without the attribute resets and which it leaves alone.
TEST(CSkinModelFactoryAttributes, TheNumberSettingsAreAlwaysApplied)
{
    CFactoryFixture fixture;
    Objects::CParamValueToText valueToText;
    ASSERT_TRUE(ParseElement(fixture, "PARAM",
                             "content='{value} dB' value_suffix='true' drop_trailing_zeros='true' "
                             "significant_digits='3' add_space_after_value='true'",
                             [&](const IConstNamedAttributes& a) {
                                 return fixture.factory.ParseValueFormat(a, valueToText);
                             }));
    EXPECT_STREQ("{value} dB", valueToText.GetTextTemplate());
    // The attribute value_suffix is the one that controls the unit prefixes.
    EXPECT_TRUE(valueToText.GetUseUnitPrefixes());
    EXPECT_TRUE(valueToText.GetDropTrailingZeros());
    EXPECT_EQ(3, valueToText.GetSignificantDigits());
    EXPECT_TRUE(valueToText.GetAddSpaceAfterValue());
    // Absent (or not exactly "true") turns each setting off again; the template stays.
    ASSERT_TRUE(ParseElement(fixture, "PARAM", "drop_trailing_zeros='True'", [&](const IConstNamedAttributes& a) {
        return fixture.factory.ParseValueFormat(a, valueToText);
    }));
    EXPECT_STREQ("{value} dB", valueToText.GetTextTemplate());
    EXPECT_FALSE(valueToText.GetUseUnitPrefixes());
    EXPECT_FALSE(valueToText.GetDropTrailingZeros());
    // Without the attribute the digit count goes back to -1, not to 0, and the 3 from the first
    // parse is lost.
    EXPECT_EQ(-1, valueToText.GetSignificantDigits());
    EXPECT_FALSE(valueToText.GetAddSpaceAfterValue());
}

TEST(CSkinModelFactoryAttributes, EnabledIsOffOnlyForExactlyFalse)
{
    struct Case
    {
        const char* attributes;
        const char* prefix;
        bool enabled;
    };
    // The prefix becomes part of the attribute name. With the prefix input_, a plain
    // enabled='false' is therefore not read and the object is switched on, while
    // input_enabled='false' switches it off.
    const Case cases[] = {
        {"", "", true},
        {"enabled='False'", "", true},
        {"enabled='true'", "", true},
        {"enabled='no'", "", true},
        {"enabled='false'", "", false},
        {"enabled='false'", "input_", true},
        {"input_enabled='false'", "input_", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.attributes) + " prefix " + c.prefix);
        CFactoryFixture fixture;
        CSwitchable object;
        ASSERT_TRUE(ParseElement(fixture, "LINK", c.attributes, [&](const IConstNamedAttributes& a) {
            return fixture.factory.ParseEnabledAttribute(a, object, c.prefix);
        }));
        EXPECT_EQ(c.enabled, object.IsEnabled());
        // None of these elements has an id and no id was required, so the flag is set on the
        // object without a parameter being published.
        EXPECT_EQ(nullptr, fixture.Param("lnk.enabled"));
    }
}

TEST(CSkinModelFactoryAttributes, RequiredPropertyParametersPublishTheFlagsAndTheRefreshTime)
{
    // The object outlives the parameters that the model owns.
    CSwitchable object;
    CFactoryFixture fixture;
    // The ids must be in the required set before the parse, because the helpers decide during it
    // whether to publish a parameter.
    fixture.model.GetRequiredIds().Add("lnk.enabled");
    fixture.model.GetRequiredIds().Add("lnk.in_reverse");
    fixture.model.GetRequiredIds().Add("lnk.period");
    ASSERT_TRUE(ParseElement(fixture, "LINK", "id='lnk' in_reverse='true' period='25'",
                             [&](const IConstNamedAttributes& a) {
                                 // The helpers name things differently: the reverse helper puts a
                                 // prefix before the attribute name, giving in_reverse, while the
                                 // refresh time helper takes the whole name, here period. The
                                 // published id is the element's id, a dot and that attribute
                                 // name.
                                 return fixture.factory.ParseEnabledAttribute(a, object) &&
                                        fixture.factory.ParseReverseAttribute(a, object, "in_") &&
                                        fixture.factory.ParseRefreshTimeAttribute(a, object, "period");
                             }));
    EXPECT_TRUE(object.IsReverse());
    EXPECT_EQ(25, object.GetRefreshTime());

    struct Flag
    {
        const char* id;
        const char* off;
        const char* on;
        std::function<bool()> read;
    };
    // Both flags start at 1, so the default value 1.0 fits both rows: reverse is set by its
    // attribute, and enabled is on because its attribute is absent.
    const Flag flags[] = {
        {"lnk.enabled", "disabled", "enabled", [&] { return object.IsEnabled(); }},
        {"lnk.in_reverse", "normal", "reverse", [&] { return object.IsReverse(); }},
    };
    for (const Flag& flag : flags)
    {
        SCOPED_TRACE(flag.id);
        Objects::ICaptureParam* param = fixture.Param(flag.id);
        ASSERT_NE(nullptr, param);
        EXPECT_EQ(Objects::ParamTypeBoolean, param->GetInfo().GetType());
        EXPECT_EQ(1.0, param->GetInfo().GetDefaultValue()); // the state when it was made
        EXPECT_EQ(flag.off, ValueText(*param, 0));
        EXPECT_EQ(flag.on, ValueText(*param, 1));
        int notified = 0;
        ZolvaTest::CFunctionCommand listener([&] { ++notified; });
        param->GetValueChangedEvent().AddListener(&listener);
        param->SetValue(0);
        EXPECT_FALSE(flag.read());
        EXPECT_EQ(0.0, param->GetValue());
        // Writing the parameter changes the object, whose own event also reports back to the
        // parameter. The listener must still hear of one write once and not twice.
        EXPECT_EQ(1, notified);
        // The parameter outlives the listener, a local of this round, so the listener has to be
        // taken off before it is destroyed.
        param->GetValueChangedEvent().RemoveListener(&listener);
    }
    // Reversing the object itself is announced too.
    Objects::ICaptureParam* reverse = fixture.Param("lnk.in_reverse");
    int notified = 0;
    ZolvaTest::CFunctionCommand listener([&] { ++notified; });
    reverse->GetValueChangedEvent().AddListener(&listener);
    // The loop has left the object not reversed, so this is a real change and fires the event.
    // Setting the same state would notify nobody.
    object.SetReverse(true);
    EXPECT_EQ(1, notified);
    EXPECT_EQ(1.0, reverse->GetValue());
    reverse->GetValueChangedEvent().RemoveListener(&listener);

    Objects::ICaptureParam* period = fixture.Param("lnk.period");
    ASSERT_NE(nullptr, period);
    EXPECT_EQ(Objects::ParamTypeInteger, period->GetInfo().GetType());
    EXPECT_STREQ("ms", period->GetInfo().GetUnit());
    EXPECT_EQ(0.0, period->GetInfo().GetMin());
    EXPECT_EQ(1000000.0, period->GetInfo().GetMax());
    EXPECT_EQ(25.0, period->GetInfo().GetDefaultValue());
    // The write goes through to the object, and the parameter then reads the object's value back.
    // The default stays the 25 from the element, the time when the parameter was made.
    period->SetValue(60);
    EXPECT_EQ(60, object.GetRefreshTime());
    EXPECT_EQ(60.0, period->GetValue());
}

TEST(CSkinModelFactoryAttributes, ARefusedPropertyParameterLetsGoOfItsObjectAtOnce)
{
    // The model refuses the parameter when its id, or the id of its ".info", is taken. It still owns and later
    // deletes the refused parameter, which by then must no longer hold on to the object (nor to its events), as
    // the object may already be gone.
    typedef std::function<bool(CSkinModelFactory&, const IConstNamedAttributes&, CSwitchable&)> Parse;
    // Each row pairs a helper with a change to the property that it publishes, so a parameter
    // still attached to the object would show the change.
    typedef std::function<void(CSwitchable&)> Change;
    struct Case
    {
        const char* id;
        const char* taken;
        Parse parse;
        Change change;
        double detachedValue;
    };
    const Parse enabled = [](CSkinModelFactory& f, const IConstNamedAttributes& a, CSwitchable& o) {
        return f.ParseEnabledAttribute(a, o);
    };
    const Parse reverse = [](CSkinModelFactory& f, const IConstNamedAttributes& a, CSwitchable& o) {
        return f.ParseReverseAttribute(a, o);
    };
    const Parse refreshTime = [](CSkinModelFactory& f, const IConstNamedAttributes& a, CSwitchable& o) {
        return f.ParseRefreshTimeAttribute(a, o);
    };
    const Change disable = [](CSwitchable& o) { o.SetEnabled(false); };
    const Change reversal = [](CSwitchable& o) { o.SetReverse(true); };
    const Change slower = [](CSwitchable& o) { o.SetRefreshTime(60); };
    // The last number is what a detached parameter must read: 1 because enabled is absent and
    // means on, 0 because reverse is absent and means off, and 25 from the attribute. Each change
    // then gives the object a different value, such as 60 in place of 25, so the two cannot be
    // confused.
    const Case cases[] = {
        {"lnk.enabled", "lnk.enabled", enabled, disable, 1},
        {"lnk.enabled", "lnk.enabled.info", enabled, disable, 1},
        {"lnk.reverse", "lnk.reverse", reverse, reversal, 0},
        {"lnk.reverse", "lnk.reverse.info", reverse, reversal, 0},
        {"lnk.refresh_time_ms", "lnk.refresh_time_ms", refreshTime, slower, 25},
        {"lnk.refresh_time_ms", "lnk.refresh_time_ms.info", refreshTime, slower, 25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.id) + " with " + c.taken + " taken");
        // Both live on the heap so that the test can end their lives at chosen moments. The object
        // goes first, while the model still holds the parameter.
        std::unique_ptr<CFactoryFixture> fixture(new CFactoryFixture);
        std::unique_ptr<CSwitchable> object(new CSwitchable);
        // Both ids are required so that the helper tries to publish the parameter together with
        // its ".info".
        fixture->model.GetRequiredIds().Add(c.id);
        fixture->model.GetRequiredIds().Add((std::string(c.id) + ".info").c_str());
        // An unrelated object occupies one of the ids before the parse, which makes the model turn
        // the new entry down and the element fail.
        fixture->model.GetAllObjects().Add(c.taken, new Zolva::Runtime::CDynamicObject(), true);
        EXPECT_FALSE(ParseElement(*fixture, "LINK", "id='lnk' refresh_time_ms='25'",
                                  [&](const IConstNamedAttributes& a) {
                                      return c.parse(fixture->factory, a, *object);
                                  }));
        // A parameter refused for its ".info" stays published, detached: it reads its default, whatever the
        // object does.
        Objects::ICaptureParam* refused = fixture->Param(c.id);
        // If the id itself was taken, the lookup meets the unrelated object and finds no
        // parameter. If only the ".info" was taken, the parameter had already been published and
        // is found.
        EXPECT_EQ(std::strcmp(c.id, c.taken) != 0, refused != nullptr);
        c.change(*object);
        if (refused)
        {
            EXPECT_EQ(c.detachedValue, refused->GetValue());
        }
        // The skin disconnects its model, then its widgets go, then the model.
        fixture->model.DisconnectAll();
        // The parameter is read once more after its object is gone, and must answer from its own
        // default without touching the object.
        object.reset();
        if (refused)
        {
            EXPECT_EQ(c.detachedValue, refused->GetValue());
        }
        // Deletes the model and the refused parameter last. If the parameter were still registered
        // with the object's events, its removal would reach into freed memory here.
        fixture.reset();
    }
}

// The two helpers treat absence differently: reverse goes back to off, while the refresh time is
// left as the object has it.
TEST(CSkinModelFactoryAttributes, AbsentAttributesKeepOrResetTheProperties)
{
    CFactoryFixture fixture;
    CSwitchable object;
    // Turned on beforehand, since the object starts off and a reset could not be told from doing
    // nothing.
    object.SetReverse(true);
    ASSERT_TRUE(ParseElement(fixture, "LINK", "id='lnk'", [&](const IConstNamedAttributes& a) {
        return fixture.factory.ParseReverseAttribute(a, object) && fixture.factory.ParseRefreshTimeAttribute(a, object);
    }));
    EXPECT_FALSE(object.IsReverse());
    EXPECT_EQ(30, object.GetRefreshTime()); // its own time stays
    EXPECT_EQ(nullptr, fixture.Param("lnk.reverse"));
    EXPECT_EQ(nullptr, fixture.Param("lnk.refresh_time_ms"));
    // Without an id there is no parameter to publish, but the value still reaches the object.
    ASSERT_TRUE(ParseElement(fixture, "LINK", "refresh_time_ms='15'", [&](const IConstNamedAttributes& a) {
        return fixture.factory.ParseRefreshTimeAttribute(a, object);
    }));
    EXPECT_EQ(15, object.GetRefreshTime());
}

TEST(CSkinModelFactoryAttributes, PersistentAndExposedMarksAndRequiredAttributes)
{
    CFactoryFixture fixture;
    // The id is passed to the helper on its own and not taken from the attributes. The persistent
    // mark goes into a set of the factory, while exposed and required ids go into sets of the
    // model. Asking for an attribute that the element lacks must do no harm.
    ASSERT_TRUE(ParseElement(fixture, "PARAM", "id='a' persistent='true' exposed='true' widget='w.x'",
                             [&](const IConstNamedAttributes& a) {
                                 fixture.factory.ParsePersistentAndExposed(a, "a");
                                 fixture.factory.RequireObjectFromAttribute(a, "widget");
                                 fixture.factory.RequireObjectFromAttribute(a, "absent");
                                 return true;
                             }));
    EXPECT_TRUE(fixture.factory.GetPersistentIds().Contains("a"));
    EXPECT_TRUE(fixture.model.GetExposedIds().Contains("a"));
    EXPECT_TRUE(fixture.model.GetRequiredIds().Contains("w.x"));
    // Both marks need exactly 'true', so 'True' and 'yes' leave the id out of either set.
    ASSERT_TRUE(ParseElement(fixture, "PARAM", "id='b' persistent='True' exposed='yes'",
                             [&](const IConstNamedAttributes& a) {
                                 fixture.factory.ParsePersistentAndExposed(a, "b");
                                 return true;
                             }));
    EXPECT_FALSE(fixture.factory.GetPersistentIds().Contains("b"));
    EXPECT_FALSE(fixture.model.GetExposedIds().Contains("b"));
    // An id can also be made persistent directly, without an element that carries the mark.
    fixture.factory.AddPersistentId("skin.state");
    EXPECT_TRUE(fixture.factory.GetPersistentIds().Contains("skin.state"));
}

TEST(CSkinModelFactoryAttributes, NameAndCommentWithAPrefix)
{
    CFactoryFixture fixture;
    Objects::CParamInfo info;
    // Both texts are filled first, so that a cleared value can be told from one that was never
    // set.
    info.SetName("old");
    info.SetComment("old");
    // With the prefix x_ the name comes from x_name, and the plain comment is not read. As
    // x_comment is absent, the old comment is cleared to null and not kept.
    ASSERT_TRUE(ParseElement(fixture, "PARAM", "x_name='Gain' comment='ignored'",
                             [&](const IConstNamedAttributes& a) {
                                 fixture.factory.ParseNameAndComment(a, info, "x_");
                                 return true;
                             }));
    EXPECT_STREQ("Gain", info.GetName());
    EXPECT_EQ(nullptr, info.GetComment());
}

TEST(CSkinModelFactoryAttributes, QuotedText)
{
    // The text needs a single quote at both ends, and they must be two separate characters: '' is
    // an empty quoted text, but a lone quote does not count as both. Double quotes are not
    // accepted, and null is answered with false.
    const std::pair<const char*, bool> cases[] = {{"'http://x'", true}, {"''", true},     {"'", false},
                                                  {"'a", false},        {"a'", false},    {"url", false},
                                                  {"", false},          {nullptr, false}, {"\"a\"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, CSkinModelFactory::IsQuotedText(c.first)) << (c.first ? c.first : "(null)");
}

TEST(CSkinModelFactoryAttributes, FormulaParametersAreRequiredOrTheFormulaIsReported)
{
    CFactoryFixture fixture;
    // x is named as the variable, so the other names are the formula's parameters, whether used as
    // a plain value like gain or called like shape(x) and blend(x, 1).
    std::unique_ptr<Zolva::Math::TIParametrizedFunction<Zolva::Math::IFunction>> curve(
        Zolva::Math::FormulaToParametrizedFunction("gain * shape(x) + blend(x, 1)", "x"));
    ASSERT_NE(nullptr, curve);
    // The helper only reads the function, which stays owned by the unique_ptr. Each parameter name
    // is added to the required ids, so that a pre-parsed model would publish the objects the
    // formula needs.
    EXPECT_TRUE(fixture.factory.RequireFormulaParameters<Zolva::Math::IFunction>("f", curve.get()));
    for (const char* name : {"gain", "shape", "blend"})
        EXPECT_TRUE(fixture.model.GetRequiredIds().Contains(name)) << name;
    EXPECT_FALSE(fixture.model.GetRequiredIds().Contains("x"));
    // A null function stands for a formula that could not be parsed. The helper then reports the
    // given id and answers false, so callers need no separate null check.
    EXPECT_FALSE(fixture.factory.RequireFormulaParameters<Zolva::Math::IConstant>("broken", nullptr));
    EXPECT_EQ(std::vector<std::string>{"broken: cannot create object (invalid formula)"},
              fixture.log.Lines(IMessageLog::kError));
}
