/*
 * Writes property lists to memory streams and reads them back in the binary and XML formats, and
 * checks the streams, type IDs, URL escapes and bundle info dictionaries used alongside them.
 * NewSampleList builds a nested dictionary, WritePList turns a list into bytes, ReadPList turns
 * bytes into a list or an error text, and ExpectSampleList compares the result with the sample.
 * Further tests hand ReadPList bytes that are cut, changed, nested too deeply or claim too many
 * objects. Lists returned by the helpers belong to the caller, while values looked up inside a
 * list are borrowed from it.
 */
#include <CoreFoundation/CoreFoundation.h>

#include "Support/PropertyListBombs.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// The caller owns the new string and must release it.
CFStringRef PListString(const char* text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
}

// Null, an object of another type or text that does not fit in the buffer gives "<not a string>",
// so tests can pass in the result of a lookup without checking it first.
std::string PListText(CFTypeRef string)
{
    char buffer[256] = "";
    if (!string || CFGetTypeID(string) != CFStringGetTypeID() ||
        !CFStringGetCString(static_cast<CFStringRef>(string), buffer, sizeof(buffer), kCFStringEncodingUTF8))
        return "<not a string>";
    return buffer;
}

// The result is borrowed: it lives no longer than the dictionary and must not be released. A
// temporary key is enough because keys compare by value. The cast is unchecked, so the argument
// has to be a dictionary.
CFTypeRef PListValue(CFTypeRef dictionary, const char* key)
{
    CFStringRef name = PListString(key);
    CFTypeRef value = CFDictionaryGetValue(static_cast<CFDictionaryRef>(dictionary), name);
    CFRelease(name);
    return value;
}

// {"name": "Zolva", "count": -3, "level": 0.5, "on": true, "bytes": <01 02 00 ff>, "list": ["a", 7, {"deep": false}]}
CFDictionaryRef NewSampleList()
{
    const int64_t count = -3, seven = 7;
    const double level = 0.5;
    const UInt8 bytes[] = {1, 2, 0, 255};
    CFStringRef deepKey = PListString("deep");
    const void* deepValue = kCFBooleanFalse;
    // The address of the single key serves as an array of one key.
    CFDictionaryRef deep = CFDictionaryCreate(kCFAllocatorDefault, reinterpret_cast<const void**>(&deepKey),
                                              &deepValue, 1, &kCFTypeDictionaryKeyCallBacks,
                                              &kCFTypeDictionaryValueCallBacks);
    // Objects created inside these initializers have no other name, so the arrays are also the
    // record of what must be released at the end.
    const void* items[] = {PListString("a"), CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &seven), deep};
    CFArrayRef list = CFArrayCreate(kCFAllocatorDefault, items, 3, &kCFTypeArrayCallBacks);
    const void* keys[] = {PListString("name"), PListString("count"), PListString("level"), PListString("on"),
                          PListString("bytes"), PListString("list")};
    const void* values[] = {PListString("Zolva"), CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &count),
                            CFNumberCreate(kCFAllocatorDefault, kCFNumberFloat64Type, &level), kCFBooleanTrue,
                            CFDataCreate(kCFAllocatorDefault, bytes, 4), list};
    CFDictionaryRef result = CFDictionaryCreate(kCFAllocatorDefault, keys, values, 6, &kCFTypeDictionaryKeyCallBacks,
                                                &kCFTypeDictionaryValueCallBacks);
    // The dictionary has retained its entries, so these releases drop only the counts from
    // creation. The list goes as values[5]. kCFBooleanTrue is a shared constant that was not
    // created here, so it is left alone.
    for (int i = 0; i < 6; ++i)
    {
        CFRelease(keys[i]);
        if (values[i] != kCFBooleanTrue)
            CFRelease(values[i]);
    }
    // The array holds its own references to the items, so they live on inside the result.
    CFRelease(items[0]);
    CFRelease(items[1]);
    CFRelease(deep);
    CFRelease(deepKey);
    return result;
}

