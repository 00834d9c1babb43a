#include "Zolva/Audio/DSP/Algorithm/RealFFT.h"

#include "Zolva/Audio/DSP/Algorithm/CScalarFFTOps.h"
#include "Zolva/Audio/DSP/Algorithm/SplitRadixFFT.h"
#include "Zolva/Audio/DSP/Algorithm/TSSE2FFTOps.h"

#include <cmath>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

namespace SplitRadixFFT {

namespace {

const double kPi = 3.14159265358979323846;

int Log2(int n)
{
    int b = 0;
    while ((1 << b) < n)
        ++b;
    return b;
}

int Reverse(int x, int bits)
{
    int r = 0;
    for (int i = 0; i < bits; ++i, x >>= 1)
        r = (r << 1) | (x & 1);
    return r;
}

// The complex-stage table and the bit-reversal offsets for a complex FFT of m points (m >= 1).
void MakeComplexTable(int m, double* w, int* offsets)
{
    const double step = 2.0 * kPi / m;
    for (int j = 0; j < m / 8; ++j)
    {
        w[4 * j] = std::cos(step * j);
        w[4 * j + 1] = std::sin(step * j);
        w[4 * j + 2] = std::cos(step * (3 * j));
        w[4 * j + 3] = std::sin(step * (3 * j));
    }
    const int h = Log2(m) / 2;
    for (int x = 0; x < (1 << h); ++x)
        offsets[x] = Reverse(x, h);
}

// The real-stage table for m complex points: cos(πj/m), j < m/2.
void MakeRealTable(int m, double* c)
{
    const double step = kPi / m;
    for (int j = 0; j < m / 2; ++j)
        c[j] = std::cos(step * j);
}

// Swaps complex values i and j, each moved as one 16-byte block.
inline void Swap(double* a, int i, int j)
{
    double t[2];
    std::memcpy(t, a + 2 * i, sizeof t);
    std::memcpy(a + 2 * i, a + 2 * j, sizeof t);
    std::memcpy(a + 2 * j, t, sizeof t);
}

} // namespace

void PrepareTables(int n, int* workIntegers, double* table)
{
    if (n > 4 * workIntegers[0])
    {
        MakeComplexTable(n / 2, table, workIntegers + 2);
        workIntegers[0] = n / 4;
        workIntegers[1] = 1;
    }
    if (n > 4 * workIntegers[1])
    {
        MakeRealTable(n / 2, table + workIntegers[0]);
        workIntegers[1] = n / 4;
    }
}

void BitReverseBlocks(double* a, int m)
{
    // Row and column order of a block: the reverse in two bits.
    static const int kOrder[4] = {0, 2, 1, 3};
    const int rowStride = m / 4;
    ForEachBitReversedBlock(m, [a, rowStride](int c, int reversed) {
        // Value s of row t of block c trades places with value r(t) of row r(s) of block R(c); within a block that
        // is its own reverse, each such pair once.
        for (int t = 0; t < 4; ++t)
            for (int s = 0; s < 4; ++s)
            {
                const int from = t * rowStride + 4 * c + s;
                const int to = kOrder[s] * rowStride + 4 * reversed + kOrder[t];
                if (c != reversed || from < to)
                    Swap(a, from, to);
            }
    });
}

// Below 16 values (a few swaps), index by index.
void BitReverse(double* a, int m, const int*)
{
    if (m >= 16)
    {
        BitReverseBlocks(a, m);
        return;
    }
    const int bits = Log2(m);
    for (int i = 0; i < m; ++i)
    {
        const int j = Reverse(i, bits);
        if (i < j)
            Swap(a, i, j);
    }
}

void PortableRealFFT(int n, int direction, double* data, int* workIntegers, double* table)
{
    Transform<CScalarFFTOps>(n, direction, data, workIntegers, table);
}

namespace {

struct CVariant
{
    const char* name;
    TransformFunction function;
};

struct CVariants
{
    CVariants() : count(0)
    {
        Add("portable", &PortableRealFFT);
#if defined(__SSE2__)
        Add("SSE2", &Transform<CSSE2FFTOps>);
#endif
#if defined(__x86_64__) || defined(__i386__)
        if (GetAVXTransform() && __builtin_cpu_supports("avx"))
            Add("AVX", GetAVXTransform());
#endif
    }

    void Add(const char* name, TransformFunction function)
    {
        list[count].name = name;
        list[count].function = function;
        ++count;
    }

    CVariant list[3];
    int count;
};

// Filled at load time: the processor's features are read once, before any transform.
const CVariants g_Variants;

} // namespace

int GetVariantCount()
{
    return g_Variants.count;
}

TransformFunction GetVariant(int index, const char** name)
{
    if (index < 0 || index >= g_Variants.count)
        return nullptr;
    if (name)
        *name = g_Variants.list[index].name;
    return g_Variants.list[index].function;
}

} // namespace SplitRadixFFT

void RealFFT(int n, int direction, double* data, int* workIntegers, double* table)
{
    // Before the load-time selection (from another library's static initialiser) the portable path runs; all
    // variants give the same bits.
    const int count = SplitRadixFFT::g_Variants.count;
    const SplitRadixFFT::TransformFunction transform =
        count > 0 ? SplitRadixFFT::g_Variants.list[count - 1].function : &SplitRadixFFT::PortableRealFFT;
    transform(n, direction, data, workIntegers, table);
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
