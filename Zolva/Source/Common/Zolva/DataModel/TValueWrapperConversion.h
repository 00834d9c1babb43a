#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Zolva {
namespace DataModel {

// The conversions between a source property of type G (bool, an integer type, float, double or an
// enumeration) and the double of a parameter wrapper:
// - reading: false and true give 0.0 and 1.0, numbers are widened, an enumerator is read as an unsigned 32-bit
//   integer (a negative enumerator such as -1 gives 4294967295.0);
// - writing (ToSetValue): bool is true for any value other than zero, so NaN gives false; integer types
//   truncate toward zero, NaN gives 0 and values beyond the type's range (infinities included) give the nearest
//   limit; float rounds to the nearest float (beyond its range: the largest float or an infinity, as IEEE
//   rounding does); double passes unchanged. Enumerations are written as int (DefaultSetType).
// No conversion has undefined behaviour for any double. Allocates nothing; any thread.
template <class G>
class TValueWrapperConversion
{
public:
    typedef double ValueType;
    typedef std::conditional_t<std::is_enum<G>::value, int, G> DefaultSetType;

    static double ToValue(G value)
    {
        if constexpr (std::is_same<G, bool>::value)
            return value ? 1.0 : 0.0;
        else if constexpr (std::is_enum<G>::value)
            return static_cast<double>(static_cast<std::uint32_t>(value));
        else
            return static_cast<double>(value);
    }

    template <class T>
    static T ToSetValue(double value)
    {
        static_assert(std::is_arithmetic<T>::value, "set types are bool, integers, float and double");
        if constexpr (std::is_same<T, bool>::value)
        {
            return value < 0.0 || value > 0.0;
        }
        else if constexpr (std::is_integral<T>::value)
        {
            if (std::isnan(value))
                return 0;
            if (value >= static_cast<double>(std::numeric_limits<T>::max()))
                return std::numeric_limits<T>::max();
            if (value <= static_cast<double>(std::numeric_limits<T>::min()))
                return std::numeric_limits<T>::min();
            return static_cast<T>(value);
        }
        else if constexpr (std::is_same<T, float>::value)
        {
            // From half a unit in the last place above the largest float on, rounding gives an infinity.
            const double halfway = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
            if (value >= halfway)
                return std::numeric_limits<float>::infinity();
            if (value <= -halfway)
                return -std::numeric_limits<float>::infinity();
            if (value > FLT_MAX)
                return FLT_MAX;
            if (value < -FLT_MAX)
                return -FLT_MAX;
            return static_cast<float>(value);
        }
        else
        {
            return static_cast<T>(value);
        }
    }
};

// Text properties: the pointer passes unchanged both ways.
template <>
class TValueWrapperConversion<const char*>
{
public:
    typedef const char* ValueType;
    typedef const char* DefaultSetType;

    static const char* ToValue(const char* value) { return value; }

    template <class T>
    static T ToSetValue(const char* value)
    {
        return value;
    }
};

} // namespace DataModel
} // namespace Zolva