// The bytes the list takes in the format, or "" when it cannot be written.
std::string WritePList(CFPropertyListRef list, CFPropertyListFormat format, std::string* error = nullptr)
{
    CFWriteStreamRef stream = CFWriteStreamCreateWithAllocatedBuffers(kCFAllocatorDefault, kCFAllocatorDefault);
    EXPECT_TRUE(CFWriteStreamOpen(stream));
    CFStringRef message = nullptr;
    const CFIndex count = CFPropertyListWriteToStream(list, stream, format, &message);
    // Has to be fetched while the stream still exists. The copy carries its own count, released
    // below.
    CFDataRef data = static_cast<CFDataRef>(CFWriteStreamCopyProperty(stream, kCFStreamPropertyDataWritten));
    // Built with an explicit length because the binary format contains zero bytes, at which a C
    // string would end.
    std::string bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), CFDataGetLength(data));
    // Holds for refused lists too: where no bytes come out, the reported count must be 0.
    EXPECT_EQ(count, static_cast<CFIndex>(bytes.size()));
    if (error)
        *error = message ? PListText(message) : "";
    if (message)
        CFRelease(message);
    CFRelease(data);
    CFWriteStreamClose(stream);
    CFRelease(stream);
    return bytes;
}

// The sample list in the binary format.
std::string SampleBinaryList()
{
    CFDictionaryRef sample = NewSampleList();
    const std::string binary = WritePList(sample, kCFPropertyListBinaryFormat_v1_0);
    CFRelease(sample);
    return binary;
}

// Gives null when the bytes hold no list; otherwise the caller releases the result. A length of 0
// reads to the end of the stream, and a positive one stops after that many bytes.
CFPropertyListRef ReadPList(const std::string& bytes, CFPropertyListFormat* format = nullptr,
                            std::string* error = nullptr, CFIndex length = 0)
{
    // The stream uses the string's bytes in place, and kCFAllocatorNull keeps it from freeing
    // them. The string must therefore outlive the stream, which is released before this function
    // returns.
    CFReadStreamRef stream = CFReadStreamCreateWithBytesNoCopy(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bytes.data()), static_cast<CFIndex>(bytes.size()),
        kCFAllocatorNull);
    EXPECT_TRUE(CFReadStreamOpen(stream));
    CFStringRef message = nullptr;
    CFPropertyListRef list =
        CFPropertyListCreateFromStream(kCFAllocatorDefault, stream, length, kCFPropertyListImmutable, format, &message);
    if (error)
        *error = message ? PListText(message) : "";
    if (message)
        CFRelease(message);
    CFReadStreamClose(stream);
    CFRelease(stream);
    return list;
}

// A failed ASSERT leaves only this function, so the calling test goes on and still has to deal
// with a null list. The type checks stand before the reads that depend on them, since the casts
// verify nothing.
void ExpectSampleList(CFPropertyListRef list)
{
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(CFDictionaryGetTypeID(), CFGetTypeID(list));
    EXPECT_EQ(6, CFDictionaryGetCount(static_cast<CFDictionaryRef>(list)));
    EXPECT_EQ("Zolva", PListText(PListValue(list, "name")));
    int64_t count = 0;
    EXPECT_TRUE(CFNumberGetValue(static_cast<CFNumberRef>(PListValue(list, "count")), kCFNumberSInt64Type, &count));
    EXPECT_EQ(-3, count);
    double level = 0;
    EXPECT_TRUE(CFNumberGetValue(static_cast<CFNumberRef>(PListValue(list, "level")), kCFNumberFloat64Type, &level));
    EXPECT_EQ(0.5, level);
    EXPECT_EQ(kCFBooleanTrue, PListValue(list, "on"));
    CFDataRef bytes = static_cast<CFDataRef>(PListValue(list, "bytes"));
    ASSERT_EQ(CFDataGetTypeID(), CFGetTypeID(bytes));
    ASSERT_EQ(4, CFDataGetLength(bytes));
    // The last byte follows a zero, so finding 255 here shows that the zero did not end the data.
    EXPECT_EQ(255, CFDataGetBytePtr(bytes)[3]);
    CFArrayRef items = static_cast<CFArrayRef>(PListValue(list, "list"));
    ASSERT_EQ(CFArrayGetTypeID(), CFGetTypeID(items));
    ASSERT_EQ(3, CFArrayGetCount(items));
    EXPECT_EQ("a", PListText(CFArrayGetValueAtIndex(items, 0)));
    EXPECT_EQ(kCFBooleanFalse, PListValue(CFArrayGetValueAtIndex(items, 2), "deep"));
}

} // namespace

