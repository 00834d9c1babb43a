#include "SkinModelFactoryTestSupport.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>
#include <string>

using namespace SkinModelFactoryTest;

namespace {

// The factory with its own handlers.
struct CParamFixture : CFactoryFixture
{

    // With preParse true, only ids that the pre-parse pass finds required become objects. With
    // false, unreferenced elements are created too.
    bool Load(const std::string& elements, bool preParse = false)
    {
        return factory.ParseModelBuffer(ModelText(elements).c_str(), preParse);
    }
    // Returns a reference, so call it only for a writable parameter that the model is known to
    // hold. Where a null result is a valid answer, as for dropped or read-only ids, the tests use
    // Param instead.
    Objects::ICaptureParam& Get(const char* id)
    {
        Objects::ICaptureParam* param = Param(id);
        EXPECT_NE(nullptr, param) << id;
        return *param;
    }
};

const char kEnumWarning[] = "the number of values in the enumeration list is different from specified min/max range";

// A script engine whose script commands count their runs.
class CCountingScriptEngine : public CRecordingScriptEngine
{
public:
    // The command holds a reference to the caller's counter, which must outlive this engine.
    CCountingScriptEngine(std::vector<std::string>& calls, int& runs)
        : CRecordingScriptEngine(calls, true), m_Command([&runs] { ++runs; })
    {
    }
    // The command is a member, so the engine keeps ownership and the caller must not delete it.
    // Every call hands out the same command, which means runs of several scripts would add up in
    // one counter.
    Zolva::Core::ICommand* CreateScriptCommand(const char* code, const char* thisName) override
    {
        CRecordingScriptEngine::CreateScriptCommand(code, thisName);
        // A null name is stored as an empty string, since a std::string can't be built from a null
        // pointer.
        m_ThisName = thisName ? thisName : "";
        return &m_Command;
    }
    std::string m_ThisName;

private:
    ZolvaTest::CFunctionCommand m_Command;
};

class CCountingScriptEngineFactory : public Zolva::AppEngine::IAppScriptEngineFactory
{
public:
    Zolva::AppEngine::IAppScriptEngine* Create() override
    {
        // The test keeps this pointer to read m_ThisName later. The counter lives in the factory,
        // not the engine.
        engine = new CCountingScriptEngine(calls, runs);
        return engine;
    }
    std::vector<std::string> calls;
    int runs = 0;
    CCountingScriptEngine* engine = nullptr;
};

// A script engine whose scripts are assignments "target = source + n" (or "target = source"): each run writes the
// source parameter's value plus n into the target parameter of the model, as a skin script would.
class CAssigningScriptEngine : public CRecordingScriptEngine
{
public:
    // Model and run list are kept as pointers and used each time a script runs, so both must stay
    // alive as long as scripts can run.
    CAssigningScriptEngine(std::vector<std::string>& calls, ISkinModel& model, std::vector<std::string>& runs)
        : CRecordingScriptEngine(calls, true), m_pModel(&model), m_pRuns(&runs)
    {
    }
    Zolva::Core::ICommand* CreateScriptCommand(const char* code, const char* thisName) override
    {
        CRecordingScriptEngine::CreateScriptCommand(code, thisName);
        // Each buffer holds the 31 characters that the format allows plus the terminator.
        char target[32] = {0}, source[32] = {0};
        double add = 0.0;
        // 'b = a + 1' fills three fields. 'b = a' fills two and leaves add at 0, making it a plain
        // copy. Anything with fewer than two fields isn't an assignment, and no command is made
        // for it.
        if (std::sscanf(code, "%31s = %31s + %lf", target, source, &add) < 2)
            return nullptr;
        const std::string to(target), from(source), text(code);
        // The strings are captured by value because the command runs long after the code pointer
        // and the local buffers are gone.
        m_Commands.emplace_back(new ZolvaTest::CFunctionCommand([this, to, from, add, text] {
            // Recorded before the write, so a script set off by that write is listed after this
            // one.
            m_pRuns->push_back(text);
            // Both parameters are looked up at each run, not when the command is made, so a script
            // may name a parameter that appears later in the model. If either is missing, the run
            // changes nothing.
            Objects::ICaptureParam* out = CFactoryFixture::Find<Objects::ICaptureParam>(*m_pModel, to.c_str());
            Objects::ICaptureParam* in = CFactoryFixture::Find<Objects::ICaptureParam>(*m_pModel, from.c_str());
            if (out && in)
                out->SetValue(in->GetValue() + add);
        }));
        return m_Commands.back().get();
    }

private:
    ISkinModel* m_pModel;
    std::vector<std::string>* m_pRuns;
    // Owns the commands handed out. Through unique_ptr their addresses stay fixed while the vector
    // grows.
    std::vector<std::unique_ptr<ZolvaTest::CFunctionCommand>> m_Commands;
};

// Made before the model that owns its engine, and told the model afterwards.
class CAssigningScriptEngineFactory : public Zolva::AppEngine::IAppScriptEngineFactory
{
public:
    // Dereferences model, so the test must set it before loading a model with scripts.
    Zolva::AppEngine::IAppScriptEngine* Create() override { return new CAssigningScriptEngine(calls, *model, runs); }
    ISkinModel* model = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> runs;
};

} // namespace

