#!/usr/bin/env python3
"""Checks `velmora-tool script`: scrambling and unscrambling give back the
original bytes for both kinds, the scrambled bytes are what the engine reads,
bad command lines and unreadable files fail with their exit codes.

Usage: script_tool_test.py VELMORA_TOOL VELMORA
"""
import json
import os
import subprocess
import sys
import tempfile

KEYS = {"dat": 0x84, "zat": 0x9B}

# Every byte value appears, so the round trip covers CR, LF, Ctrl-Z and NUL too.
ALL_BYTES = bytes(range(256)) * 3

SCRIPT = "\n".join([
    "*define",
    "game",
    "*start",
    "mov %0, 42",
    'mov $1, "スクランブル"',
    "end",
    "",
]).encode("cp932")
END_LINE = 6

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, **kwargs)


def round_trips(tool, folder):
    for kind, key in KEYS.items():
        plain = os.path.join(folder, "plain." + kind)
        scrambled = os.path.join(folder, "scrambled." + kind)
        back = os.path.join(folder, "back." + kind)
        with open(plain, "wb") as f:
            f.write(ALL_BYTES)
        result = run([tool, "script", "scramble", "--kind", kind, plain, scrambled])
        check(result.returncode == 0, f"scramble {kind} exits 0 ({result.stderr!r})")
        with open(scrambled, "rb") as f:
            check(f.read() == bytes(b ^ key for b in ALL_BYTES), f"scramble {kind} XORs every byte with {key:#x}")
        # The option may also follow the file names.
        result = run([tool, "script", "unscramble", scrambled, back, "--kind", kind])
        check(result.returncode == 0, f"unscramble {kind} exits 0 ({result.stderr!r})")
        with open(back, "rb") as f:
            check(f.read() == ALL_BYTES, f"unscramble {kind} restores the original bytes")


def engine_runs_scrambled(tool, engine, folder):
    for kind in KEYS:
        game = os.path.join(folder, "game_" + kind)
        os.mkdir(game)
        source = os.path.join(folder, "source_" + kind + ".txt")
        with open(source, "wb") as f:
            f.write(SCRIPT)
        name = "vlscript." + kind
        result = run([tool, "script", "scramble", "--kind", kind, source, os.path.join(game, name)])
        check(result.returncode == 0, f"scramble {kind} script exits 0")
        dump = os.path.join(folder, "dump_" + kind + ".json")
        result = run([engine, "--headless", "--dump", dump, game], timeout=60)
        check(result.returncode == 0, f"engine runs {name} to its end ({result.stderr.decode(errors='replace')})")
        with open(dump, encoding="utf-8") as f:
            state = json.load(f)
        check(state.get("exit") == "end", f"{name}: exit is end, got {state.get('exit')}")
        check(state.get("num") == {"0": 42}, f"{name}: num is {{0: 42}}, got {state.get('num')}")
        check(state.get("str") == {"1": "スクランブル"}, f"{name}: str is {{1: スクランブル}}, got {state.get('str')}")
        check(state.get("at") == {"file": name, "line": END_LINE}, f"{name}: stops at its end line, got {state.get('at')}")


def bad_command_lines(tool, folder):
    plain = os.path.join(folder, "plain.dat")
    out = os.path.join(folder, "never")
    usage_cases = [
        [],
        ["nosuch"],
        ["script"],
        ["script", "shuffle", "--kind", "dat", plain, out],
        ["script", "scramble", plain, out],
        ["script", "scramble", "--kind", "bin", plain, out],
        ["script", "scramble", "--kind", "dat", plain],
        ["script", "scramble", "--kind", "dat", plain, out, out],
        ["script", "scramble", "--kind", "dat", "--kind", "zat", plain, out],
        ["script", "scramble", plain, out, "--kind"],
    ]
    for args in usage_cases:
        result = run([tool] + args)
        check(result.returncode == 2, f"{args} is a usage error (exit 2), got {result.returncode}")
        check(b"usage:" in result.stderr, f"{args} prints the usage")
    check(not os.path.exists(out), "a usage error writes nothing")

    result = run([tool, "--help"])
    check(result.returncode == 0 and b"velmora-tool script" in result.stdout, "--help lists the script command")

    missing = os.path.join(folder, "missing.txt")
    result = run([tool, "script", "scramble", "--kind", "dat", missing, out])
    check(result.returncode == 1 and b"cannot read" in result.stderr, "a missing input file fails with exit 1")
    unwritable = os.path.join(folder, "no_such_folder", "out.dat")
    result = run([tool, "script", "scramble", "--kind", "dat", plain, unwritable])
    check(result.returncode == 1 and b"cannot write" in result.stderr, "an unwritable output fails with exit 1")


def main():
    tool, engine = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        round_trips(tool, folder)
        engine_runs_scrambled(tool, engine, folder)
        bad_command_lines(tool, folder)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
