/*
 * Tests the XML stream from both sides: values written through its typed calls must show up in the
 * saved text, and values in parsed text or files must come back through the read calls. The
 * storage modes 0, 1 and 2 put the same values in different places, so tests of escaping and
 * lookup run once per mode. Helpers in the unnamed namespaces change the process locale, run risky
 * file work in a forked child and ask xmllint for a second opinion. Refused input is checked for
 * its message as well as for the state of the stream afterwards.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/Xml/XmlAttributeCheck.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <locale>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

// Start of the saved text in compact form; the root element follows it directly, with no line
// break. Tests put it before the body they expect and compare whole strings.
const char* const s_Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Folds a failed read into the text "<absent>", so one EXPECT_EQ checks both that the key is there
// and what it holds. An empty stored value gives "", which stays distinct from a missing one.
std::string ValueText(const CXmlDataObject& xml, const char* key)
{
    // The stream hands over an allocated array. The return copies it into a string before the
    // pointer frees it.
    std::unique_ptr<char[]> text;
    if (!xml.ReadString(key, text))
        return "<absent>";
    return text.get();
}

// Sets a process locale whose decimal separator is a comma, for the life of the object; IsSet tells whether
// one exists on this machine.
class CCommaLocale
{
public:
    // Tries the names in turn until the C library accepts one with a decimal comma and the C++
    // library accepts it too. On success the locale stays set and the constructor returns early.
    // When no name fits, the loop runs out, the old C locale is put back and IsSet stays false.
    CCommaLocale() : m_Set(false), m_OldGlobal(std::locale())
    {
        // Copied into a string at once, because the pointer setlocale returns may be invalid after
        // the next setlocale call, and the loop below makes several.
        m_OldC = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR",
                                 "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8", "ru_RU.UTF-8"})
        {
            // Accepting the name is not enough: the separator has to be a comma as well, or the
            // test would run under ordinary notation and prove nothing.
            if (!std::setlocale(LC_ALL, name) || std::strcmp(std::localeconv()->decimal_point, ",") != 0)
                continue;
            // std::locale throws for a name it does not know, even if setlocale took it. The C
            // locale then keeps this name only until the next attempt or the restore after the
            // loop.
            try
            {
                std::locale::global(std::locale(name));
            }
            catch (const std::exception&)
            {
                continue;
            }
            m_Set = true;
            return;
        }
        std::setlocale(LC_ALL, m_OldC.c_str());
    }
    ~CCommaLocale()
    {
        // The C++ locale goes first because std::locale::global also sets the C locale when the
        // given locale has a name. The setlocale call after it therefore has the last word and
        // brings back the saved C settings. When no comma locale was found this changes nothing of
        // effect.
        std::locale::global(m_OldGlobal);
        std::setlocale(LC_ALL, m_OldC.c_str());
    }
    bool IsSet() const { return m_Set; }

private:
    bool m_Set;
    std::locale m_OldGlobal;
    std::string m_OldC;
};

// A number and the exact text it must be stored as. The value is kept as a double for both kinds
// and narrowed to float just before a float write.
struct NumberTextCase
{
    bool m_IsFloat;
    double m_Value;
    const char* m_Text;
};

// The float texts carry up to 11 significant digits and the double texts up to 20, with trailing
// zeros dropped. So 0.1 as a float shows its rounding, 0.10000000149, while 0.5 is exact in binary
// and stays "0.5". Very large and very small values switch to an exponent: 1e20 as a double gives
// "1e+20", but 1234567 stays plain.
const NumberTextCase s_NumberTexts[] = {
    {true, 0.1, "0.10000000149"},          {true, 0.5, "0.5"},      {true, 0.00001, "9.9999997474e-06"},
    {true, -1234.5, "-1234.5"},             {true, 1e20, "1.00000002e+20"},
    {false, 0.1, "0.10000000000000000555"}, {false, 1.0, "1"},      {false, 1e20, "1e+20"},
    {false, -0.25, "-0.25"},                {false, 1234567.0, "1234567"}, {false, 1e-5, "1.0000000000000000818e-05"},
};

// Shared by the two NumberTexts tests, so the same expectations hold under the usual locale and
// under one with a decimal comma. The ASSERT macros need a function returning void, and a failed
// one leaves this function but not the calling test.
void CheckNumberTexts()
{
    // One stream serves the whole table: the key "v" is overwritten on each pass, so a stale value
    // would show up as a wrong text.
    CXmlDataObject xml("Root");
    for (const NumberTextCase& c : s_NumberTexts)
    {
        const bool written = c.m_IsFloat ? xml.WriteFloat("v", static_cast<float>(c.m_Value))
                                         : xml.WriteDouble("v", c.m_Value);
        ASSERT_TRUE(written);
        EXPECT_EQ(c.m_Text, ValueText(xml, "v")) << (c.m_IsFloat ? "float " : "double ") << c.m_Value;
        double back = 0;
        EXPECT_TRUE(xml.ReadDouble("v", back));
        // Only doubles must come back exactly. A float's text holds the float's own rounding, so
        // 0.1 reads back as 0.10000000149 and would differ from the double 0.1 in the table.
        if (!c.m_IsFloat)
        {
            EXPECT_EQ(c.m_Value, back);
        }
    }
    ASSERT_TRUE(xml.WriteInt("i", -1234567));
    EXPECT_EQ("-1234567", ValueText(xml, "i"));
    ASSERT_TRUE(xml.WriteInt64("l", 1234567890123LL));
    EXPECT_EQ("1234567890123", ValueText(xml, "l"));
    // Parsing replaces the document written so far. The text has a decimal point whatever the
    // locale: a parser that followed a comma locale would stop at the point and give 2 instead of
    // 2.5. The length 12 is that of the text without its ending zero.
    ASSERT_TRUE(xml.Parse("<R v=\"2.5\"/>", 12));
    double d = 0;
    EXPECT_TRUE(xml.ReadDouble("v", d));
    EXPECT_EQ(2.5, d);
}

} // namespace

TEST(CXmlDataObject, NewDocument_SavesDeclarationAndEmptyRootCompactly)
{
    CXmlDataObject xml("Preset");
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Preset/>", SaveToString(xml));
    EXPECT_STREQ("Preset", xml.GetElementName());
}

TEST(CXmlDataObject, NumberTexts_UseClassicNotation)
{
    CheckNumberTexts();
}

// Repeats the number checks while the process formats numbers with a comma. The locale object has
// to outlive the checks, since its destructor restores the old settings.
TEST(CXmlDataObject, NumberTexts_IgnoreACommaProcessLocale)
{
    CCommaLocale locale;
    if (!locale.IsSet())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Proves that the comma is really in force for C formatting before the checks run. Otherwise
    // they could pass without having tested anything.
    char probe[32];
    std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
    ASSERT_STREQ("0,5", probe);
    CheckNumberTexts();
}

// Bools are stored as "1" and "0", bytes as Base64. The bytes 0, 1, 2 fill one group of four
// characters, "AAEC", with no padding; the single byte FF needs two padding signs, "/w==". Zero
// bytes still store the key, with an empty value, so it can be told from an absent one.
TEST(CXmlDataObject, BoolsAndBytes_HaveTheirTexts)
{
    CXmlDataObject xml("Root");
    ASSERT_TRUE(xml.WriteBool("t", true));
    ASSERT_TRUE(xml.WriteBool("f", false));
    const unsigned char abc[] = {0, 1, 2};
    const unsigned char ff[] = {0xFF};
    ASSERT_TRUE(xml.WriteData("d3", abc, 3));
    ASSERT_TRUE(xml.WriteData("d1", ff, 1));
    ASSERT_TRUE(xml.WriteData("d0", abc, 0));
    EXPECT_EQ(std::string(s_Declaration) + "<Root t=\"1\" f=\"0\" d3=\"AAEC\" d1=\"/w==\" d0=\"\"/>",
              SaveToString(xml));
}

// The document keeps no kind beside an attribute's text, so a read converts whatever text it
// finds: "3" written as an int is valid as a double and as a 64-bit int, and "1" is valid as a
// bool.
TEST(CXmlDataObject, EveryValueIsText_ReadAsAnotherKind)
{
    CXmlDataObject xml("Root");
    ASSERT_TRUE(xml.WriteInt("i", 3));
    double d = 0;
    EXPECT_TRUE(xml.ReadDouble("i", d));
    EXPECT_EQ(3.0, d);
    int64_t l = 0;
    EXPECT_TRUE(xml.ReadInt64("i", l));
    EXPECT_EQ(3, l);
    bool b = false;
    ASSERT_TRUE(xml.WriteInt("one", 1));
    EXPECT_TRUE(xml.ReadBool("one", b));
    EXPECT_TRUE(b);
}

// For int, double and bool, a pair of whether the read succeeds and what the variable holds
// afterwards. For a failed read the second member is the start value, which shows that the
// variable was not touched.
struct ParseCase
{
    const char* m_Text;
    bool m_IntRead;
    int m_Int;
    bool m_DoubleRead;
    double m_Double;
    bool m_BoolRead;
    bool m_Bool;
};

// Unparsable texts answer false and keep the variable (-7, -7.0 and true below).
const ParseCase s_ParseCases[] = {
    {"12", true, 12, true, 12.0, false, true},
    {"  -3", true, -3, true, -3.0, false, true},
    {"12abc", true, 12, true, 12.0, false, true},
    {"12.5", true, 12, true, 12.5, false, true},
    {"abc", false, -7, false, -7.0, false, true},
    {"", false, -7, false, -7.0, false, true},
    {"0", true, 0, true, 0.0, true, false},
    {"1", true, 1, true, 1.0, true, true},
    {"2", true, 2, true, 2.0, false, true},
    {"2147483648", false, -7, true, 2147483648.0, false, true},
    {"-2147483649", false, -7, true, -2147483649.0, false, true},
    {"1e400", true, 1, false, -7.0, true, true},
    {"1,5", true, 1, true, 1.0, true, true},
};

// An int or double read takes the longest number at the start and ignores the rest: "12.5" gives
// the int 12 and the double 12.5, and "1,5" gives 1 for both. A bool succeeds just when the int is
// 0 or 1, so "2" fails and "1e400" reads as true, its int part being 1. Range counts per kind:
// 2147483648 is one past the largest int but fine as a double, while 1e400 is too large for a
// double.
TEST(CXmlDataObject, ValueTexts_ParseAsFarAsANumberGoes)
{
    for (const ParseCase& c : s_ParseCases)
    {
        CXmlDataObject xml("Root");
        ASSERT_TRUE(xml.WriteString("v", c.m_Text));
        // The start values are chosen so that an untouched variable can be recognised; -7 occurs
        // in no text of the table.
        int i = -7;
        double d = -7.0;
        bool b = true;
        EXPECT_EQ(c.m_IntRead, xml.ReadInt("v", i)) << "'" << c.m_Text << "'";
        EXPECT_EQ(c.m_Int, i) << "'" << c.m_Text << "'";
        EXPECT_EQ(c.m_DoubleRead, xml.ReadDouble("v", d)) << "'" << c.m_Text << "'";
        EXPECT_EQ(c.m_Double, d) << "'" << c.m_Text << "'";
        EXPECT_EQ(c.m_BoolRead, xml.ReadBool("v", b)) << "'" << c.m_Text << "'";
        EXPECT_EQ(c.m_Bool, b) << "'" << c.m_Text << "'";
    }
}

// 1e39 lies above the largest float, about 3.4e38, though it would fit a double.
// 9223372036854775808 is one more than the largest 64-bit int. Both must fail and leave the
// variable as it was, with no clamping to the limit and no infinity.
TEST(CXmlDataObject, FloatOutOfRange_AnswersFalse)
{
    CXmlDataObject xml("Root");
    ASSERT_TRUE(xml.WriteString("v", "1e39"));
    float f = 2.0f;
    EXPECT_FALSE(xml.ReadFloat("v", f));
    EXPECT_EQ(2.0f, f);
    int64_t l = 5;
    ASSERT_TRUE(xml.WriteString("v", "9223372036854775808"));
    EXPECT_FALSE(xml.ReadInt64("v", l));
    EXPECT_EQ(5, l);
}

// The texts break Base64 in different ways: a length that is no multiple of four, a foreign
// character, too much padding, data after padding, a space between groups, and padding at the
// front. A caller that looks at the size alone must still see that nothing was read, so the size
// drops to 0 while the pointer and the buffer stay as they were.
TEST(CXmlDataObject, MalformedBase64_AnswersFalseWithSizeZero)
{
    for (const char* text : {"AAE", "AA!C", "A===", "AB=C", "AAEC AAEC", "=AAA"})
    {
        CXmlDataObject xml("Root");
        ASSERT_TRUE(xml.WriteString("v", text));
        // The pointer starts at a local object rather than at null, so that a failed read which
        // cleared or replaced it would be noticed.
        int marker = 0;
        void* data = &marker;
        unsigned size = 77;
        EXPECT_FALSE(xml.ReadData("v", data, size)) << text;
        EXPECT_EQ(0u, size) << text;
        EXPECT_EQ(&marker, data) << text;
        int signedSize = 77;
        EXPECT_FALSE(xml.ReadData("v", data, signedSize)) << text;
        EXPECT_EQ(0, signedSize) << text;
        // The form that fills the caller's buffer: size goes in as the capacity. The first byte,
        // 5, shows whether anything was decoded into the buffer before the error was found.
        unsigned char buffer[8] = {5};
        size = sizeof(buffer);
        EXPECT_FALSE(xml.ReadData("v", buffer, size)) << text;
        EXPECT_EQ(0u, size) << text;
        EXPECT_EQ(5, buffer[0]) << text;
        // With a null buffer the malformed text must still be reported as a failure, not answered
        // with a needed size.
        size = 77;
        EXPECT_FALSE(xml.ReadData("v", static_cast<void*>(nullptr), size)) << text;
        EXPECT_EQ(0u, size) << text;
    }
}

// Writing a key again leaves one attribute, placed last: a, b, a ends as b="2" a="3". Code that
// compares saved texts therefore depends on the order of the writes.
TEST(CXmlDataObject, AttributeMode_RewrittenKeyMovesToTheEnd)
{
    CXmlDataObject xml("Root");
    ASSERT_TRUE(xml.WriteInt("a", 1));
    ASSERT_TRUE(xml.WriteInt("b", 2));
    ASSERT_TRUE(xml.WriteInt("a", 3));
    EXPECT_EQ(std::string(s_Declaration) + "<Root b=\"2\" a=\"3\"/>", SaveToString(xml));
}

// Mode 0 keeps values as attributes and objects as child elements. Mode 1 makes a child element
// named after the key for both. Mode 2 names the element after the kind of value and puts the key
// in its "name" attribute. The nested object follows the mode of the stream it is written to.
TEST(CXmlDataObject, Modes_StoreValuesWhereTheirTableSays)
{
    struct Case
    {
        int m_Mode;
        const char* m_Body;
    };
    const Case cases[] = {
        {0, "<Root n=\"5\"><o s=\"x\"/></Root>"},
        {1, "<Root><n>5</n><o><s>x</s></o></Root>"},
        {2, "<Root><INTEGER name=\"n\">5</INTEGER><OBJECT name=\"o\"><STRING name=\"s\">x</STRING></OBJECT></Root>"},
    };
    for (const Case& c : cases)
    {
        CXmlDataObject xml("Root", c.m_Mode);
        CLambdaWriter inner([](IWriteDataStream& w) { return w.WriteString("s", "x"); });
        ASSERT_TRUE(xml.WriteInt("n", 5));
        ASSERT_TRUE(xml.WriteObject("o", inner));
        EXPECT_EQ(std::string(s_Declaration) + c.m_Body, SaveToString(xml)) << "mode " << c.m_Mode;
        EXPECT_EQ(c.m_Mode, xml.GetMode());
    }
}

// In mode 2 the key is attribute text and not an XML name, so a leading digit, spaces and markup
// characters are allowed and come back through escaping.
TEST(CXmlDataObject, TypedElementMode_AcceptsAnyKeyText)
{
    CXmlDataObject xml("Root", 2);
    ASSERT_TRUE(xml.WriteString("1 key <&>", "v"));
    EXPECT_EQ("v", ValueText(xml, "1 key <&>"));
}

// In these modes the key becomes the name of an attribute or element, so a bad one would make the
// saved document unreadable. The refusal covers values, bytes and objects alike.
TEST(CXmlDataObject, KeysThatAreNoXmlNames_AreRefusedInModesZeroAndOne)
{
    for (int mode : {0, 1})
    {
        CXmlDataObject xml("Root", mode);
        CLambdaWriter inner([](IWriteDataStream&) { return true; });
        for (const char* key : {"", "1abc", "a b", "a<b", "a\"b", "-x"})
        {
            EXPECT_FALSE(xml.WriteInt(key, 1)) << key;
            EXPECT_FALSE(xml.WriteString(key, "t")) << key;
            EXPECT_FALSE(xml.WriteData(key, "t", 1)) << key;
            EXPECT_FALSE(xml.WriteObject(key, inner)) << key;
        }
        // A valid key still works after the refusals. The saved text then shows it alone, which
        // proves that the refused writes left no empty elements or attributes behind.
        EXPECT_TRUE(xml.WriteInt("_a-b.c:d", 1));
        EXPECT_EQ(std::string(s_Declaration) +
                      (mode == 0 ? "<Root _a-b.c:d=\"1\"/>" : "<Root><_a-b.c:d>1</_a-b.c:d></Root>"),
                  SaveToString(xml));
    }
}

// The object's element exists but has no text of its own, as its value sits in the attribute x. A
// string read therefore succeeds with "", and a bytes read succeeds with a null pointer and size
// 0. Success here does not mean that the key was written as a string.
TEST(CXmlDataObject, ReadStringOfAnObjectKey_GivesEmptyText)
{
    CXmlDataObject xml("Root");
    CLambdaWriter inner([](IWriteDataStream& w) { return w.WriteInt("x", 1); });
    ASSERT_TRUE(xml.WriteObject("o", inner));
    EXPECT_EQ("", ValueText(xml, "o"));
    unsigned size = 5;
    void* data = nullptr;
    EXPECT_TRUE(xml.ReadData("o", data, size));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0u, size);
}

// In mode 0 the int "o" is an attribute, so it does not count as an object, and "x" does not exist
// at all. The reader would answer true, so the false result has to come from the stream itself.
TEST(CXmlDataObject, ReadObjectOfAbsentKey_DoesNotCallTheReader)
{
    CXmlDataObject xml("Root");
    ASSERT_TRUE(xml.WriteInt("o", 1));
    CLambdaReader reader([](const IReadDataStream&) { return true; });
    EXPECT_FALSE(xml.ReadObject("o", reader));
    EXPECT_FALSE(xml.ReadObject("x", reader));
    EXPECT_EQ(0, reader.GetCalls());
}

// In mode 0 the values and the objects live in separate lists of the element, attributes and
// children, and both have to be emptied. The root element and its name remain.
TEST(CXmlDataObject, ClearInAttributeMode_RemovesAttributesAndChildren)
{
    CXmlDataObject xml("Root");
    CLambdaWriter inner([](IWriteDataStream& w) { return w.WriteInt("x", 1); });
    ASSERT_TRUE(xml.WriteInt("a", 1));
    ASSERT_TRUE(xml.WriteInt("b", 1));
    ASSERT_TRUE(xml.WriteObject("o", inner));
    xml.Clear();
    EXPECT_EQ(std::string(s_Declaration) + "<Root/>", SaveToString(xml));
}

// The name given to the constructor does not restrict what may be loaded: the parsed root "Other"
// replaces "Preset". Checking the root name is left to the caller, through GetElementName.
TEST(CXmlDataObject, Parse_TakesAnyRootAndReadsItsValues)
{
    CXmlDataObject xml("Preset");
    const char text[] = "<?xml version=\"1.0\"?>\n<Other a=\"1\" s=\"x &amp; y\"><o v=\"2\"/></Other>";
    ASSERT_TRUE(xml.Parse(text, std::strlen(text)));
    EXPECT_STREQ("Other", xml.GetElementName());
    int a = 0;
    EXPECT_TRUE(xml.ReadInt("a", a));
    EXPECT_EQ(1, a);
    EXPECT_EQ("x & y", ValueText(xml, "s"));
    int v = 0;
    CLambdaReader reader([&](const IReadDataStream& r) { return r.ReadInt("v", v); });
    EXPECT_TRUE(xml.ReadObject("o", reader));
    EXPECT_EQ(2, v);
}

// After a failure the stream has no element: reads, writes and removals answer false, Clear does
// nothing, and the element name is null. The old content is gone as well, so a caller must not
// expect to fall back on it.
TEST(CXmlDataObject, FailedLoadOrParse_LeavesAStreamThatRefusesEverything)
{
    struct Case
    {
        const char* m_Name;
        std::function<bool(CXmlDataObject&)> m_Load;
        // What GetLoadError says (a part of it).
        const char* m_Why;
    };
    // The lengths are the exact sizes of the texts, 11 and 21. In the first case the closing tag
    // does not match the <b> opened on the second line, hence the line number 2 in the message.
    // The null text comes with a length of 5, so the refusal cannot rest on the length being zero.
    const Case cases[] = {
        {"broken text", [](CXmlDataObject& x) { return x.Parse("<a>\n<b></a>", 11); },
         "XML_ERROR_MISMATCHED_ELEMENT ErrorID=14 (0xe) Line number=2"},
        {"no element", [](CXmlDataObject& x) { return x.Parse("<?xml version=\"1.0\"?>", 21); }, "no element"},
        {"empty text", [](CXmlDataObject& x) { return x.Parse("", 0); }, "XML_ERROR_EMPTY_DOCUMENT"},
        {"null text", [](CXmlDataObject& x) { return x.Parse(nullptr, 5); }, "no text"},
        {"missing file", [](CXmlDataObject& x) { return x.LoadFromFile("/nonexistent/zolva/file.xml"); },
         "No such file"},
        {"null path", [](CXmlDataObject& x) { return x.LoadFromFile(nullptr); }, "no file"},
    };
    for (const Case& c : cases)
    {
        CXmlDataObject xml("Root");
        // A value stored beforehand makes the check meaningful: if the old document survived the
        // failed load, the reads of "a" below would succeed.
        ASSERT_TRUE(xml.WriteInt("a", 1));
        EXPECT_FALSE(c.m_Load(xml)) << c.m_Name;
        EXPECT_NE(std::string::npos, std::string(xml.GetLoadError()).find(c.m_Why)) << xml.GetLoadError();
        int a = 5;
        std::unique_ptr<char[]> text;
        CLambdaWriter inner([](IWriteDataStream&) { return true; });
        EXPECT_FALSE(xml.ReadInt("a", a)) << c.m_Name;
        EXPECT_FALSE(xml.ReadString("a", text)) << c.m_Name;
        EXPECT_FALSE(xml.HasKey("a")) << c.m_Name;
        EXPECT_FALSE(xml.WriteInt("a", 2)) << c.m_Name;
        EXPECT_FALSE(xml.WriteObject("o", inner)) << c.m_Name;
        EXPECT_FALSE(xml.RemoveKey("a")) << c.m_Name;
        xml.Clear();
        EXPECT_EQ(5, a);
        EXPECT_EQ(nullptr, xml.GetElementName());
    }
}

// Deep nesting has to end in an error with its reason and not exhaust the stack, for 101 levels as
// well as for 5000. The short document parsed afterwards on the same stream shows that a refusal
// does not disable later loads.
TEST(CXmlDataObject, TooDeepDocument_IsRefusedWithTheReadersReason)
{
    for (const int depth : {101, 5000})
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<a>";
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        CXmlDataObject xml("Root");
        EXPECT_FALSE(xml.Parse(text.c_str(), text.size())) << depth;
        EXPECT_NE(std::string::npos, std::string(xml.GetLoadError()).find("Element nesting is too deep"))
            << xml.GetLoadError();
        // A success clears the reason.
        EXPECT_TRUE(xml.Parse("<b/>", 4));
        EXPECT_STREQ("", xml.GetLoadError());
    }
}

TEST(CXmlDataObject, SaveToFileAndLoadFromFile_RoundTripIndented)
{
    char path[] = "/tmp/zolva-xml-XXXXXX";
    // mkstemp creates the file and fills in the X characters of the path. Just the unique name is
    // needed, so the descriptor is closed and the save replaces the empty file.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        CXmlDataObject xml("Preset");
        CLambdaWriter inner([](IWriteDataStream& w) { return w.WriteDouble("d", 0.25); });
        // The value ends in a carriage return and a line feed. Written raw in an attribute they
        // would be normalised by an XML parser, so the equal read below depends on both being
        // saved as references.
        ASSERT_TRUE(xml.WriteString("name", "a \"b\" <c>\r\n"));
        ASSERT_TRUE(xml.WriteObject("o", inner));
        ASSERT_TRUE(xml.SaveToFile(path));
    }
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    // A file is indented by four spaces per level, unlike the compact text from SaveToString. 0.25
    // is exact in binary, which keeps its text short and lets the read compare with equality.
    EXPECT_NE(std::string::npos, content.str().find("\n    <o d=\"0.25\"/>\n")) << content.str();

    CXmlDataObject xml("Any");
    ASSERT_TRUE(xml.LoadFromFile(path));
    EXPECT_STREQ("Preset", xml.GetElementName());
    EXPECT_EQ("a \"b\" <c>\r\n", ValueText(xml, "name"));
    double d = 0;
    CLambdaReader reader([&](const IReadDataStream& r) { return r.ReadDouble("d", d); });
    EXPECT_TRUE(xml.ReadObject("o", reader));
    EXPECT_EQ(0.25, d);
    std::remove(path);
    EXPECT_FALSE(xml.SaveToFile("/nonexistent/zolva/dir/file.xml"));
}

// Saving over an existing file must change its content but keep its permissions, and a save that
// fails must clean up after itself.
TEST(CXmlDataObject, SaveToFile_ReplacesTheFileWholeOrLeavesItAsItWas)
{
    TemporaryFolder folder;
    const std::string path = folder / "settings.pref";
    {
        std::ofstream old(path);
        old << "old content";
    }
    // A mode that a newly created file would not normally get, so finding it again after the save
    // shows that it was carried over from the old file.
    chmod(path.c_str(), 0640);
    CXmlDataObject xml("GlobalSettings");
    ASSERT_TRUE(xml.WriteInt("version", 4));
    ASSERT_TRUE(xml.SaveToFile(path.c_str()));
    struct stat status;
    ASSERT_EQ(0, stat(path.c_str(), &status));
    EXPECT_EQ(0640u, status.st_mode & 0777u);
    CXmlDataObject read("Any");
    ASSERT_TRUE(read.LoadFromFile(path.c_str()));
    EXPECT_STREQ("GlobalSettings", read.GetElementName());

    // A target that cannot be replaced (a folder) fails, and no temporary file is left behind.
    const std::string blocked = folder / "blocked";
    ASSERT_EQ(0, mkdir(blocked.c_str(), 0700));
    EXPECT_FALSE(xml.SaveToFile(blocked.c_str()));
    int entries = 0;
    // Ends at the first null entry, where the directory is closed. If the folder cannot be opened
    // the loop body never runs, the count stays 0 and the check below fails.
    for (DIR* directory = opendir(folder.Path().c_str()); directory;)
    {
        const dirent* entry = readdir(directory);
        if (!entry)
        {
            closedir(directory);
            break;
        }
        if (entry->d_name[0] != '.')
            ++entries;
    }
    // The two entries are settings.pref and the folder "blocked".
    EXPECT_EQ(2, entries);
}

// An XML parser turns a raw carriage return into a line feed, so the character survives only as
// the reference &#xD;. This holds in element text (mode 1) and in attribute values (mode 0).
TEST(CXmlDataObject, CarriageReturns_AreSavedAsReferences)
{
    CXmlDataObject xml("Root", 1);
    ASSERT_TRUE(xml.WriteString("t", "a\rb<"));
    CXmlDataObject attributes("Root");
    ASSERT_TRUE(attributes.WriteString("t", "a\rb<"));
    EXPECT_EQ(std::string(s_Declaration) + "<Root><t>a&#xD;b&lt;</t></Root>", SaveToString(xml));
    EXPECT_EQ(std::string(s_Declaration) + "<Root t=\"a&#xD;b&lt;\"/>", SaveToString(attributes));
}

// Each text is at risk in its own way: tabs and line feeds in attributes, spaces at the ends,
// UTF-8 bytes, carriage returns next to markup. The literal "&amp;" must have its ampersand
// escaped again, or it would come back as a single "&".
TEST(CXmlDataObject, SavedStrings_ParseBackUnchangedInEveryMode)
{
    const char* const texts[] = {"plain",        "<&>\"'",        "a\tb\nc",   "  spaced  ", "\xC3\xA9\xE2\x82\xAC",
                                 "&amp; literal", "cr\r\nlf\rend", "\r<&\r>\r", "x"};
    const int count = sizeof(texts) / sizeof(texts[0]);
    for (int mode : {0, 1, 2})
    {
        CXmlDataObject out("Root", mode);
        for (int i = 0; i < count; ++i)
        {
            const std::string key = "s" + std::to_string(i);
            ASSERT_TRUE(out.WriteString(key.c_str(), texts[i]));
        }
        char* text = nullptr;
        ASSERT_TRUE(out.SaveToString(&text));
        TextHolder holder(text);
        CXmlDataObject in("Root", mode);
        ASSERT_TRUE(in.Parse(text, std::strlen(text))) << text;
        for (int i = 0; i < count; ++i)
        {
            const std::string key = "s" + std::to_string(i);
            EXPECT_EQ(texts[i], ValueText(in, key.c_str())) << "mode " << mode << ": " << text;
        }
    }
}

namespace {

// Runs the function in a child process with at most `seconds` of time and returns its exit code, or -1 when it
// crashed, hung or could not be run. The child's limits (file size, alarm) do not touch the test process.
int RunInChild(const std::function<int()>& body, unsigned seconds = 10)
{
    // Empties the stdio buffers before the fork. Otherwise the child would inherit pending output
    // and could print it a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0)
    {
        // The alarm signal ends a child that hangs, which the parent sees as no normal exit, hence
        // -1. _exit skips exit handlers and static destructors, which belong to the test process.
        // The body's result must lie between 0 and 255, as an exit status keeps 8 bits. Whatever
        // the body changes in captured variables stays in the child, and so do failed test checks;
        // the exit code is the way to report.
        alarm(seconds);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Reads in binary mode, so the bytes compare exactly with what was written. A file that cannot be
// opened gives an empty string.
std::string FileContent(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// The strings a document must carry through any conforming parser: the line-end and tab characters, every
// printable ASCII character, and UTF-8 characters from two bytes up to U+10FFFF.
std::vector<std::string> PortableStrings()
{
    std::string printable;
    // Runs from the space to "~" and leaves out 0x7F. That bound still fits a signed char, so the
    // counter cannot overflow.
    for (char c = 0x20; c < 0x7F; ++c)
        printable += c;
    return {
        "tab\there",
        "line\nfeed",
        "carriage\rreturn",
        "\r\n\t \r\n",
        " \t leading and trailing \t ",
        printable,
        "\xC3\xA9\xC3\x9F",             // U+00E9 U+00DF
        "\xE2\x82\xAC\xEF\xBF\xBD",     // U+20AC U+FFFD
        "\xF0\x9F\x98\x80",             // U+1F600
        "\xF4\x8F\xBF\xBF",             // U+10FFFF
        "mixed\t\xE2\x82\xAC\r\n&<>\"'",
    };
}

// The XPath of the string value stored under `key` in each mode.
std::string XPathOf(int mode, const std::string& key)
{
    // string() yields the text of the attribute or element. The key goes in unescaped, so it has
    // to be a plain name such as "s3". Mode 2 quotes it with single quotes because the caller puts
    // the whole expression in double quotes for the shell.
    switch (mode)
    {
    case 0:
        return "string(/Root/@" + key + ")";
    case 1:
        return "string(/Root/" + key + ")";
    default:
        return "string(/Root/STRING[@name='" + key + "'])";
    }
}

// Runs xmllint with the arguments; the exit status, and its standard output in `output`.
int RunXmllint(const std::string& arguments, std::string& output)
{
    output.clear();
    // The arguments pass through a shell, so the caller has to quote them. Error messages are
    // merged into the output, which lets a failed check print xmllint's reason.
    FILE* pipe = popen(("xmllint " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t count = 0;
    // Reads to the end before closing, so that xmllint can finish however much it prints; a full
    // pipe would otherwise stop it.
    while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, count);
    // pclose returns a wait status, not an exit code. An end by a signal becomes -1, which cannot
    // be mistaken for xmllint's own result.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(CXmlDataObject, ControlCharacters_AreWrittenAsReferencesAndReadBackByOurReader)
{
    // Every control character below 0x20 but the zero that ends a text.
    std::string controls;
    for (char c = 1; c < 0x20; ++c)
        controls += c;
    // The literals are split after each escape because a hex escape swallows all hex digits that
    // follow: "\x01b" would be the single character 0x1B. The 0x7F text needs no split, as a space
    // follows it.
    const std::string texts[] = {controls, "a\x01" "b\x1F" "c", "\x7F stays raw", "\tx\n"};
    for (int mode : {0, 1, 2})
    {
        CXmlDataObject out("Root", mode);
        for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i)
            ASSERT_TRUE(out.WriteString(("s" + std::to_string(i)).c_str(), texts[i].c_str()));
        // Only the typed-element mode takes any key text (in the attribute "name").
        EXPECT_EQ(mode == 2, out.WriteString("\x01key\t", "v"));
        const std::string saved = SaveToString(out);
        // The compact text holds no raw control byte, except tab and line feed in element texts, which every
        // parser reads back as they are.
        for (char c : saved)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && (mode == 0 || (c != '\t' && c != '\n')))
                << "mode " << mode << ": byte " << int(c);
        // Both references must appear as written here, with two digits. XML 1.0 does not allow
        // such characters even as references, so the check goes back to this stream's own reader
        // and not to xmllint.
        EXPECT_NE(std::string::npos, saved.find("a&#x01;b&#x1F;c")) << saved;
        if (mode == 0)
        {
            // In an attribute value a parser turns a raw tab or line feed into a space, so mode 0
            // has to write both as references.
            EXPECT_NE(std::string::npos, saved.find("&#x9;x&#xA;")) << saved;
        }
        CXmlDataObject in("Root", mode);
        ASSERT_TRUE(in.Parse(saved.c_str(), saved.size())) << saved;
        for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i)
            EXPECT_EQ(texts[i], ValueText(in, ("s" + std::to_string(i)).c_str())) << "mode " << mode;
        if (mode == 2)
        {
            EXPECT_EQ("v", ValueText(in, "\x01key\t"));
        }
    }
}

// Reading back with the same library could hide an error made the same way on both sides. xmllint
// therefore checks that the files are well formed and extracts each string on its own, from the
// indented and from the compact form. The indented form matters because added white space must not
// leak into a value.
TEST(CXmlDataObject, PortableStrings_PassAStrictParserAndReadBackEqualInEveryMode)
{
    // xmllint comes with the build's dependencies (scripts/install-deps).
    std::string version;
    ASSERT_EQ(0, RunXmllint("--version", version)) << "xmllint is missing: run scripts/install-deps";
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::vector<std::string> strings = PortableStrings();
    for (int mode : {0, 1, 2})
    {
        CXmlDataObject out("Root", mode);
        for (size_t i = 0; i < strings.size(); ++i)
            ASSERT_TRUE(out.WriteString(("s" + std::to_string(i)).c_str(), strings[i].c_str()));
        const std::string indented = folder / ("indented" + std::to_string(mode) + ".xml");
        const std::string compact = folder / ("compact" + std::to_string(mode) + ".xml");
        ASSERT_TRUE(out.SaveToFile(indented.c_str()));
        std::ofstream(compact, std::ios::binary) << SaveToString(out);
        for (const std::string& file : {indented, compact})
        {
            std::string output;
            EXPECT_EQ(0, RunXmllint("--noout " + file, output)) << "mode " << mode << ": " << output;
            for (size_t i = 0; i < strings.size(); ++i)
            {
                const std::string key = "s" + std::to_string(i);
                ASSERT_EQ(0, RunXmllint("--xpath \"" + XPathOf(mode, key) + "\" " + file, output)) << output;
                // Stops before the erase below, which on an empty string would compute a position
                // past the end and throw.
                ASSERT_FALSE(output.empty());
                output.erase(output.size() - 1); // xmllint ends the value with a line feed
                EXPECT_EQ(strings[i], output) << "mode " << mode << ", " << file << ", " << key;
            }
        }
        // Our own reader reads them back equal too.
        CXmlDataObject in("Root", mode);
        ASSERT_TRUE(in.LoadFromFile(indented.c_str()));
        for (size_t i = 0; i < strings.size(); ++i)
            EXPECT_EQ(strings[i], ValueText(in, ("s" + std::to_string(i)).c_str())) << "mode " << mode;
    }
}

// A named pipe and a folder must be refused for loading and for saving, with an error in the log
// for each refusal on the pipe. The child's exit code 1, 2 or 3 tells which step went wrong, and
// -1 means that it hung or crashed.
TEST(CXmlDataObject, NonRegularFiles_AreRefusedWithoutBlocking)
{
    TemporaryFolder folder;
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    // In a child with a time limit: before, a load blocked for ever on a pipe without a writer and a save on one
    // without a reader.
    const int result = RunInChild([&] {
        // One log serves both streams, so its count goes from 1 after the load to 2 after the
        // save.
        Zolva::CoreUtilities::CMemMessageLog log;
        CXmlDataObject xml("Root");
        xml.SetMessageLog(&log);
        if (xml.LoadFromFile(pipe.c_str()) || log.GetMessageCount(Zolva::Core::IMessageLog::kError) != 1)
            return 1;
        CXmlDataObject out("Root");
        out.SetMessageLog(&log);
        if (out.SaveToFile(pipe.c_str()) || log.GetMessageCount(Zolva::Core::IMessageLog::kError) != 2)
            return 2;
        if (out.SaveToFile(folder.Path().c_str()) || xml.LoadFromFile(folder.Path().c_str()))
            return 3;
        return 0;
    });
    EXPECT_EQ(0, result);
    // lstat looks at the path itself. It must still be a pipe: a save that put a new regular file
    // in its place would also have avoided blocking.
    struct stat status;
    ASSERT_EQ(0, lstat(pipe.c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(CXmlDataObject, DocumentsLargerThanTheMaximum_AreRefusedWithAMessage)
{
    TemporaryFolder folder;
    // A valid document just over the default maximum (64 MiB): the root element followed by white space.
    const std::string large = folder / "large.xml";
    {
        std::ofstream file(large, std::ios::binary);
        file << "<Root a=\"1\"/>";
        // The root element takes 13 bytes, so this many spaces bring the file to the maximum plus
        // one byte, the smallest size that has to be refused.
        file << std::string(CXmlDataObject::DefaultMaxDocumentSize - 13 + 1, ' ');
    }
    Zolva::CoreUtilities::CMemMessageLog log;
    CXmlDataObject xml("Root");
    xml.SetMessageLog(&log);
    EXPECT_EQ(CXmlDataObject::DefaultMaxDocumentSize, xml.GetMaxDocumentSize());
    EXPECT_FALSE(xml.LoadFromFile(large.c_str()));
    ASSERT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
    EXPECT_NE(nullptr, std::strstr(log.GetRecord(0).m_Text.GetString(), "maximum document size"));
    EXPECT_EQ(nullptr, xml.GetElementName());
    // A larger maximum takes it.
    xml.SetMaxDocumentSize(CXmlDataObject::DefaultMaxDocumentSize + 1);
    EXPECT_TRUE(xml.LoadFromFile(large.c_str()));
    EXPECT_EQ("1", ValueText(xml, "a"));

    // Text in memory: exactly the maximum is taken, one byte more is not.
    const std::string text = "<Root a=\"2\"/>  ";
    xml.SetMaxDocumentSize(text.size());
    EXPECT_TRUE(xml.Parse(text.c_str(), text.size()));
    // The text is 15 bytes long: a maximum of 15 takes it and 14 does not. The log then holds two
    // errors, one from the file and one from here, so the two successful loads added none.
    xml.SetMaxDocumentSize(text.size() - 1);
    EXPECT_FALSE(xml.Parse(text.c_str(), text.size()));
    EXPECT_EQ(2, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
}

// The library compares each attribute with the earlier ones of its element: 10^5 attributes on one element would
// take tens of seconds, so such documents are refused before the library sees them.
TEST(CXmlDataObject, ElementsWithTooManyAttributes_AreRefusedWithAMessage)
{
    // Builds an empty element with numbered attributes: element("a", 2) gives <a p0="0.5"
    // p1="0.5"/>. The names differ, so the number of attributes is the sole reason for a refusal.
    const auto element = [](const char* name, size_t count) {
        std::string text = std::string("<") + name;
        for (size_t i = 0; i < count; ++i)
            text += " p" + std::to_string(i) + "=\"0.5\"";
        return text + "/>";
    };
    const size_t most = kMaxXmlElementAttributes;
    struct Case
    {
        const char* m_Name;
        std::string m_Text;
        const char* m_Reason; // null: loads
    };
    const Case cases[] = {
        {"10^5 on the root", element("Preset", 100000), "the element \"Preset\" on line 1 has more than 8192"},
        {"one too many on a child", "<Preset>\n" + element("plugin", most + 1) + "</Preset>",
         "the element \"plugin\" on line 2 has more than 8192"},
        {"three children of the most", "<Preset>" + element("a", most) + element("b", most) + element("c", most) +
                                           "</Preset>",
         "pairs of attributes in all"},
        {"the most on the root", element("Preset", most), nullptr},
        {"two children of the most and small ones",
         "<Preset>" + element("a", most) + element("b", most) + element("c", 40) + element("d", 40) + "</Preset>",
         nullptr},
    };
    TemporaryFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        const std::string path = folder / "document.xml";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.m_Text;
        // What loads is parsed once; what is refused, from text and from a file.
        for (const bool fromFile : {false, true})
        {
            if (fromFile && !c.m_Reason)
                break;
            // A new log and stream for each load, so that a refusal can be checked for exactly one
            // error of its own.
            Zolva::CoreUtilities::CMemMessageLog log;
            CXmlDataObject xml("Preset");
            xml.SetMessageLog(&log);
            const bool loaded = fromFile ? xml.LoadFromFile(path.c_str()) : xml.Parse(c.m_Text.data(), c.m_Text.size());
            if (!c.m_Reason)
            {
                EXPECT_TRUE(loaded);
                EXPECT_EQ(0, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
                continue;
            }
            EXPECT_FALSE(loaded);
            EXPECT_EQ(nullptr, xml.GetElementName());
            ASSERT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
            const std::string message = log.GetRecord(0).m_Text.GetString();
            EXPECT_NE(std::string::npos, message.find(c.m_Reason)) << message;
            // When a file is refused the message must name it too; text from memory has no path to
            // name.
            if (fromFile)
            {
                EXPECT_NE(std::string::npos, message.find(path)) << message;
            }
        }
    }
    // What loads reads back: the last attribute of an element of the most.
    CXmlDataObject xml("Preset");
    // Exactly the largest number allowed, so the names run from p0 to the maximum minus one.
    // Reading both ends shows that nothing was cut off.
    const std::string text = element("Preset", most);
    ASSERT_TRUE(xml.Parse(text.data(), text.size()));
    EXPECT_EQ("0.5", ValueText(xml, ("p" + std::to_string(most - 1)).c_str()));
    EXPECT_EQ("0.5", ValueText(xml, "p0"));
}

// A save that fails midway must leave the old content untouched, which rules out writing into the
// target itself. The limit is set in a child, since it would otherwise also apply to files that
// later tests write.
TEST(CXmlDataObject, SaveThatRunsOutOfSpace_LeavesTheOldFileWhole)
{
    TemporaryFolder folder;
    const std::string path = folder / "state.xml";
    const std::string old = "<?xml version=\"1.0\"?>\n<Preset old=\"1\"/>\n";
    std::ofstream(path, std::ios::binary) << old;
    // The child may write files of at most 4 KB (as on a full disk, a write past that fails) and saves 64 KB.
    const int result = RunInChild([&] {
        // Passing the file size limit raises SIGXFSZ, which kills a process by default. Ignored,
        // it lets the write fail with an error instead, and that is the path under test.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        Zolva::CoreUtilities::CMemMessageLog log;
        CXmlDataObject xml("Preset");
        xml.SetMessageLog(&log);
        xml.WriteString("big", std::string(65536, 'x').c_str());
        const bool saved = xml.SaveToFile(path.c_str());
        // 0 means that the save failed with exactly one error logged, 1 that it claimed success, 3
        // that the number of messages was wrong; 2 above means that the limit could not be set.
        return saved ? 1 : (log.GetMessageCount(Zolva::Core::IMessageLog::kError) == 1 ? 0 : 3);
    });
    EXPECT_EQ(0, result);
    EXPECT_EQ(old, FileContent(path));
    // No temporary file is left behind.
    DIR* dir = opendir(folder.Path().c_str());
    ASSERT_NE(nullptr, dir);
    // Counts everything but the two standard entries, hidden files included, so a temporary file
    // of any name would raise the count above the one for state.xml.
    int entries = 0;
    while (const dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            ++entries;
    closedir(dir);
    EXPECT_EQ(1, entries);

    // A save that succeeds replaces the content and keeps the file's permissions.
    ASSERT_EQ(0, chmod(path.c_str(), 0640));
    CXmlDataObject xml("Preset");
    ASSERT_TRUE(xml.WriteInt("new", 2));
    ASSERT_TRUE(xml.SaveToFile(path.c_str()));
    EXPECT_NE(std::string::npos, FileContent(path).find("new=\"2\""));
    struct stat status;
    ASSERT_EQ(0, stat(path.c_str(), &status));
    EXPECT_EQ(0640u, status.st_mode & 0777);
}

// Guards the lookup index against going stale: overwriting, removing, adding and clearing must
// show in the very next read, in each mode.
TEST(CXmlDataObject, ManyLookups_FindTheFirstOfEachKeyAndFollowChanges)
{
    // Enough keys that the stream indexes its element; reads between writes must see every change.
    for (int mode : {0, 1, 2})
    {
        CXmlDataObject xml("Root", mode);
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(xml.WriteInt(("k" + std::to_string(i)).c_str(), i));
        CLambdaWriter inner([](IWriteDataStream& w) { return w.WriteInt("n", 1); });
        ASSERT_TRUE(xml.WriteObject("o", inner));
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 40; ++i)
            {
                int value = -1;
                EXPECT_TRUE(xml.ReadInt(("k" + std::to_string(i)).c_str(), value));
                EXPECT_EQ(i, value) << "mode " << mode;
            }
        // The three kinds of change come right after 80 lookups, so an index built by then has to
        // be updated or dropped. A stale one would still give 3 for "k3" and find "k5".
        ASSERT_TRUE(xml.WriteInt("k3", 300));
        ASSERT_TRUE(xml.RemoveKey("k5"));
        ASSERT_TRUE(xml.WriteInt("new", 7));
        int value = -1;
        // Repeats a lookup after the changes, so that an index made anew at this point is also in
        // use for the checks that follow.
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(xml.HasKey("k10"));
        EXPECT_TRUE(xml.ReadInt("k3", value));
        EXPECT_EQ(300, value) << "mode " << mode;
        EXPECT_FALSE(xml.HasKey("k5")) << "mode " << mode;
        EXPECT_TRUE(xml.ReadInt("new", value));
        EXPECT_EQ(7, value);
        EXPECT_TRUE(xml.HasKey("o"));
        // The elements or attributes found before are gone after this, so a lookup of "k10"
        // through remembered entries must not succeed.
        xml.Clear();
        EXPECT_FALSE(xml.HasKey("k10")) << "mode " << mode;
    }
    // A parsed element with a key twice: the first one counts, also once the element is indexed.
    std::string text = "<Root>";
    // Builds k0 to k19 with their numbers as values. The second "k3" appended after the loop holds
    // 333, so a lookup in which the last one wins would give 333 where 3 is expected.
    for (int i = 0; i < 20; ++i)
        text += "<k" + std::to_string(i) + ">" + std::to_string(i) + "</k" + std::to_string(i) + ">";
    text += "<k3>333</k3></Root>";
    CXmlDataObject parsed("Root", 1);
    ASSERT_TRUE(parsed.Parse(text.c_str(), text.size()));
    // Sixty reads in all: the early ones may still search the element directly, the later ones may
    // use an index, and both ways must agree on the first "k3".
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 20; ++i)
        {
            int value = -1;
            EXPECT_TRUE(parsed.ReadInt(("k" + std::to_string(i)).c_str(), value));
            EXPECT_EQ(i, value);
        }
}
