/*
 * Checks that the FIR and glide routines give exactly the floats of a scalar loop written out
 * here. Repeatable signals go to both sides, each writes into its own guard-filled buffer, and the
 * results are compared as bit patterns, guards included. The glide check builds on the same scalar
 * loop, calling it once per stream for each piece of four outputs. The emulated vectors are
 * template arguments for the lane code, so the 16-lane variants are exercised even where the
 * processor lacks them.
 */
#include "FIRLanes.h"
#include "FIRPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace PluginsFilters;

namespace {

// A vector of N lanes in plain floats, so that the lane loop of the widest path (16 lanes, groups of 8 vectors)
// runs on any processor; each lane rounds exactly as one lane of a vector unit.
template <int N>
struct CEmulatedLanes
{
    // An array of N floats and nothing else, so sizeof(Vector) is also the alignment the aligned
    // calls check: 64 bytes for 16 lanes.
    struct Vector
    {
        float lane[N];
    };
    enum { kLanes = N };
    static Vector Zero()
    {
        Vector v;
        for (float& x : v.lane)
            x = 0.0f;
        return v;
    }
    static Vector Broadcast(const float* p)
    {
        Vector v;
        for (float& x : v.lane)
            x = *p;
        return v;
    }
    static Vector Load(const float* p)
    {
        Vector v;
        std::memcpy(v.lane, p, sizeof(v.lane));
        return v;
    }
    // The operands arrive by value, so `a` serves as the result and the caller's vector keeps its
    // lanes.
    static Vector Add(Vector a, Vector b)
    {
        for (int l = 0; l < N; ++l)
            a.lane[l] += b.lane[l];
        return a;
    }
    static Vector Mul(Vector a, Vector b)
    {
        for (int l = 0; l < N; ++l)
            a.lane[l] *= b.lane[l];
        return a;
    }
    static Vector LoadAligned(const float* p)
    {
        // Turns a misaligned address into a test failure. The copy that follows works at any
        // address, so the run carries on after the report.
        EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(p) % sizeof(Vector));
        return Load(p);
    }
    static void Store(float* p, Vector v) { std::memcpy(p, v.lane, sizeof(v.lane)); }
    static void Transpose(Vector* rows)
    {
        // Swaps each pair across the diagonal in place. Starting j at i + 1 visits a pair once;
        // starting at 0 would swap it twice and put it back.
        for (int i = 0; i < N; ++i)
            for (int j = i + 1; j < N; ++j)
            {
                const float t = rows[i].lane[j];
                rows[i].lane[j] = rows[j].lane[i];
                rows[j].lane[i] = t;
            }
    }
    static void StoreAligned(float* p, Vector v)
    {
        EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(p) % sizeof(Vector));
        Store(p, v);
    }
};

// The widest path's cascade over emulated lanes.
const FIRFunction FIREmulated = &FIRPhaseCascade<CEmulatedLanes<16>, CEmulatedLanes<8>, CEmulatedLanes<4>>;

// The plain loop of the contract, written out.
void FIRPlain(const float* kernel, int taps, const float* input, int count, float gain, float* output, int stride)
{
    // Output k reads input[k] to input[k + taps - 1], so the input must hold count + taps - 1
    // samples. With 3 taps, output 0 pairs kernel[2] with input[0] and kernel[0] with input[2].
    for (int k = 0; k < count; ++k)
    {
        // The sum runs from the last tap down and takes the gain once at the end. Float addition
        // depends on order, so changing either would change the low bits that the tests compare.
        float acc = 0.0f;
        for (int j = taps - 1; j >= 0; --j)
            acc += kernel[j] * input[k + taps - 1 - j];
        output[k * stride] = acc * gain;
    }
}

