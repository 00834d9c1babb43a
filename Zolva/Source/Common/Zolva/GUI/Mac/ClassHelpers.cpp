/*
 * Makes Objective-C classes at run time and gives plain C++ access to the runtime's naming,
 * lookup, method, instance-variable and superclass calls. A class request first composes a full
 * name from the image prefix, the base name and, if asked, the superclass's name. A class already
 * known by that name is reused; otherwise a callback builds one, which is then registered and
 * recorded. Instance variables have to be added inside that callback, because the runtime refuses
 * them once a class is registered.
 */
#include "Zolva/GUI/Mac/ClassHelpers.h"

#include "Zolva/GUI/Mac/CClassRegistry.h"
#include "Zolva/GUI/Mac/CocoaObjectCast.h"

#include <CocoaStandIn/MessageSend.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <dlfcn.h>

namespace Zolva {
namespace GUI {
namespace Private {

namespace {

template <class F>
bool Add(Class cls, SEL selector, F implementation, const char* types)
{
    // class_addMethod overrides an inherited method but answers false when the class itself
    // already has one for the selector.
    if (!cls || !selector || !implementation)
        return false;
    return class_addMethod(cls, selector, ObjCMethod(implementation), types);
}

} // namespace

// The runtime's class names are shared by the whole process, so the load address keeps two loaded
// modules with this code from clashing. A module at 0x10a4000 gets "0x10a4000_". The caller frees
// the text with delete[].
char* MakeImagePrefix(const void* addressInImage)
{
    Dl_info info = {};
    const void* base = dladdr(addressInImage, &info) ? info.dli_fbase : nullptr;
    // Ample room: a 64-bit address needs at most "0x", 16 digits, "_" and the terminator, 20
    // characters.
    char text[64];
    std::snprintf(text, sizeof(text), "%p_", base);
    char* prefix = new char[std::strlen(text) + 1];
    std::strcpy(prefix, text);
    return prefix;
}

const char* GetImagePrefix()
{
    // Built on the first call from this function's own address, and freed when the module's
    // statics are destroyed; callers must not free the text or keep it longer.
    static const struct SPrefix
    {
        char* m_Text;
        SPrefix() : m_Text(MakeImagePrefix(reinterpret_cast<const void*>(&GetImagePrefix))) {}
        ~SPrefix() { delete[] m_Text; }
    } s_Prefix;
    return s_Prefix.m_Text;
}

char* MakeClassName(const char* baseName)
{
    if (!baseName)
        return nullptr;
    const char* prefix = GetImagePrefix();
    char* name = new char[std::strlen(prefix) + std::strlen(baseName) + 1];
    std::strcpy(name, prefix);
    std::strcat(name, baseName);
    return name;
}

Class AllocateClass(const char* name, const char* superclassName)
{
    // Nil also comes back when the name is already taken, since objc_allocateClassPair refuses
    // duplicates.
    if (!name)
        return Nil;
    const Class superclass = objc_getClass(superclassName ? superclassName : "NSObject");
    if (!superclass)
        return Nil;
    return objc_allocateClassPair(superclass, name, 0);
}

bool RegisterClass(Class cls)
{
    if (!cls)
        return false;
    // From here on the class can be found by name and instantiated, and its instance layout is
    // fixed.
    objc_registerClassPair(cls);
    CClassRegistry::GetInstance().Record(cls);
    return true;
}

void UnregisterClass(const char* name)
{
    CClassRegistry::GetInstance().Dispose(name);
}

void DisposeClass(Class cls)
{
    // The runtime requires that no instances or subclasses of the class remain.
    objc_disposeClassPair(cls);
}

Class GetClass(const char* name)
{
    return name ? objc_getClass(name) : Nil;
}

SEL GetSelector(const char* name)
{
    return sel_registerName(name);
}

const char* GetClassName(Class cls)
{
    return class_getName(cls);
}

bool ClassExists(const char* name)
{
    return GetClass(name) != Nil;
}

id CreateInstance(const char* className)
{
    const Class cls = GetClass(className);
    // Only allocates zeroed memory; init is not sent, unlike in CreateInstanceOf.
    return cls ? class_createInstance(cls, 0) : nil;
}

Class SetClass(id object, Class cls)
{
    // The object's memory is not resized, so the new class must not need more instance storage
    // than the object was allocated with.
    return object ? object_setClass(object, cls) : Nil;
}

namespace {

// MakeClassName(base name), with "_" and the superclass's name when made per superclass; empty for no name.
std::string FullClassName(const char* baseName, const char* superclassName, bool perSuperclass)
{
    char* base = MakeClassName(baseName);
    if (!base)
        return std::string();
    std::string name(base);
    delete[] base;
    // Base name "Panel" over "NSView" in a module at 0x10a4000 gives "0x10a4000_Panel_NSView".
    if (perSuperclass)
        name.append("_").append(superclassName ? superclassName : "NSObject");
    return name;
}

// The class of that name, else the one `create` makes, registered.
Class FindOrCreate(const std::string& name, const std::function<Class(const char*)>& create)
{
    if (name.empty())
        return Nil;
    // Only the name is compared: when it is found, `create` does not run, whatever it would have
    // built.
    if (const Class existing = GetClass(name.c_str()))
        return existing;
    const Class cls = create(name.c_str());
    if (cls)
        RegisterClass(cls);
    return cls;
}

} // namespace

// Without perSuperclass the name leaves out the superclass, so a later request with another
// superclass gets the class made first. `build` runs between allocation and registration, the only
// time it can add instance variables.
Class ObtainClass(const char* baseName, const char* superclassName, bool perSuperclass,
                  const std::function<void(Class)>& build)
{
    return FindOrCreate(FullClassName(baseName, superclassName, perSuperclass), [&](const char* name) {
        const Class cls = AllocateClass(name, superclassName);
        if (cls && build)
            build(cls);
        return cls;
    });
}

Class ObtainNativeClass(const char* baseName, Class baseClass,
                        const std::function<Class(Class baseClass, const char* name)>& create)
{
    // Checked before the name is composed, because the base class's name becomes part of it.
    if (!baseClass)
        return Nil;
    return FindOrCreate(FullClassName(baseName, class_getName(baseClass), true),
                        [&](const char* name) { return create(baseClass, name); });
}

Class GetSuperclassOf(id object)
{
    // Goes up exactly one level from the object's current class, so after SetClass the answer
    // follows the new class.
    return object ? class_getSuperclass(object_getClass(object)) : Nil;
}

Class GetClassOf(id object)
{
    return object ? object_getClass(object) : Nil;
}

id CastToClass(id object, Class cls)
{
    return CocoaObjectCast(object, cls);
}

id AsNSView(id object)
{
    // The class is looked up by name at each call; if AppKit is not loaded the lookup gives Nil
    // and the cast answers nil. The casts below work the same way.
    return CastToClass(object, objc_getClass("NSView"));
}

id AsNSWindow(id object)
{
    return CastToClass(object, objc_getClass("NSWindow"));
}

id AsNSCursor(id object)
{
    return CastToClass(object, objc_getClass("NSCursor"));
}

id AsNSEvent(id object)
{
    return CastToClass(object, objc_getClass("NSEvent"));
}

id AsNSFont(id object)
{
    return CastToClass(object, objc_getClass("NSFont"));
}

id AsNSThread(id object)
{
    return CastToClass(object, objc_getClass("NSThread"));
}

bool AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, id))
{
    // An encoding lists the result, then the receiver (@) and selector (:), then the arguments:
    // here void, object, selector, object. The overload is chosen by the implementation's
    // signature, which keeps function and encoding in step.
    return Add(cls, selector, implementation, "v@:@");
}

bool AddMethod(Class cls, SEL selector, BOOL (*implementation)(id, SEL))
{
    return Add(cls, selector, implementation, "C@:");
}

bool AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL))
{
    return Add(cls, selector, implementation, "v@:");
}

