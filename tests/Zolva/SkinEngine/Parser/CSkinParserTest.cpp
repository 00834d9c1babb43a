/*
 * Checks how the skin parser turns XML into handler calls and log messages, and how it behaves at
 * its edges. Tests register recording handlers, pass a buffer or a temporary file to the parser,
 * and compare the recorded events, the messages and the result. A false result does not mean the
 * parse stopped, so the events are checked as well. Several tests set a callback that runs at a
 * start tag, because the current file, the attributes and the public state are of interest during
 * a parse. Events and messages accumulate from parse to parse until a test clears them.
 */
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/SkinEngine/Parser/SkinParserTestSupport.h"
#include "Support/IncrementalReadStream.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

#include <xercesc/sax/SAXParseException.hpp>

#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstring>
#include <thread>

using namespace SkinParserTest;
using Zolva::Core::IMessageLog;

namespace {

// The element dispatch: root checks, unknown tags, handler results.
class CSkinParserDispatchTest : public SkinParserFixture
{
};

TEST_F(CSkinParserDispatchTest, SkinRootWithoutHandlers_SkipsUnknownTagsAndSucceeds)
{
    // The root check compares names only and needs no handler. SKIN passes it and is then reported
    // as unknown, like FOO, which is information and not a failure.
    m_Parser.SetRootElementName("SKIN");
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><FOO/></SKIN>"));
    EXPECT_EQ((Events{"Info: Skipping 'SKIN': unknown tag", "Info: Skipping 'FOO': unknown tag"}), Messages());
}

TEST_F(CSkinParserDispatchTest, WrongFirstElement_LogsOnceFailsAndStillDispatchesTheOthers)
{
    // MODEL has a handler, so its missing events are due to the root check and not to an unknown
    // tag. Only the first element is checked, hence a single error for the whole file.
    Handle({"MODEL", "SKIN", "CELL"});
    m_Parser.SetRootElementName("SKIN");
    EXPECT_FALSE(m_Parser.ParseBuffer("<MODEL><CELL a='1'/><CELL/></MODEL>"));
    EXPECT_EQ((Events{"Invalid file: root element must be 'SKIN'"}), Errors());
    // The refused start has no end either.
    EXPECT_EQ((Events{"+CELL a=1", "-CELL", "+CELL", "-CELL"}), m_Record.m_Events);
}

TEST_F(CSkinParserDispatchTest, RootNameInsideTheFile_IsReservedAndItsEndIsSwallowed)
{
    // The inner SKIN is refused, so its end tag must not reach the end handler either. Otherwise
    // -SKIN would appear twice for one +SKIN. Its child CELL is still dispatched.
    Handle({"SKIN", "CELL"});
    m_Parser.SetRootElementName("SKIN");
    EXPECT_FALSE(m_Parser.ParseBuffer("<SKIN><SKIN><CELL/></SKIN></SKIN>"));
    EXPECT_EQ((Events{"Invalid file: 'SKIN' is reserved for root element"}), Errors());
    EXPECT_EQ((Events{"+SKIN", "+CELL", "-CELL", "-SKIN"}), m_Record.m_Events);
}

TEST_F(CSkinParserDispatchTest, EmptyRootElementName_DisablesBothChecks)
{
    Handle({"MODEL"});
    // The cast gives both list entries the type const char*; a bare nullptr beside a string would
    // not compile here. An empty and a null name both switch the root checks off, so MODEL may
    // also be nested in itself.
    for (const char* root : {"", static_cast<const char*>(nullptr)})
    {
        m_Record.m_Events.clear();
        m_Parser.SetRootElementName(root);
        EXPECT_TRUE(m_Parser.ParseBuffer("<MODEL><MODEL/></MODEL>"));
        EXPECT_EQ((Events{"+MODEL", "+MODEL", "-MODEL", "-MODEL"}), m_Record.m_Events);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CSkinParserDispatchTest, FalseHandlerResult_FailsTheParseWithoutStoppingIt)
{
    Handle({"SKIN", "A", "B"});
    // Makes the recorder for A report failure. The result turns false, but A still gets its end
    // event and B is dispatched as usual.
    m_Record.m_Results["A"] = false;
    EXPECT_FALSE(m_Parser.ParseBuffer("<SKIN><A/><B/></SKIN>"));
    EXPECT_EQ((Events{"+SKIN", "+A", "-A", "+B", "-B", "-SKIN"}), m_Record.m_Events);
    // A failing end handler fails it too.
    m_Record.m_Results.clear();
    // The same parser succeeds once A no longer fails, so a failed parse does not mark the parser
    // for good.
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><A/></SKIN>"));
    m_Record.m_Results["A"] = true;
    m_Parser.AddElementHandler("A", nullptr);
    EXPECT_TRUE(m_Parser.ParseBuffer("<SKIN><A/></SKIN>"));
}

// The reader reuses one attribute set from element to element: each element sees its own attributes only.
TEST_F(CSkinParserDispatchTest, EachElement_SeesExactlyItsOwnAttributes)
{
    Handle({"A"});
    // Set before the parse, the variable is still known during it.
    m_Parser.SetVariable("X", "x");
    // The elements alternate between more, fewer and no attributes, so a value left over from the
    // previous element would show up. An empty value such as d='' counts as present. The reference
    // &#x24; is turned into a dollar sign by the XML reader before variables are replaced, so
    // '&#x24;X$' ends up as x.
    EXPECT_TRUE(m_Parser.ParseBuffer("<A a='1' b='2' c='3'><A b='4'/><A/><A c='$X$' d=''/><A d='5' c='6'/>"
                                     "<A b='$X$$X$'/><A b='$Y$'/><A e='&#x24;X$'/></A>"));
    EXPECT_EQ((Events{"+A a=1 b=2 c=3", "+A b=4", "-A", "+A", "-A", "+A c=x d=", "-A", "+A c=6 d=5", "-A",
                      "+A b=xx", "-A", "+A b=$Y$", "-A", "+A e=x", "-A", "-A"}),
              m_Record.m_Events);
}

TEST_F(CSkinParserDispatchTest, ElementNamesAreCaseSensitive)
{
    Handle({"CELL"});
    EXPECT_TRUE(m_Parser.ParseBuffer("<cell/>"));
    EXPECT_TRUE(m_Record.m_Events.empty());
    EXPECT_EQ((Events{"Info: Skipping 'cell': unknown tag"}), Messages());
}

TEST_F(CSkinParserDispatchTest, CurrentElementName_IsTheLastStartReadFromTheText)
{
    std::vector<std::string> seen;
    m_Record.m_OnStart = [&](const std::string&, const IConstNamedAttributes&) {
        seen.push_back(m_Parser.GetCurrentElementName());
    };
    // The name is set at a start tag and not restored at an end tag. After the parse it is still
    // B, although A was the last element to close.
    Handle({"A", "B"});
    EXPECT_TRUE(m_Parser.ParseBuffer("<A><B/></A>"));
    EXPECT_EQ((Events{"A", "B"}), seen);
    EXPECT_STREQ("B", m_Parser.GetCurrentElementName());
}

TEST_F(CSkinParserDispatchTest, NullTextOrNoLog_FailQuietly)
{
    // Null text fails without a message. A parser without a log must skip its messages but still
    // return the right result, as the wrong root below shows.
    EXPECT_FALSE(m_Parser.ParseBuffer(nullptr));
    EXPECT_EQ(0, m_Log.GetRecordCount());

    CSkinParser silent(nullptr);
    silent.SetRootElementName("SKIN");
    EXPECT_FALSE(silent.ParseBuffer("<MODEL><X/></MODEL>"));
    EXPECT_TRUE(silent.ParseBuffer("<SKIN/>"));
}

// Counts its deletions.
class CCountedBegin : public CSkinParser::IBeginHandler
{
public:
    // Keeps a reference to the caller's counter, so the counter must live until the command has
    // been deleted.
    explicit CCountedBegin(int& deleted) : m_Deleted(deleted) {}
    ~CCountedBegin() override { ++m_Deleted; }
    bool Execute(const IConstNamedAttributes&) override { return true; }

private:
    int& m_Deleted;
};

TEST_F(CSkinParserDispatchTest, Registration_ReplacesAndDeletesCommands)
{
    int deleted = 0;
    // The parser owns a command as soon as it is passed in. A second one for the same name deletes
    // the first, and one refused for its null name is deleted too, so the caller never has to
    // clean up.
    EXPECT_TRUE(m_Parser.AddElementHandler("A", new CCountedBegin(deleted)));
    EXPECT_TRUE(m_Parser.AddElementHandler("A", new CCountedBegin(deleted)));
    EXPECT_EQ(1, deleted);
    EXPECT_FALSE(m_Parser.AddElementHandler(nullptr, new CCountedBegin(deleted)));
    EXPECT_EQ(2, deleted);
    // Deletes the remaining command for A, the third of the three created so far.
    m_Parser.Reset();
    EXPECT_EQ(3, deleted);
    // After Reset the preprocessor elements are there again, the others gone.
    EXPECT_TRUE(m_Parser.ParseBuffer("<R><VARIABLE id='X' value='1'/><A/></R>"));
    EXPECT_EQ((Events{"Info: Skipping 'R': unknown tag", "Info: Skipping 'A': unknown tag"}), Messages());
    m_Parser.AddElementHandler("B", new CCountedBegin(deleted));
    // Unlike Reset, this removes the preprocessor elements as well, so VARIABLE becomes an unknown
    // tag. It also deletes the fourth command, so none is left that refers to the local counter
    // when the test ends.
    m_Parser.ClearElementHandlers();
    EXPECT_EQ(4, deleted);
    m_Log.Clear();
    EXPECT_TRUE(m_Parser.ParseBuffer("<VARIABLE id='X'/>"));
    EXPECT_EQ((Events{"Info: Skipping 'VARIABLE': unknown tag"}), Messages());
}

// The reader's own messages: the line, the reader's text and the file relative to the root folder.
TEST_F(CSkinParserDispatchTest, MalformedFile_LogsTheFatalErrorWithLineAndRelativeFile)
{
    Handle({"SKIN", "A"});
    const std::string path = Write("skins/main.xml", "<SKIN>\n<A>\n</SKIN>\n");
    EXPECT_FALSE(m_Parser.ParseFile(path.c_str()));
    const Events errors = Errors();
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(0u, errors[0].find("Fatal error line 3: ")) << errors[0];
    EXPECT_NE(std::string::npos, errors[0].find(" (main.xml)")) << errors[0];
}

// The three kinds of reader message, each with its line format; the file is named relative to the root folder
// (compared without regard to case), or in full outside it.
TEST_F(CSkinParserDispatchTest, ReaderMessages_FormatTheLineAndNameTheFile)
{
    const XMLCh message[] = {'b', 'a', 'd', 0};
    const xercesc::SAXParseException exception(message, nullptr, nullptr, 12, 3);
    m_Record.m_OnStart = [&](const std::string&, const IConstNamedAttributes&) {
        m_Parser.warning(exception);
        m_Parser.error(exception);
        m_Parser.fatalError(exception);
    };
    Handle({"A"});
    const std::string path = Write("Skins/Sub/main.xml", "<A><INCLUDE file='part.xml'/></A>");
    Write("Skins/Sub/part.xml", "<B/>");
    EXPECT_FALSE(m_Parser.ParseFile(path.c_str()));
    EXPECT_EQ((Events{"Warning: 12: bad (main.xml)", "Error: line 12: bad (main.xml)",
                      "Error: Fatal error line 12: bad (main.xml)", "Info: Skipping 'B': unknown tag"}),
              Messages());

    // A buffer has no file.
    m_Log.Clear();
    // A buffer leaves the brackets empty, and the file of the earlier ParseFile must not appear in
    // them. The reported errors make the result false although the text itself is well formed.
    EXPECT_FALSE(m_Parser.ParseBuffer("<A/>"));
    EXPECT_EQ((Events{"Warning: 12: bad ()", "Error: line 12: bad ()", "Error: Fatal error line 12: bad ()"}),
              Messages());
}

TEST_F(CSkinParserDispatchTest, ParseFileOfAMissingFile_LogsItsPath)
{
    const std::string path = m_Folder / "none.xml";
    EXPECT_FALSE(m_Parser.ParseFile(path.c_str()));
    EXPECT_EQ((Events{path + ": file does not exist"}), Errors());
    // A null path fails too, and afterwards neither the root folder nor the current file holds a
    // leftover of the missing file.
    EXPECT_FALSE(m_Parser.ParseFile(nullptr));
    EXPECT_STREQ("", m_Parser.GetRootFolder());
    EXPECT_STREQ("", m_Parser.GetCurrentFile());
}

TEST_F(CSkinParserDispatchTest, TextIsUTF8WhateverTheThreadLocale)
{
    std::string value;
    m_Record.m_OnStart = [&](const std::string&, const IConstNamedAttributes& attributes) {
        value = attributes.GetValue("t");
    };
    Handle({"A"});
    // e acute, the euro sign and a character outside the basic plane, written as references.
    EXPECT_TRUE(m_Parser.ParseBuffer("<A t='&#xE9;&#x20AC;&#x1D11E;'/>"));
    // The three characters take two, three and four bytes in UTF-8. The last one lies outside the
    // basic plane and is a surrogate pair in the reader's UTF-16 text, which must become one
    // four-byte sequence and not two of three bytes.
    EXPECT_EQ("\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", value);
}

// External entities are never read and entity expansion is bounded.
TEST_F(CSkinParserDispatchTest, ExternalEntities_AreNotRead)
{
    const std::string secret = Write("secret.txt", "SECRET");
    // "(none)" stands for a handler that never ran and "(null)" for a missing attribute. The parse
    // results are not checked, because what matters is that the file's text turns up neither in
    // the attribute nor in a message.
    std::string value = "(none)";
    m_Record.m_OnStart = [&](const std::string&, const IConstNamedAttributes& attributes) {
        const char* text = attributes.GetValue("t");
        value = text ? text : "(null)";
    };
    Handle({"A"});
    const std::string text = "<!DOCTYPE A [<!ENTITY e SYSTEM 'file://" + secret + "'>]><A t='x'>&e;</A>";
    m_Parser.ParseBuffer(text.c_str());
    EXPECT_EQ(std::string::npos, value.find("SECRET"));
    for (const std::string& message : Messages())
        EXPECT_EQ(std::string::npos, message.find("SECRET")) << message;

    // Here the entity is declared in an outside DTD and used in an attribute, so reading that DTD
    // would put its text straight into t.
    const std::string external = "<!DOCTYPE A SYSTEM 'file://" + Write("a.dtd", "<!ENTITY s 'SECRET'>") +
                                 "'><A t='&s;'/>";
    m_Parser.ParseBuffer(external.c_str());
    EXPECT_EQ(std::string::npos, value.find("SECRET"));
}

TEST_F(CSkinParserDispatchTest, EntityExpansion_IsBounded)
{
    // e0 is ten characters long and each further entity refers ten times to the one before. Fully
    // expanded, e9 would be 10 * 10^9 = 10^10 characters, so the parse must give up with an error
    // long before that.
    std::string text = "<!DOCTYPE A [<!ENTITY e0 'xxxxxxxxxx'>";
    for (int i = 1; i < 10; ++i)
        text += "<!ENTITY e" + std::to_string(i) + " '" + std::string() + "&e" + std::to_string(i - 1) + ";&e" +
                std::to_string(i - 1) + ";&e" + std::to_string(i - 1) + ";&e" + std::to_string(i - 1) + ";&e" +
                std::to_string(i - 1) + ";&e" + std::to_string(i - 1) + ";&e" + std::to_string(i - 1) + ";&e" +
                std::to_string(i - 1) + ";&e" + std::to_string(i - 1) + ";&e" + std::to_string(i - 1) + ";'>";
    text += "]><A t='&e9;'/>";
    Handle({"A"});
    EXPECT_FALSE(m_Parser.ParseBuffer(text.c_str()));
    EXPECT_FALSE(Errors().empty());
}

// The file cache.
TEST_F(CSkinParserDispatchTest, FileExists_IsCachedUntilClearFileCache)
{
    const std::string path = Write("a.png", "x");
    EXPECT_TRUE(m_Parser.FileExists(path.c_str()));
    EXPECT_TRUE(m_Parser.FileExists(m_Folder.Path().c_str())); // folders count
    // The file is gone, but the answer comes from the cache and stays true until ClearFileCache.
    unlink(path.c_str());
    EXPECT_TRUE(m_Parser.FileExists(path.c_str()));
    m_Parser.ClearFileCache();
    EXPECT_FALSE(m_Parser.FileExists(path.c_str()));
    // A negative answer is cached as well: the file exists again, yet the lookup made after
    // clearing still counts.
    Write("a.png", "x");
    EXPECT_FALSE(m_Parser.FileExists(path.c_str()));
    EXPECT_FALSE(m_Parser.FileExists(nullptr));
    EXPECT_FALSE(m_Parser.FileExists(""));
}

TEST_F(CSkinParserDispatchTest, PublicState_CarriesRootFolderAndCurrentFile)
{
    std::unique_ptr<Zolva::Serialization::CMemDataObject> data;
    // The state is serialized from within the parse, while both paths are set. The data object
    // lives outside the callback so that it can be read afterwards.
    m_Record.m_OnStart = [&](const std::string&, const IConstNamedAttributes&) {
        data.reset(new Zolva::Serialization::CMemDataObject);
        EXPECT_TRUE(m_Parser.GetPublicState().Serialize(*data));
    };
    Handle({"SKIN"});
    const std::string path = Write("skins/main.xml", "<SKIN/>");
    EXPECT_TRUE(m_Parser.ParseFile(path.c_str()));
    ASSERT_TRUE(data);

    CSkinParser replay(&m_Log);
    EXPECT_TRUE(replay.GetPublicState().DeSerialize(*data));
    // The root folder is the folder of the parsed file, with its trailing slash.
    EXPECT_EQ(m_Folder / "skins/", replay.GetRootFolder());
    EXPECT_EQ(path, replay.GetCurrentFile());

    // A key missing from a complete stream fails the read; an incremental stream keeps what it lacks.
    Zolva::Serialization::CMemDataObject partial;
    // Only the root folder is written. The complete read fails for want of the current file, but
    // the root folder it did find has already been applied. Read incrementally, the same data is
    // accepted.
    partial.WriteString("rootFilePath", "/other/");
    EXPECT_FALSE(replay.GetPublicState().DeSerialize(partial));
    EXPECT_STREQ("/other/", replay.GetRootFolder());
    const ZolvaTest::IncrementalReadStream incremental(partial);
    EXPECT_TRUE(replay.GetPublicState().DeSerialize(incremental));
    EXPECT_STREQ("/other/", replay.GetRootFolder());
}

// The thread that parses runs in the classic locale; the process locale and other threads are not touched.
TEST_F(CSkinParserDispatchTest, TwoThreadsParsingUnderADecimalCommaLocale_ReadPointNumbers)
{
    // Copied into a string because a later setlocale call may overwrite the buffer it returns. The
    // copy is needed for the restore at the end.
    const std::string previous = setlocale(LC_ALL, nullptr);
    const char* comma = nullptr;
    // setlocale not only tests a name but switches the process to it. After the first success the
    // remaining names are not tried, so that locale stays in force for the threads below.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (!comma && setlocale(LC_ALL, name))
            comma = name;
    if (!comma)
        GTEST_SKIP() << "no decimal-comma locale is installed";
    const std::string commaLocale = setlocale(LC_ALL, nullptr);

    // Both threads add to it, hence the atomic. They count failed rounds, and the main thread
    // makes the check after joining them.
    std::atomic<int> wrong(0);
    auto parse = [&wrong]() {
        for (int i = 0; i < 20; ++i)
        {
            CSkinParser parser(nullptr);
            std::vector<double> read;
            SRecord record;
            record.m_OnStart = [&](const std::string&, const IConstNamedAttributes& attributes) {
                // The default of -1.0 tells a missing value from a misread one. Under a decimal
                // comma, a conversion that follows the locale would stop at the point and read 0.5
                // as 0.
                read.push_back(Zolva::Containers::GetDoubleAttribute(attributes, "v", -1.0));
            };
            parser.AddElementHandler("A", new CRecordingBegin(record, "A"));
            if (!parser.ParseBuffer("<A v='0.5'><A v='1.25'/></A>") || read != std::vector<double>{0.5, 1.25})
                ++wrong;
        }
    };
    std::thread first(parse);
    std::thread second(parse);
    first.join();
    second.join();
    EXPECT_EQ(0, wrong.load());
    EXPECT_EQ(commaLocale, setlocale(LC_ALL, nullptr));
    char printed[16];
    // Confirms that the main thread really was under a decimal comma; with a point the test would
    // prove nothing about the locale.
    snprintf(printed, sizeof(printed), "%.1f", 0.5);
    EXPECT_STREQ("0,5", printed);
    setlocale(LC_ALL, previous.c_str());
}

} // namespace
