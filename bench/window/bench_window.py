#!/usr/bin/env python3
"""The real window against floor programs that keep the same rules.

Starts its own X server (Xvfb, on the display number given or on one it
picks that no other server holds) and runs the game and the three floors of
window_floor alternately, each with folders of its own (settings, home,
pictures) in a temporary folder, so the player's settings are never read or
written, and each with the null audio device (libwindow_null_audio.so,
preloaded), which takes samples at exactly the rate asked for on the system
clock. The floors open the audio device with the game's own request
(AudioOutput::wanted: format and buffer size), so both wake the device's
thread as often. It drives them with key presses and measures each phase from outside:

  CPU        all threads' run time from /proc/PID/task/*/schedstat
  wake-ups   voluntary context switches (each one a sleep that something
             ended) of the main thread and of all threads together, from
             /proc/PID/task/*/status
  spacing    frame starts within 1 ms of the spacing machine time gives them,
             and pictures within 2 ms of a whole number of the program's own
             picture period, from the frame log (KESTRAVON_FRAME_LOG)
  latency    window_probe: XTest key presses (100 or more a round, at random
             moments) to the picture showing each; median and 90th percentile
  start-up   from starting the program to its first picture on the window
  memory     VmHWM of /proc/PID/status at the end
  sound      the samples per second the null audio device took, and its
             buffers that came late

and prints, per measure, min / median / max over the rounds for the game and
for the floor the row names, the ratio of the medians and the target.

  bench_window.py GAME FLOOR PROBE NULL_AUDIO [--rounds N] [--samples N] [--display N]
"""
import argparse
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_US = 1_000_000 / 30
REFRESH_US = 16_000  # the emulated display's refresh (62.5 a second)
SCREEN = "1280x1024x24"

FLOORS = ("rules", "display", "waiting")
FLOOR_NAMES = {
    "rules": "(a) rules: input at the deadline, picture 5.6 ms later",
    "display": "(b) display: the same through 62.5 refreshes a second",
    "waiting": "(c) waiting: blocks on input, nothing to draw",
}
PICTURE_PERIOD_US = {"game": REFRESH_US, "rules": FRAME_US, "display": REFRESH_US}


def now_us():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000


def xdotool(*args):
    done = subprocess.run(["xdotool", *args], capture_output=True, text=True, check=False)
    if done.returncode != 0 and done.stderr:
        print(f"  xdotool {' '.join(args)}: {done.stderr.strip()[:300]}", file=sys.stderr)
    return done.stdout.strip()


def press(key, hold=0.15, after=0.35):
    xdotool("keydown", key)
    time.sleep(hold)
    xdotool("keyup", key)
    time.sleep(after)