bool AddMethod(Class cls, SEL selector, BOOL (*implementation)(id, SEL, id))
{
    return Add(cls, selector, implementation, "C@:@");
}

bool AddMethod(Class cls, SEL selector, id (*implementation)(id, SEL))
{
    return Add(cls, selector, implementation, "@@:");
}

bool AddMethod(Class cls, SEL selector, id (*implementation)(id, SEL, NSPoint))
{
    // Adjacent literals join, so the point's encoding follows "@@:" as the one argument.
    return Add(cls, selector, implementation, "@@:" COCOA_STANDIN_POINT_ENCODING);
}

bool AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, NSRect))
{
    return Add(cls, selector, implementation, "v@:" COCOA_STANDIN_RECT_ENCODING);
}

bool AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, BOOL))
{
    return Add(cls, selector, implementation, "v@:C");
}

bool AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, char))
{
    return Add(cls, selector, implementation, "v@:c");
}

bool SuperclassResponds(id object, SEL selector)
{
    // A nil object gives a Nil class, which responds to nothing, so the answer is false.
    return class_respondsToSelector(GetSuperclassOf(object), selector);
}

id CreateInstanceOf(Class cls)
{
    // The result of init is returned, not that of alloc, because init may answer a different
    // object. The caller owns the reference.
    return cls ? ObjCSend(ObjCSend(cls, "alloc"), "init") : nil;
}

