// Built with AVX enabled on x86-64 (see the framework's CMakeLists.txt); RealFFT calls it only on processors that
// run AVX. Built without AVX, it offers nothing.

#include "Zolva/Audio/DSP/Algorithm/CAVXFFTOps.h"
#include "Zolva/Audio/DSP/Algorithm/SplitRadixFFT.h"

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {
namespace SplitRadixFFT {

#if defined(__AVX__)

TransformFunction GetAVXTransform()
{
    return &Transform<CAVXFFTOps>;
}

#else

TransformFunction GetAVXTransform()
{
    return nullptr;
}

#endif

} // namespace SplitRadixFFT
} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
