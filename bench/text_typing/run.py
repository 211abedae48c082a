#!/usr/bin/env python3
"""Times typing display text through the headless engine.

Two games type the same number of two-byte characters at text speed 0, in
lines of 20 characters with a page wait every 10 lines (answered by --auto):
one with characters that are all different (every glyph drawn for the first
time), one with the same character throughout (every glyph after the first
from the cache). A game that types nothing is the reference: its time is
taken off, and the rest divided by the characters typed gives microseconds a
character, the blend into the screen picture included. Each game runs
several times and the fastest run counts.

Usage: bench/text_typing/run.py [--velmora build/velmora] [--characters 5000] [--repeat 5]

Target: a cached character under 20 microseconds.
"""

import argparse
import pathlib
import subprocess
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent


def kanji(count):
    """Distinct two-byte characters of the kanji rows, in code order."""
    found = []
    for lead in list(range(0x88, 0xA0)) + list(range(0xE0, 0xEB)):
        for trail in range(0x40, 0xFD):
            if trail == 0x7F:
                continue
            try:
                found.append(bytes([lead, trail]).decode("cp932"))
            except UnicodeDecodeError:
                continue
            if len(found) == count:
                return found
    raise SystemExit(f"only {len(found)} distinct characters available")


def script(characters):
    lines = ["*define", "game", "*start", "textspeed 0"]
    for start in range(0, len(characters), 20):
        line = "".join(characters[start:start + 20])
        page_end = (start // 20) % 10 == 9
        lines.append(line + ("\\" if page_end else ""))
    lines.append("end")
    return ("\n".join(lines) + "\n").encode("cp932")


def fastest(velmora, folder, repeat):
    best = None
    for _ in range(repeat):
        started = time.perf_counter()
        subprocess.run([velmora, "--headless", "--auto", str(folder)], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - started
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velmora", default=str(REPO / "build" / "velmora"))
    parser.add_argument("--characters", type=int, default=5000)
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()

    games = {
        "empty": [],
        "first-time glyphs": kanji(args.characters),
        "cached glyphs": ["あ"] * args.characters,
    }
    with tempfile.TemporaryDirectory() as root:
        times = {}
        for name, characters in games.items():
            folder = pathlib.Path(root) / name.replace(" ", "_")
            folder.mkdir()
            (folder / "0.txt").write_bytes(script(characters))
            times[name] = fastest(args.velmora, folder, args.repeat)
    reference = times["empty"]
    print(f"reference (a game that types nothing): {reference * 1000:.1f} ms")
    for name in ("first-time glyphs", "cached glyphs"):
        per_character = (times[name] - reference) / args.characters * 1e6
        print(f"{name}: {per_character:.1f} us a character ({times[name] * 1000:.1f} ms for {args.characters})")


if __name__ == "__main__":
    main()