// The same seed gives the same values, so a failure can be repeated. With a 32-bit seed, the shift
// leaves 24 bits, which a float holds exactly: 0 maps to -scale, 8388608 to 0, and the largest,
// 16777215, to just under scale.
std::vector<float> Signal(int count, unsigned seed, float scale)
{
    std::vector<float> v(count);
    for (float& x : v)
    {
        seed = seed * 1664525u + 1013904223u;
        x = scale * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return v;
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal, and lets identical NaNs match,
// which == never does.
std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Exactly representable, so an untouched element still compares equal to it.
const float kGuard = -7.75f;
// 19 floats are 76 bytes, not a multiple of 16, so the output does not start on a vector boundary
// when the buffer itself does.
const int kGuardCount = 19;

// Runs `fir` over a table of tap counts, output counts and strides against the plain loop, bit for bit, with guard
// zones around the output; reports the first mismatch.
void ExpectSameBitsAsThePlainLoop(FIRFunction fir)
{
    // The counts sit on and beside multiples of 4, 16, 64 and 128, so full groups of vectors and
    // the leftovers after them both occur. A count of 0 must leave the whole output buffer as it
    // was.
    for (int taps : {1, 2, 7, 256, 512})
        for (int count : {0, 1, 3, 4, 5, 15, 16, 17, 31, 63, 64, 65, 127, 128, 129, 136, 255, 511, 512})
            for (int stride : {1, 2})
            {
                const std::vector<float> kernel = Signal(taps, 3u + taps, 0.2f);
                // Values across many binades, with zeros and tiny values, to catch any regrouping.
                std::vector<float> input = Signal(count + taps - 1, 11u + count, 1.0f);
                for (size_t i = 0; i < input.size(); i += 5)
                    input[i] *= 1e-20f;
                for (size_t i = 2; i < input.size(); i += 7)
                    input[i] = 0.0f;
                // Both buffers start out identical. With stride 2 the gaps between outputs hold
                // the guard value too, so a stray write there shows just like one beyond the ends.
                std::vector<float> expected(2 * kGuardCount + count * stride, kGuard), actual(expected);
                // Scratch space at an odd address, with a guard after it.
                std::vector<float> work(GetFIRWorkSize(taps, count) + 2, kGuard);
                FIRPlain(kernel.data(), taps, input.data(), count, 1.3f, expected.data() + kGuardCount, stride);
                fir(kernel.data(), taps, input.data(), count, 1.3f, actual.data() + kGuardCount, stride,
                    work.data() + 1);
                // The routine gets the space from element 1, so the last element is the first
                // float past the size that GetFIRWorkSize reported.
                ASSERT_EQ(kGuard, work.back());
                for (size_t i = 0; i < expected.size(); ++i)
                    ASSERT_EQ(Bits(expected[i]), Bits(actual[i]))
                        << "taps " << taps << ", count " << count << ", stride " << stride << ", element " << i
                        << " (output " << (static_cast<int>(i) - kGuardCount) / stride << "): expected "
                        << expected[i] << ", got " << actual[i];
            }
}

// The glide of the contract, written out: each piece through the plain loop, then the step.
void GlidePlain(std::vector<float>& kernel, const std::vector<float>& increment, float& gain, float gainIncrement,
                const FIRGlideChannel* channels, int channelsCount, int pieces)
{
    const int taps = static_cast<int>(kernel.size());
    for (int s = 0; s < pieces; ++s)
    {
        // Every stream runs piece s before the kernel and gain move on, so all streams hear the
        // same coefficients. Piece s gives outputs 4 * s to 4 * s + 3.
        for (int c = 0; c < channelsCount; ++c)
            FIRPlain(kernel.data(), taps, channels[c].input + 4 * s, 4, gain,
                     channels[c].output + 4 * s * channels[c].stride, channels[c].stride);
        // The increment is added once per piece, after the last one too. Computing kernel + s *
        // increment instead would round differently and no longer be the reference.
        for (int j = 0; j < taps; ++j)
            kernel[j] += increment[j];
        gain += gainIncrement;
    }
}

// Runs `glide` over a table of tap counts, piece counts, stream counts and strides against the plain pieces, bit
// for bit: every output with guard zones, the final kernel and gain, and the scratch space's end.
void ExpectGlideGivesThePlainPiecesBits(FIRGlideFunction glide)
{
    for (int taps : {1, 7, 256, 512})
        for (int pieces : {1, 2, 3, 15, 16, 17, 31, 33, 127, 128})
            for (int channelsCount : {1, 2})
                for (int stride : {1, 3})
                {
                    SCOPED_TRACE(testing::Message() << "taps " << taps << ", pieces " << pieces << ", streams "
                                                    << channelsCount << ", stride " << stride);
                    const int count = 4 * pieces;
                    // The glide changes the kernel and gain in place, so each side works on its
                    // own copy and the end values can be compared.
                    std::vector<float> kernel = Signal(taps, 5u + taps, 0.2f), expectedKernel(kernel);
                    // Increments of every size, so that the kernels' low bits differ from piece to piece.
                    std::vector<float> increment = Signal(taps, 9u + pieces, 1e-3f);
                    for (size_t j = 0; j < increment.size(); j += 3)
                        increment[j] *= 1e-7f;
                    std::vector<std::vector<float>> inputs, expected, actual;
                    FIRGlideChannel plain[2], fast[2];
                    for (int c = 0; c < channelsCount; ++c)
                    {
                        inputs.push_back(Signal(count + taps - 1, 21u + 3 * c + count, 1.0f));
                        for (size_t i = 0; i < inputs[c].size(); i += 5)
                            inputs[c][i] *= 1e-20f;
                        expected.push_back(std::vector<float>(2 * kGuardCount + count * stride, kGuard));
                        actual.push_back(expected.back());
                    }
                    // Both tables read the same input and differ only in the output buffer they
                    // point to.
                    for (int c = 0; c < channelsCount; ++c)
                    {
                        plain[c] = FIRGlideChannel{inputs[c].data(), expected[c].data() + kGuardCount, stride};
                        fast[c] = FIRGlideChannel{inputs[c].data(), actual[c].data() + kGuardCount, stride};
                    }
                    float expectedGain = 0.7f, gain = 0.7f;
                    GlidePlain(expectedKernel, increment, expectedGain, 0.013f, plain, channelsCount, pieces);
                    // Scratch space at an odd address, with a guard after it.
                    std::vector<float> work(GetFIRGlideWorkSize(taps, pieces, channelsCount) + 2, kGuard);
                    glide(kernel.data(), increment.data(), taps, gain, 0.013f, fast, channelsCount, pieces,
                          work.data() + 1);
                    ASSERT_EQ(kGuard, work.back());
                    // The final kernel and gain are checked as well as the outputs, since a
                    // following glide would start from them.
                    ASSERT_EQ(Bits(expectedGain), Bits(gain));
                    for (int j = 0; j < taps; ++j)
                        ASSERT_EQ(Bits(expectedKernel[j]), Bits(kernel[j])) << "tap " << j;
                    for (int c = 0; c < channelsCount; ++c)
                        for (size_t i = 0; i < expected[c].size(); ++i)
                            ASSERT_EQ(Bits(expected[c][i]), Bits(actual[c][i]))
                                << "stream " << c << ", element " << i << " (output "
                                << (static_cast<int>(i) - kGuardCount) / stride << "): expected " << expected[c][i]
                                << ", got " << actual[c][i];
                }
}

} // namespace

// A path must offer a glide exactly when it offers a plain FIR function, and the reference path
// offers none.
TEST(FIRPathTest, EveryPathsGlideGivesThePlainPiecesBits)
{
    EXPECT_EQ(nullptr, GetFIRGlideFunction(kFIRReference));
    for (int path = kFIRSSE2; path < kFIRPathCount; ++path)
    {
        const FIRGlideFunction glide = GetFIRGlideFunction(static_cast<EFIRPath>(path));
        SCOPED_TRACE(GetFIRPathName(static_cast<EFIRPath>(path)));
        EXPECT_EQ(GetFIRFunction(static_cast<EFIRPath>(path)) != nullptr, glide != nullptr);
        if (glide)
            ExpectGlideGivesThePlainPiecesBits(glide);
    }
}

TEST(FIRPathTest, WidestLaneGlideGivesThePlainPiecesBits)
{
    // Instantiates the lane template directly, without asking which paths the processor has.
    ExpectGlideGivesThePlainPiecesBits(&FIRGlideLanes<CEmulatedLanes<16>>);
}

TEST(FIRPathTest, EveryPathThisProcessorRunsGivesThePlainLoopsBits)
{
    for (int path = kFIRSSE2; path < kFIRPathCount; ++path)
    {
        const FIRFunction fir = GetFIRFunction(static_cast<EFIRPath>(path));
        SCOPED_TRACE(GetFIRPathName(static_cast<EFIRPath>(path)));
        if (!fir)
        {
            // Prints the path that was passed over, so a run on an older processor does not look
            // like full coverage.
            std::printf("[ SKIPPED  ] %s: not run by this processor\n", GetFIRPathName(static_cast<EFIRPath>(path)));
            continue;
        }
        ExpectSameBitsAsThePlainLoop(fir);
    }
}

TEST(FIRPathTest, WidestLaneCascadeGivesThePlainLoopsBits)
{
    ExpectSameBitsAsThePlainLoop(FIREmulated);
}

// Relies on the enum listing paths from slowest to fastest: every entry after the chosen one must
// have no function here. The count itself, used as a path, must also give null.
TEST(FIRPathTest, FastestPathIsTheLastOneThisProcessorRuns)
{
    EXPECT_EQ(nullptr, GetFIRFunction(kFIRReference));
    EXPECT_EQ(nullptr, GetFIRFunction(kFIRPathCount));
    const EFIRPath fastest = GetFastestFIRPath();
    for (int path = fastest + 1; path < kFIRPathCount; ++path)
        EXPECT_EQ(nullptr, GetFIRFunction(static_cast<EFIRPath>(path)));
#if defined(__x86_64__)
    EXPECT_NE(nullptr, GetFIRFunction(kFIRSSE2)) << "every x86-64 processor runs SSE2";
    // The builtin returns some nonzero integer for a supported feature, not necessarily 1, so it
    // is reduced to a bool before the comparison.
    EXPECT_EQ(__builtin_cpu_supports("avx2") != 0, GetFIRFunction(kFIRAVX2) != nullptr);
    EXPECT_EQ(__builtin_cpu_supports("avx512f") != 0, GetFIRFunction(kFIRAVX512) != nullptr);
#endif
    EXPECT_STREQ("AVX-512", GetFIRPathName(kFIRAVX512));
}
