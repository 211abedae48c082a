#!/usr/bin/env python3
"""Makes the demo's sounds: an effect, the intro and loop of its music (the
loop as Ogg Vorbis, by sox), a MIDI tune and the voice (spoken by espeak-ng,
made mono 22,050 Hz Ogg Vorbis by sox).
Run it in this folder; the files it writes are the ones the demo ships."""
import math
import os
import struct
import subprocess

RATE = 22050


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s)))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16) + b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as out:
        out.write(header + data)


def note(freq, seconds, volume=6000, decay=3.0):
    n = int(RATE * seconds)
    return [volume * math.exp(-decay * i / RATE) * (math.sin(2 * math.pi * freq * i / RATE)
            + 0.3 * math.sin(4 * math.pi * freq * i / RATE)) for i in range(n)]


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def melody(notes, beat):
    out = []
    for midi in notes:
        out += note(440 * 2 ** ((midi - 69) / 12), beat)
    return out


def bass(notes, beat):
    out = []
    for midi in notes:
        out += note(440 * 2 ** ((midi - 69) / 12), beat * 2, volume=4000, decay=1.0)
    return out


def midi_file(notes, ticks):
    events = b"\x00\xC0\x00"  # piano
    for midi in notes:
        events += b"\x00\x90" + bytes([midi, 90]) + bytes([0x83, 0x60]) + b"\x80" + bytes([midi, 64])
    events += b"\x00\xFF\x2F\x00"
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks) + b"MTrk" + struct.pack(">I", len(events)) + events)


beat = 0.25
write_wav("sound/chime.wav", mix(note(1318.5, 0.4, 5000, 8), note(1975.5, 0.4, 3000, 10)))
write_wav("sound/intro.wav", mix(melody([60, 64, 67, 72, 67, 64, 67, 72], beat), bass([48, 43, 48, 43], beat)))
# Whole beats, so the loop joins on the beat.
write_wav("sound/loop_raw.wav", mix(melody([72, 71, 67, 64, 65, 67, 69, 67, 64, 62, 60, 62, 64, 67, 64, 60], beat),
                                 bass([48, 45, 41, 43, 48, 45, 41, 43], beat)))
subprocess.run(["sox", "sound/loop_raw.wav", "-C", "3", "sound/loop.ogg"], check=True)
os.remove("sound/loop_raw.wav")
with open("sound/theme.mid", "wb") as out:
    out.write(midi_file([60, 62, 64, 65, 67, 65, 64, 62], 480))
subprocess.run(["espeak-ng", "-v", "en", "-s", "150", "-w", "voice/raw.wav",
                "Welcome to the Velmora demo. This is a voice on channel zero."], check=True)
subprocess.run(["sox", "voice/raw.wav", "-r", str(RATE), "-c", "1", "voice/welcome.ogg", "gain", "-n", "-6"], check=True)
os.remove("voice/raw.wav")