TEST(CFPropertyList, ListsSurviveBothFormats)
{
    CFDictionaryRef sample = NewSampleList();
    const struct
    {
        CFPropertyListFormat format;
        const char* start;
    } cases[] = {{kCFPropertyListBinaryFormat_v1_0, "bplist00"}, {kCFPropertyListXMLFormat_v1_0, "<?xml"}};
    for (const auto& item : cases)
    {
        const std::string bytes = WritePList(sample, item.format);
        EXPECT_EQ(0u, bytes.find(item.start)) << item.format;
        // Neither format has the value 0, so a match below proves that the reader filled it in.
        CFPropertyListFormat format = 0;
        CFPropertyListRef list = ReadPList(bytes, &format);
        EXPECT_EQ(item.format, format);
        ExpectSampleList(list);
        if (list)
            CFRelease(list);
    }
    CFRelease(sample);
}

TEST(CFPropertyList, BytesThatHoldNoListGiveNoneWithAMessage)
{
    const std::string binary = SampleBinaryList();
    // The fourth case passes the whole binary list but a length three bytes short. The format
    // keeps its trailer at the very end, so the reader must respect the length and miss part of
    // it.
    const struct
    {
        const char* name;
        std::string bytes;
        CFIndex length;
    } cases[] = {{"empty", "", 0},
                 {"text", "just some words", 0},
                 {"truncated binary", binary.substr(0, binary.size() / 2), 0},
                 {"binary cut by the length", binary, static_cast<CFIndex>(binary.size()) - 3},
                 {"unfinished XML", "<?xml version=\"1.0\"?><plist><dict><key>a</key>", 0}};
    for (const auto& item : cases)
    {
        std::string error;
        EXPECT_EQ(nullptr, ReadPList(item.bytes, nullptr, &error, item.length)) << item.name;
        EXPECT_FALSE(error.empty()) << item.name;
    }
}

TEST(CFPropertyList, ObjectsOutsideAListAreNotWritten)
{
    CFStringRef path = PListString("/tmp");
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, path, kCFURLPOSIXPathStyle, true);
    int value = 1;
    const void* pointers[] = {&value};
    // The single element is the address of an int. Asking it for a CF type would read memory that
    // holds no object, so the array has to be refused in another way.
    CFArrayRef plain = CFArrayCreate(kCFAllocatorDefault, pointers, 1, nullptr);
    for (CFTypeRef object : {static_cast<CFTypeRef>(url), static_cast<CFTypeRef>(plain)})
    {
        std::string error;
        EXPECT_EQ("", WritePList(object, kCFPropertyListBinaryFormat_v1_0, &error));
        EXPECT_FALSE(error.empty());
    }
    // A string alone is a valid property list, so what is refused here is the format.
    EXPECT_EQ("", WritePList(path, kCFPropertyListOpenStepFormat));
    CFRelease(plain);
    CFRelease(url);
    CFRelease(path);
}

TEST(CFStream, MemoryStreamsReadAndCollectBytes)
{
    const UInt8 bytes[] = {1, 2, 3, 4, 5};
    CFReadStreamRef input = CFReadStreamCreateWithBytesNoCopy(kCFAllocatorDefault, bytes, 5, kCFAllocatorNull);
    UInt8 buffer[4];
    EXPECT_EQ(-1, CFReadStreamRead(input, buffer, 4)); // not open
    ASSERT_TRUE(CFReadStreamOpen(input));
    EXPECT_EQ(4, CFReadStreamRead(input, buffer, 4));
    // Five bytes read through a buffer of four come as 4, then 1, then 0 at the end. Only the
    // first byte of the buffer is new after the second read.
    EXPECT_EQ(1, CFReadStreamRead(input, buffer, 4));
    EXPECT_EQ(5, buffer[0]);
    EXPECT_EQ(0, CFReadStreamRead(input, buffer, 4));
    CFRelease(input);
    // A deallocator other than kCFAllocatorNull would have the stream free the bytes, which cannot
    // work for an array on the stack, so no stream is given.
    EXPECT_EQ(nullptr, CFReadStreamCreateWithBytesNoCopy(kCFAllocatorDefault, bytes, 5, kCFAllocatorDefault));

    CFWriteStreamRef output = CFWriteStreamCreateWithAllocatedBuffers(kCFAllocatorDefault, kCFAllocatorDefault);
    EXPECT_EQ(-1, CFWriteStreamWrite(output, bytes, 2));
    ASSERT_TRUE(CFWriteStreamOpen(output));
    EXPECT_EQ(2, CFWriteStreamWrite(output, bytes, 2));
    // Continues where the first write stopped: 2 + 3 bytes make up the five compared below.
    EXPECT_EQ(3, CFWriteStreamWrite(output, bytes + 2, 3));
    CFDataRef data = static_cast<CFDataRef>(CFWriteStreamCopyProperty(output, kCFStreamPropertyDataWritten));
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(5, CFDataGetLength(data));
    CFDataRef same = CFDataCreate(kCFAllocatorDefault, bytes, 5);
    EXPECT_TRUE(CFEqual(data, same));
    CFStringRef other = PListString("other");
    // A property name the stream does not know gives null, so there is nothing to release.
    EXPECT_EQ(nullptr, CFWriteStreamCopyProperty(output, other));
    CFRelease(other);
    CFRelease(same);
    CFRelease(data);
    CFRelease(output);
}

