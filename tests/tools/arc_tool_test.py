#!/usr/bin/env python3
"""Checks `velmora-tool arc`: archives it creates list and extract back to
the original files; VLA archives compress what the engine decodes and keep
stored what its loaders read as it is; hand-built archives of all three
formats list and extract; damaged archives and names that would leave the
output folder fail without writing outside it.

Usage: arc_tool_test.py VELMORA_TOOL
"""
import os
import random
import struct
import subprocess
import sys
import tempfile

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    return subprocess.run([TOOL, "arc", *args], capture_output=True)


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def listing(result):
    return [line.split("\t") for line in result.stdout.decode("utf-8").splitlines()]


def bmp(width, height):
    stride = (width * 3 + 3) // 4 * 4
    pixels = bytes((x * 7 + y) % 256 for y in range(height) for x in range(stride))
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0) + pixels)


def vla_entry(name, kind, offset, stored, unpacked):
    return name + b"\0" + bytes([kind]) + struct.pack(">III", offset, stored, unpacked)


def created_archives_round_trip(work):
    rng = random.Random(1)
    noise = bytes(rng.getrandbits(8) for _ in range(3000))
    files = {
        "media/bg/Room.BMP": bmp(40, 20),
        "media/text.txt": b"again and again " * 200,
        "media/photo.jpg": b"\xff\xd8" + b"\0" * 2000,  # compressible, but read as stored
        "media/noise.dat": noise,  # LZSS would only grow it
        "media/表示.txt": "表示".encode("cp932") * 3,
    }
    for name, data in files.items():
        write(os.path.join(work, name), data)
    os.chdir(work)

    check(run("create", "--format", "vla", "--compress", "lzss", "arc.vla", "media").returncode == 0,
          "create vla")
    rows = {row[0]: row[1:] for row in listing(run("list", "arc.vla"))}
    expect_types = {"media\\bg\\room.bmp": "lzss", "media\\text.txt": "lzss", "media\\photo.jpg": "stored",
                    "media\\noise.dat": "stored", "media\\表示.txt": "lzss"}
    check({name: row[0] for name, row in rows.items()} == expect_types, "vla compression types: %s" % rows)
    check(rows["media\\text.txt"][2] == str(len(files["media/text.txt"])), "unpacked size listed")
    check(int(rows["media\\text.txt"][1]) < len(files["media/text.txt"]) // 4, "text compressed well")

    check(run("extract", "arc.vla", "out").returncode == 0, "extract vla")
    for name, data in files.items():
        lowered = "".join(c.lower() if "A" <= c <= "Z" else c for c in name)
        check(read(os.path.join("out", lowered)) == data, "vla round trip of " + name)

    check(run("create", "--format", "vl2", "00.vl2", "media").returncode == 0, "create vl2")
    check(len(listing(run("list", "00.vl2"))) == len(files), "vl2 lists every file")
    check(run("extract", "00.vl2", "out2").returncode == 0, "extract vl2")
    for name, data in files.items():
        check(read(os.path.join("out2", name)) == data, "vl2 round trip of " + name)

    check(run("create", "--format", "vla", "--prefix", "2", "p.vla", "media/text.txt").returncode == 0,
          "create with prefix")
    check(listing(run("list", "--prefix", "2", "p.vla"))[0][0] == "media\\text.txt", "list with prefix")
    check(read("p.vla")[:2] == b"\0\0" and read("p.vla")[2:4] == b"\0\x01", "prefix bytes come first")

    stored = run("create", "--format", "vla", "s.vla", "media/bg/Room.BMP")
    check(stored.returncode == 0 and b"warning" in stored.stderr, "stored BMP entries are warned about")


def hand_built_archives(work):
    os.chdir(work)
    # SPB: 2 x 1, blue 10 then +1 (3-bit code 1, d=1), green and red flat.
    bits = "".join(format(v, "0%db" % n) for v, n in [
        (2, 16), (1, 16), (10, 8), (1, 3), (1, 3), (0, 3), (0, 3), (0, 3),
        (20, 8), (0, 3), (30, 8), (0, 3)])
    bits += "0" * (-len(bits) % 8)
    spb = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    lzss = b"\xA0\x80"  # one literal "A"
    directory = vla_entry(b"pic.bmp", 1, 0, len(spb), 0) + vla_entry(b"a.txt", 2, len(spb), 2, 1)
    write("hand.vla", struct.pack(">HI", 2, 6 + len(directory)) + directory + spb + lzss)
    check(listing(run("list", "hand.vla")) == [["pic.bmp", "spb", str(len(spb)), "0"], ["a.txt", "lzss", "2", "1"]],
          "hand-built vla listing")
    check(run("extract", "hand.vla", "hand").returncode == 0, "extract hand-built vla")
    picture = read("hand/pic.bmp")
    check(picture[:2] == b"BM" and struct.unpack("<ii", picture[18:26]) == (2, 1), "spb extracted as a 2x1 BMP")
    check(picture[54:60] == bytes([10, 20, 30, 11, 20, 30]), "spb pixels: %r" % picture[54:60])
    check(read("hand/a.txt") == b"A", "lzss entry decoded")

    unarc_dir = b"d\\x.txt\0" + struct.pack(">II", 0, 3) + b"y.txt\0" + struct.pack(">II", 3, 2)
    write("data.sar", struct.pack(">HI", 2, 6 + len(unarc_dir)) + unarc_dir + b"xyzab")
    check(listing(run("list", "data.sar")) == [["d\\x.txt", "stored", "3", "3"], ["y.txt", "stored", "2", "2"]],
          "unarc listing")
    check(run("extract", "data.sar", "sar").returncode == 0 and read("sar/d/x.txt") == b"xyz" and
          read("sar/y.txt") == b"ab", "unarc extraction")


def bad_archives(work):
    os.chdir(work)
    evil = vla_entry(b"..\\..\\evil.txt", 0, 0, 1, 1) + vla_entry(b"\\abs.txt", 0, 0, 1, 1) + \
        vla_entry(b"ok.txt", 0, 0, 1, 1)
    write("evil.vla", struct.pack(">HI", 3, 6 + len(evil)) + evil + b"!")
    os.makedirs("deep/er")
    result = run("extract", os.path.abspath("evil.vla"), "deep/er/out")
    check(result.returncode == 1, "refused names fail the extraction")
    check(not os.path.exists("evil.txt") and not os.path.exists("deep/evil.txt") and
          not os.path.exists("/abs.txt"), "nothing written outside the output folder")
    check(read("deep/er/out/ok.txt") == b"!", "the other entries are extracted")

    good = vla_entry(b"a", 0, 0, 1, 1)
    write("short.vla", struct.pack(">HI", 5, 6 + len(good)) + good + b"a")
    result = run("list", "short.vla")
    check(result.returncode == 1 and listing(result) == [["a", "stored", "1", "1"]] and b"damaged" in result.stderr,
          "damaged directory: entries before the damage, then failure")
    write("bad.vl2", struct.pack("<I", 9) + b'"a"' + struct.pack("<I", 1))
    check(run("list", "bad.vl2").returncode == 1, "vl2 without its closing e is damaged")
    huge = vla_entry(b"h", 2, 0, 0xFFFFFFFF, 0xFFFFFFFF)
    write("huge.vla", struct.pack(">HI", 1, 6 + len(huge)) + huge)
    check(run("extract", "huge.vla", "huge").returncode == 0 and read("huge/h") == b"",
          "sizes past the end of the file are cut")

    for args in (["list"], ["frobnicate", "x"], ["create", "x.vla", "a"], ["create", "--format", "unarc", "x", "a"],
                 ["list", "--prefix", "4", "x.vla"], ["extract", "x.vla"]):
        check(run(*args).returncode == 2, "usage error: %s" % args)
    check(run("list", "missing.vla").returncode == 1, "unreadable archive")
    write("q/a\"b.txt", b"x")
    check(run("create", "--format", "vl2", "q.vl2", "q").returncode == 1, "a quote cannot be a VL2 name")


TOOL = os.path.abspath(sys.argv[1])
for test in (created_archives_round_trip, hand_built_archives, bad_archives):
    with tempfile.TemporaryDirectory() as folder:
        here = os.getcwd()
        try:
            test(folder)
        finally:
            os.chdir(here)
print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
