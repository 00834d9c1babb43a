/*
 * Checks how the object ids of a model become script variables and how the proxies behind those
 * variables are laid out in memory. The tree tests call the static functions of the engine
 * directly and compare the resulting nodes as text. The model tests use a live engine in two
 * passes that must come in this order: PrepareScriptModel declares types with fixed offsets, then
 * BindScriptModel places proxies at those offsets and points them at the objects. Several tests
 * change the dictionary between or after the passes, since the declared layout has to hold
 * whatever the dictionary contains by then. Scripts are then run to see that values arrive, or
 * that access fails with an exception.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASAppScriptEngine.h"

#include "ScriptModelTestObjects.h"

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureParamProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCollectionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include <angelscript.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zolva::AppEngineAngelScript;
using AppEngineAngelScriptTest::CScriptModelObjects;
using AppEngineAngelScriptTest::CTestItemsCollection;

// The tree as text: "name{children}" with "=" after a node that has an object and "[i]" for indexed children.
std::string DescribeTree(const CASObjectNode& node)
{
    std::string text;
    // Named children are written before indexed ones, each group in the key order of its
    // container. A node with neither object nor children shows as its bare name, which is how a
    // path that was cut short appears in the expected texts.
    for (const auto* children : {&node.namedChildren, &node.indexedChildren})
        for (const auto& child : *children)
        {
            if (!text.empty())
                text += " ";
            text += child.first + (child.second->object ? "=" : "");
            const std::string inner = DescribeTree(*child.second);
            if (!inner.empty())
                text += "{" + inner + "}";
        }
    return text;
}

// Follows the segments down from the root; one that starts with a bracket is looked up among the
// indexed children, any other among the named ones. The segments are the stored keys, so the child
// made from "default" is found as "defaultValue". A missing segment gives null, and an empty list
// gives the root itself.
const CASObjectNode* FindNode(const CASObjectNode& root, const std::vector<std::string>& segments)
{
    const CASObjectNode* node = &root;
    for (const std::string& segment : segments)
    {
        const auto& children = segment[0] == '[' ? node->indexedChildren : node->namedChildren;
        const auto found = children.find(segment);
        if (found == children.end())
            return nullptr;
        node = found->second.get();
    }
    return node;
}

TEST(CASAppScriptEngineTreeTest, IdsBecomeNamedAndIndexedSegments)
{
    // One object serves all the ids, because the description shows only whether a node has an
    // object and not which one.
    Zolva::Runtime::CDynamicObject object;
    // Empty parts between dots are dropped, so "x..y" and ".x.y." give the same tree as "x.y".
    // When a part is refused, the nodes before it stay but get no object: "c[0]x" leaves a bare c.
    // An index need not be a number, as "d[x]" shows, and indices sort as text, so [10] comes
    // before [2].
    const struct
    {
        std::vector<const char*> ids;
        const char* tree;
    } cases[] = {
        {{"gain"}, "gain="},
        {{"eq.band.gain", "eq.band.freq"}, "eq{band{freq= gain=}}"},
        {{"x..y"}, "x{y=}"},
        {{"x.y"}, "x{y=}"},
        {{".x.y."}, "x{y=}"},
        {{"gain", "gain.default", "gain.max", "gain.min"}, "gain={defaultValue= max= min=}"},
        {{"bands[0].gain", "bands[1].gain"}, "bands{[0]{gain=} [1]{gain=}}"},
        {{"m[0][1]"}, "m{[0]{[1]=}}"},
        {{"a.[0]"}, "a"},
        {{"a.b[", "c[0]x", "d[x]"}, "a{b} c d{[x]=}"},
        {{"Zed", "alpha", "b[2]", "b[10]"}, "Zed= alpha= b{[10]= [2]=}"},
        {{"..", ""}, ""},
    };
    for (const auto& c : cases)
    {
        CASObjectNode root;
        root.isRoot = true;
        for (const char* id : c.ids)
            CASAppScriptEngine::AddPath(root, id, &object);
        EXPECT_EQ(c.tree, DescribeTree(root)) << c.ids[0];
        // The root stands for no id, so it must stay without an object even for ".." and the empty
        // id, which contain no usable part.
        EXPECT_EQ(nullptr, root.object);
    }
}

TEST(CASAppScriptEngineTreeTest, PathsWriteEveryIndexAsBrackets)
{
    Zolva::Runtime::CDynamicObject first;
    Zolva::Runtime::CDynamicObject second;
    CASObjectNode root;
    root.isRoot = true;
    // The same id is added twice with different objects to see which of them the node keeps.
    CASAppScriptEngine::AddPath(root, "bands[3].gain.default", &first);
    CASAppScriptEngine::AddPath(root, "bands[3].gain.default", &second);
    const CASObjectNode* node = FindNode(root, {"bands", "[3]", "gain", "defaultValue"});
    ASSERT_NE(nullptr, node);
    // The path replaces the index by empty brackets, so the items of one collection share a path,
    // and it keeps "default" as written in the id, although the child's key is "defaultValue".
    EXPECT_EQ("bands[].gain.default", node->path);
    // A repeated id replaces the object.
    EXPECT_EQ(&second, node->object);
    EXPECT_EQ("bands[]", FindNode(root, {"bands", "[3]"})->path);
    EXPECT_FALSE(node->isRoot);
}

TEST(CASAppScriptEngineTreeTest, ARefusedSegmentLeavesTheNodesBeforeItWithoutObject)
{
    const struct
    {
        const char* segment;
        bool accepted;
        bool indexed;
    } cases[] = {
        {"gain", true, false}, {"default", true, false}, {"[0]", true, true},   {"[12]", true, true},
        {"", false, false},    {"[", false, false},      {"[0]x", false, false}, {"[0]]", false, false},
        {"a]", true, false},   {"[]", true, true},
    };
    for (const auto& c : cases)
    {
        // Each case starts from a fresh node, so the number of indexed children reflects this
        // segment alone.
        CASObjectNode node;
        CASObjectNode* child = CASAppScriptEngine::AddChild(node, c.segment, "p");
        EXPECT_EQ(c.accepted, child != nullptr) << c.segment;
        if (!child)
            continue;
        EXPECT_EQ(c.indexed ? 1u : 0u, node.indexedChildren.size()) << c.segment;
        EXPECT_EQ("p", child->path);
        // Adding a segment that is already there returns the existing child instead of a second
        // one, but the path passed last replaces the old one.
        EXPECT_EQ(child, CASAppScriptEngine::AddChild(node, c.segment, "q")) << c.segment;
        EXPECT_EQ("q", child->path);
    }
    // "default" is a script word: the child is named defaultValue.
    CASObjectNode node;
    CASAppScriptEngine::AddChild(node, "default", "d");
    EXPECT_EQ(1u, node.namedChildren.count("defaultValue"));
    EXPECT_EQ(0u, node.namedChildren.count("default"));
}

TEST(CASAppScriptEngineTreeTest, BuildTreeAddsEveryEntryOfTheDictionary)
{
    CScriptModelObjects objects;
    objects.AddParam("eq.gain");
    objects.AddParam("mix");
    objects.AddCollection("bands", "gain", 2);
    std::unique_ptr<CASObjectNode> root = CASAppScriptEngine::BuildTree(objects.GetDictionary());
    EXPECT_TRUE(root->isRoot);
    // The collection has an object of its own, so bands carries the mark, while its items [0] and
    // [1] exist only as parents of their parameters and do not. The order of the entries follows
    // the names and not the order in which they were added.
    EXPECT_EQ("bands={[0]{gain=} [1]{gain=}} eq{gain=} mix=", DescribeTree(*root));
}

// An initialised application engine over a model of its own, with a log for the builds.
class CASAppScriptEngineModelTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Engine.Initialize()); }

    AngelScript::asIScriptEngine* Script() { return m_Engine.GetScriptEngine().GetScriptEngine(); }
    // Runs both passes over the same, unchanged dictionary. Tests that need a change between them
    // call the two functions themselves.
    void Bind()
    {
        ASSERT_TRUE(m_Engine.PrepareScriptModel(m_Objects.GetDictionary()));
        ASSERT_TRUE(m_Engine.BindScriptModel(m_Objects.GetDictionary()));
    }
    // Answers false both when the statements do not compile and when they end in a script
    // exception; the reason is then in m_Log, where tests search for it.
    bool Run(const char* statements) { return m_Engine.GetScriptEngine().ExecuteText(statements, &m_Log); }
    // The start value differs from every result the tests expect, so a run that fails without
    // writing a result cannot pass for a correct one.
    double RunForDouble(const char* statements)
    {
        double value = -12345.0;
        EXPECT_TRUE(m_Engine.GetScriptEngine().ExecuteText(statements, &value, AngelScript::asTYPEID_DOUBLE, &m_Log))
            << statements << "\n"
            << Messages();
        return value;
    }
    std::string Messages() const
    {
        std::string all;
        for (int i = 0; i < m_Log.GetRecordCount(); ++i)
            all += std::string(m_Log.GetRecord(i).m_Text.GetString()) + "\n";
        return all;
    }
    // The declaration of the type's properties, in order.
    std::vector<std::string> Members(const char* typeName)
    {
        // Each entry joins the declaration and the byte offset, such as "Qz::Param gain@" and a
        // number, so one comparison covers names, types, order and layout. An unknown type gives
        // an empty list.
        std::vector<std::string> members;
        AngelScript::asITypeInfo* type = Script()->GetTypeInfoByDecl((std::string("Qz::") + typeName).c_str());
        if (!type)
            return members;
        for (AngelScript::asUINT i = 0; i < type->GetPropertyCount(); ++i)
        {
            int offset = 0;
            type->GetProperty(i, nullptr, nullptr, nullptr, nullptr, &offset);
            members.push_back(std::string(type->GetPropertyDeclaration(i, true)) + "@" + std::to_string(offset));
        }
        return members;
    }
    // Searches the global variables registered with the script engine. An empty answer means that
    // no variable has the name, which tests use to show that an object cannot be reached from
    // scripts.
    std::string GlobalType(const char* name)
    {
        for (AngelScript::asUINT i = 0; i < Script()->GetGlobalPropertyCount(); ++i)
        {
            const char* globalName = nullptr;
            int typeId = 0;
            Script()->GetGlobalPropertyByIndex(i, &globalName, nullptr, &typeId);
            if (globalName && std::string(name) == globalName)
                return Script()->GetTypeDeclaration(typeId, true);
        }
        return "";
    }
    // The cast is unchecked, so the offset must be the place of a collection proxy in the root
    // pool; 0 fits when the collection is the first variable placed. The pointer is of use only
    // while that pool lives.
    CASCollectionProxy* RootCollection(int offset)
    {
        return static_cast<CASCollectionProxy*>(m_Engine.GetRootPool()->GetAddress(offset));
    }

    // The engine is declared last and so is destroyed first, while the model objects its proxies
    // point to, and the log, still exist.
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    CScriptModelObjects m_Objects;
    CASAppScriptEngine m_Engine{nullptr};
};

TEST_F(CASAppScriptEngineModelTest, ChildrenAreDeclaredFirstAndNamedInByteOrder)
{
    m_Objects.AddParam("eq.band.gain");
    m_Objects.AddParam("eq.band.freq");
    Bind();
    const int param = GetProxySize(kProxyParam);
    const int object = GetProxySize(kProxyObject);
    // Only eq and band need generated types, as the two parameters use the plain one. Members are
    // declared before the type that contains them, so band is number 1 and eq number 2.
    EXPECT_EQ(2, m_Engine.GetClassCounter());
    // A type's own proxy comes first and its members follow: freq starts after one object proxy,
    // and gain one parameter proxy later. The parameters were added in the opposite order, so the
    // offsets come from the sorted names.
    EXPECT_EQ((std::vector<std::string>{"Qz::Param freq@" + std::to_string(object),
                                        "Qz::Param gain@" + std::to_string(object + param)}),
              Members("_Object_Class1"));
    EXPECT_EQ((std::vector<std::string>{"Qz::_Object_Class1 band@" + std::to_string(object)}),
              Members("_Object_Class2"));
    EXPECT_EQ("Qz::_Object_Class2", GlobalType("eq"));
    // Members are embedded by value, so the root holds everything in one block: an object proxy
    // each for eq and band, and the two parameters.
    EXPECT_EQ(2 * object + 2 * param, m_Engine.GetRootSize());

    ASSERT_TRUE(Run("eq.band.gain = 40; eq.band.freq = 12;")) << Messages();
    EXPECT_EQ(40.0, RunForDouble("return eq.band.gain;"));
    EXPECT_EQ(12.0, RunForDouble("return eq.band.freq;"));
}

TEST_F(CASAppScriptEngineModelTest, AParameterWithDerivedObjectsGetsAGeneratedParamType)
{
    // An id can be a value and a parent at once. Here gain has a value of its own and also three
    // members, whose ids continue its own.
    m_Objects.AddParam("gain").SetValue(3.0);
    m_Objects.AddParam("gain.default").SetValue(1.0);
    m_Objects.AddParam("gain.max").SetValue(90.0);
    m_Objects.AddParam("gain.min").SetValue(2.0);
    Bind();
    const int param = GetProxySize(kProxyParam);
    // The generated type starts with a parameter proxy instead of an object proxy, so its members
    // begin at one parameter size and not at the size of a bare object.
    EXPECT_EQ((std::vector<std::string>{"Qz::Param defaultValue@" + std::to_string(param),
                                        "Qz::Param max@" + std::to_string(2 * param),
                                        "Qz::Param min@" + std::to_string(3 * param)}),
              Members("_Param_Class1"));
    EXPECT_EQ("Qz::_Param_Class1", GlobalType("gain"));
    EXPECT_EQ(90.0, RunForDouble("return gain.max;"));
    EXPECT_EQ(1.0, RunForDouble("return gain.defaultValue;"));
    EXPECT_EQ(3.0, RunForDouble("return gain;"));
    // The generated type is still a parameter.
    ASSERT_TRUE(Run("gain += 4; Qz::Param@ p = gain; p = p + gain.min;")) << Messages();
    // Starting from 3, adding 4 gives 7; the assignment through the plain parameter handle then
    // adds gain.min, which is 2, and makes 9.
    EXPECT_EQ(9.0, RunForDouble("return gain;"));
}

TEST_F(CASAppScriptEngineModelTest, CollectionItemsArePlacedByNumberInPoolsOfTheirOwn)
{
    // Eleven items are the smallest case with index 10, whose key sorts before [2] as text.
    // Placing the items in key order would pass with two items but put item 10 into the third pool
    // with eleven.
    for (int count : {2, 11})
    {
        SCOPED_TRACE(count);
        // Each count gets objects and an engine of its own, so types declared for the first count
        // cannot affect the second.
        CScriptModelObjects objects;
        CASAppScriptEngine engine(nullptr);
        ASSERT_TRUE(engine.Initialize());
        CTestItemsCollection& bands = objects.AddCollection("bands", "gain", count);
        ASSERT_TRUE(engine.PrepareScriptModel(objects.GetDictionary()));
        ASSERT_TRUE(engine.BindScriptModel(objects.GetDictionary()));

        // An item's pool holds an object proxy and its one parameter. The root holds only the
        // collection's proxy, so its size does not depend on the number of items.
        EXPECT_EQ(GetProxySize(kProxyObject) + GetProxySize(kProxyParam), engine.GetItemPoolSize("bands"));
        EXPECT_EQ(GetProxySize(kProxyCollection), engine.GetRootSize());
        auto* proxy = static_cast<CASCollectionProxy*>(engine.GetRootPool()->GetAddress(0));
        ASSERT_EQ(count, proxy->GetItemCount());
        for (int i = 0; i < count; ++i)
        {
            CASProxyPool* pool = proxy->GetItemPool(i);
            // This has to stop the test on failure, because the proxy at index 1 is read right
            // after it.
            ASSERT_EQ(2, pool->GetProxyCount()) << i;
            EXPECT_EQ(pool->GetAddress(0), static_cast<void*>(pool->GetProxy(0))) << i;
            // The item's member follows its own proxy and targets the item's parameter.
            auto* gain = static_cast<CASCaptureParamProxy*>(pool->GetProxy(1));
            EXPECT_EQ(pool->GetAddress(GetProxySize(kProxyObject)), static_cast<void*>(gain)) << i;
            EXPECT_EQ(&bands.GetItem(i), gain->GetTarget()) << i;
        }
        // Writing to the last and the first item with different values would reveal pools that are
        // swapped or shared.
        std::string script = "bands[" + std::to_string(count - 1) + "].gain = 7; bands[0].gain = 5;";
        ASSERT_TRUE(engine.GetScriptEngine().ExecuteText(script.c_str(), nullptr));
        EXPECT_EQ(7.0, bands.GetItem(count - 1).GetValue());
        EXPECT_EQ(5.0, bands.GetItem(0).GetValue());
        engine.Disconnect();
    }
}

TEST_F(CASAppScriptEngineModelTest, AGrowingCollectionPlacesTheNewItemAndKeepsTheOthersInPlace)
{
    CTestItemsCollection& bands = m_Objects.AddCollection("bands", "gain", 2);
    Bind();
    // The global handle lets a script keep hold of a proxy between runs. Run compiles its
    // statements apart, so the variable has to be in the built module to last.
    ASSERT_TRUE(m_Engine.GetScriptEngine().AddScriptText("kept", "Qz::Param@ g_Kept;", &m_Log));
    ASSERT_TRUE(m_Engine.Build(&m_Log)) << Messages();
    // The handle points into the pool of item 1. Were that pool made anew when the collection
    // grows, the handle would no longer reach the parameter.
    ASSERT_TRUE(Run("@g_Kept = bands[1].gain;")) << Messages();
    CASCollectionProxy* proxy = RootCollection(0);
    CASProxyPool* first = proxy->GetItemPool(0);
    CASProxyPool* second = proxy->GetItemPool(1);
    CASProxyBase* secondGain = second->GetProxy(1);

    bands.SetCount(3);
    // The refresh is already over when SetCount returns, so no change is pending and the new item
    // can be used at once.
    EXPECT_EQ(0, m_Engine.GetPendingChanges());
    ASSERT_EQ(3, proxy->GetItemCount());
    EXPECT_EQ(first, proxy->GetItemPool(0));
    EXPECT_EQ(second, proxy->GetItemPool(1));
    EXPECT_EQ(2, second->GetProxyCount());
    EXPECT_EQ(secondGain, second->GetProxy(1));
    EXPECT_EQ(2, proxy->GetItemPool(2)->GetProxyCount());
    // The new item is reached by its index and the old one through the handle kept from before the
    // growth; both writes must arrive at their parameters.
    ASSERT_TRUE(Run("bands[2].gain = 8; g_Kept = 6;")) << Messages();
    EXPECT_EQ(8.0, bands.GetItem(2).GetValue());
    EXPECT_EQ(6.0, bands.GetItem(1).GetValue());

    // Shrinking drops the removed item's pool; the kept handle answers as dead.
    bands.SetCount(1);
    EXPECT_EQ(1, proxy->GetItemCount());
    EXPECT_EQ(first, proxy->GetItemPool(0));
    // The handle still refers to the proxy of item 1, which no longer stands for an item, so the
    // write ends in an exception and touches no parameter.
    EXPECT_FALSE(Run("g_Kept = 1;"));
    EXPECT_NE(std::string::npos, Messages().find("Dead object access")) << Messages();
    EXPECT_FALSE(Run("bands[1].gain = 1;"));
    // Clearing the handle gives up the last thing the script held of the removed item; item 0
    // still works after both changes.
    ASSERT_TRUE(Run("@g_Kept = null; bands[0].gain = 3;")) << Messages();
    EXPECT_EQ(3.0, bands.GetItem(0).GetValue());
}

TEST_F(CASAppScriptEngineModelTest, ItemsWithGapsLeaveEmptyPoolsThatIndexAsNull)
{
    CTestItemsCollection& bands = m_Objects.AddCollection("bands", "gain", 3);
    // Taking out the id of item 1 leaves [0] and [2]. The number of items is the number of indexed
    // children, here 2, so valid indices are 0 and 1 and item 2 falls outside.
    m_Objects.GetDictionary().Remove(bands.GetItemId(1).c_str());
    Bind();
    CASCollectionProxy* proxy = RootCollection(0);
    // Two indexed children: items 0 and 2, of which only 0 lies within the count.
    ASSERT_EQ(2, proxy->GetItemCount());
    EXPECT_EQ(2, proxy->GetItemPool(0)->GetProxyCount());
    EXPECT_EQ(0, proxy->GetItemPool(1)->GetProxyCount());
    // An index within the count but with an empty pool gives null, which a script then meets as a
    // null pointer exception when it reads the member.
    EXPECT_EQ(nullptr, proxy->OpIndex(1));
    ASSERT_TRUE(Run("bands[0].gain = 2;")) << Messages();
    EXPECT_FALSE(Run("bands[1].gain = 2;"));
    EXPECT_NE(std::string::npos, Messages().find("Exception: Null pointer access")) << Messages();
}

TEST_F(CASAppScriptEngineModelTest, ADictionaryThatChangedBetweenThePassesNeverPlacesOutsideTheDeclaration)
{
    m_Objects.AddParam("eq.gain");
    m_Objects.AddParam("eq.freq");
    m_Objects.AddParam("mix");
    ASSERT_TRUE(m_Engine.PrepareScriptModel(m_Objects.GetDictionary()));
    // Between the passes: a member changes its kind, a new top-level and a new member object appear, and a
    // top-level object changes its kind.
    auto& dictionary = m_Objects.GetDictionary();
    // Removing an id and adding it again with another type changes the object's kind while its
    // name stays the one the first pass declared.
    dictionary.Remove("eq.freq");
    m_Objects.AddString("eq.freq");
    m_Objects.AddParam("eq.q");
    m_Objects.AddParam("late");
    dictionary.Remove("mix");
    m_Objects.AddPlainObject("mix");
    // The mismatch is not an error of the binding: it returns true and leaves out, or fills with a
    // dead proxy, what no longer fits.
    ASSERT_TRUE(m_Engine.BindScriptModel(dictionary));

    CASProxyPool* pool = m_Engine.GetRootPool();
    // The pool's size comes from the first pass, so the objects that appeared later cannot enlarge
    // it.
    ASSERT_EQ(m_Engine.GetRootSize(), pool->GetSize());
    // eq with its two declared members, nothing for mix.
    ASSERT_EQ(3, pool->GetProxyCount());
    for (int i = 0; i < pool->GetProxyCount(); ++i)
    {
        const CASProxyBase* proxy = pool->GetProxy(i);
        // The distance of each proxy from the start of the pool plus the size of its kind must not
        // pass the pool's end. A string proxy put where a parameter was declared could break this
        // or overlap its neighbour.
        const auto offset = static_cast<int>(reinterpret_cast<const unsigned char*>(proxy) -
                                             static_cast<const unsigned char*>(pool->GetAddress(0)));
        EXPECT_LE(offset + GetProxySize(proxy->GetKind()), pool->GetSize()) << i;
    }
    // Proxy 0 is eq itself and proxy 1 is freq, the first member by name. It is still a parameter
    // proxy, because scripts were compiled against that type, even though the object is a string
    // by now.
    EXPECT_EQ(kProxyParam, pool->GetProxy(1)->GetKind());
    ASSERT_TRUE(Run("eq.gain = 5;")) << Messages();
    // The member whose object became a string is a dead parameter.
    EXPECT_FALSE(Run("eq.freq = 5;"));
    EXPECT_NE(std::string::npos, Messages().find("Exception: Dead object access")) << Messages();
    // No variable for a top-level object of another kind or one that was not declared.
    std::unique_ptr<Zolva::AngelScriptEngine::IASScript> script(
        m_Engine.GetScriptEngine().CompileScript("mix = 1;", nullptr));
    EXPECT_EQ(nullptr, script);
    script.reset(m_Engine.GetScriptEngine().CompileScript("late = 1;", nullptr));
    EXPECT_EQ(nullptr, script);
}

TEST_F(CASAppScriptEngineModelTest, AnItemWithoutTheFirstItemsMembersGetsDeadStandIns)
{
    CTestItemsCollection& bands = m_Objects.AddCollection("bands", "gain", 2);
    m_Objects.AddParam("bands[0].freq");
    m_Objects.AddParam("bands[1].q");
    // The item type is declared before the collection that contains it, and both draw on one
    // counter: the item is number 1 and the collection number 2.
    Bind();
    // The item type comes from item 0 alone: freq and gain, no q.
    EXPECT_EQ("Qz::_Collection_Class2", GlobalType("bands"));
    EXPECT_EQ((std::vector<std::string>{"Qz::Param freq@" + std::to_string(GetProxySize(kProxyObject)),
                                        "Qz::Param gain@" +
                                            std::to_string(GetProxySize(kProxyObject) + GetProxySize(kProxyParam))}),
              Members("_Object_Class1"));
    // The dictionary does contain bands[1].q, but the members scripts may name come from the item
    // type, so this must fail already when compiled.
    std::unique_ptr<Zolva::AngelScriptEngine::IASScript> script(
        m_Engine.GetScriptEngine().CompileScript("bands[1].q = 1;", nullptr));
    EXPECT_EQ(nullptr, script);
    CASCollectionProxy* proxy = RootCollection(0);
    ASSERT_EQ(2, proxy->GetItemCount());
    // Item 1 lacks freq: a dead parameter takes its declared place, so gain keeps its offset; q has no place.
    EXPECT_EQ(3, proxy->GetItemPool(1)->GetProxyCount());
    // Had the missing freq been skipped, gain of item 1 would have slid into its place, and this
    // write would have gone to the wrong offset.
    ASSERT_TRUE(Run("bands[1].gain = 4; bands[0].freq = 1;")) << Messages();
    EXPECT_EQ(4.0, bands.GetItem(1).GetValue());
    EXPECT_FALSE(Run("bands[1].freq = 4;"));
    EXPECT_NE(std::string::npos, Messages().find("Exception: Dead object access")) << Messages();
}

TEST_F(CASAppScriptEngineModelTest, ACollectionWithoutMembersOrItemsCannotBeReached)
{
    // With no item there is nothing from which to declare an item type, so the collection gets no
    // variable. The plain parameter beside it is not affected and needs no generated type, which
    // leaves the counter at 0.
    m_Objects.AddCollection("empty", "gain", 0);
    m_Objects.AddParam("mix");
    Bind();
    EXPECT_EQ("", GlobalType("empty"));
    EXPECT_EQ("Qz::Param", GlobalType("mix"));
    EXPECT_EQ(0, m_Engine.GetClassCounter());
}

TEST_F(CASAppScriptEngineModelTest, DisconnectKillsTheProxiesScriptsHold)
{
    m_Objects.AddParam("gain");
    Bind();
    ASSERT_TRUE(m_Engine.GetScriptEngine().AddScriptText("kept", "Qz::Param@ g_Kept;", &m_Log));
    ASSERT_TRUE(m_Engine.Build(&m_Log));
    ASSERT_TRUE(Run("@g_Kept = gain;"));
    CASProxyPool* pool = m_Engine.GetRootPool();
    // One reference belongs to the engine and the other to the handle in g_Kept: a handle to a
    // proxy counts on the whole pool, so the storage cannot go while a script still points into
    // it.
    EXPECT_EQ(2, pool->GetRefCount());
    // Disconnecting ends the script engine too, and with it the script's handle, so the local pool
    // pointer must not be used from here on.
    m_Engine.Disconnect();
    EXPECT_EQ(nullptr, m_Engine.GetRootPool());
    EXPECT_EQ(0, m_Engine.GetRootSize());
    EXPECT_EQ(nullptr, m_Engine.GetScriptEngine().GetScriptEngine());
}

TEST_F(CASAppScriptEngineModelTest, WithoutScriptEngineOnlyTheOwnProxiesAreCounted)
{
    m_Objects.AddParam("gain");
    m_Objects.AddParam("gain.max");
    // Disconnecting before the binding leaves no script engine to declare types in. Both passes
    // still return true, which Bind asserts.
    m_Engine.Disconnect();
    Bind();
    // Without a declared type for gain its member gain.max adds nothing, so the size is that of
    // one parameter proxy. The pool is made, but no proxy is placed in it.
    EXPECT_EQ(GetProxySize(kProxyParam), m_Engine.GetRootSize());
    EXPECT_EQ(0, m_Engine.GetRootPool()->GetProxyCount());
    EXPECT_EQ(0, m_Engine.GetClassCounter());
}

TEST_F(CASAppScriptEngineModelTest, ABindingAgainLeavesTheEarlierVariablesDeadButInPlace)
{
    Zolva::DataModel::Objects::CCaptureParam& gain = m_Objects.AddParam("gain");
    Bind();
    ASSERT_TRUE(Run("gain = 4;")) << Messages();
    CASProxyPool* first = m_Engine.GetRootPool();
    // Only the second pass is repeated. It makes a new root pool, while the variable registered
    // with the script engine keeps the address it was given the first time.
    ASSERT_TRUE(m_Engine.BindScriptModel(m_Objects.GetDictionary()));
    EXPECT_NE(first, m_Engine.GetRootPool());
    // The variable still points at the first binding's storage, whose proxy is dead now.
    EXPECT_FALSE(Run("gain = 5;"));
    EXPECT_NE(std::string::npos, Messages().find("Exception: Dead object access")) << Messages();
    // The write was stopped before it reached the model, so the value from the first binding's run
    // remains.
    EXPECT_EQ(4.0, gain.GetValue());
    m_Engine.Disconnect();
}

TEST_F(CASAppScriptEngineModelTest, OnlyTheEndOfTheOutermostChangeRefreshes)
{
    CTestItemsCollection& bands = m_Objects.AddCollection("bands", "gain", 1);
    Bind();
    CASCollectionProxy* proxy = RootCollection(0);
    auto& dictionary = m_Objects.GetDictionary();
    // Two changes under way at once, as when one collection's change changes another; the dictionary gets a
    // second item meanwhile.
    proxy->OnCountChanging(2);
    proxy->OnCountChanging(2);
    EXPECT_EQ(2, m_Engine.GetPendingChanges());
    // This parameter is not part of the collection and lives only as long as the test body, so it
    // is published in the dictionary by hand and taken out again further down.
    Zolva::DataModel::Objects::CCaptureParam second;
    second.GetParamInfo().SetMax(10.0);
    dictionary.Add("bands[1].gain", CTestItemsCollection::Publish(second), true);
    proxy->OnContentChanged();
    EXPECT_EQ(1, m_Engine.GetPendingChanges());
    // The dictionary already has the second item, but one change is still open, so the proxy goes
    // on showing the old count. Refreshing here could place items from a half-finished change.
    EXPECT_EQ(1, proxy->GetItemCount());
    proxy->OnContentChanged();
    EXPECT_EQ(0, m_Engine.GetPendingChanges());
    ASSERT_EQ(2, proxy->GetItemCount());
    ASSERT_TRUE(Run("bands[1].gain = 1;")) << Messages();
    EXPECT_EQ(1.0, second.GetValue());
    // An end without a change under way refreshes at once and the count stays at 0.
    dictionary.Remove("bands[1].gain");
    proxy->OnContentChanged();
    EXPECT_EQ(0, m_Engine.GetPendingChanges());
    EXPECT_EQ(1, proxy->GetItemCount());
    // The collection was never resized itself, which shows that the proxy's count came from the
    // dictionary entries.
    EXPECT_EQ(1, bands.GetCount());
}

TEST_F(CASAppScriptEngineModelTest, ACollectionInsideAGroupKeepsItsItemSizeUnderItsPath)
{
    m_Objects.AddParam("eq.mix");
    CTestItemsCollection& bands = m_Objects.AddCollection("eq.bands", "gain", 2);
    Bind();
    // Item sizes are kept under the full path of the collection, so asking for the last part alone
    // gives 0. Two groups may thus each have a collection of the same name.
    EXPECT_EQ(GetProxySize(kProxyObject) + GetProxySize(kProxyParam), m_Engine.GetItemPoolSize("eq.bands"));
    EXPECT_EQ(0, m_Engine.GetItemPoolSize("bands"));
    // Item 1 gets 9 and eq.mix becomes 9 + 1 = 10, which the item added below then takes over. The
    // new item needs the size stored under the full path, so this also covers the refresh inside a
    // group.
    ASSERT_TRUE(Run("eq.bands[1].gain = 9; eq.mix = eq.bands[1].gain + 1;")) << Messages();
    EXPECT_EQ(9.0, bands.GetItem(1).GetValue());
    bands.SetCount(3);
    ASSERT_TRUE(Run("eq.bands[2].gain = eq.mix;")) << Messages();
    EXPECT_EQ(10.0, bands.GetItem(2).GetValue());
}

TEST_F(CASAppScriptEngineModelTest, DeclaringAgainStartsOverWithTheNewLayout)
{
    CTestItemsCollection& bands = m_Objects.AddCollection("bands", "gain", 2);
    // This first declaration is given up: the second one, made in Bind, must not add to its sizes
    // or reuse its member offsets.
    ASSERT_TRUE(m_Engine.PrepareScriptModel(m_Objects.GetDictionary()));
    // The items get a string member that sorts before gain, then the model is declared again.
    m_Objects.AddString("bands[0].label");
    Zolva::DataModel::Objects::CCaptureString& label = m_Objects.AddString("bands[1].label");
    Bind();
    // Each item now has three proxies: its own, the string and the parameter. A size left from the
    // first declaration would lack the string.
    const int itemSize = GetProxySize(kProxyObject) + GetProxySize(kProxyString) + GetProxySize(kProxyParam);
    EXPECT_EQ(itemSize, m_Engine.GetItemPoolSize("bands"));
    // The counter goes on across declarations: the first took numbers 1 and 2 for the item and the
    // collection, the second takes 3 and 4. The names of the earlier types are therefore not used
    // twice in one script engine.
    EXPECT_EQ("Qz::_Collection_Class4", GlobalType("bands"));
    ASSERT_TRUE(Run("bands[1].gain = 3; bands[1].label = \"low\";")) << Messages();
    EXPECT_EQ(3.0, bands.GetItem(1).GetValue());
    EXPECT_STREQ("low", label.GetValue());
}

TEST_F(CASAppScriptEngineModelTest, AnItemLargerThanItsPoolIsNotPlaced)
{
    m_Objects.AddCollection("bands", "gain", 2);
    m_Objects.AddParam("bands[0].freq");
    ASSERT_TRUE(m_Engine.PrepareScriptModel(m_Objects.GetDictionary()));
    // Declared items hold freq and gain; a pool of the size of a bare item proxy cannot hold one.
    CASObjectNode root;
    root.isRoot = true;
    Zolva::Runtime::CDynamicObject object;
    CASAppScriptEngine::AddPath(root, "bands[0].gain", &object);
    // Room for the item's proxy and one parameter, while the declared item takes an object proxy
    // and two parameters.
    CASProxyPool* pool = new CASProxyPool(GetProxySize(kProxyObject) + GetProxySize(kProxyParam));
    const CASObjectNode* item = FindNode(root, {"bands", "[0]"});
    ASSERT_NE(nullptr, item);
    // The declared size decides and not the node's own: PlaceNode answers 0 and places nothing,
    // not even the item's proxy, which would have fitted alone. FindNode returns a const node,
    // hence the cast.
    EXPECT_EQ(0, m_Engine.PlaceNode(*const_cast<CASObjectNode*>(item), pool, 0));
    EXPECT_EQ(0, pool->GetProxyCount());
    // The pool was made here and handed to no engine, so the test gives up its reference itself.
    pool->Release();
}

// Counts the runs of a model action.
struct SActionRuns
{
    void Run() { ++runs; }
    int runs = 0;
};

TEST_F(CASAppScriptEngineModelTest, ActionsAndStringsAreReachedByTheirIds)
{
    SActionRuns counter;
    // The command keeps a pointer to the counter and the dictionary is given a pointer to the
    // command, so both locals must be alive whenever the script calls the action.
    Zolva::Core::TCommand<SActionRuns> command(&counter, &SActionRuns::Run);
    m_Objects.AddAction("eq.reset", &command);
    Zolva::DataModel::Objects::CCaptureString& title = m_Objects.AddString("title");
    m_Objects.AddParam("eq.gain");
    Bind();
    EXPECT_EQ("Qz::_Object_Class1", GlobalType("eq"));
    EXPECT_EQ("Qz::String", GlobalType("title"));
    // The action is called like a method of its group, and the string takes a script string
    // directly. Two calls must give exactly two runs.
    ASSERT_TRUE(Run("eq.reset(); eq.reset(); title = \"EQ\";")) << Messages();
    EXPECT_EQ(2, counter.runs);
    EXPECT_STREQ("EQ", title.GetValue());
}

TEST_F(CASAppScriptEngineModelTest, StringsOfTheModelAssignAndAppendEachOtherAndThemselves)
{
    // "b" has a member, so its type is a generated one; "a" is a plain "String".
    Zolva::DataModel::Objects::CCaptureString& a = m_Objects.AddString("a");
    Zolva::DataModel::Objects::CCaptureString& b = m_Objects.AddString("b");
    // A member is all it takes for b to get a type of its own, so the cases mix the plain and the
    // generated string type on both sides of each operator.
    m_Objects.AddParam("b.size");
    Bind();
    ASSERT_EQ("Qz::String", GlobalType("a"));
    ASSERT_NE("Qz::String", GlobalType("b"));
    // Each row gives the script and the two values afterwards, starting from "x" in a and "y" in
    // b. In the last row b first becomes "yx", and a then becomes "x" followed by "yx", so "xyx".
    // The rows that assign or append a string to itself check that the source is still intact
    // while the target changes.
    const struct
    {
        const char* script;
        const char* a;
        const char* b;
    } cases[] = {
        {"b = a;", "x", "x"},
        {"a = b;", "y", "y"},
        {"b += a;", "x", "yx"},
        {"a += b;", "xy", "y"},
        {"a = a; b = b;", "x", "y"},
        {"a += a; b += b;", "xx", "yy"},
        {"b = b + a; a = a + b;", "xyx", "yx"},
    };
    for (const auto& c : cases)
    {
        // Both strings are set back before every script, so a case does not depend on the results
        // of the one before.
        a.SetValue("x");
        b.SetValue("y");
        ASSERT_TRUE(Run(c.script)) << c.script << "\n" << Messages();
        EXPECT_STREQ(c.a, a.GetValue()) << c.script;
        EXPECT_STREQ(c.b, b.GetValue()) << c.script;
    }
}

} // namespace