TEST(CFTypeIDs, EveryKindHasItsOwn)
{
    CFStringRef string = PListString("x");
    const int one = 1;
    CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberIntType, &one);
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, nullptr, 0);
    EXPECT_EQ(CFStringGetTypeID(), CFGetTypeID(string));
    EXPECT_EQ(CFNumberGetTypeID(), CFGetTypeID(number));
    EXPECT_EQ(CFBooleanGetTypeID(), CFGetTypeID(kCFBooleanTrue));
    EXPECT_EQ(CFDataGetTypeID(), CFGetTypeID(data));
    EXPECT_NE(CFStringGetTypeID(), CFNumberGetTypeID());
    EXPECT_NE(CFArrayGetTypeID(), CFDictionaryGetTypeID());
    // Null has the type ID 0, which lets ExpectSampleList ask for the type of a value that a
    // lookup may not have found.
    EXPECT_EQ(0u, CFGetTypeID(nullptr));
    CFRelease(data);
    CFRelease(number);
    CFRelease(string);
}

TEST(CFURLPaths, PathsAreEscapedAndUnescaped)
{
    const char path[] = "/tmp/A Folder/100%.component";
    // The length leaves out the terminating zero. The last argument marks the path as a folder,
    // which is where the final slash of the escaped path comes from.
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path),
                                                           sizeof(path) - 1, true);
    ASSERT_NE(nullptr, url);
    CFStringRef escaped = CFURLCopyPath(url);
    EXPECT_EQ("/tmp/A%20Folder/100%25.component/", PListText(escaped));
    CFStringRef all = PListString("");
    CFStringRef space = PListString(" ");
    CFStringRef unescaped = CFURLCreateStringByReplacingPercentEscapes(kCFAllocatorDefault, escaped, all);
    // The last argument names the characters whose escapes stay. With a space, "%20" is kept while
    // "%25" becomes "%"; with null, as in the next call, nothing is replaced.
    CFStringRef partly = CFURLCreateStringByReplacingPercentEscapes(kCFAllocatorDefault, escaped, space);
    CFStringRef untouched = CFURLCreateStringByReplacingPercentEscapes(kCFAllocatorDefault, escaped, nullptr);
    EXPECT_EQ("/tmp/A Folder/100%.component/", PListText(unescaped));
    EXPECT_EQ("/tmp/A%20Folder/100%.component/", PListText(partly));
    EXPECT_EQ("/tmp/A%20Folder/100%25.component/", PListText(untouched));
    // An escape needs two hexadecimal digits: "100%" has none, "%4" has one and "%zz" has two
    // letters that are not digits. "%00" is well formed but stands for a zero byte, and it is
    // refused as well.
    for (const char* bad : {"100%", "%4", "%zz", "%00"})
    {
        CFStringRef text = PListString(bad);
        EXPECT_EQ(nullptr, CFURLCreateStringByReplacingPercentEscapes(kCFAllocatorDefault, text, all)) << bad;
        CFRelease(text);
    }
    for (CFTypeRef object : {static_cast<CFTypeRef>(url), static_cast<CFTypeRef>(escaped),
                             static_cast<CFTypeRef>(all), static_cast<CFTypeRef>(space),
                             static_cast<CFTypeRef>(unescaped), static_cast<CFTypeRef>(partly),
                             static_cast<CFTypeRef>(untouched)})
        CFRelease(object);
    EXPECT_EQ(nullptr, CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, nullptr, 0, true));
}

