// Synthesises every sound of Dice Table: the effects as 16-bit mono PCM WAV files, the music as
// mono Ogg Vorbis (a minute and a half of PCM would be megabytes).
//
//   g++ -std=c++20 -O2 tools/synth_sounds.cpp -o synth_sounds -lvorbisenc -lvorbis -logg
//   ./synth_sounds assets/audio
//
// All noise comes from fixed seeds, so a re-run reproduces the committed files byte for byte
// (with the same compiler, maths library and libvorbis; do not build with -ffast-math).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace {

using Buffer = std::vector<double>;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kEffectRate = 44100;
// The loop carries nothing above a few kHz, so half the rate keeps the file small at no cost.
constexpr int kMusicRate = 22050;

struct Sound {
    std::string name;
    int rate;
    Buffer samples;
    bool vorbis = false;  // written as .ogg instead of .wav
};

std::size_t toSamples(int rate, double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// xorshift32: tiny, and unlike the standard distributions its output is the same everywhere.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed) {}
    double uniform() {  // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 4294967296.0;
    }
    double bipolar() { return 2.0 * uniform() - 1.0; }
    double around(double value, double spread) { return value * (1.0 + spread * bipolar()); }

private:
    std::uint32_t state_;
};

// Second-order filter after the usual audio-EQ cookbook formulas.
class Biquad {
public:
    enum class Kind { LowPass, BandPass };
    Biquad(Kind kind, int rate, double freq, double q) {
        const double w0 = kTwoPi * freq / rate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double cosW = std::cos(w0);
        const double a0 = 1.0 + alpha;
        if (kind == Kind::LowPass) {
            b0_ = (1.0 - cosW) / 2.0 / a0;
            b1_ = (1.0 - cosW) / a0;
            b2_ = b0_;
        } else {
            b0_ = alpha / a0;
            b1_ = 0.0;
            b2_ = -alpha / a0;
        }
        a1_ = -2.0 * cosW / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    void run(Buffer& samples) {
        for (double& x : samples) {
            const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
            x2_ = x1_;
            x1_ = x;
            y2_ = y1_;
            y1_ = y;
            x = y;
        }
    }

private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One exponentially decaying sine component of a struck or plucked body.
struct Partial {
    double ratio;  // to the fundamental
    double amp;
    double decay;  // seconds to fall to 1/e
};

// A struck tone: its partials start together and each dies away at its own pace. The short
// attack ramp keeps the onset soft without blurring it.
Buffer strike(int rate, double seconds, double freq, std::span<const Partial> partials,
              double attack) {
    Buffer out(toSamples(rate, seconds), 0.0);
    const double nyquistGuard = 0.45 * rate;
    for (const Partial& p : partials) {
        const double f = freq * p.ratio;
        if (f >= nyquistGuard) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            out[i] += p.amp * std::exp(-t / p.decay) * std::sin(kTwoPi * f * t);
        }
    }
    const std::size_t ramp = std::min(out.size(), toSamples(rate, attack));
    for (std::size_t i = 0; i < ramp; ++i) out[i] *= static_cast<double>(i) / ramp;
    return out;
}

// White noise dying away exponentially, shaped afterwards by a filter.
Buffer noiseBurst(int rate, double seconds, double decay, Rng& rng, Biquad filter) {
    Buffer out(toSamples(rate, seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = rng.bipolar() * std::exp(-static_cast<double>(i) / rate / decay);
    filter.run(out);
    return out;
}

void mixInto(Buffer& dst, const Buffer& src, std::size_t at, double gain) {
    for (std::size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += gain * src[i];
}

// Music notes are laid into a circular buffer: a tail that runs past the end rings on at the
// start, so the last bar flows into the first when the track loops.
void mixWrapped(Buffer& loop, const Buffer& src, std::size_t at, double gain) {
    for (std::size_t i = 0; i < src.size(); ++i) loop[(at + i) % loop.size()] += gain * src[i];
}

// Raised-cosine ramp from 0 to 1 over n samples.
double rampUp(std::size_t i, std::size_t n) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / n);
}

// Slow swell in, hold, slow fade out: the envelope of a sustained note.
void swell(Buffer& samples, int rate, double attack, double release) {
    const std::size_t in = std::min(samples.size(), toSamples(rate, attack));
    const std::size_t out = std::min(samples.size(), toSamples(rate, release));
    for (std::size_t i = 0; i < in; ++i) samples[i] *= rampUp(i, in);
    for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= rampUp(i, out);
}

double peakOf(const Buffer& samples) {
    double peak = 0.0;
    for (double x : samples) peak = std::max(peak, std::abs(x));
    return peak;
}

void scaleToPeak(Buffer& samples, double peakDb) {
    const double peak = peakOf(samples);
    if (peak == 0.0) throw std::logic_error("silent sound cannot be normalised");
    const double gain = dbToGain(peakDb) / peak;
    for (double& x : samples) x *= gain;
}

// A one-shot ends clean: no DC, soft fades at both ends, then a fixed peak level.
void finishEffect(Buffer& samples, double peakDb, double fadeOut) {
    const double r = 1.0 - kTwoPi * 20.0 / kEffectRate;  // DC blocker corner at 20 Hz
    double prevIn = 0.0, prevOut = 0.0;
    for (double& x : samples) {
        const double y = x - prevIn + r * prevOut;
        prevIn = x;
        prevOut = y;
        x = y;
    }
    swell(samples, kEffectRate, 0.002, fadeOut);
    scaleToPeak(samples, peakDb);
}

// ---------------------------------------------------------------------------------------------
// Effects

// Two hardwood dice tumbling to rest: each knock is a click of filtered noise over the die's
// wooden modes and a dull table thud. The dice ring differently, and every knock lands on a
// different edge, so the mode pitches wander a little from knock to knock.
Sound makeRoll() {
    struct Knock {
        double time;
        int die;
        double strength;
    };
    static constexpr std::array knocks{
        Knock{0.002, 0, 1.00}, Knock{0.019, 1, 0.85}, Knock{0.083, 0, 0.70}, Knock{0.126, 1, 0.75},
        Knock{0.133, 1, 0.35}, Knock{0.204, 0, 0.52}, Knock{0.259, 1, 0.45}, Knock{0.316, 0, 0.32},
        Knock{0.357, 1, 0.27}, Knock{0.409, 0, 0.18}, Knock{0.450, 1, 0.14}, Knock{0.489, 0, 0.10},
        Knock{0.521, 1, 0.07},
    };
    static constexpr std::array<std::array<double, 3>, 2> dieModes{{{860, 1390, 2210},
                                                                    {1010, 1620, 2470}}};
    Rng rng(0xD1CE5EED);
    Buffer out(toSamples(kEffectRate, 0.6), 0.0);
    for (const Knock& k : knocks) {
        const auto& m = dieModes[k.die];
        const std::array<Partial, 4> body{{
            {1.0, rng.around(1.0, 0.2), 0.030},
            {m[1] / m[0], rng.around(0.6, 0.3), 0.020},
            {m[2] / m[0], rng.around(0.4, 0.3), 0.012},
            {220.0 / m[0], 0.35, 0.028},  // the table under the dice
        }};
        const double pitch = rng.around(m[0], 0.04);
        const std::size_t at = toSamples(kEffectRate, k.time);
        mixInto(out, strike(kEffectRate, 0.12, pitch, body, 0.0004), at, k.strength);
        const Buffer click = noiseBurst(kEffectRate, 0.01, 0.0015, rng,
                                        Biquad(Biquad::Kind::BandPass, kEffectRate, 3200, 0.8));
        mixInto(out, click, at, 1.2 * k.strength);
    }
    finishEffect(out, -3.0, 0.04);
    return {"roll", kEffectRate, std::move(out)};
}

// Heard once per hop, often ten times in a row: a small, dry wooden tick, kept below the other
// effects so a long move does not nag.
Sound makeStep() {
    static constexpr std::array<Partial, 3> tick{{
        {1.0, 1.0, 0.006},
        {1.5, 0.45, 0.004},
        {0.5, 0.35, 0.010},
    }};
    Rng rng(0x57E9);
    Buffer out(toSamples(kEffectRate, 0.08), 0.0);
    const std::size_t at = toSamples(kEffectRate, 0.002);
    mixInto(out, strike(kEffectRate, 0.07, 2400, tick, 0.0006), at, 1.0);
    mixInto(out,
            noiseBurst(kEffectRate, 0.005, 0.0006, rng,
                       Biquad(Biquad::Kind::BandPass, kEffectRate, 5000, 1.0)),
            at, 0.4);
    finishEffect(out, -6.0, 0.02);
    return {"step", kEffectRate, std::move(out)};
}

// A pawn knocked back to its yard: a low body blow whose pitch sinks, with a soft puff of air at
// the start. Gentle saturation adds overtones so phone speakers, which cannot reproduce 50 Hz,
// still carry it.
Sound makeCapture() {
    Buffer out(toSamples(kEffectRate, 0.4), 0.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const double freq = 50.0 + 70.0 * std::exp(-t / 0.07);
        phase += kTwoPi * freq / kEffectRate;
        out[i] = std::tanh(1.8 * std::sin(phase)) * std::exp(-t / 0.13);
    }
    Rng rng(0xCA97);
    mixInto(out,
            noiseBurst(kEffectRate, 0.06, 0.012, rng,
                       Biquad(Biquad::Kind::LowPass, kEffectRate, 900, 0.7)),
            0, 0.9);
    finishEffect(out, -3.0, 0.05);
    return {"capture", kEffectRate, std::move(out)};
}

// A pawn reaching home: a rising F major arpeggio of small bells. The fundamental is doubled a
// hair sharp so each bell shimmers as it fades.
Sound makeHome() {
    static constexpr std::array<Partial, 5> bell{{
        {1.0, 1.0, 0.30},
        {1.0025, 0.5, 0.30},
        {2.0, 0.30, 0.16},
        {3.01, 0.14, 0.09},
        {4.17, 0.07, 0.05},
    }};
    static constexpr std::array<int, 3> arpeggio{77, 81, 84};  // F5 A5 C6
    Buffer out(toSamples(kEffectRate, 0.9), 0.0);
    for (std::size_t n = 0; n < arpeggio.size(); ++n) {
        const Buffer note = strike(kEffectRate, 0.9, midiToHz(arpeggio[n]), bell, 0.002);
        mixInto(out, note, toSamples(kEffectRate, 0.002 + 0.09 * n), 0.8 + 0.1 * n);
    }
    finishEffect(out, -3.0, 0.12);
    return {"home", kEffectRate, std::move(out)};
}

// A button tap: a short rounded "tok" whose pitch drops as it dies, unlike the pawn's tick.
Sound makeClick() {
    Buffer out(toSamples(kEffectRate, 0.05), 0.0);
    double phase = 0.0;
    const std::size_t start = toSamples(kEffectRate, 0.002);
    for (std::size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / kEffectRate;
        const double freq = 900.0 + 500.0 * std::exp(-t / 0.01);
        phase += kTwoPi * freq / kEffectRate;
        out[i] = std::exp(-t / 0.007) * (std::sin(phase) + 0.25 * std::sin(2.1 * phase));
    }
    finishEffect(out, -3.0, 0.01);
    return {"click", kEffectRate, std::move(out)};
}

// ---------------------------------------------------------------------------------------------
// Music: 36 bars in F major at 90 bpm, exactly 96 s, so beats fall on whole samples. Three
// sections of twelve bars keep a long session from hearing the same tune over and over: the song
// (A), a quieter answer that leans on B flat and G minor (B), and a breathing space where the A
// chords return under slow bell arpeggios and no tune at all (C), before the loop starts again.

constexpr double kBeat = 60.0 / 90.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBarsPerSection = 12;
constexpr int kBars = 3 * kBarsPerSection;

struct Chord {
    int bass;
    std::array<int, 3> pad;
};

// A: F Dm Bb C | F Am Bb C | Dm Am Bb C; B: Bb F Gm C | Bb Dm Gm C | Am Dm Bb C; C repeats A.
// Voiced close so the pad glides from chord to chord.
constexpr std::array<Chord, kBarsPerSection> kSongChords{{
    {41, {53, 57, 60}}, {38, {53, 57, 62}}, {46, {53, 58, 62}}, {48, {52, 55, 60}},
    {41, {53, 57, 60}}, {45, {52, 57, 60}}, {46, {53, 58, 62}}, {48, {52, 55, 64}},
    {38, {53, 57, 62}}, {45, {52, 57, 60}}, {46, {53, 58, 62}}, {48, {52, 55, 64}},
}};
constexpr std::array<Chord, kBarsPerSection> kAnswerChords{{
    {46, {50, 53, 58}}, {41, {53, 57, 60}}, {43, {50, 55, 58}}, {48, {52, 55, 60}},
    {46, {50, 53, 58}}, {38, {50, 53, 57}}, {43, {50, 55, 58}}, {48, {52, 55, 58}},
    {45, {52, 57, 60}}, {38, {50, 53, 57}}, {46, {50, 53, 58}}, {48, {52, 55, 60}},
}};

const Chord& chordOfBar(int bar) {
    const int section = bar / kBarsPerSection;
    const int inSection = bar % kBarsPerSection;
    return section == 1 ? kAnswerChords[inSection] : kSongChords[inSection];
}

struct MelodyNote {
    int bar;
    double beat;
    double beats;
    int note;
};

// A: a question, a higher answer, and a lower turn. B (bars 12-23): longer, lower notes with
// rests between the phrases. C has no tune.
constexpr std::array kMelody{
    MelodyNote{0, 0, 1, 72},    MelodyNote{0, 1, 1, 77},    MelodyNote{0, 2, 2, 81},
    MelodyNote{1, 0, 1, 79},    MelodyNote{1, 1, 1, 77},    MelodyNote{1, 2, 2, 74},
    MelodyNote{2, 0, 1, 74},    MelodyNote{2, 1, 0.5, 77},  MelodyNote{2, 1.5, 0.5, 79},
    MelodyNote{2, 2, 2, 77},    MelodyNote{3, 0, 1, 76},    MelodyNote{3, 1, 1, 79},
    MelodyNote{3, 2, 2, 72},

    MelodyNote{4, 0, 1.5, 81},  MelodyNote{4, 1.5, 0.5, 79}, MelodyNote{4, 2, 1, 77},
    MelodyNote{4, 3, 1, 72},    MelodyNote{5, 0, 1, 76},    MelodyNote{5, 1, 1, 81},
    MelodyNote{5, 2, 2, 84},    MelodyNote{6, 0, 1, 82},    MelodyNote{6, 1, 1, 81},
    MelodyNote{6, 2, 1, 77},    MelodyNote{6, 3, 1, 74},    MelodyNote{7, 0, 2, 76},
    MelodyNote{7, 2, 1, 79},

    MelodyNote{8, 0, 1, 77},    MelodyNote{8, 1, 1, 81},    MelodyNote{8, 2, 0.5, 81},
    MelodyNote{8, 2.5, 0.5, 79}, MelodyNote{8, 3, 1, 77},   MelodyNote{9, 0, 2, 76},
    MelodyNote{9, 2, 1, 72},    MelodyNote{9, 3, 1, 76},    MelodyNote{10, 0, 1, 74},
    MelodyNote{10, 1, 1, 77},   MelodyNote{10, 2, 2, 82},   MelodyNote{11, 0, 1.5, 79},
    MelodyNote{11, 1.5, 0.5, 77}, MelodyNote{11, 2, 2, 76},

    MelodyNote{12, 0, 2, 74},   MelodyNote{12, 2, 2, 77},   MelodyNote{13, 0, 3, 72},
    MelodyNote{14, 0, 1, 70},   MelodyNote{14, 1, 1, 74},   MelodyNote{14, 2, 2, 79},
    MelodyNote{15, 0, 3, 76},

    MelodyNote{16, 0, 2, 77},   MelodyNote{16, 2, 2, 74},   MelodyNote{17, 0, 2, 77},
    MelodyNote{17, 2, 2, 81},   MelodyNote{18, 0, 3, 79},   MelodyNote{19, 0, 1, 76},
    MelodyNote{19, 1, 1, 74},   MelodyNote{19, 2, 2, 72},

    MelodyNote{20, 0, 2, 72},   MelodyNote{20, 2, 2, 76},   MelodyNote{21, 0, 3, 74},
    MelodyNote{22, 0, 1, 74},   MelodyNote{22, 1, 1, 77},   MelodyNote{22, 2, 2, 74},
    MelodyNote{23, 0, 4, 72},
};

std::size_t beatToSample(double beat) { return toSamples(kMusicRate, beat * kBeat); }

// Soft organ-like tone: a few harmonics on two copies a few cents apart that beat slowly.
Buffer padNote(int note, double seconds) {
    static constexpr std::array<Partial, 8> warm{{
        {1.0, 1.0, 30}, {1.0035, 1.0, 30}, {2.0, 0.28, 20}, {2.007, 0.28, 20},
        {3.0, 0.10, 12}, {3.0105, 0.10, 12}, {4.0, 0.04, 8}, {4.014, 0.04, 8},
    }};
    Buffer out = strike(kMusicRate, seconds, midiToHz(note), warm, 0.0);
    swell(out, kMusicRate, 0.9, 1.6);
    return out;
}

Buffer bassNote(int note, double seconds) {
    static constexpr std::array<Partial, 2> round{{{1.0, 1.0, 1.4}, {2.0, 0.3, 0.6}}};
    Buffer out = strike(kMusicRate, seconds, midiToHz(note), round, 0.0);
    swell(out, kMusicRate, 0.03, 0.5);
    return out;
}

// Harp-like pluck: upper harmonics die first, and the string is damped shortly after its length.
Buffer pluckNote(int note, double beats) {
    static constexpr std::array<Partial, 5> string{{
        {1.0, 1.0, 0.70}, {2.0, 0.45, 0.35}, {3.0, 0.22, 0.20}, {4.0, 0.10, 0.12}, {5.0, 0.05, 0.08},
    }};
    Buffer out = strike(kMusicRate, beats * kBeat + 0.35, midiToHz(note), string, 0.004);
    swell(out, kMusicRate, 0.0, 0.35);
    return out;
}

// Small glassy bell for the arpeggios of section C: a pure tone with one high, quick partial.
Buffer bellNote(int note) {
    static constexpr std::array<Partial, 3> glass{{{1.0, 1.0, 0.9}, {2.0, 0.2, 0.4}, {4.07, 0.05, 0.15}}};
    Buffer out = strike(kMusicRate, 2.2, midiToHz(note), glass, 0.003);
    swell(out, kMusicRate, 0.0, 0.4);
    return out;
}

// The chord tones rising and falling an octave up, one every half bar, quieter than the tune.
void mixArpeggio(Buffer& loop, int bar, const Chord& chord) {
    static constexpr std::array<int, 8> order{0, 1, 2, 1, 2, 0, 1, 2};
    const int half = bar % 2;  // two bars share one rising and falling figure
    for (int step = 0; step < 4; ++step) {
        const int note = chord.pad[order[half * 4 + step]] + 12;
        const std::size_t at = beatToSample(bar * kBeatsPerBar + step);
        mixWrapped(loop, bellNote(note), at, step == 0 ? 0.16 : 0.11);
    }
}

Buffer musicDry() {
    const std::size_t barSamples = beatToSample(kBeatsPerBar);
    Buffer loop(barSamples * kBars, 0.0);
    const double barSeconds = kBeatsPerBar * kBeat;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chordOfBar(bar);
        const std::size_t at = static_cast<std::size_t>(bar) * barSamples;
        for (int note : chord.pad) mixWrapped(loop, padNote(note, barSeconds + 1.4), at, 0.10);
        mixWrapped(loop, bassNote(chord.bass, 2 * kBeat + 0.4), at, 0.30);
        mixWrapped(loop, bassNote(chord.bass, 2 * kBeat + 0.4), at + beatToSample(2), 0.18);
        if (bar / kBarsPerSection == 2) mixArpeggio(loop, bar, chord);
    }
    for (const MelodyNote& m : kMelody) {
        const double accent = m.beat == 0 ? 1.0 : 0.8;
        const double section = m.bar >= kBarsPerSection ? 0.8 : 1.0;  // the answer sits back a little
        mixWrapped(loop, pluckNote(m.note, m.beats),
                   beatToSample(m.bar * kBeatsPerBar + m.beat), 0.40 * accent * section);
    }
    return loop;
}

// Small room in the Schroeder style: parallel damped combs, then two allpasses.
class Room {
public:
    Room() {
        for (std::size_t length : {557u, 593u, 641u, 677u}) combs_.push_back({Buffer(length, 0.0)});
        for (std::size_t length : {277u, 211u}) allpasses_.push_back({Buffer(length, 0.0)});
    }
    double process(double x) {
        double wet = 0.0;
        for (Line& c : combs_) {
            const double out = c.line[c.pos];
            c.store = out * (1.0 - kDamp) + c.store * kDamp;
            c.line[c.pos] = x + c.store * kFeedback;
            c.pos = (c.pos + 1) % c.line.size();
            wet += out;
        }
        for (Line& a : allpasses_) {
            const double delayed = a.line[a.pos];
            a.line[a.pos] = wet + delayed * 0.5;
            a.pos = (a.pos + 1) % a.line.size();
            wet = delayed - wet;
        }
        return wet;
    }

private:
    static constexpr double kFeedback = 0.8;
    static constexpr double kDamp = 0.35;
    struct Line {
        Buffer line;
        std::size_t pos = 0;
        double store = 0.0;
    };
    std::vector<Line> combs_;
    std::vector<Line> allpasses_;
};

// The room is run over the loop twice and only the second pass kept: by then the reverb of the
// last bar is what rings into the first, exactly as on every later repeat.
Buffer withRoom(const Buffer& dry, double wetGain) {
    Room room;
    for (double x : dry) room.process(x);
    Buffer out(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i) out[i] = dry[i] + wetGain * room.process(dry[i]);
    return out;
}

Sound makeMusic() {
    Buffer loop = withRoom(musicDry(), 0.06);
    double mean = 0.0;
    for (double x : loop) mean += x;
    mean /= static_cast<double>(loop.size());
    for (double& x : loop) x -= mean;
    scaleToPeak(loop, -9.0);
    return {"music", kMusicRate, std::move(loop), true};
}

// ---------------------------------------------------------------------------------------------
// Output

void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void writeWav(const std::filesystem::path& path, const Sound& sound) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot open " + path.string() + " for writing");
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);  // PCM format chunk size
    putLe(out, 1, 2);   // PCM
    putLe(out, 1, 2);   // mono
    putLe(out, static_cast<std::uint32_t>(sound.rate), 4);
    putLe(out, static_cast<std::uint32_t>(sound.rate * 2), 4);  // bytes per second
    putLe(out, 2, 2);                                            // bytes per frame
    putLe(out, 16, 2);                                           // bits per sample
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (double x : sound.samples) {
        const long q = std::clamp(std::lround(x * 32767.0), -32768L, 32767L);
        putLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFF, 2);
    }
    if (!out) throw std::runtime_error("failed writing " + path.string());
}

