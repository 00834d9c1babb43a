/*
 * Builds the NSPasteboard class at run time as a store of typed data held within the process. A
 * writer first declares types, which empties the pasteboard and raises the change count, and then
 * sets data for them; a reader asks for the types or for the data of one. State sits in a heap
 * SContents behind a pointer in the object, and its lock guards the methods that read or change
 * it. The class registers itself at load time, after the classes set up by RegisterClasses.
 */
#include "StandIn.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace CocoaStandIn {

namespace {

// The state of one pasteboard: the declared types in order, each with its data (nil until set). Every type
// and data object is retained by the pasteboard.
struct SContents
{
    std::mutex m_Lock;
    std::vector<id> m_Types;
    // Runs parallel to m_Types: entry i belongs to type i, so the two are extended and cleared
    // together.
    std::vector<id> m_Data;
    // Grows by one with each declaration; adding types or setting data leaves it alone. A reader
    // can compare it with an earlier value to notice new contents.
    NSInteger m_ChangeCount = 0;

    // Takes no lock itself: DeclareTypesOwner holds it already, and in Dealloc no other user is
    // left.
    void ReleaseAll()
    {
        for (id type : m_Types)
            ObjCSend<void>(type, "release");
        for (id data : m_Data)
            ObjCSend<void>(data, "release");
        m_Types.clear();
        m_Data.clear();
    }