TEST(CSkinModelFactoryParam, RangeTypeAndDefaultTextsOfTheDescriptor)
{
    struct Case
    {
        const char* attributes;
        int type;
        double min;
        double max;
        double value;
        const char* textOf3;
    };
    // Type names are case-sensitive: 'Integer' falls back to real. A boolean gets the range 0 to 1
    // by default, but an explicit max of 5 is kept. A default outside the range is clamped, so 7
    // with max 2 starts at 2. Without value_format the text has one decimal, even for integers and
    // booleans; '.2' gives two. The unit doesn't appear in the value text.
    const Case cases[] = {
        {"type='boolean'", Objects::ParamTypeBoolean, 0, 1, 0, "3.0"},
        {"type='real'", Objects::ParamTypeReal, 0, 0, 0, "3.0"},
        {"", Objects::ParamTypeReal, 0, 0, 0, "3.0"},
        {"type='integer' max='10' default='4'", Objects::ParamTypeInteger, 0, 10, 4, "3.0"},
        {"type='Integer' max='10'", Objects::ParamTypeReal, 0, 10, 0, "3.0"},
        {"min='-2' max='2' default='7'", Objects::ParamTypeReal, -2, 2, 2, "3.0"},
        {"max='10' value_format='.2' unit='dB'", Objects::ParamTypeReal, 0, 10, 0, "3.00"},
        {"type='boolean' max='5'", Objects::ParamTypeBoolean, 0, 5, 0, "3.0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CParamFixture fixture;
        ASSERT_TRUE(fixture.Load(std::string("<PARAM id='p' ") + c.attributes + "/>"));
        Objects::ICaptureParam& param = fixture.Get("p");
        EXPECT_EQ(c.type, param.GetInfo().GetType());
        EXPECT_EQ(c.min, param.GetInfo().GetMin());
        EXPECT_EQ(c.max, param.GetInfo().GetMax());
        EXPECT_EQ(c.value, param.GetValue());
        // The value 3 is only formatted, not set, so it may lie outside the parameter's range, as
        // it does for 0 to 1.
        EXPECT_EQ(c.textOf3, ValueText(param, 3));
        // No row may warn, not even the one whose default had to be clamped.
        EXPECT_TRUE(fixture.log.Lines(IMessageLog::kWarning).empty());
    }
}

TEST(CSkinModelFactoryParam, NameUnitAndCommentOfTheDescriptor)
{
    CParamFixture fixture;
    ASSERT_TRUE(fixture.Load("<PARAM id='p' name='Gain' comment='Output gain' unit='dB'/>"));
    const Objects::IConstParamInfo& info = fixture.Get("p").GetInfo();
    EXPECT_STREQ("Gain", info.GetName());
    EXPECT_STREQ("Output gain", info.GetComment());
    EXPECT_STREQ("dB", info.GetUnit());
}

TEST(CSkinModelFactoryParam, EnumerationLists)
{
    struct Case
    {
        const char* attributes;
        double min;
        double max;
        bool warning;
        std::vector<std::string> texts; // of min, min + 1, min + 2
    };
    // The list fixes the maximum at min + count - 1: three names from 3 give 3+3-1 = 5. An
    // explicit max that disagrees is overruled with a warning: 5 becomes 2. Leaving max out gives
    // no warning. The list counts only for type 'enumeration'; an 'integer' ignores it and keeps
    // its max, and an enumeration without a list behaves like a plain integer.
    const Case cases[] = {
        {"type='enumeration' enum_values='Off;Low;High'", 0, 2, false, {"Off", "Low", "High"}},
        {"type='enumeration' enum_values='Off;Low;High' min='3'", 3, 5, false, {"Off", "Low", "High"}},
        {"type='enumeration' enum_values='Off;Low;High' min='0' max='5'", 0, 2, true, {"Off", "Low", "High"}},
        {"type='enumeration' enum_values='Off;Low;High' min='0' max='2'", 0, 2, false, {"Off", "Low", "High"}},
        {"type='integer' enum_values='Off;Low;High' max='5'", 0, 5, false, {"0.0", "1.0", "2.0"}},
        {"type='enumeration' max='5'", 0, 5, false, {"0.0", "1.0", "2.0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CParamFixture fixture;
        ASSERT_TRUE(fixture.Load(std::string("<PARAM id='p' ") + c.attributes + "/>"));
        Objects::ICaptureParam& param = fixture.Get("p");
        EXPECT_EQ(Objects::ParamTypeInteger, param.GetInfo().GetType());
        EXPECT_EQ(c.min, param.GetInfo().GetMin());
        EXPECT_EQ(c.max, param.GetInfo().GetMax());
        // Texts are counted from the minimum, so with min 3 the value 3 reads 'Off' and 5 reads
        // 'High'.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.texts[i], ValueText(param, c.min + i));
        EXPECT_EQ(c.warning, fixture.log.Has(IMessageLog::kWarning, kEnumWarning));
    }
}

TEST(CSkinModelFactoryParam, TheEnumerationValuesStringExistsOnlyWhenRequiredAndRenamesTheValues)
{
    // The persistent flag makes p itself required in the pre-parse pass; without it p would be
    // left out.
    const std::string param = "<PARAM id='p' persistent='true' type='enumeration' enum_values='Off;On'/>";
    {
        CParamFixture fixture;
        fixture.Load(param, true);
        ASSERT_NE(nullptr, fixture.Param("p"));
        EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("p.enum_values"));
    }
    CParamFixture fixture;
    // Naming 'p.enum_values' in a link is what makes that string required. The link's target q
    // doesn't exist, so the result of Load isn't checked here.
    fixture.Load(param + "<PARAM_LINK from='p.enum_values' to='q'/>", true);
    Objects::ICaptureString* values = CFactoryFixture::Find<Objects::ICaptureString>(fixture.model, "p.enum_values");
    ASSERT_NE(nullptr, values);
    EXPECT_STREQ("Off;On", values->GetValue());
    EXPECT_STREQ("Enum Values", values->GetInfo().GetName());
    EXPECT_EQ("On", ValueText(fixture.Get("p"), 1));
    // The string is live: writing a new list renames the values of the parameter at once.
    values->SetValue("Mute;Play");
    EXPECT_EQ("Mute", ValueText(fixture.Get("p"), 0));
    EXPECT_EQ("Play", ValueText(fixture.Get("p"), 1));
    // With an empty list there are no names left, and the text falls back to the number.
    values->SetValue("");
    EXPECT_EQ("1.0", ValueText(fixture.Get("p"), 1));
}

TEST(CSkinModelFactoryParam, MatchingOfEnumerationTextsFollowsCaseSensitive)
{
    for (const bool sensitive : {false, true})
    {
        CParamFixture fixture;
        ASSERT_TRUE(fixture.Load(std::string("<PARAM id='p' type='enumeration' enum_values='Off;On' ") +
                                 (sensitive ? "case_sensitive='true'" : "") + "/>"));
        // Starts at a value that neither text stands for, so the final check proves that the
        // conversion wrote its result.
        double value = -1;
        // Matching ignores case by default: 'on' finds 'On' unless case_sensitive is 'true'. The
        // exact spelling must match in both modes.
        EXPECT_EQ(!sensitive, fixture.Get("p").GetInfo().GetValueToText()->TextToValue("on", value));
        EXPECT_TRUE(fixture.Get("p").GetInfo().GetValueToText()->TextToValue("On", value));
        EXPECT_EQ(1, value);
    }
}

TEST(CSkinModelFactoryParam, DescriptorNumbersIgnoreTheProcessLocale)
{
    // Copied into a string because the buffer that setlocale returns may be overwritten by the
    // next call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // German uses a decimal comma, so a conversion that follows the locale would stop at the point
    // and read '2.25' as 2.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    CParamFixture fixture;
    const bool loaded = fixture.Load("<PARAM id='p' min='-1.5' max='2.25' default='0.5'/>");
    // Restored before the first assertion: ASSERT_TRUE returns on failure and would leave the
    // German locale set for later tests.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(-1.5, fixture.Get("p").GetInfo().GetMin());
    EXPECT_EQ(2.25, fixture.Get("p").GetInfo().GetMax());
    EXPECT_EQ(0.5, fixture.Get("p").GetValue());
}

TEST(CSkinModelFactoryParam, MissingIdDuplicateIdAndUnrequiredIds)
{
    {
        CParamFixture fixture;
        EXPECT_FALSE(fixture.Load("<PARAM max='1'/>"));
        EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, "Cannot create parameter, id field is empty."));
    }
    {
        CParamFixture fixture;
        // The second element with the same id fails the load but doesn't replace or alter the
        // first, whose max of 1 remains.
        EXPECT_FALSE(fixture.Load("<PARAM id='p' max='1'/><PARAM id='p' max='2'/>"));
        EXPECT_EQ(1, fixture.Get("p").GetInfo().GetMax());
    }
    {
        CParamFixture fixture;
        // An element that nothing requires is skipped quietly: it isn't created, and the load
        // still succeeds.
        EXPECT_TRUE(fixture.Load("<PARAM id='kept' persistent='true'/><PARAM id='unused'/>", true));
        EXPECT_NE(nullptr, fixture.Param("kept"));
        EXPECT_EQ(nullptr, fixture.Param("unused"));
        EXPECT_NE(nullptr, fixture.model.GetPersistentObjects().Find("kept"));
    }
}

