#!/usr/bin/env python3
"""Runs the game test cases of one .test file through the headless engine.

A .test file holds cases, each opened by a line "=== NAME". Inside a case,
blocks open with "--- KIND [ARGS]" and run to the next block or case:

  --- file NAME [crlf] [scramble=dat|zat] [raw] [utf8]
        a file of the game folder; UTF-8 text is stored as Shift-JIS (CP932)
        unless "raw" (then the block is hex bytes, as in "expect bytes") or "utf8" (then it stays
        UTF-8); "crlf" writes CR LF line
        ends; "scramble=" XORs the bytes as the scrambled script files are
  --- config-file NAME [...]   the same, in the user's configuration folder
                       (XDG_CONFIG_HOME of the run, a fresh folder per case)
  --- dir NAME         a folder of the game folder
  --- remove NAME      deletes a file of the game folder
  --- tone NAME MS VALUE [MS VALUE]... [rate=R] [stereo]
        a 16-bit PCM WAV of MS milliseconds of the constant sample VALUE (then
        the next pair's), at R samples a second (default 48000), mono unless
        "stereo"
  --- input            scripted input (the harness's event lines)
  --- args             extra command-line options, on one line
  --- expect exit N    the exit code (default 0)
  --- expect dump      a JSON object; each key it names must equal the dump's
  --- expect transcript   the whole transcript
  --- expect trace     the whole --trace file (commands and variable accesses)
  --- expect file NAME the whole text of a file the game folder holds at the end
                       (Shift-JIS, read with CR LF as LF)
  --- expect stderr    each line must occur in standard error
  --- expect screenshot-size W H   the --screenshot PNG is W x H pixels
  --- expect pixels [FILE]   one "X Y #rrggbb [TOLERANCE]" a line: the pixel
        at X Y of the --screenshot PNG (or of FILE, a PNG that a "screenshot
        FILE" input event wrote; the engine runs in the case's own folder)
        has that colour, each channel within TOLERANCE (default 0)
  --- expect bytes NAME   the file of the game folder holds exactly these
                          bytes, in hex (blanks and "|" between them ignored)
  --- expect no-file NAME the game folder has no such file
  --- expect audio     checks of the --audio-out mix, one a line, times in
                       virtual ms (48 frames each), left channel:
                         value FROM TO V [TOL]  every sample of [FROM, TO) is V (+-TOL, default 1)
                         first T                the first sample that is not 0 is at T
                         frames N               the file holds N frames

A "--- run" line ends one run of the engine and starts the next in the same
game folder: files and folders stay, and the blocks after it (files, input,
args, expectations) are those of the next run.

Lines before the first case, and lines starting with "#" outside blocks, are
comments.
"""
import array
import json
import os
import shlex
import struct
import subprocess
import sys
import tempfile
import zlib

SCRAMBLE_KEYS = {"dat": 0x84, "zat": 0x9B}


def parse_cases(text):
    cases, case, block = [], None, None
    for line in text.split("\n"):
        if line.startswith("=== "):
            case = {"name": line[4:].strip(), "blocks": []}
            cases.append(case)
            block = None
        elif line.startswith("--- ") and case is not None:
            block = {"head": line[4:].split(), "lines": []}
            case["blocks"].append(block)
        elif block is not None:
            block["lines"].append(line)
    for case in cases:
        for block in case["blocks"]:
            while block["lines"] and block["lines"][-1] == "":
                block["lines"].pop()
    return cases


def hex_bytes(lines):
    # Blanks and "|" (to mark fields) between the hex digits are ignored.
    return bytes.fromhex("".join("".join(lines).replace("|", "").split()))


def file_bytes(head, lines):
    flags = head[2:]
    if "raw" in flags:
        return hex_bytes(lines)
    body = "\n".join(lines) + ("\n" if lines else "")
    if "crlf" in flags:
        body = body.replace("\n", "\r\n")
    data = body.encode("utf-8" if "utf8" in flags else "cp932")
    for flag in flags:
        if flag.startswith("scramble="):
            key = SCRAMBLE_KEYS[flag.split("=", 1)[1]]
            data = bytes(b ^ key for b in data)
    return data


def split_runs(blocks):
    """The blocks of each run: a "--- run" block starts the next one."""
    runs = [[]]
    for block in blocks:
        if block["head"] == ["run"]:
            runs.append([])
        else:
            runs[-1].append(block)
    return runs


def run_case(engine, case, workdir):
    game = os.path.join(workdir, "game")
    config = os.path.join(workdir, "config")
    os.makedirs(game)
    os.makedirs(config)
    failures = []
    runs = split_runs(case["blocks"])
    for number, blocks in enumerate(runs, 1):
        prefix = f"run {number}: " if len(runs) > 1 else ""
        failures += [prefix + failure for failure in run_once(engine, blocks, workdir, game, config)]
    return failures


