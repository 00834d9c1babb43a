#pragma once

namespace Zolva {
namespace Graphics {

// The pixels that the buffers of one skin may hold together (pictures, widget bitmaps, 3D view buffers): a holder
// asks before it makes or grows a buffer and gives the pixels back when the buffer goes. Implemented by the skin's
// budget, which outlives every holder through a shared owner (see CPixelReservation). GUI thread only.
class IPixelBudget
{
public:
    virtual ~IPixelBudget() {}

    // The holder's buffer becomes pixels large: its earlier count is given back and the new one taken. False, with
    // the earlier count kept, when the new one would not fit.
    virtual bool ReserveBuffer(const void* holder, unsigned long long pixels) = 0;
    // The holder's buffer is gone: its count is given back (nothing for a holder not counted).
    virtual void ReleaseBuffer(const void* holder) = 0;
};

} // namespace Graphics
} // namespace Zolva
