#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASBoundedMessageLog.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASObjectNode.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngine.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zolva {
namespace AngelScriptEngine {
class CASCommand;
}
namespace Runtime {
class IDynamicObject;
}

namespace AppEngineAngelScript {

class CASProxyBase;
class CASProxyPool;

// The script engine of one skin model. It wraps one script engine (CASEngine) and gives the model loader what it
// needs: script files and texts become sections of the model's module; short scripts of model and skin
// attributes become commands; the model's exposed objects become script variables whose types live in the
// namespace "Qz"; and the whole is built once the model is complete.
//
// The model namespace. An exposed id is a variable path: gain is the global variable gain, eq.band.gain the
// member gain of the member band of eq, bands[1].gain the member gain of the second item of the collection bands.
// PrepareScriptModel declares one generated script type per object with members (named "_<Kind>_Class<n>") and
// the storage size of the model's proxies; BindScriptModel constructs the proxies back to back in one pool (one
// more pool per collection item) and registers one global variable per top-level name. Every proxy is placed at
// the offset its declaration gave it and checked against its pool, so nothing is ever constructed outside the
// declared layout: an object that was not declared is not placed; a member whose object is missing or of another
// kind than declared gets a proxy of the declared kind that answers "Dead object access" (a member a script
// reaches always holds a proxy of its declared type); a top-level object of another kind gets no variable, so
// scripts that use it fail to build. Item types come from the first item alone (item 0). A
// collection that changes its count brackets the change with the engine's begin and end commands; the end of the
// outermost change refreshes the proxies from the bound dictionary (new items are placed, kept ones refreshed in
// place). Types and globals are declared once; later changes reach scripts only as collection items.
//
// Commands. CreateScriptCommand hands out a command at once and keeps it (callers hold it without owning it);
// Build compiles every command made since the previous build, so a command made after a build runs nothing until
// the next one, and Disconnect leaves every command in place but empty. Script exceptions (and "print") of
// commands run later go to the engine's own bounded run log (GetRunLog), which the owner may read.
//
// Threads: driven by the thread that loads the model; commands and collection changes run on the thread that
// raises them, which must be the engine's one thread at a time. Nothing here locks.
class CASAppScriptEngine : public virtual AppEngine::IAppScriptEngine
{
public:
    // The number of messages the run log keeps.
    static const int kRunLogCapacity = 256;

    // The log becomes the script engine's own message log (may be null); the factory gives none.
    explicit CASAppScriptEngine(Core::IMessageLog* log);
    // Disconnects, then deletes every command: callers must have stopped using them.
    ~CASAppScriptEngine() override;
    CASAppScriptEngine(const CASAppScriptEngine&) = delete;
    CASAppScriptEngine& operator=(const CASAppScriptEngine&) = delete;

    // Disconnects, initialises the script engine and registers the base proxy types ("Object", "Event",
    // "ConstParam", "Param", "ConstCurve", "Curve", "ConstSurface", "Surface", "ConstString", "String",
    // "Action"). True only when all of that succeeded.
    bool Initialize();

    // Empties every command, withdraws the model's proxies (scripts holding them see dead objects), forgets the
    // dictionary and the declared layout and shuts the script engine down.
    void Disconnect() override;

    // A command that runs the code once the engine is built. With a this-name, every whole-word "this" of the code
    // (also inside comments and string literals) becomes that name. The engine keeps the command.
    Core::ICommand* CreateScriptCommand(const char* code, const char* thisName) override;
    // The declaration pass over the dictionary's ids; always true.
    bool PrepareScriptModel(AppEngine::ISkinDynamicObjectsDictionary& dictionary) override;
    // The placement pass; keeps the dictionary (not owned) for the refreshes that follow collection changes, so
    // it must outlive the engine's binding (until Disconnect or another bind). Always true. Binding again
    // invalidates the proxies of the earlier binding but keeps their storage until Disconnect: the script
    // variables declared on it cannot be withdrawn, and scripts using them get "Dead object access".
    bool BindScriptModel(AppEngine::ISkinDynamicObjectsDictionary& dictionary) override;

    // Sections can be added until the module is built: later ones are refused with an error in the log, since
    // building the module again would discard the functions and variables that built commands and script
    // callbacks still use.
    bool AddScriptFile(const char* path, Core::IMessageLog* log) override;
    bool AddScriptText(const char* sectionName, const char* text, Core::IMessageLog* log) override;
    // "OpenGL" only, once.
    bool EnableExtension(const char* name) override;
    // Builds the module (once: a later build keeps the built module), then compiles the commands made since the
    // previous build (reports to the log). False when the module or any of those commands failed; a failing
    // command stays empty, the others get scripts. Ends the load's script text budget (CASScriptTextBudget).
    bool Build(Core::IMessageLog* log) override;