TEST(CSkinModelFactoryParam, ValueChangedScriptRunsUntilTheModelDisconnects)
{
    CCountingScriptEngineFactory engines; // outlives the model that owns its engine
    CParamFixture fixture;
    // The engine factory has to be in place before Load, since that is where the engine is created
    // and the script turned into a command.
    fixture.factory.SetScriptEngineFactory(&engines);
    ASSERT_TRUE(fixture.Load("<PARAM id='p' max='10' on_value_changed_script='run()'/>"));
    ASSERT_NE(nullptr, engines.engine);
    EXPECT_EQ("p", engines.engine->m_ThisName);
    Objects::ICaptureParam& param = fixture.Get("p");
    param.SetValue(3);
    // Setting the value it already has is no change, so the script doesn't run. The count of 1
    // also shows that loading ran nothing.
    param.SetValue(3);
    EXPECT_EQ(1, engines.runs);
    param.SetValue(4);
    EXPECT_EQ(2, engines.runs);
    // After this the parameter can still be set, but its script is no longer connected and the
    // count stays at 2.
    fixture.model.DisconnectAll();
    param.SetValue(5);
    EXPECT_EQ(2, engines.runs);
}

// Value-change scripts that set one another follow the loop rule of links: a change that comes back to a parameter
// whose script is running is undone (the value set stays) with one Error naming the loop; a script's own write to
// its parameter stays and does not run it again; a chain without a loop runs through.
TEST(CSkinModelFactoryParam, ValueChangedScriptsThatSetOneAnother_KeepTheValueSetAndReportTheLoopOnce)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> scripts; // parameter id, script
        double set;                                               // the value set into "a"
        std::vector<std::pair<const char*, double>> values;
        const char* loop; // the Error's loop, or null for none
    };
    // In the first row a=5 sets b to 6, and b's script then tries to set a to 7; that write is
    // undone and a stays 5. In the write-back row b's script sets a to the 5 it already holds,
    // which is no change and so no loop. In the last row a goes from 5 to 6 by its own script and
    // stops there, where running again would keep climbing.
    const Case cases[] = {
        {"two scripts", {{"a", "b = a + 1"}, {"b", "a = b + 1"}}, 5, {{"a", 5}, {"b", 6}}, "a -> b -> a"},
        {"three scripts",
         {{"a", "b = a + 1"}, {"b", "c = b + 1"}, {"c", "a = c + 1"}},
         2,
         {{"a", 2}, {"b", 3}, {"c", 4}},
         "a -> b -> c -> a"},
        {"a write back of the same value", {{"a", "b = a"}, {"b", "a = b"}}, 5, {{"a", 5}, {"b", 5}}, nullptr},
        {"a chain", {{"a", "b = a + 1"}, {"b", "c = b + 1"}}, 5, {{"a", 5}, {"b", 6}, {"c", 7}}, nullptr},
        {"its own parameter", {{"a", "a = a + 1"}}, 5, {{"a", 6}}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAssigningScriptEngineFactory engines;
        CParamFixture fixture;
        // The fixture creates the model, so its address is known only now; it must be handed over
        // before Load creates the engine.
        engines.model = &fixture.model;
        fixture.factory.SetScriptEngineFactory(&engines);
        std::string elements;
        // All three parameters exist in each case, with or without a script, so every assignment
        // finds its source and target.
        for (const char* id : {"a", "b", "c"})
        {
            elements += std::string("<PARAM id='") + id + "' max='100'";
            for (const auto& script : c.scripts)
                if (std::string(script.first) == id)
                    elements += std::string(" on_value_changed_script='") + script.second + "'";
            elements += "/>";
        }
        ASSERT_TRUE(fixture.Load(elements));
        fixture.Get("a").SetValue(c.set);
        for (const auto& value : c.values)
            EXPECT_EQ(value.second, fixture.Get(value.first).GetValue()) << value.first;
        const std::vector<std::string> errors = fixture.log.Lines(IMessageLog::kError);
        if (!c.loop)
        {
            // The streamed errors.front() is evaluated only when the expectation fails, and then
            // the list has at least one entry.
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        ASSERT_EQ(1u, errors.size());
        // The colon before and the full stop after pin the complete loop, so a longer path that
        // merely contains this one doesn't match.
        EXPECT_NE(std::string::npos, errors[0].find(std::string(": ") + c.loop + ". ")) << errors[0];
        EXPECT_NE(std::string::npos, errors[0].find("'a' keeps its value")) << errors[0];
        // Each script ran once: the change that came back ran none again.
        EXPECT_EQ(c.scripts.size(), engines.runs.size());
    }
}

TEST(CSkinModelFactoryParam, ValueChangedScriptsThatSetOneAnother_ReportEachLaterChangeAgain)
{
    CAssigningScriptEngineFactory engines;
    CParamFixture fixture;
    engines.model = &fixture.model;
    fixture.factory.SetScriptEngineFactory(&engines);
    ASSERT_TRUE(fixture.Load("<PARAM id='a' max='100' on_value_changed_script='b = a + 1'/>"
                             "<PARAM id='b' max='100' on_value_changed_script='a = b + 1'/>"));
    // First change: a=5 sets b to 6, and the write back to a is undone with an error.
    fixture.Get("a").SetValue(5);
    // Second change, starting from b: a becomes 21, a's script tries to set b to 22, and b keeps
    // 20. The new error names the loop from b, so an earlier report doesn't silence a later one.
    fixture.Get("b").SetValue(20);
    EXPECT_EQ(21, fixture.Get("a").GetValue());
    EXPECT_EQ(20, fixture.Get("b").GetValue());
    const std::vector<std::string> errors = fixture.log.Lines(IMessageLog::kError);
    ASSERT_EQ(2u, errors.size());
    EXPECT_NE(std::string::npos, errors[1].find(": b -> a -> b. ")) << errors[1];
}

TEST(CSkinModelFactoryParam, ValueChangedScriptWithoutAnEngineIsIgnored)
{
    CParamFixture fixture;
    // With no engine factory the script attribute has no effect: the load succeeds, the value can
    // be set and no error is logged.
    fixture.factory.SetScriptEngineFactory(nullptr);
    ASSERT_TRUE(fixture.Load("<PARAM id='p' max='10' on_value_changed_script='run()'/>"));
    fixture.Get("p").SetValue(2);
    EXPECT_EQ(2, fixture.Get("p").GetValue());
    EXPECT_TRUE(fixture.log.Lines(IMessageLog::kError).empty());
}

TEST(CSkinModelFactoryFormulaParam, AFormulaFollowsTheParametersItNames)
{
    CParamFixture fixture;
    // The formula comes before its parameters. With gain 1 and offset at 0, having no default, it
    // yields 1*2+0 = 2; gain 3 gives 6.
    ASSERT_TRUE(fixture.Load("<FORMULA_PARAM id='twice' formula='gain*2 + offset' max='100' value_format='.2'/>"
                             "<PARAM id='gain' max='10' default='1'/><PARAM id='offset' max='1'/>"));
    Objects::IConstCaptureParam* twice = CFactoryFixture::Find<Objects::IConstCaptureParam>(fixture.model, "twice");
    ASSERT_NE(nullptr, twice);
    EXPECT_EQ(2, twice->GetValue());
    fixture.Get("gain").SetValue(3);
    EXPECT_EQ(6, twice->GetValue());
    EXPECT_EQ(100, twice->GetInfo().GetMax());
    // The value_format attribute applies to a formula just as it does to an ordinary parameter.
    EXPECT_EQ("6.00", ValueText(*twice, 6));
    // The formula is a read-only parameter.
    EXPECT_EQ(nullptr, fixture.Param("twice"));
}

TEST(CSkinModelFactoryFormulaParam, AnUnknownNameFailsTheLinkingAndTheOtherNamesStillWork)
{
    CParamFixture fixture;
    // The load fails because of ghost, but sum remains and keeps following gain. The unknown name
    // counts as 0, so gain 4 gives 4+0 = 4.
    EXPECT_FALSE(fixture.Load("<FORMULA_PARAM id='sum' formula='gain + ghost'/><PARAM id='gain' max='10'/>"));
    EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, "ghost: Unknown identifier (object does not exist)."));
    Objects::IConstCaptureParam* sum = CFactoryFixture::Find<Objects::IConstCaptureParam>(fixture.model, "sum");
    ASSERT_NE(nullptr, sum);
    fixture.Get("gain").SetValue(4);
    EXPECT_EQ(4, sum->GetValue());
}

