#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace Zolva {
namespace Runtime {
class IDynamicObject;
}

namespace AppEngineAngelScript {

class CASProxyBase;
struct SProxyPlacement;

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

// Each function below reads one table with a row per kind (script type, interface, proxy class, registration):
// a new kind is a row, not a case in each of them.

// The kind of a model object: the first of the faces parameter, read-only parameter, string, read-only string,
// curve, read-only curve, surface, read-only surface, action, collection and event that the object answers under
// its interface id; kProxyObject for null or none of them.
EProxyKind GetProxyKind(Runtime::IDynamicObject* object);
// The bytes a proxy of the kind occupies in its pool (the base proxy's for a kind outside 1..11), rounded up so
// that proxies laid back to back stay aligned.
int GetProxySize(int kind);
// The script type of the kind ("Object" outside 1..11).
const char* GetProxyTypeName(int kind);
// Registers typeName as a further script type of the kind (RegisterObjectProxyType outside 1..11); a collection
// type so registered has no opIndex (RegisterCollectionProxyType names the item type). False only without an
// engine.
bool RegisterProxyKindType(AngelScript::asIScriptEngine* engine, int kind, const char* typeName);
// Constructs the proxy of the kind (the base proxy outside 1..11) at the placement, on the object's face of that
// kind, or dead when the object is null or lacks the face.
CASProxyBase* ConstructProxyOfKind(int kind, const SProxyPlacement& placement);

} // namespace AppEngineAngelScript
} // namespace Zolva
