// The ADPCM decoder against an independent encoder and decoder (ffmpeg's
// adpcm_swf, when installed), and the packer's encoder against the source.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "movie/Adpcm.h"
#include "player/MovieDecoder.h"
#include "movie/MovieFormat.h"
#include "movie/MovieError.h"
#include "movie/Wav.h"
#include "tests/support/Files.h"
#include "tools/packer/AdpcmEncoder.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

// Checks the ADPCM decoder from several sides, all starting from one synthetic signal. Blocks
// encoded by ffmpeg and sound data from the packer are decoded both here and by ffmpeg, with WAV
// and raw files in a temporary directory carrying the data between the programs; compare then
// judges the two results sample by sample. These tests are skipped where ffmpeg is not installed.
// The remaining ones need no other program: they measure the packer's round trip against the
// source, feed the decoder too little data, and send a sound through a whole movie.
constexpr int kRate = 11025;  // the lowest rate ffmpeg's encoder takes

// A sweep with a loud burst and some noise: small and large steps get used.
std::vector<std::int16_t> testSignal(int channels, int frames)
{
    // The fixed seed gives the same signal on every run, so the noise thresholds below don't
    // flicker.
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0, 100);
    std::vector<std::int16_t> s(std::size_t(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        double t = double(i) / kRate;
        for (int c = 0; c < channels; ++c) {
            // The phase (150 + 300t)t makes the pitch rise as 150 + 600t Hz. The factor c + 1
            // doubles it in the second channel, so swapped channels would not go unnoticed.
            double v = 9000 * std::sin(2 * M_PI * (150 + 300 * t) * t * (c + 1));
            // For just under 800 frames past the middle the amplitude goes from 9000 to 27000,
            // close to the 16-bit limit.
            if (i > frames / 2 && i < frames / 2 + 800)
                v *= 3;  // a loud burst
            v += noise(rng);
            // The clamp is needed because converting a double outside the 16-bit range to an
            // integer is undefined.
            s[std::size_t(i) * channels + c] = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
        }
    }
    return s;
}

// The parts of a WAV file that the tests need: the format fields and the undecoded contents of its
// data chunk.
struct Wav {
    int format = 0, channels = 0, blockAlign = 0;
    std::vector<std::uint8_t> data;
};

// Walks the chunks instead of assuming fixed offsets, since a writer may put other chunks before
// the data.
Wav readWav(const fs::path& path)
{
    auto b = fixture::fileBytes(path);
    auto u16 = [&](std::size_t i) { return int(b[i] | b[i + 1] << 8); };
    auto u32 = [&](std::size_t i) { return std::size_t(u16(i)) | std::size_t(u16(i + 2)) << 16; };
    Wav w;
    // The first chunk follows 12 bytes: \"RIFF\", a size and \"WAVE\". The condition leaves room
    // for a chunk's 8-byte header.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        // A chunk that claims more than the file holds is cut at the end of the file, which keeps
        // the copy below in range.
        std::size_t size = std::min(u32(at + 4), b.size() - at - 8);
        if (id == "fmt ") {
            w.format = u16(at + 8);
            w.channels = u16(at + 10);
            // Within the chunk's body the block size comes after format (2 bytes), channels (2),
            // sample rate (4) and byte rate (4), so at 8 + 12 = 20 from the chunk's start.
            w.blockAlign = u16(at + 20);
        } else if (id == "data") {
            w.data.assign(b.begin() + at + 8, b.begin() + at + 8 + size);
        }
        // Chunks are padded to an even length that the size field leaves out: a size of 5 moves on
        // by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return w;
}

// A WAV file of one format; `bytes` are the samples or the encoded blocks.
void writeWav(const fs::path& path, int format, int channels, int blockAlign, int bitsPerSample,
              const std::vector<std::uint8_t>& bytes)
{
    const std::vector<std::uint8_t> w = wavFile(format, channels, kRate, blockAlign, bitsPerSample, bytes);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(w.data()), std::streamsize(w.size()));
}

