// The limits of one parse: each is met exactly at its bound and refused one step past it, with its message naming
// the file and the line; a parse that a limit stopped leaves the parser ready for the next one.

#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/SkinEngine/Parser/SkinParserTestSupport.h"

#include <string>

using namespace SkinParserTest;
using Zolva::Core::IMessageLog;

namespace {

class CSkinParserLimitsTest : public SkinParserFixture
{
protected:
    void SetUp() override
    {
        Handle({"SKIN", "X"});
        m_Parser.SetRootElementName("SKIN");
    }

    // Parses skin.xml holding the body inside SKIN.
    bool ParseSkin(const std::string& body)
    {
        m_Log.Clear();
        m_Record.m_Events.clear();
        return m_Parser.ParseFile(Write("skin.xml", "<SKIN>" + body + "</SKIN>").c_str());
    }

    bool HasError(const std::string& text) const
    {
        for (const std::string& error : Errors())
            if (error == text)
                return true;
        return false;
    }

    // The next parse of a small skin goes as it would with a new parser.
    void ExpectUsable()
    {
        EXPECT_TRUE(ParseSkin("<X a='1'/>"));
        EXPECT_EQ((Events{"+SKIN", "+X a=1", "-X", "-SKIN"}), m_Record.m_Events);
        EXPECT_TRUE(Errors().empty());
    }
};

std::string Repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// D1 based on X, D2 on D1, ..., Dn on Dn-1.
std::string DefinitionChain(int count)
{
    std::string text = "<DEFINE>";
    for (int i = 1; i <= count; ++i)
        text += "<D" + std::to_string(i) + " base_type='" + (i == 1 ? std::string("X") : "D" + std::to_string(i - 1)) +
                "'/>";
    return text + "</DEFINE>";
}

} // namespace

TEST_F(CSkinParserLimitsTest, DefinitionChains_ResolveUpTo256LevelsAndAreRefusedBeyond)
{
    // D256 resolves through 256 definitions to X; D257 needs one more.
    EXPECT_TRUE(ParseSkin(DefinitionChain(256) + "<D256 a='1'/>"));
    ASSERT_EQ(4u, m_Record.m_Events.size());
    EXPECT_EQ("-X", m_Record.m_Events[2]);

    EXPECT_FALSE(ParseSkin(DefinitionChain(257) + "<D257><X b='2'/></D257><X c='3'/>"));
    EXPECT_EQ((Events{"D257: definitions chained more than 256 deep; the element is ignored"}), Errors());
    // Its children are dispatched, its end goes nowhere, and the parse goes on.
    EXPECT_EQ((Events{"+SKIN", "+X b=2", "-X", "+X c=3", "-X", "-SKIN"}), m_Record.m_Events);
    ExpectUsable();
}

TEST_F(CSkinParserLimitsTest, Substitution_MakesTextsUpTo16MiBAndLeavesALongerOneAsWritten)
{
    const int limit = CSkinParser::kMaxSubstitutedLength;
    const std::string half(limit / 2, 'h');
    std::string seen;
    m_Record.m_OnStart = [&seen](const std::string& name, const IConstNamedAttributes& attributes) {
        if (name == "X")
            seen = attributes.GetValue("a");
    };

    m_Parser.SetVariable("half", half.c_str());
    EXPECT_TRUE(ParseSkin("<X a='$half$$half$'/>"));
    EXPECT_EQ(static_cast<size_t>(limit), seen.size());

    m_Parser.SetVariable("half", half.c_str());
    EXPECT_FALSE(ParseSkin("\n<X a='$half$$half$!'/>"));
    EXPECT_EQ("$half$$half$!", seen);
    EXPECT_TRUE(HasError("skin.xml, line 2: 'X': attribute 'a' would grow past 16 MiB by substituting variables; it "
                         "is left as written"))
        << ::testing::PrintToString(Errors());

    // A template argument doubled in the body is refused the same way.
    m_Parser.SetVariable("half", (half + "!").c_str());
    EXPECT_FALSE(ParseSkin("<TEMPLATE id='T'><X a='$arg$$arg$'/></TEMPLATE><T arg='$half$'/>"));
    EXPECT_EQ("$arg$$arg$", seen);
    EXPECT_TRUE(HasError("skin.xml, line 1: 'X': attribute 'a' would grow past 16 MiB by substituting template "
                         "arguments; it is left as written"))
        << ::testing::PrintToString(Errors());
    ExpectUsable();
}

TEST_F(CSkinParserLimitsTest, TextsMadeBySubstitutionStopTheParsePast256MiBInAll)
{
    m_Parser.SetVariable("big", std::string(15 << 20, 'b').c_str());
    EXPECT_FALSE(ParseSkin("<U a='$big$'/>\n" + Repeat("<U a='$big$'/>", 30)));
    EXPECT_TRUE(HasError("skin.xml, line 2: more than 268435456 bytes of text made by substitutions and replays in "
                         "one parse; the parse stops"))
        << ::testing::PrintToString(Errors());
    // 17 texts of 15 MiB fit, the 18th does not, and nothing after it is handed on.
    EXPECT_EQ(17u, Messages(IMessageLog::kInfo).size());
    ExpectUsable();
}

