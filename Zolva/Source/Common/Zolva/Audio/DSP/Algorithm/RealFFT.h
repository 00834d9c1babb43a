#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The real discrete Fourier transform of n samples, n a power of two of at least 2, in place on `data`.
//
// Forward (direction >= 0) replaces the n samples x(j) by the packed spectrum
//   data[0] = R(0), data[1] = R(n/2), data[2k] = R(k), data[2k+1] = I(k) for 0 < k < n/2,
//   R(k) = sum over j of x(j)·cos(2πjk/n), I(k) = sum over j of x(j)·sin(2πjk/n),
// so I(k) carries a plus sign (the usual e^(-i2πjk/n) convention has -I(k) as the imaginary part of bin k).
// Inverse (direction < 0) reads a packed spectrum and writes, for j = 0 … n-1,
//   y(j) = (R(0) + R(n/2)·(-1)^j) / 2 + sum over 0 < k < n/2 of [R(k)·cos(2πjk/n) + I(k)·sin(2πjk/n)],
// which is n/2 times the exact inverse: forward then inverse returns the input times n/2. Nothing is scaled.
//
// Work areas owned by the caller and kept between calls: `workIntegers` holds at least 2 + sqrt(n/2) ints and
// `table` at least n/2 doubles. workIntegers[0] is n/4 of the length the complex-stage table was built for (0 = not
// built) and workIntegers[1] the same for the real-stage table; the table holds the complex-stage twiddles first
// (workIntegers[0] values), then the real-stage cosines (workIntegers[1] values); workIntegers from 2 on hold the
// bit-reversal offsets. At the start of a call, n > 4·workIntegers[0] rebuilds the complex-stage table for n (and
// sets workIntegers[1] to 1), then n > 4·workIntegers[1] rebuilds the real-stage table; tables built for a longer
// transform serve shorter ones. Setting workIntegers[0] to 0 makes the next call rebuild both.
//
// Never allocates, locks nothing and has no failure result; lengths below 2 or not powers of two are not
// supported. Reentrant for calls on different data and work areas.
void RealFFT(int n, int direction, double* data, int* workIntegers, double* table);

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
