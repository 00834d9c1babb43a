#pragma once

#include <string>
#include <unordered_set>

namespace Zolva {
namespace AppEngine {

// The decoded pixels one loaded skin may hold: every picture file it names, every mask file, every picture
// composed with a mask and every mouse mask made for it counts its pixels once, however many elements (or
// collection items) name it, until the skin unloads. One per skin window, shared by the elements handlers of the
// skin and of its collection items through their handler state; the skin's thread only.
class CSkinPictureBudget
{
public:
    // 64 M pixels: 256 MiB of 32-bit pixels, four pictures of 4,096 x 4,096.
    static const unsigned long long kMaxPixels = 1ULL << 26;

    CSkinPictureBudget() : m_Pixels(0) {}

    // True when the picture under the key is counted already, or when its pixels fit into what is left (they
    // are then counted under the key); false, nothing counted, when they would pass kMaxPixels.
    bool Admit(const std::string& key, unsigned long long pixels);
    // Whether the key has been counted.
    bool Holds(const std::string& key) const { return m_Keys.count(key) != 0; }
    unsigned long long GetPixels() const { return m_Pixels; }
    // Forgets every picture: the skin has unloaded.
    void Clear();

private:
    std::unordered_set<std::string> m_Keys;
    unsigned long long m_Pixels;
};

} // namespace AppEngine
} // namespace Zolva
