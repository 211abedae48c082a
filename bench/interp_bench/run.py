#!/usr/bin/env python3
"""Times the script interpreter against Lua 5.1, LuaJIT and Python 3.

Two loops, written the same way in each language:

  counting  for i = 1 to 10,000,000: add i to a sum.
  strings   10,000 times: start from the empty string, append "x" 1,000
            times in an inner loop, take the length. One iteration is one
            append (10,000,000 in all; the resets and lengths are included).

The engine runs each game folder headless (velmora --headless GAME_DIR) and the
whole process is timed; so is each other interpreter on its script. Each
interpreter's start-up is measured with an empty script and subtracted. Every
run is repeated and the fastest time is kept.

Usage: bench/interp_bench/run.py [--velmora build/velmora] [--repeat 5] [--check]

With --check the exit code is 1 when a target is missed: the counting loop
faster than Python 3 and at most 3 times Lua 5.1, the string loop faster than
Lua 5.1.
"""

import argparse
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent
ITERATIONS = 10_000_000
LOOPS = ("counting", "strings")

# What the engine's variables hold after each loop; %2 is the sum kept in 32 bits.
EXPECTED_DUMPS = {
    "empty": {},
    "counting": {"1": ITERATIONS + 1, "2": (ITERATIONS * (ITERATIONS + 1) // 2 + 2**31) % 2**32 - 2**31},
    "strings": {"3": 10_001, "4": 1_000, "5": 1_001},
}


def TimeOnce(command):
    start = time.perf_counter()
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"{' '.join(map(str, command))} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return elapsed


def Fastest(command, repeat):
    return min(TimeOnce(command) for _ in range(repeat))


def CheckEngineResults(velmora):
    """One run of each game with a dump, so a broken loop cannot look fast."""
    with tempfile.TemporaryDirectory() as folder:
        for game, expected in EXPECTED_DUMPS.items():
            dump = pathlib.Path(folder) / f"{game}.json"
            TimeOnce([velmora, "--headless", HERE / game, "--dump", dump])
            state = json.loads(dump.read_text(encoding="utf-8"))
            if state["exit"] != "end" or state["num"] != expected:
                sys.exit(f"{game}: unexpected engine state {state}")


def Commands(velmora):
    """Per interpreter: a command for each script name, or None when it is missing."""
    result = {"velmora": lambda name: [velmora, "--headless", HERE / name]}
    for interpreter, folder, suffix in (("lua5.1", "lua", "lua"), ("luajit", "lua", "lua"), ("python3", "python", "py")):
        path = shutil.which(interpreter)
        if path is None:
            print(f"{interpreter}: not installed, left out")
            continue
        result[interpreter] = lambda name, path=path, folder=folder, suffix=suffix: [
            path,
            HERE / folder / f"{name}.{suffix}",
        ]
    return result


def Measure(commands, repeat):
    """ns per iteration of each loop for each interpreter."""
    figures = {}
    for interpreter, command in commands.items():
        start_up = Fastest(command("empty"), repeat)
        figures[interpreter] = {"start-up s": start_up}
        for loop in LOOPS:
            total = Fastest(command(loop), repeat)
            figures[interpreter][loop] = max(total - start_up, 0.0) * 1e9 / ITERATIONS
    return figures


def Report(figures):
    names = list(figures)
    print(f"{'ns/iteration':<14}" + "".join(f"{name:>12}" for name in names))
    for loop in LOOPS:
        print(f"{loop:<14}" + "".join(f"{figures[name][loop]:>12.1f}" for name in names))
    print(f"{'start-up ms':<14}" + "".join(f"{figures[name]['start-up s'] * 1e3:>12.1f}" for name in names))
    print()
    engine = figures["velmora"]
    for name in names[1:]:
        ratios = ", ".join(f"{loop} {engine[loop] / figures[name][loop]:.2f}x" for loop in LOOPS if figures[name][loop] > 0)
        print(f"velmora / {name}: {ratios}")


def TargetsMet(figures):
    engine = figures["velmora"]
    targets = []
    if "python3" in figures:
        targets.append(("counting faster than python3", engine["counting"] < figures["python3"]["counting"]))
    if "lua5.1" in figures:
        targets.append(("counting within 3x of lua5.1", engine["counting"] <= 3 * figures["lua5.1"]["counting"]))
        targets.append(("strings faster than lua5.1", engine["strings"] < figures["lua5.1"]["strings"]))
    print()
    for name, met in targets:
        print(f"{'met   ' if met else 'MISSED'} {name}")
    return all(met for _, met in targets)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--velmora", type=pathlib.Path, default=REPO / "build" / "velmora")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    args = parser.parse_args()
    velmora = args.velmora.resolve()
    if not velmora.is_file():
        sys.exit(f"{velmora}: no engine binary (build it first or pass --velmora)")
    CheckEngineResults(velmora)
    figures = Measure(Commands(velmora), max(args.repeat, 1))
    Report(figures)
    met = TargetsMet(figures)
    sys.exit(0 if met or not args.check else 1)


if __name__ == "__main__":
    main()