TEST(CFBundleInfo, TheInfoDictionaryComesFromTheBundlesPropertyList)
{
    TemporaryFolder folder;
    CFDictionaryRef sample = NewSampleList();
    const struct
    {
        const char* name;
        std::string content; // none: no file
        bool hasFile;
        CFIndex count;
    } cases[] = {{"Binary", WritePList(sample, kCFPropertyListBinaryFormat_v1_0), true, 6},
                 {"XML", WritePList(sample, kCFPropertyListXMLFormat_v1_0), true, 6},
                 {"Missing", "", false, 0},
                 {"Damaged", "bplist00 damaged", true, 0},
                 {"NotADictionary", "<?xml version=\"1.0\"?><plist><string>x</string></plist>", true, 0}};
    // Both contents are already written into strings of their own, so the sample is no longer
    // needed.
    CFRelease(sample);
    for (const auto& item : cases)
    {
        const std::string bundle = folder.Path() + "/" + item.name + ".component";
        ASSERT_EQ(0, mkdir(bundle.c_str(), 0700));
        ASSERT_EQ(0, mkdir((bundle + "/Contents").c_str(), 0700));
        if (item.hasFile)
        {
            FILE* file = std::fopen((bundle + "/Contents/Info.plist").c_str(), "wb");
            std::fwrite(item.content.data(), 1, item.content.size(), file);
            std::fclose(file);
        }
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bundle.c_str()), bundle.size(), true);
        CFBundleRef handle = CFBundleCreate(kCFAllocatorDefault, url);
        CFRelease(url);
        ASSERT_NE(nullptr, handle) << item.name;
        // Borrowed from the bundle, so it is not released. A bundle whose file is missing, damaged
        // or holds a list that is not a dictionary gives an empty dictionary here, not null.
        CFDictionaryRef info = CFBundleGetInfoDictionary(handle);
        ASSERT_NE(nullptr, info) << item.name;
        EXPECT_EQ(item.count, CFDictionaryGetCount(info)) << item.name;
        EXPECT_EQ(info, CFBundleGetInfoDictionary(handle)) << item.name; // read once
        CFStringRef key = PListString("name");
        CFTypeRef name = CFBundleGetValueForInfoDictionaryKey(handle, key);
        // With an empty dictionary the lookup finds nothing, and PListText turns that into "<not a
        // string>".
        EXPECT_EQ(item.count ? "Zolva" : "<not a string>", PListText(name)) << item.name;
        CFRelease(key);
        CFURLRef copied = CFBundleCopyBundleURL(handle);
        UInt8 path[4096];
        EXPECT_TRUE(CFURLGetFileSystemRepresentation(copied, true, path, sizeof(path)));
        // Compares only the last component, from the final slash on, so a different spelling of
        // the folders above does not matter.
        EXPECT_EQ(bundle.substr(bundle.rfind('/')), std::string(reinterpret_cast<char*>(path)).substr(
                                                        std::string(reinterpret_cast<char*>(path)).rfind('/')));
        CFRelease(copied);
        CFRelease(handle);
    }
}

// Damaged lists (every cut and every changed byte of a binary list) give a list or none, never a crash, and what
// they give can be written again.
TEST(CFPropertyList, DamagedBinaryListsAreReadSafely)
{
    const std::string binary = SampleBinaryList();
    ASSERT_FALSE(binary.empty());
    int read = 0;
    // The first half of the rounds cuts the list to i bytes, from none to all but one; the second
    // half keeps the full length and changes one byte. With 100 bytes, round 30 keeps 30 bytes and
    // round 130 changes the byte at index 30.
    for (size_t i = 0; i < binary.size() * 2; ++i)
    {
        std::string bytes = binary;
        if (i < binary.size())
            bytes.resize(i);
        else
            bytes[i - binary.size()] = static_cast<char>(bytes[i - binary.size()] ^ 0x5A);
        CFPropertyListRef list = ReadPList(bytes);
        if (!list)
            continue;
        ++read;
        // The bytes are not compared with anything, since a changed list may differ from the
        // sample. WritePList still checks that the reported count matches them.
        WritePList(list, kCFPropertyListBinaryFormat_v1_0);
        CFRelease(list);
    }
    EXPECT_GT(read, 0); // some changed bytes still make a list
}

