#!/usr/bin/env python3
"""The window's sound against the same session replayed headless.

    sound_check.py WINDOW.raw HEADLESS.wav [REQUESTS FRAME_LOG REQUEST_SAMPLES [MAX_LATENCY_MS]]

WINDOW.raw: what SDL's disk audio driver wrote (16-bit mono at 48 kHz);
HEADLESS.wav: the replay's --wav. Both are cut into sounds (stretches with at
least 24 zero samples between them); the window must have each sound the
replay has, no more (a gap splits a sound in two) and no fewer, and each tone
in it at the replay's pitch (zero crossings over the tone's middle) within
0.05 %. With the device's request times (paced_audio.c's log) and the frame
log, it also measures the latency of each sound: from the wall time its
machine time is due to the device's request that takes its first sample (at
most MAX_LATENCY_MS, if given). Then PASS or FAIL.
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
    """(Hz, samples) of each tone up to 6 kHz in the sound [begin, end): a run
    of at least 8 whole waves of the same length (within 2 %), measured over
    its middle. Higher tones span too few samples a wave to be measured so."""
    found = crossings(samples, begin, end)
    waves = [b - a for a, b in zip(found, found[2:])]
    runs, first = [], 0
    for i in range(1, len(waves) + 1):
        if i == len(waves) or abs(waves[i] / waves[first] - 1.0) > 0.02:
            if i - first >= 8 and waves[first] > RATE / 6000.0:
                runs.append((first, i))
            first = i
    heard = []
    for a, b in runs:
        trim = (b - a) // 6
        lo, hi = a + trim, b - trim
        heard.append(((hi - lo) / 2.0 / ((found[hi] - found[lo]) / RATE), found[b] - found[a]))
    return heard


def align(heard, meant, window_length):
    """Pairs (window sound, replay sound) whose starts lie the same distance
    apart as the pair before (within 5 ms and 2 % of the time between them: the
    device's clock may drift); window sounds between them are extra (a gap
    split a sound), replay sounds missing. Replay sounds due after the
    window's end are left out."""
    pairs, extra, missing, left_out = [], [], [], 0
    i = j = 0
    offset = heard[0][0] - meant[0][0] if heard and meant else 0
    last = meant[0][0] if meant else 0
    while i < len(meant) and j < len(heard):
        tolerance = 0.005 * RATE + 0.02 * (meant[i][0] - last)
        here = heard[j][0] - meant[i][0]
        if abs(here - offset) <= tolerance:
            pairs.append((j, i))
            offset, last = here, meant[i][0]
            i += 1
            j += 1
        elif heard[j][0] - offset < meant[i][0]:
            extra.append(j)
            j += 1
        else:
            # A silence of the replay only just long enough to part two sounds
            # may ring out a few samples shorter in the window: the sounds join
            # there. Not a loss.
            joined = (i > 0 and j > 0 and meant[i][0] - meant[i - 1][1] < RATE // 500
                      and heard[j - 1][1] >= meant[i][0] + offset)
            if not joined:
                missing.append(i)
            i += 1
    for k in range(i, len(meant)):
        if meant[k][0] + offset > window_length - RATE // 10:
            left_out += 1
        else:
            missing.append(k)
    extra.extend(range(j, len(heard)))
    return pairs, extra, missing, left_out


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
    pairs, extra, missing, left_out = align(heard, meant, len(window))
    print("sounds: window %d, headless replay %d (%d of its last 0.1 s left out, the window closed)"
          % (len(heard), len(meant), left_out))
    failures = []
    for j in extra:
        failures.append("the window's sound at %.3f s (%.1f ms) is not in the replay at its place: "
                        "a gap split a sound, or it came late"
                        % (heard[j][0] / RATE, (heard[j][1] - heard[j][0]) / RATE * 1000))
    for i in missing:
        failures.append("the replay's sound at %.3f s is not in the window" % (meant[i][0] / RATE))
    # Tones of 20 ms and more: over shorter ones the crossings do not time the
    # pitch to 0.05 %.
    long_tone = RATE // 50
    errors = []
    for j, i in pairs:
        (wb, we), (hb, he) = heard[j], meant[i]
        window_tones, headless_tones = tones(window, wb, we), tones(headless, hb, he)
        if len(window_tones) != len(headless_tones):
            continue
        for (hz_window, n_window), (hz_headless, n_headless) in zip(window_tones, headless_tones):
            if min(n_window, n_headless) < long_tone:
                continue
            error = hz_window / hz_headless - 1.0
            errors.append(error)
            if abs(error) > PITCH_LIMIT:
                failures.append("the tone of %.1f Hz at %.3f s of the replay is %+.3f %% off in the window"
                                % (hz_headless, hb / RATE, error * 100))
    if errors:
        print("pitch of %d tones of 20 ms or more against the replay: %+.4f to %+.4f %%, worst %.4f %%"
              % (len(errors), min(errors) * 100, max(errors) * 100, max(abs(x) for x in errors) * 100))
    offsets = [(heard[j][0] - meant[i][0]) / RATE * 1000 for j, i in pairs]
    if offsets:
        print("start offsets (window - replay): %.1f to %.1f ms" % (min(offsets), max(offsets)))
    if len(sys.argv) > 5:
        per_request = int(sys.argv[5])
        requests = request_times(sys.argv[3], len(window) // per_request)
        due = sounds_due(sys.argv[4])
        latencies = []
        for j, _ in pairs:
            taken = requests[heard[j][0] // per_request]
            earlier = [d for d in due if d <= taken]
            if earlier:
                latencies.append((taken - earlier[-1]) / 1000.0)
        if latencies:
            print("latency (ms) over %d sounds: median %.1f, 90th percentile %.1f, max %.1f"
                  % (len(latencies), percentile(latencies, 0.5), percentile(latencies, 0.9), max(latencies)))
            if len(sys.argv) > 6 and max(latencies) > float(sys.argv[6]):
                failures.append("a sound reached the device %.1f ms after its machine time (at most %s)"
                                % (max(latencies), sys.argv[6]))
    print("gaps (window sounds not in the replay): %d; replay sounds missing: %d" % (len(extra), len(missing)))
    for f in failures[:20]:
        print("FAIL: " + f)
    if len(failures) > 20:
        print("FAIL: and %d more" % (len(failures) - 20))
    if not failures:
        print("PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
