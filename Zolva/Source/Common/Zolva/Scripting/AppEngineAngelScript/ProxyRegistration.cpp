/*
 * Declares the proxy types to an AngelScript engine in layers: each kind passes its type name down
 * to its base registration until RegisterObjectProxyType creates the type, then adds its own
 * methods on the way back up. With the name "Gain", RegisterParamProxyType goes through
 * RegisterConstParamProxyType to the object layer, so Gain receives conversions to Object,
 * ConstParam and Param, in that order. Conversions and operands name their types as text, so those
 * types must be registered beforehand. Functions call one another inside "Qz", and the caller's
 * default namespace returns when the outermost one ends.
 */
#include "Zolva/Scripting/AppEngineAngelScript/ProxyRegistration.h"

#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptString.h"

#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureCurveProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureParamProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureStringProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureSurfaceProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCollectionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstActionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASEventProviderProxy.h"

#include <angelscript.h>

#include <string>

namespace Zolva {
namespace AppEngineAngelScript {

using namespace AngelScript;

namespace {

// Sets the namespace "Qz" for the length of one registration.
class CProxyNamespaceScope
{
public:
    // Scopes nest, because a base registration opens its own inside its caller's: the inner one
    // saves and restores "Qz", and the outermost puts back what the application had set. The
    // engine must be non-null and outlive the scope.
    explicit CProxyNamespaceScope(asIScriptEngine* engine) : m_Engine(engine)
    {
        // The text is copied because the returned pointer belongs to the engine and need not stay
        // valid once the default namespace changes.
        const char* previous = engine->GetDefaultNamespace();
        m_Previous = previous ? previous : "";
        engine->SetDefaultNamespace("Qz");
    }
    ~CProxyNamespaceScope() { m_Engine->SetDefaultNamespace(m_Previous.c_str()); }
    // A copy would restore the namespace a second time, possibly in the middle of another
    // registration.
    CProxyNamespaceScope(const CProxyNamespaceScope&) = delete;
    CProxyNamespaceScope& operator=(const CProxyNamespaceScope&) = delete;

private:
    asIScriptEngine* m_Engine;
    std::string m_Previous;
};

// Every conversion to a script base type answers the proxy itself.
CASProxyBase* ProxyConvertsToItself(CASProxyBase* self)
{
    // The pointer goes back unchanged and without AddRef, since the conversion is declared to
    // return a reference, which carries no ownership.
    return self;
}

// Bound with asCALL_CDECL_OBJLAST, so the engine passes the script object as the last argument,
// here the sole one, of a plain function.
double ParamProxyToDouble(CASConstCaptureParamProxy* self)
{
    return self->GetValue();
}

// The result is returned by value, so the script receives a string of its own that later changes
// to the object do not reach.
std::string StringProxyToString(CASConstCaptureStringProxy* self)
{
    return AngelScriptEngine::CASScriptString::Concatenate(self->GetValue(), std::string());
}

// A handle to the proxy itself: the handle holds a reference on the pool.
CASProxyBase* ProxyCastsToItself(CASProxyBase* self)
{
    // A returned handle owns a reference that the engine releases later; without this AddRef each
    // cast would release one reference too many.
    self->AddRef();
    return self;
}

void RegisterProxyConversion(asIScriptEngine* engine, const char* name, const char* target)
{
    // With the name "Gain" and the target "Param" this declares "Param& opImplConv()" on Gain. The
    // engine rejects the declaration when no type of the target's name exists yet.
    const std::string declaration = std::string(target) + "& opImplConv()";
    engine->RegisterObjectMethod(name, declaration.c_str(), asFUNCTION(ProxyConvertsToItself),
                                 asCALL_CDECL_OBJLAST);
}

// "String &opAssign(const <operand>&)", "String &opAddAssign(const <operand>&)" and, for a type of its own, "string
// opAdd(const <operand> &in) const" on a writable string type (the exact operand type, which neither needs a
// conversion nor leaves two to choose from). The operand is read into a string of its own before the write, so a string assigned
// or appended to itself is safe.
void RegisterStringOperandOperators(asIScriptEngine* engine, const char* name, const char* operand)
{
    typedef CASCaptureStringProxy P;
    // The operand "Title" gives "const Title&", and from it "String &opAssign(const Title&)" and
    // "string opAdd(const Title& in) const". The assignments return String& whatever type they are
    // registered on.
    const std::string type = std::string("const ") + operand + "&";
    engine->RegisterObjectMethod(name, ("String &opAssign(" + type + ")").c_str(), asMETHOD(P, OpAssignProxy),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod(name, ("String &opAddAssign(" + type + ")").c_str(), asMETHOD(P, OpAddAssignProxy),
                                 asCALL_THISCALL);
    // RegisterConstStringProxyType has already added the opAdd for String by the time this runs,
    // so repeating it here would declare the same method twice.
    if (std::string(operand) != "String")
        engine->RegisterObjectMethod(name, ("string opAdd(" + type + " in) const").c_str(), asMETHOD(P, OpAddProxy),
                                     asCALL_THISCALL);
}

// True when "Qz::CallbackFunc" exists.
bool HasProxyCallbackFuncdef(asIScriptEngine* engine)
{
    // Name and namespace must both match: a CallbackFunc that the application declared in another
    // namespace does not count, and "Qz" still gets its own.
    for (asUINT i = 0; i < engine->GetFuncdefCount(); ++i)
    {
        asITypeInfo* funcdef = engine->GetFuncdefByIndex(i);
        const char* space = funcdef ? funcdef->GetNamespace() : nullptr;
        if (funcdef && std::string("CallbackFunc") == funcdef->GetName() && space && std::string("Qz") == space)
            return true;
    }
    return false;
}

// Registers the type of one kind: the name (the kind's own when typeName is null) in the namespace "Qz", its base
// part through the base registration, the kind's members, and for a given name the conversion to the kind's own
// type. False only without an engine.
template <class FMembers>
bool RegisterKindType(asIScriptEngine* engine, const char* typeName, const char* ownName,
                      bool (*registerBase)(asIScriptEngine*, const char*), FMembers registerMembers)
{
    // Tested before the scope is opened, because the scope's constructor calls the engine at once.
    if (!engine)
        return false;
    CProxyNamespaceScope scope(engine);
    const char* name = typeName ? typeName : ownName;
    // Must come first: the type is created at the bottom of this chain, and methods can be added
    // only to a type that exists. The base receives a non-null name even for the kind's own type,
    // so it adds the conversion to its own type as well: Param registered with a null typeName
    // still converts to ConstParam and Object.
    registerBase(engine, name);
    registerMembers(name);
    // Skipped for a null typeName, where the conversion would lead from the type to itself.
    if (typeName)
        RegisterProxyConversion(engine, name, ownName);
    return true;
}

} // namespace

bool RegisterObjectProxyType(asIScriptEngine* engine, const char* typeName)
{
    if (!engine)
        return false;
    CProxyNamespaceScope scope(engine);
    const char* name = typeName ? typeName : "Object";
    // Size 0 with asOBJ_REF means the engine holds pointers to proxies and never allocates one.
    // The other registrations all end in this call, so giving the same name to two of them would
    // try to create the type twice.
    engine->RegisterObjectType(name, 0, asOBJ_REF);
    // Both behaviours are bound on CASProxyBase for all kinds, while the kinds' methods are bound
    // on derived classes. The engine passes the same pointer to either, so the base part must sit
    // at the proxy's own address.
    engine->RegisterObjectBehaviour(name, asBEHAVE_ADDREF, "void f()", asMETHOD(CASProxyBase, AddRef),
                                    asCALL_THISCALL);
    engine->RegisterObjectBehaviour(name, asBEHAVE_RELEASE, "void f()", asMETHOD(CASProxyBase, Release),
                                    asCALL_THISCALL);
    if (typeName)
        RegisterProxyConversion(engine, name, "Object");
    return true;
}

bool RegisterConstParamProxyType(asIScriptEngine* engine, const char* typeName)
{
    return RegisterKindType(engine, typeName, "ConstParam", &RegisterObjectProxyType, [engine](const char* name) {
        typedef CASConstCaptureParamProxy P;
        engine->RegisterObjectMethod(name, "double opImplConv() const", asFUNCTION(ParamProxyToDouble),
                                     asCALL_CDECL_OBJLAST);
        // The operators return a plain double, not a proxy. No reversed forms are registered, so
        // in "2.0 * p" the parameter is first turned into a double by opImplConv.
        engine->RegisterObjectMethod(name, "double opAdd(double) const", asMETHOD(P, OpAdd), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "double opSub(double) const", asMETHOD(P, OpSub), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "double opMul(double) const", asMETHOD(P, OpMul), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "double opDiv(double) const", asMETHOD(P, OpDiv), asCALL_THISCALL);
    });
}

bool RegisterParamProxyType(asIScriptEngine* engine, const char* typeName)
{
    return RegisterKindType(engine, typeName, "Param", &RegisterConstParamProxyType, [engine](const char* name) {
        typedef CASCaptureParamProxy P;
        // The return type stays Param& for a further type too, so the result of an assignment to a
        // Gain is typed Param.
        engine->RegisterObjectMethod(name, "Param &opAssign(double)", asMETHOD(P, OpAssign), asCALL_THISCALL);
        // AngelScript does not convert bool to double implicitly, so "p = true" needs an overload
        // of its own.
        engine->RegisterObjectMethod(name, "Param &opAssign(bool)", asMETHOD(P, OpAssignBool), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "Param &opPostInc()", asMETHOD(P, OpPostInc), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "Param &opPostDec()", asMETHOD(P, OpPostDec), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "Param &opAddAssign(double)", asMETHOD(P, OpAddAssign), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "Param &opSubAssign(double)", asMETHOD(P, OpSubAssign), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "Param &opMulAssign(double)", asMETHOD(P, OpMulAssign), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "Param &opDivAssign(double)", asMETHOD(P, OpDivAssign), asCALL_THISCALL);
    });
}

bool RegisterConstStringProxyType(asIScriptEngine* engine, const char* typeName)
{
    // The members are added after the object layer has created the type. For the name "String" the
    // lookup below therefore already succeeds, while for ConstString, registered earlier, it fails
    // and RegisterStringProxyType adds that operator later.
    return RegisterKindType(engine, typeName, "ConstString", &RegisterObjectProxyType, [engine](const char* name) {
        typedef CASConstCaptureStringProxy P;
        engine->RegisterObjectMethod(name, "string opImplConv() const", asFUNCTION(StringProxyToString),
                                     asCALL_CDECL_OBJLAST);
        engine->RegisterObjectMethod(name, "string opAdd(const ConstString &in) const", asMETHOD(P, OpAddProxy),
                                     asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "string opAdd(const string &in) const", asMETHOD(P, OpAddString),
                                     asCALL_THISCALL);
        // A writable string operand converts to both of the above; once "String" exists it is named itself.
        if (engine->GetTypeInfoByDecl("String"))
            engine->RegisterObjectMethod(name, "string opAdd(const String &in) const", asMETHOD(P, OpAddProxy),
                                         asCALL_THISCALL);
    });
}

bool RegisterStringProxyType(asIScriptEngine* engine, const char* typeName)
{
    if (!engine)
        return false;
    // The lookup and the type names in the declarations below are resolved in the default
    // namespace, so "Qz" must stay set for the whole function.
    CProxyNamespaceScope scope(engine);
    const char* name = typeName ? typeName : "String";
    // Creates the type and gives it the read-only members and the conversions to Object and
    // ConstString. The name is passed even for String itself, since null would register
    // ConstString again.
    RegisterConstStringProxyType(engine, name);
    typedef CASCaptureStringProxy P;
    engine->RegisterObjectMethod(name, "String &opAssign(const string&)", asMETHOD(P, OpAssignString),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod(name, "String &opAssign(const ConstString&)", asMETHOD(P, OpAssignProxy),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod(name, "String &opAddAssign(const ConstString&)", asMETHOD(P, OpAddAssignProxy),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod(name, "String &opAddAssign(const string&)", asMETHOD(P, OpAddAssignString),
                                 asCALL_THISCALL);
    // A writable string as the operand: a reference argument takes no conversion to "ConstString", so "String"
    // and the type itself are named too.
    RegisterStringOperandOperators(engine, name, "String");
    // A type "Title" accepts String, ConstString, string and Title as operands. The test keeps the
    // String overloads from being added twice.
    if (typeName && std::string(typeName) != "String")
        RegisterStringOperandOperators(engine, name, typeName);
    // "ConstString" was registered before "String" existed.
    if (!typeName)
        engine->RegisterObjectMethod("ConstString", "string opAdd(const String &in) const",
                                     asMETHOD(CASConstCaptureStringProxy, OpAddProxy), asCALL_THISCALL);
    if (typeName)
    {
        RegisterProxyConversion(engine, name, "String");
        // A reference argument of type String takes a reference cast, not a conversion.
        engine->RegisterObjectMethod(name, "String@ opImplCast()", asFUNCTION(ProxyCastsToItself),
                                     asCALL_CDECL_OBJLAST);
    }
    return true;
}

bool RegisterConstCurveProxyType(asIScriptEngine* engine, const char* typeName)
{
    // The call operator lets a script evaluate a curve as "c(0.5)"; being const, it also works
    // through a const reference.
    return RegisterKindType(engine, typeName, "ConstCurve", &RegisterObjectProxyType, [engine](const char* name) {
        engine->RegisterObjectMethod(name, "double opCall(double)const", asMETHOD(CASConstCaptureCurveProxy, OpCall),
                                     asCALL_THISCALL);
    });
}

bool RegisterCurveProxyType(asIScriptEngine* engine, const char* typeName)
{
    return RegisterKindType(engine, typeName, "Curve", &RegisterConstCurveProxyType, [engine](const char* name) {
        // Both overloads bind the same C++ method, as a writable curve is also a read-only one.
        // The assignment copies the source's value into the target and does not rebind the proxy
        // to another curve.
        engine->RegisterObjectMethod(name, "Curve &opAssign(const Curve & )", asMETHOD(CASCaptureCurveProxy, OpAssign),
                                     asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "Curve &opAssign(const ConstCurve & )",
                                     asMETHOD(CASCaptureCurveProxy, OpAssign), asCALL_THISCALL);
    });
}

bool RegisterConstSurfaceProxyType(asIScriptEngine* engine, const char* typeName)
{
    // The two-argument counterpart of the curve's call operator, const for the same reason.
    return RegisterKindType(engine, typeName, "ConstSurface", &RegisterObjectProxyType, [engine](const char* name) {
        engine->RegisterObjectMethod(name, "double opCall(double,double)const",
                                     asMETHOD(CASConstCaptureSurfaceProxy, OpCall), asCALL_THISCALL);
    });
}

bool RegisterSurfaceProxyType(asIScriptEngine* engine, const char* typeName)
{
    return RegisterKindType(engine, typeName, "Surface", &RegisterConstSurfaceProxyType, [engine](const char* name) {
        // As with curves, one method serves both operand types and the value is copied. Curve and
        // surface share no operand type, so a script cannot assign one to the other.
        engine->RegisterObjectMethod(name, "Surface &opAssign(const Surface & )",
                                     asMETHOD(CASCaptureSurfaceProxy, OpAssign), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, "Surface &opAssign(const ConstSurface & )",
                                     asMETHOD(CASCaptureSurfaceProxy, OpAssign), asCALL_THISCALL);
    });
}

bool RegisterActionProxyType(asIScriptEngine* engine, const char* typeName)
{
    return RegisterKindType(engine, typeName, "Action", &RegisterObjectProxyType, [engine](const char* name) {
        // Not const, unlike the curve and surface calls, so a script cannot run an action through
        // a const reference.
        engine->RegisterObjectMethod(name, "void opCall()", asMETHOD(CASConstActionProxy, OpCall), asCALL_THISCALL);
    });
}

bool RegisterCollectionProxyType(asIScriptEngine* engine, const char* typeName, const char* itemTypeName)
{
    if (!engine)
        return false;
    CProxyNamespaceScope scope(engine);
    const char* name = typeName ? typeName : "Collection";
    // Unlike the other kinds, a further collection type gets a conversion to Object but none to
    // Collection.
    RegisterObjectProxyType(engine, name);
    if (itemTypeName && *itemTypeName)
    {
        const std::string item(itemTypeName);
        // For the item type "Param" the two declarations are "Param& opIndex(uint)" and "const
        // Param& opIndex(uint)const", both on one method. The const form keeps items reached
        // through a const collection read-only. The item type must already exist.
        engine->RegisterObjectMethod(name, (item + "& opIndex(uint)").c_str(), asMETHOD(CASCollectionProxy, OpIndex),
                                     asCALL_THISCALL);
        engine->RegisterObjectMethod(name, ("const " + item + "& opIndex(uint)const").c_str(),
                                     asMETHOD(CASCollectionProxy, OpIndex), asCALL_THISCALL);
    }
    return true;
}

bool RegisterEventProxyType(asIScriptEngine* engine, const char* typeName)
{
    if (!engine)
        return false;
    // The callback definition must land in "Qz" and precede the methods below, whose declarations
    // name it. Later event types find it there and reuse it.
    CProxyNamespaceScope scope(engine);
    // Registered once: the engine does not survive a second registration of the same function definition.
    if (!HasProxyCallbackFuncdef(engine))
        engine->RegisterFuncdef("void CallbackFunc()");
    const char* name = typeName ? typeName : "Event";
    RegisterObjectProxyType(engine, name);
    // A parameter declared with a plain "@" hands the called method a reference to the callback,
    // which that method must release or keep.
    engine->RegisterObjectMethod(name, "Event& opAddAssign(CallbackFunc@ cb)",
                                 asMETHOD(CASEventProviderProxy, OpAddAssign), asCALL_THISCALL);
    engine->RegisterObjectMethod(name, "Event& opSubAssign(CallbackFunc@ cb)",
                                 asMETHOD(CASEventProviderProxy, OpSubAssign), asCALL_THISCALL);
    if (typeName)
        RegisterProxyConversion(engine, name, "Event");
    return true;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
