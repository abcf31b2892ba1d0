#!/usr/bin/env python3
"""The window's sound against the same session replayed headless.

    sound_check.py WINDOW.raw HEADLESS.wav [REQUESTS FRAME_LOG REQUEST_SAMPLES]

WINDOW.raw: what SDL's disk audio driver wrote (16-bit mono at 48 kHz);
HEADLESS.wav: the replay's --wav. Both are cut into sounds (stretches with at
least 24 zero samples between them); the window must have each sound the
replay has, no more (a gap splits a sound in two) and no fewer, and each tone
in it at the replay's pitch (zero crossings over the tone's middle) within
0.05 %. With the device's request times (paced_audio.c's log) and the frame
log, it also prints the latency of each sound: from the wall time its machine
time is due to the device's request that takes its first sample. Then PASS or
FAIL.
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


def crossings(samples, begin, end):
    """The zero crossings in [begin, end), to a fraction of a sample."""
    found = []
    for i in range(begin + 1, end):
        a, b = samples[i - 1], samples[i]
        if (a < 0) != (b < 0):
            found.append(i - 1 + a / (a - b))
    return found


def tones(samples, begin, end):
    """Hz of each tone in the sound [begin, end): a run of half waves of the
    same length (within 3 %), at least 12 of them, measured over its middle."""
    found = crossings(samples, begin, end)
    halves = [b - a for a, b in zip(found, found[1:])]
    runs, first = [], 0
    for i in range(1, len(halves) + 1):
        if i == len(halves) or abs(halves[i] / halves[first] - 1.0) > 0.03:
            # Ringing after the last edge is no tone: above hearing.
            if i - first >= 12 and halves[first] > RATE / 40000.0:
                runs.append((first, i))
            first = i
    heard = []
    for a, b in runs:
        trim = (b - a) // 6
        lo, hi = a + trim, b - trim
        heard.append((hi - lo) / 2.0 / ((found[hi] - found[lo]) / RATE))
    return heard


def request_times(path, count):
    """Monotonic microseconds of each device request: the pacer notes the end
    of every sleep, that is, the moment of every request but the first."""
    woke = [int(line) for line in open(path) if line.strip()]
    period = (woke[-1] - woke[0]) / max(1, len(woke) - 1)
    return [woke[0] - period] + woke


def sounds_due(path):
    """Wall microseconds at which each sound after silence is due (frame log)."""
    due = []
    for line in open(path):
        parts = line.split()
        if len(parts) == 3 and parts[1] == "sound":
            due.append(int(parts[2]))
    return due


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    window = window_samples(sys.argv[1])
    headless = headless_samples(sys.argv[2])
    heard, meant = sounds(window), sounds(headless)
    print("sounds: window %d, headless replay %d" % (len(heard), len(meant)))
    failures = []
    if len(heard) != len(meant):
        failures.append("the window has %d sounds where the replay has %d (a gap splits one, or one is missing)"
                        % (len(heard), len(meant)))
    worst = 0.0
    for n, ((wb, we), (hb, he)) in enumerate(zip(heard, meant)):
        window_tones, headless_tones = tones(window, wb, we), tones(headless, hb, he)
        print("sound %2d: headless at %8.3f s, %6.1f ms; window at %8.3f s, %6.1f ms; tones (Hz) %s / %s"
              % (n, hb / RATE, (he - hb) / RATE * 1000, wb / RATE, (we - wb) / RATE * 1000,
                 " ".join("%.2f" % hz for hz in headless_tones), " ".join("%.2f" % hz for hz in window_tones)))
        if len(window_tones) != len(headless_tones):
            failures.append("sound %d has %d tones in the window, %d in the replay"
                            % (n, len(window_tones), len(headless_tones)))
            continue
        for hz_window, hz_headless in zip(window_tones, headless_tones):
            error = abs(hz_window / hz_headless - 1.0)
            worst = max(worst, error)
            if error > PITCH_LIMIT:
                failures.append("a tone of sound %d is %+.3f %% off the replay's pitch"
                                % (n, (hz_window / hz_headless - 1.0) * 100))
    print("worst pitch error: %.4f %%" % (worst * 100))
    if len(sys.argv) > 5:
        per_request = int(sys.argv[5])
        requests = request_times(sys.argv[3], len(window) // per_request)
        due = sounds_due(sys.argv[4])
        latencies = []
        for wb, _ in heard:
            taken = requests[wb // per_request]
            earlier = [d for d in due if d <= taken]
            if earlier:
                latencies.append((taken - earlier[-1]) / 1000.0)
        if latencies:
            print("latency (ms) over %d sounds: median %.1f, 90th percentile %.1f, max %.1f; each: %s"
                  % (len(latencies), percentile(latencies, 0.5), percentile(latencies, 0.9), max(latencies),
                     " ".join("%.1f" % x for x in latencies)))
    for f in failures:
        print("FAIL: " + f)
    if not failures:
        print("PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