class Servers:
    """The X server of the whole bench and the sound device of each program."""

    def __init__(self, folder, null_audio, display=None):
        self.folder = folder
        self.null_audio = os.path.abspath(null_audio)
        self.children = []
        self.display = self.start_x(display)
        os.environ["DISPLAY"] = self.display  # for xdotool and the probe

    def start_x(self, display):
        # -displayfd: the server writes its display number once it is ready
        # (the one given, or the first one no other server holds).
        read_end, write_end = os.pipe()
        command = ["Xvfb"] + ([f":{display}"] if display is not None else [])
        command += ["-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"]
        with open(os.path.join(self.folder, "xvfb.log"), "w") as log:
            self.children.append(subprocess.Popen(command, pass_fds=(write_end,), stderr=log))
        os.close(write_end)
        ready, _, _ = select.select([read_end], [], [], 10)
        number = os.read(read_end, 64).decode().strip() if ready else ""
        os.close(read_end)
        if not number:
            raise RuntimeError(f"Xvfb did not start: {self.log('xvfb.log')}")
        return f":{number}"

    def log(self, name):
        with open(os.path.join(self.folder, name)) as f:
            return f.read()[-500:]

    def env(self, private):
        """The environment of a program under measurement, with its own folders
        in private and the null audio device in front of SDL (SDL's dummy
        driver only lets the audio subsystem start)."""
        folders = {name: os.path.join(private, name.lower()) for name in
                   ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_PICTURES_DIR")}
        return dict(os.environ, DISPLAY=self.display, HOME=private, SDL_AUDIODRIVER="dummy",
                    LD_PRELOAD=self.null_audio, KESTRAVON_NULL_AUDIO_LOG=os.path.join(private, "audio.log"),
                    **folders)

    def stop(self):
        for child in reversed(self.children):
            child.terminate()
            try:
                child.wait(10)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()


class Process:
    """A program under measurement, seen through /proc."""

    def __init__(self, command, servers, folder, name):
        self.private = tempfile.mkdtemp(prefix=name + "-", dir=folder)
        self.log_path = os.path.join(self.private, "frames.log")
        env = dict(servers.env(self.private), KESTRAVON_FRAME_LOG=self.log_path)
        self.started = now_us()
        self.popen = subprocess.Popen(command, env=env, cwd=self.private, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE)
        self.pid = self.popen.pid
        self.window = self.find_window()
        time.sleep(1)

    def tasks(self):
        """Per thread: (run time in ns, voluntary context switches)."""
        found = {}
        for task in os.listdir(f"/proc/{self.pid}/task"):
            try:
                with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                    cpu = int(f.read().split()[0])
                found[int(task)] = (cpu, self.status("voluntary_ctxt_switches", task))
            except (FileNotFoundError, ProcessLookupError):
                pass  # a thread that just ended
        return found

    def status(self, field, task=None):
        path = f"/proc/{self.pid}/status" if task is None else f"/proc/{self.pid}/task/{task}/status"
        with open(path) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise KeyError(field)

    def phase(self, seconds):
        """CPU in percent of one core and wake-ups per second (main thread and
        all threads) over the next seconds, and the phase's span. A thread
        that ends within the phase is not counted."""
        start, before = now_us(), self.tasks()
        time.sleep(seconds)
        end, after = now_us(), self.tasks()
        span = (end - start) / 1e6

        def grown(index, tasks):
            return sum(value[index] - before.get(task, (0, 0))[index] for task, value in tasks.items())

        return {"cpu": grown(0, after) / 1e9 / span * 100,
                "wake_main": grown(1, {self.pid: after[self.pid]}) / span,
                "wake_all": grown(1, after) / span, "span": (start, end)}

    def find_window(self):
        found = xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.pid), "--name", "^KESTRAVON")
        if not found:
            raise RuntimeError("no window appeared")
        window = found.splitlines()[0]
        xdotool("windowfocus", "--sync", window)
        return window

    def end(self, result, last_key, timeout=10):
        """Takes the peak memory, presses the key that ends the program, waits
        for it and adds the start-up time from its frame log."""
        result["memory"] = self.status("VmHWM") / 1024
        press(last_key, after=0)
        try:
            self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            self.popen.terminate()
            self.popen.wait(timeout)
        err = self.popen.stderr.read().decode(errors="replace").strip()
        if err:
            print(f"  stderr: {err[:500]}", file=sys.stderr)
        log = read_log(self.log_path)
        presents = [t for t, w, _ in log if w == "present"]
        result["first_picture"] = (presents[0] - self.started) / 1000 if presents else float("nan")
        result["audio_rate"], result["underruns"] = self.audio()
        return result, log

    def audio(self):
        """The null audio device's samples per second and late buffers (NaN: it never closed)."""
        try:
            with open(os.path.join(self.private, "audio.log")) as f:
                samples, seconds, underruns = f.read().split()
            return int(samples) / float(seconds), int(underruns)
        except (FileNotFoundError, ValueError, ZeroDivisionError):
            return float("nan"), float("nan")


def read_log(path):
    """(microseconds, what, machine microseconds or None) per line."""
    lines = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) in (3, 4):
                lines.append((int(parts[0]), parts[1], int(parts[3]) if len(parts) == 4 else None))
    return lines


def share_within(log, what, span, period_us, tolerance_us):
    """The share of intervals between successive `what` lines within the span
    that lie within tolerance of a whole number of periods, in percent."""
    times = [t for t, w, _ in log if w == what and span[0] <= t <= span[1]]
    gaps = [b - a for a, b in zip(times, times[1:])]
    if not gaps:
        return float("nan")
    return 100 * sum(abs(g - max(1, round(g / period_us)) * period_us) <= tolerance_us for g in gaps) / len(gaps)


def frames_as_due(log, span, tolerance_us):
    """The share of successive flight frames whose wall clock spacing lies
    within tolerance of their spacing on machine time, in percent: frames the
    game makes long with its own tones count as on time when they start when
    machine time says."""
    frames = [(t, m) for t, w, m in log if w == "frame" and span[0] <= t <= span[1]]
    pairs = list(zip(frames, frames[1:]))
    if not pairs:
        return float("nan")
    return 100 * sum(abs((b[0] - a[0]) - (b[1] - a[1])) <= tolerance_us for a, b in pairs) / len(pairs)


