/*
 * Draws numbers from a block of state words: Seed fills the block, Twist renews it in place, and
 * NextUInt32 hands out one word per call, with m_Index saying when a renewal is due. Each range
 * function takes exactly one draw.
 */
#include "Zolva/Core/Math/CRandomGenerator.h"

namespace Zolva {
namespace Math {

namespace {

const int kShift = 397;
const uint32_t kMatrix = 0x9908B0DFu;
const uint32_t kUpperMask = 0x80000000u;
const uint32_t kLowerMask = 0x7FFFFFFFu;
const uint32_t kDefaultSeed = 5489u;

} // namespace

CRandomGenerator::CRandomGenerator() : m_Index(kStateSize + 1)
{
    Seed(0);
}

void CRandomGenerator::Seed(uint32_t seed)
{
    m_State[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
        m_State[i] = 1812433253u * (m_State[i - 1] ^ (m_State[i - 1] >> 30)) + static_cast<uint32_t>(i);
    m_Index = kStateSize;
}

void CRandomGenerator::Twist()
{
    for (int i = 0; i < kStateSize; ++i)
    {
        // Joins the top bit of word i with the low 31 bits of its successor. The order must stay
        // ascending: from i = 227 on, (i + 397) % 624 reads words already renewed in this pass.
        const uint32_t y = (m_State[i] & kUpperMask) | (m_State[(i + 1) % kStateSize] & kLowerMask);
        m_State[i] = m_State[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    }
    m_Index = 0;
}

uint32_t CRandomGenerator::NextUInt32()
{
    if (m_Index >= kStateSize)
    {
        if (m_Index == kStateSize + 1)
            Seed(kDefaultSeed);
        Twist();
    }
    uint32_t y = m_State[m_Index++];
    // Tempering changes only the copy; the next Twist needs the raw state word.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

float CRandomGenerator::ToUnitFloat(uint32_t output)
{
    return static_cast<float>(output) * (1.0f / 4294967296.0f);
}

double CRandomGenerator::ToUnitDouble(uint32_t output)
{
    return static_cast<double>(output) / 4294967295.0;
}

float CRandomGenerator::NextFloat(float a, float b)
{
    return a + (b - a) * ToUnitFloat(NextUInt32());
}

double CRandomGenerator::NextDouble(double a, double b)
{
    return a + (b - a) * ToUnitDouble(NextUInt32());
}

uint32_t CRandomGenerator::NextInt(uint32_t a, uint32_t b)
{
    const uint32_t output = NextUInt32();
    const uint32_t range = b - a;
    // The test avoids a modulo by zero. With a = 10, b = 16 and output 20 the result is 10 + 20 %
    // 6 = 12.
    return range == 0 ? a : a + output % range;
}

} // namespace Math
} // namespace Zolva
