// The preprocessor of the skin parser: includes and variables.

#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/SkinEngine/Parser/SkinParserTestSupport.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>

using namespace SkinParserTest;
using Zolva::Core::IMessageLog;

namespace {

// Parses whole skins to pin down how INCLUDE and INCLUDE_ONCE find and read files, and how
// variables are defined, substituted and dropped. The include tests write their files to a
// temporary folder and parse main.xml; the variable tests parse buffers. Both compare recorded
// events and logged messages, where an event shows the attributes after substitution. Values that
// exist just while a parse runs, such as the current file, are read in the start callback, since
// they are gone when the parse returns.
class CSkinParserIncludeTest : public SkinParserFixture
{
protected:
    void SetUp() override
    {
        Handle({"SKIN", "A", "B"});
        // Every start records "_FILE_" and "_DIR_" as the handlers see them.
        m_Record.m_OnStart = [this](const std::string& name, const IConstNamedAttributes&) {
            m_Files.push_back(name + " " + Variable("_FILE_") + " " + Variable("_DIR_"));
        };
        // Makes SKIN a reserved name, which an included file may not use for its own root.
        m_Parser.SetRootElementName("SKIN");
    }

    // Reads a variable by expanding its name between dollars. An undefined one comes back as the
    // text itself, for example "$_FILE_$".
    std::string Variable(const char* name)
    {
        char* text = nullptr;
        m_Parser.ExpandText((std::string("$") + name + "$").c_str(), &text);
        const std::string value = text;
        // The parser hands out an array that the caller must release with the array form of
        // delete.
        delete[] text;
        return value;
    }

    std::string Root() const { return m_Folder.Path() + "/"; }

