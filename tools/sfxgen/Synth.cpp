/*
 * Turns JSON sound recipes into mono float samples and packs samples as 16-bit WAV bytes.
 * RenderClip takes one of two paths: effect layers expand into voices mixed into a buffer of fixed
 * duration, while music schedules notes into a buffer whose end runs on into its start. Both paths
 * add their voices through RenderVoice and finish in Normalise, which scales the mix to a peak
 * level. Random choices come from seeded generators, so a recipe gives the same samples each time
 * at a given rate. Recipe and JSON errors leave RenderClip with the clip's name in front.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace SfxGen {

namespace {

constexpr double twoPi = 6.283185307179586;

// The fallback covers only a missing key. A value of the wrong type throws, so a mistyped recipe
// is reported instead of quietly playing a default.
double Get(const Json& j, const char* key, double fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw RecipeError(std::string("\"") + key + "\" must be a number");
    return it->get<double>();
}

std::string GetText(const Json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) throw RecipeError(std::string("\"") + key + "\" must be a text");
    return it->get<std::string>();
}

// A missing key and an empty list give the same empty result, which callers take as "not set".
std::vector<double> GetNumbers(const Json& j, const char* key) {
    std::vector<double> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_array()) throw RecipeError(std::string("\"") + key + "\" must be a list of numbers");
    for (auto& v : *it) {
        if (!v.is_number()) throw RecipeError(std::string("\"") + key + "\" must be a list of numbers");
        out.push_back(v.get<double>());
    }
    return out;
}

// Twelve steps double the frequency: 440 Hz up 12 is 880 Hz. Steps may be fractions, as vibrato
// needs.
double Semitones(double base, double steps) { return base * std::pow(2.0, steps / 12.0); }
// Note 69 is 440 Hz, so note 60 comes to about 261.6 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

/// RBJ biquad; the cutoff may move every sample (pitch-swept filters), so coefficients are recomputed.
class Biquad {
public:
    enum class Type { Lowpass, Highpass, Bandpass };
    Biquad(Type t, double q, int rate) : type(t), quality(q), sampleRate(rate) {}

    // Filters one sample and remembers it, so a voice needs its own filter and must pass its
    // samples in order.
    float Process(float x, double cutoff) {
        // Keeps the cutoff below half the sample rate, where sin(w) and with it alpha would fall
        // to zero. At 44100 Hz the ceiling is 19845 Hz.
        cutoff = std::clamp(cutoff, 10.0, sampleRate * 0.45);
        const double w = twoPi * cutoff / sampleRate;
        const double cw = std::cos(w), alpha = std::sin(w) / (2 * quality);
        double b0, b1, b2;
        switch (type) {
            case Type::Lowpass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = b0; break;
            case Type::Highpass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = b0; break;
            // This bandpass has a gain of 1 at the cutoff whatever the quality, so a narrow band
            // does not get louder at its centre.
            default: b0 = alpha; b1 = 0; b2 = -alpha; break;
        }
        const double a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        const double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        // The older values must be moved first; writing x1 or y1 before x2 or y2 would lose a step
        // of history.
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return static_cast<float>(y);
    }

private:
    Type type;
    double quality;
    int sampleRate;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

Biquad::Type FilterType(const std::string& name) {
    if (name == "lowpass") return Biquad::Type::Lowpass;
    if (name == "highpass") return Biquad::Type::Highpass;
    if (name == "bandpass") return Biquad::Type::Bandpass;
    throw RecipeError("filter type must be lowpass, highpass or bandpass, not \"" + name + "\"");
}

/// One sounding event: a waveform at a (possibly swept) pitch under an envelope, optionally filtered.
struct Voice {
    std::string wave = "sine";
    double start = 0, length = 0.1;
    double freq = 440, freqEnd = 0;  // freqEnd 0: no sweep
    double attack = 0.002, decay = 0;  // decay: time constant in seconds; 0: no decay
    // duty is the share of each cycle a square wave spends at +1; the other waves ignore it.
    double gain = 1, duty = 0.5;
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    std::vector<double> partials;  // metal: ratio, amplitude, decay factor triples
    bool hasFilter = false;
    Biquad::Type filterType = Biquad::Type::Lowpass;
    // As with the pitch, a cutoffEnd of 0 means no sweep. The cutoffs are in Hz.
    double cutoff = 1000, cutoffEnd = 0, q = 0.707;
    // Drives the noise wave only.
    uint64_t seed = 1;
};

// Reads a layer with its defaults and rejects what the renderer could not handle, so RenderVoice
// can index partials and pick waves without checks of its own.
Voice ReadVoice(const Json& layer, double clipLength) {
    Voice v;
    v.wave = GetText(layer, "wave", "sine");
    static const std::vector<std::string> waves{"sine", "triangle", "square", "saw", "noise", "metal"};
    if (std::find(waves.begin(), waves.end(), v.wave) == waves.end())
        throw RecipeError("unknown wave \"" + v.wave + "\"");
    v.start = Get(layer, "start", 0);
    // Without a length the layer runs to the clip's end: a start of 0.2 in a clip of 0.5 seconds
    // leaves 0.3.
    v.length = Get(layer, "length", clipLength - v.start);
    v.freq = Get(layer, "freq", 440);
    v.freqEnd = Get(layer, "freqEnd", 0);
    // At least a tenth of a millisecond, so even an attack of 0 ramps up from silence.
    v.attack = std::max(Get(layer, "attack", 0.002), 1e-4);
    v.decay = Get(layer, "decay", 0);
    v.gain = Get(layer, "gain", 1);
    // Decibels win when both gains are given: -6 dB is a factor of about 0.5.
    if (layer.contains("gainDb")) v.gain = std::pow(10.0, Get(layer, "gainDb", 0) / 20.0);
    v.duty = Get(layer, "duty", 0.5);
    v.vibratoRate = Get(layer, "vibratoRate", 0);
    v.vibratoDepth = Get(layer, "vibratoDepth", 0);
    v.partials = GetNumbers(layer, "partials");
    // RenderVoice reads three numbers for each partial, so an incomplete triple would run past the
    // end of the list.
    if (v.partials.size() % 3 != 0) throw RecipeError("\"partials\" holds ratio, amplitude, decay triples");
    // Metal without partials gets four default ones. Their ratios are not whole multiples of the
    // pitch, which makes the sound bell-like rather than a plain tone.
    if (v.wave == "metal" && v.partials.empty())
        v.partials = {1, 1, 1, 2.76, 0.6, 0.7, 5.40, 0.4, 0.5, 8.93, 0.25, 0.35};
    v.seed = static_cast<uint64_t>(Get(layer, "seed", 1));
    if (auto it = layer.find("filter"); it != layer.end()) {
        v.hasFilter = true;
        v.filterType = FilterType(GetText(*it, "type", "lowpass"));
        v.cutoff = Get(*it, "cutoff", 1000);
        v.cutoffEnd = Get(*it, "cutoffEnd", 0);
        // The filter divides by the quality, so it is kept away from zero.
        v.q = std::max(Get(*it, "q", 0.707), 0.1);
    }
    // Also catches a layer that starts after the clip's end: a start of 0.5 in a clip of 0.4
    // seconds gives a length of -0.1.
    if (v.length <= 0) throw RecipeError("a layer has no length");
    return v;
}

// Level at t seconds into the voice: a straight rise over the attack, then an exponential fall.
// With a decay of 0.1 the level is down to about 37% a tenth of a second after the attack.
double Envelope(const Voice& v, double t) {
    double e = t < v.attack ? t / v.attack : 1.0;
    if (v.decay > 0 && t > v.attack) e *= std::exp(-(t - v.attack) / v.decay);
    // A few milliseconds of fade at the cut, so no layer ends on a click.
    const double fade = std::min(0.006, v.length / 4);
    // The fade takes 6 ms or a quarter of a short voice: 0.1 seconds gets the full 6 ms, 0.01
    // seconds gets 2.5 ms.
    if (t > v.length - fade) e *= std::max(0.0, (v.length - t) / fade);
    return e;
}

/// Adds the voice into out; wrap: positions past the end come round to the start (seamless music loops).
void RenderVoice(const Voice& v, int rate, std::vector<float>& out, bool wrap) {
    const long n = static_cast<long>(v.length * rate);
    const long first = static_cast<long>(std::llround(v.start * rate));
    Rng noise(v.seed);
    // Each partial runs on a phase of its own, since their ratios do not line up.
    std::vector<double> phases(std::max<size_t>(1, v.partials.size() / 3), 0.0);
    double phase = 0;
    Biquad filter(v.filterType, v.q, rate);
    const long size = static_cast<long>(out.size());
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Runs from 0 at the first sample to 1 at the last; the max keeps a voice of one sample
        // from dividing by zero.
        const double progress = static_cast<double>(i) / std::max(1L, n - 1);
        // The sweep moves by equal ratios in equal times, as the ear hears pitch: from 440 to 110
        // Hz it passes 220 halfway.
        double f = v.freqEnd > 0 ? v.freq * std::pow(v.freqEnd / v.freq, progress) : v.freq;
        if (v.vibratoRate > 0) f = Semitones(f, v.vibratoDepth * std::sin(twoPi * v.vibratoRate * t));
        double s = 0;
        if (v.wave == "metal") {
            for (size_t k = 0; k < phases.size(); ++k) {
                const double ratio = v.partials[3 * k], amp = v.partials[3 * k + 1], dk = v.partials[3 * k + 2];
                // The phase is summed step by step and not computed from t, so a changing pitch
                // bends the wave without jumps.
                phases[k] += f * ratio / rate;
                // A factor of 0.5 makes a partial die twice as fast. This fall comes on top of the
                // decay in Envelope, so it shapes the partials against each other.
                const double partialDecay = v.decay > 0 ? std::exp(-t / (v.decay * dk)) : 1.0;
                s += amp * partialDecay * std::sin(twoPi * phases[k]);
            }
        } else {
            phase += f / rate;
            // The shapes below expect a phase from 0 up to but not including 1.
            phase -= std::floor(phase);
            // The triangle starts at 1, reaches -1 at half the cycle and climbs back. The last
            // branch is noise, because ReadVoice lets no other wave name through.
            if (v.wave == "sine") s = std::sin(twoPi * phase);
            else if (v.wave == "triangle") s = 4 * std::fabs(phase - 0.5) - 1;
            else if (v.wave == "square") s = phase < v.duty ? 1 : -1;
            else if (v.wave == "saw") s = 2 * phase - 1;
            else s = 2 * noise.Uniform() - 1;
        }
        if (v.hasFilter) {
            const double c = v.cutoffEnd > 0 ? v.cutoff * std::pow(v.cutoffEnd / v.cutoff, progress) : v.cutoff;
            s = filter.Process(static_cast<float>(s), c);
        }
        // The envelope comes after the filter, so the filter's ringing is faded out with the rest.
        const double sample = s * Envelope(v, t) * v.gain;
        long at = first + i;
        // In a loop of 1000 samples position 1005 lands on 5. Without wrap the voice is simply cut
        // at the buffer's end.
        if (wrap) at %= size;
        else if (at >= size) break;
        // Adds instead of storing, because voices overlap; the sum may pass 1 until Normalise
        // scales it.
        out[static_cast<size_t>(at)] += static_cast<float>(sample);
    }
}

/// Expands a layer into its voices: one, or one per entry of "notes" (an arpeggio), or "scatter" copies at
/// random times and pitches (a coin shower).
std::vector<Voice> ExpandLayer(const Json& layer, double clipLength) {
    // The base carries every setting the copies do not change. If a layer has both "notes" and
    // "scatter", the notes win.
    const Voice base = ReadVoice(layer, clipLength);
    std::vector<Voice> voices;
    const std::vector<double> notes = GetNumbers(layer, "notes");
    if (!notes.empty()) {
        const double step = Get(layer, "step", 0.08);
        // By default a note lasts exactly one step, so each ends as the next begins.
        const double noteLength = Get(layer, "noteLength", step);
        for (size_t i = 0; i < notes.size(); ++i) {
            Voice v = base;
            v.start = base.start + step * static_cast<double>(i);
            // The last note may ring longer than the others.
            v.length = (i + 1 == notes.size()) ? Get(layer, "lastLength", noteLength) : noteLength;
            v.freq = Semitones(base.freq, notes[i]);
            // The end pitch moves by the same interval, so each note sweeps over the same ratio.
            if (base.freqEnd > 0) v.freqEnd = Semitones(base.freqEnd, notes[i]);
            // Separate seeds keep noise notes from repeating the same samples.
            v.seed = base.seed + i;
            voices.push_back(v);
        }
        return voices;
    }
    if (auto it = layer.find("scatter"); it != layer.end()) {
        const int count = static_cast<int>(Get(*it, "count", 8));
        const double spread = Get(*it, "spread", clipLength * 0.6);
        const std::vector<double> steps = GetNumbers(*it, "pitches");
        const double gainJitter = Get(*it, "gainJitter", 0.3);
        Rng rng(static_cast<uint64_t>(Get(*it, "seed", 7)));
        for (int i = 0; i < count; ++i) {
            Voice v = base;
            // Spread evenly with jitter, so the shower neither clumps nor ticks like a clock.
            const double slot = spread * (i + rng.Uniform() * 0.8) / count;
            // With a spread of 0.8 seconds and 8 copies each slot is 0.1 long, so copy 2 starts
            // between 0.2 and 0.28 after the base.
            v.start = base.start + slot;
            v.length = std::min(base.length, clipLength - v.start);
            // Copies cut to 10 ms or less by the clip's end are dropped, so fewer than count
            // voices may come back.
            if (v.length <= 0.01) continue;
            if (!steps.empty()) v.freq = Semitones(base.freq, steps[static_cast<size_t>(rng.Below(static_cast<int>(steps.size())))]);
            // The jitter only lowers the gain, and later copies grow softer on top: the last of 8
            // is scaled by 1 - 0.4 * 7 / 8 = 0.65.
            v.gain = base.gain * (1 - gainJitter * rng.Uniform()) * (1 - 0.4 * i / std::max(1, count));
            v.seed = base.seed + static_cast<uint64_t>(i) * 13;
            voices.push_back(v);
        }
        return voices;
    }
    voices.push_back(base);
    return voices;
}

/// A short feedback echo, for a touch of space on fanfares.
void Echo(const Json& echo, int rate, std::vector<float>& out) {
    const size_t delay = static_cast<size_t>(Get(echo, "delay", 0.08) * rate);
    // Kept below 1 so that each repeat is softer than the one before.
    const double feedback = std::clamp(Get(echo, "feedback", 0.3), 0.0, 0.9);
    const double mix = Get(echo, "mix", 0.3);
    // With no delay the loop would feed a sample into itself; with one as long as the clip no echo
    // would fall inside it.
    if (delay == 0 || delay >= out.size()) return;
    std::vector<float> wet(out.size(), 0.0f);
    // Must run forwards: each wet sample uses the wet one a delay earlier, which makes the repeats
    // of repeats. The dry signal stays untouched until the loop is done.
    for (size_t i = delay; i < out.size(); ++i)
        wet[i] = static_cast<float>((out[i - delay] + wet[i - delay]) * feedback);
    // Dividing by the feedback makes mix the level of the first repeat. With 0.3 for both, the
    // first comes at 0.3 and the second at 0.09.
    for (size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(wet[i] * mix / std::max(feedback, 1e-3));
}

void Normalise(std::vector<float>& samples, double peakDb) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence has no peak to scale by and stays as it is.
    if (peak <= 0) return;
    // The scale works both ways, raising a quiet mix and lowering a loud one: at -6 dB the peak
    // ends near 0.5.
    const float scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : samples) s *= scale;
}

// ---- music -------------------------------------------------------------------------------------------

Voice NoteVoice(const Json& instrument, double start, double length, double hz, uint64_t seed) {
    // The note's length stands in for the clip length, so an instrument needs no length of its
    // own. Start, length, pitch and seed are then replaced, while a freqEnd in the recipe stays at
    // its fixed frequency.
    Voice v = ReadVoice(instrument, length);
    v.start = start;
    v.length = length;
    v.freq = hz;
    v.seed = seed;
    return v;
}

/// The melody: a walk over the major pentatonic that lands on chord tones on the strong beats, in phrases of
/// four bars (A A' B A), ending on the key note so the loop comes home before it starts again.
std::vector<std::pair<int, int>> ComposeMelody(const Json& music, int bars, int slotsPerBar,
                                               const std::vector<std::vector<double>>& chords, Rng& rng) {
    static const int pentatonic[] = {0, 2, 4, 7, 9};
    // Scale tones as semitones above the key note, across two octaves.
    std::vector<int> tones;
    for (int octave = 0; octave < 2; ++octave)
        for (int p : pentatonic) tones.push_back(p + 12 * octave);
    // The closing key note makes 11 tones: 0 2 4 7 9 12 14 16 19 21 24. Index 5 is therefore the
    // key note an octave up, where phrase A starts.
    tones.push_back(24);

    const int phraseBars = 4;
    const std::vector<double> density = GetNumbers(music, "rhythm");  // chance of a note per slot
    // Appends pairs of slot and semitone to out. Slots count from the start of the music, not of
    // the phrase, so a phrase made for bar 4 with 8 slots a bar begins at slot 32.
    auto makePhrase = [&](int firstBar, std::vector<std::pair<int, int>>& out, int startIndex, bool resolve) {
        int index = startIndex;
        for (int bar = 0; bar < phraseBars; ++bar) {
            const auto& chord = chords[static_cast<size_t>((firstBar + bar) % static_cast<int>(chords.size()))];
            for (int slot = 0; slot < slotsPerBar; ++slot) {
                const double chance = density.empty() ? 0.55 : density[static_cast<size_t>(slot) % density.size()];
                // The first slot of each half bar, 0 and 4 of 8. This needs at least 2 slots in a
                // bar, which RenderMusic provides with two for each beat.
                const bool strong = slot % (slotsPerBar / 2) == 0;
                // Strong slots always sound and use up no random number here.
                if (!strong && rng.Uniform() > chance) continue;
                if (bar == 0 && slot == 0) {
                    // begin on a chord tone
                } else {
                    // A walk of up to two scale tones either way, or a repeat when the step is 0.
                    const int step = rng.Below(5) - 2;
                    index = std::clamp(index + step, 0, static_cast<int>(tones.size()) - 1);
                }
                if (strong) {
                    // Snap to the nearest scale tone that belongs to the chord.
                    int best = index, bestDistance = 99;
                    // Octaves do not matter for the match: a chord tone of 14 fits the tones 2 and
                    // 14. On a tie the lower tone wins, and if no scale tone belongs to the chord
                    // the index stays where it was.
                    for (int k = 0; k < static_cast<int>(tones.size()); ++k)
                        for (double c : chord)
                            if ((tones[static_cast<size_t>(k)] - static_cast<int>(c) + 48) % 12 == 0 &&
                                std::abs(k - index) < bestDistance) {
                                best = k;
                                bestDistance = std::abs(k - index);
                            }
                    index = best;
                }
                out.emplace_back((firstBar + bar) * slotsPerBar + slot, tones[static_cast<size_t>(index)]);
            }
        }
        // With 8 slots a bar and a phrase from bar 0, notes from slot 28 on are dropped and the
        // key note is set at 28.
        if (resolve && !out.empty()) {
            // The phrase's last note becomes the key note, held to the bar's end.
            while (!out.empty() && out.back().first >= (firstBar + phraseBars) * slotsPerBar - slotsPerBar / 2)
                out.pop_back();
            out.emplace_back((firstBar + phraseBars) * slotsPerBar - slotsPerBar / 2, 12);
        }
        return index;
    };

    std::vector<std::pair<int, int>> melody;
    std::vector<std::pair<int, int>> phraseA;
    // Composed once for the bars from 0 and then copied, so its returns are exact repeats.
    makePhrase(0, phraseA, 5, false);
    for (int first = 0; first < bars; first += phraseBars) {
        const int phrase = (first / phraseBars) % 4;
        const bool last = first + phraseBars >= bars;
        // For 16 bars the order is A, A', B and then the closing phrase, since the fourth is also
        // the last. In longer music the fourth phrase that is not the last is a plain A.
        if (phrase == 0 || (phrase == 3 && !last)) {
            for (auto [slot, tone] : phraseA) melody.emplace_back(slot + first * slotsPerBar, tone);
        } else if (phrase == 1 || last) {
            // A' (and the closing phrase): A's first half, then a new answer that comes home.
            std::vector<std::pair<int, int>> answer;
            makePhrase(first, answer, 7, true);
            // Phrase A counts its slots from bar 0 and has to be shifted, while the answer already
            // holds final positions. Only the answer's last two bars are kept.
            for (auto [slot, tone] : phraseA)
                if (slot < 2 * slotsPerBar) melody.emplace_back(slot + first * slotsPerBar, tone);
            for (auto [slot, tone] : answer)
                if (slot >= (first + 2) * slotsPerBar) melody.emplace_back(slot, tone);
        } else {
            std::vector<std::pair<int, int>> b;
            // Starts at index 8, which is 19 semitones above the key note and higher than phrase
            // A, and does not come home.
            makePhrase(first, b, 8, false);
            melody.insert(melody.end(), b.begin(), b.end());
        }
    }
    // The notes are in order of time, which RenderMusic needs to work out their lengths.
    return melody;
}

std::vector<float> RenderMusic(const Json& music, int rate) {
    const double bpm = Get(music, "bpm", 100);
    const int bars = static_cast<int>(Get(music, "bars", 16));
    const int beatsPerBar = static_cast<int>(Get(music, "beatsPerBar", 4));
    const double root = Get(music, "root", 60);  // MIDI note of the key
    // Checked before the tempo is divided by and before the buffer is sized.
    if (bpm <= 0 || bars <= 0 || beatsPerBar <= 0) throw RecipeError("music needs positive bpm, bars and beatsPerBar");
    const double beat = 60.0 / bpm;
    const double barLength = beat * beatsPerBar;
    // At 100 bpm with 4 beats a beat is 0.6 and a bar 2.4 seconds, so 16 bars make 38.4 seconds.
    const size_t total = static_cast<size_t>(std::llround(barLength * bars * rate));
    std::vector<float> out(total, 0.0f);
    Rng rng(static_cast<uint64_t>(Get(music, "seed", 1)));

    std::vector<std::vector<double>> chords;
    if (auto it = music.find("progression"); it != music.end() && it->is_array())
        for (auto& chord : *it) {
            std::vector<double> notes;
            for (auto& n : chord) notes.push_back(n.get<double>());
            chords.push_back(notes);
        }
    // Without a progression four chords repeat, written as semitones above the root.
    if (chords.empty()) chords = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};

    // Gives null for a part the recipe leaves out, which then stays silent. The pointer refers
    // into music and lives as long as it does.
    auto part = [&](const char* key) -> const Json* {
        auto it = music.find(key);
        return it == music.end() ? nullptr : &*it;
    };
    // Raised for every note across all parts, so each noise note differs. It replaces the
    // instrument's own seed, and adding a note changes the seeds of those rendered after it.
    uint64_t seed = 100;

    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = chords[static_cast<size_t>(bar) % chords.size()];
        const double barStart = bar * barLength;
        if (const Json* pad = part("pad")) {
            // Counted in semitones, since it is added to the note number: one octave is 12.
            const double octave = Get(*pad, "octave", 0);
            // Each chord lasts 2% past its bar, so its closing fade overlaps the next chord; the
            // last one wraps round into the first bar.
            for (double n : chord)
                RenderVoice(NoteVoice(*pad, barStart, barLength * 1.02, MidiToHz(root + octave + n), ++seed), rate, out, true);
        }
        if (const Json* bass = part("bass")) {
            const double octave = Get(*bass, "octave", -24);
            // Root on beat one, fifth on beat three, a passing root an octave up before the next bar.
            const double pattern[][3] = {{0, 0, 1.6}, {2, 7, 1.0}, {3.5, 12, 0.45}};
            // Each row holds the beat in the bar, the semitones above the chord's first note and
            // the length in beats.
            for (auto& p : pattern) {
                const double hz = MidiToHz(root + octave + chord[0] + p[1]);
                RenderVoice(NoteVoice(*bass, barStart + p[0] * beat, p[2] * beat, hz, ++seed), rate, out, true);
            }
        }
        if (const Json* drums = part("drums")) {
            for (int b = 0; b < beatsPerBar; ++b) {
                const double t = barStart + b * beat;
                // The kick falls on every second beat, starting with the first.
                if (auto k = drums->find("kick"); k != drums->end() && b % 2 == 0)
                    RenderVoice(NoteVoice(*k, t, Get(*k, "length", 0.18), Get(*k, "freq", 110), ++seed), rate, out, true);
                if (auto h = drums->find("hat"); h != drums->end()) {
                    // The hat sounds half a beat after each beat, between the kicks.
                    RenderVoice(NoteVoice(*h, t + beat / 2, Get(*h, "length", 0.05), 1000, ++seed), rate, out, true);
                }
            }
        }
    }
    if (const Json* lead = part("melody")) {
        const int slotsPerBar = beatsPerBar * 2;  // eighth notes
        const double slot = beat / 2;
        const double octave = Get(*lead, "octave", 12);
        auto notes = ComposeMelody(*lead, bars, slotsPerBar, chords, rng);
        for (size_t i = 0; i < notes.size(); ++i) {
            // The last note is measured against the end of the loop.
            const int next = i + 1 < notes.size() ? notes[i + 1].first : bars * slotsPerBar;
            // A note lasts until the next one but no longer than 4 slots, less 5% so that repeated
            // notes stay apart. Two slots of 0.3 seconds give 0.57.
            const double length = std::min(4, next - notes[i].first) * slot * 0.95;
            RenderVoice(NoteVoice(*lead, notes[i].first * slot, length, MidiToHz(root + octave + notes[i].second), ++seed),
                        rate, out, true);
        }
    }
    return out;
}

}  // namespace

// Xorshift steps with a closing multiplication. The state must not be zero, because zero would be
// shifted into zero for ever.
uint64_t Rng::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 2685821657736338717ull;
}

// The top 53 bits fill a double exactly, so the result runs from 0 up to but never including 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
// Gives 0 to n - 1. For n of 0 or less it returns 0 and leaves the generator where it was.
int Rng::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

// Music defaults to a lower peak than effects: -14 dB is about 0.2 of full scale, -6 dB about 0.5.
double TargetPeakDb(const Json& clip) { return Get(clip, "peakDb", clip.contains("music") ? -14 : -6); }

std::vector<float> RenderClip(const std::string& name, const Json& clip, int sampleRate) {
    try {
        if (!clip.is_object()) throw RecipeError("a clip is an object");
        std::vector<float> out;
        if (auto music = clip.find("music"); music != clip.end()) {
            out = RenderMusic(*music, sampleRate);
        } else {
            const double duration = Get(clip, "duration", 0);
            // A missing duration reads as 0 and is refused here too. The limit holds for effects
            // only; the length of music follows from its bars and tempo.
            if (duration <= 0 || duration > 10) throw RecipeError("\"duration\" must be between 0 and 10 seconds");
            out.assign(static_cast<size_t>(std::llround(duration * sampleRate)), 0.0f);
            auto layers = clip.find("layers");
            if (layers == clip.end() || !layers->is_array() || layers->empty())
                throw RecipeError("an effect needs a list of \"layers\"");
            for (const Json& layer : *layers)
                for (const Voice& v : ExpandLayer(layer, duration)) RenderVoice(v, sampleRate, out, false);
            // Applied to the finished mix, so all layers share one echo.
            if (auto echo = clip.find("echo"); echo != clip.end()) Echo(*echo, sampleRate, out);
            // The echo may ring to the very end: close the clip softly.
            const size_t fade = std::min(out.size() / 4, static_cast<size_t>(0.004 * sampleRate));
            // Counts back from the end: the very last sample is multiplied by 0. Music gets no
            // such fade, because its end runs on into its start.
            for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
        // Comes last, so the peak is measured with echo and fade already in place.
        Normalise(out, TargetPeakDb(clip));
        return out;
    } catch (const RecipeError& e) {
        throw RecipeError(name + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        // Turns errors of the JSON library, such as a chord note that is not a number, into the
        // same error type as recipe mistakes.
        throw RecipeError(name + ": " + e.what());
    }
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    std::vector<uint8_t> bytes;
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { bytes.push_back(static_cast<uint8_t>(v)); bytes.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i])); };
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    // The size field leaves out its own 8 leading bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    tag("RIFF"); u32(36 + dataSize); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(sampleRate));
    // One channel of 2 bytes a sample: bytes per second, bytes per frame and bits per sample.
    u32(static_cast<uint32_t>(sampleRate) * 2); u16(2); u16(16);
    tag("data"); u32(dataSize);
    for (float s : samples) {
        // Clamping first keeps a sample beyond full scale from wrapping to the opposite sign. Full
        // scale maps to 32767 and -32767, the same distance both ways.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return bytes;
}

}  // namespace SfxGen
