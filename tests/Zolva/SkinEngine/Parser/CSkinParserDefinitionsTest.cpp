// The preprocessor of the skin parser: element definitions (DEFINE, UNDEFINE).

#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/SkinEngine/Parser/SkinParserTestSupport.h"

using namespace SkinParserTest;
using Zolva::Core::IMessageLog;

namespace {

// Runs short skins from memory through the parser and compares the recorded start and end events
// and the log with exact lists. SetUp registers handlers for three names, so another name reaches
// a handler through its definition or stays an unknown tag. Parse puts a definition of MY_KNOB in
// front of the body, so the tests start with that name taken, and it checks the result of the
// parse itself. Events show the attributes in name order, not in the order of the text.
class CSkinParserDefinitionTest : public SkinParserFixture
{
protected:
    void SetUp() override
    {
        Handle({"SKIN", "IMAGE_PARAM_KNOB", "CELL"});
        m_Parser.SetRootElementName("SKIN");
    }

    // Parses the body inside SKIN after the definition of MY_KNOB.
    void Parse(const std::string& body, bool expected = true)
    {
        const std::string text = "<SKIN><DEFINE><MY_KNOB base_type='IMAGE_PARAM_KNOB' image='k.png'/></DEFINE>" +
                                 body + "</SKIN>";
        EXPECT_EQ(expected, m_Parser.ParseBuffer(text.c_str())) << body;
    }
};

TEST_F(CSkinParserDefinitionTest, DefinedElement_ReachesTheBaseHandlersWithTheDefaultsAndItsOwnValuesWin)
{
    // The first element takes image=k.png from the definition. The second gives its own image,
    // which must not be replaced, and has a child to show that children of a defined element are
    // dispatched as usual.
    Parse("<MY_KNOB param_id='gain'/><MY_KNOB param_id='q' image='other.png'><CELL/></MY_KNOB>");
    EXPECT_EQ((Events{"+SKIN", "+IMAGE_PARAM_KNOB base_type=IMAGE_PARAM_KNOB image=k.png param_id=gain",
                      "-IMAGE_PARAM_KNOB",
                      "+IMAGE_PARAM_KNOB base_type=IMAGE_PARAM_KNOB image=other.png param_id=q", "+CELL", "-CELL",
                      "-IMAGE_PARAM_KNOB", "-SKIN"}),
              m_Record.m_Events);
    // The first message is read only when the check fails, and then the log is not empty.
    EXPECT_TRUE(m_Log.GetRecordCount() == 0) << Messages().front();
    // The current element name is the name read from the text.
    EXPECT_STREQ("CELL", m_Parser.GetCurrentElementName());
}

TEST_F(CSkinParserDefinitionTest, AfterUndefine_TheNameIsAnUnknownTagAgain)
{
    // Undefining a name without a definition is no failure and gives no info message.
    Parse("<UNDEFINE><MY_KNOB/><NEVER_DEFINED/></UNDEFINE><MY_KNOB param_id='gain'/>");
    EXPECT_EQ((Events{"+SKIN", "-SKIN"}), m_Record.m_Events);
    EXPECT_EQ((Events{"Skipping 'MY_KNOB': unknown tag"}), Messages(IMessageLog::kInfo));
}

TEST_F(CSkinParserDefinitionTest, RefusedDefinitions_LogTheirErrorAndDefineNothingWithoutFailingTheParse)
{
    // These errors leave the result of the parse true, unlike the definition loop and the reserved
    // names tested below, which make it false.
    Parse("<DEFINE><MY_KNOB base_type='MY_KNOB'/><NO_BASE image='x'/></DEFINE><MY_KNOB/><NO_BASE/>");
    // A failing redefinition leaves the name undefined; its Error comes before the Warning.
    EXPECT_EQ((Events{"Error: MY_KNOB: base_type cannot be the same as the defined element name.",
                      "Warning: MY_KNOB: this element has already been defined. The new definition overrides the "
                      "previous one.",
                      "Error: NO_BASE: invalid definition, the mandatory 'base_type' attribute is not defined",
                      "Info: Skipping 'MY_KNOB': unknown tag", "Info: Skipping 'NO_BASE': unknown tag"}),
              Messages());
    EXPECT_EQ((Events{"+SKIN", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserDefinitionTest, Redefinition_WarnsOnceAndTheSecondWins)
{
    // The new definition replaces the old one as a whole: image=k.png of the first MY_KNOB is
    // missing from the event.
    Parse("<VARIABLE id='V' value='1'/><DEFINE><MY_KNOB base_type='CELL' v='$V$'/></DEFINE>"
          "<VARIABLE id='V' value='2' override='true'/><MY_KNOB/>");
    EXPECT_EQ((Events{"MY_KNOB: this element has already been defined. The new definition overrides the previous "
                      "one."}),
              Warnings());
    // Variables are substituted when the definition is made.
    EXPECT_EQ((Events{"+SKIN", "+CELL base_type=CELL v=1", "-CELL", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserDefinitionTest, Chain_AppliesTheNearerDefaultsFirst)
{
    // BIG_KNOB leads to MY_KNOB and that to IMAGE_PARAM_KNOB. The element's own a=1 comes first,
    // then BIG_KNOB fills in base_type, image and size, so the base_type and image of MY_KNOB find
    // their names taken and are dropped.
    Parse("<DEFINE><BIG_KNOB base_type='MY_KNOB' size='big' image='big.png'/></DEFINE><BIG_KNOB a='1'/>");
    EXPECT_EQ((Events{"+SKIN", "+IMAGE_PARAM_KNOB a=1 base_type=MY_KNOB image=big.png size=big",
                      "-IMAGE_PARAM_KNOB", "-SKIN"}),
              m_Record.m_Events);
}

TEST_F(CSkinParserDefinitionTest, ChainComingBackToItself_IsAnErrorItsChildrenAreDispatchedAndItsEndGoesNowhere)
{
    // Defining A and B raises no error; the loop is found when A is used. MY_KNOB after it shows
    // that the parse goes on although its result is false.
    Parse("<DEFINE><A base_type='B'/><B base_type='A'/></DEFINE><A><CELL/></A><MY_KNOB/>", false);
    EXPECT_EQ((Events{"A: its definition leads back to 'A' (a definition loop); the element is ignored"}), Errors());
    EXPECT_EQ((Events{"+SKIN", "+CELL", "-CELL", "+IMAGE_PARAM_KNOB base_type=IMAGE_PARAM_KNOB image=k.png",
                      "-IMAGE_PARAM_KNOB", "-SKIN"}),
              m_Record.m_Events);
}

TEST_F(CSkinParserDefinitionTest, ReservedNameInsideDefine_IsRefusedAndItsEndIsSwallowed)
{
    // Names with a handler and the preprocessor's own DEFINE are both reserved. The inner CELL is
    // refused too, so children of a refused definition are still checked as definitions.
    Parse("<DEFINE><IMAGE_PARAM_KNOB base_type='CELL'><CELL base_type='X'/></IMAGE_PARAM_KNOB>"
          "<DEFINE/></DEFINE><CELL/>",
          false);
    EXPECT_EQ((Events{"IMAGE_PARAM_KNOB: you cannot redefine reserved elements. Please choose another name for "
                      "your definition",
                      "CELL: you cannot redefine reserved elements. Please choose another name for your definition",
                      "DEFINE: you cannot redefine reserved elements. Please choose another name for your "
                      "definition"}),
              Errors());
    // No end handler of a refused name ran, and the nested DEFINE's end did not close the outer one.
    EXPECT_EQ((Events{"+SKIN", "+CELL", "-CELL", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserDefinitionTest, ElementsInsideDefineOrUndefine_ReachNoEndHandler)
{
    // UNDEFINE does not take away a handler: CELL still works as the base of OTHER afterwards.
    Parse("<UNDEFINE><CELL/></UNDEFINE><DEFINE><OTHER base_type='CELL'/></DEFINE><OTHER/>");
    EXPECT_EQ((Events{"+SKIN", "+CELL base_type=CELL", "-CELL", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserDefinitionTest, DefinitionsLiveForOneParse)
{
    Parse("<MY_KNOB/>");
    m_Record.m_Events.clear();
    // Calls the parser directly, because Parse would define MY_KNOB again.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><MY_KNOB/></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserDefinitionTest, DefinitionsInsideATemplateAndBasedOnATemplate_WorkWhenReplayed)
{
    // The DEFINE in T takes effect when T is used, so the first FROM_T is an unknown tag without
    // events. The use passes v='t', which beats the default 'd', and the second FROM_T becomes
    // CELL with v=t. ROW hands its default n=5 to the template KNOB_ROW as an argument, where it
    // replaces $n$ in MY_KNOB.
    Parse("<TEMPLATE id='T' v='d'><DEFINE><FROM_T base_type='CELL' v='$v$'/></DEFINE></TEMPLATE>"
          "<FROM_T/><T v='t'/><FROM_T/>"
          "<TEMPLATE id='KNOB_ROW'><MY_KNOB n='$n$'/></TEMPLATE><DEFINE><ROW base_type='KNOB_ROW' n='5'/></DEFINE>"
          "<ROW/>");
    EXPECT_EQ((Events{"+SKIN", "+CELL base_type=CELL v=t", "-CELL",
                      "+IMAGE_PARAM_KNOB base_type=IMAGE_PARAM_KNOB image=k.png n=5", "-IMAGE_PARAM_KNOB", "-SKIN"}),
              m_Record.m_Events);
}

} // namespace