// Low byte first, as WAV stores it: -2 is 0xFFFE and becomes FE, FF.
std::vector<std::uint8_t> asBytes(const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> b;
    for (std::int16_t s : samples) {
        b.push_back(std::uint8_t(s));
        b.push_back(std::uint8_t(std::uint16_t(s) >> 8));
    }
    return b;
}

// The inverse of asBytes; an odd last byte is dropped by the halving.
std::vector<std::int16_t> asSamples(const std::vector<std::uint8_t>& b)
{
    std::vector<std::int16_t> s(b.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(b[2 * i] | b[2 * i + 1] << 8);
    return s;
}

// Signal-to-noise ratio in decibels: 20 dB means the error has a hundredth of the signal's power.
// `decoded` must be at least as long as `source`, whose length sets the loop.
double snrDb(const std::vector<std::int16_t>& source, const std::vector<std::int16_t>& decoded)
{
    double signal = 0, error = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        signal += double(source[i]) * source[i];
        error += (double(source[i]) - decoded[i]) * (double(source[i]) - decoded[i]);
    }
    // The lower bound of 1 keeps an exact match from dividing by zero.
    return 10 * std::log10(signal / std::max(error, 1.0));
}

constexpr int kFfmpegAdpcmSwf = 0x5346;  // ffmpeg's WAV format tag for this codec

class WithFfmpeg : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping returns from SetUp here, before dir_ is set; TearDown recognises that case by
        // the empty path.
        if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "ffmpeg is not installed (tools/dev/install-deps.sh installs it): "
                            "the ADPCM decoder is not compared with an independent encoder";
        dir_ = fs::temp_directory_path() / ("lexadpcm-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        if (!dir_.empty())
            fs::remove_all(dir_);
    }
    void ffmpeg(const std::string& arguments)
    {
        // With -nostdin ffmpeg can't wait for input from the terminal, and -y overwrites an
        // existing output without asking.
        std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // Every sample within one step of the reference; returns how many differ at all.
    static std::size_t compare(const std::vector<std::int16_t>& ours, const std::vector<std::int16_t>& reference)
    {
        EXPECT_EQ(ours.size(), reference.size());
        std::size_t differing = 0;
        int worst = 0;
        // Stops at the shorter of the two, so a length mismatch is reported above and doesn't read
        // past an end.
        for (std::size_t i = 0; i < std::min(ours.size(), reference.size()); ++i) {
            int d = std::abs(ours[i] - reference[i]);
            differing += d != 0;
            worst = std::max(worst, d);
        }
        EXPECT_LE(worst, 1);
        return differing;
    }
    fs::path dir_;
};

// The parameter is the channel count.
class IndependentEncoder : public WithFfmpeg, public testing::WithParamInterface<int> { };

// ffmpeg's encoder writes 4-bit codes, one block of 4096 samples to a
// packet, each packet a sound data of its own.
TEST_P(IndependentEncoder, DecodesAsItsOwnDecoderDoes)
{
    const int channels = GetParam();
    // Whole packets only, so every block holds a full packet and can be decoded with the same
    // sample count.
    const int frames = 3 * swf::kAdpcmSamplesPerPacket;
    auto source = testSignal(channels, frames);
    writeWav(dir_ / "source.wav", 1, channels, 2 * channels, 16, asBytes(source));
    ffmpeg("-i " + (dir_ / "source.wav").string() + " -c:a adpcm_swf " + (dir_ / "adpcm.wav").string());
    ffmpeg("-i " + (dir_ / "adpcm.wav").string() + " -f s16le " + (dir_ / "reference.raw").string());
    Wav encoded = readWav(dir_ / "adpcm.wav");
    ASSERT_EQ(encoded.format, kFfmpegAdpcmSwf);
    ASSERT_EQ(encoded.channels, channels);
    // The block size is the step of the loop below, which would not end with 0.
    ASSERT_GT(encoded.blockAlign, 0);
    std::vector<std::int16_t> ours;
    for (std::size_t at = 0; at < encoded.data.size(); at += encoded.blockAlign) {
        std::span<const std::uint8_t> block(encoded.data.data() + at,
                                            std::min<std::size_t>(encoded.blockAlign, encoded.data.size() - at));
        // A fresh call for each block, because each starts with its own header and carries no
        // state over from the one before.
        auto samples = swf::decodeAdpcm(block, channels, swf::kAdpcmSamplesPerPacket);
        ours.insert(ours.end(), samples.begin(), samples.end());
    }
    auto reference = asSamples(fixture::fileBytes(dir_ / "reference.raw"));
    ASSERT_EQ(reference.size(), std::size_t(frames) * channels);
    std::size_t differing = compare(ours, reference);
    std::printf("ffmpeg-encoded, %d channel(s): %zu of %zu samples differ from ffmpeg's decode\n", channels, differing,
                reference.size());
    // Agreement alone would not show that the sound survived, so the result is also held against
    // the source.
    EXPECT_GT(snrDb(source, ours), 20.0);
}