def percentile_90(values):
    return statistics.quantiles(values, n=10)[8] if len(values) > 1 else float("nan")


def probe(probe_path, window, samples, result):
    out = subprocess.run([probe_path, window, str(samples)], capture_output=True, text=True, check=True).stdout
    words = out.split()
    values = [float(v) for v in words if v not in ("miss", "absent")]
    result["presses"] = len(values)
    result["key_median"] = statistics.median(values) if values else float("nan")
    result["key_p90"] = percentile_90(values)
    result["key_misses"] = words.count("miss")
    result["key_absent"] = words.count("absent")
    if result["key_misses"] or result["key_absent"]:
        print(f"  probe: {result['key_misses']} key presses showed no cursor move within 300 ms; "
              f"{result['key_absent']} times no cursor was to be seen before a press", file=sys.stderr)


def record(result, name, phase):
    for measure in ("cpu", "wake_main", "wake_all"):
        result[f"{measure}_{name}"] = phase[measure]


def fly(process, probe_path, samples, result):
    """Flight with no input, then the key presses; the span for the log figures."""
    flight = process.phase(6)
    record(result, "flight", flight)
    probe(probe_path, process.window, samples, result)
    return flight["span"]


def spacing(result, log, span, picture_period_us):
    result["frame_due"] = frames_as_due(log, span, 1000)
    result["picture_own"] = share_within(log, "present", span, picture_period_us, 2000)


def run_game(command, servers, probe_path, samples, folder):
    process = Process(command, servers, folder, "game")
    result = {}
    press("y")
    for keys in (["Up", "Left"], ["Down", "Right"], []):  # the calibration with the stick stand-in
        if keys:
            xdotool("keydown", *keys)
        time.sleep(0.5)
        press("Insert")
        if keys:
            xdotool("keyup", *keys)
        time.sleep(1.5)
    press("n")
    time.sleep(3)
    press("space")  # ends the title logo; the title pass follows
    time.sleep(12)
    record(result, "question", process.phase(4))
    press("1", after=1.5)
    span = fly(process, probe_path, samples, result)
    press("Escape", after=5)  # the game ends: back to the level question
    press("Escape", after=1.5)  # the closing pages
    record(result, "closing1", process.phase(4))
    press("space", after=1.5)
    record(result, "closing2", process.phase(4))
    result, log = process.end(result, "Return")
    spacing(result, log, span, PICTURE_PERIOD_US["game"])
    return result


def run_floor(command, mode, servers, probe_path, samples, folder):
    process = Process(command + [mode], servers, folder, mode)
    result = {}
    if mode == "waiting":
        record(result, "page", process.phase(4))
        result, _ = process.end(result, "Escape")
        return result
    span = fly(process, probe_path, samples, result)
    result, log = process.end(result, "Escape")
    spacing(result, log, span, PICTURE_PERIOD_US[mode])
    return result


class Ratio:
    def __init__(self, limit):
        self.limit = limit

    def text(self):
        return f"≤ {self.limit}×"

    def met(self, game, floor):
        return game / floor <= self.limit


class AtMost:
    def __init__(self, limit, unit=""):
        self.limit, self.unit = limit, unit

    def text(self):
        return f"≤ {self.limit}{self.unit}"

    def met(self, game, _):
        return game <= self.limit


class AtLeast(AtMost):
    def text(self):
        return f"≥ {self.limit}{self.unit}"

    def met(self, game, _):
        return game >= self.limit


