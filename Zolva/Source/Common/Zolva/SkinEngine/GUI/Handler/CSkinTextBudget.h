#pragma once

#include <cstddef>

namespace Zolva {
namespace AppEngine {

// The text one loaded skin lays out when it loads: the value of every TEXT element counts the bytes that are laid
// out of it (at most the first 65,536, as for any text), its collection items' included, until the skin unloads.
// A text that would pass the total is refused, and so is every text after it, so that the skin's one Error names
// the first. One per skin window, shared by the elements handlers of the skin and of its collection items through
// their handler state; the skin's thread only.
class CSkinTextBudget
{
public:
    // 1 MiB: some hundred times what a skin shows, and laid out in well under a second.
    static const std::size_t kMaxBytes = std::size_t(1) << 20;

    CSkinTextBudget() : m_Bytes(0), m_MaxBytes(kMaxBytes), m_Refused(false) {}

    // True, the bytes counted, when they fit into what is left and nothing has been refused; false, nothing
    // counted, otherwise (the first refusal is noted).
    bool Admit(std::size_t bytes);
    std::size_t GetBytes() const { return m_Bytes; }
    std::size_t GetMaxBytes() const { return m_MaxBytes; }
    // A lower maximum (tests of hostile skins); kMaxBytes unless set. Kept by Clear.
    void SetMaxBytes(std::size_t bytes) { m_MaxBytes = bytes; }
    // Whether a text has been refused since the last Clear.
    bool HasRefused() const { return m_Refused; }
    // Forgets every text: the skin has unloaded.
    void Clear();

private:
    std::size_t m_Bytes;
    std::size_t m_MaxBytes;
    bool m_Refused;
};

} // namespace AppEngine
} // namespace Zolva
