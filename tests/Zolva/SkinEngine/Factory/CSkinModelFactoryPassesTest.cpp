/*
 * Checks how the factory loads a model text in one or two passes, and what each choice creates,
 * logs and returns. The optional pre-parse pass collects the ids that are needed, and the parse
 * pass then creates objects and connects links once their ends exist. Most tests share one model
 * text whose parameters differ in whether they are linked, persistent, exposed or none of these,
 * so the list of created ids reveals which filter applied. The rest cover failing input, duplicate
 * ids, unknown link ends, and variables that are replaced inside attribute values.
 */
#include "SkinModelFactoryTestSupport.h"

#include "Support/CommaLocale.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>

using namespace SkinModelFactoryTest;

namespace {

// Two parameters that a link names, one that nothing names, one persistent and one exposed; the link comes before
// the parameters it connects.
const std::string kPassesModel = ModelText("<PARAM_LINK from='gain' to='meter'/>\n"
                                           "<PARAM id='gain' max='10' default='4'/>\n"
                                           "<PARAM id='meter' max='10'/>\n"
                                           "<PARAM id='unused'/>\n"
                                           "<PARAM id='kept' persistent='true'/>\n"
                                           "<PARAM id='shown' exposed='true'/>\n");

// Lists every parameter id of kPassesModel in the order of the text. An id left out here would go
// unnoticed by the tests that compare CreatedIds.
const char* const kPassesIds[] = {"gain", "meter", "unused", "kept", "shown"};

// Probes the model for each known id. The result follows the order of kPassesIds, not the order of
// creation, so a comparison tells only which objects exist.
std::vector<std::string> CreatedIds(CFactoryFixture& fixture)
{
    std::vector<std::string> ids;
    for (const char* id : kPassesIds)
        if (fixture.Param(id))
            ids.push_back(id);
    return ids;
}

} // namespace

TEST(CSkinModelFactoryPasses, WithoutPreParseEveryElementIsCreatedAndLinked)
{
    CFactoryFixture fixture;
    ASSERT_TRUE(fixture.factory.ParseModelBuffer(kPassesModel.c_str(), false));
    EXPECT_EQ((std::vector<std::string>{"gain", "meter", "unused", "kept", "shown"}), CreatedIds(fixture));
    // Without a pre-parse pass no ids were collected, and the set then accepts any id, which is
    // why "unused" is created too.
    EXPECT_TRUE(fixture.model.GetRequiredIds().Contains("anything"));
    // The link, queued before its ends existed, connected at "Linking objects..." and copied the value at once.
    EXPECT_EQ(4.0, fixture.Param("meter")->GetValue());
    // The link keeps working after the load: a later change of "gain" carries over to "meter".
    fixture.Param("gain")->SetValue(7);
    EXPECT_EQ(7.0, fixture.Param("meter")->GetValue());
    EXPECT_TRUE(fixture.model.IsEnabled());
    EXPECT_FALSE(fixture.factory.IsPreParsed());
}

TEST(CSkinModelFactoryPasses, WithPreParseOnlyNamedMarkedObjectsAreCreated)
{
    CFactoryFixture fixture;
    ASSERT_TRUE(fixture.factory.ParseModelBuffer(kPassesModel.c_str(), true));
    // "unused" is skipped (its handler answered true: the load succeeded); persistent and exposed ones exist.
    EXPECT_EQ((std::vector<std::string>{"gain", "meter", "kept", "shown"}), CreatedIds(fixture));
    // The set now holds real ids, so an unknown one is refused, in contrast to the test above.
    EXPECT_FALSE(fixture.model.GetRequiredIds().Contains("anything"));
    EXPECT_NE(nullptr, fixture.model.GetPersistentObjects().Find("kept"));
    EXPECT_NE(nullptr, fixture.model.GetExposedObjects().Find("shown"));
    // "gain" was created because the link names it, and that alone does not make it persistent.
    EXPECT_EQ(nullptr, fixture.model.GetPersistentObjects().Find("gain"));
    EXPECT_EQ(4.0, fixture.Param("meter")->GetValue());
}