BOOL CallSuperclassBool(id object, SEL selector)
{
    // Nothing here checks that the superclass implements the message; SuperclassResponds can tell
    // beforehand. The same holds for both CallSuperclass overloads.
    return ObjCSendSuper<BOOL>(object, class_getSuperclass(object_getClass(object)), selector);
}

void CallSuperclass(id object, SEL selector)
{
    ObjCSendSuper<void>(object, GetSuperclassOf(object), selector);
}

void CallSuperclass(id object, SEL selector, id argument)
{
    ObjCSendSuper<void, id>(object, GetSuperclassOf(object), selector, argument);
}

Class AllocateSubclass(Class superclass, const char* name)
{
    // Takes the superclass as given, where Nil would make a new root class. The caller adds
    // members and then registers the class.
    return objc_allocateClassPair(superclass, name, 0);
}

void RetainObject(id object)
{
    ObjCSend(object, "retain");
}

void ReleaseObject(id object)
{
    ObjCSend<void>(object, "release");
}

bool AddPointerIvar(Class cls, const char* name, const char* typeEncoding)
{
    // The runtime wants the alignment as a power of two exponent: for 8-byte pointers the loop
    // stops at 3, since 1 << 3 is 8.
    unsigned char alignment = 0;
    while ((std::size_t(1) << alignment) < alignof(void*))
        ++alignment;
    return cls && name && class_addIvar(cls, name, sizeof(void*), alignment, typeEncoding ? typeEncoding : "^v");
}

void* GetPointerIvar(id object, const char* name)
{
    if (!object || !name)
        return nullptr;
    // Also finds variables declared by superclasses, so this works on instances of classes derived
    // from the one given the variable.
    const Ivar ivar = class_getInstanceVariable(object_getClass(object), name);
    if (!ivar)
        return nullptr;
    void* value = nullptr;
    // The offset counts bytes from the start of the object. A null result can mean a stored null
    // as well as a missing variable.
    std::memcpy(&value, reinterpret_cast<char*>(object) + ivar_getOffset(ivar), sizeof(value));
    return value;
}

bool SetPointerIvar(id object, const char* name, const void* value)
{
    if (!object || !name)
        return false;
    const Ivar ivar = class_getInstanceVariable(object_getClass(object), name);
    if (!ivar)
        return false;
    // Copies only the pointer and retains nothing, so whoever stores it must keep the target alive
    // while it can be read.
    std::memcpy(reinterpret_cast<char*>(object) + ivar_getOffset(ivar), &value, sizeof(value));
    return true;
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