// Ogg Vorbis at a modest quality (about 17 kbit/s): the loop is soft and narrow-band, so a low
// bitrate loses nothing a phone speaker could play. The loop tags tell SDL_mixer the exact sample
// length, so repeating it is seamless whatever the codec's block boundaries.
constexpr float kVorbisQuality = 0.3f;
constexpr int kOggSerial = 0x0D1CE;  // fixed, so the file is reproducible

class OggWriter {
public:
    OggWriter(const std::filesystem::path& path, const Sound& sound) : path_(path), out_(path, std::ios::binary) {
        if (!out_) throw std::runtime_error("cannot open " + path.string() + " for writing");
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 1, sound.rate, kVorbisQuality) != 0)
            throw std::runtime_error("libvorbis cannot encode mono at " + std::to_string(sound.rate) + " Hz");
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "TITLE", "Dice Table - table music");
        vorbis_comment_add_tag(&comment_, "LOOPSTART", "0");
        vorbis_comment_add_tag(&comment_, "LOOPLENGTH", std::to_string(sound.samples.size()).c_str());
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kOggSerial);
    }
    ~OggWriter() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    OggWriter(const OggWriter&) = delete;
    OggWriter& operator=(const OggWriter&) = delete;

    void write(const Buffer& samples) {
        writeHeaders();
        constexpr std::size_t kChunk = 4096;
        for (std::size_t at = 0; at < samples.size(); at += kChunk) {
            const std::size_t n = std::min(kChunk, samples.size() - at);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(samples[at + i]);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
            drain();
        }
        vorbis_analysis_wrote(&dsp_, 0);  // end of stream
        drain();
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) writePage(page);
        if (!out_.flush()) throw std::runtime_error("failed writing " + path_.string());
    }

private:
    void writeHeaders() {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) writePage(page);  // audio starts on a fresh page
    }
    void drain() {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page) != 0) writePage(page);
            }
        }
    }
    void writePage(const ogg_page& page) {
        out_.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out_.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    std::filesystem::path path_;
    std::ofstream out_;
    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

std::filesystem::path writeSound(const std::filesystem::path& folder, const Sound& sound) {
    const std::filesystem::path path = folder / (sound.name + (sound.vorbis ? ".ogg" : ".wav"));
    if (sound.vorbis)
        OggWriter(path, sound).write(sound.samples);
    else
        writeWav(path, sound);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: " << argv[0] << " [output folder, default assets/audio]\n";
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : "assets/audio";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "cannot create " << folder.string() << ": " << error.message() << "\n";
        return 1;
    }
    try {
        for (const Sound& sound :
             {makeRoll(), makeStep(), makeCapture(), makeHome(), makeClick(), makeMusic()}) {
            const std::filesystem::path path = writeSound(folder, sound);
            std::cout << path.string() << ": " << sound.samples.size() << " samples at "
                      << sound.rate << " Hz, peak " << 20.0 * std::log10(peakOf(sound.samples)) << " dBFS\n";
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
