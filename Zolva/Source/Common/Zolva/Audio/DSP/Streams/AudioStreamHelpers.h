#pragma once

#include "Zolva/Audio/DSP/Streams/IAudioStream.h"
#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// Helpers over streams and lists of streams, for the audio thread: they work in place on the callers' buffers,
// never allocate, never lock and report no error. `count` is the number of samples to handle; strides are
// honoured on both sides and a stride-0 stream is handled as its one stored value. A stream that is only read is
// read through GetData; one that is written goes through GetWritableData, which clears its silent flag. Null data
// makes the copy, mix and gain helpers do nothing; no helper indexes an empty list.

typedef Zolva::Containers::IConstVector<IAudioStream> ConstAudioStreams;
typedef Zolva::Containers::IVector<IAudioStream> AudioStreams;

// Callers take a block as silent when no input sample's magnitude exceeds this (a NaN is never silent: processed
// as silence it would leave zeros where the filter's output depends on how the host cut its blocks).
const float kSilenceThreshold = 1e-10f;

// Writes `value` into `count` samples of `data` (one value when the stride is 0); nothing for null data.
void FillSamples(float* data, int stride, int count, float value);

// Nothing when source and destination are one object or show the same data with the same stride. A silent source
// of at least `count` samples into a destination of exactly `count` samples only flags the destination silent.
// Otherwise copies `count` values (one into a stride-0 destination); a stream without data reads as 0.
void CopyAudioStream(const IAudioStream& source, IAudioStream& destination, int count);
// Copies pairwise; every further destination receives the last source. Nothing when either list is empty.
void CopyAudioStreams(const ConstAudioStreams& sources, AudioStreams& destinations, int count);
// Copies pairwise; every further destination is cleared (count form). Without sources every destination is
// cleared.
void CopyAudioStreamsOrClear(const ConstAudioStreams& sources, AudioStreams& destinations, int count);

// With `count` equal to the stream's sample count, flags it silent (which zeroes it); otherwise writes 0 into
// `count` samples (one with stride 0) without flagging it.
void ClearAudioStream(IAudioStream& stream, int count);
// Writes 0 into all its samples, then flags it silent.
void ClearAudioStream(IAudioStream& stream);
void ClearAudioStreams(AudioStreams& streams);

// True when flagged silent; else, with stride 0, when it has no samples or its value's magnitude is below the
// threshold; with other strides when no sample's magnitude exceeds it (equal counts as silent). A NaN or an
// infinity is never silent; a stream without data is.
bool IsAudioStreamSilent(const IAudioStream& stream, float threshold);
// True when every stream is silent (so for an empty list); stops at the first that is not.
bool AreAudioStreamsSilent(const ConstAudioStreams& streams, float threshold);

// Whether the memory spans (first to last sample, ends included) of two streams intersect; false when either has
// no samples or no data, true for one stream with itself.
bool AudioStreamsOverlap(const IAudioStream& first, const IAudioStream& second);

// Multiplies `count` samples by the gain (a stride-0 stream's value once); nothing for a silent stream of exactly
// `count` samples. When attenuating, products that are zero or denormal are stored as 0.
void ApplyGain(IAudioStream& stream, float gain, int count);
void ApplyGainToStreams(AudioStreams& streams, float gain, int count);

// Adds `count` source samples into the destination; nothing when the source is flagged silent or either has no
// data. A stride-0 destination gets the first source sample added once.
void MixAudioStream(const IAudioStream& source, IAudioStream& destination, int count);
// Mixes pairwise; every further destination gets the last source added in. Nothing when either list is empty.
void MixAudioStreams(const ConstAudioStreams& sources, AudioStreams& destinations, int count);

// Writes from + (to - from) * g into the outputs, g starting at `gain` for every channel and moving by `step`
// after each sample, held within [0, 1]. Channel i reads from[min(i, last)] and to[min(i, last)]; an empty list
// reads as silence. Handles the outputs' count of channels, or `channels` when that is 0 or more and smaller.
// Writes the gain reached back and answers whether it lies strictly between 0 and 1 (the fade goes on).
bool CrossfadeAudioStreams(const ConstAudioStreams& from, const ConstAudioStreams& to, AudioStreams& outputs,
                           int count, float& gain, float step, int channels);
// Writes input * g into every output, with g as for the crossfade; an empty input list reads as silence.
bool RampAudioStreams(const ConstAudioStreams& inputs, AudioStreams& outputs, int count, float& gain, float step);

} // namespace DSP
} // namespace Audio
} // namespace Zolva