    // The index of the type with the same text, or -1.
    long Find(const char* text) const
    {
        // Types match by their text, so two different string objects with the same characters name
        // the same entry.
        for (std::size_t i = 0; i < m_Types.size(); ++i)
            if (std::strcmp(ObjCSend<const char*>(m_Types[i], "UTF8String"), text) == 0)
                return static_cast<long>(i);
        return -1;
    }
};

Class s_Class = Nil;
std::ptrdiff_t s_ContentsOffset = 0;

// Null until Init has run, as the runtime zeroes instance variables.
SContents* Contents(id self)
{
    return *static_cast<SContents**>(IvarAddress(self, s_ContentsOffset));
}

// The state of a pasteboard; null, with a message, for one that was allocated but never initialised.
SContents* ContentsFor(id self, const char* selector)
{
    SContents* contents = Contents(self);
    if (!contents)
        Report("-[NSPasteboard %s] on a pasteboard that was not initialised", selector);
    return contents;
}

bool IsString(id object)
{
    return object && ObjCSend<BOOL, Class>(object, "isKindOfClass:", objc_getClass("NSString"));
}

// The UTF-8 text of a type, or null (with a message) when it is not a string.
const char* TypeText(id type, const char* selector)
{
    if (!IsString(type))
    {
        Report("-[NSPasteboard %s]: a type that is not an NSString is ignored", selector);
        return nullptr;
    }
    return ObjCSend<const char*>(type, "UTF8String");
}

// Appends the strings of the array that are not declared yet; the caller holds the lock.
void AddTypes(SContents& contents, id types, const char* selector)
{
    // A nil array answers 0, so declaring nil just empties the pasteboard.
    const NSUInteger count = ObjCSend<NSUInteger>(types, "count");
    for (NSUInteger i = 0; i < count; ++i)
    {
        const id type = ObjCSend(types, "objectAtIndex:", i);
        const char* text = TypeText(type, selector);
        // Searching before each append also drops repeats within the array itself: "a", "b", "a"
        // adds two entries.
        if (!text || contents.Find(text) >= 0)
            continue;
        contents.m_Types.push_back(ObjCSend(type, "retain"));
        // The nil holds the place of the data, so that SetDataForType can store at the index of
        // the type.
        contents.m_Data.push_back(nil);
    }
}

id Init(id self, SEL)
{
    *static_cast<SContents**>(IvarAddress(self, s_ContentsOffset)) = new SContents();
    return self;
}

id GeneralPasteboard(id, SEL)
{
    // A local static is initialised once, even when several threads arrive together. It is never
    // released, so the shared pasteboard lasts as long as the process.
    static id s_General = ObjCSend(ObjCSend(s_Class, "alloc"), "init");
    return s_General;
}

// Makes a new pasteboard at each call. It is autoreleased, so the caller has to retain it to keep
// it.
id PasteboardWithUniqueName(id, SEL)
{
    const id pasteboard = ObjCSend(ObjCSend(s_Class, "alloc"), "init");
    return pasteboard ? ObjCSend(pasteboard, "autorelease") : nil;
}

// Replaces the whole contents and returns the new change count: the first declaration returns 1,
// the next 2. The owner is ignored, so data has to be set explicitly. An uninitialised pasteboard
// gives 0.
NSInteger DeclareTypesOwner(id self, SEL, id types, id)
{
    SContents* contents = ContentsFor(self, "declareTypes:owner:");
    if (!contents)
        return 0;
    std::lock_guard<std::mutex> guard(contents->m_Lock);
    contents->ReleaseAll();
    AddTypes(*contents, types, "declareTypes:owner:");
    return ++contents->m_ChangeCount;
}

// Keeps the existing types with their data and returns the count unchanged.
NSInteger AddTypesOwner(id self, SEL, id types, id)
{
    SContents* contents = ContentsFor(self, "addTypes:owner:");
    if (!contents)
        return 0;
    std::lock_guard<std::mutex> guard(contents->m_Lock);
    AddTypes(*contents, types, "addTypes:owner:");
    return contents->m_ChangeCount;
}

id Types(id self, SEL)
{
    SContents* contents = ContentsFor(self, "types");
    if (!contents)
        return nil;
    // The array is built under the lock, so it shows the types of one moment and not a
    // half-finished declaration.
    id array;
    {
        std::lock_guard<std::mutex> guard(contents->m_Lock);
        array = NewArray(contents->m_Types.data(), contents->m_Types.size());
    }
    return array ? ObjCSend(array, "autorelease") : nil;
}

// Succeeds only for a type that was declared or added before; otherwise it returns NO and stores
// nothing. The arguments are checked before the lock is taken.
BOOL SetDataForType(id self, SEL, id data, id type)
{
    const char* text = TypeText(type, "setData:forType:");
    if (!text)
        return NO;
    if (!data || !ObjCSend<BOOL, Class>(data, "isKindOfClass:", objc_getClass("NSData")))
    {
        Report("-[NSPasteboard setData:forType:] without an NSData");
        return NO;
    }
    SContents* contents = ContentsFor(self, "setData:forType:");
    if (!contents)
        return NO;
    std::lock_guard<std::mutex> guard(contents->m_Lock);
    const long index = contents->Find(text);
    if (index < 0)
        return NO;
    // Retaining first keeps the object alive when the same data is set again; the old entry may be
    // nil, for which release does nothing.
    ObjCSend(data, "retain");
    ObjCSend<void>(contents->m_Data[index], "release");
    contents->m_Data[index] = data;
    return YES;
}

id DataForType(id self, SEL, id type)
{
    const char* text = TypeText(type, "dataForType:");
    if (!text)
        return nil;
    SContents* contents = ContentsFor(self, "dataForType:");
    if (!contents)
        return nil;
    id data = nil;
    {
        std::lock_guard<std::mutex> guard(contents->m_Lock);
        const long index = contents->Find(text);
        // The retain has to happen under the lock, or another thread could replace and free the
        // data before the caller gets it. The autorelease afterwards balances it.
        if (index >= 0 && contents->m_Data[index])
            data = ObjCSend(contents->m_Data[index], "retain");
    }
    // Nil covers both a type that is not declared and one whose data has not been set.
    return data ? ObjCSend(data, "autorelease") : nil;
}

NSInteger ChangeCount(id self, SEL)
{
    SContents* contents = ContentsFor(self, "changeCount");
    if (!contents)
        return 0;
    std::lock_guard<std::mutex> guard(contents->m_Lock);
    return contents->m_ChangeCount;
}

void Dealloc(id self, SEL)
{
    SContents* contents = Contents(self);
    if (contents)
    {
        // The strings and data have to be released by hand, as the vectors hold plain pointers and
        // deleting the state would not do it.
        contents->ReleaseAll();
        delete contents;
    }
    DeallocObject(self);
}

void RegisterNSPasteboard()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSPasteboard", 0);
    if (!cls)
    {
        Report("the class NSPasteboard could not be created");
        return;
    }
    // The variable holds a plain C++ pointer, which the runtime neither copies nor frees; Init
    // creates the state and Dealloc deletes it.
    AddIvar<SContents*>(cls, "_contents", "^v");
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("generalPasteboard"), ObjCMethod(GeneralPasteboard), "@@:");
    class_addMethod(meta, sel_registerName("pasteboardWithUniqueName"), ObjCMethod(PasteboardWithUniqueName),
                    "@@:");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("declareTypes:owner:"), ObjCMethod(DeclareTypesOwner), "q@:@@");
    class_addMethod(cls, sel_registerName("addTypes:owner:"), ObjCMethod(AddTypesOwner), "q@:@@");
    class_addMethod(cls, sel_registerName("types"), ObjCMethod(Types), "@@:");
    class_addMethod(cls, sel_registerName("setData:forType:"), ObjCMethod(SetDataForType), "C@:@@");
    class_addMethod(cls, sel_registerName("dataForType:"), ObjCMethod(DataForType), "@@:@");
    class_addMethod(cls, sel_registerName("changeCount"), ObjCMethod(ChangeCount), "q@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    // GeneralPasteboard and PasteboardWithUniqueName allocate through this, so it is set only once
    // the class is registered and complete.
    s_Class = cls;
    s_ContentsOffset = IvarOffset(cls, "_contents");
}

// Registered when the library is loaded, after the classes it derives from and uses.
struct LoadTimeRegistration
{
    LoadTimeRegistration()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            // Must come first, so that the other classes exist by the time the pasteboard class is
            // registered. The once flag keeps the pair from running again if another object of
            // this type is constructed.
            RegisterClasses();
            RegisterNSPasteboard();
        });
    }
} s_LoadTimeRegistration;

} // namespace

} // namespace CocoaStandIn
