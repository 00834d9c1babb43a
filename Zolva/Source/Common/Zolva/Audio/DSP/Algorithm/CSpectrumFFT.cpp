/*
 * Computes the forward FFT of a power-of-two number of real values in place, as a complex FFT of
 * half that length followed by a real stage. SetCount prepares the step list, the rotation tables
 * and the work area, and Forward runs the steps in that order, passing the data back and forth
 * between two halves of the work area. Lengths above kMaxOwnCount go to RealFFT with the tables of
 * m_LongFFT.
 */
#include "Zolva/Audio/DSP/Algorithm/CSpectrumFFT.h"

#include "Zolva/Audio/DSP/Algorithm/RealFFT.h"
#include "Zolva/Audio/DSP/Algorithm/SpectrumKernels.h"

#include <cmath>
#include <utility>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

namespace {

const double kPi = 3.14159265358979323846;

bool IsPowerOfTwo(int n)
{
    return n >= 2 && (n & (n - 1)) == 0;
}

} // namespace

CSpectrumFFT::CSpectrumFFT() : m_Size(0)
{
}

void CSpectrumFFT::SetCount(int n)
{
    // An unsupported length becomes 0, which empties the tables and makes Forward return at once.
    if (!IsPowerOfTwo(n))
        n = 0;
    if (n == m_Size)
        return;
    m_Size = n;
    if (n > kMaxOwnCount)
    {
        m_LongFFT.SetCount(n);
        // The code below then shrinks the own tables to nothing, while m_Size keeps the real
        // length by which Forward picks its path.
        n = 0;
    }
    else
        m_LongFFT.SetCount(0);
    const int m = n / 2;
    int bits = 0;
    while ((1 << bits) < m)
        ++bits;
    // Radix-4 steps, then a radix-2 step where the number of bits is odd (at the longest stride, where it runs
    // along contiguous values); each leaves sequences a quarter (a half) as long at four (two) times the stride.
    const int steps = bits / 2 + (bits & 1);
    m_Steps.Resize(steps, true);
    // For n = 64, m is 32 and bits is 5: radix 4 at length 32, radix 4 at length 8 and stride 4,
    // then radix 2 at length 2 and stride 16, with rotations starting at 0, 24 and 30.
    int twiddles = 0;
    int length = m, stride = 1;
    for (int s = 0; s < steps; ++s)
    {
        const int radix = s == steps - 1 && (bits & 1) ? 2 : 4;
        m_Steps[s] = CStep{radix, length, stride, twiddles};
        twiddles += radix == 4 ? 3 * (length / 4) : length / 2;
        length /= radix;
        stride *= radix;
    }
    m_TwiddlesRe.Resize(twiddles, true);
    m_TwiddlesIm.Resize(twiddles, true);
    for (int s = 0; s < steps; ++s)
    {
        const CStep& step = m_Steps[s];
        const int count = step.length / step.radix;
        for (int row = 1; row < step.radix; ++row)
            for (int p = 0; p < count; ++p)
            {
                const double angle = 2.0 * kPi * (static_cast<double>(row) * p) / step.length;
                // Rows lie one after another, count entries each; row 0 would hold only ones and
                // is not stored.
                const int index = step.twiddles + (row - 1) * count + p;
                m_TwiddlesRe[index] = std::cos(angle);
                m_TwiddlesIm[index] = std::sin(angle);
            }
    }
    m_Cosines.Resize(m, true);
    m_Sines.Resize(m, true);
    for (int k = 0; k < m; ++k)
    {
        m_Cosines[k] = std::cos(kPi * k / m);
        m_Sines[k] = std::sin(kPi * k / m);
    }
    m_Work.Resize(4 * m, true);
}

void CSpectrumFFT::Forward(double* data)
{
    if (m_Size < 2)
        return;
    if (m_Size > kMaxOwnCount)
    {
        RealFFT(m_Size, +1, data, m_LongFFT.GetWorkIntegers(), m_LongFFT.GetTable());
        return;
    }
    const CSpectrumKernels& kernels = GetSpectrumKernels();
    const int m = m_Size / 2;
    double* xr = m_Work.GetData();
    double* xi = xr + m;
    double* yr = xi + m;
    double* yi = yr + m;
    int first = 0;
    // Not taken for n = 2, which has no steps, nor for n = 4, whose single step is radix 2.
    if (m_Steps.GetCount() > 0 && m_Steps[0].radix == 4)
    {
        // The first step reads the samples as pairs itself.
        kernels.radix4FromPairs(data, yr, yi, m, m_TwiddlesRe.GetData(), m_TwiddlesIm.GetData());
        first = 1;
        std::swap(xr, yr);
        std::swap(xi, yi);
    }
    else
        kernels.pairs(data, m, xr, xi);
    for (int s = first; s < m_Steps.GetCount(); ++s)
    {
        const CStep& step = m_Steps[s];
        const double* wr = m_TwiddlesRe.GetData() + step.twiddles;
        const double* wi = m_TwiddlesIm.GetData() + step.twiddles;
        if (step.radix == 4)
            kernels.radix4(xr, xi, yr, yi, step.length, step.stride, wr, wi);
        else
            kernels.radix2(xr, xi, yr, yi, step.length, step.stride, wr, wi);
        // The output becomes the next input, so after the loop xr and xi name the result whatever
        // the number of steps.
        std::swap(xr, yr);
        std::swap(xi, yi);
    }
    kernels.realSpectrum(xr, xi, m, m_Cosines.GetData(), m_Sines.GetData(), data);
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