TEST(CSkinModelFactoryFormulaParam, AnInvalidFormulaOrIdFailsEvenWhenTheObjectIsNotRequired)
{
    struct Case
    {
        const char* element;
        const char* message;
    };
    const Case cases[] = {
        {"<FORMULA_PARAM id='f' formula='1 +'/>", "Cannot create param, invalid formula."},
        {"<FORMULA_PARAM id='f'/>", "Cannot create param, invalid formula."},
        {"<FORMULA_PARAM formula='1'/>", "Cannot create param, id field is empty."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        CParamFixture fixture;
        // No pre-parse pass and nothing required: the parse pass alone meets the element.
        fixture.parser.SetRootElementName("MODEL");
        EXPECT_FALSE(fixture.parser.ParseBuffer(ModelText(c.element).c_str()));
        EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, c.message));
        EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("f"));
    }
    // The counterpart to the table: a valid formula that nothing requires passes the same parse
    // and creates nothing. The failures above therefore come from the id and formula checks, not
    // from the element being unrequired.
    CParamFixture fixture;
    fixture.parser.SetRootElementName("MODEL");
    EXPECT_TRUE(fixture.parser.ParseBuffer(ModelText("<FORMULA_PARAM id='f' formula='1'/>").c_str()));
    EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("f"));
}
