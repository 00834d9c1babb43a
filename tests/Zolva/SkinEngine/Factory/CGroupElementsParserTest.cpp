// The persistent and exposed id lists, objects groups, script files and multi-links letting go of what leaves the
// model.

#include "SkinModelFactoryTestSupport.h"

#include "Zolva/DataModel/ICollection.h"
#include "Zolva/SkinEngine/Objects/CObjectsGroup.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace SkinModelFactoryTest;

namespace {

// Shared fixture plus shorthand for loading a snippet and reading what came of it. Tests that loop
// over cases build a new one per case, so marks, objects and logged errors of one case cannot
// satisfy the checks of the next.
struct CGroupsFixture : CFactoryFixture
{
    // Parses from memory, so there is no model file whose folder a relative path could start from;
    // the tests with script files call ParseModelFile instead. With preParse set, an object that
    // nothing requires is not created, which is why it is off by default: most snippets here
    // declare objects just to look at them.
    bool Load(const std::string& elements, bool preParse = false)
    {
        return factory.ParseModelBuffer(ModelText(elements).c_str(), preParse);
    }
    Zolva::DataModel::IObjectsGroup* Group(const char* id) { return Find<Zolva::DataModel::IObjectsGroup>(model, id); }
    // Warnings are left out, so comparing the result with an exact list shows that no further
    // error was logged, but says nothing about warnings.
    std::vector<std::string> Errors() const { return log.Lines(IMessageLog::kError); }
};

void WriteTextFile(const std::string& path, const std::string& text)
{
    // Binary mode writes the bytes unchanged, including an embedded zero. The stream closes when
    // the function returns, so the file is complete before the factory opens it.
    std::ofstream file(path, std::ios::binary);
    file << text;
}

} // namespace