# (measure, the game's figure, the floor compared with, its figure, target)
ROWS = [
    ("key to picture, median (ms)", "key_median", "rules", "key_median", Ratio(1.25)),
    ("key to picture, 90th percentile (ms)", "key_p90", "rules", "key_p90", Ratio(1.3)),
    ("key to picture, median (ms)", "key_median", "display", "key_median", None),
    ("key to picture, 90th percentile (ms)", "key_p90", "display", "key_p90", None),
    ("main-thread wake-ups per second, level 1 flown with no input", "wake_main_flight", "display",
     "wake_main_flight", Ratio(1.3)),
    ("all threads' wake-ups per second, level 1 flown with no input", "wake_all_flight", "display",
     "wake_all_flight", Ratio(1.5)),
    ("main-thread wake-ups per second, level 1 flown with no input", "wake_main_flight", "rules",
     "wake_main_flight", None),
    ("CPU, level 1 flown with no input (%)", "cpu_flight", "display", "cpu_flight", None),
    ("CPU at the level question (%)", "cpu_question", "waiting", "cpu_page", Ratio(1.2)),
    ("CPU on the first closing page (%)", "cpu_closing1", "waiting", "cpu_page", Ratio(1.2)),
    ("CPU on the second closing page (%)", "cpu_closing2", "waiting", "cpu_page", Ratio(1.2)),
    ("main-thread wake-ups per second, level question", "wake_main_question", "waiting", "wake_main_page",
     AtMost(30)),
    ("main-thread wake-ups per second, first closing page", "wake_main_closing1", "waiting", "wake_main_page",
     AtMost(30)),
    ("main-thread wake-ups per second, second closing page", "wake_main_closing2", "waiting", "wake_main_page",
     AtMost(30)),
    ("all threads' wake-ups per second, level question", "wake_all_question", "waiting", "wake_all_page", None),
    ("all threads' wake-ups per second, second closing page", "wake_all_closing2", "waiting", "wake_all_page",
     None),
    ("flight frame starts within ±1 ms of their spacing on machine time (%)", "frame_due", "rules", "frame_due",
     AtLeast(99, " %")),
    ("picture spacing within ±2 ms of whole 16 ms refresh periods (%)", "picture_own",
     "display", "picture_own", AtLeast(99, " %")),
    ("start to the first picture (ms)", "first_picture", "display", "first_picture", Ratio(1.2)),
    ("peak memory (MB)", "memory", "rules", "memory", Ratio(1.25)),
    ("sound device: samples taken per second (48000 asked)", "audio_rate", "rules", "audio_rate", None),
    ("sound device: buffers that came late, whole run", "underruns", "rules", "underruns", None),
]


def spread(values):
    return f"{min(values):.2f} / {statistics.median(values):.2f} / {max(values):.2f}"


def print_table(rounds, games, floors):
    print(f"{rounds} rounds, the game and floors (a), (b), (c) alternately; min / median / max; "
          "targets judged on the medians")
    print()
    for mode in FLOORS:
        print(f"- floor {FLOOR_NAMES[mode]}")
    print()
    print("| measure | game | floor | against | game / floor (medians) | target | |")
    print("|---|---|---|---|---|---|---|")
    for label, game_key, mode, floor_key, target in ROWS:
        g = [r[game_key] for r in games]
        f = [r[floor_key] for r in floors[mode]]
        game_median, floor_median = statistics.median(g), statistics.median(f)
        ratio = f"{game_median / floor_median:.2f}" if floor_median else "–"
        verdict = ("met" if target.met(game_median, floor_median) else "not met") if target else ""
        print(f"| {label} | {spread(g)} | {spread(f)} | ({'abc'[FLOORS.index(mode)]}) {mode} | {ratio} | "
              f"{target.text() if target else ''} | {verdict} |")
    print()
    presses = {name: [r["presses"] for r in results] for name, results in
               (("game", games), ("floor (a)", floors["rules"]), ("floor (b)", floors["display"]))}
    print("key presses timed per round: " + ", ".join(f"{n} {min(p)}-{max(p)}" for n, p in presses.items()))
    lost = {name: [(r["key_misses"], r["key_absent"]) for r in results] for name, results in
            (("game", games), ("floor (a)", floors["rules"]), ("floor (b)", floors["display"]))}
    print("presses with no move seen within 300 ms / tries with no cursor to press for, per round: " +
          "; ".join(f"{n} " + ", ".join(f"{m}/{a}" for m, a in counts) for n, counts in lost.items()))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game")
    parser.add_argument("floor")
    parser.add_argument("probe")
    parser.add_argument("null_audio", help="the null audio device library (libwindow_null_audio.so)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--samples", type=int, default=110, help="key presses per program and round")
    parser.add_argument("--display", type=int, help="the X display number to use (default: a free one)")
    args = parser.parse_args()
    games, floors = [], {mode: [] for mode in FLOORS}
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="bench-window-") as folder:
        servers = Servers(folder, args.null_audio, args.display)
        try:
            for round_number in range(1, args.rounds + 1):
                print(f"round {round_number} of {args.rounds}: game", file=sys.stderr)
                games.append(run_game([os.path.abspath(args.game)], servers, args.probe, args.samples, folder))
                for mode in FLOORS:
                    print(f"round {round_number} of {args.rounds}: floor {mode}", file=sys.stderr)
                    floors[mode].append(
                        run_floor([os.path.abspath(args.floor)], mode, servers, args.probe, args.samples, folder))
        finally:
            servers.stop()
    print(f"bench-window: {time.monotonic() - began:.0f} s", file=sys.stderr)
    print_table(args.rounds, games, floors)


if __name__ == "__main__":
    main()