TEST(CSkinModelFactoryPasses, PreParseThenParseWithThePreParseFlagCreatesEveryObject)
{
    // The plug-in core's road: pre-parse, publish what the model needs, then parse with the flag set.
    TemporaryFolder folder;
    const std::string path = folder / "model.model";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the factory opens it.
    std::ofstream(path) << kPassesModel;
    {
        CFactoryFixture fixture;
        ASSERT_TRUE(fixture.factory.PreParseModelFile(path.c_str()));
        EXPECT_TRUE(fixture.factory.IsPreParsed());
        EXPECT_TRUE(fixture.model.GetRequiredIds().Contains("gain"));
        // The id is absent from the required set, yet the parse below still creates the object.
        // After a separate pre-parse, the parse call does not filter by that set.
        EXPECT_FALSE(fixture.model.GetRequiredIds().Contains("unused"));
        ASSERT_TRUE(fixture.factory.ParseModelFile(path.c_str(), true));
        EXPECT_EQ((std::vector<std::string>{"gain", "meter", "unused", "kept", "shown"}), CreatedIds(fixture));
        // One pre-parse pass only.
        const std::vector<std::string> lines = fixture.log.Lines(IMessageLog::kInfo);
        // Guards the range below, which would run past the end if fewer than two lines were
        // logged.
        ASSERT_LE(2u, lines.size());
        EXPECT_EQ(std::vector<std::string>({"Pre-Parsing the model...", "Parsing the model..."}),
                  std::vector<std::string>(lines.begin(), lines.begin() + 2));
        EXPECT_FALSE(fixture.factory.IsPreParsed()); // consumed by the end of MODEL
    }
    {
        // The buffer calls must behave as the file calls do, again creating "unused".
        CFactoryFixture fixture;
        ASSERT_TRUE(fixture.factory.PreParseModelBuffer(kPassesModel.c_str()));
        ASSERT_TRUE(fixture.factory.ParseModelBuffer(kPassesModel.c_str(), true));
        EXPECT_EQ((std::vector<std::string>{"gain", "meter", "unused", "kept", "shown"}), CreatedIds(fixture));
    }
    {
        // A file parse with pre-parse needs nothing more.
        CFactoryFixture fixture;
        // Here a single call makes both passes itself, so the filter applies and "unused" is left
        // out.
        ASSERT_TRUE(fixture.factory.ParseModelFile(path.c_str(), true));
        EXPECT_EQ((std::vector<std::string>{"gain", "meter", "kept", "shown"}), CreatedIds(fixture));
    }
}

TEST(CSkinModelFactoryPasses, AModelWithoutScriptsLogsThePassesAndStepsInOrder)
{
    CFactoryFixture fixture;
    ASSERT_TRUE(fixture.factory.ParseModelBuffer(kPassesModel.c_str(), true));
    // The three script lines of a load with an engine are absent, because this fixture is given no
    // script engine factory. The pre-parse line comes first since the flag is set.
    EXPECT_EQ((std::vector<std::string>{"Pre-Parsing the model...", "Parsing the model...",
                                        "Pre-Linking objects (managing dynamic collections)...",
                                        "Pre-Compiling Collections...", "Setting up collections count...",
                                        "Linking objects...", "Storing objects information...", "Cleaning..."}),
              fixture.log.Lines(IMessageLog::kInfo));
    EXPECT_EQ(0, fixture.log.GetMessageCount(IMessageLog::kError));
}

TEST(CSkinModelFactoryPasses, AFailedPassLogsTheFatalErrorAndAnswersFalse)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool preParse;
        bool parsePassRuns;
    };
    // A failure in the pre-parse pass ends the load before the parse pass starts, so parsePassRuns
    // is false in each row that pre-parses. The link without a "to" fails in the first pass, while
    // the empty id is shown failing in the second.
    const Case cases[] = {
        {"unreadable XML, pre-parse", "<MODEL><PARAM id='a'></MODEL>", true, false},
        {"unreadable XML, no pre-parse", "<MODEL><PARAM id='a'></MODEL>", false, true},
        {"wrong root, pre-parse", "<SKIN><PARAM id='a'/></SKIN>", true, false},
        {"wrong root, no pre-parse", "<SKIN><PARAM id='a'/></SKIN>", false, true},
        {"bad element in the pre-parse pass", ModelText("<PARAM_LINK from='a'/><PARAM id='a'/>"), true, false},
        {"bad element in the parse pass", ModelText("<PARAM id=''/><PARAM id='a'/>"), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFactoryFixture fixture;
        EXPECT_FALSE(fixture.factory.ParseModelBuffer(c.text.c_str(), c.preParse));
        const std::vector<std::string> errors = fixture.log.Lines(IMessageLog::kError);
        // Keeps back() below from being called on an empty vector.
        ASSERT_FALSE(errors.empty());
        // The fatal message closes the error list and appears once, whichever pass failed; more
        // specific errors may stand before it.
        EXPECT_EQ("Fatal error: model parsing failed", errors.back());
        EXPECT_EQ(1, std::count(errors.begin(), errors.end(), "Fatal error: model parsing failed"));
        EXPECT_EQ(c.parsePassRuns, fixture.log.Has(IMessageLog::kInfo, "Parsing the model..."));
    }
    {
        SCOPED_TRACE("one bad element does not stop the others");
        CFactoryFixture fixture;
        // The load as a whole answers false, but "a", which comes after the bad element, is still
        // created.
        EXPECT_FALSE(fixture.factory.ParseModelBuffer(ModelText("<PARAM id=''/><PARAM id='a'/>").c_str(), false));
        EXPECT_NE(nullptr, fixture.Param("a"));
    }
    {
        SCOPED_TRACE("null text and missing file");
        CFactoryFixture fixture;
        EXPECT_FALSE(fixture.factory.ParseModelBuffer(nullptr, true));
        EXPECT_FALSE(fixture.factory.PreParseModelBuffer(nullptr));
        EXPECT_FALSE(fixture.factory.ParseModelFile("/nonexistent/folder/model.model", true));
        EXPECT_FALSE(fixture.factory.ParseModelFile(nullptr, false));
        EXPECT_FALSE(fixture.factory.PreParseModelFile("/nonexistent/folder/model.model"));
        // A failed pre-parse must not leave the flag set, or a later parse would take the ids as
        // already collected.
        EXPECT_FALSE(fixture.factory.IsPreParsed());
    }
}