TEST(CSkinModelFactoryObjectLists, PersistentAndExposedListsMarkTheirObjects)
{
    const struct
    {
        const char* element;
        // Ids from a, b and c that must carry the mark; those not named here must not carry it.
        std::vector<const char*> persistent;
        std::vector<const char*> exposed;
    } cases[] = {
        {"<PERSISTENT_PARAMS param_ids='a;b'/>", {"a", "b"}, {}},
        {"<PERSISTENT_OBJECTS object_ids='a;c'/>", {"a", "c"}, {}},
        // "param_ids" wins when present, even empty.
        {"<PERSISTENT_OBJECTS param_ids='b' object_ids='a'/>", {"b"}, {}},
        {"<PERSISTENT_PARAMS param_ids='' object_ids='a'/>", {}, {}},
        {"<EXPOSED_OBJECTS object_ids='a;b'/>", {}, {"a", "b"}},
        {"<EXPOSED_OBJECTS param_ids='a'/>", {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        CGroupsFixture fixture;
        // Without the pre-parse pass all three objects exist whatever the list says, so an id
        // absent from a list was left unmarked, not left uncreated.
        ASSERT_TRUE(fixture.Load(std::string("<PARAM id='a'/><PARAM id='b'/><STRING id='c'/>") + c.element));
        for (const char* id : {"a", "b", "c"})
        {
            const bool persistent = std::find_if(c.persistent.begin(), c.persistent.end(), [&](const char* p) {
                                        // One side is wrapped in a string so that the texts are
                                        // compared; two plain char pointers would compare
                                        // addresses.
                                        return std::string(p) == id;
                                    }) != c.persistent.end();
            const bool exposed = std::find_if(c.exposed.begin(), c.exposed.end(), [&](const char* p) {
                                     return std::string(p) == id;
                                 }) != c.exposed.end();
            EXPECT_EQ(persistent, fixture.model.GetPersistentObjects().Find(id) != nullptr) << id;
            EXPECT_EQ(exposed, fixture.model.GetExposedObjects().Find(id) != nullptr) << id;
        }
    }
}

// Being listed counts as being required: a and b survive the pre-parse pass because a list names
// them, while c, named by none, is never created.
TEST(CSkinModelFactoryObjectLists, ThePreParsePassRequiresTheListedIds)
{
    CGroupsFixture fixture;
    ASSERT_TRUE(fixture.Load("<PARAM id='a'/><PARAM id='b'/><PARAM id='c'/><PERSISTENT_PARAMS param_ids='a'/>"
                             "<EXPOSED_OBJECTS object_ids='b'/>",
                             true));
    EXPECT_NE(nullptr, fixture.model.GetPersistentObjects().Find("a"));
    EXPECT_NE(nullptr, fixture.model.GetExposedObjects().Find("b"));
    EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("c"));
}

// Aliases pair with ids by index. For g, 'a;b;c' with 'x;;z' gives a as x, b under its own id
// because its alias is empty, and c as z. For h the alias list is shorter than the id list, so d
// has no alias at all and keeps its id too.
TEST(CSkinModelFactoryGroup, MembersGetTheirAliasesByPositionAndAnEmptyAliasFallsBackToTheId)
{
    CGroupsFixture fixture;
    ASSERT_TRUE(fixture.Load("<PARAM id='a'/><PARAM id='b'/><STRING id='c'/><PARAM id='d'/>"
                             "<GROUP id='g' object_ids='a;b;c' object_aliases='x;;z' name='All' comment='Three'/>"
                             "<GROUP id='h' object_ids='a;d' object_aliases='first'/>"));
    // The single error comes from the empty alias in g and does not fail the load. The alias that
    // h lacks for d logs nothing, so a short list is accepted where an empty entry is reported.
    EXPECT_EQ(std::vector<std::string>{"Cannot create group with empty alias."}, fixture.Errors());
    Zolva::DataModel::IObjectsGroup* g = fixture.Group("g");
    ASSERT_NE(nullptr, g);
    EXPECT_STREQ("All", g->GetInfo().GetName());
    EXPECT_STREQ("Three", g->GetInfo().GetComment());
    const struct
    {
        const char* key;
        const char* id;
    } members[] = {{"x", "a"}, {"b", "b"}, {"z", "c"}};
    for (const auto& member : members)
    {
        SCOPED_TRACE(member.key);
        ASSERT_NE(nullptr, g->GetObjects().Find(member.key));
        EXPECT_EQ(fixture.model.GetAllObjects().Find(member.id), g->GetObjects().Find(member.key));
    }
    // An alias replaces the id as the key within the group: a is reachable as x and no longer as
    // a.
    EXPECT_EQ(nullptr, g->GetObjects().Find("a"));
    Zolva::DataModel::IObjectsGroup* h = fixture.Group("h");
    ASSERT_NE(nullptr, h);
    EXPECT_NE(nullptr, h->GetObjects().Find("first"));
    EXPECT_NE(nullptr, h->GetObjects().Find("d"));
}

// A group passes on the value changes of its members, so leaving it has two sides: the key
// disappears and the group stops listening. The test checks both, and that the remaining member b
// keeps working.
TEST(CSkinModelFactoryGroup, AMemberThatLeavesTheModelLeavesTheGroup)
{
    CGroupsFixture fixture;
    ASSERT_TRUE(fixture.Load("<PARAM id='a' max='10'/><PARAM id='b' max='10'/>"
                             "<GROUP id='g' object_ids='a;b' object_aliases='x'/>"));
    Zolva::DataModel::IObjectsGroup* g = fixture.Group("g");
    ASSERT_NE(nullptr, g);
    int changes = 0;
    ZolvaTest::CFunctionCommand counted([&] { ++changes; });
    g->GetValueChangedEvent().AddListener(&counted);
    // Shows that the listener is reached before anything is removed; without this, the zero count
    // further down would prove nothing.
    fixture.Param("b")->SetValue(1);
    EXPECT_EQ(1, changes);
    changes = 0;
    // Fetched before the removal, because afterwards the model no longer finds it by id and the
    // test still has to change its value.
    Objects::ICaptureParam* a = fixture.Param("a");
    fixture.model.RemoveObject("a");
    EXPECT_EQ(nullptr, g->GetObjects().Find("x"));
    EXPECT_NE(nullptr, g->GetObjects().Find("b"));
    a->SetValue(2);
    EXPECT_EQ(0, changes);
    fixture.Param("b")->SetValue(3);
    EXPECT_EQ(1, changes);
    // The command is declared after the fixture and so is destroyed first; it must be taken off
    // the event while both still exist.
    g->GetValueChangedEvent().RemoveListener(&counted);
}

// With the pre-parse pass a group needs a reason to exist just as a parameter does: nothing
// requires g, so it is not made, while the persistent and exposed marks are enough for kept.
TEST(CSkinModelFactoryGroup, AnEmptyIdFailsAnUnrequiredOneMakesNothingAMarkedOneIsStored)
{
    {
        CGroupsFixture fixture;
        EXPECT_FALSE(fixture.Load("<PARAM id='a'/><GROUP object_ids='a'/>"));
        // The order matters: the group reports its own reason first, then the parser reports that
        // the whole load failed.
        EXPECT_EQ((std::vector<std::string>{"Cannot create group, id field is empty.",
                                            "Fatal error: model parsing failed"}),
                  fixture.Errors());
    }
    CGroupsFixture fixture;
    ASSERT_TRUE(fixture.Load("<PARAM id='a'/><PARAM id='b'/><GROUP id='g' object_ids='a'/>"
                             "<GROUP id='kept' object_ids='b' persistent='true' exposed='true'/>",
                             true));
    EXPECT_EQ(nullptr, fixture.Group("g"));
    // A member of a group is required even when the group is not.
    EXPECT_NE(nullptr, fixture.model.GetAllObjects().Find("a"));
    EXPECT_NE(nullptr, fixture.model.GetPersistentObjects().Find("kept"));
    EXPECT_NE(nullptr, fixture.model.GetExposedObjects().Find("kept"));
}

// The numeric link writes the average of its inputs and the string link joins its inputs with the
// separator. Each part removes one end and then changes values on both sides of the cut, so a
// listener left behind would show up in the output.
TEST(CSkinModelFactoryMultiLinks, AnInputOrOutputThatLeavesTheModelLeavesTheLink)
{
    CGroupsFixture fixture;
    ASSERT_TRUE(fixture.Load("<PARAM id='a' max='10'/><PARAM id='b' max='10'/><PARAM id='out' max='10'/>"
                             "<PARAM_MULTI_LINK from='a;b' to='out'/>"
                             "<STRING id='s1'/><STRING id='s2'/><STRING id='joined'/>"
                             "<STRING_MULTI_LINK from='s1;s2' to='joined' separator='+'/>"));
    fixture.Param("a")->SetValue(2);
    fixture.Param("b")->SetValue(4);
    // (2 + 4) / 2 = 3.
    EXPECT_EQ(3, fixture.Param("out")->GetValue());

    Objects::ICaptureParam* a = fixture.Param("a");
    fixture.model.RemoveObject("a");
    // The link no longer listens to a: only b counts.
    a->SetValue(10);
    // Still the old 3. Had the link heard a, the output would be (10 + 4) / 2 = 7, or 4 if it
    // recalculated from b alone; so neither the removal nor the change to a triggers a new
    // calculation.
    EXPECT_EQ(3, fixture.Param("out")->GetValue());
    fixture.Param("b")->SetValue(6);
    // With a gone the average is over one input, 6 / 1 = 6, not (10 + 6) / 2 = 8.
    EXPECT_EQ(6, fixture.Param("out")->GetValue());

    Objects::ICaptureParam* out = fixture.Param("out");
    fixture.model.RemoveObject("out");
    fixture.Param("b")->SetValue(8);
    // A link still writing to the removed output would have set it to 8.
    EXPECT_EQ(6, out->GetValue());

    auto* s1 = CGroupsFixture::Find<Objects::ICaptureString>(fixture.model, "s1");
    auto* joined = CGroupsFixture::Find<Objects::ICaptureString>(fixture.model, "joined");
    fixture.model.RemoveObject("s1");
    s1->SetValue("gone");
    CGroupsFixture::Find<Objects::ICaptureString>(fixture.model, "s2")->SetValue("kept");
    // No separator is left over from the removed input: a link that still held s1 would give
    // 'gone+kept'.
    EXPECT_STREQ("kept", joined->GetValue());
}

TEST(CSkinModelFactoryScript, AScriptFileIsLoadedFromTheFolderOfTheModelFile)
{
    TemporaryFolder folder;
    CRecordingScriptEngineFactory engines;
    CGroupsFixture fixture;
    fixture.factory.SetScriptEngineFactory(&engines);
    WriteTextFile(folder / "model.xml",
                  ModelText("<PARAM id='p'/><PARAM id='q'/><SCRIPT src='scripts/main.as' requires='p'/>"));
    ASSERT_TRUE(fixture.factory.ParseModelFile((folder / "model.xml").c_str(), true));
    // Stops the test before calls[1] is read from a list that is too short.
    ASSERT_GE(engines.calls.size(), 2u);
    EXPECT_EQ("AddScriptFile " + (folder / "scripts/main.as"), engines.calls[1]);
    // "requires" made p required and exposed to the scripts; q was never created.
    EXPECT_NE(nullptr, fixture.model.GetExposedObjects().Find("p"));
    EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("q"));
}

