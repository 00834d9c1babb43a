#pragma once

// The object behind every reference of the CoreFoundation stand-in, and of the stand-ins built on it (graphics
// contexts, images, fonts, shapes), so that CFRetain and CFRelease work on all of them. Not part of the
// platform's interface: only stand-in code includes it.

#include <atomic>

struct CFStandInObject
{
    enum Kind
    {
        kString,
        kURL,
        kBundle,
        kNumber,
        kBoolean,
        kDictionary,
        kAttributedString,
        kArray,
        kData,
        kStream,
        // Objects of the other stand-ins; CFRelease deletes them through the virtual destructor.
        kOther
    };

    explicit CFStandInObject(Kind kind) : m_Kind(kind) {}
    virtual ~CFStandInObject() {}

    CFStandInObject(const CFStandInObject&) = delete;
    CFStandInObject& operator=(const CFStandInObject&) = delete;

    // Value equality for CFEqual; objects of kinds without a value compare by identity.
    virtual bool IsEqualTo(const CFStandInObject& other) const { return this == &other; }

    const Kind m_Kind;
    std::atomic<long> m_RetainCount{1};
    // Objects that live for the whole process (the main bundle, the boolean constants) ignore releases.
    bool m_Immortal = false;
};
