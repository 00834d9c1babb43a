#pragma once

// Building, registering and looking up the classes that the GUI toolkit creates at run time in the object
// runtime, and the checked casts of native objects. Classes are built on the GUI thread; lookups and casts may
// run on any thread.

#include <Foundation/NSGeometry.h>
#include <Foundation/NSObject.h>

#include <functional>

namespace Zolva {
namespace GUI {
namespace Private {

// The prefix of every class name of this image: the load address of the module that holds the address,
// printed with "%p_". MakeClassName uses the prefix of the module holding the toolkit's code, built once.
const char* GetImagePrefix();
char* MakeImagePrefix(const void* addressInImage);

// The image prefix followed by the base name, in new characters the caller frees with delete[]; none for no
// name.
char* MakeClassName(const char* baseName);

// A new class pair named `name` under the named superclass (NSObject's class when none is named); none for no
// name or an unknown superclass.
Class AllocateClass(const char* name, const char* superclassName);
// Registers the class pair with the runtime and records it in the image's class registry; false for none.
bool RegisterClass(Class cls);
// Disposes the class of that name recorded in the registry and forgets it (nothing calls this before the image
// unloads).
void UnregisterClass(const char* name);
void DisposeClass(Class cls);
Class GetClass(const char* name);
// The selector of the name (registered on first use).
SEL GetSelector(const char* name);
const char* GetClassName(Class cls);
bool ClassExists(const char* name);
// A new instance of the named class (no extra bytes); none when the class does not exist.
id CreateInstance(const char* className);
// Switches the object's class; answers the previous class (none for no object).
Class SetClass(id object, Class cls);

// The object when it is of the class or a subclass, else none (also for none).
id CastToClass(id object, Class cls);
id AsNSView(id object);
id AsNSWindow(id object);
id AsNSCursor(id object);
id AsNSEvent(id object);
id AsNSFont(id object);
id AsNSThread(id object);

// The run-time class of this image for the base name: named MakeClassName(base name), followed by "_" and the
// superclass's name when made per superclass. A class of that name is reused; otherwise it is allocated under
// the superclass (NSObject's class for none), `build` adds its methods and instance variables, and it is
// registered. None when the superclass does not exist.
Class ObtainClass(const char* baseName, const char* superclassName, bool perSuperclass,
                  const std::function<void(Class)>& build);

// The run-time class of this image for the base name over the base class (named MakeClassName(base name), "_"
// and the base class's name): an existing class of that name, else the one `create` builds for the name, which
// is then registered. None when there is no base class or `create` fails.
Class ObtainNativeClass(const char* baseName, Class baseClass,
                        const std::function<Class(Class baseClass, const char* name)>& create);
// The superclass of the object's class: the native default of a view or window of a run-time class.
Class GetSuperclassOf(id object);
// The object's class; none without an object.
Class GetClassOf(id object);

// Adds a method with the type encoding of its signature.
bool AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, id));
bool AddMethod(Class cls, SEL selector, BOOL (*implementation)(id, SEL));
bool AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL));
bool AddMethod(Class cls, SEL selector, BOOL (*implementation)(id, SEL, id));
bool AddMethod(Class cls, SEL selector, id (*implementation)(id, SEL));
bool AddMethod(Class cls, SEL selector, id (*implementation)(id, SEL, NSPoint));
bool AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, NSRect));
bool AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, BOOL));
bool AddMethod(Class cls, SEL selector, void (*implementation)(id, SEL, char));
// Whether the superclass of the object's class implements the message.
bool SuperclassResponds(id object, SEL selector);
// A new instance of the class (retain count 1); none without a class.
id CreateInstanceOf(Class cls);
// The superclass's implementation of a message for the object: BOOL or nothing as result, none or one object as
// argument.
BOOL CallSuperclassBool(id object, SEL selector);
void CallSuperclass(id object, SEL selector);
void CallSuperclass(id object, SEL selector, id argument);
// A new class under the superclass with the name, not registered yet; none when the name is taken.
Class AllocateSubclass(Class superclass, const char* name);
// Keeps the object alive, and gives it back.
void RetainObject(id object);
void ReleaseObject(id object);

// Adds a pointer-sized instance variable holding a pointer of the given type encoding.
bool AddPointerIvar(Class cls, const char* name, const char* typeEncoding);
// The pointer held in the named instance variable of the object; none when the object's class has no such
// variable.
void* GetPointerIvar(id object, const char* name);
// Stores the pointer; false when the object's class has no such variable.
bool SetPointerIvar(id object, const char* name, const void* value);

} // namespace Private
} // namespace GUI
} // namespace Zolva