TEST(CSkinModelFactoryPasses, TwoElementsWithOneIdKeepTheFirstAndFailTheLoad)
{
    CFactoryFixture fixture;
    // The two defaults differ so that the value read afterwards tells which element survived: 0.25
    // is the first, 0.75 would be the second.
    EXPECT_FALSE(fixture.factory.ParseModelBuffer(
        ModelText("<PARAM id='gain' max='1' default='0.25'/><PARAM id='gain' max='1' default='0.75'/>").c_str(), false));
    ASSERT_NE(nullptr, fixture.Param("gain"));
    EXPECT_EQ(0.25, fixture.Param("gain")->GetValue());
    EXPECT_TRUE(fixture.log.Has(IMessageLog::kError,
                                "'gain' : this object identifier already exists, use another identifier."));
}

TEST(CSkinModelFactoryPasses, AnUnknownLinkEndIsReportedAndTheOtherLinksStillConnect)
{
    CFactoryFixture fixture;
    // The broken link stands first, so the good one is reached only if linking goes on after the
    // failure. The 0.5 read from "meter" can come only through that second link, as "meter" has no
    // default of its own.
    EXPECT_FALSE(fixture.factory.ParseModelBuffer(ModelText("<PARAM_LINK from='gain' to='ghost'/>\n"
                                                             "<PARAM_LINK from='gain' to='meter'/>\n"
                                                             "<PARAM id='gain' max='1' default='0.5'/>\n"
                                                             "<PARAM id='meter' max='1'/>\n")
                                                       .c_str(),
                                                   false));
    EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, "ghost: Unknown identifier (object does not exist)."));
    EXPECT_EQ(0.5, fixture.Param("meter")->GetValue());
    // The failed end stays open: nothing else happened to the model.
    EXPECT_TRUE(fixture.model.IsEnabled());
}

TEST(CSkinModelFactoryPasses, ParamMaxIsTheLargestDoublePrintedWithSixDecimals)
{
    CFactoryFixture fixture;
    const char* text = fixture.factory.GetVariables().GetValue("_PARAM_MAX_");
    ASSERT_NE(nullptr, text);
    const std::string max(text);
    // 309 digits before the point, then 7 characters for the point and six decimals, 316 in all.
    EXPECT_EQ(309u + 7u, max.size());
    EXPECT_EQ("179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540"
              "45895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586850845513"
              "3942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368."
              "000000",
              max);
    // A model file writes it where it needs an unbounded maximum.
    ASSERT_TRUE(fixture.factory.ParseModelBuffer(ModelText("<PARAM id='wide' max='$_PARAM_MAX_$'/>").c_str(), false));
    // Exact equality holds because every integer digit is printed, so reading the text back gives
    // the same double.
    EXPECT_EQ(DBL_MAX, fixture.Param("wide")->GetInfo().GetMax());
}

// Runs its test under the locale set up by CommaLocaleTest.
class CSkinModelFactoryCommaLocale : public ZolvaTest::CommaLocaleTest
{
};

TEST_F(CSkinModelFactoryCommaLocale, ParamMaxIgnoresTheThreadsLocale)
{
    CFactoryFixture fixture;
    const std::string max(fixture.factory.GetVariables().GetValue("_PARAM_MAX_"));
    // The last 7 characters are the point and six zeros; a comma here would mean that the printing
    // followed the locale.
    EXPECT_EQ(".000000", max.substr(max.size() - 7));
    // Reading has to ignore the locale as well: a reader expecting another decimal sign could stop
    // at the point or reject the text.
    ASSERT_TRUE(fixture.factory.ParseModelBuffer(ModelText("<PARAM id='wide' max='$_PARAM_MAX_$'/>").c_str(), false));
    EXPECT_EQ(DBL_MAX, fixture.Param("wide")->GetInfo().GetMax());
}

TEST(CSkinModelFactoryPasses, OwnerVariablesReachEveryPass)
{
    CFactoryFixture fixture;
    fixture.factory.GetVariables().SetValue("CHANNELS", "2");
    // The id becomes "ch2" once the variable is replaced. Since "other" is filtered out, the load
    // did run with the pre-parse filter, and the persistent parameter got through it under its
    // expanded id.
    ASSERT_TRUE(fixture.factory.ParseModelBuffer(
        ModelText("<PARAM id='ch$CHANNELS$' persistent='true'/><PARAM id='other'/>").c_str(), true));
    EXPECT_NE(nullptr, fixture.Param("ch2"));
    EXPECT_EQ(nullptr, fixture.Param("other"));
    EXPECT_STREQ("2.0", CSkinModelFactory::GetFormatVersion());
}