INSTANTIATE_TEST_SUITE_P(MonoAndStereo, IndependentEncoder, testing::Values(1, 2));

// The parameters are the bits per code and the channel count, in that order.
class IndependentDecoder : public WithFfmpeg, public testing::WithParamInterface<std::tuple<int, int>> { };

// The packer's sound data at every code size, as one sound data whose bits
// run on across packets, decoded by ffmpeg and by the player.
TEST_P(IndependentDecoder, AgreesOnThePackersSoundData)
{
    const auto [bits, channels] = GetParam();
    const std::uint32_t frames = 2 * swf::kAdpcmSamplesPerPacket + 1234;  // ends inside a packet
    auto source = testSignal(channels, int(frames));
    auto encoded = pack::encodeAdpcm(source, channels, bits);
    // WAV keeps the block size in a 16-bit field, and the whole encoding has to pass as a single
    // block for the bits to run on across packets.
    ASSERT_LE(encoded.size(), 65535u);  // one WAV block
    writeWav(dir_ / "adpcm.wav", kFfmpegAdpcmSwf, channels, int(encoded.size()), 4, encoded);
    ffmpeg("-i " + (dir_ / "adpcm.wav").string() + " -f s16le " + (dir_ / "reference.raw").string());
    auto reference = asSamples(fixture::fileBytes(dir_ / "reference.raw"));
    // The padding of the last byte may read as one more sample.
    ASSERT_GE(reference.size(), std::size_t(frames) * channels);
    // Cut to the real length before comparing, since compare also checks that the sizes are equal.
    reference.resize(std::size_t(frames) * channels);
    std::size_t differing = compare(swf::decodeAdpcm(encoded, channels, frames), reference);
    std::printf("%d-bit, %d channel(s): %zu of %zu samples differ from ffmpeg's decode\n", bits, channels, differing,
                reference.size());
}

INSTANTIATE_TEST_SUITE_P(CodeSizes, IndependentDecoder,
                         testing::Combine(testing::Values(2, 3, 4, 5), testing::Values(1, 2)));

// More bits, closer to the source; the count is the record's, not the data's.
TEST(Adpcm, RoundTripsThroughThePackersEncoder)
{
    // Each code size has its own floor, and the floors rise with the bits, so a loss at 5 bits
    // can't hide behind the limit for 2.
    struct Case {
        int bits;
        double minSnrDb;
    } cases[] = {{2, 18}, {3, 24}, {4, 29}, {5, 33}};
    // The extra 100 frames start a second packet, whose header the check in the loop looks at.
    const std::uint32_t frames = swf::kAdpcmSamplesPerPacket + 100;
    for (int channels : {1, 2}) {
        auto source = testSignal(channels, int(frames));
        for (const Case& c : cases) {
            auto decoded = swf::decodeAdpcm(pack::encodeAdpcm(source, channels, c.bits), channels, frames);
            // Fatal, because the indexing and snrDb below rely on the full length.
            ASSERT_EQ(decoded.size(), source.size());
            // Each packet opens with its first sample exactly.
            EXPECT_EQ(decoded[swf::kAdpcmSamplesPerPacket * channels], source[swf::kAdpcmSamplesPerPacket * channels]);
            EXPECT_GT(snrDb(source, decoded), c.minSnrDb) << c.bits << " bits, " << channels << " channel(s)";
        }
    }
}

