#pragma once

#include <cstdint>

namespace Zolva {
namespace Math {

// The framework's pseudo-random generator: the 32-bit Mersenne Twister MT19937 (period 2^19937 - 1), with
// conversions to integer, float and double ranges. Every new generator starts as if seeded with 0, so its
// sequence is the same in every run; call Seed for another one. A plain value without heap memory (it can be
// a local variable); one user and one thread at a time. Every 624th draw regenerates the state block.
class CRandomGenerator
{
public:
    enum
    {
        kStateSize = 624
    };

    CRandomGenerator();

    // The reference initialisation of the state from a seed; the next draw regenerates the block.
    void Seed(uint32_t seed);

    // The next tempered 32-bit output.
    uint32_t NextUInt32();
    // a + (b - a) * f with f = output * 2^-32 in float; covers [a, b], b included (the largest outputs round
    // to 2^32).
    float NextFloat(float a, float b);
    // a + (b - a) * output / (2^32 - 1); covers [a, b], both ends included.
    double NextDouble(double a, double b);
    // a + output mod (b - a) in unsigned 32-bit arithmetic: [a, b), for b greater than a. With b equal to a
    // the result is a (a draw is still taken).
    uint32_t NextInt(uint32_t a, uint32_t b);

    // The conversions used by NextFloat and NextDouble, from an output to [0, 1].
    static float ToUnitFloat(uint32_t output);
    static double ToUnitDouble(uint32_t output);

private:
    void Twist();

    uint32_t m_State[kStateSize];
    // The state word used next; kStateSize: the block is used up; kStateSize + 1: never seeded.
    int m_Index;
};

} // namespace Math
} // namespace Zolva
