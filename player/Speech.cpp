/*
 * Turns a short text into a mono 16-bit clip. speakWord cleans the text with spokenTextOf, has
 * flite synthesise it, and passes the samples to levelledClip, which resamples, filters, trims,
 * fades and levels them; spokenWav then packs such samples into WAV bytes. Loading flite and using
 * its voice both happen under one mutex, while the text and sample functions keep no state and
 * take no lock. An empty result means there is nothing to play.
 */
#include "player/Speech.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <string>

#include "movie/Wav.h"

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_rms(const char* voxdir);
}
// flite's Windows headers put a stand-in of their own under this name.
#undef snprintf

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace lex {

namespace {

// The synthesiser is loaded the first time a word is spoken, so that it
// weighs nothing on start-up or on levels that never need it.
struct Flite {
    decltype(&::flite_init) init = nullptr;
    decltype(&::flite_text_to_wave) textToWave = nullptr;
    decltype(&::delete_wave) deleteWave = nullptr;
    decltype(&::register_cmu_us_rms) registerRms = nullptr;
    // Set once by load() and passed to every textToWave call; null means the voice could not be
    // registered.
    cst_voice* voice = nullptr;

    bool load()
    {
#ifdef _WIN32
        init = &::flite_init;
        textToWave = &::flite_text_to_wave;
        deleteWave = &::delete_wave;
        registerRms = &::register_cmu_us_rms;
#else
        // flite is opened first and with RTLD_GLOBAL, so its symbols are there for the voice
        // library that follows. The handles are not closed, because the function pointers below
        // must stay valid.
        void* flite = dlopen("libflite.so.1", RTLD_NOW | RTLD_GLOBAL);
        void* rms = flite ? dlopen("libflite_cmu_us_rms.so.1", RTLD_NOW | RTLD_GLOBAL) : nullptr;
        if (!rms)
            return false;
        init = reinterpret_cast<decltype(init)>(dlsym(flite, "flite_init"));
        textToWave = reinterpret_cast<decltype(textToWave)>(dlsym(flite, "flite_text_to_wave"));
        deleteWave = reinterpret_cast<decltype(deleteWave)>(dlsym(flite, "delete_wave"));
        registerRms = reinterpret_cast<decltype(registerRms)>(dlsym(rms, "register_cmu_us_rms"));
        if (!init || !textToWave || !deleteWave || !registerRms)
            return false;
#endif
        init();
        voice = registerRms(nullptr);
        return voice != nullptr;
    }
};

// The synthesiser keeps state in its voice: one word at a time.
std::mutex& speechMutex()
{
    static std::mutex m;
    return m;
}

// The static initialiser runs load() once, so a failure is remembered as null and not tried again.
// Callers hold speechMutex() while they use the result.
Flite* flite()
{
    static Flite* loaded = [] {
        static Flite f;
        return f.load() ? &f : nullptr;
    }();
    return loaded;
}

// A word list writes "sb." and "sth." for the words a phrase takes
// ("remind sb. of sth."); the voice would spell them out letter by letter.
std::string saidInFull(const std::string& text)
{
    // Matched against whole space-separated words, case included: "sb.," with a comma stays as it
    // is.
    static const std::pair<std::string_view, std::string_view> kAbbreviations[] = {
        {"sb", "somebody"},     {"sb.", "somebody"},     {"sth", "something"},     {"sth.", "something"},
        {"sb's", "somebody's"}, {"sb.'s", "somebody's"}, {"sth's", "something's"}, {"sth.'s", "something's"},
        {"sb’s", "somebody's"}, {"sb.’s", "somebody's"}, {"sth’s", "something's"}, {"sth.’s", "something's"},
    };
    std::string out;
    std::size_t at = 0;
    // For "sb. of" the words are bytes 0 to 3 and 4 to 6; at then becomes 7, past the size of 6,
    // and the loop ends.
    while (at <= text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view word = std::string_view(text).substr(at, end - at);
        for (const auto& [short_, full] : kAbbreviations)
            if (word == short_)
                word = full;
        if (!out.empty())
            out += ' ';
        out += word;
        at = end + 1;
    }
    return out;
}

// Scales so that the largest magnitude lands on the given level: -1 dB gives about 0.891. All-zero
// input is left alone, since the gain would divide by zero.
void scaleToPeak(std::vector<double>& x, double decibels)
{
    double peak = 0;
    for (double v : x)
        peak = std::max(peak, std::fabs(v));
    if (peak <= 0)
        return;
    const double gain = std::pow(10.0, decibels / 20) / peak;
    for (double& v : x)
        v *= gain;
}

}  // namespace

std::string spokenTextOf(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Only dots in a run become spaces, so "wait...what" gives "wait what", while the single
        // dot of "sb." survives for saidInFull. Neighbours are read from text, not out, so the
        // last dot of a run still sees the one before it.
        if (c == '.' && ((i + 1 < text.size() && text[i + 1] == '.') || (i > 0 && text[i - 1] == '.')))
            c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return saidInFull(out);
}

bool speechAvailable()
{
    std::lock_guard lock(speechMutex());
    return flite() != nullptr;
}

std::vector<std::int16_t> speakWord(std::string_view text)
{
    if (text.size() > kLongestSpokenText)
        return {};
    const std::string spoken = spokenTextOf(text);
    if (spoken.empty())
        return {};
    // Held to the end of the function, as the first call may load flite and the voice is in use
    // during synthesis.
    std::lock_guard lock(speechMutex());
    Flite* f = flite();
    if (!f)
        return {};
    cst_wave* wave = f->textToWave(spoken.c_str(), f->voice);
    if (!wave)
        return {};
    std::vector<std::int16_t> clip;
    // levelledClip returns a vector of its own, so the wave can be deleted straight after.
    if (wave->num_channels == 1 && wave->sample_rate > 0 && wave->num_samples > 0 && wave->samples)
        clip = levelledClip(std::span(wave->samples, std::size_t(wave->num_samples)), wave->sample_rate);
    f->deleteWave(wave);
    return clip;
}

std::vector<std::int16_t> levelledClip(std::span<const std::int16_t> samples, int rate)
{
    if (samples.empty() || rate <= 0)
        return {};
    const std::size_t longestIn = std::size_t(kLongestSpokenSeconds * rate);
    samples = samples.first(std::min(samples.size(), longestIn));

    // To the clips' rate (Catmull-Rom between the synthesiser's samples).
    const double step = double(rate) / kSpokenRate;
    // The last position stays within the input: 100 samples at step 0.5 give 99 / 0.5 + 1 = 199
    // outputs, the last at position 99.
    const std::size_t count = std::size_t(double(samples.size() - 1) / step) + 1;
    std::vector<double> x(count);
    auto at = [&](std::ptrdiff_t i) {
        // The curve reads one sample before and two after the position; at the ends the edge
        // sample is repeated.
        i = std::clamp<std::ptrdiff_t>(i, 0, std::ptrdiff_t(samples.size()) - 1);
        return samples[std::size_t(i)] / 32768.0;
    };
    for (std::size_t n = 0; n < count; ++n) {
        const double pos = n * step;
        const auto i = std::ptrdiff_t(pos);
        const double t = pos - double(i);
        const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        x[n] = p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
    }

    // No rumble below 40 Hz, then the peak at -1 dB for the trimming.
    const double r = std::exp(-2 * std::numbers::pi * 40.0 / kSpokenRate);
    double lastIn = 0, lastOut = 0;
    for (double& v : x) {
        // A constant offset cancels in v - lastIn, and what remains of it decays by r per sample.
        // The input must be saved in lastIn before v is overwritten.
        const double out = v - lastIn + r * lastOut;
        lastIn = v;
        v = lastOut = out;
    }
    scaleToPeak(x, -1);

    // Trim both edges where the sound stays 50 dB below full scale.
    const double floor = std::pow(10.0, -50.0 / 20);
    // The floor is about 0.00316. As the peak was just set to -1 dB, a quiet voice is trimmed like
    // a loud one.
    auto loud = [floor](double v) { return std::fabs(v) >= floor; };
    auto first = std::find_if(x.begin(), x.end(), loud);
    if (first == x.end())
        return {};
    // base() of the reverse iterator points one past the last loud sample, so the cut includes it.
    auto last = std::find_if(x.rbegin(), x.rend(), loud).base();
    std::vector<double> cut(first, last);

    // Fade the cut edges (5 ms in, 10 ms out, half a sine each) so they do not click.
    const std::size_t fadeIn = std::min(cut.size(), std::size_t(0.005 * kSpokenRate));
    const std::size_t fadeOut = std::min(cut.size(), std::size_t(0.010 * kSpokenRate));
    for (std::size_t i = 0; i < fadeIn; ++i)
        cut[i] *= std::sin(std::numbers::pi / 2 * double(i) / double(fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i)
        cut[cut.size() - 1 - i] *= std::sin(std::numbers::pi / 2 * double(i) / double(fadeOut));
    // The fades may have lowered the peak, so it is set again, now to about 0.794, or 26028 as a
    // 16-bit sample.
    scaleToPeak(cut, -2);

    // Silence around the word, 10 ms before and 30 ms after. The lead counts towards the longest
    // length, and the tail gets only what room is left.
    const std::size_t lead = std::size_t(0.010 * kSpokenRate), tail = std::size_t(0.030 * kSpokenRate);
    const std::size_t longest = std::size_t(kLongestSpokenSeconds * kSpokenRate);
    std::vector<std::int16_t> out(lead, 0);
    for (double v : cut) {
        if (out.size() >= longest)
            break;
        out.push_back(std::int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
    }
    out.resize(std::min(longest, out.size() + tail), 0);
    return out;
}

std::vector<std::uint8_t> spokenWav(std::span<const std::int16_t> samples)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (std::int16_t s : samples) {
        // Low byte first, as WAV stores samples: -2 is 0xFFFE and becomes FE FF.
        bytes.push_back(std::uint8_t(std::uint16_t(s) & 0xff));
        bytes.push_back(std::uint8_t(std::uint16_t(s) >> 8));
    }
    return wavFile(1, 1, kSpokenRate, 2, 16, bytes);
}

}  // namespace lex