    std::vector<std::string> m_Files;
};

TEST_F(CSkinParserIncludeTest, IncludeInsideASubfolder_ResolvesAgainstTheRootFileFolder)
{
    const std::string main = Write("main.xml", "<SKIN><INCLUDE file='sub/b.xml'/><B/></SKIN>");
    Write("sub/b.xml", "<A><INCLUDE file='sub/a.xml'/></A>");
    Write("sub/a.xml", "<B/>");
    // A decoy: if the path were resolved against the folder of sub/b.xml, this file would be read
    // and the event would show wrong=1.
    Write("sub/sub/a.xml", "<B wrong='1'/>");
    EXPECT_TRUE(m_Parser.ParseFile(main.c_str()));
    EXPECT_EQ((Events{"+SKIN", "+A", "+B", "-B", "-A", "+B", "-B", "-SKIN"}), m_Record.m_Events);
    // After the include both variables name main.xml and its folder again, as the last entry
    // shows.
    EXPECT_EQ((Events{"SKIN " + main + " " + Root(), "A " + Root() + "sub/b.xml " + Root() + "sub/",
                      "B " + Root() + "sub/a.xml " + Root() + "sub/", "B " + main + " " + Root()}),
              m_Files);
    // Nothing of the parse is left.
    EXPECT_STREQ("", m_Parser.GetCurrentFile());
    EXPECT_STREQ("", m_Parser.GetRootFolder());
    EXPECT_EQ("$_FILE_$", Variable("_FILE_"));
}

TEST_F(CSkinParserIncludeTest, DirVariable_GivesPathsRelativeToTheCurrentFile)
{
    const std::string main = Write("main.xml", "<SKIN><INCLUDE file='sub/b.xml'/></SKIN>");
    // $_DIR_$ becomes the absolute folder of sub/b.xml with its slash, so the path is complete and
    // the root folder is not put in front.
    Write("sub/b.xml", "<A><INCLUDE file='$_DIR_$c.xml'/></A>");
    Write("sub/c.xml", "<B/>");
    EXPECT_TRUE(m_Parser.ParseFile(main.c_str()));
    EXPECT_EQ((Events{"+SKIN", "+A", "+B", "-B", "-A", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserIncludeTest, IncludedFileWithTheRootName_FailsButItsChildrenAndTheRealEndRun)
{
    const std::string main = Write("main.xml", "<SKIN><INCLUDE file='part.xml'/></SKIN>");
    // The inner SKIN gives no start event, and its end must not run the end handler of the real
    // root: "-SKIN" comes once, after the rest.
    Write("part.xml", "<SKIN><A/></SKIN>");
    EXPECT_FALSE(m_Parser.ParseFile(main.c_str()));
    EXPECT_EQ((Events{"Invalid file: 'SKIN' is reserved for root element"}), Errors());
    EXPECT_EQ((Events{"+SKIN", "+A", "-A", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserIncludeTest, IncludeOnceReadsOnce_IncludeReadsEveryTime)
{
    Write("part.xml", "<A/>");
    const struct
    {
        const char* body;
        // How often part.xml is read, counted by the "+A" events.
        int reads;
    } cases[] = {
        {"<INCLUDE_ONCE file='part.xml'/><INCLUDE_ONCE file='part.xml'/>", 1},
        {"<INCLUDE file='part.xml'/><INCLUDE file='part.xml'/>", 2},
        // The set knows only files read through INCLUDE_ONCE.
        {"<INCLUDE file='part.xml'/><INCLUDE_ONCE file='part.xml'/><INCLUDE_ONCE file='part.xml'/>", 2},
        // Another spelling of the same file is another entry.
        {"<INCLUDE_ONCE file='part.xml'/><INCLUDE_ONCE file='./part.xml'/>", 2},
    };
    for (const auto& c : cases)
    {
        // The events of the former row would otherwise be counted again.
        m_Record.m_Events.clear();
        const std::string main = Write("main.xml", std::string("<SKIN>") + c.body + "</SKIN>");
        EXPECT_TRUE(m_Parser.ParseFile(main.c_str())) << c.body;
        EXPECT_EQ(c.reads, std::count(m_Record.m_Events.begin(), m_Record.m_Events.end(), "+A")) << c.body;
    }
    // The set belongs to one parse.
    m_Record.m_Events.clear();
    const std::string main = Write("main.xml", "<SKIN><INCLUDE_ONCE file='part.xml'/></SKIN>");
    EXPECT_TRUE(m_Parser.ParseFile(main.c_str()));
    // The second parse reads part.xml anew, which makes two reads in all; a set kept from the
    // first parse would leave one.
    EXPECT_TRUE(m_Parser.ParseFile(main.c_str()));
    EXPECT_EQ(2, std::count(m_Record.m_Events.begin(), m_Record.m_Events.end(), "+A"));
}

TEST_F(CSkinParserIncludeTest, MissingIncludedFile_LogsItsPathAndFailsTheParse)
{
    // An INCLUDE without a file attribute is treated as an empty path, hence the message that
    // starts with a colon. A is still dispatched after both failures.
    const std::string main = Write("main.xml", "<SKIN><INCLUDE file='none.xml'/><INCLUDE/><A/></SKIN>");
    EXPECT_FALSE(m_Parser.ParseFile(main.c_str()));
    EXPECT_EQ((Events{Root() + "none.xml: file does not exist", ": file does not exist"}), Errors());
    EXPECT_EQ((Events{"+SKIN", "+A", "-A", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserIncludeTest, IncludeCycle_IsRefusedWithAnErrorAndTheParseGoesOn)
{
    const std::string main = Write("main.xml", "<SKIN><INCLUDE file='a.xml'/><B/></SKIN>");
    Write("a.xml", "<A><INCLUDE file='b.xml'/></A>");
    // The second path is another spelling of a.xml, and the cycle check must see through it,
    // unlike the set of INCLUDE_ONCE. substr(5) cuts a prefix as long as "/tmp/", so the temporary
    // folder has to lie directly below such a folder.
    Write("b.xml", "<A><INCLUDE file='a.xml'/><INCLUDE file='../" + m_Folder.Path().substr(5) + "/a.xml'/></A>");
    EXPECT_FALSE(m_Parser.ParseFile(main.c_str()));
    const Events errors = Errors();
    ASSERT_EQ(2u, errors.size());
    EXPECT_EQ(Root() + "a.xml: file is already being read (an include cycle); not read again", errors[0]);
    EXPECT_NE(std::string::npos, errors[1].find("already being read")) << errors[1];
    // Each of the two files is read once, and B after the include in main.xml still runs.
    EXPECT_EQ((Events{"+SKIN", "+A", "+A", "-A", "-A", "+B", "-B", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserIncludeTest, DeepIncludeChain_IsCutWithAnError)
{
    // Each file includes the next one, f0 to f100, which is more than the parser allows.
    for (int i = 0; i < 100; ++i)
        Write("f" + std::to_string(i) + ".xml", "<A><INCLUDE file='f" + std::to_string(i + 1) + ".xml'/></A>");
    Write("f100.xml", "<B/>");
    const std::string main = Write("main.xml", "<SKIN><INCLUDE file='f0.xml'/><B/></SKIN>");
    EXPECT_FALSE(m_Parser.ParseFile(main.c_str()));
    const Events errors = Errors();
    // The cut is reported once; the files left on the way back add no errors of their own.
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("includes nested too deeply")) << errors[0];
    EXPECT_EQ("-SKIN", m_Record.m_Events.back());
}

// A fatal error ends the reading of its own file only; the including file goes on at its own depth.
TEST_F(CSkinParserIncludeTest, FatalErrorInAnIncludedFile_EndsThatFileOnly)
{
    // L tells whether the depth is right after the broken file, which leaves its A and B open.
    // Inside the outer A it must still give 1, and after that A has ended the text $L$ must stay
    // as written. A depth left too high would keep L alive too long.
    const std::string main = Write(
        "main.xml",
        "<SKIN><A><LOCAL_VARIABLE id='L' value='1'/><INCLUDE file='broken.xml'/><B v='$L$'/></A><B v='$L$'/></SKIN>");
    Write("broken.xml", "<A>\n<B>\n</A>");
    EXPECT_FALSE(m_Parser.ParseFile(main.c_str()));
    const Events errors = Errors();
    ASSERT_EQ(1u, errors.size());
    // Just the beginning and the end of the message are compared; the reason between them is left
    // open.
    EXPECT_EQ(0u, errors[0].find("Fatal error line 3: ")) << errors[0];
    EXPECT_EQ(errors[0].size() - std::string(" (broken.xml)").size(), errors[0].find(" (broken.xml)"));
    // The A and B of broken.xml get start events but no end events.
    EXPECT_EQ((Events{"+SKIN", "+A", "+A", "+B", "+B v=1", "-B", "-A", "+B v=$L$", "-B", "-SKIN"}),
              m_Record.m_Events);
}

// The root element name is not set here, and the skins come from memory, so no current file
// exists.
class CSkinParserVariableTest : public SkinParserFixture
{
protected:
    void SetUp() override { Handle({"SKIN", "A"}); }

    // The attributes each A saw, in order.
    std::vector<std::string> Seen() const
    {
        // "+A v=1" gives "v=1", and a bare "+A" gives an empty string. The test for the two
        // characters "+A" is enough because no other handled name begins with A.
        std::vector<std::string> seen;
        for (const std::string& event : m_Record.m_Events)
            if (event.compare(0, 2, "+A") == 0)
                seen.push_back(event.size() > 3 ? event.substr(3) : "");
        return seen;
    }
};

TEST_F(CSkinParserVariableTest, Substitution_FollowsTheDollarRule)
{
    // A closing dollar may also open the next name. In "$X$Z$W$" the X becomes 1 and its closing
    // dollar is used up; Z is undefined and stays as plain text, and the dollar after it opens W.
    // The result is 1, then Z, then the value of W. In "$X$$Z$" the undefined Z has dollars of its
    // own and keeps both.
    const struct
    {
        const char* value;
        const char* expected;
    } cases[] = {
        {"$UNDEFINED$", "$UNDEFINED$"},
        {"a $ b", "a $ b"},
        {"a$X$b$Y$c", "a1b$Y$c"},
        {"$X$Z$W$", "1Z<$Y$>"},
        {"$X$$Z$", "1$Z$"},
        {"$X$$W$", "1<$Y$>"},
        {"$W$", "<$Y$>"},
        {"[$E$]", "[]"},
        {"$$", "$$"},
    };
    // The value of W needs entities because an XML attribute cannot hold a bare less-than sign. E
    // has no value, yet it counts as defined and gives empty text.
    std::string body = "<SKIN><VARIABLE id='X' value='1'/><VARIABLE id='W' value='&lt;$Y$&gt;'/>"
                       "<VARIABLE id='E'/>";
    for (const auto& c : cases)
        body += std::string("<A v='") + c.value + "'/>";
    EXPECT_TRUE(m_Parser.ParseBuffer((body + "</SKIN>").c_str()));
    const std::vector<std::string> seen = Seen();
    // Must stop the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(std::string("v=") + cases[i].expected, seen[i]) << cases[i].value;
}

TEST_F(CSkinParserVariableTest, ThreeDefinedNames_AreJoinedAcrossSharedDelimiters)
{
    // In v each inner dollar closes one name and opens the next, giving 123; in w the dollars are
    // doubled and give 12 without a gap.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><VARIABLE id='X' value='1'/><VARIABLE id='Y' value='2'/>"
                                     "<VARIABLE id='Z' value='3'/><A v='$X$Y$Z$' w='$X$$Y$'/></SKIN>"));
    EXPECT_EQ((Events{"v=123 w=12"}), Seen());
}

TEST_F(CSkinParserVariableTest, SecondDefinition_WarnsUnlessOverrideAndWins)
{
    // The second definition warns and the third does not. The fourth warns again because the value
    // of override is compared with its case: "TRUE" does not count.
    EXPECT_TRUE(m_Parser.ParseBuffer(
        "<SKIN><VARIABLE id='X' value='1'/><VARIABLE id='X' value='2'/><A v='$X$'/>"
        "<VARIABLE id='X' value='3' override='true'/><A v='$X$'/>"
        "<VARIABLE id='X' value='4' override='TRUE'/><A v='$X$'/></SKIN>"));
    EXPECT_EQ((Events{"X variable already in use. New definition will overwrite previous one.",
                      "X variable already in use. New definition will overwrite previous one."}),
              Warnings());
    EXPECT_EQ((Events{"v=2", "v=3", "v=4"}), Seen());
}

TEST_F(CSkinParserVariableTest, Formulas_GiveIntegersOrTwentyDigitNumbers)
{
    // Whole numbers in the int range are written as integers, the others with up to 20 significant
    // digits. 4294967296 squared has exactly 20 digits and is written out; its cube has 29 and
    // takes the exponent form. 1/3 shows the digits of the nearest double.
    const struct
    {
        const char* formula;
        const char* expected;
    } cases[] = {
        {"2*3", "6"},
        {"1/4", "0.25"},
        {"-7", "-7"},
        {"2147483647", "2147483647"},
        {"2147483648", "2147483648"},
        {"-2147483649", "-2147483649"},
        {"4294967296*4294967296", "18446744073709551616"},
        {"4294967296*4294967296*4294967296", "7.9228162514264337594e+28"},
        {"1/3", "0.33333333333333331483"},
        {"log(0)", "-inf"},
    };
    std::string body = "<SKIN>";
    // F is defined anew in each row, so override keeps the log free of warnings, which is checked
    // at the end.
    for (const auto& c : cases)
        body += std::string("<VARIABLE id='F' formula='") + c.formula + "' override='true'/><A v='$F$'/>";
    EXPECT_TRUE(m_Parser.ParseBuffer((body + "</SKIN>").c_str()));
    const std::vector<std::string> seen = Seen();
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(std::string("v=") + cases[i].expected, seen[i]) << cases[i].formula;
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(CSkinParserVariableTest, NotANumberFormula_TakesTheNumberForm)
{
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><VARIABLE id='F' formula='log(0)-log(0)'/><A v='$F$'/></SKIN>"));
    const std::vector<std::string> seen = Seen();
    ASSERT_EQ(1u, seen.size());
    // The sign and spelling of a NaN differ between C libraries, so the test looks just for "nan".
    EXPECT_NE(std::string::npos, seen[0].find("nan")) << seen[0];
}

TEST_F(CSkinParserVariableTest, FormulaWinsOverValue_AndAnInvalidOneKeepsTheFormerValue)
{
    // F is 4 from its formula, not x from its value. The broken second formula leaves that 4 in
    // place, while G had no former value and stays undefined, so $G$ is kept as written.
    EXPECT_FALSE(m_Parser.ParseBuffer("<SKIN><VARIABLE id='F' formula='2+2' value='x'/><A v='$F$'/>"
                                      "<VARIABLE id='F' formula='2+' override='true'/><A v='$F$'/>"
                                      "<VARIABLE id='G' formula='nope(1)'/><A v='$G$'/></SKIN>"));
    EXPECT_EQ((Events{"v=4", "v=4", "v=$G$"}), Seen());
    EXPECT_EQ((Events{"F:'2+' is an invalid formula.", "G:'nope(1)' is an invalid formula."}), Errors());
}

TEST_F(CSkinParserVariableTest, MissingOrEmptyId_IsAnError)
{
    for (const char* element : {"VARIABLE", "LOCAL_VARIABLE"})
    {
        // Without this the errors of the first element would be counted for the second.
        m_Log.Clear();
        const std::string body = std::string("<SKIN><") + element + " value='1'/><" + element + " id=''/></SKIN>";
        EXPECT_FALSE(m_Parser.ParseBuffer(body.c_str())) << element;
        // Both elements log the same text, which names VARIABLE even for LOCAL_VARIABLE, and a
        // missing id is treated like an empty one.
        EXPECT_EQ((Events{"mandatory id for VARIABLE attribute empty or missing",
                          "mandatory id for VARIABLE attribute empty or missing"}),
                  Errors())
            << element;
    }
}

TEST_F(CSkinParserVariableTest, VariablesAreSubstitutedIntoThePreprocessorElements)
{
    // N is X, so the second element defines X as "v" followed by X, which is vX. The formula of Y
    // becomes the bare name X, which cannot be evaluated and fails the parse.
    EXPECT_FALSE(m_Parser.ParseBuffer("<SKIN><VARIABLE id='N' value='X'/><VARIABLE id='$N$' value='v$N$'/>"
                                     "<VARIABLE id='Y' formula='$N$' /><A v='$X$'/></SKIN>"));
    EXPECT_EQ((Events{"v=vX"}), Seen());
}

TEST_F(CSkinParserVariableTest, LocalVariable_EndsWithItsEnclosingElement)
{
    Handle({"B"});
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><LOCAL_VARIABLE id='TOP' value='t'/>"
                                     "<B><LOCAL_VARIABLE id='L' value='1'/><A v='$L$' w='$TOP$'/>"
                                     "<B><A v='$L$'/></B></B>"
                                     "<A v='$L$' w='$TOP$'/>"
                                     // A local definition of an existing name overwrites it for good.
                                     "<VARIABLE id='G' value='g'/><B><LOCAL_VARIABLE id='G' value='h'/></B>"
                                     "<A v='$G$'/></SKIN>"));
    // L is seen in the nested B as well and is gone after the outer one ends. TOP belongs to SKIN
    // and lasts until the end. G stays h after its B has ended: it neither returns to g nor
    // becomes undefined.
    EXPECT_EQ((Events{"v=1 w=t", "v=1", "v=$L$ w=t", "v=h"}), Seen());
    // The one warning comes from the local definition of G, which already had a value.
    EXPECT_EQ(1u, Warnings().size());
}

TEST_F(CSkinParserVariableTest, VariablesLiveForOneParse)
{
    // A variable set by the caller serves the next parse and is then dropped, so the second run
    // shows $CALLER$ as written. A built-in name cannot be replaced this way: _SYSTEM_TYPE_ keeps
    // its own value.
    m_Parser.SetVariable("CALLER", "c");
    m_Parser.SetVariable("_SYSTEM_TYPE_", "overwritten");
    const char* text = "<SKIN><A v='$CALLER$' w='$_SYSTEM_TYPE_$' x='$_PROCESSOR_ARCHITECTURE_$'/>"
                       "<VARIABLE id='V' value='1'/><A v='$V$'/></SKIN>";
    EXPECT_TRUE(m_Parser.ParseBuffer(text));
    EXPECT_TRUE(m_Parser.ParseBuffer(text));
    EXPECT_EQ((Events{"v=c w=Mac x=x86", "v=1", "v=$CALLER$ w=Mac x=x86", "v=1"}), Seen());
    // The second parse gave the same messages as the first: no leftover definition warns.
    EXPECT_TRUE(Warnings().empty());
}

// The user's folders lie below $HOME (a temporary folder here, without XDG variables).
TEST_F(CSkinParserVariableTest, BuiltinFolders_NameTheStandardFolders)
{
    TemporaryFolder folder;
    const std::string home = folder.Path();
    // Holds copies of the values, since a pointer from getenv may become invalid once the
    // environment changes; null marks a variable that was not set.
    std::vector<std::pair<std::string, const char*>> saved;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
    {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? strdup(value) : nullptr);
        unsetenv(name);
    }
    // Must be set before the parse, which looks up the folders.
    setenv("HOME", home.c_str(), 1);
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><A d='$_USER_DOCUMENTS_PATH_$' p='$_PROGRAM_FILES_PATH_$' "
                                     "q='$_PROGRAM_FILES_PATH_X86_$' r='$_PROGRAM_FILES_PATH_X64_$' "
                                     "f='$_FILE_$'/></SKIN>"));
    // The environment is restored before the results are compared, so later tests in the same
    // process see it unchanged. The EXPECT checks do not leave the function, so a failed parse
    // gets here too.
    for (const auto& variable : saved)
    {
        if (variable.second)
            setenv(variable.first.c_str(), variable.second, 1);
        else
            unsetenv(variable.first.c_str());
        std::free(const_cast<char*>(variable.second));
    }
    const std::string applications = home + "/.local/Applications";
    // The three program folders are the same here. A parse from memory has no current file, so
    // $_FILE_$ stays as written.
    EXPECT_EQ((Events{"d=" + home + "/Documents f=$_FILE_$ p=" + applications + " q=" + applications +
                      " r=" + applications}),
              Seen());
}

TEST_F(CSkinParserVariableTest, ExpandText_SubstitutesTheVariables)
{
    std::vector<std::string> expanded;
    m_Record.m_OnStart = [&](const std::string&, const IConstNamedAttributes&) {
        // The callback runs at the start of SKIN, before X is defined, and again at the start of
        // A. The first text is thus left unchanged once and then becomes "f(1, $Y$)".
        for (const char* text : {"f($X$, $Y$)", "", static_cast<const char*>(nullptr)})
        {
            char* out = nullptr;
            // A null text gives an empty string, not a null result, so the output can be stored
            // and deleted without a test.
            m_Parser.ExpandText(text, &out);
            expanded.push_back(out);
            delete[] out;
        }
    };
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><VARIABLE id='X' value='1'/><A/></SKIN>"));
    EXPECT_EQ((Events{"f($X$, $Y$)", "", "", "f(1, $Y$)", "", ""}), expanded);
}

} // namespace