def run_once(engine, blocks, workdir, game, config):
    args, expect_exit, checks = [], 0, []
    input_lines = None
    for block in blocks:
        head, lines = block["head"], block["lines"]
        if head[0] in ("file", "config-file"):
            path = os.path.join(game if head[0] == "file" else config, head[1])
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(file_bytes(head, lines))
        elif head[0] == "dir":
            os.makedirs(os.path.join(game, head[1]), exist_ok=True)
        elif head[0] == "remove":
            os.remove(os.path.join(game, head[1]))
        elif head[0] == "tone":
            path = os.path.join(game, head[1])
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(tone_wav(head[2:]))
        elif head[0] == "input":
            input_lines = lines
        elif head[0] == "args":
            args += shlex.split(" ".join(lines))
        elif head[:2] == ["expect", "exit"]:
            expect_exit = int(head[2])
        elif head[:2] == ["expect", "screenshot-size"]:
            checks.append(("screenshot-size", head[2:]))
        elif head[:2] == ["expect", "pixels"]:
            checks.append(("pixels", (head[2] if len(head) > 2 else None, lines)))
        elif head[:2] == ["expect", "file"]:
            checks.append(("file", [os.path.join(game, head[2])] + lines))
        elif head[:2] in (["expect", "bytes"], ["expect", "no-file"]):
            checks.append((head[1], [os.path.join(game, head[2])] + lines))
        elif head[0] == "expect":
            checks.append((head[1], lines))
        else:
            return [f"unknown block: {' '.join(head)}"]

    dump = os.path.join(workdir, "dump.json")
    transcript = os.path.join(workdir, "transcript.txt")
    screenshot = os.path.join(workdir, "screenshot.png")
    for output in (dump, transcript, screenshot):
        if os.path.exists(output):
            os.remove(output)
    command = [engine, "--headless", "--dump", dump, "--transcript", transcript] + args
    trace = os.path.join(workdir, "trace.txt")
    if any(kind == "trace" for kind, _ in checks):
        command += ["--trace", trace]
    if any(kind == "screenshot-size" or (kind == "pixels" and lines[0] is None) for kind, lines in checks):
        command += ["--screenshot", screenshot]
    audio = os.path.join(workdir, "audio.wav")
    if any(kind == "audio" for kind, _ in checks):
        command += ["--audio-out", audio]
    if input_lines is not None:
        with open(os.path.join(workdir, "input.txt"), "w") as out:
            out.write("\n".join(input_lines) + "\n")
        command += ["--input", os.path.join(workdir, "input.txt")]
    command.append(game)
    # The user's own configuration folder is never read by a test.
    environment = dict(os.environ, XDG_CONFIG_HOME=config)
    try:
        result = subprocess.run(command, capture_output=True, timeout=60, env=environment, cwd=workdir)
    except subprocess.TimeoutExpired:
        return ["the engine did not finish within 60 s"]
    stderr = result.stderr.decode("utf-8", "replace")
    failures = []
    if result.returncode != expect_exit:
        failures.append(f"exit code {result.returncode}, expected {expect_exit}\n{stderr}")
    for kind, lines in checks:
        if kind == "dump":
            failures += check_dump(dump, "\n".join(lines))
        elif kind == "transcript":
            failures += check_text(transcript, lines)
        elif kind == "trace":
            failures += check_text(trace, lines)
        elif kind == "file":
            failures += check_text(lines[0], lines[1:], "cp932")
        elif kind == "screenshot-size":
            failures += check_screenshot_size(screenshot, [int(n) for n in lines])
        elif kind == "pixels":
            name, expected = lines
            failures += check_pixels(os.path.join(workdir, name) if name else screenshot, expected)
        elif kind == "audio":
            failures += check_audio(audio, lines)
        elif kind == "stderr":
            failures += [f"stderr lacks {line!r}:\n{stderr}" for line in lines if line not in stderr]
        elif kind == "bytes":
            failures += check_bytes(lines[0], lines[1:])
        elif kind == "no-file":
            if os.path.exists(lines[0]):
                failures.append(f"{os.path.basename(lines[0])} exists")
        else:
            failures.append(f"unknown expectation: {kind}")
    return failures


def check_bytes(path, hex_lines):
    expected = hex_bytes(hex_lines)
    try:
        with open(path, "rb") as f:
            actual = f.read()
    except OSError as error:
        return [f"no file {os.path.basename(path)}: {error}"]
    if actual != expected:
        return [f"{os.path.basename(path)} holds {actual.hex(' ')}, expected {expected.hex(' ')}"]
    return []


def tone_wav(args):
    rate = next((int(a[5:]) for a in args if a.startswith("rate=")), 48000)
    channels = 2 if "stereo" in args else 1
    numbers = [int(a) for a in args if a.lstrip("-").isdigit()]
    data = b""
    for ms, value in zip(numbers[0::2], numbers[1::2]):
        data += struct.pack("<h", value) * (rate * ms // 1000 * channels)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * 2 * channels, 2 * channels, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<I", 16) + fmt +
            b"data" + struct.pack("<I", len(data)) + data)


