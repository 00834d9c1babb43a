/*
 * Puts a layer of plain functions between scripts and the add-on's CScriptArray, so that the cost
 * of a call is judged before the add-on carries it out. A wrapper first asks AcceptNewElements
 * whether the objects to be made fit, then AcceptWork whether the work fits the time left, and
 * then forwards to the class. A refused call leaves the array as it was, and a refused factory
 * returns null. Calls such as opIndex and length are bound to the class directly.
 * RegisterScriptArrayType ties the functions to their script declarations; each declaration must
 * match its wrapper's parameters, with the array itself as the last one.
 */
#include "Zolva/Scripting/AngelScriptEngine/ScriptArrayRegistration.h"

#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Zolva {
namespace AngelScriptEngine {

using namespace AngelScript;

namespace {

typedef CScriptArray A;

// The types' cache the add-on's arrays keep in their type's user data (slot 1000); the add-on's registration
// would have it freed with the type.
const asPWORD kArrayCacheUserData = 1000;

// What one element of an object type weighs in a run's memory at least, as the engine's objects do.
const std::size_t kObjectElementBytes = 256;
// What one step over an element of an object type weighs in work: it calls the type's comparison, which may be
// a script function.
const std::size_t kObjectStepBytes = 512;
// The work every build goes through in a millisecond at least (bytes of elements, or steps weighed as above).
const std::size_t kWorkBytesPerMillisecond = 200000;

// Tells elements held by value, which the array itself must construct, from handles: a new handle
// element starts as null and builds no object.
bool HasObjectElements(int typeId)
{
    return (typeId & asTYPEID_MASK_OBJECT) && !(typeId & asTYPEID_OBJHANDLE);
}

// SetException only marks the script call as failed and returns here, so each caller must still
// leave without touching the array.
void Raise(const std::string& text)
{
    // With no script running on this thread there is no context to mark and the text is dropped;
    // the caller's refusal stands all the same.
    if (asIScriptContext* context = asGetActiveContext())
        context->SetException(text.c_str());
}

// True when count new elements of the array's type may be made: elements of an object type must fit in the run's
// memory and in what the scripts may hold.
bool AcceptNewElements(asITypeInfo* type, std::size_t count)
{
    // Numbers and handles pass without a question, since they build no objects.
    if (count == 0 || !type || !HasObjectElements(type->GetSubTypeId()))
        return true;
    // For example, 1,000 new elements are asked for as 1,000 objects of 256 bytes, 256,000 bytes
    // in all.
    return CASRunBudget::AcceptObjects(count, kObjectElementBytes);
}

// The work of one step over each of count elements.
std::size_t StepBytes(const A& array)
{
    // The mask covers handles too, so a handle weighs the same 512 bytes per step as an object,
    // although HasObjectElements leaves handles out.
    const int typeId = array.GetElementTypeId();
    if (typeId & asTYPEID_MASK_OBJECT)
        return kObjectStepBytes;
    // For primitives the weight is the size in bytes: 4 for an int, 8 for a double. The floor of 1
    // keeps a step from weighing nothing.
    asIScriptEngine* engine = array.GetArrayObjectType()->GetEngine();
    return std::max(1, engine->GetSizeOfPrimitiveType(typeId));
}

// The caller chooses count, which need not be the array's own size. One step over 1,000,000 ints
// is 4,000,000 bytes, or 20 ms at the assumed rate.
std::size_t LinearWork(const A& array, std::size_t count)
{
    return count * StepBytes(array);
}

// True when work of that many bytes may start in what is left of the run's time; otherwise raises "<call>: the
// array is too long to <what> in the time left". Counted toward the clock either way.
bool AcceptWork(std::size_t work, const char* call, const char* what)
{
    // A negative value switches the limit off. The division rounds down, so work under 200,000
    // bytes counts as 0 ms and starts even when 0 ms are left. Sorting 10,000 ints is 49,995,000
    // steps of 4 bytes, 199,980,000 bytes, which gives 999: accepted with 999 ms left, refused
    // with 998.
    const long long left = CASRunBudget::GetMillisecondsLeft();
    if (left >= 0 && work / kWorkBytesPerMillisecond > static_cast<std::size_t>(left))
    {
        Raise(std::string(call) + ": the array is too long to " + what + " in the time left");
        return false;
    }
    // Charged before the caller's operation runs, so the clock already includes it when the
    // operation starts.
    CASRunBudget::ChargeWork(work);
    return true;
}

// The add-on's class checks ranges in 32-bit and signed arithmetic, and goes past the array's end for a start and
// count that wrap: ranges are checked here in full. A range of fewer than two elements sorts nothing.
bool SortRangeWithin(const A& array, asUINT startAt, asUINT count)
{
    // Tested before the bounds, so a range of one element past the end is skipped silently instead
    // of raising an exception.
    if (count < 2)
        return false;
    // The sum is made in 64 bits: a start of 4294967295 and a count of 2 give 4294967297, where 32
    // bits would wrap to 1 and pass.
    if (std::uint64_t(startAt) + count > array.GetSize())
    {
        Raise("Index out of bounds");
        return false;
    }
    return true;
}

// The add-on's class sorts by insertion: up to n (n - 1) / 2 steps for n elements.
std::size_t SortWork(const A& array, asUINT startAt, asUINT count)
{
    // The count is clipped to the elements that exist from startAt on, and a start at or past the
    // end gives n = 0 and no work. With 5 ints, a start of 2 and a huge count, n is 3, which makes
    // 3 steps, or 12 bytes.
    const asUINT size = array.GetSize();
    const std::size_t n = startAt < size ? std::min<std::size_t>(count, size - startAt) : 0;
    return n * (n > 0 ? n - 1 : 0) / 2 * StepBytes(array);
}

// Asked by the engine when a script first uses array<T> with a given T. Returning false rejects
// that T; setting dontGarbageCollect spares the collector from tracking arrays that cannot be part
// of a reference cycle.
bool TemplateCallback(asITypeInfo* type, bool& dontGarbageCollect)
{
    const int typeId = type->GetSubTypeId();
    if (typeId == asTYPEID_VOID)
        return false;
    asIScriptEngine* engine = type->GetEngine();
    // Primitives and enums hold no references, so their arrays never need the collector.
    if (!(typeId & asTYPEID_MASK_OBJECT))
    {
        dontGarbageCollect = true;
        return true;
    }
    asITypeInfo* subType = engine->GetTypeInfoById(typeId);
    const asDWORD flags = subType ? subType->GetFlags() : 0;
    if (!(typeId & asTYPEID_OBJHANDLE))
    {
        // Stays true for plain-data value types, which can be made without a constructor; the two
        // branches below reset it and search.
        bool found = true;
        if ((flags & asOBJ_VALUE) && !(flags & asOBJ_POD))
        {
            found = false;
            // Growing an array constructs elements with no arguments, so such a type needs a
            // constructor without parameters. The loop stops at the first one found.
            for (asUINT i = 0; i < subType->GetBehaviourCount() && !found; ++i)
            {
                asEBehaviours behaviour;
                asIScriptFunction* function = subType->GetBehaviourByIndex(i, &behaviour);
                found = behaviour == asBEHAVE_CONSTRUCT && function && function->GetParamCount() == 0;
            }
            if (!found)
                engine->WriteMessage("array", 0, 0, asMSGTYPE_ERROR, "The subtype has no default constructor");
        }
        else if (flags & asOBJ_REF)
        {
            found = false;
            // When the engine forbids value assignment for reference types, the factories are not
            // even searched and the subtype is rejected, because elements held by value could not
            // be assigned.
            if (!engine->GetEngineProperty(asEP_DISALLOW_VALUE_ASSIGN_FOR_REF_TYPE))
                for (asUINT i = 0; i < subType->GetFactoryCount() && !found; ++i)
                {
                    asIScriptFunction* function = subType->GetFactoryByIndex(i);
                    found = function && function->GetParamCount() == 0;
                }
            if (!found)
                engine->WriteMessage("array", 0, 0, asMSGTYPE_ERROR, "The subtype has no default factory");
        }
        if (!found)
            return false;
        // An array of objects can be part of a cycle only through its elements, so it is collected
        // exactly when their type is.
        dontGarbageCollect = !(flags & asOBJ_GC);
        return true;
    }
    // A handle: to an object that can refer back to the array only when its type is collected, or a script type
    // that another may derive from, or a function (a delegate holds its object).
    if (!(flags & asOBJ_GC) && !(flags & asOBJ_FUNCDEF) &&
        (!(flags & asOBJ_SCRIPT_OBJECT) || (flags & asOBJ_NOINHERIT)))
        dontGarbageCollect = true;
    // For the remaining handles dontGarbageCollect keeps the value the engine passed in.
    return true;
}

// The new array is empty, so there is nothing to ask the budget.
A* Create(asITypeInfo* type)
{
    return A::Create(type);
}

A* CreateWithLength(asITypeInfo* type, asUINT length)
{
    // The question comes before Create, so a refused length allocates nothing.
    return AcceptNewElements(type, length) ? A::Create(type, length) : nullptr;
}

A* CreateWithValue(asITypeInfo* type, asUINT length, void* value)
{
    return AcceptNewElements(type, length) ? A::Create(type, length, value) : nullptr;
}

A* CreateFromList(asITypeInfo* type, void* list)
{
    // The buffer of an initialisation list declared as "repeat T" starts with the number of
    // values, so the length is known before the array is made.
    const asUINT length = list ? *static_cast<asUINT*>(list) : 0;
    return AcceptNewElements(type, length) ? A::Create(type, list) : nullptr;
}

A& Assign(const A& other, A* self)
{
    // Self-assignment skips both checks and the copy. Otherwise the budget is asked for the full
    // length of other, not just for the growth, and a refusal for memory charges no work.
    if (&other != self && AcceptNewElements(self->GetArrayObjectType(), other.GetSize()) &&
        AcceptWork(LinearWork(other, other.GetSize()), "opAssign", "copy"))
        *self = other;
    // The script's opAssign returns a reference, so the array is returned after a refusal as well.
    return *self;
}

void Resize(asUINT length, A* self)
{
    // Only growth makes objects: going from 10 to 25 elements asks for 15, while shrinking is
    // never refused. The size test also keeps the unsigned subtraction from wrapping.
    if (length > self->GetSize() && !AcceptNewElements(self->GetArrayObjectType(), length - self->GetSize()))
        return;
    self->Resize(length);
}

void InsertValueAt(asUINT index, void* value, A* self)
{
    // The whole array is counted whatever the index, which is the upper bound of what must move.
    // The index itself is passed on as given.
    if (AcceptNewElements(self->GetArrayObjectType(), 1) && AcceptWork(LinearWork(*self, self->GetSize()), "insertAt", "move"))
        self->InsertAt(index, value);
}

void InsertArrayAt(asUINT index, const A& other, A* self)
{
    // Counts the elements that may move plus those copied in: 1,000 put into 5,000 weigh 6,000
    // steps. The first size is widened before the addition so that, with a 64-bit size_t, the sum
    // of two 32-bit sizes cannot wrap.
    if (AcceptNewElements(self->GetArrayObjectType(), other.GetSize()) &&
        AcceptWork(LinearWork(*self, std::size_t(self->GetSize()) + other.GetSize()), "insertAt", "copy"))
        self->InsertAt(index, other);
}

void InsertLast(void* value, A* self)
{
    // Nothing has to be shifted for an append, so only the new object is checked and no work is
    // counted.
    if (AcceptNewElements(self->GetArrayObjectType(), 1))
        self->InsertLast(value);
}

void RemoveAt(asUINT index, A* self)
{
    // Removing shifts the elements behind the index; as for insertion, the whole size is taken as
    // the bound.
    if (AcceptWork(LinearWork(*self, self->GetSize()), "removeAt", "move"))
        self->RemoveAt(index);
}

void RemoveRange(asUINT start, asUINT count, A* self)
{
    // An empty removal returns before the start is looked at, so it raises nothing even for a
    // start past the end.
    if (count == 0)
        return;
    if (start > self->GetSize())
        return Raise("Index out of bounds");
    // With start no greater than the size, the subtraction cannot wrap, and a count that is too
    // large is cut to the end: size 10, start 7 and count 100 remove 3 elements. A start equal to
    // the size removes none.
    if (AcceptWork(LinearWork(*self, self->GetSize()), "removeRange", "move"))
        self->RemoveRange(start, std::min(count, self->GetSize() - start));
}

void SortAsc(A* self)
{
    if (AcceptWork(SortWork(*self, 0, self->GetSize()), "sortAsc", "sort"))
        self->SortAsc();
}

void SortAscRange(asUINT startAt, asUINT count, A* self)
{
    // The order matters: a bad range is turned away before any work is computed or charged for it.
    if (SortRangeWithin(*self, startAt, count) && AcceptWork(SortWork(*self, startAt, count), "sortAsc", "sort"))
        self->SortAsc(startAt, count);
}

void SortDesc(A* self)
{
    if (AcceptWork(SortWork(*self, 0, self->GetSize()), "sortDesc", "sort"))
        self->SortDesc();
}

void SortDescRange(asUINT startAt, asUINT count, A* self)
{
    if (SortRangeWithin(*self, startAt, count) && AcceptWork(SortWork(*self, startAt, count), "sortDesc", "sort"))
        self->SortDesc(startAt, count);
}

void SortWith(asIScriptFunction* less, asUINT startAt, asUINT count, A* self)
{
    // A count past the end sorts up to the end.
    if (startAt >= self->GetSize())
        return;
    // The script's default count is uint(-1), meaning up to the end, so it is clipped rather than
    // rejected: size 10 and start 4 sort 6 elements. Unlike in SortAscRange, a start past the end
    // is silently ignored.
    count = std::min(count, self->GetSize() - startAt);
    if (AcceptWork(SortWork(*self, startAt, count), "sort", "sort"))
        self->Sort(less, startAt, count);
}

void Reverse(A* self)
{
    if (AcceptWork(LinearWork(*self, self->GetSize()), "reverse", "reverse"))
        self->Reverse();
}

int Find(void* value, const A* self)
{
    // A refused search returns -1, the same value as not found; the raised exception is what tells
    // them apart.
    return AcceptWork(LinearWork(*self, self->GetSize()), "find", "search") ? self->Find(value) : -1;
}

int FindFrom(asUINT startAt, void* value, const A* self)
{
    // Charges for the whole array, not just for the part from startAt on, so the count is an upper
    // bound.
    return AcceptWork(LinearWork(*self, self->GetSize()), "find", "search") ? self->Find(startAt, value) : -1;
}

int FindByRef(void* value, const A* self)
{
    // One byte per element instead of StepBytes: this search compares addresses and does not call
    // the type's comparison.
    return AcceptWork(self->GetSize(), "findByRef", "search") ? self->FindByRef(value) : -1;
}

int FindByRefFrom(asUINT startAt, void* value, const A* self)
{
    return AcceptWork(self->GetSize(), "findByRef", "search") ? self->FindByRef(startAt, value) : -1;
}

bool Equals(const A& other, const A* self)
{
    // No more elements than the shorter array holds can be compared in pairs. A refusal gives
    // false along with the exception.
    return AcceptWork(LinearWork(*self, std::min(self->GetSize(), other.GetSize())), "opEquals", "compare") &&
           *self == other;
}

void CleanupArrayCache(asITypeInfo* type)
{
    // The slot is null when no cache was stored for this type. The block goes back through the
    // budget's own free function, which has to match the way it was allocated.
    if (void* cache = type->GetUserData(kArrayCacheUserData))
        CASRunBudget::FreeScriptArrayMemory(cache);
}

} // namespace

// The order of the calls counts: the type comes before everything that names it, and the funcdef
// "less" before the sort method that takes it.
void RegisterScriptArrayType(asIScriptEngine* engine)
{
    // Set for the slot rather than for one type, so it serves each instance of the template when
    // that instance is destroyed.
    engine->SetTypeInfoUserDataCleanupCallback(CleanupArrayCache, kArrayCacheUserData);
    const char* t = "array<T>";
    engine->RegisterObjectType("array<class T>", 0, asOBJ_REF | asOBJ_GC | asOBJ_TEMPLATE);
    engine->RegisterObjectBehaviour(t, asBEHAVE_TEMPLATE_CALLBACK, "bool f(int&in, bool&out)",
                                    asFUNCTION(TemplateCallback), asCALL_CDECL);
    // The hidden int&in of each factory carries the type of the array instance and arrives as the
    // wrapper's asITypeInfo pointer.
    engine->RegisterObjectBehaviour(t, asBEHAVE_FACTORY, "array<T>@ f(int&in)", asFUNCTION(Create), asCALL_CDECL);
    // "explicit" keeps a plain number from being converted to an array of that length without the
    // script asking for it.
    engine->RegisterObjectBehaviour(t, asBEHAVE_FACTORY, "array<T>@ f(int&in, uint length) explicit",
                                    asFUNCTION(CreateWithLength), asCALL_CDECL);
    engine->RegisterObjectBehaviour(t, asBEHAVE_FACTORY, "array<T>@ f(int&in, uint length, const T &in value)",
                                    asFUNCTION(CreateWithValue), asCALL_CDECL);
    engine->RegisterObjectBehaviour(t, asBEHAVE_LIST_FACTORY, "array<T>@ f(int&in type, int&in list) {repeat T}",
                                    asFUNCTION(CreateFromList), asCALL_CDECL);
    engine->RegisterObjectBehaviour(t, asBEHAVE_ADDREF, "void f()", asMETHOD(A, AddRef), asCALL_THISCALL);
    engine->RegisterObjectBehaviour(t, asBEHAVE_RELEASE, "void f()", asMETHOD(A, Release), asCALL_THISCALL);
    engine->RegisterObjectMethod(t, "T &opIndex(uint index)", asMETHODPR(A, At, (asUINT), void*), asCALL_THISCALL);
    engine->RegisterObjectMethod(t, "const T &opIndex(uint index) const", asMETHODPR(A, At, (asUINT) const, const void*),
                                 asCALL_THISCALL);
    // With asCALL_CDECL_OBJLAST the engine passes the object after the script's arguments, which
    // is why self is the last parameter of the wrappers.
    engine->RegisterObjectMethod(t, "array<T> &opAssign(const array<T>&in)", asFUNCTION(Assign),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "void insertAt(uint index, const T&in value)", asFUNCTION(InsertValueAt),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "void insertAt(uint index, const array<T>& arr)", asFUNCTION(InsertArrayAt),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "void insertLast(const T&in value)", asFUNCTION(InsertLast), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "void removeAt(uint index)", asFUNCTION(RemoveAt), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "void removeLast()", asMETHOD(A, RemoveLast), asCALL_THISCALL);
    engine->RegisterObjectMethod(t, "void removeRange(uint start, uint count)", asFUNCTION(RemoveRange),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "uint length() const", asMETHOD(A, GetSize), asCALL_THISCALL);
    engine->RegisterObjectMethod(t, "void reserve(uint length)", asMETHOD(A, Reserve), asCALL_THISCALL);
    engine->RegisterObjectMethod(t, "void resize(uint length)", asFUNCTION(Resize), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "void sortAsc()", asFUNCTION(SortAsc), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "void sortAsc(uint startAt, uint count)", asFUNCTION(SortAscRange),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "void sortDesc()", asFUNCTION(SortDesc), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "void sortDesc(uint startAt, uint count)", asFUNCTION(SortDescRange),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "void reverse()", asFUNCTION(Reverse), asCALL_CDECL_OBJLAST);
    // "if_handle_then_const" makes the parameter a handle to a const object when T is a handle, so
    // that read-only handles can be searched for too.
    engine->RegisterObjectMethod(t, "int find(const T&in if_handle_then_const value) const", asFUNCTION(Find),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "int find(uint startAt, const T&in if_handle_then_const value) const",
                                 asFUNCTION(FindFrom), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "int findByRef(const T&in if_handle_then_const value) const",
                                 asFUNCTION(FindByRef), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "int findByRef(uint startAt, const T&in if_handle_then_const value) const",
                                 asFUNCTION(FindByRefFrom), asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "bool opEquals(const array<T>&in) const", asFUNCTION(Equals),
                                 asCALL_CDECL_OBJLAST);
    engine->RegisterObjectMethod(t, "bool isEmpty() const", asMETHOD(A, IsEmpty), asCALL_THISCALL);
    engine->RegisterFuncdef("bool array<T>::less(const T&in if_handle_then_const a, const T&in if_handle_then_const b)");
    engine->RegisterObjectMethod(t, "void sort(const less &in, uint startAt = 0, uint count = uint(-1))",
                                 asFUNCTION(SortWith), asCALL_CDECL_OBJLAST);
    // The five behaviours from here on are what asOBJ_GC requires: the collector uses them to
    // count references, mark the array, list what it holds and break cycles.
    engine->RegisterObjectBehaviour(t, asBEHAVE_GETREFCOUNT, "int f()", asMETHOD(A, GetRefCount), asCALL_THISCALL);
    engine->RegisterObjectBehaviour(t, asBEHAVE_SETGCFLAG, "void f()", asMETHOD(A, SetFlag), asCALL_THISCALL);
    engine->RegisterObjectBehaviour(t, asBEHAVE_GETGCFLAG, "bool f()", asMETHOD(A, GetFlag), asCALL_THISCALL);
    engine->RegisterObjectBehaviour(t, asBEHAVE_ENUMREFS, "void f(int&in)", asMETHOD(A, EnumReferences),
                                    asCALL_THISCALL);
    engine->RegisterObjectBehaviour(t, asBEHAVE_RELEASEREFS, "void f(int&in)", asMETHOD(A, ReleaseAllHandles),
                                    asCALL_THISCALL);
    engine->RegisterDefaultArrayType("array<T>");
}

} // namespace AngelScriptEngine
} // namespace Zolva
