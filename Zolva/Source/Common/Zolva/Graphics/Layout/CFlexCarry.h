#pragma once

namespace Zolva {
namespace Layout {

// Shares spare space out in whole pixels: each share is added to a running carry, the carry is rounded, and
// what was handed out is taken off it, so that the increments always add up to the rounded total and none of
// them is off by more than one pixel from its exact share.
class CFlexCarry
{
public:
    CFlexCarry() : m_Carry(0.0) {}

    // v + 0.5 (v − 0.5 when v is negative), truncated toward zero.
    static int Round(double value) { return static_cast<int>(value < 0.0 ? value - 0.5 : value + 0.5); }

    // The whole pixels of the next share.
    int Next(double share)
    {
        m_Carry += share;
        const int pixels = Round(m_Carry);
        m_Carry -= pixels;
        return pixels;
    }

private:
    double m_Carry;
};

} // namespace Layout
} // namespace Zolva