    // The name tree. AddPath adds one id: segments split at "." (empty ones skipped) and each at "[" into a name
    // and index segments; a refused segment stops the walk (nodes made before it stay, without object). AddChild
    // applies the rules of one segment ("default" is used as "defaultValue"; an empty segment, or an index
    // segment whose first "]" is not its last character, is refused: null). BuildTree adds every entry of the
    // dictionary to a new root.
    static void AddPath(CASObjectNode& root, const char* id, Runtime::IDynamicObject* object);
    static CASObjectNode* AddChild(CASObjectNode& node, const std::string& segment, const std::string& path);
    static std::unique_ptr<CASObjectNode> BuildTree(AppEngine::ISkinDynamicObjectsDictionary& dictionary);
    // The code with every whole-word "this" replaced by the name (words are made of letters, digits and "_").
    static std::string ReplaceThis(const std::string& code, const std::string& thisName);

    // The three passes over a tree (see the class comment). DeclareNode answers the storage size of the node's
    // area and its script type name; PlaceNode and RefreshNode answer the size of the area they walked.
    int DeclareNode(CASObjectNode& node, std::string& typeName);
    int PlaceNode(CASObjectNode& node, CASProxyPool* pool, int offset);
    int RefreshNode(CASObjectNode& node, CASProxyPool* pool, int offset);

    AngelScriptEngine::CASEngine& GetScriptEngine() { return m_Engine; }
    // Script exceptions and prints of the commands; read by the owner on the engine's thread.
    CASBoundedMessageLog& GetRunLog() { return m_RunLog; }
    CASProxyPool* GetRootPool() const { return m_RootPool; }
    int GetRootSize() const { return m_RootSize; }
    int GetClassCounter() const { return m_ClassCounter; }
    int GetPendingChanges() const { return m_PendingChanges; }
    // The storage size of one item of the collection at that generic path (0 when none was declared).
    int GetItemPoolSize(const std::string& path) const;
    // The refresh that follows a collection change (run by the end command when no change is pending).
    void RefreshScriptModel();

private:
    // What the declaration pass decided for one generic path ("" for the root): the kind, the offset of the
    // node's area within its parent's (within its pool for an item, 0), the area's size, the named children in
    // layout order (name and path) and the path of the declared item.
    struct SDeclaredNode
    {
        int kind = 0;
        int offset = 0;
        int size = 0;
        std::vector<std::pair<std::string, std::string>> children;
        std::string itemPath;
    };
    struct SScriptSnippet
    {
        Core::CCharString thisName;
        Core::CCharString code;
        AngelScriptEngine::CASCommand* command = nullptr;
        bool built = false;
    };

    void BeginChange();
    void EndChange();
    // The refusal of a section added after the module was built.
    static void ReportSectionAfterBuild(const char* name, Core::IMessageLog* log);
    // Invalidates the root pool and releases it (Disconnect) or keeps it until Disconnect (a new binding).
    void ReleaseRootPool(bool keepStorage);
    // Constructs the declared proxy of the path at the offset (a dead one when the node is missing or its object
    // is of another kind), then its declared children and, for a live collection, its items. False when nothing
    // was constructed (no declaration, or the proxy would not fit).
    bool PlaceDeclared(const std::string& path, CASObjectNode* node, CASProxyPool* pool, int offset);
    void RefreshDeclared(const std::string& path, CASObjectNode* node, CASProxyPool* pool, int offset);
    // Places (or, with refresh, refreshes) the declared children of a node at their offsets from the node's; a
    // child the node lacks (or every child, without node) gets its dead proxy.
    void PassToChildren(const SDeclaredNode& declared, CASObjectNode* node, CASProxyPool* pool, int offset,
                        bool refresh);
    // Sets the item count of a live collection proxy from the node's indexed children and places each item in
    // its pool; items below oldCount whose pool holds proxies are refreshed in place instead.
    void PlaceItems(const SDeclaredNode& declared, CASObjectNode& node, CASProxyBase& proxy, int oldCount);
    CASProxyBase* ConstructProxy(int kind, Runtime::IDynamicObject* object, const std::string& path, void* address,
                                 CASProxyPool* pool);
    const SDeclaredNode* FindDeclared(const std::string& path) const;

    int m_ClassCounter;
    std::unordered_map<std::string, std::string> m_RootMemberTypes;
    std::unordered_map<std::string, int> m_ItemPoolSizes;
    AngelScriptEngine::CASEngine m_Engine;
    CASProxyPool* m_RootPool;
    int m_RootSize;
    AppEngine::ISkinDynamicObjectsDictionary* m_BoundDictionary;
    Core::TCommand<CASAppScriptEngine> m_BeginChange;
    Core::TCommand<CASAppScriptEngine> m_EndChange;
    int m_PendingChanges;
    std::vector<SScriptSnippet> m_Snippets;
    std::unordered_map<std::string, SDeclaredNode> m_Declared;
    std::vector<CASProxyPool*> m_RetiredPools;
    // The module was built (until Disconnect): its functions and variables stay as they are.
    bool m_ModuleBuilt;
    CASBoundedMessageLog m_RunLog;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
