#!/usr/bin/env python3
"""Runs a copy of the bundled demo twice to its end (--auto answers its waits)
and checks that its play counter, a global variable, counts both runs.
A copy, because every run writes the game's files into its folder.

usage: run_demo.py ENGINE DEMO_FOLDER
"""
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    engine, demo = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as workdir:
        game = os.path.join(workdir, "demo")
        shutil.copytree(demo, game)
        transcript = os.path.join(workdir, "transcript.txt")
        for run, count in ((1, "１回目"), (2, "２回目")):
            result = subprocess.run([engine, "--headless", "--auto", "--max-time", "600000",
                                     "--transcript", transcript, game], capture_output=True, timeout=120)
            if result.returncode != 0:
                sys.exit(f"run {run}: exit code {result.returncode}\n{result.stderr.decode('utf-8', 'replace')}")
            with open(transcript, encoding="utf-8") as f:
                text = f.read()
            if count not in text:
                sys.exit(f"run {run}: the play counter does not show {count}:\n{text}")
    print("ok   the demo runs to its end twice and counts its plays")


if __name__ == "__main__":
    main()
