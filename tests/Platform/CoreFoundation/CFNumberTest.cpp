/*
 * Stores doubles in numbers and reads them back as integers, with values at or beyond the limits
 * and one that fits.
 */
#include <CoreFoundation/CFNumber.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Reals that an integer type cannot hold read as 0 and answer false, never an undefined conversion.
TEST(CFNumber, RealsOutsideAnIntegerTypeReadAsZero)
{
    // 2147483648.0 is 2^31, one more than the largest int32_t, so it probes the exact edge.
    // Infinity and NaN have no integer value at all.
    const double cases[] = {3.8e22, -3.8e22, 2147483648.0, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double real : cases)
    {
        CFNumberRef number = CFNumberCreate(nullptr, kCFNumberFloat64Type, &real);
        // Starts at 7 so that the 0 expected below can only come from the call.
        int32_t small = 7;
        EXPECT_FALSE(CFNumberGetValue(number, kCFNumberSInt32Type, &small)) << real;
        EXPECT_EQ(0, small) << real;
        int64_t large = 7;
        EXPECT_FALSE(CFNumberGetValue(number, kCFNumberSInt64Type, &large)) << real;
        if (std::fabs(real) > 9.3e18 || !std::isfinite(real))
        {
            EXPECT_EQ(0, large) << real;
        }
        CFRelease(number);
    }
    const double fits = -12.0;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberFloat64Type, &fits);
    int32_t value = 0;
    EXPECT_TRUE(CFNumberGetValue(number, kCFNumberSInt32Type, &value));
    EXPECT_EQ(-12, value);
    CFRelease(number);
}
