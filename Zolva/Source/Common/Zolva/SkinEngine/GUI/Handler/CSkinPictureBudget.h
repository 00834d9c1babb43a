#pragma once

#include "Zolva/Graphics/Bitmaps/IPixelBudget.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Zolva {
namespace AppEngine {

// The pixels one loaded skin may hold: every picture file it names, every mask file, every picture composed with a
// mask and every mouse mask made for it counts its decoded pixels once, however many elements (or collection items)
// name it, until the skin unloads; and every buffer of the skin's widgets and views (the bitmap of a translucent or
// buffered windowless widget, the offscreen bitmap of a system widget, the colour and depth buffers of a 3D view)
// counts its pixels while it exists. One per skin window, owned through a shared pointer so that buffer holders can
// outlive the window's unload safely; shared by the elements handlers of the skin and of its collection items
// through their handler state; the skin's thread only.
class CSkinPictureBudget : public Graphics::IPixelBudget, public std::enable_shared_from_this<CSkinPictureBudget>
{
public:
    // 64 M pixels: 256 MiB of 32-bit pixels, four pictures of 4,096 x 4,096.
    static const unsigned long long kMaxPixels = 1ULL << 26;

    CSkinPictureBudget() : m_Pixels(0), m_MaxPixels(kMaxPixels) {}

    // True when the picture under the key is counted already, or when its pixels fit into what is left (they
    // are then counted under the key); false, nothing counted, when they would pass the maximum.
    bool Admit(const std::string& key, unsigned long long pixels);
    // Whether the key has been counted.
    bool Holds(const std::string& key) const { return m_Keys.count(key) != 0; }
    unsigned long long GetPixels() const { return m_Pixels; }
    unsigned long long GetMaxPixels() const { return m_MaxPixels; }
    // A lower maximum (tests of hostile skins); kMaxPixels unless set. Kept by Clear.
    void SetMaxPixels(unsigned long long pixels) { m_MaxPixels = pixels; }
    // Forgets every picture and buffer: the skin has unloaded.
    void Clear();

    bool ReserveBuffer(const void* holder, unsigned long long pixels) override;
    void ReleaseBuffer(const void* holder) override;
    // The budget as buffer holders keep it: shared with its owner (null when no shared pointer owns it).
    std::shared_ptr<Graphics::IPixelBudget> GetSharedBudget() { return weak_from_this().lock(); }

private:
    std::unordered_set<std::string> m_Keys;
    std::unordered_map<const void*, unsigned long long> m_Buffers;
    unsigned long long m_Pixels;
    unsigned long long m_MaxPixels;
};

} // namespace AppEngine
} // namespace Zolva
