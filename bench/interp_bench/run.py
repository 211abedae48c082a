#!/usr/bin/env python3
"""Times the script interpreter against Lua 5.1, LuaJIT and Python 3.

Two loops, written the same way in each language:

  counting  for i = 1 to 10,000,000: add i to a sum.
  strings   10,000 times: start from the empty string, append "x" 1,000
            times in an inner loop, take the length. One iteration is one
            append (10,000,000 in all; the resets and lengths are included).

The engine's numbered variables are global to the script, so each loop is
written twice for the other languages: with global variables (what the
engine's script does) and with locals (what a programmer of that language
would write, and faster). Both are reported.

The engine runs each game folder headless (velmora --headless GAME_DIR) and the
whole process is timed; so is each other interpreter on its script. Each
interpreter's start-up is measured with an empty script and subtracted. Every
run is repeated (the rounds interleaved) and the fastest time is kept.

Usage: bench/interp_bench/run.py [--velmora build/velmora] [--repeat 5] [--check]

Targets: the counting loop faster than Python 3 and at most 3 times Lua 5.1,
the string loop faster than Lua 5.1. They are checked against both variants;
with --check the exit code is 1 when one against the global variant is missed.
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
# The engine runs copies of the game folders, since every run writes the
# game's settings file into its folder.
GAMES = HERE
VARIANTS = ("global", "local")

# What the engine's variables hold after each loop; %2 is the sum kept in 32 bits.
EXPECTED_DUMPS = {
    "empty": {},
    "counting": {"1": ITERATIONS + 1, "2": (ITERATIONS * (ITERATIONS + 1) // 2 + 2**31) % 2**32 - 2**31},
    "strings": {"3": 10_001, "4": 1_000, "5": 1_001},
}


def time_once(command):
    start = time.perf_counter()
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"{' '.join(map(str, command))} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return elapsed


def check_engine_results(velmora):
    """One run of each game with a dump, so a broken loop cannot look fast."""
    with tempfile.TemporaryDirectory() as folder:
        for game, expected in EXPECTED_DUMPS.items():
            dump = pathlib.Path(folder) / f"{game}.json"
            time_once([velmora, "--headless", GAMES / game, "--dump", dump])
            state = json.loads(dump.read_text(encoding="utf-8"))
            if state["exit"] != "end" or state["num"] != expected:
                sys.exit(f"{game}: unexpected engine state {state}")


def commands_by_column(velmora):
    """Per column: a command for each loop name ("empty" too), or nothing when the interpreter is missing."""
    result = {"velmora": lambda name: [velmora, "--headless", GAMES / name]}
    for interpreter, folder, suffix in (("lua5.1", "lua", "lua"), ("luajit", "lua", "lua"), ("python3", "python", "py")):
        path = shutil.which(interpreter)
        if path is None:
            print(f"{interpreter}: not installed, left out")
            continue
        for variant in VARIANTS:

            def command(name, path=path, folder=folder, suffix=suffix, variant=variant):
                script = f"{name}.{suffix}" if name == "empty" else f"{name}_{variant}.{suffix}"
                return [path, HERE / folder / script]

            result[f"{interpreter} {variant}"] = command
    return result


def measure(commands, repeat):
    """ns per iteration of each loop for each column. The runs are interleaved,
    round after round, so a change in the machine's load hits every column alike."""
    runs = [(column, name) for column in commands for name in ("empty",) + LOOPS]
    best = {run: float("inf") for run in runs}
    for _ in range(repeat):
        for column, name in runs:
            best[column, name] = min(best[column, name], time_once(commands[column](name)))
    figures = {}
    for column in commands:
        start_up = best[column, "empty"]
        figures[column] = {"start-up s": start_up}
        for loop in LOOPS:
            figures[column][loop] = max(best[column, loop] - start_up, 0.0) * 1e9 / ITERATIONS
    return figures


def report(figures):
    columns = list(figures)
    width = max(len(column) for column in columns) + 2
    print(f"{'ns/iteration':<14}" + "".join(f"{column:>{width}}" for column in columns))
    for loop in LOOPS:
        print(f"{loop:<14}" + "".join(f"{figures[column][loop]:>{width}.1f}" for column in columns))
    print(f"{'start-up ms':<14}" + "".join(f"{figures[column]['start-up s'] * 1e3:>{width}.1f}" for column in columns))
    print()
    engine = figures["velmora"]
    for column in columns[1:]:
        ratios = ", ".join(
            f"{loop} {engine[loop] / figures[column][loop]:.2f}x" for loop in LOOPS if figures[column][loop] > 0
        )
        print(f"velmora / {column}: {ratios}")


def targets_met(figures):
    """Prints each target for each variant; true when those against the global variant hold."""
    engine = figures["velmora"]
    met_global = True
    print()
    for variant in VARIANTS:
        targets = []
        python, lua = figures.get(f"python3 {variant}"), figures.get(f"lua5.1 {variant}")
        if python:
            targets.append(("counting faster than python3", engine["counting"] < python["counting"]))
        if lua:
            targets.append(("counting within 3x of lua5.1", engine["counting"] <= 3 * lua["counting"]))
            targets.append(("strings faster than lua5.1", engine["strings"] < lua["strings"]))
        for name, met in targets:
            print(f"{'met   ' if met else 'MISSED'} {name} ({variant} variables)")
            if variant == "global":
                met_global = met_global and met
    return met_global


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--velmora", type=pathlib.Path, default=REPO / "build" / "velmora")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--check", action="store_true", help="exit 1 when a target against the global variant is missed")
    args = parser.parse_args()
    velmora = args.velmora.resolve()
    if not velmora.is_file():
        sys.exit(f"{velmora}: no engine binary (build it first or pass --velmora)")
    global GAMES
    with tempfile.TemporaryDirectory() as games:
        GAMES = pathlib.Path(games)
        for name in ("empty",) + LOOPS:
            shutil.copytree(HERE / name, GAMES / name)
        check_engine_results(velmora)
        figures = measure(commands_by_column(velmora), max(args.repeat, 1))
    report(figures)
    met = targets_met(figures)
    sys.exit(0 if met or not args.check else 1)


if __name__ == "__main__":
    main()
