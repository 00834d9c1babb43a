/*
 * Stores a number as either a 64-bit integer or a double, and provides the two shared boolean
 * objects. CFNumberCreate widens the caller's value into one of the two forms, and
 * CFNumberGetValue converts it back to the type asked for. A lossy conversion returns false but
 * still writes a number to the caller's variable.
 */
#include "CoreFoundation/CFNumber.h"
#include "Objects.h"

#include <cmath>
#include <cstdint>

struct CFStandInNumber : CFStandInObject
{
    CFStandInNumber(bool isInteger, int64_t integer, double real)
        : CFStandInObject(kNumber), m_IsInteger(isInteger), m_Integer(integer), m_Real(real)
    {
    }
    bool IsEqualTo(const CFStandInObject& other) const override
    {
        if (other.m_Kind != kNumber)
            return false;
        const CFStandInNumber& number = static_cast<const CFStandInNumber&>(other);
        // Two integers are compared exactly; a pair with a real in it is compared as doubles. So
        // the integers 9007199254740993 and 9007199254740992 differ, yet the real
        // 9007199254740992.0 equals both, because a double cannot hold the odd one.
        return m_IsInteger && number.m_IsInteger ? m_Integer == number.m_Integer : AsReal() == number.AsReal();
    }
    double AsReal() const { return m_IsInteger ? static_cast<double>(m_Integer) : m_Real; }

    const bool m_IsInteger;
    // Meaningful only if m_IsInteger is set; otherwise it is 0 and m_Real holds the value.
    const int64_t m_Integer;
    const double m_Real;
};

struct CFStandInBoolean : CFStandInObject
{
    // Immortal because the two instances below are static objects, not allocated with new, and
    // must not be deleted by a release.
    explicit CFStandInBoolean(bool value) : CFStandInObject(kBoolean), m_Value(value) { m_Immortal = true; }
    const bool m_Value;
};

namespace {

CFStandInBoolean gTrue(true); // not const: retains and releases touch its count
CFStandInBoolean gFalse(false);

} // namespace

extern "C" {
const CFBooleanRef kCFBooleanTrue = &gTrue;
const CFBooleanRef kCFBooleanFalse = &gFalse;
}

extern "C" Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    // Null reads as false.
    return boolean && boolean->m_Value;
}

extern "C" CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType type, const void* value)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFNumberCreate"))
        return nullptr;
    if (!value)
    {
        CFStandIn::Report("CFNumberCreate with a null value");
        return nullptr;
    }
    // The type decides how many bytes are read from value, so it must match the caller's variable.
    switch (type)
    {
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
        return new CFStandInNumber(true, *static_cast<const int32_t*>(value), 0.0);
    case kCFNumberSInt64Type:
        return new CFStandInNumber(true, *static_cast<const int64_t*>(value), 0.0);
    case kCFNumberFloat32Type:
        return new CFStandInNumber(false, 0, *static_cast<const float*>(value));
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType:
        return new CFStandInNumber(false, 0, *static_cast<const double*>(value));
    default:
        CFStandIn::Report("CFNumberCreate: number type %ld is not implemented", static_cast<long>(type));
        return nullptr;
    }
}

extern "C" Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value)
{
    if (!number || !value)
        return false;
    const double real = number->AsReal();
    switch (type)
    {
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
    {
        // A real outside the type's range gives 0 (and false) rather than an undefined conversion.
        const bool inRange = std::isfinite(real) && real >= -2147483648.0 && real < 2147483648.0;
        // An integer that does not fit keeps its low 32 bits: 4294967301, which is 2^32 + 5, gives
        // 5.
        const int32_t result = number->m_IsInteger ? static_cast<int32_t>(number->m_Integer)
                                                   : static_cast<int32_t>(inRange ? real : 0.0);
        *static_cast<int32_t*>(value) = result;
        // Comparing the result with the source shows any loss. The 4294967301 above gives false,
        // as does 2.5, which is written as 2, while 3.0 gives 3 and true.
        return number->m_IsInteger ? result == number->m_Integer : result == real;
    }
    case kCFNumberSInt64Type:
    {
        // The upper bound is excluded because 2^63 is exact as a double but one more than the
        // largest int64_t. Stored integers skip this path and are copied without going through a
        // double.
        const bool inRange = std::isfinite(real) && real >= -9223372036854775808.0 && real < 9223372036854775808.0;
        *static_cast<int64_t*>(value) =
            number->m_IsInteger ? number->m_Integer : static_cast<int64_t>(inRange ? real : 0.0);
        return number->m_IsInteger;
    }
    case kCFNumberFloat32Type:
        *static_cast<float*>(value) = static_cast<float>(real);
        // True only if the value survives the way to float and back: 0.5 does, 0.1 does not.
        return static_cast<double>(static_cast<float>(real)) == real;
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType:
        *static_cast<double*>(value) = real;
        return true;
    // An unknown type leaves the caller's variable untouched.
    default:
        CFStandIn::Report("CFNumberGetValue: number type %ld is not implemented", static_cast<long>(type));
        return false;
    }
}

extern "C" CFTypeID CFNumberGetTypeID(void)
{
    return CFStandIn::TypeIDOf(CFStandInObject::kNumber);
}

extern "C" CFTypeID CFBooleanGetTypeID(void)
{
    return CFStandIn::TypeIDOf(CFStandInObject::kBoolean);
}
