#pragma once

#include "FIRPath.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// The FIR loop of FIRPath.h over vectors of consecutive outputs. Included only by the translation units of the
// instruction-set paths (and the tests): everything here has internal linkage, so each unit keeps the code built
// with its own instruction set and none is shared between units built for different processors.
//
// A lane type V provides: typedef Vector; kLanes; Zero(); Broadcast(const float*); Load(const float*) (unaligned);
// LoadAligned(const float*) (aligned to the vector size); Add; Mul; Store(float*, Vector) (unaligned);
// StoreAligned(float*, Vector); Transpose(Vector*) (kLanes vectors as a square matrix). Each lane belongs to one output (lane k to output k of its group; in the glide, to
// one piece's output), so the sums stay in order per output.

namespace PluginsFilters {

// The paths of the instruction-set units; null where the unit was built without its instruction set.
FIRFunction GetSSE2FIR();
FIRFunction GetAVX2FIR();
FIRFunction GetAVX512FIR();
FIRGlideFunction GetSSE2FIRGlide();
FIRGlideFunction GetAVX2FIRGlide();
FIRGlideFunction GetAVX512FIRGlide();

namespace {

#if defined(__SSE2__)
struct CSSELanes
{
    typedef __m128 Vector;
    enum { kLanes = 4 };
    static Vector Zero() { return _mm_setzero_ps(); }
    static Vector Broadcast(const float* p) { return _mm_set1_ps(*p); }
    static Vector Load(const float* p) { return _mm_loadu_ps(p); }
    static Vector LoadAligned(const float* p) { return _mm_load_ps(p); }
    static Vector Add(Vector a, Vector b) { return _mm_add_ps(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm_mul_ps(a, b); }
    static void Store(float* p, Vector v) { _mm_storeu_ps(p, v); }
    static void StoreAligned(float* p, Vector v) { _mm_store_ps(p, v); }
    // rows[i] lane j <-> rows[j] lane i.
    static void Transpose(Vector* rows) { _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]); }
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
    static Vector LoadAligned(const float* p) { return _mm256_load_ps(p); }
    static Vector Add(Vector a, Vector b) { return _mm256_add_ps(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm256_mul_ps(a, b); }
    static void Store(float* p, Vector v) { _mm256_storeu_ps(p, v); }
    static void StoreAligned(float* p, Vector v) { _mm256_store_ps(p, v); }
    // rows[i] lane j <-> rows[j] lane i.
    static void Transpose(Vector* rows)
    {
        Vector t[8], u[8];
        for (int i = 0; i < 8; i += 2)
        {
            t[i] = _mm256_unpacklo_ps(rows[i], rows[i + 1]);
            t[i + 1] = _mm256_unpackhi_ps(rows[i], rows[i + 1]);
        }
        for (int i = 0; i < 8; i += 4)
        {
            u[i] = _mm256_shuffle_ps(t[i], t[i + 2], 0x44);
            u[i + 1] = _mm256_shuffle_ps(t[i], t[i + 2], 0xEE);
            u[i + 2] = _mm256_shuffle_ps(t[i + 1], t[i + 3], 0x44);
            u[i + 3] = _mm256_shuffle_ps(t[i + 1], t[i + 3], 0xEE);
        }
        for (int i = 0; i < 4; ++i)
        {
            rows[i] = _mm256_permute2f128_ps(u[i], u[i + 4], 0x20);
            rows[i + 4] = _mm256_permute2f128_ps(u[i], u[i + 4], 0x31);
        }
    }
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
    static Vector LoadAligned(const float* p) { return _mm512_load_ps(p); }
    static Vector Add(Vector a, Vector b) { return _mm512_add_ps(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm512_mul_ps(a, b); }
    static void Store(float* p, Vector v) { _mm512_storeu_ps(p, v); }
    static void StoreAligned(float* p, Vector v) { _mm512_store_ps(p, v); }
    // rows[i] lane j <-> rows[j] lane i: 4 x 4 within each 128-bit lane, then the 128-bit blocks. The shuffles
    // are written in their masked forms with every lane selected: the same instructions, without the undefined
    // source operand that some compilers warn about.
    static void Transpose(Vector* rows)
    {
        Vector t[16], u[16];
        for (int i = 0; i < 16; i += 2)
        {
            t[i] = _mm512_mask_unpacklo_ps(rows[i], 0xFFFF, rows[i], rows[i + 1]);
            t[i + 1] = _mm512_mask_unpackhi_ps(rows[i], 0xFFFF, rows[i], rows[i + 1]);
        }
        for (int i = 0; i < 16; i += 4)
        {
            u[i] = _mm512_shuffle_ps(t[i], t[i + 2], 0x44);
            u[i + 1] = _mm512_shuffle_ps(t[i], t[i + 2], 0xEE);
            u[i + 2] = _mm512_shuffle_ps(t[i + 1], t[i + 3], 0x44);
            u[i + 3] = _mm512_shuffle_ps(t[i + 1], t[i + 3], 0xEE);
        }
        // u[4a + c] holds in its 128-bit block k column 4k + c of rows 4a ... 4a + 3.
        for (int i = 0; i < 4; ++i)
        {
            t[i] = _mm512_mask_shuffle_f32x4(u[i], 0xFFFF, u[i], u[i + 4], 0x88);
            t[i + 4] = _mm512_mask_shuffle_f32x4(u[i], 0xFFFF, u[i], u[i + 4], 0xDD);
            t[i + 8] = _mm512_mask_shuffle_f32x4(u[i + 8], 0xFFFF, u[i + 8], u[i + 12], 0x88);
            t[i + 12] = _mm512_mask_shuffle_f32x4(u[i + 8], 0xFFFF, u[i + 8], u[i + 12], 0xDD);
        }
        for (int i = 0; i < 4; ++i)
        {
            rows[i] = _mm512_mask_shuffle_f32x4(t[i], 0xFFFF, t[i], t[i + 8], 0x88);
            rows[i + 8] = _mm512_mask_shuffle_f32x4(t[i], 0xFFFF, t[i], t[i + 8], 0xDD);
            rows[i + 4] = _mm512_mask_shuffle_f32x4(t[i + 4], 0xFFFF, t[i + 4], t[i + 12], 0x88);
            rows[i + 12] = _mm512_mask_shuffle_f32x4(t[i + 4], 0xFFFF, t[i + 4], t[i + 12], 0xDD);
        }
    }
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

// The input in V::kLanes copies, copy o starting at input[o] and aligned to the vector size, so that every load of
// FIRShiftedVectors is aligned and no load straddles two cache lines. The copies lie `copyStride` floats apart in
// `work` (GetFIRWorkSize(taps, count) floats); returns the first copy.
template <class V>
float* ShiftedCopies(int taps, const float* input, int count, float* work, int& copyStride)
{
    const int lanes = V::kLanes;
    const int total = count + taps - 1;
    copyStride = (total + lanes - 1) / lanes * lanes;
    const std::uintptr_t alignment = sizeof(typename V::Vector);
    float* first = reinterpret_cast<float*>((reinterpret_cast<std::uintptr_t>(work) + alignment - 1) & ~(alignment - 1));
    for (int o = 0; o < lanes && o < total; ++o)
        std::memcpy(first + o * copyStride, input + o, sizeof(float) * (total - o));
    return first;
}

// As FIRVectors, reading the shifted copies with aligned loads; `first` and the group starts are multiples of
// V::kLanes.
template <class V, int R>
int FIRShiftedVectors(const float* kernel, int taps, const float* copies, int copyStride, int first, int count,
                      float gain, float* output, int stride)
{
    const int lanes = V::kLanes;
    const int width = lanes * R;
    int k = first;
    for (; k + width <= count; k += width)
    {
        typename V::Vector acc[R];
        for (int r = 0; r < R; ++r)
            acc[r] = V::Zero();
        // Tap m = m0 + o reads copy o at k + m0.
        for (int m0 = 0; m0 < taps; m0 += lanes)
        {
            const int offsets = taps - m0 < lanes ? taps - m0 : lanes;
            for (int o = 0; o < offsets; ++o)
            {
                const typename V::Vector tap = V::Broadcast(kernel + (taps - 1 - m0 - o));
                const float* in = copies + o * copyStride + k + m0;
                for (int r = 0; r < R; ++r)
                    acc[r] = V::Add(acc[r], V::Mul(tap, V::LoadAligned(in + r * lanes)));
            }
        }
        const typename V::Vector g = V::Broadcast(&gain);
        for (int r = 0; r < R; ++r)
            StoreLanes<V>(output + (k + r * lanes) * stride, stride, V::Mul(acc[r], g));
    }
    return k;
}

// The input dealt into R phases, phase p holding input[p], input[R + p], input[2R + p], ... (zero past the input),
// each aligned to the vector size and `phaseStride` floats apart in `work` (GetFIRWorkSize(taps, count) floats);
// returns phase 0. One pass over the input, for FIRPhaseVectors.
template <class V, int R>
float* PhaseCopies(int taps, const float* input, int count, float* work, int& phaseStride)
{
    const int total = count + taps - 1;
    const int length = (total + R - 1) / R;
    phaseStride = (length + V::kLanes - 1) / V::kLanes * V::kLanes;
    const std::uintptr_t alignment = sizeof(typename V::Vector);
    float* first = reinterpret_cast<float*>((reinterpret_cast<std::uintptr_t>(work) + alignment - 1) & ~(alignment - 1));
    const int whole = total / R;
    for (int p = 0; p < R; ++p)
    {
        float* phase = first + p * phaseStride;
        const float* in = input + p;
        for (int i = 0; i < whole; ++i)
            phase[i] = in[i * R];
        if (whole < length)
            phase[whole] = whole * R + p < total ? in[whole * R] : 0.0f;
    }
    return first;
}

// Outputs in groups of R * V::kLanes from `first` (a multiple of R) on while a whole group fits, over the phases of
// PhaseCopies; returns the first output not computed. Lane l of accumulator r computes output k + r + R * l, so
// the vector that tap m of accumulator r reads, input[k + m + r + R * l] over the lanes, is one load from phase
// (m + r) % R, and it serves R consecutive taps (accumulator r at tap s - r for input offset s): each tap loads
// one vector besides its broadcast. Every accumulator still sums its taps in order, from the oldest sample.
template <class V, int R>
int FIRPhaseVectors(const float* kernel, int taps, const float* phases, int phaseStride, int first, int count,
                    float gain, float* output, int stride)
{
    typedef typename V::Vector Vector;
    const int lanes = V::kLanes;
    const int width = R * lanes;
    int k = first;
    for (; k + width <= count; k += width)
    {
        Vector acc[R];
        for (int r = 0; r < R; ++r)
            acc[r] = V::Zero();
        const float* base = phases + k / R;
        // window[j]: the vector of input offset m0 + j.
        Vector window[2 * R - 1];
        for (int j = 0; j < R - 1; ++j)
            window[j] = V::Load(base + j * phaseStride);
        int m0 = 0;
        for (; m0 + R <= taps; m0 += R)
        {
            const float* row = base + m0 / R;
            for (int u = 0; u < R; ++u)
            {
                // Offset m0 + u + R - 1 enters as tap m0 + u needs it.
                const int j = u + R - 1;
                window[j] = V::Load(row + (j % R) * phaseStride + j / R);
                const Vector tap = V::Broadcast(kernel + (taps - 1 - m0 - u));
                for (int r = 0; r < R; ++r)
                    acc[r] = V::Add(acc[r], V::Mul(tap, window[u + r]));
            }
            for (int j = 0; j < R - 1; ++j)
                window[j] = window[j + R];
        }
        for (int m = m0; m < taps; ++m)
        {
            const Vector tap = V::Broadcast(kernel + (taps - 1 - m));
            for (int r = 0; r < R; ++r)
            {
                const int s = m + r;
                acc[r] = V::Add(acc[r], V::Mul(tap, V::Load(base + (s % R) * phaseStride + s / R)));
            }
        }
        const Vector g = V::Broadcast(&gain);
        float values[R][V::kLanes];
        for (int r = 0; r < R; ++r)
            V::Store(values[r], V::Mul(acc[r], g));
        float* out = output + static_cast<long>(k) * stride;
        for (int l = 0; l < lanes; ++l)
            for (int r = 0; r < R; ++r)
                out[static_cast<long>(r + R * l) * stride] = values[r][l];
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

// The cascade of the widest path: long stretches read the input dealt into eight phases, so that one load per tap
// serves eight accumulators of Wide vectors; then four and one Wide vector at a time, one Half vector, one
// Quarter vector (the glide's four-sample steps and short ends) and the plain tail.
template <class Wide, class Half, class Quarter>
void FIRPhaseCascade(const float* kernel, int taps, const float* input, int count, float gain, float* output,
                     int stride, float* work)
{
    int k = 0;
    if (count >= 128)
    {
        int phaseStride = 0;
        const float* phases = PhaseCopies<Wide, 8>(taps, input, count, work, phaseStride);
        k = FIRPhaseVectors<Wide, 8>(kernel, taps, phases, phaseStride, k, count, gain, output, stride);
    }
    k = FIRVectors<Wide, 4>(kernel, taps, input, k, count, gain, output, stride);
    k = FIRVectors<Wide, 1>(kernel, taps, input, k, count, gain, output, stride);
    k = FIRVectors<Half, 1>(kernel, taps, input, k, count, gain, output, stride);
    k = FIRVectors<Quarter, 1>(kernel, taps, input, k, count, gain, output, stride);
    FIRScalar(kernel, taps, input, k, count, gain, output, stride);
}

// The glide's layout in its scratch space: with L lanes the pieces form G = ceil(pieces / L) groups, lane p of group
// g being piece g + p * G (lanes past the last piece compute nothing that is kept). `lanes` holds, per tap j, the
// L lanes' kernel values (j * L + p), starting with group 0's; stepping it once gives the next group's, the same
// additions in the same order as the plain loop. `gains` holds each piece's gain, and per stream `windows` holds
// for every input offset b the L lanes' samples input[b + 4 * G * p] (zero past the input), so that each tap of
// a group reads one aligned vector per output row.
struct CFIRGlideLayout
{
    int groups;
    int offsets;
    float* lanes;
    float* gains;
    float* windows[2];
    // Each lane's first kernel, one after the other, before they are laid out per tap.
    float* snapshots;
};

inline float* AlignFloats(float* p, std::uintptr_t alignment)
{
    return reinterpret_cast<float*>((reinterpret_cast<std::uintptr_t>(p) + alignment - 1) & ~(alignment - 1));
}

inline CFIRGlideLayout GlideLayout(int lanes, int taps, int pieces, int channelsCount, float* work)
{
    CFIRGlideLayout layout;
    layout.groups = (pieces + lanes - 1) / lanes;
    // Input offsets 4g + q + m of every group g, row q and tap m.
    layout.offsets = 4 * layout.groups + taps - 1;
    layout.lanes = AlignFloats(work, 64);
    layout.gains = layout.lanes + taps * lanes;
    float* next = layout.gains + (layout.groups * lanes + 15) / 16 * 16;
    for (int c = 0; c < 2; ++c)
    {
        layout.windows[c] = next;
        if (c < channelsCount)
            next += (layout.offsets * lanes + 15) / 16 * 16;
    }
    layout.snapshots = next;
    return layout;
}

// dst[b * L + p] = rows[p * rowStride + b] for b < count and p < L (L = V::kLanes): L rows of `count` floats laid
// out column by column, a square of L columns at a time through the lane type's transpose (the rest one by one).
// `dst` is aligned to the vector size.
template <class V>
void Interleave(const float* rows, long rowStride, int count, float* dst)
{
    const int lanes = V::kLanes;
    int b = 0;
    for (; b + lanes <= count; b += lanes)
    {
        typename V::Vector square[V::kLanes];
        for (int p = 0; p < lanes; ++p)
            square[p] = V::Load(rows + p * rowStride + b);
        V::Transpose(square);
        for (int i = 0; i < lanes; ++i)
            V::StoreAligned(dst + (b + i) * lanes, square[i]);
    }
    for (; b < count; ++b)
        for (int p = 0; p < lanes; ++p)
            dst[b * lanes + p] = rows[p * rowStride + b];
}

// Runs the plain sequence of steps once over every piece, keeping each lane's first kernel (a copy of the kernel
// per lane in `snapshots`, taps * L floats, then laid out per tap) and every piece's gain, and fills the streams'
// windows; `kernel` and `gain` end stepped `pieces` times.
template <class V>
void GlideFirstPass(const CFIRGlideLayout& layout, float* kernel, const float* increment, int taps, float& gain,
                    float gainIncrement, const FIRGlideChannel* channels, int channelsCount, int pieces,
                    float* snapshots)
{
    const int lanes = V::kLanes;
    const int groups = layout.groups;
    for (int s = 0; s < pieces; ++s)
    {
        if (s % groups == 0)
            std::memcpy(snapshots + (s / groups) * taps, kernel, sizeof(float) * taps);
        layout.gains[s] = gain;
        for (int j = 0; j < taps; ++j)
            kernel[j] += increment[j];
        gain += gainIncrement;
    }
    // Lanes without a piece of their own run on the final kernel: finite values whose results are dropped.
    for (int p = (pieces + groups - 1) / groups; p < lanes; ++p)
        std::memcpy(snapshots + p * taps, kernel, sizeof(float) * taps);
    Interleave<V>(snapshots, taps, taps, layout.lanes);
    for (int s = pieces; s < groups * lanes; ++s)
        layout.gains[s] = 0.0f;
    const int available = 4 * pieces + taps - 1;
    const int span = 4 * groups;
    for (int c = 0; c < channelsCount; ++c)
    {
        float* windows = layout.windows[c];
        const float* input = channels[c].input;
        // The offsets whose every lane lies within the input go square by square; the others take 0 past its end.
        const int inside = available - span * (lanes - 1);
        const int squared = inside < 0 ? 0 : (inside < layout.offsets ? inside : layout.offsets) / lanes * lanes;
        Interleave<V>(input, span, squared, windows);
        for (int p = 0; p < lanes; ++p)
            for (int b = squared; b < layout.offsets; ++b)
            {
                const int n = b + span * p;
                windows[b * lanes + p] = n < available ? input[n] : 0.0f;
            }
    }
}

// Groups g ... g + R - 1 of C streams (C * R <= 2: eight accumulators), each accumulator one output row q of its
// group. The lanes' kernels step once per group and are stored back stepped R times.
template <class V, int C, int R>
void GlideGroups(const CFIRGlideLayout& layout, const float* increment, int taps, const FIRGlideChannel* channels,
                 int pieces, int g)
{
    typedef typename V::Vector Vector;
    const int lanes = V::kLanes;
    Vector acc[C][R][4];
    for (int c = 0; c < C; ++c)
        for (int r = 0; r < R; ++r)
            for (int q = 0; q < 4; ++q)
                acc[c][r][q] = V::Zero();
    for (int m = 0, j = taps - 1; m < taps; ++m, --j)
    {
        float* lane = layout.lanes + j * lanes;
        const Vector step = V::Broadcast(increment + j);
        Vector tap = V::LoadAligned(lane);
        for (int r = 0; r < R; ++r)
        {
            const int b = 4 * (g + r) + m;
            for (int c = 0; c < C; ++c)
            {
                const float* window = layout.windows[c] + b * lanes;
                for (int q = 0; q < 4; ++q)
                    acc[c][r][q] = V::Add(acc[c][r][q], V::Mul(tap, V::LoadAligned(window + q * lanes)));
            }
            tap = V::Add(tap, step);
        }
        V::StoreAligned(lane, tap);
    }
    const int groups = layout.groups;
    for (int r = 0; r < R; ++r)
    {
        float gains[V::kLanes];
        for (int p = 0; p < lanes; ++p)
            gains[p] = layout.gains[g + r + p * groups];
        const Vector gain = V::Load(gains);
        for (int c = 0; c < C; ++c)
        {
            float* output = channels[c].output;
            const int stride = channels[c].stride;
            for (int q = 0; q < 4; ++q)
            {
                float values[V::kLanes];
                V::Store(values, V::Mul(acc[c][r][q], gain));
                for (int p = 0; p < lanes; ++p)
                {
                    const int s = g + r + p * groups;
                    if (s < pieces)
                        output[(4 * s + q) * stride] = values[p];
                }
            }
        }
    }
}

// FIRGlideFunction over lanes V.
template <class V>
void FIRGlideLanes(float* kernel, const float* increment, int taps, float& gain, float gainIncrement,
                   const FIRGlideChannel* channels, int channelsCount, int pieces, float* work)
{
    if (pieces <= 0 || taps <= 0)
        return;
    if (channelsCount > 2)
        channelsCount = 2;
    const CFIRGlideLayout layout = GlideLayout(V::kLanes, taps, pieces, channelsCount, work);
    GlideFirstPass<V>(layout, kernel, increment, taps, gain, gainIncrement, channels, channelsCount, pieces,
                      layout.snapshots);
    int g = 0;
    if (channelsCount == 2)
        for (; g < layout.groups; ++g)
            GlideGroups<V, 2, 1>(layout, increment, taps, channels, pieces, g);
    else if (channelsCount == 1)
    {
        for (; g + 2 <= layout.groups; g += 2)
            GlideGroups<V, 1, 2>(layout, increment, taps, channels, pieces, g);
        for (; g < layout.groups; ++g)
            GlideGroups<V, 1, 1>(layout, increment, taps, channels, pieces, g);
    }
}

} // namespace
} // namespace PluginsFilters
