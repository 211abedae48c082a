// Tiny sound files made by the tests themselves.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace velmora::testing {

inline void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  Put(out, static_cast<uint32_t>(body.size()), 4);
  return out + body;
}

// A PCM WAV of 16-bit samples (interleaved when stereo), with optional
// chunks before "fmt ".
inline std::string PcmWav(int rate, int channels, const std::vector<int16_t>& samples, const std::string& before = "") {
  std::string fmt;
  Put(fmt, 1, 2);
  Put(fmt, static_cast<uint32_t>(channels), 2);
  Put(fmt, static_cast<uint32_t>(rate), 4);
  Put(fmt, static_cast<uint32_t>(rate * channels * 2), 4);
  Put(fmt, static_cast<uint32_t>(channels * 2), 2);
  Put(fmt, 16, 2);
  std::string data;
  for (const int16_t s : samples) Put(data, static_cast<uint16_t>(s), 2);
  return Chunk("RIFF", "WAVE" + before + Chunk("fmt ", fmt) + Chunk("data", data));
}

inline std::vector<int16_t> SineSamples(int rate, double hz, size_t frames, int channels = 1) {
  std::vector<int16_t> samples;
  for (size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(std::lround(12000 * std::sin(2 * std::numbers::pi * hz * double(i) / rate)));
    for (int c = 0; c < channels; ++c) samples.push_back(v);
  }
  return samples;
}

// MPEG-1 layer III frames, mono, 128 kbit/s at 44.1 kHz, with empty side
// information: each decodes to 1,152 frames of silence.
inline std::string SilentMp3(int frameCount) {
  std::string out;
  for (int i = 0; i < frameCount; ++i) {
    std::string frame = "\xFF\xFB\x90\xC4";
    frame.resize(417, '\0');
    out += frame;
  }
  return out;
}

// A standard MIDI file: one track of `notes` notes from middle C up, each
// held for half a second at 120 beats a minute (480 ticks a beat).
inline std::string MidiNotes(int notes) {
  std::string header = "MThd";
  Put(header, 0x06000000, 4);  // big-endian 6
  header += std::string("\x00\x00\x00\x01\x01\xE0", 6);
  std::string events;
  for (int i = 0; i < notes; ++i) {
    const char key = static_cast<char>(0x3C + i % 12);
    events += std::string("\x00\x90", 2) + key + '\x64' + std::string("\x83\x60\x80", 3) + key + '\x40';
  }
  events += std::string("\x00\xFF\x2F\x00", 4);
  std::string track = "MTrk";
  track += std::string{'\0', '\0', static_cast<char>(events.size() >> 8), static_cast<char>(events.size())};
  return header + track + events;
}
inline std::string OneNoteMidi() { return MidiNotes(1); }

}  // namespace velmora::testing
