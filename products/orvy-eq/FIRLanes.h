#pragma once

#include "FIRPath.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// The FIR loop of FIRPath.h over vectors of consecutive outputs. Included only by the translation units of the
// instruction-set paths (and the tests): everything here has internal linkage, so each unit keeps the code built
// with its own instruction set and none is shared between units built for different processors.
//
// A lane type V provides: typedef Vector; kLanes; Zero(); Broadcast(const float*); Load(const float*) (unaligned);
// Add; Mul; Store(float*, Vector) (unaligned). Lane k of every vector belongs to output k, so the sums stay in
// order per output.

namespace PluginsFilters {

// The paths of the instruction-set units; null where the unit was built without its instruction set.
FIRFunction GetSSE2FIR();
FIRFunction GetAVX2FIR();
FIRFunction GetAVX512FIR();

namespace {

#if defined(__SSE2__)
struct CSSELanes
{
    typedef __m128 Vector;
    enum { kLanes = 4 };
    static Vector Zero() { return _mm_setzero_ps(); }
    static Vector Broadcast(const float* p) { return _mm_set1_ps(*p); }
    static Vector Load(const float* p) { return _mm_loadu_ps(p); }
    static Vector Add(Vector a, Vector b) { return _mm_add_ps(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm_mul_ps(a, b); }
    static void Store(float* p, Vector v) { _mm_storeu_ps(p, v); }
};
#endif

#if defined(__AVX__)
struct CAVXLanes
{
    typedef __m256 Vector;
    enum { kLanes = 8 };
    static Vector Zero() { return _mm256_setzero_ps(); }
    static Vector Broadcast(const float* p) { return _mm256_broadcast_ss(p); }
    static Vector Load(const float* p) { return _mm256_loadu_ps(p); }
    static Vector Add(Vector a, Vector b) { return _mm256_add_ps(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm256_mul_ps(a, b); }
    static void Store(float* p, Vector v) { _mm256_storeu_ps(p, v); }
};
#endif

#if defined(__AVX512F__)
struct CAVX512Lanes
{
    typedef __m512 Vector;
    enum { kLanes = 16 };
    static Vector Zero() { return _mm512_setzero_ps(); }
    static Vector Broadcast(const float* p) { return _mm512_set1_ps(*p); }
    static Vector Load(const float* p) { return _mm512_loadu_ps(p); }
    static Vector Add(Vector a, Vector b) { return _mm512_add_ps(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm512_mul_ps(a, b); }
    static void Store(float* p, Vector v) { _mm512_storeu_ps(p, v); }
};
#endif

template <class V>
inline void StoreLanes(float* output, int stride, typename V::Vector value)
{
    if (stride == 1)
    {
        V::Store(output, value);
        return;
    }
    float lanes[V::kLanes];
    V::Store(lanes, value);
    for (int l = 0; l < V::kLanes; ++l)
        output[l * stride] = lanes[l];
}

// Outputs in groups of R vectors that share each kernel broadcast, from `first` on while a whole group fits;
// returns the first output not computed.
template <class V, int R>
int FIRVectors(const float* kernel, int taps, const float* input, int first, int count, float gain, float* output,
               int stride)
{
    const int width = V::kLanes * R;
    int k = first;
    for (; k + width <= count; k += width)
    {
        typename V::Vector acc[R];
        for (int r = 0; r < R; ++r)
            acc[r] = V::Zero();
        const float* in = input + k;
        for (int m = 0, j = taps - 1; m < taps; ++m, --j)
        {
            const typename V::Vector tap = V::Broadcast(kernel + j);
            for (int r = 0; r < R; ++r)
                acc[r] = V::Add(acc[r], V::Mul(tap, V::Load(in + m + r * V::kLanes)));
        }
        const typename V::Vector g = V::Broadcast(&gain);
        for (int r = 0; r < R; ++r)
            StoreLanes<V>(output + (k + r * V::kLanes) * stride, stride, V::Mul(acc[r], g));
    }
    return k;
}

// The outputs from `first` on, one at a time in the plain order.
inline void FIRScalar(const float* kernel, int taps, const float* input, int first, int count, float gain,
                      float* output, int stride)
{
    for (int k = first; k < count; ++k)
    {
        float acc = 0.0f;
        const float* in = input + k;
        for (int m = 0, j = taps - 1; m < taps; ++m, --j)
            acc += kernel[j] * in[m];
        output[k * stride] = acc * gain;
    }
}

} // namespace
} // namespace PluginsFilters
