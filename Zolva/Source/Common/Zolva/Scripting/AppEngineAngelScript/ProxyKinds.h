#pragma once

namespace Zolva {
namespace Runtime {
class IDynamicObject;
}

namespace AppEngineAngelScript {

// The kinds of script proxies, the number every proxy keeps. The order of the writable and read-only kinds is
// the order in which an object is asked for its faces: an object offering both is writable.
enum EProxyKind
{
    kProxyObject = 0,
    kProxyParam = 1,
    kProxyConstParam = 2,
    kProxyString = 3,
    kProxyConstString = 4,
    kProxyCurve = 5,
    kProxyConstCurve = 6,
    kProxySurface = 7,
    kProxyConstSurface = 8,
    kProxyAction = 9,
    kProxyCollection = 10,
    kProxyEvent = 11
};

// The kind of a model object: the first of the faces parameter, read-only parameter, string, read-only string,
// curve, read-only curve, surface, read-only surface, action, collection and event that the object answers under
// its interface id; 0 for null or none of them.
int GetProxyKind(Runtime::IDynamicObject* object);
// The bytes a proxy of the kind occupies in its pool (the base proxy's for a kind outside 1..11), rounded up so
// that proxies laid back to back stay aligned.
int GetProxySize(int kind);
// The script type of the kind ("Object" outside 1..11).
const char* GetProxyTypeName(int kind);

} // namespace AppEngineAngelScript
} // namespace Zolva