namespace {

// The peak resident size of the process so far, in MiB.
long PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB.
    return usage.ru_maxrss / 1024;
}

// The number of arrays in the tree of the list (each one reached counted).
size_t CountArrays(CFTypeRef list)
{
    size_t count = 1;
    for (CFIndex i = 0; i < CFArrayGetCount(static_cast<CFArrayRef>(list)); ++i)
        count += CountArrays(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(list), i));
    return count;
}

} // namespace

// Nesting and sharing are bounded before any tree is built: a list beyond the bounds is refused with a message, at
// once and in bounded memory, and one within them is read whole (shared objects once per reference).
TEST(CFPropertyList, ListsBeyondTheNestingAndObjectBoundsAreRefusedBeforeTheyAreBuilt)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message; // null: read, with `arrays` arrays in the tree
        size_t arrays;
    };
    // When each array holds the next one twice, every level doubles the count: 12 arrays give 1 +
    // 2 + 4 + ... + 2048 = 4095 and are read, while 41 would give 2^41 - 1 from some 130 bytes and
    // are refused. For plain chains the edge lies between 257 arrays, which are read, and 258,
    // which are refused, in both formats.
    const Case cases[] = {
        {"41 binary arrays each holding the next twice (130-odd bytes)", ZolvaTest::BinaryPropertyListChain(41, 2),
         "objects (shared ones counted", 0},
        {"a binary chain 200,000 arrays deep", ZolvaTest::BinaryPropertyListChain(200000, 1), "nested deeper", 0},
        {"an XML chain 1,000,000 arrays deep", ZolvaTest::XMLPropertyListChain(1000000), "nested deeper", 0},
        {"a binary array declaring 2^31 - 1 references", ZolvaTest::BinaryPropertyListClaimingCount(0x7FFFFFFF),
         "objects (shared ones counted", 0},
        {"a binary array declaring 16 references and holding 15", ZolvaTest::BinaryPropertyListClaimingCount(16),
         "references beyond its objects", 0},
        {"a binary array referring to itself", ZolvaTest::BinaryPropertyListOfArrays({{0}}), "nested deeper", 0},
        {"a binary chain 257 arrays deep", ZolvaTest::BinaryPropertyListChain(258, 1), "nested deeper", 0},
        {"an XML chain 258 arrays deep", ZolvaTest::XMLPropertyListChain(258), "nested deeper", 0},
        {"a binary chain 257 arrays long (256 levels)", ZolvaTest::BinaryPropertyListChain(257, 1), nullptr, 257},
        {"an XML chain 257 arrays long", ZolvaTest::XMLPropertyListChain(257), nullptr, 257},
        {"12 binary arrays each holding the next twice", ZolvaTest::BinaryPropertyListChain(12, 2), nullptr, 4095},
    };
    // Taken after the inputs are built, so that the memory of the million-array text and the other
    // cases is not charged to the reads. A peak never falls, so one comparison after the loop
    // covers all of them.
    const long residentBefore = PeakResidentMiB();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        CFPropertyListFormat format = 0;
        // The time limit catches a reader that walks the expanded tree before refusing it. It is
        // wide enough that a slow machine should not matter.
        const auto start = std::chrono::steady_clock::now();
        CFPropertyListRef list = ReadPList(c.bytes, &format, &error);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 5.0);
        if (!c.message)
        {
            ASSERT_NE(nullptr, list) << error;
            // Counting visits the whole tree, so this also shows that the accepted list can be
            // walked to its end.
            EXPECT_EQ(c.arrays, CountArrays(list));
            CFRelease(list);
            continue;
        }
        EXPECT_EQ(nullptr, list);
        EXPECT_NE(std::string::npos, error.find(c.message)) << error;
        // A list exists here only if the expectation above has failed; releasing it keeps its
        // memory from weighing on the cases that follow.
        if (list)
            CFRelease(list);
    }
    // The bounds keep a read to a few tens of MiB (the bombs above reach gigabytes unbounded).
    EXPECT_LT(PeakResidentMiB() - residentBefore, 256);
}
