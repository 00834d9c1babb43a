#include "SkinModelFactoryTestSupport.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace SkinModelFactoryTest;

namespace {

// The factory with its own handlers.
struct CParamFixture : CFactoryFixture
{

    bool Load(const std::string& elements, bool preParse = false)
    {
        return factory.ParseModelBuffer(ModelText(elements).c_str(), preParse);
    }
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
    CCountingScriptEngine(std::vector<std::string>& calls, int& runs)
        : CRecordingScriptEngine(calls, true), m_Command([&runs] { ++runs; })
    {
    }
    Zolva::Core::ICommand* CreateScriptCommand(const char* code, const char* thisName) override
    {
        CRecordingScriptEngine::CreateScriptCommand(code, thisName);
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
        engine = new CCountingScriptEngine(calls, runs);
        return engine;
    }
    std::vector<std::string> calls;
    int runs = 0;
    CCountingScriptEngine* engine = nullptr;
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
        EXPECT_EQ(c.textOf3, ValueText(param, 3));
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
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.texts[i], ValueText(param, c.min + i));
        EXPECT_EQ(c.warning, fixture.log.Has(IMessageLog::kWarning, kEnumWarning));
    }
}

TEST(CSkinModelFactoryParam, TheEnumerationValuesStringExistsOnlyWhenRequiredAndRenamesTheValues)
{
    const std::string param = "<PARAM id='p' persistent='true' type='enumeration' enum_values='Off;On'/>";
    {
        CParamFixture fixture;
        fixture.Load(param, true);
        ASSERT_NE(nullptr, fixture.Param("p"));
        EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("p.enum_values"));
    }
    CParamFixture fixture;
    fixture.Load(param + "<PARAM_LINK from='p.enum_values' to='q'/>", true);
    Objects::ICaptureString* values = CFactoryFixture::Find<Objects::ICaptureString>(fixture.model, "p.enum_values");
    ASSERT_NE(nullptr, values);
    EXPECT_STREQ("Off;On", values->GetValue());
    EXPECT_STREQ("Enum Values", values->GetInfo().GetName());
    EXPECT_EQ("On", ValueText(fixture.Get("p"), 1));
    values->SetValue("Mute;Play");
    EXPECT_EQ("Mute", ValueText(fixture.Get("p"), 0));
    EXPECT_EQ("Play", ValueText(fixture.Get("p"), 1));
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
        double value = -1;
        EXPECT_EQ(!sensitive, fixture.Get("p").GetInfo().GetValueToText()->TextToValue("on", value));
        EXPECT_TRUE(fixture.Get("p").GetInfo().GetValueToText()->TextToValue("On", value));
        EXPECT_EQ(1, value);
    }
}

TEST(CSkinModelFactoryParam, DescriptorNumbersIgnoreTheProcessLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    CParamFixture fixture;
    const bool loaded = fixture.Load("<PARAM id='p' min='-1.5' max='2.25' default='0.5'/>");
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
        EXPECT_FALSE(fixture.Load("<PARAM id='p' max='1'/><PARAM id='p' max='2'/>"));
        EXPECT_EQ(1, fixture.Get("p").GetInfo().GetMax());
    }
    {
        CParamFixture fixture;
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
    fixture.factory.SetScriptEngineFactory(&engines);
    ASSERT_TRUE(fixture.Load("<PARAM id='p' max='10' on_value_changed_script='run()'/>"));
    ASSERT_NE(nullptr, engines.engine);
    EXPECT_EQ("p", engines.engine->m_ThisName);
    Objects::ICaptureParam& param = fixture.Get("p");
    param.SetValue(3);
    param.SetValue(3);
    EXPECT_EQ(1, engines.runs);
    param.SetValue(4);
    EXPECT_EQ(2, engines.runs);
    fixture.model.DisconnectAll();
    param.SetValue(5);
    EXPECT_EQ(2, engines.runs);
}

TEST(CSkinModelFactoryParam, ValueChangedScriptWithoutAnEngineIsIgnored)
{
    CParamFixture fixture;
    fixture.factory.SetScriptEngineFactory(nullptr);
    ASSERT_TRUE(fixture.Load("<PARAM id='p' max='10' on_value_changed_script='run()'/>"));
    fixture.Get("p").SetValue(2);
    EXPECT_EQ(2, fixture.Get("p").GetValue());
    EXPECT_TRUE(fixture.log.Lines(IMessageLog::kError).empty());
}

TEST(CSkinModelFactoryFormulaParam, AFormulaFollowsTheParametersItNames)
{
    CParamFixture fixture;
    ASSERT_TRUE(fixture.Load("<FORMULA_PARAM id='twice' formula='gain*2 + offset' max='100' value_format='.2'/>"
                             "<PARAM id='gain' max='10' default='1'/><PARAM id='offset' max='1'/>"));
    Objects::IConstCaptureParam* twice = CFactoryFixture::Find<Objects::IConstCaptureParam>(fixture.model, "twice");
    ASSERT_NE(nullptr, twice);
    EXPECT_EQ(2, twice->GetValue());
    fixture.Get("gain").SetValue(3);
    EXPECT_EQ(6, twice->GetValue());
    EXPECT_EQ(100, twice->GetInfo().GetMax());
    EXPECT_EQ("6.00", ValueText(*twice, 6));
    // The formula is a read-only parameter.
    EXPECT_EQ(nullptr, fixture.Param("twice"));
}

TEST(CSkinModelFactoryFormulaParam, AnUnknownNameFailsTheLinkingAndTheOtherNamesStillWork)
{
    CParamFixture fixture;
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
    CParamFixture fixture;
    fixture.parser.SetRootElementName("MODEL");
    EXPECT_TRUE(fixture.parser.ParseBuffer(ModelText("<FORMULA_PARAM id='f' formula='1'/>").c_str()));
    EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("f"));
}
