#!/usr/bin/env python3
"""Test signals and their analysis for scripts/run.

generate <file.wav> <channels> <rate>: half a second of silence, then a unit impulse and a second of silence, as a
32-bit float WAV, so that an output file holds the plug-in's impulse response.
analyse <file.wav> <latency> [<settings of channel 1> ...]: the peak level of each channel, where the response
peaks against the latency the plug-in reports, how far the response is from symmetric about the latency (a
linear-phase response centred on it has the latency as its group delay), and a table of each channel's band
settings beside the frequency response (dB) measured at the band centres. A channel's settings are "<band>=<dB>"
pairs separated by ";" (e.g. "120 Hz=6;1.2 kHz=-9"); bands not named are at 0 dB.
"""
import math
import struct
import sys

BAND_CENTRES = [120, 330, 640, 1200, 2500, 5000, 10000, 16000]
BAND_LABELS = ["120 Hz", "330 Hz", "640 Hz", "1.2 kHz", "2.5 kHz", "5 kHz", "10 kHz", "16 kHz"]


def impulse_position(rate):
    return rate // 2


def write_wav(path, channels, rate, frames):
    data = b"".join(struct.pack("<%df" % channels, *frame) for frame in frames)
    fmt = struct.pack("<HHIIHH", 3, channels, rate, rate * channels * 4, channels * 4, 32)
    fact = struct.pack("<I", len(frames))
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact +
            b"data" + struct.pack("<I", len(data)) + data)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def read_wav(path):
    with open(path, "rb") as f:
        blob = f.read()
    if blob[0:4] != b"RIFF" or blob[8:12] != b"WAVE":
        raise SystemExit("%s: not a WAV file" % path)
    pos, fmt, data = 12, None, None
    while pos + 8 <= len(blob):
        tag, size = blob[pos:pos + 4], struct.unpack("<I", blob[pos + 4:pos + 8])[0]
        chunk = blob[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", chunk[:16])
        elif tag == b"data":
            data = chunk
        pos += 8 + size + (size & 1)
    if not fmt or data is None:
        raise SystemExit("%s: no format or data" % path)
    kind, channels, rate, _, _, bits = fmt
    if kind == 3 and bits == 32:
        samples = struct.unpack("<%df" % (len(data) // 4), data)
    elif kind == 1 and bits == 16:
        samples = [s / 32768.0 for s in struct.unpack("<%dh" % (len(data) // 2), data)]
    else:
        raise SystemExit("%s: unsupported sample format" % path)
    return rate, [samples[c::channels] for c in range(channels)]


def response_db(samples, rate, frequency):
    # The spectrum of the impulse response at one frequency (Goertzel).
    w = 2.0 * math.pi * frequency / rate
    coefficient = 2.0 * math.cos(w)
    s1 = s2 = 0.0
    for x in samples:
        s0 = x + coefficient * s1 - s2
        s2, s1 = s1, s0
    real = s1 - s2 * math.cos(w)
    imaginary = s2 * math.sin(w)
    magnitude = math.hypot(real, imaginary)
    return 20.0 * math.log10(magnitude) if magnitude > 0.0 else float("-inf")


def parse_settings(text):
    settings = {}
    for pair in filter(None, text.split(";")):
        label, _, value = pair.partition("=")
        if label not in BAND_LABELS:
            raise SystemExit("unknown band %r (the bands are %s)" % (label, ", ".join(BAND_LABELS)))
        settings[label] = float(value)
    return settings


def db(value):
    return 20.0 * math.log10(value) if value > 0.0 else float("-inf")


def main(argv):
    if len(argv) == 5 and argv[1] == "generate":
        channels, rate = int(argv[3]), int(argv[4])
        start = impulse_position(rate)
        frames = [(0.0,) * channels] * start + [(1.0,) * channels] + [(0.0,) * channels] * (rate - 1)
        write_wav(argv[2], channels, rate, frames)
        return 0
    if len(argv) >= 4 and argv[1] == "analyse":
        rate, channels = read_wav(argv[2])
        latency = int(argv[3]) if argv[3] else -1
        settings = [parse_settings(text) for text in argv[4:]]
        settings += [{}] * (len(channels) - len(settings))
        print("latency reported: %d samples (%.2f ms at %d Hz)" % (latency, 1000.0 * latency / rate, rate))
        start = impulse_position(rate)
        channels = [samples[start:] for samples in channels]
        for c, samples in enumerate(channels):
            peak_index = max(range(len(samples)), key=lambda k: abs(samples[k]))
            peak = abs(samples[peak_index])
            print("channel %d: peak %.6f (%.2f dBFS), %d samples after the impulse%s" %
                  (c + 1, peak, db(peak), peak_index, " = the latency" if peak_index == latency else ""))
            if 0 < latency < len(samples) // 2:
                asymmetry = max(abs(samples[latency + d] - samples[latency - d]) for d in range(1, latency + 1))
                print("channel %d: symmetric about the latency within %.3g" % (c + 1, asymmetry))
        print("frequency response at the band centres (dB), as set and as measured:")
        print("  %8s" % "band" + "".join("  %9s %9s" % ("ch %d set" % (c + 1), "measured")
                                         for c in range(len(channels))))
        for label, frequency in zip(BAND_LABELS, BAND_CENTRES):
            print("  %8s" % label + "".join("  %9.2f %9.2f" % (settings[c].get(label, 0.0),
                                                                response_db(s, rate, frequency))
                                            for c, s in enumerate(channels)))
        if latency > 0:
            # The equaliser's kernel is twice its latency long, so its bins are rate / (2 * latency) apart.
            print("(its kernel resolves %.0f Hz at %d Hz: the lowest bands read less than their setting, see the "
                  "README)" % (rate / (2.0 * latency), rate))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
