#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace Zolva {
namespace AppEngineAngelScript {

// The registration of the proxy script types in the namespace "Qz". Each function registers the kind's own type
// when typeName is null, or a further type of that name with the same members and an implicit conversion to the
// kind's own type (the generated per-object types). The types are reference types without a factory: scripts
// hold handles to proxies but never create them. A type must exist before another declaration names it: Object,
// Event, ConstParam, Param, ConstCurve, Curve, ConstSurface, Surface, ConstString, String, Action.
//
// False only without an engine; the engine's own registration errors are not reported. The engine's default
// namespace is restored.
bool RegisterObjectProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);
bool RegisterConstParamProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);
bool RegisterParamProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);
bool RegisterConstStringProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);
bool RegisterStringProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);
bool RegisterConstCurveProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);
bool RegisterCurveProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);
bool RegisterConstSurfaceProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);
bool RegisterSurfaceProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);
bool RegisterActionProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);
// A collection type (null: "Collection") whose opIndex answers the item type; no opIndex for an empty or null
// item type name.
bool RegisterCollectionProxyType(AngelScript::asIScriptEngine* engine, const char* typeName,
                                 const char* itemTypeName);
// An event type (null: "Event") with += and -= of "void CallbackFunc()" functions.
bool RegisterEventProxyType(AngelScript::asIScriptEngine* engine, const char* typeName);

} // namespace AppEngineAngelScript
} // namespace Zolva
