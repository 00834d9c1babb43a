#pragma once

#include "Zolva/Graphics/Bitmaps/IPixelBudget.h"

#include <memory>

namespace Zolva {
namespace Graphics {

// The pixels one buffer of a widget or view holds in its skin's pixel budget: the holder asks Reserve before it
// makes a buffer of a new size, and calls Release when the buffer goes (the destructor does too). Without a budget
// every buffer may be made. The reservation shares the budget's ownership, so the budget outlives it. Holds no
// pixels itself; GUI thread only; never copied.
class CPixelReservation
{
public:
    CPixelReservation() = default;
    ~CPixelReservation() { Release(); }
    CPixelReservation(const CPixelReservation&) = delete;
    CPixelReservation& operator=(const CPixelReservation&) = delete;

    // Counts in the budget from now on (what was counted in another one is given back there first); null: none.
    void SetBudget(std::shared_ptr<IPixelBudget> budget);
    bool HasBudget() const { return m_pBudget != nullptr; }
    // Whether a buffer of the pixels may be held: true without a budget or when the budget takes them in place of
    // what this reservation held; false, the earlier count kept, when they do not fit.
    bool Reserve(unsigned long long pixels);
    // Gives the pixels back.
    void Release();

private:
    std::shared_ptr<IPixelBudget> m_pBudget;
};

} // namespace Graphics
} // namespace Zolva
