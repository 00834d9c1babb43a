/*
 * Exposes the add-on's CScriptDictionary and CScriptDictValue to scripts through functions that
 * keep the run's memory count in step with the keys a dictionary holds. Building, setting,
 * indexing and copying charge each new key through KeyBytes; deleting and overwriting a whole
 * dictionary credit the same amounts, so both sides must keep using one formula. The functions of
 * dictionaryValue take their engine from the active script context, or from the collector when it
 * releases references. RegisterScriptDictionaryType needs the string and array types in the engine
 * beforehand, registers dictionaryValue ahead of the dictionary that returns it, and fills the
 * add-on's type cache last.
 */
#include "Zolva/Scripting/AngelScriptEngine/ScriptDictionaryRegistration.h"

#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptString.h"
#include "Zolva/Scripting/AngelScriptEngine/ScriptValueAlignment.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>

#include <new>
#include <string>

ZOLVA_SCRIPT_VALUE_FUNCTIONS_BEGIN

namespace Zolva {
namespace AngelScriptEngine {

using namespace AngelScript;

namespace {

typedef std::string S;
typedef CScriptDictionary D;
typedef CScriptDictValue V;

// What one entry of the dictionary's map takes beside its key's text: the tree node with the key object and the
// value, and the allocator's header.
const std::size_t kEntryBytes = 96;

// The types the add-on's dictionary objects look up in their engine (user data 1003, the layout of the add-on's
// own cache, which its registration would make): the dictionary, the key array and the key type.
const asPWORD kDictionaryCacheUserData = 1003;
// The add-on reads this object through its own declaration of the cache, so the order and the
// number of the fields must not change.
struct SDictionaryTypes
{
    asITypeInfo* dictionaryType;
    asITypeInfo* keyArrayType;
    asITypeInfo* keyType;
};

// Frees only the struct; the type infos it points to belong to the engine.
void DeleteDictionaryTypes(asIScriptEngine* engine)
{
    delete static_cast<SDictionaryTypes*>(engine->GetUserData(kDictionaryCacheUserData));
}

// Null when no script is running on this thread. The callers then skip the operation, since the
// add-on's value functions cannot work without an engine.
asIScriptEngine* ActiveEngine()
{
    asIScriptContext* context = asGetActiveContext();
    return context ? context->GetEngine() : nullptr;
}

// The one measure of an entry, for charging and crediting alike. If the two used different sums,
// the run's count would drift with each set and delete.
std::size_t KeyBytes(const S& key)
{
    return CASScriptString::NewTextBytes(key.size()) + kEntryBytes;
}

// Only measures the keys: charging or crediting the memory is left to the caller. The walk itself
// counts as work, and an empty dictionary gives 0.
std::size_t AllKeyBytes(const D& dictionary)
{
    std::size_t bytes = 0;
    for (D::CIterator it = dictionary.begin(); it != dictionary.end(); it++)
        bytes += KeyBytes(it.GetKey());
    CASRunBudget::ChargeWork(bytes);
    return bytes;
}

// True when the key is there or its entry fits the run's memory (then counted).
bool ChargeNewKey(const D& dictionary, const S& key)
{
    // The lookup has to read the key, so its length counts as work even when the key is already
    // there.
    CASRunBudget::ChargeWork(key.size());
    // An existing key ends the test at once, so setting it again replaces the value without
    // charging the entry twice.
    return dictionary.Exists(key) || CASRunBudget::ChargeMemory(KeyBytes(key));
}

// Uses the generic convention because the add-on's Create needs the engine, and the script's
// factory has no argument that could carry it.
void Factory(asIScriptGeneric* generic)
{
    *static_cast<D**>(generic->GetAddressOfReturnLocation()) = D::Create(generic->GetEngine());
}

void ListFactory(asIScriptGeneric* generic)
{
    // Built first and charged afterwards: a key repeated in the list makes a single entry, so the
    // finished dictionary gives the true sum.
    D* dictionary = D::Create(static_cast<asBYTE*>(generic->GetArgAddress(0)));
    if (dictionary && !CASRunBudget::ChargeMemory(AllKeyBytes(*dictionary)))
    {
        // Drops the only reference, which destroys the dictionary, and the script's factory then
        // returns null.
        dictionary->Release();
        dictionary = nullptr;
    }
    *static_cast<D**>(generic->GetAddressOfReturnLocation()) = dictionary;
}

D& Assign(const D& other, D& self)
{
    // Must come first, or a dictionary assigned to itself would be charged and credited for
    // nothing.
    if (&other == &self)
        return self;
    // The new keys are charged before the old ones are credited, so a refusal leaves both the
    // dictionary and the count untouched. It also means that copying 300 bytes of keys over 200
    // needs room for the full 300, not just for the 100 of growth.
    if (!CASRunBudget::ChargeMemory(AllKeyBytes(other)))
        return self;
    // Measured while the old keys are still there; the assignment below replaces them.
    CASRunBudget::CreditMemory(AllKeyBytes(self));
    self = other;
    return self;
}

// Counts the key's entry only; what the value itself refers to is not measured here.
void Set(const S& key, void* value, int typeId, D& self)
{
    if (ChargeNewKey(self, key))
        self.Set(key, value, typeId);
}

void SetInt(const S& key, const asINT64& value, D& self)
{
    if (ChargeNewKey(self, key))
        self.Set(key, value);
}

void SetDouble(const S& key, const double& value, D& self)
{
    if (ChargeNewKey(self, key))
        self.Set(key, value);
}

bool Delete(const S& key, D& self)
{
    // A key that was not there gives nothing back, otherwise deleting missing keys would raise the
    // memory left.
    if (!self.Delete(key))
        return false;
    CASRunBudget::CreditMemory(KeyBytes(key));
    return true;
}

void DeleteAll(D& self)
{
    // The sum must be taken before the entries go, since the keys are what it is computed from.
    CASRunBudget::CreditMemory(AllKeyBytes(self));
    self.DeleteAll();
}

CScriptArray* GetKeys(const D& self)
{
    // The array's strings take copies of the keys.
    std::size_t bytes = 0;
    // Unlike KeyBytes this leaves out the entry's 96 bytes, because the strings of an array have
    // no tree node.
    for (D::CIterator it = self.begin(); it != self.end(); it++)
        bytes += CASScriptString::NewTextBytes(it.GetKey().size());
    // Checked before any string is copied; a refusal gives the script a null handle.
    if (!CASRunBudget::ChargeMemory(bytes))
        return nullptr;
    CASRunBudget::ChargeWork(bytes);
    return self.GetKeys();
}

V* Index(const S& key, D& self)
{
    // Indexing adds a missing key, so this counts as an insertion even when the script only reads.
    // A refusal returns null and adds nothing.
    return ChargeNewKey(self, key) ? self[key] : nullptr;
}

const V* ConstIndex(const S& key, const D& self)
{
    // The const form cannot add a key, so there is nothing to charge.
    return self[key];
}

void ValueConstruct(V* self)
{
    // The engine supplies the memory, and only the constructor runs here.
    new (self) V();
}

void ValueDestruct(V* self)
{
    // What the value holds must be released while an engine is at hand, because the destructor is
    // given none.
    if (asIScriptEngine* engine = ActiveEngine())
        self->FreeValue(engine);
    self->~V();
}

// Called by the garbage collector, which passes its engine. ActiveEngine would not do here, as a
// collection can run with no script active.
void ValueReleaseReferences(asIScriptEngine* engine, V* self)
{
    self->FreeValue(engine);
}

V& ValueAssignValue(const V& other, V& self)
{
    // The add-on's Set takes a reference that is not const, hence the cast. This function serves
    // both the value and the handle assignment from another dictionaryValue.
    if (asIScriptEngine* engine = ActiveEngine())
        self.Set(engine, const_cast<V&>(other));
    return self;
}

// The script's "?" parameter arrives as two arguments, the address of the value and its type id.
V& ValueAssign(void* value, int typeId, V& self)
{
    if (asIScriptEngine* engine = ActiveEngine())
        self.Set(engine, value, typeId);
    return self;
}

// A handle to what the reference shows: a handle as it is, an object of a reference type through a handle made
// to it.
V& ValueAssignHandle(void* value, int typeId, V& self)
{
    asIScriptEngine* engine = ActiveEngine();
    if (!engine)
        return self;
    asITypeInfo* type = engine->GetTypeInfoById(typeId);
    // Stored as it comes: a handle already, a primitive, for which there is no type info, or a
    // value type, which cannot have a handle.
    if ((typeId & asTYPEID_OBJHANDLE) || !type || !(type->GetFlags() & asOBJ_REF))
    {
        self.Set(engine, value, typeId);
        return self;
    }
    // Here value is the object's own address, while Set expects the address of a handle when the
    // type id says handle. The local variable supplies that extra level and only has to live for
    // the call.
    void* handle = value;
    self.Set(engine, &handle, typeId | asTYPEID_OBJHANDLE);
    return self;
}

V& ValueAssignDouble(double value, V& self)
{
    if (asIScriptEngine* engine = ActiveEngine())
        self.Set(engine, value);
    return self;
}

V& ValueAssignInt(asINT64 value, V& self)
{
    if (asIScriptEngine* engine = ActiveEngine())
        self.Set(engine, value);
    return self;
}

// Bound to both opCast and opConv; the type id of the script's target decides what Get writes.
void ValueCast(void* value, int typeId, V& self)
{
    if (asIScriptEngine* engine = ActiveEngine())
        self.Get(engine, value, typeId);
}

asINT64 ValueToInt(V& self)
{
    // Starts at 0, so that is the result when there is no engine or when Get writes nothing.
    // ValueToDouble works the same way.
    asINT64 value = 0;
    if (asIScriptEngine* engine = ActiveEngine())
        self.Get(engine, value);
    return value;
}

double ValueToDouble(V& self)
{
    double value = 0;
    if (asIScriptEngine* engine = ActiveEngine())
        self.Get(engine, value);
    return value;
}

} // namespace

void RegisterScriptDictionaryType(asIScriptEngine* engine)
{
    const char* value = "dictionaryValue";
    // asOBJ_ASHANDLE lets scripts use this value type with handle syntax, which is what the
    // opHndlAssign methods below serve. The type traits tell the engine how the C++ compiler
    // passes the class, which native calls depend on.
    engine->RegisterObjectType(value, sizeof(V), asOBJ_VALUE | asOBJ_ASHANDLE | asOBJ_GC | asGetTypeTraits<V>());
    engine->RegisterObjectBehaviour(value, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ValueConstruct),
                                    asCALL_CDECL_OBJLAST);
    engine->RegisterObjectBehaviour(value, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(ValueDestruct),
                                    asCALL_CDECL_OBJLAST);
    engine->RegisterObjectBehaviour(value, asBEHAVE_ENUMREFS, "void f(int&in)", asMETHOD(V, EnumReferences),
                                    asCALL_THISCALL);
    engine->RegisterObjectBehaviour(value, asBEHAVE_RELEASEREFS, "void f(int&in)",
                                    asFUNCTION(ValueReleaseReferences), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(value, "dictionaryValue &opAssign(const dictionaryValue &in)",
                                 asFUNCTION(ValueAssignValue), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(value, "dictionaryValue &opHndlAssign(const ?&in)", asFUNCTION(ValueAssignHandle),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(value, "dictionaryValue &opHndlAssign(const dictionaryValue &in)",
                                 asFUNCTION(ValueAssignValue), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(value, "dictionaryValue &opAssign(const ?&in)", asFUNCTION(ValueAssign),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(value, "dictionaryValue &opAssign(double)", asFUNCTION(ValueAssignDouble),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(value, "dictionaryValue &opAssign(int64)", asFUNCTION(ValueAssignInt),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(value, "void opCast(?&out)", asFUNCTION(ValueCast), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(value, "void opConv(?&out)", asFUNCTION(ValueCast), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(value, "int64 opConv()", asFUNCTION(ValueToInt), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(value, "double opConv()", asFUNCTION(ValueToDouble), asCALL_CDECL_OBJLAST);

    const char* type = "dictionary";
    engine->RegisterObjectType(type, sizeof(D), asOBJ_REF | asOBJ_GC);
    engine->RegisterObjectBehaviour(type, asBEHAVE_FACTORY, "dictionary@ f()", asFUNCTION(Factory),
                                    asCALL_GENERIC);
    // The pattern describes pairs of a string key and a value of any type, as in {{"a", 1}, {"b",
    // 2.5}}.
    engine->RegisterObjectBehaviour(type, asBEHAVE_LIST_FACTORY, "dictionary @f(int &in) {repeat {string, ?}}",
                                    asFUNCTION(ListFactory), asCALL_GENERIC);
    engine->RegisterObjectBehaviour(type, asBEHAVE_ADDREF, "void f()", asMETHOD(D, AddRef), asCALL_THISCALL);
    engine->RegisterObjectBehaviour(type, asBEHAVE_RELEASE, "void f()", asMETHOD(D, Release), asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "dictionary &opAssign(const dictionary &in)", asFUNCTION(Assign),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(type, "void set(const string &in, const ?&in)", asFUNCTION(Set),
                                 asCALL_CDECL_OBJLAST);
    // The get overloads are bound to the class directly, since reading adds no key. asMETHODPR
    // picks the overload by its full signature.
    engine->RegisterObjectMethod(type, "bool get(const string &in, ?&out) const",
                                 asMETHODPR(D, Get, (const S&, void*, int) const, bool), asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "void set(const string &in, const int64&in)", asFUNCTION(SetInt),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(type, "bool get(const string &in, int64&out) const",
                                 asMETHODPR(D, Get, (const S&, asINT64&) const, bool), asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "void set(const string &in, const double&in)", asFUNCTION(SetDouble),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(type, "bool get(const string &in, double&out) const",
                                 asMETHODPR(D, Get, (const S&, double&) const, bool), asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "bool exists(const string &in) const", asMETHOD(D, Exists),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "bool isEmpty() const", asMETHOD(D, IsEmpty), asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "uint getSize() const", asMETHOD(D, GetSize), asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "bool delete(const string &in)", asFUNCTION(Delete), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(type, "void deleteAll()", asFUNCTION(DeleteAll), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(type, "array<string> @getKeys() const", asFUNCTION(GetKeys),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(type, "dictionaryValue &opIndex(const string &in)", asFUNCTION(Index),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(type, "const dictionaryValue &opIndex(const string &in) const",
                                 asFUNCTION(ConstIndex), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectBehaviour(type, asBEHAVE_GETREFCOUNT, "int f()", asMETHOD(D, GetRefCount),
                                    asCALL_THISCALL);
    engine->RegisterObjectBehaviour(type, asBEHAVE_SETGCFLAG, "void f()", asMETHOD(D, SetGCFlag), asCALL_THISCALL);
    engine->RegisterObjectBehaviour(type, asBEHAVE_GETGCFLAG, "bool f()", asMETHOD(D, GetGCFlag), asCALL_THISCALL);
    engine->RegisterObjectBehaviour(type, asBEHAVE_ENUMREFS, "void f(int&in)", asMETHOD(D, EnumReferences),
                                    asCALL_THISCALL);
    engine->RegisterObjectBehaviour(type, asBEHAVE_RELEASEREFS, "void f(int&in)",
                                    asMETHOD(D, ReleaseAllReferences), asCALL_THISCALL);

    // A cache already in the slot is kept, so it is not replaced and leaked. The lookups must stay
    // after the registrations above, because a type that is not registered yet would be stored as
    // null.
    if (!engine->GetUserData(kDictionaryCacheUserData))
    {
        engine->SetUserData(new SDictionaryTypes{engine->GetTypeInfoByName(type),
                                                 engine->GetTypeInfoByDecl("array<string>"),
                                                 engine->GetTypeInfoByDecl("string")},
                            kDictionaryCacheUserData);
        // Ties the struct's life to the engine: the callback deletes it when the engine is
        // destroyed.
        engine->SetEngineUserDataCleanupCallback(&DeleteDictionaryTypes, kDictionaryCacheUserData);
    }
}

} // namespace AngelScriptEngine
} // namespace Zolva

ZOLVA_SCRIPT_VALUE_FUNCTIONS_END
