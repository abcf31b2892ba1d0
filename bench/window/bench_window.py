#!/usr/bin/env python3
"""The real window against the floor program, side by side.

Runs the game and the floor alternately on the X server of $DISPLAY (make
bench-window starts one with xvfb-run), drives them with key presses and
measures each phase from outside:

  CPU        all threads' run time from /proc/PID/task/*/schedstat
  wake-ups   the main thread's context switches (/proc/PID/task/PID/status)
  spacing    frame starts (within 1 ms of 33.33 ms apart, and within 1 ms of
             the spacing machine time gives them) and pictures (within 2 ms of
             a whole number of 60 Hz beats, and of the program's own picture
             period) from the frame log (KESTRAVON_FRAME_LOG)
  latency    window_probe: an XTest key press to the picture showing it
  memory     VmHWM of /proc/PID/status at the end

and prints min / median / max over the rounds with the ratio of the medians.

  bench_window.py GAME FLOOR PROBE [--rounds N]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_US = 1_000_000 / 30
BEAT_US = 1_000_000 / 60
REFRESH_US = 16_000  # the game's display refresh


def now_us():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=False).stdout.strip()


def press(key, hold=0.15, after=0.35):
    xdotool("keydown", key)
    time.sleep(hold)
    xdotool("keyup", key)
    time.sleep(after)


class Process:
    """A program under measurement, seen through /proc."""

    def __init__(self, command, log_path):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", KESTRAVON_FRAME_LOG=log_path)
        self.log_path = log_path
        self.popen = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.pid = self.popen.pid
        self.window = self.find_window()
        time.sleep(1)

    def cpu_ns(self):
        total = 0
        for task in os.listdir(f"/proc/{self.pid}/task"):
            try:
                with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except FileNotFoundError:
                pass  # a thread that just ended
        return total

    def status(self, field, task=None):
        path = f"/proc/{self.pid}/status" if task is None else f"/proc/{self.pid}/task/{task}/status"
        with open(path) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise KeyError(field)

    def switches(self):
        return self.status("voluntary_ctxt_switches", self.pid) + self.status("nonvoluntary_ctxt_switches", self.pid)

    def phase(self, seconds):
        """CPU in percent of one core, main-thread wake-ups per second, and the phase's span."""
        start, cpu, switches = now_us(), self.cpu_ns(), self.switches()
        time.sleep(seconds)
        end, cpu2, switches2 = now_us(), self.cpu_ns(), self.switches()
        span = (end - start) / 1e6
        return {"cpu": (cpu2 - cpu) / 1e9 / span * 100, "wakeups": (switches2 - switches) / span, "span": (start, end)}

    def find_window(self):
        found = xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.pid), "--name", "^KESTRAVON")
        if not found:
            raise RuntimeError("no window appeared")
        window = found.splitlines()[0]
        xdotool("windowfocus", "--sync", window)
        return window

    def end(self, result, last_key, timeout=10):
        """Takes the peak memory, presses the key that ends the program and waits for it."""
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
        return result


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
    within tolerance of the spacing on machine time, in percent: frames the
    game makes long with its own tones count as on time when they start when
    machine time says. A log without machine time (the floor's) counts against
    33.33 ms."""
    frames = [(t, m) for t, w, m in log if w == "frame" and span[0] <= t <= span[1]]
    pairs = list(zip(frames, frames[1:]))
    if not pairs:
        return float("nan")
    due = [(b[1] - a[1]) if a[1] is not None else FRAME_US for a, b in pairs]
    return 100 * sum(abs((b[0] - a[0]) - d) <= tolerance_us for (a, b), d in zip(pairs, due)) / len(pairs)


def probe(probe_path, window, samples):
    out = subprocess.run([probe_path, window, str(samples)], capture_output=True, text=True, check=True).stdout
    values = [float(v) for v in out.split() if v != "miss"]
    misses = out.split().count("miss")
    if misses:
        print(f"  probe: {misses} of {samples} key presses showed no cursor move", file=sys.stderr)
    return statistics.median(values) if values else float("nan")


def record(result, name, phase):
    result["cpu_" + name], result["wake_" + name] = phase["cpu"], phase["wakeups"]


def flight_figures(result, process, probe_path, samples, picture_period_us):
    flight = process.phase(6)
    record(result, "flight", flight)
    result["key_to_picture"] = probe(probe_path, process.window, samples)
    log = read_log(process.log_path)
    result["frame_1ms"] = share_within(log, "frame", flight["span"], FRAME_US, 1000)
    result["frame_due_1ms"] = frames_as_due(log, flight["span"], 1000)
    # Pictures come with the game's display refreshes (every 16 ms, or a
    # multiple when one looks as the last) and the floor's 30 per second
    # deadline; both are counted against whole 60 Hz beats, and against
    # whole numbers of the program's own picture period (a game refresh
    # held for five is 80 ms, 3.3 ms off five beats).
    result["picture_2ms"] = share_within(log, "present", flight["span"], BEAT_US, 2000)
    result["picture_own_2ms"] = share_within(log, "present", flight["span"], picture_period_us, 2000)


def run_game(game, probe_path, samples, folder):
    process = Process([game], os.path.join(folder, "game.log"))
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
    record(result, "question", process.phase(5))
    press("1", after=1.5)
    flight_figures(result, process, probe_path, samples, REFRESH_US)
    press("Escape", after=5)  # the game ends: back to the level question
    press("Escape", after=1)  # the closing pages
    press("space", after=1.5)
    record(result, "closing", process.phase(5))
    return process.end(result, "Return")


def run_floor(floor, probe_path, samples, folder):
    process = Process([floor], os.path.join(folder, "floor.log"))
    result = {}
    still = process.phase(5)
    record(result, "question", still)  # the floor has one still page for both
    record(result, "closing", still)
    press("1", after=1)
    flight_figures(result, process, probe_path, samples, FRAME_US)
    return process.end(result, "Escape")


ROWS = [
    ("CPU, level 1 flown with no input (%)", "cpu_flight"),
    ("CPU at the level question (%)", "cpu_question"),
    ("CPU on the second closing page (%)", "cpu_closing"),
    ("main-thread wake-ups per second, flight", "wake_flight"),
    ("main-thread wake-ups per second, question", "wake_question"),
    ("main-thread wake-ups per second, closing page", "wake_closing"),
    ("flight frame starts within ±1 ms of 33.33 ms (%)", "frame_1ms"),
    ("flight frame starts within ±1 ms of their spacing on machine time (%)", "frame_due_1ms"),
    ("picture-to-picture spacing within ±2 ms of whole 16.67 ms beats (%)", "picture_2ms"),
    ("picture-to-picture spacing within ±2 ms of whole picture periods: game 16 ms, floor 33.33 ms (%)",
     "picture_own_2ms"),
    ("key to picture, median (ms)", "key_to_picture"),
    ("peak memory (MB)", "memory"),
]


def spread(values):
    return f"{min(values):.2f} / {statistics.median(values):.2f} / {max(values):.2f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game")
    parser.add_argument("floor")
    parser.add_argument("probe")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--samples", type=int, default=24, help="key presses per run for the latency")
    args = parser.parse_args()
    games, floors = [], []
    with tempfile.TemporaryDirectory() as folder:
        for round_number in range(1, args.rounds + 1):
            print(f"round {round_number} of {args.rounds}: game", file=sys.stderr)
            games.append(run_game(os.path.abspath(args.game), args.probe, args.samples, folder))
            print(f"round {round_number} of {args.rounds}: floor", file=sys.stderr)
            floors.append(run_floor(os.path.abspath(args.floor), args.probe, args.samples, folder))
    print(f"{args.rounds} rounds, game and floor alternately; min / median / max")
    print()
    print("| measure | game | floor | game / floor (medians) |")
    print("|---|---|---|---|")
    for label, key in ROWS:
        g = [r[key] for r in games]
        f = [r[key] for r in floors]
        floor_median = statistics.median(f)
        ratio = statistics.median(g) / floor_median if floor_median else float("nan")
        print(f"| {label} | {spread(g)} | {spread(f)} | {ratio:.2f} |")


if __name__ == "__main__":
    main()
