// The script model namespace of the application script engine: the name tree, the declaration, placement and
// refresh passes.

#include "Zolva/Scripting/AppEngineAngelScript/CASAppScriptEngine.h"

#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/Containers/IIterator.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCollectionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyRegistration.h"
#include "Zolva/Scripting/AppEngineAngelScript/SProxyPlacement.h"
#include "Zolva/SkinEngine/Objects/ISkinDynamicObjectsDictionary.h"

#include <angelscript.h>

#include <functional>

namespace Zolva {
namespace AppEngineAngelScript {

namespace {

// The item number of an index segment: the leading decimal digits after "[", or -1 without digits or when the
// number is out of any item count's reach.
int ParseItemNumber(const std::string& segment)
{
    // -1 stands for "no digit yet"; the first digit restarts the sum at 0, so "[12]" goes from -1
    // to 1 to 12 and stops at the bracket.
    long long number = -1;
    for (std::size_t i = 1; i < segment.size() && segment[i] >= '0' && segment[i] <= '9'; ++i)
    {
        number = (number < 0 ? 0 : number) * 10 + (segment[i] - '0');
        // Checked after each digit, so the next multiplication by 10 stays far inside long long
        // however many digits the id carries.
        if (number > 0x7fffffffLL)
            return -1;
    }
    return static_cast<int>(number);
}

// The proxy that starts at the address of the pool, or null when none was constructed there. The passes construct
// the proxies of a pool in the order of their addresses, so a binary search finds them; the plain search is the
// answer for any other order.
CASProxyBase* FindPoolProxyAt(const CASProxyPool& pool, const void* address)
{
    if (!address)
        return nullptr;
    const auto* wanted = static_cast<const unsigned char*>(address);
    int low = 0;
    int high = pool.GetProxyCount();
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        const auto* at = reinterpret_cast<const unsigned char*>(pool.GetProxy(middle));
        if (at == wanted)
            return pool.GetProxy(middle);
        // std::less orders any two pointers, which the plain < operator does not guarantee for
        // pointers into different objects.
        if (std::less<const unsigned char*>()(at, wanted))
            low = middle + 1;
        else
            high = middle;
    }
    for (int i = 0; i < pool.GetProxyCount(); ++i)
        if (static_cast<const void*>(pool.GetProxy(i)) == address)
            return pool.GetProxy(i);
    return nullptr;
}

// One member of a generated type, as the declaration pass records it.
struct SDeclaredMember
{
    // Bytes the member takes inside its parent, its own members included.
    int size;
    std::string typeName;
    std::string name;
    // Key of the member in m_Declared. It differs from the name for a "default" segment, which
    // keeps its original spelling in the path.
    std::string path;
};

} // namespace

// Finds or creates the child for one segment, so ids with a common start share nodes: "A.B" and
// "A.C" meet in one "A". Null means the segment is unusable, and AddPath then gives up the id.
CASObjectNode* CASAppScriptEngine::AddChild(CASObjectNode& node, const std::string& segment, const std::string& path)
{
    // "default" is a word of the script language: a parameter's default-value object becomes defaultValue.
    const std::string name = segment == "default" ? std::string("defaultValue") : segment;
    if (name.empty())
        return nullptr;
    CASObjectNode::Children* children = &node.namedChildren;
    if (name[0] == '[')
    {
        // The first "]" must be the last character: "[3]" passes, while "[3" and "[3]x" are
        // refused.
        if (name.find(']') != name.size() - 1)
            return nullptr;
        children = &node.indexedChildren;
    }
    std::unique_ptr<CASObjectNode>& child = (*children)[name];
    if (!child)
        child.reset(new CASObjectNode());
    child->path = path;
    return child.get();
}

// Splits an id at its dots, then each segment at "[", and walks down the tree piece by piece.
// "Osc.Items[2].Gain" visits the children Osc, Items, [2] and Gain and ends with the path
// "Osc.Items[].Gain". Only the last node receives the object; if an id occurs twice, the later
// object stays.
void CASAppScriptEngine::AddPath(CASObjectNode& root, const char* id, Runtime::IDynamicObject* object)
{
    if (!id)
        return;
    const std::string text(id);
    CASObjectNode* node = &root;
    std::string path;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find('.', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string segment = text.substr(start, end - start);
        start = end + 1;
        // Skips the empty segments of ids such as "A..B", which reaches the same node as "A.B".
        if (segment.empty())
            continue;
        std::size_t pieceStart = 0;
        bool first = true;
        while (pieceStart <= segment.size())
        {
            std::size_t pieceEnd = segment.find('[', pieceStart);
            if (pieceEnd == std::string::npos)
                pieceEnd = segment.size();
            const std::string piece = segment.substr(pieceStart, pieceEnd - pieceStart);
            pieceStart = pieceEnd + 1;
            if (first)
            {
                if (!path.empty())
                    path += ".";
                path += piece;
                node = AddChild(*node, piece, path);
                first = false;
            }
            else
            {
                // The number is left out of the path, so all items of a collection share one entry
                // in m_Declared and with it one layout. It survives only in the child's key, where
                // ParseItemNumber reads it.
                path += "[]";
                node = AddChild(*node, "[" + piece, path);
            }
            // Nodes made for the earlier pieces stay in the tree, but this object is not attached
            // to them.
            if (!node)
                return;
        }
    }
    if (node != &root)
        node->object = object;
}

// The tree is a snapshot whose nodes hold plain pointers to the dictionary's objects, so each pass
// builds a new one. When either iterator is missing, the root comes back without children.
std::unique_ptr<CASObjectNode> CASAppScriptEngine::BuildTree(AppEngine::ISkinDynamicObjectsDictionary& dictionary)
{
    std::unique_ptr<CASObjectNode> root(new CASObjectNode());
    root->isRoot = true;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(dictionary.GetIds());
    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> objects(dictionary.GetObjects());
    if (!ids || !objects)
        return root;
    ids->MoveToFirst();
    objects->MoveToFirst();
    // Ids and objects are paired by position; the walk ends with the shorter sequence.
    for (; !ids->IsAtEnd() && !objects->IsAtEnd(); ids->MoveToNext(), objects->MoveToNext())
        AddPath(*root, ids->GetCurrent(), &objects->GetCurrent());
    return root;
}

// Registers the script types bottom-up and records in m_Declared where everything will lie.
// Children come first because a parent's property can only name a type that is already registered.
// Returns the bytes the node needs and gives its type name through typeName, which stays empty for
// the root. PlaceNode and RefreshNode later rely on these records rather than on the shape of the
// tree they are given.
int CASAppScriptEngine::DeclareNode(CASObjectNode& node, std::string& typeName)
{
    AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine();
    std::vector<SDeclaredMember> members;
    for (auto& entry : node.namedChildren)
    {
        if (entry.first.empty())
            continue;
        std::string memberType;
        const int memberSize = DeclareNode(*entry.second, memberType);
        if (memberSize != 0 && !memberType.empty())
            members.push_back(SDeclaredMember{memberSize, memberType, entry.first, entry.second->path});
    }
    int itemSize = 0;
    std::string itemType;
    std::string itemSegment;
    std::string itemPath;
    if (!node.indexedChildren.empty())
    {
        // Only the first indexed child is declared, and its layout serves every item. Members
        // found only in other items are therefore not reachable by scripts.
        auto& item = *node.indexedChildren.begin();
        itemSegment = item.first;
        itemPath = item.second->path;
        itemSize = DeclareNode(*item.second, itemType);
        // Each item has a pool of its own and starts at its beginning.
        m_Declared[itemPath].offset = 0;
    }

    SDeclaredNode declared;
    declared.itemPath = itemPath;
    int size = 0;
    if (node.isRoot)
    {
        // The root is no script type: its members become global variables, laid out back to back
        // from 0. Members of 48 and 64 bytes get the offsets 0 and 48, and the root size is 112.
        typeName.clear();
        for (const SDeclaredMember& member : members)
        {
            if (m_RootMemberTypes.find(member.name) == m_RootMemberTypes.end())
                m_RootMemberTypes[member.name] = member.typeName;
            m_Declared[member.path].offset = size;
            declared.children.emplace_back(member.name, member.path);
            size += member.size;
        }
        declared.size = size;
        m_Declared[node.path] = declared;
        return size;
    }

    const int kind = GetProxyKind(node.object);
    typeName = GetProxyTypeName(kind);
    size = GetProxySize(kind);
    const bool hasItems = itemSize != 0 && !itemType.empty() && !itemSegment.empty();
    if ((!members.empty() || hasItems) && engine)
    {
        // A node with members or items needs a type of its own, while a plain leaf keeps the
        // common type of its kind. PrepareScriptModel does not reset the counter, so a repeated
        // declaration does not reuse a type name.
        typeName = "_" + typeName + "_Class" + std::to_string(++m_ClassCounter);
        if (kind == kProxyCollection)
        {
            RegisterCollectionProxyType(engine, typeName.c_str(), itemType.c_str());
            // ConstructProxy looks this size up by path, and the collection proxy creates each
            // item pool with it.
            if (hasItems && !node.path.empty() && m_ItemPoolSizes.find(node.path) == m_ItemPoolSizes.end())
                m_ItemPoolSizes[node.path] = itemSize;
        }
        else
            RegisterProxyKindType(engine, kind, typeName.c_str());
        // Members follow the proxy's own bytes, since size starts at GetProxySize(kind). With a
        // proxy of 48 bytes and two members of 40, the offsets are 48 and 88 and the node takes
        // 128 bytes.
        for (const SDeclaredMember& member : members)
        {
            const char* previous = engine->GetDefaultNamespace();
            const std::string previousNamespace = previous ? previous : "";
            // The member's type name is written without a namespace, so it is resolved in the
            // default one; the previous namespace is restored after each property.
            engine->SetDefaultNamespace("Qz");
            const std::string declaration = member.typeName + " " + member.name;
            engine->RegisterObjectProperty(typeName.c_str(), declaration.c_str(), size);
            engine->SetDefaultNamespace(previousNamespace.c_str());
            // Relative to the parent, not to the pool; PassToChildren adds the parent's offset.
            m_Declared[member.path].offset = size;
            declared.children.emplace_back(member.name, member.path);
            size += member.size;
        }
    }
    declared.kind = kind;
    declared.size = size;
    // The offset belongs to the parent's layout and is written by the caller after this call
    // returns, so replacing the record must not lose one already there.
    SDeclaredNode& stored = m_Declared[node.path];
    declared.offset = stored.offset;
    stored = declared;
    return size;
}

// Looks up without inserting, so the pointers held during the recursive placement and refresh stay
// valid.
const CASAppScriptEngine::SDeclaredNode* CASAppScriptEngine::FindDeclared(const std::string& path) const
{
    const auto found = m_Declared.find(path);
    return found == m_Declared.end() ? nullptr : &found->second;
}

// The change commands are handed over by address and a collection proxy keeps them, so the engine
// must outlive its proxies.
CASProxyBase* CASAppScriptEngine::ConstructProxy(int kind, Runtime::IDynamicObject* object, const std::string& path,
                                                 void* address, CASProxyPool* pool)
{
    const SProxyPlacement placement = {address, pool, object, GetItemPoolSize(path), &m_BeginChange, &m_EndChange};
    return ConstructProxyOfKind(kind, placement);
}

// Constructs the proxy of a declared path at the offset, then its items and members. The node may
// be null or of another kind: the area is still filled with dead proxies, because the script type
// reaches each member at its fixed offset and must find a constructed proxy there. False means the
// path is undeclared or the area does not fit the pool.
bool CASAppScriptEngine::PlaceDeclared(const std::string& path, CASObjectNode* node, CASProxyPool* pool, int offset)
{
    const SDeclaredNode* declared = FindDeclared(path);
    if (!declared)
        return false;
    // The whole declared area must fit: the script type reaches every member in it.
    const int proxySize = GetProxySize(declared->kind);
    void* address = pool->GetAddress(offset, declared->size > proxySize ? declared->size : proxySize);
    if (!address)
        return false;
    // An object of another kind than declared (or none) gets a dead proxy of the declared kind.
    const bool live = node && GetProxyKind(node->object) == declared->kind;
    // Constructed before its members, which lie at higher offsets; this gives the address order
    // that the binary search in FindPoolProxyAt expects.
    CASProxyBase* proxy = ConstructProxy(declared->kind, live ? node->object : nullptr, path, address, pool);
    // An old count of 0 makes PlaceItems construct every item instead of looking for existing
    // proxies.
    if (live && declared->kind == kProxyCollection && static_cast<CASCollectionProxy*>(proxy)->GetCollection())
        PlaceItems(*declared, *node, *proxy, 0);
    PassToChildren(*declared, node, pool, offset, false);
    return true;
}

// Walks the declared members rather than the tree's, so a member missing from the tree is passed
// on as null and a tree node that was not declared is ignored. A parent at 112 with a member at 48
// leads to the pool offset 160.
void CASAppScriptEngine::PassToChildren(const SDeclaredNode& declared, CASObjectNode* node, CASProxyPool* pool,
                                        int offset, bool refresh)
{
    for (const auto& child : declared.children)
    {
        const SDeclaredNode* childDeclared = FindDeclared(child.second);
        if (!childDeclared)
            continue;
        CASObjectNode* childNode = nullptr;
        if (node)
        {
            const auto found = node->namedChildren.find(child.first);
            if (found != node->namedChildren.end())
                childNode = found->second.get();
        }
        if (refresh)
            RefreshDeclared(child.second, childNode, pool, offset + childDeclared->offset);
        else
            PlaceDeclared(child.second, childNode, pool, offset + childDeclared->offset);
    }
}

// Brings the item pools in line with the tree. SetItemCount keeps the pools below the new count,
// drops those above it and adds empty ones. Items number themselves through their segment, so the
// order of the children does not matter.
void CASAppScriptEngine::PlaceItems(const SDeclaredNode& declared, CASObjectNode& node, CASProxyBase& proxy,
                                    int oldCount)
{
    auto& collection = static_cast<CASCollectionProxy&>(proxy);
    collection.SetItemCount(static_cast<int>(node.indexedChildren.size()));
    const int count = collection.GetItemCount();
    if (declared.itemPath.empty())
        return;
    for (auto& item : node.indexedChildren)
    {
        const int number = ParseItemNumber(item.first);
        // The count is the number of indexed children, so numbers with gaps can exceed it: with
        // only [0] and [5] the count is 2 and [5] is skipped.
        if (number < 0 || number >= count)
            continue;
        CASProxyPool* itemPool = collection.GetItemPool(number);
        // A pool that already holds proxies is only refreshed; constructing again would overwrite
        // proxies that scripts may refer to.
        if (number < oldCount && itemPool->GetProxyCount() != 0)
            RefreshDeclared(declared.itemPath, item.second.get(), itemPool, 0);
        else
            PlaceDeclared(declared.itemPath, item.second.get(), itemPool, 0);
    }
}

// Updates an area placed earlier without constructing its own proxy again or giving it another
// object. What changes are the items of live collections, here and in the members below. Nothing
// happens when the path is undeclared or no proxy starts at the offset.
void CASAppScriptEngine::RefreshDeclared(const std::string& path, CASObjectNode* node, CASProxyPool* pool, int offset)
{
    const SDeclaredNode* declared = FindDeclared(path);
    if (!declared)
        return;
    CASProxyBase* proxy = FindPoolProxyAt(*pool, pool->GetAddress(offset, GetProxySize(declared->kind)));
    if (!proxy)
        return;
    if (node && proxy->GetKind() == kProxyCollection && GetProxyKind(node->object) == kProxyCollection)
    {
        auto* collection = static_cast<CASCollectionProxy*>(proxy);
        // The old item count is read before PlaceItems changes it, to tell existing items from new
        // ones.
        if (collection->GetCollection())
            PlaceItems(*declared, *node, *proxy, collection->GetItemCount());
    }
    PassToChildren(*declared, node, pool, offset, true);
}

// Places a whole tree and returns the bytes covered by what was placed. For the root, each
// top-level object is also published as a global script variable.
int CASAppScriptEngine::PlaceNode(CASObjectNode& node, CASProxyPool* pool, int offset)
{
    if (!m_Engine.GetScriptEngine() || !pool || !pool->GetAddress(0))
        return 0;
    if (!node.isRoot)
    {
        const SDeclaredNode* declared = FindDeclared(node.path);
        return PlaceDeclared(node.path, &node, pool, offset) ? declared->size : 0;
    }
    int total = 0;
    for (auto& entry : node.namedChildren)
    {
        const SDeclaredNode* declared = FindDeclared(entry.second->path);
        if (!declared)
            continue;
        // A top-level object of another kind than declared gets no variable: scripts using it fail to build.
        if (GetProxyKind(entry.second->object) != declared->kind)
            continue;
        const int childOffset = offset + declared->offset;
        if (!PlaceDeclared(entry.second->path, entry.second.get(), pool, childOffset))
            continue;
        total += declared->size;
        const auto type = m_RootMemberTypes.find(entry.first);
        if (declared->size != 0 && type != m_RootMemberTypes.end())
        {
            const std::string declaration = "Qz::" + type->second + " " + entry.first;
            // The variable refers straight to the proxy's memory, so the pool has to stay alive as
            // long as scripts can use the variable.
            m_Engine.AddGlobalProperty(declaration.c_str(), pool->GetAddress(childOffset), nullptr);
        }
    }
    return total;
}

// Counterpart of PlaceNode for an existing pool: it adds no variables, and its total counts
// declared sizes even where no proxy was found.
int CASAppScriptEngine::RefreshNode(CASObjectNode& node, CASProxyPool* pool, int offset)
{
    if (!pool)
        return 0;
    if (!node.isRoot)
    {
        const SDeclaredNode* declared = FindDeclared(node.path);
        if (!declared)
            return 0;
        RefreshDeclared(node.path, &node, pool, offset);
        return declared->size;
    }
    int total = 0;
    for (auto& entry : node.namedChildren)
    {
        const SDeclaredNode* declared = FindDeclared(entry.second->path);
        if (!declared)
            continue;
        RefreshDeclared(entry.second->path, entry.second.get(), pool, offset + declared->offset);
        total += declared->size;
    }
    return total;
}

// First step of a binding: registers types and computes the layout and m_RootSize, but constructs
// no proxies. BindScriptModel must follow with a dictionary of the same structure, since it places
// by these records.
bool CASAppScriptEngine::PrepareScriptModel(AppEngine::ISkinDynamicObjectsDictionary& dictionary)
{
    std::unique_ptr<CASObjectNode> root = BuildTree(dictionary);
    // A declaration starts over: the variable types and item sizes must be those of the layout placed next.
    m_Declared.clear();
    m_RootMemberTypes.clear();
    m_ItemPoolSizes.clear();
    std::string typeName;
    m_RootSize = DeclareNode(*root, typeName);
    return true;
}

bool CASAppScriptEngine::BindScriptModel(AppEngine::ISkinDynamicObjectsDictionary& dictionary)
{
    // Kept as a plain pointer and read again by RefreshScriptModel, so the dictionary must outlive
    // the binding.
    m_BoundDictionary = &dictionary;
    std::unique_ptr<CASObjectNode> root = BuildTree(dictionary);
    // Saved and put back around ReleaseRootPool, so the new pool has the size of the prepared
    // layout whatever that call does to the member.
    const int size = m_RootSize;
    ReleaseRootPool(true);
    m_RootSize = size;
    m_RootPool = new CASProxyPool(m_RootSize);
    PlaceNode(*root, m_RootPool, 0);
    // The types are needed only while variables are added. m_Declared stays filled, because a
    // refresh still looks up its offsets there.
    m_RootMemberTypes.clear();
    return true;
}

// Rereads the bound dictionary, so that collections whose item count changed get matching item
// proxies. Does nothing before a model is bound.
void CASAppScriptEngine::RefreshScriptModel()
{
    if (!m_BoundDictionary || !m_RootPool)
        return;
    std::unique_ptr<CASObjectNode> root = BuildTree(*m_BoundDictionary);
    RefreshNode(*root, m_RootPool, 0);
}

} // namespace AppEngineAngelScript
} // namespace Zolva
