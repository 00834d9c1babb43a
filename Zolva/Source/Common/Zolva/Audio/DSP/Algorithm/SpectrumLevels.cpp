// Built without floating-point trap semantics (see the framework's CMakeLists.txt), so that the compiler may compute
// both sides of the selections below and vectorise the loop; the values are those of the plain loop.

#include "Zolva/Audio/DSP/Algorithm/SpectrumLevels.h"

#include "Zolva/Audio/DSP/Algorithm/PowerDecibels.h"

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

void SpectrumLevels(const float* powers, int count, double threshold, double floorDb, double decay, double* instant,
                    double* held)
{
    for (int i = 0; i < count; ++i)
    {
        const double power = static_cast<double>(powers[i]);
        const double level = power >= threshold ? NormalPowerDecibels(power) : floorDb;
        const double falling = held[i] - decay;
        held[i] = falling > level ? falling : level;
        instant[i] = level;
    }
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