TEST(Adpcm, RefusesDataShorterThanItsRecordSays)
{
    auto source = testSignal(1, 500);
    auto encoded = pack::encodeAdpcm(source, 1, 4);
    EXPECT_EQ(swf::decodeAdpcm(encoded, 1, 500).size(), 500u);
    // 100 more samples need 50 more bytes at 4 bits each, far more than the padding of the last
    // byte could supply.
    EXPECT_THROW(swf::decodeAdpcm(encoded, 1, 600), MovieError);
    // 100 bytes hold about 200 codes of 4 bits, short of the 500 samples asked for.
    EXPECT_THROW(swf::decodeAdpcm(std::span(encoded).first(100), 1, 500), MovieError);
    // Empty data is an error only when samples are expected of it; a count of 0 gives an empty
    // result.
    EXPECT_THROW(swf::decodeAdpcm({}, 1, 1), MovieError);
    EXPECT_TRUE(swf::decodeAdpcm({}, 1, 0).empty());
}

}  // namespace

namespace {

// A movie with one sound, exported as \"beep\". The sample count is written as given and not
// derived from the data, so a caller can make the two disagree.
std::vector<std::uint8_t> adpcmSoundMovie(std::uint32_t sampleCount, const std::vector<std::uint8_t>& data)
{
    swf::ByteWriter sound;
    sound.u16(1);
    sound.u8(1 << 4 | 1 << 2 | 1 << 1);  // ADPCM, 11,025 Hz, 16-bit, mono
    sound.u32(sampleCount);
    sound.raw(data);
    swf::ByteWriter names;
    // One export: the count, then the sound's id 1, then its name. The id has to match the one
    // written into the sound record.
    names.u16(1);
    names.u16(1);
    names.cstring("beep");
    swf::Header header;
    header.xMaxTwips = 100 * 20;
    header.yMaxTwips = 100 * 20;
    return swf::writeMovie(header,
                           {swf::Tag{swf::TagDefineSound, sound.bytes}, swf::Tag{swf::TagExportAssets, names.bytes}});
}

}  // namespace

// A movie's ADPCM sound reaches the sound output as the samples it encodes;
// one whose data falls short of its count is refused, named.
TEST(Adpcm, AMoviesSoundIsDecodedOrRefusedByName)
{
    auto source = testSignal(1, 3000);
    auto encoded = pack::encodeAdpcm(source, 1, 4);
    DecodedMovie movie = decodeMovie(swf::readMovie(adpcmSoundMovie(3000, encoded)));
    ASSERT_TRUE(movie.sounds.count("beep"));
    const EmbeddedSound& s = movie.sounds.at("beep");
    EXPECT_EQ(s.format, EmbeddedSound::Pcm);
    EXPECT_EQ(s.rate, 11025);
    EXPECT_EQ(s.sampleCount, 3000u);
    // The movie keeps the decoded sound as bytes, so it is turned back into samples for comparison
    // with a direct decode.
    EXPECT_EQ(asSamples(s.data), swf::decodeAdpcm(encoded, 1, 3000));
    try {
        // The same data, which encodes 3000 samples, now claims 4000.
        decodeMovie(swf::readMovie(adpcmSoundMovie(4000, encoded)));
        FAIL() << "a short sound was accepted";
    } catch (const MovieError& e) {
        // The refusal names the sound by its id in the record, not by its export name.
        EXPECT_NE(std::string(e.what()).find("Sound 1"), std::string::npos) << e.what();
    }
}
