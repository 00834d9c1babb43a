#pragma once

#include <map>
#include <memory>
#include <string>

namespace Zolva {
namespace Runtime {
class IDynamicObject;
}

namespace AppEngineAngelScript {

// One segment of the name tree that the application script engine builds from a model's exposed ids: gain,
// eq.band.gain and bands[0].gain become the root's children gain, eq (with band, with gain) and bands (with the
// indexed child [0], with gain). Children are ordered byte by byte (Z before a, [10] before [2]); a node owns its
// children. A tree is built, walked and discarded by one pass on the engine's thread.
class CASObjectNode
{
public:
    typedef std::map<std::string, std::unique_ptr<CASObjectNode>> Children;

    CASObjectNode() : object(nullptr), isRoot(false) {}
    CASObjectNode(const CASObjectNode&) = delete;
    CASObjectNode& operator=(const CASObjectNode&) = delete;

    // Children by name (gain, defaultValue) and by index segment ([0], [12]).
    Children namedChildren;
    Children indexedChildren;
    // The model object exposed under the node's full id (not owned), or null for a node that only groups.
    Runtime::IDynamicObject* object;
    // The generic path, every index segment written "[]" (bands[].gain): what the items of one collection share.
    std::string path;
    // Only the tree's root, which has no object, proxy or type of its own.
    bool isRoot;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
