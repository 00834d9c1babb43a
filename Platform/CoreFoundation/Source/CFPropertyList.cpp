/*
 * Moves property lists between streams and object trees. Reading collects the bytes of the stream
 * first and then hands them to ParsePropertyList, which also tells whether they were binary;
 * writing builds a plist_t tree, serialises it with libplist and sends the bytes to the stream in
 * one call. Both directions clear the caller's error string at the start and fill it through
 * SetError on failure.
 */
#include "CoreFoundation/CFPropertyList.h"
#include "Objects.h"
#include "PropertyListNodes.h"

#include <vector>

namespace {

// The caller owns the string and has to release it. A caller that passed null gets no message.
void SetError(CFStringRef* errorString, const std::string& message)
{
    if (errorString)
        *errorString = CFStringCreateWithCString(nullptr, message.c_str(), kCFStringEncodingUTF8);
}

} // namespace

extern "C" CFPropertyListRef CFPropertyListCreateFromStream(CFAllocatorRef allocator, CFReadStreamRef stream,
                                                            CFIndex streamLength, CFOptionFlags mutabilityOption,
                                                            CFPropertyListFormat* format, CFStringRef* errorString)
{
    // Cleared before the first return, so the caller can test the string after any outcome,
    // including the failures that are only reported.
    if (errorString)
        *errorString = nullptr;
    if (!CFStandIn::CheckAllocator(allocator, "CFPropertyListCreateFromStream"))
        return nullptr;
    if (mutabilityOption != kCFPropertyListImmutable)
    {
        CFStandIn::Report("CFPropertyListCreateFromStream: only immutable property lists are implemented");
        return nullptr;
    }
    if (!stream || streamLength < 0)
    {
        SetError(errorString, "no stream");
        return nullptr;
    }
    std::vector<UInt8> bytes;
    UInt8 buffer[4096];
    for (;;)
    {
        CFIndex wanted = static_cast<CFIndex>(sizeof(buffer));
        // A positive streamLength is an upper limit, and 0 means read to the end. With 5000 the
        // loop asks for 4096, then 904, then 0, which ends it.
        if (streamLength > 0)
            wanted = std::min<CFIndex>(wanted, streamLength - static_cast<CFIndex>(bytes.size()));
        if (wanted <= 0)
            break;
        const CFIndex count = CFReadStreamRead(stream, buffer, wanted);
        if (count < 0)
        {
            SetError(errorString, "the stream cannot be read");
            return nullptr;
        }
        // A stream that ends before streamLength is no error here; the parser judges whatever was
        // read.
        if (count == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    bool binary = false;
    std::string error;
    CFTypeRef list =
        CFStandIn::ParsePropertyList(reinterpret_cast<const char*>(bytes.data()), bytes.size(), binary, error);
    if (!list)
    {
        SetError(errorString, error);
        return nullptr;
    }
    // Set only on success, so after a failure the caller's variable keeps its old value.
    if (format)
        *format = binary ? kCFPropertyListBinaryFormat_v1_0 : kCFPropertyListXMLFormat_v1_0;
    // The reference passes to the caller.
    return list;
}

extern "C" CFIndex CFPropertyListWriteToStream(CFPropertyListRef propertyList, CFWriteStreamRef stream,
                                               CFPropertyListFormat format, CFStringRef* errorString)
{
    if (errorString)
        *errorString = nullptr;
    if (format != kCFPropertyListBinaryFormat_v1_0 && format != kCFPropertyListXMLFormat_v1_0)
    {
        SetError(errorString, "the format is not implemented");
        return 0;
    }
    std::string error;
    plist_t node = CFStandIn::NewPropertyListNode(propertyList, error);
    if (!node)
    {
        SetError(errorString, error);
        return 0;
    }
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == kCFPropertyListBinaryFormat_v1_0)
        plist_to_bin(node, &bytes, &length);
    else
        plist_to_xml(node, &bytes, &length);
    // The serialised bytes are in a buffer of their own, so the tree can go before they are
    // written.
    plist_free(node);
    // A failed serialisation leaves bytes null and becomes -1, which takes the same error path as
    // a failed write.
    CFIndex written = bytes ? CFWriteStreamWrite(stream, reinterpret_cast<const UInt8*>(bytes), length) : -1;
    // The buffer came from libplist and goes back to it through the function that belongs to the
    // format, before the result is examined, so both outcomes free it.
    if (format == kCFPropertyListBinaryFormat_v1_0)
        plist_to_bin_free(bytes);
    else
        plist_to_xml_free(bytes);
    // The stream's -1 is turned into 0, the failure value of this function.
    if (written < 0)
    {
        SetError(errorString, "the stream cannot be written");
        return 0;
    }
    return written;
}
