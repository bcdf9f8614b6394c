#pragma once
// A word spoken by the program itself, for words that come with no
// recording: the synthesiser and voice the built clips are made with,
// trimmed and levelled as they are, in memory.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lex {

// What a spoken word comes out as: mono 16-bit samples at this rate.
inline constexpr int kSpokenRate = 22050;
// Longer texts are no headword and are not spoken (the word lists allow 64 characters).
inline constexpr std::size_t kLongestSpokenText = 256;
// A spoken word is cut here, as a clip longer than this is no word's.
inline constexpr double kLongestSpokenSeconds = 20;

// The word as mono samples at kSpokenRate; empty when the synthesiser is
// missing or the text is too long to be a word.  Safe to call from any
// thread (one word is spoken at a time); never touches the disk.
std::vector<std::int16_t> speakWord(std::string_view text);

// The text the synthesiser is given for a headword: ".." or more marks a
// split phrase ("calm ...down") and is said whole, and "sb." and "sth." are
// said as the words they stand for.
std::string spokenTextOf(std::string_view text);

// True when the synthesiser can be loaded.
bool speechAvailable();

// Samples at `rate` as a clip of the built kind: mono at kSpokenRate, the
// low rumble removed, both edges trimmed where the sound stays 50 dB below
// its peak (faded so the cut does not click) behind a lead of 10 ms and a
// tail of 30 ms, the peak at -2 dBFS.  At most kLongestSpokenSeconds.
std::vector<std::int16_t> levelledClip(std::span<const std::int16_t> samples, int rate);

// The samples as a WAV file's bytes, as the mixer loads a sound.
std::vector<std::uint8_t> spokenWav(std::span<const std::int16_t> samples);

}  // namespace lex