def check_audio(path, lines):
    try:
        with open(path, "rb") as f:
            wav = f.read()
    except OSError as error:
        return [f"no audio output: {error}"]
    if wav[:4] != b"RIFF" or wav[8:16] != b"WAVEfmt " or wav[36:40] != b"data":
        return ["the audio output is no 16-bit PCM WAV"]
    channels, rate = struct.unpack("<HI", wav[22:28])
    if channels != 2 or rate != 48000:
        return [f"audio output of {channels} channels at {rate} Hz"]
    left = array.array("h", wav[44:])[0::2]
    failures = []
    for line in lines:
        if not line.strip() or line.startswith("#"):
            continue
        kind, *numbers = line.split()
        numbers = [int(n) for n in numbers]
        if kind == "frames" and len(left) != numbers[0]:
            failures.append(f"audio: {len(left)} frames, expected {numbers[0]}")
        elif kind == "first":
            first = next((i for i, v in enumerate(left) if v != 0), None)
            if first != 48 * numbers[0]:
                failures.append(f"audio: first sound at frame {first}, expected {48 * numbers[0]}")
        elif kind == "value":
            begin, end, value = 48 * numbers[0], 48 * numbers[1], numbers[2]
            tolerance = numbers[3] if len(numbers) > 3 else 1
            if end > len(left):
                failures.append(f"audio: {line}: the file ends at frame {len(left)}")
                continue
            wrong = [(i, left[i]) for i in range(begin, end) if abs(left[i] - value) > tolerance]
            if wrong:
                failures.append(f"audio: {line}: frame {wrong[0][0]} is {wrong[0][1]} ({len(wrong)} frames differ)")
        elif kind not in ("frames", "first", "value"):
            failures.append(f"audio: unknown check {line!r}")
    return failures


def check_dump(path, expected_text):
    try:
        with open(path, encoding="utf-8") as f:
            actual = json.load(f)
    except (OSError, ValueError) as error:
        return [f"no readable dump: {error}"]
    expected = json.loads(expected_text)
    return [f"dump {key}: {json.dumps(actual.get(key), ensure_ascii=False)}, expected "
            f"{json.dumps(value, ensure_ascii=False)}"
            for key, value in expected.items() if actual.get(key) != value]


def check_screenshot_size(path, expected):
    # The PNG header chunk comes first: width and height, big-endian, at 16.
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError as error:
        return [f"no screenshot: {error}"]
    size = [int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")]
    return [] if size == expected else [f"screenshot size {size}, expected {expected}"]


def read_png(path):
    """The pixels of an 8-bit RGB PNG, as the engine writes them: rows of
    (r, g, b) tuples."""
    with open(path, "rb") as f:
        data = f.read()
    pos, width, height, packed = 8, 0, 0, b""
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            if body[8:10] != b"\x08\x02" or body[12] != 0:
                raise ValueError("not an 8-bit RGB PNG without interlacing")
        elif kind == b"IDAT":
            packed += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(packed), width * 3, [], bytearray(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up, corner = previous[i], previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        previous = line
    return rows


def check_pixels(path, expected_lines):
    try:
        rows = read_png(path)
    except (OSError, ValueError, zlib.error) as error:
        return [f"no readable picture {os.path.basename(path)}: {error}"]
    failures = []
    for line in expected_lines:
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split()
        x, y, colour = int(fields[0]), int(fields[1]), fields[2]
        tolerance = int(fields[3]) if len(fields) > 3 else 0
        want = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
        if y >= len(rows) or x >= len(rows[y]):
            failures.append(f"{os.path.basename(path)}: pixel {x} {y} is outside the picture")
            continue
        got = rows[y][x]
        if any(abs(a - b) > tolerance for a, b in zip(got, want)):
            failures.append(f"{os.path.basename(path)}: pixel {x} {y} is #{bytes(got).hex()}, expected {colour}")
    return failures


def check_text(path, expected_lines, encoding="utf-8"):
    try:
        with open(path, "rb") as f:
            actual = f.read().decode(encoding).replace("\r\n", "\n").split("\n")
    except (OSError, UnicodeDecodeError) as error:
        return [f"no readable {os.path.basename(path)}: {error}"]
    while actual and actual[-1] == "":
        actual.pop()
    if actual != expected_lines:
        return [f"{os.path.basename(path)}:\n" + "\n".join(actual) + "\nexpected:\n" + "\n".join(expected_lines)]
    return []


def main():
    engine, test_file = os.path.abspath(sys.argv[1]), sys.argv[2]
    with open(test_file, encoding="utf-8") as f:
        cases = parse_cases(f.read())
    failed = 0
    for case in cases:
        with tempfile.TemporaryDirectory() as workdir:
            failures = run_case(engine, case, workdir)
        if failures:
            failed += 1
            print(f"FAIL {case['name']}")
            for failure in failures:
                print("  " + failure.replace("\n", "\n  "))
        else:
            print(f"ok   {case['name']}")
    print(f"{len(cases) - failed} passed, {failed} failed")
    sys.exit(1 if failed or not cases else 0)


if __name__ == "__main__":
    main()