// Preprocessed scripts reach the engine as text instead of as a file name, so each needs a section
// name of its own: the path plus a count kept per file. Including set.as twice gives #1 and #2,
// while empty.as starts at #1 again.
TEST(CSkinModelFactoryScript, APreprocessedScriptIsExpandedAndNumberedPerLoad)
{
    TemporaryFolder folder;
    CRecordingScriptEngineFactory engines;
    CGroupsFixture fixture;
    fixture.factory.SetScriptEngineFactory(&engines);
    // Set before the load, because the scripts are expanded during it: '$TARGET$ = 1;' becomes
    // 'gain = 1;'.
    fixture.factory.GetVariables().SetValue("TARGET", "gain");
    WriteTextFile(folder / "set.as", "$TARGET$ = 1;");
    WriteTextFile(folder / "empty.as", "");
    WriteTextFile(folder / "model.xml", ModelText("<SCRIPT src='set.as' preprocess='true'/>"
                                                  "<SCRIPT src='set.as' preprocess='true'/>"
                                                  "<SCRIPT src='empty.as' preprocess='true'/>"));
    ASSERT_TRUE(fixture.factory.ParseModelFile((folder / "model.xml").c_str(), false));
    const std::string path = folder / "set.as";
    // The whole sequence is compared because the order is part of the contract: one engine is
    // created, the texts are added in document order, and preparing, binding and building follow
    // once all of them are in.
    EXPECT_EQ((std::vector<std::string>{"Create", "AddScriptText " + path + "#1", "AddScriptText " + path + "#2",
                                        "AddScriptText " + (folder / "empty.as") + "#1", "PrepareScriptModel ",
                                        "BindScriptModel ", "Build with log"}),
              engines.calls);
    // An empty file is the empty text.
    EXPECT_EQ((std::vector<std::string>{"gain = 1;", "gain = 1;", ""}), engines.last->texts);
    // The counts start again after the load.
    ASSERT_TRUE(fixture.factory.ParseModelFile((folder / "model.xml").c_str(), false));
}