TEST_F(CSkinParserLimitsTest, Nesting_Reaches1024LevelsAndStopsTheParseBeyond)
{
    // SKIN is the first level.
    EXPECT_TRUE(ParseSkin(Repeat("<X>", 1023) + Repeat("</X>", 1023)));
    EXPECT_EQ(2u * 1024u, m_Record.m_Events.size());

    EXPECT_FALSE(ParseSkin(Repeat("<X>", 1024) + Repeat("</X>", 1024) + "<X/>"));
    EXPECT_EQ((Events{"skin.xml, line 1: elements nested more than 1024 deep; the parse stops"}), Errors());
    // Nothing more was read: the 1024 elements started stay without ends.
    EXPECT_EQ(1024u, m_Record.m_Events.size());
    ExpectUsable();
}

TEST_F(CSkinParserLimitsTest, ElementsAndFileReads_StopTheParsePastTheirBudget)
{
    const struct
    {
        const char* name;
        std::string body;
        const char* error;
        size_t handled;
    } cases[] = {
        {"a REPEAT as long as an int", "<REPEAT count='2147483647'><X/></REPEAT>",
         "skin.xml, line 1: more than 250000 elements read, replayed or defined in one parse; the parse stops",
         2 * (CSkinParser::kMaxElements - 3) + 1},
        {"includes fanning out to 20,000 reads", "<INCLUDE file='a.xml'/>",
         "c.xml, line 1: more than 4096 files read in one parse; the parse stops", 0},
    };
    Write("a.xml", "<A><INCLUDE file='b.xml'/><INCLUDE file='b.xml'/></A>");
    Write("b.xml", "<B><INCLUDE file='c.xml'/><INCLUDE file='c.xml'/></B>");
    Write("c.xml", "<C>" + Repeat("<INCLUDE file='d.xml'/>", 5000) + "</C>");
    Write("d.xml", "<X/>");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ParseSkin(c.body));
        EXPECT_TRUE(HasError(c.error)) << ::testing::PrintToString(Errors());
        if (c.handled)
        {
            EXPECT_EQ(c.handled, m_Record.m_Events.size());
        }
        ExpectUsable();
    }
}

TEST_F(CSkinParserLimitsTest, LoweredLimits_StopSoonerAndNeverRise)
{
    m_Parser.LowerLimits(1000, 100);
    EXPECT_FALSE(ParseSkin("<REPEAT count='5000'><X/></REPEAT>"));
    EXPECT_TRUE(HasError("skin.xml, line 1: more than 1000 elements read, replayed or defined in one parse; the parse "
                         "stops"))
        << ::testing::PrintToString(Errors());
    m_Parser.SetVariable("v", std::string(101, 'v').c_str());
    EXPECT_FALSE(ParseSkin("<X a='$v$'/>"));
    EXPECT_TRUE(HasError("skin.xml, line 1: more than 100 bytes of text made by substitutions and replays in one "
                         "parse; the parse stops"))
        << ::testing::PrintToString(Errors());

    // Values above the defaults (or none) keep the defaults.
    m_Parser.LowerLimits(CSkinParser::kMaxElements + 1, 0);
    EXPECT_TRUE(ParseSkin("<REPEAT count='5000'><X/></REPEAT>"));
    EXPECT_EQ(2u + 2u * 5000u, m_Record.m_Events.size());
}

TEST_F(CSkinParserLimitsTest, MessagesPastAThousandAreLeftOutButALimitIsAlwaysReported)
{
    // A thousand and more unknown tags, then nesting too deep.
    EXPECT_FALSE(ParseSkin(Repeat("<U/>", 1500) + Repeat("<X>", 1100) + Repeat("</X>", 1100)));
    EXPECT_EQ(1002, m_Log.GetRecordCount());
    EXPECT_EQ(1000u, Messages(IMessageLog::kInfo).size());
    EXPECT_EQ((Events{"More than 1000 messages in this parse: the further ones are left out"}), Warnings());
    EXPECT_EQ((Events{"skin.xml, line 1: elements nested more than 1024 deep; the parse stops"}), Errors());
    ExpectUsable();
}

TEST_F(CSkinParserLimitsTest, IncludeOfAFifo_IsRefusedAtOnce)
{
    ASSERT_EQ(0, mkfifo((m_Folder / "fifo.xml").c_str(), 0600));
    EXPECT_FALSE(ParseSkin("<INCLUDE file='fifo.xml'/><X/>"));
    EXPECT_EQ((Events{m_Folder / "fifo.xml" + ": cannot be read: not a regular file"}), Errors());
    EXPECT_EQ((Events{"+SKIN", "+X", "-X", "-SKIN"}), m_Record.m_Events);
    ExpectUsable();
}
