#!/usr/bin/env python3
"""The window's sound against the same session replayed headless.

    sound_check.py WINDOW.raw HEADLESS.wav

WINDOW.raw: what SDL's disk audio driver wrote (16-bit mono at 48 kHz);
HEADLESS.wav: the replay's --wav. Both are cut into sounds (stretches with at
least 24 zero samples between them); the window must have each sound the
replay has, no more (a gap splits a sound in two) and no fewer, and each at
the replay's pitch (zero crossings over the sound's middle) within 0.05 %.
Prints a line per sound and the offsets of the sounds' starts (the spread is
the window's latency varying), then PASS or FAIL.
"""
import struct
import sys
import wave

RATE = 48000
QUIET = 24          # zero samples that end a sound
PITCH_LIMIT = 0.0005


def window_samples(path):
    data = open(path, "rb").read()
    return struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])


def headless_samples(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != RATE:
            sys.exit("FAIL: %s is not 16-bit mono at %d Hz" % (path, RATE))
        data = w.readframes(w.getnframes())
    return struct.unpack("<%dh" % (len(data) // 2), data)


def sounds(samples):
    """[begin, end) of each stretch of sound."""
    runs, begin, zeros, last = [], None, 0, 0
    for i, s in enumerate(samples):
        if s != 0:
            if begin is None:
                begin = i
            zeros, last = 0, i + 1
        elif begin is not None:
            zeros += 1
            if zeros >= QUIET:
                runs.append((begin, last))
                begin = None
    if begin is not None:
        runs.append((begin, last))
    return runs


def pitch(samples, begin, end):
    """Hz from the zero crossings in the middle three fifths of [begin, end)."""
    length = end - begin
    lo, hi = begin + length // 5, end - length // 5
    crossings = []
    for i in range(lo + 1, hi):
        a, b = samples[i - 1], samples[i]
        if (a < 0) != (b < 0):
            crossings.append(i - 1 + a / (a - b))
    if len(crossings) < 3:
        return 0.0
    return (len(crossings) - 1) / 2.0 / ((crossings[-1] - crossings[0]) / RATE)


def main():
    window = window_samples(sys.argv[1])
    headless = headless_samples(sys.argv[2])
    heard, meant = sounds(window), sounds(headless)
    print("sounds: window %d, headless replay %d" % (len(heard), len(meant)))
    failures = []
    if len(heard) != len(meant):
        failures.append("the window has %d sounds where the replay has %d (a gap splits one, or one is missing)"
                        % (len(heard), len(meant)))
    offsets = []
    for n, ((wb, we), (hb, he)) in enumerate(zip(heard, meant)):
        hz_window, hz_headless = pitch(window, wb, we), pitch(headless, hb, he)
        error = abs(hz_window / hz_headless - 1.0) if hz_headless else 0.0
        offsets.append((wb - hb) / RATE)
        print("sound %2d: headless at %8.3f s, %6.1f ms, %8.2f Hz; window at %8.3f s, %6.1f ms, %8.2f Hz (%+.3f %%)"
              % (n, hb / RATE, (he - hb) / RATE * 1000, hz_headless, wb / RATE, (we - wb) / RATE * 1000, hz_window,
                 (hz_window / hz_headless - 1.0) * 100 if hz_headless else 0.0))
        if error > PITCH_LIMIT:
            failures.append("sound %d is %.3f %% off the replay's pitch" % (n, error * 100))
    if offsets:
        print("start offsets (window - replay): %.1f to %.1f ms" % (min(offsets) * 1000, max(offsets) * 1000))
    for f in failures:
        print("FAIL: " + f)
    if not failures:
        print("PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