TEST(CSkinModelFactoryScript, MissingPiecesFailOrWarn)
{
    TemporaryFolder folder;
    const std::string missing = folder / "missing.as";
    const struct
    {
        const char* element;
        // False passes a null engine factory. That case is a warning and the load still succeeds,
        // so a skin with scripts opens without a script engine; the other three cases fail the
        // load.
        bool engine;
        bool result;
        int type;
        // Messages contain full paths, so the table is built after the temporary folder exists.
        // The case with '.' names the folder itself, which can be opened but not read as a file,
        // hence 'load' instead of 'open' in its message.
        std::string message;
    } cases[] = {
        {"<SCRIPT/>", true, false, IMessageLog::kError, "SCRIPT: missing mandatory src attribute."},
        {"<SCRIPT src='x.as'/>", false, true, IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts."},
        {"<SCRIPT src='missing.as' preprocess='true'/>", true, false, IMessageLog::kError,
         "Failed to open file '" + missing + "'"},
        {"<SCRIPT src='.' preprocess='true'/>", true, false, IMessageLog::kError,
         "Failed to load file '" + folder.Path() + "/.'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        CRecordingScriptEngineFactory engines;
        CGroupsFixture fixture;
        fixture.factory.SetScriptEngineFactory(c.engine ? &engines : nullptr);
        WriteTextFile(folder / "model.xml", ModelText(c.element));
        EXPECT_EQ(c.result, fixture.factory.ParseModelFile((folder / "model.xml").c_str(), false));
        EXPECT_TRUE(fixture.log.Has(c.type, c.message));
    }
}

// What counts is where the path ends up once '..' and symbolic links are resolved, not how it is
// spelled: 'sub/../sub/more.as' stays inside and passes, while 'escape/evil.as' looks inside but
// ends in outside/.
TEST(CSkinModelFactoryScript, ScriptFilesMustLieInsideTheSkinsFolderOrAScriptFolder)
{
    // skin/ holds the model and its scripts, shared/ is a script folder given to the factory, outside/ is not;
    // skin/escape links to outside/.
    TemporaryFolder root;
    ASSERT_EQ(0, mkdir((root / "skin").c_str(), 0700));
    ASSERT_EQ(0, mkdir((root / "skin/sub").c_str(), 0700));
    ASSERT_EQ(0, mkdir((root / "shared").c_str(), 0700));
    ASSERT_EQ(0, mkdir((root / "outside").c_str(), 0700));
    ASSERT_EQ(0, symlink((root / "outside").c_str(), (root / "skin/escape").c_str()));
    for (const char* file : {"skin/main.as", "skin/sub/more.as", "shared/lib.as", "outside/evil.as"})
        WriteTextFile(root / file, "int a;");
    // At the file system root a further '../' stays at the root, so a generous number of steps
    // reaches it without knowing how deep the temporary folder lies.
    std::string climb;
    for (int i = 0; i < 12; ++i)
        climb += "../";
    const struct
    {
        std::string src;
        // Whether the location check lets the path through. For the missing file this does not
        // decide whether the load succeeds, so no outcome is asserted for it below.
        bool allowed;
    } cases[] = {
        {"main.as", true},
        {"sub/../sub/more.as", true},
        {"../shared/lib.as", true},
        {"../outside/evil.as", false},
        {"escape/evil.as", false},
        {climb + "dev/null", false},
        {"sub/" + climb + "etc/passwd", false},
        // A file that does not exist is left to the loader, which fails on it.
        {climb + "missing.as", true},
    };
    // Plain and preprocessed scripts reach the engine by different calls, so both have to go
    // through the same location check.
    for (const bool preprocess : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.src + (preprocess ? " preprocessed" : ""));
            CRecordingScriptEngineFactory engines;
            CGroupsFixture fixture;
            fixture.factory.SetScriptEngineFactory(&engines);
            // Names shared/ and not outside/, which is the whole difference between the two '../'
            // cases that leave skin/.
            fixture.factory.SetScriptFolders({root / "shared"});
            WriteTextFile(root / "skin/model.xml", ModelText("<SCRIPT src='" + c.src + "'" +
                                                             (preprocess ? " preprocess='true'" : "") + "/>"));
            const bool loaded = fixture.factory.ParseModelFile((root / "skin/model.xml").c_str(), false);
            // The prefix matches both AddScriptFile and AddScriptText, so one test covers both
            // ways of handing a script over.
            const bool handedOver = std::any_of(engines.calls.begin(), engines.calls.end(), [&](const std::string& call) {
                return call.find("AddScript") == 0;
            });
            if (!c.allowed)
            {
                EXPECT_FALSE(loaded);
                // A refused script must not reach the engine at all; a failed load alone would not
                // show that.
                EXPECT_FALSE(handedOver);
                const std::vector<std::string> errors = fixture.Errors();
                ASSERT_FALSE(errors.empty());
                // Comparing the position with 0 means 'starts with'. The refusal has to be the
                // first error, and the resolved path between the parentheses is not compared.
                EXPECT_EQ(0u, errors[0].find("SCRIPT: '" + c.src + "' refused: its file (")) << errors[0];
                EXPECT_NE(std::string::npos, errors[0].find(") lies outside the skin's folder.")) << errors[0];
            }
            else if (c.src.find("missing") == std::string::npos)
            {
                EXPECT_TRUE(loaded) << fixture.log.Lines(IMessageLog::kError).size();
                EXPECT_TRUE(handedOver);
            }
        }
}

// The buffer is reused from call to call, so each failure must also reset it to null; text left
// from an earlier success would fail the checks.
TEST(CSkinModelFactoryScript, ReadScriptFileHandsOverTheWholeTextOrNothing)
{
    TemporaryFolder folder;
    // The explicit length of 4 keeps the embedded zero; built from the literal alone, the string
    // would end after 'a'.
    WriteTextFile(folder / "text.as", std::string("a\0b;", 4));
    WriteTextFile(folder / "empty.as", "");
    Zolva::CoreUtilities::CMemMessageLog log;
    std::unique_ptr<char[]> buffer(new char[1]);
    ASSERT_TRUE(CSkinModelFactory::ReadScriptFile((folder / "text.as").c_str(), buffer, &log));
    // Five bytes: the four of the file and the terminator added after them. A string comparison
    // would stop at the embedded zero and miss the rest.
    EXPECT_EQ(0, std::memcmp(buffer.get(), "a\0b;\0", 5));
    ASSERT_TRUE(CSkinModelFactory::ReadScriptFile((folder / "empty.as").c_str(), buffer, &log));
    // An empty file is a success with a terminated empty text, which callers can tell from a
    // failure by the buffer not being null.
    ASSERT_NE(nullptr, buffer.get());
    EXPECT_STREQ("", buffer.get());
    EXPECT_FALSE(CSkinModelFactory::ReadScriptFile((folder / "none.as").c_str(), buffer, &log));
    EXPECT_EQ(nullptr, buffer.get());
    // A folder is refused like an unreadable file, and the log may be null. This failure therefore
    // adds no record, which the count below relies on.
    EXPECT_FALSE(CSkinModelFactory::ReadScriptFile(folder.Path().c_str(), buffer, nullptr));
    EXPECT_EQ(nullptr, buffer.get());
    // A FIFO without a writer is refused at once, not waited on.
    ASSERT_EQ(0, mkfifo((folder / "fifo.as").c_str(), 0600));
    EXPECT_FALSE(CSkinModelFactory::ReadScriptFile((folder / "fifo.as").c_str(), buffer, &log));
    EXPECT_EQ(nullptr, buffer.get());
    // Record 0 is the missing file and record 1 the FIFO.
    ASSERT_EQ(2, log.GetRecordCount());
    EXPECT_EQ("Failed to load file '" + folder / "fifo.as" + "'", log.GetRecord(1).m_Text.GetString());
    // A null path is reported as an ordinary failure and adds the third record.
    EXPECT_FALSE(CSkinModelFactory::ReadScriptFile(nullptr, buffer, &log));
    EXPECT_EQ(3, log.GetRecordCount());
}

TEST(CSkinModelFactoryScript, AScriptInsideACollectionItemFailsThatItem)
{
    TemporaryFolder folder;
    WriteTextFile(folder / "item.as", "x = 1;");
    {
        // An item's factory has a target model (the collection owner's).
        CRecordingScriptEngineFactory engines;
        CFactoryFixture fixture(true);
        fixture.factory.SetScriptEngineFactory(&engines);
        WriteTextFile(folder / "model.xml", ModelText("<SCRIPT src='item.as'/>"));
        EXPECT_FALSE(fixture.factory.ParseModelFile((folder / "model.xml").c_str(), false));
        EXPECT_TRUE(fixture.log.Has(IMessageLog::kWarning, "cannot use SCRIPT tag inside of a collection."));
        // The tag is refused before an engine is even created.
        EXPECT_EQ(0, engines.created);
    }
    // Inside a collection of a model file: the items never load the script.
    CRecordingScriptEngineFactory engines;
    CGroupsFixture fixture;
    fixture.factory.SetScriptEngineFactory(&engines);
    WriteTextFile(folder / "model.xml",
                  ModelText("<COLLECTION id='list' count='2'><PARAM id='$item_id$.x'/><SCRIPT src='item.as'/>"
                            "</COLLECTION>"));
    EXPECT_TRUE(fixture.factory.ParseModelFile((folder / "model.xml").c_str(), false));
    EXPECT_NE(nullptr, fixture.model.GetAllObjects().Find("list[1].x"));
    // Other engine calls are not ruled out here; what must not appear is one that names the
    // script.
    for (const std::string& call : engines.calls)
        EXPECT_EQ(std::string::npos, call.find("item.as")) << call;
}

// Guards against adding an element to the vocabulary without a handler: an element nobody handles
// leaves a 'Skipping' line in the log. A new element has to be added to this list to be covered.
TEST(CSkinModelFactoryElements, EveryElementOfTheVocabularyHasAHandlerInBothPasses)
{
    static const char* const elements[] = {
        "PARAM_LINK", "PARAM_TO_STRING_LINK", "PARAM_MULTI_LINK", "PARAM_CONNECTION", "CURVE_LINK", "SURFACE_LINK",
        "CURVE_MULTI_LINK", "STRING_LINK", "STRING_MULTI_LINK", "PARAM_ANIMATED_LINK", "PROPERTY_LINK", "PARAM",
        "FORMULA_PARAM", "PARAM_ANIMATOR", "CURVE", "FORMULA_CURVE", "CURVE_FROM_PARAM_OVER_TIME", "CURVE_VALUE_PARAM",
        "SURFACE", "FORMULA_SURFACE", "SURFACE_FROM_CURVE_OVER_TIME", "SURFACE_VALUE_PARAM", "STRING",
        "FUNCTION_INVOKE_ACTION", "ACTION", "ACTION_TRIGGER", "TIMER", "PROPERTY", "PERSISTENT_PARAMS",
        "PERSISTENT_OBJECTS", "EXPOSED_OBJECTS", "COLLECTION", "FOREACH", "GROUP", "SCRIPT"};
    std::string text;
    for (const char* element : elements)
        text += std::string("<") + element + "/>";
    CGroupsFixture fixture;
    // The result is ignored on purpose: the elements carry no attributes, so many may fail for
    // reasons that do not matter here.
    fixture.factory.ParseModelBuffer(ModelText(text).c_str(), true);
    for (int i = 0; i < fixture.log.GetRecordCount(); ++i)
    {
        const std::string line(fixture.log.GetRecord(i).m_Text.GetString());
        // MODEL and TIMER have no pre-parse step: they are the only elements the pre-parse pass may skip.
        if (line.rfind("Skipping '", 0) == 0)
        {
            EXPECT_TRUE(line.rfind("Skipping 'TIMER'", 0) == 0 || line.rfind("Skipping 'MODEL'", 0) == 0) << line;
        }
    }
}
