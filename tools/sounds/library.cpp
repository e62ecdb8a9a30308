/*
 * Renders each sound from oscillators and filtered noise when asked, using no recorded samples. A
 * table entry pairs a name with a function that sizes a Buffer, mixes in voices made by tone and
 * hiss, may distort the mix with drive, and passes it to finish for the end fade and level. The
 * looping theme skips finish and sets its own level. Without wrap, the part of a voice that runs
 * past its buffer is dropped, so buffer lengths have to be chosen against start plus envelope
 * time. Noise voices share one generator, so the order in which they are added affects the result.
 */
#include "tools/sounds/library.h"

#include <cmath>

namespace snd {
namespace {

// Attack, decay, hold and release are seconds, but sustain, third in the list, is a level relative
// to the peak. The sounding time is the sum of the four times: env(0.01f, 0.2f, 0.7f, 0.4f, 0.3f)
// runs 0.91 s.
Envelope env(float attack, float decay, float sustain, float hold, float release) {
    return Envelope{attack, decay, sustain, hold, release};
}

// A freqEnd of 0 holds the pitch steady and a lowpass of 0 leaves the filter out, because
// Buffer::add tests both for being above zero. Vibrato and duty stay at the defaults of Voice, so
// recipes that need them set the fields on the result.
Voice tone(Wave wave, float freq, float freqEnd, float gain, Envelope e, float lowpass = 0.0f) {
    Voice v;
    v.wave = wave;
    v.freq = freq;
    v.freqEnd = freqEnd;
    v.gain = gain;
    v.env = e;
    v.lowpassHz = lowpass;
    return v;
}

Voice hiss(float gain, Envelope e, float lowpass) {
    return tone(Wave::Noise, 1, 0, gain, e, lowpass);
}

// Every sound ends in a short fade (no click) at a loudness chosen by its kind: blows and
// blasts loudest, effects a little below, interface sounds well below the action.
Buffer finish(Buffer b, float loudnessDb = -7.0f) {
    // The fade comes first so that the level is measured on the samples that will be kept. Scaling
    // afterwards leaves the last sample at zero.
    b.fadeOut(0.01f);
    b.normalizeLoudness(loudnessDb);
    return b;
}

// A body blow: a falling low thump under a short burst of muffled noise.
Buffer thump(float from, float to, float length, float noiseLowpass) {
    // The thump voice lasts length - 0.008 s, so a length of 0.16 gives 0.152 s in a 0.18 s buffer
    // and the 10 ms fade of finish touches only silence. The length must stay above 0.04, or the
    // release below turns negative.
    Buffer b(length + 0.02f);
    b.add(tone(Wave::Sine, from, to, 0.9f, env(0.002f, 0.03f, 0.5f, 0.0f, length - 0.04f)), 0);
    b.add(hiss(0.5f, env(0.001f, 0.02f, 0.2f, 0.0f, 0.05f), noiseLowpass), 0);
    b.drive(1.8f);
    return finish(std::move(b));
}

// Notes played one after another: {midi note, start, length}.
struct Note {
    int note;
    // The unit of start and length is up to the reader: melody takes them as seconds, while theme
    // holds its hook in beats and converts.
    float start;
    float length;
};

void melody(Buffer& b, Wave wave, const std::vector<Note>& notes, float gain,
            float lowpass = 0.0f) {
    for (const Note& n : notes) {
        // From 0.1 s upwards a note sounds for its length plus 0.035 s, so it overlaps a note that
        // follows directly instead of leaving a gap. Shorter notes have their hold clamped to zero
        // and last 0.135 s. Notes are added without wrap, so the buffer needs room for this extra
        // tail.
        Voice v = tone(wave, midi(n.note), 0, gain,
                       env(0.005f, 0.05f, 0.6f, std::max(0.0f, n.length - 0.1f), 0.08f), lowpass);
        b.add(v, n.start);
    }
}

// Two swells of noise, the second brighter, softer and starting a tenth of the way in. The first
// ends at 0.95 of the length and the second at 0.85, so both fit at any length. The result is not
// yet faded or levelled, which lets slash and throw add a tone before they call finish.
Buffer whoosh(float length, float lowpass, float gain) {
    Buffer b(length);
    b.add(hiss(gain, env(length * 0.35f, length * 0.2f, 0.5f, 0.0f, length * 0.4f), lowpass), 0);
    b.add(hiss(gain * 0.6f, env(length * 0.3f, length * 0.15f, 0.3f, 0.0f, length * 0.3f),
               lowpass * 2.2f),
          length * 0.1f);
    return b;
}

Buffer ticks(int count, float first, float last, float total) {
    Buffer b(total);
    // Ticks spaced from `first` to `last` seconds apart: a wheel slowing down.
    float t = 0.0f;
    // The time check keeps the last tick, 0.031 s long, inside the buffer and can end the run
    // before count does. With the values of spin, 57 of the 60 ticks are placed, since the next
    // would fall at about 3.955 s, past the limit of 3.95.
    for (int i = 0; i < count && t < total - 0.05f; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(count - 1);
        b.add(tone(Wave::Sine, 2200, 1500, 0.6f, env(0.001f, 0.01f, 0.3f, 0.0f, 0.02f)), t);
        b.add(hiss(0.25f, env(0.001f, 0.005f, 0.2f, 0.0f, 0.01f), 6000), t);
        // Squaring k keeps the gaps short at first and stretches them towards the end: between
        // 0.03 and 0.16 the gap at k = 0.5 is 0.03 + 0.13 * 0.25, or 0.0625 s.
        t += first + (last - first) * k * k;
    }
    return b;
}

// The background theme: eight bars at 128 beats per minute, a calm half (Am F C G) and a
// driving half (F G Am E) that leads back to the start. Everything is rendered around the
// loop point so that it repeats without a seam.
Buffer theme() {
    // A beat is 0.46875 s and a bar 1.875 s, so the loop lasts 15 s.
    const float beat = 60.0f / 128.0f;
    const float bar = beat * 4;
    constexpr int kBars = 8;
    Buffer b(bar * kBars);
    // Bass notes as midi numbers, one per bar, in step with the rows of chords below, so both
    // tables must change together. The 56 in the last row is the G sharp of E major, which pulls
    // back to the A minor of the first bar.
    const int roots[kBars] = {45, 41, 48, 43, 41, 43, 45, 40};
    const int chords[kBars][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62},
                                  {53, 57, 60}, {55, 59, 62}, {57, 60, 64}, {56, 59, 64}};
    for (int k = 0; k < kBars; ++k) {
        const float at = k * bar;
        const bool driving = k >= 4;
        for (int e = 0; e < 8; ++e) {
            const int note = roots[k] + ((e % 4 == 3) ? 12 : 0);
            b.add(
                tone(Wave::Saw, midi(note), 0, 0.32f, env(0.004f, 0.08f, 0.5f, 0.05f, 0.06f), 700),
                at + e * beat / 2, true);
        }
        for (int c = 0; c < 3; ++c) {
            // The 0.75 is attack, decay and release added up, so the pad lasts exactly one bar and
            // has faded out when the next chord starts. Change those times and the hold must
            // follow.
            Voice pad = tone(Wave::Triangle, midi(chords[k][c]), 0, 0.07f,
                             env(0.15f, 0.3f, 0.7f, bar - 0.75f, 0.3f), 1800);
            pad.vibratoHz = 5.0f;
            pad.vibratoDepth = 0.004f;
            b.add(pad, at, true);
        }
        if (driving) {
            // Sixteenth-note arpeggio over the chord.
            for (int n = 0; n < 16; ++n) {
                // Climbs the three chord notes, then the same three an octave up, and starts over
                // every six steps. Over the chord 53, 57, 60 that gives 53 57 60 65 69 72. Sixteen
                // steps do not divide by six, so each bar stops partway through a climb and the
                // next begins again from its lowest note.
                const int note = chords[k][n % 3] + 12 * (n % 6 >= 3 ? 1 : 0);
                b.add(tone(Wave::Triangle, midi(note), 0, 0.07f,
                           env(0.002f, 0.04f, 0.3f, 0.0f, 0.05f), 3000),
                      at + n * beat / 4, true);
            }
        }
        for (int q = 0; q < 4; ++q) {
            const float t = at + q * beat;
            if (q % 2 == 0 || (driving && q == 3)) {
                b.add(tone(Wave::Sine, 150, 45, 0.8f, env(0.002f, 0.05f, 0.4f, 0.0f, 0.12f)), t,
                      true);
            }
            if (q % 2 == 1) {
                b.add(hiss(0.35f, env(0.001f, 0.04f, 0.3f, 0.0f, 0.1f), 5000), t, true);
                b.add(tone(Wave::Triangle, 220, 160, 0.25f, env(0.001f, 0.03f, 0.3f, 0, 0.06f)), t,
                      true);
            }
            b.add(hiss(0.12f, env(0.001f, 0.01f, 0.2f, 0.0f, 0.025f), 9000), t + beat / 2, true);
        }
    }
    // A snare fill on the last beat sends the music round again.
    for (int n = 0; n < 4; ++n)
        b.add(hiss(0.2f + 0.05f * n, env(0.001f, 0.03f, 0.3f, 0.0f, 0.06f), 5000),
              (kBars - 1) * bar + 3 * beat + n * beat / 4, true);
    // The hook, in beats; every note ends before the loop comes round.
    const std::vector<Note> hook = {{69, 0, 0.5f},
                                    {72, 0.5f, 0.5f},
                                    {76, 1.0f, 1.0f},
                                    {74, 2.0f, 0.5f},
                                    {72, 2.5f, 1.0f},
                                    {69, 4.0f, 0.5f},
                                    {65, 4.5f, 0.5f},
                                    {69, 5.0f, 1.0f},
                                    {72, 6.0f, 1.5f},
                                    {67, 8.0f, 0.5f},
                                    {72, 8.5f, 0.5f},
                                    {76, 9.0f, 1.0f},
                                    {79, 10.0f, 0.5f},
                                    {76, 10.5f, 1.0f},
                                    {74, 12.0f, 0.5f},
                                    {71, 12.5f, 0.5f},
                                    {67, 13.0f, 1.0f},
                                    {71, 14.0f, 1.25f},
                                    // The driving half answers higher and busier.
                                    {77, 16.0f, 0.5f},
                                    {76, 16.5f, 0.5f},
                                    {72, 17.0f, 0.5f},
                                    {69, 17.5f, 1.5f},
                                    {79, 20.0f, 0.5f},
                                    {77, 20.5f, 0.5f},
                                    {74, 21.0f, 0.5f},
                                    {71, 21.5f, 1.5f},
                                    {81, 24.0f, 0.75f},
                                    {79, 24.75f, 0.25f},
                                    {76, 25.0f, 0.5f},
                                    {72, 25.5f, 0.5f},
                                    {76, 26.0f, 1.5f},
                                    {80, 28.0f, 0.5f},
                                    {76, 28.5f, 0.5f},
                                    {71, 29.0f, 0.5f},
                                    {68, 29.5f, 1.5f}};
    // Same length as b, which the sample-by-sample sum below relies on.
    Buffer lead(bar * kBars);
    for (const Note& n : hook) {
        const float start = n.start * beat, length = n.length * beat;
        // A note rings 0.04 s beyond its written length once that is at least 0.15 s. The
        // quarter-beat note, 0.117 s long, has its hold clamped to zero and lasts 0.19 s.
        Voice v = tone(Wave::Square, midi(n.note), 0, 0.16f,
                       env(0.01f, 0.08f, 0.6f, std::max(0.0f, length - 0.15f), 0.1f), 2600);
        v.duty = 0.3f;
        v.vibratoHz = 5.5f;
        v.vibratoDepth = 0.006f;
        lead.add(v, start, true);
    }
    for (size_t i = 0; i < b.samples().size(); ++i) b.samples()[i] += lead.samples()[i];
    // Music sits under the fight.
    b.normalizeLoudness(-12.0f, 0.8f);
    return b;
}

// Building the table renders nothing; a sound is made when its function is called. The main
// program seeds the noise from the position in this list, so inserting or moving an entry changes
// the noise in the sounds after it. The name becomes the file name, so a duplicate would overwrite
// the earlier sound.
const std::vector<SoundRecipe> kSounds = {
    {"punch", [] { return thump(190, 55, 0.16f, 1800); }},
    {"punch2", [] { return thump(240, 70, 0.14f, 2600); }},
    {"hit",
     [] {
         Buffer b(0.22f);
         b.add(tone(Wave::Square, 320, 140, 0.5f, env(0.001f, 0.03f, 0.4f, 0, 0.12f), 2500), 0);
         b.add(hiss(0.6f, env(0.001f, 0.02f, 0.3f, 0, 0.08f), 4000), 0);
         b.add(tone(Wave::Triangle, 1250, 1100, 0.25f, env(0.001f, 0.02f, 0.4f, 0, 0.15f)), 0.005f);
         b.drive(1.5f);
         return finish(std::move(b));
     }},
    {"hurt",
     [] {
         Buffer b(0.32f);
         Voice v = tone(Wave::Saw, 330, 170, 0.7f, env(0.01f, 0.06f, 0.7f, 0.1f, 0.12f), 1300);
         v.vibratoHz = 18;
         v.vibratoDepth = 0.03f;
         b.add(v, 0);
         b.add(hiss(0.15f, env(0.005f, 0.05f, 0.3f, 0, 0.05f), 2000), 0);
         return finish(std::move(b));
     }},
    {"hurt2",
     [] {
         Buffer b(0.4f);
         Voice v = tone(Wave::Saw, 520, 240, 0.6f, env(0.01f, 0.05f, 0.7f, 0.15f, 0.15f), 1800);
         v.vibratoHz = 24;
         v.vibratoDepth = 0.05f;
         b.add(v, 0);
         b.add(hiss(0.35f, env(0.002f, 0.1f, 0.4f, 0.05f, 0.15f), 7000), 0);
         return finish(std::move(b));
     }},
    {"head_hit",
     [] {
         Buffer b(0.3f);
         b.add(tone(Wave::Sine, 950, 320, 0.8f, env(0.001f, 0.04f, 0.5f, 0, 0.12f)), 0);
         b.add(tone(Wave::Triangle, 1600, 1500, 0.3f, env(0.001f, 0.02f, 0.3f, 0, 0.2f)), 0);
         b.add(hiss(0.3f, env(0.001f, 0.01f, 0.2f, 0, 0.03f), 5000), 0);
         return finish(std::move(b));
     }},
    {"death",
     [] {
         Buffer b(1.0f);
         // The slide is exponential, so the pitch passes about 159 Hz halfway through the 0.91 s,
         // not the average of 240.
         b.add(tone(Wave::Saw, 420, 60, 0.6f, env(0.01f, 0.2f, 0.7f, 0.4f, 0.3f), 1100), 0);
         b.add(tone(Wave::Sine, 120, 40, 0.8f, env(0.002f, 0.1f, 0.4f, 0, 0.3f)), 0);
         b.add(hiss(0.3f, env(0.002f, 0.1f, 0.2f, 0, 0.2f), 900), 0);
         return finish(std::move(b));
     }},
    {"swing", [] { return finish(whoosh(0.28f, 1400, 0.6f), -10.0f); }},
    {"slash",
     [] {
         Buffer b = whoosh(0.22f, 2500, 0.6f);
         // Starting at 0.04 s and lasting 0.18 s, this tone ends exactly with the 0.22 s buffer. A
         // later start or longer release would be cut off.
         b.add(tone(Wave::Saw, 2400, 1800, 0.12f, env(0.05f, 0.03f, 0.3f, 0, 0.1f), 6000), 0.04f);
         return finish(std::move(b), -10.0f);
     }},
    {"throw",
     [] {
         Buffer b = whoosh(0.4f, 1100, 0.6f);
         b.add(tone(Wave::Sine, 300, 600, 0.15f, env(0.1f, 0.1f, 0.5f, 0.05f, 0.15f)), 0);
         return finish(std::move(b), -10.0f);
     }},
    {"pick",
     [] {
         Buffer b(0.2f);
         b.add(tone(Wave::Sine, 420, 950, 0.7f, env(0.002f, 0.04f, 0.5f, 0, 0.05f)), 0);
         b.add(tone(Wave::Triangle, 1300, 0, 0.4f, env(0.002f, 0.03f, 0.4f, 0, 0.06f)), 0.07f);
         return finish(std::move(b));
     }},
    {"drop",
     [] {
         Buffer b(0.3f);
         b.add(tone(Wave::Sine, 220, 80, 0.8f, env(0.002f, 0.05f, 0.4f, 0, 0.12f)), 0);
         b.add(tone(Wave::Square, 260, 240, 0.25f, env(0.001f, 0.03f, 0.3f, 0, 0.08f), 2000),
               0.06f);
         return finish(std::move(b));
     }},
    {"skill",
     [] {
         Buffer b(0.6f);
         melody(b, Wave::Triangle,
                {{72, 0, 0.1f}, {76, 0.07f, 0.1f}, {79, 0.14f, 0.1f}, {84, 0.21f, 0.3f}}, 0.4f);
         b.add(hiss(0.12f, env(0.05f, 0.1f, 0.4f, 0.1f, 0.2f), 9000), 0.05f);
         return finish(std::move(b));
     }},
    {"magic",
     [] {
         Buffer b(0.8f);
         // Stepping by 5 and wrapping at 12 scatters the notes within one octave: 84, 89, 94, 87,
         // 92, 85. The last starts at 0.3 s and ends at about 0.705 s.
         for (int i = 0; i < 6; ++i)
             b.add(tone(Wave::Sine, midi(84 + (i * 5) % 12), 0, 0.3f,
                        env(0.005f, 0.1f, 0.3f, 0, 0.3f)),
                   i * 0.06f);
         return finish(std::move(b));
     }},
    {"shoot",
     [] {
         Buffer b(0.3f);
         b.add(hiss(0.9f, env(0.001f, 0.03f, 0.35f, 0, 0.15f), 5000), 0);
         b.add(tone(Wave::Sine, 160, 45, 0.9f, env(0.001f, 0.04f, 0.4f, 0, 0.12f)), 0);
         b.drive(2.5f);
         return finish(std::move(b));
     }},
    {"laser",
     [] {
         Buffer b(0.3f);
         Voice v =
             tone(Wave::Square, 1900, 280, 0.5f, env(0.002f, 0.05f, 0.6f, 0.05f, 0.15f), 5000);
         v.duty = 0.3f;
         b.add(v, 0);
         // Both ends of the slide are half those of the square and the envelope is the same, so
         // this stays exactly an octave below it all the way.
         b.add(tone(Wave::Sine, 950, 140, 0.3f, env(0.002f, 0.05f, 0.6f, 0.05f, 0.15f)), 0);
         return finish(std::move(b), -9.0f);
     }},
    {"beam",
     [] {
         Buffer b(0.6f);
         Voice v = tone(Wave::Saw, 110, 0, 0.4f, env(0.02f, 0.05f, 0.8f, 0.35f, 0.15f), 1600);
         v.vibratoHz = 40;
         v.vibratoDepth = 0.04f;
         b.add(v, 0);
         b.add(tone(Wave::Sine, 880, 0, 0.2f, env(0.02f, 0.05f, 0.8f, 0.35f, 0.15f)), 0);
         return finish(std::move(b), -10.0f);
     }},
    {"explosion",
     [] {
         Buffer b(1.2f);
         b.add(hiss(1.0f, env(0.002f, 0.15f, 0.5f, 0.1f, 0.9f), 900), 0);
         b.add(tone(Wave::Sine, 90, 28, 1.0f, env(0.002f, 0.1f, 0.6f, 0.1f, 0.6f)), 0);
         b.add(hiss(0.6f, env(0.001f, 0.04f, 0.2f, 0, 0.1f), 6000), 0);
         // The peaks of the three layers can add up to well over 1; drive bends them back to at
         // most 1 / tanh(2), about 1.04.
         b.drive(2.0f);
         return finish(std::move(b));
     }},
    {"boom",
     [] {
         Buffer b(0.7f);
         b.add(tone(Wave::Sine, 110, 30, 1.0f, env(0.002f, 0.08f, 0.5f, 0.05f, 0.45f)), 0);
         b.add(hiss(0.7f, env(0.002f, 0.08f, 0.4f, 0.05f, 0.4f), 500), 0);
         b.drive(2.2f);
         return finish(std::move(b));
     }},
    {"grenade",
     [] {
         Buffer b(0.35f);
         b.add(tone(Wave::Sine, 140, 70, 0.8f, env(0.001f, 0.03f, 0.3f, 0, 0.1f)), 0);
         b.add(hiss(0.5f, env(0.001f, 0.02f, 0.3f, 0, 0.1f), 2500), 0);
         b.add(tone(Wave::Sine, 600, 900, 0.2f, env(0.05f, 0.05f, 0.4f, 0.05f, 0.1f)), 0.05f);
         return finish(std::move(b));
     }},
    {"boomerang",
     [] {
         Buffer b(0.7f);
         Voice v = tone(Wave::Triangle, 320, 380, 0.6f, env(0.05f, 0.1f, 0.8f, 0.35f, 0.2f), 2000);
         v.vibratoHz = 11;
         v.vibratoDepth = 0.25f;
         b.add(v, 0);
         b.add(hiss(0.2f, env(0.05f, 0.1f, 0.6f, 0.35f, 0.2f), 1500), 0);
         return finish(std::move(b), -10.0f);
     }},
    {"saw",
     [] {
         Buffer b(0.7f);
         Voice v = tone(Wave::Saw, 150, 0, 0.5f, env(0.01f, 0.05f, 0.8f, 0.45f, 0.15f), 3000);
         v.vibratoHz = 30;
         v.vibratoDepth = 0.08f;
         b.add(v, 0);
         b.add(tone(Wave::Square, 300, 0, 0.2f, env(0.01f, 0.05f, 0.8f, 0.45f, 0.15f), 3500), 0);
         b.add(hiss(0.2f, env(0.01f, 0.05f, 0.8f, 0.45f, 0.15f), 6000), 0);
         return finish(std::move(b), -10.0f);
     }},
    {"chainsaw",
     [] {
         Buffer b(0.8f);
         Voice v = tone(Wave::Saw, 95, 120, 0.6f, env(0.02f, 0.05f, 0.8f, 0.5f, 0.2f), 2200);
         v.vibratoHz = 22;
         v.vibratoDepth = 0.12f;
         b.add(v, 0);
         b.add(hiss(0.3f, env(0.02f, 0.05f, 0.8f, 0.5f, 0.2f), 3000), 0);
         b.drive(2.0f);
         return finish(std::move(b), -10.0f);
     }},
    {"fire",
     [] {
         Buffer b(0.8f);
         b.add(hiss(0.7f, env(0.05f, 0.1f, 0.7f, 0.4f, 0.25f), 1400), 0);
         b.add(hiss(0.3f, env(0.05f, 0.1f, 0.5f, 0.4f, 0.25f), 5000), 0);
         b.add(tone(Wave::Sine, 80, 60, 0.3f, env(0.05f, 0.1f, 0.6f, 0.4f, 0.25f)), 0);
         return finish(std::move(b), -10.0f);
     }},
    {"lightning",
     [] {
         Buffer b(1.0f);
         b.add(hiss(1.0f, env(0.001f, 0.03f, 0.4f, 0.02f, 0.15f), 9000), 0);
         b.add(hiss(0.7f, env(0.01f, 0.2f, 0.5f, 0.1f, 0.6f), 400), 0.03f);
         b.add(tone(Wave::Sine, 70, 40, 0.6f, env(0.02f, 0.2f, 0.5f, 0.1f, 0.6f)), 0.03f);
         b.drive(2.5f);
         return finish(std::move(b));
     }},
    {"zap",
     [] {
         Buffer b(0.25f);
         Voice v = tone(Wave::Square, 700, 1400, 0.5f, env(0.001f, 0.03f, 0.6f, 0.05f, 0.1f), 6000);
         v.vibratoHz = 60;
         v.vibratoDepth = 0.2f;
         b.add(v, 0);
         return finish(std::move(b), -10.0f);
     }},
    {"meteor",
     [] {
         Buffer b(1.2f);
         b.add(tone(Wave::Sine, 1500, 250, 0.4f, env(0.05f, 0.2f, 0.8f, 0.4f, 0.2f)), 0);
         b.add(hiss(0.5f, env(0.3f, 0.2f, 0.7f, 0.2f, 0.3f), 1200), 0);
         // The impact starts at 0.8 s, as the falling whistle dies away at 0.85 s. It needs 0.402
         // s, which reaches the end of the 1.2 s buffer, so a later impact needs a longer buffer.
         b.add(tone(Wave::Sine, 100, 30, 1.0f, env(0.002f, 0.1f, 0.5f, 0, 0.3f)), 0.8f);
         b.add(hiss(0.8f, env(0.002f, 0.1f, 0.4f, 0, 0.3f), 700), 0.8f);
         b.drive(1.8f);
         return finish(std::move(b));
     }},
    {"sound_wave",
     [] {
         Buffer b(0.8f);
         for (int h = 1; h <= 4; ++h) {
             Voice v =
                 tone(Wave::Saw, 233.0f * h, 0, 0.5f / h, env(0.03f, 0.1f, 0.8f, 0.4f, 0.2f), 2500);
             v.vibratoHz = 6;
             v.vibratoDepth = 0.01f;
             b.add(v, 0);
         }
         return finish(std::move(b), -9.0f);
     }},
    {"arrow",
     [] {
         Buffer b(0.3f);
         b.add(tone(Wave::Triangle, 180, 90, 0.6f, env(0.001f, 0.02f, 0.3f, 0, 0.08f)), 0);
         b.add(hiss(0.4f, env(0.03f, 0.05f, 0.4f, 0, 0.15f), 3000), 0.02f);
         return finish(std::move(b), -10.0f);
     }},
    {"freeze",
     [] {
         Buffer b(0.9f);
         const float notes[] = {1760, 2349, 2093, 2637};
         for (int i = 0; i < 4; ++i)
             b.add(tone(Wave::Sine, notes[i], 0, 0.35f, env(0.002f, 0.05f, 0.4f, 0, 0.4f)),
                   i * 0.08f);
         b.add(hiss(0.2f, env(0.1f, 0.2f, 0.4f, 0.1f, 0.3f), 10000), 0);
         return finish(std::move(b));
     }},
    {"heal",
     [] {
         Buffer b(0.9f);
         melody(b, Wave::Sine,
                {{60, 0, 0.15f}, {64, 0.1f, 0.15f}, {67, 0.2f, 0.15f}, {72, 0.3f, 0.45f}}, 0.4f);
         melody(b, Wave::Triangle, {{79, 0.3f, 0.45f}}, 0.15f);
         return finish(std::move(b), -9.0f);
     }},
    {"protect",
     [] {
         Buffer b(0.8f);
         for (float f : {330.0f, 495.0f, 660.0f}) {
             // The three pitches stand as 2 to 3 to 4, and each rises by the same 5 percent, so
             // the chord keeps its shape while it climbs.
             Voice v = tone(Wave::Sine, f, f * 1.05f, 0.3f, env(0.15f, 0.1f, 0.7f, 0.25f, 0.3f));
             v.vibratoHz = 7;
             v.vibratoDepth = 0.01f;
             b.add(v, 0);
         }
         return finish(std::move(b), -9.0f);
     }},
    {"block",
     [] {
         Buffer b(0.4f);
         b.add(tone(Wave::Square, 210, 180, 0.4f, env(0.001f, 0.03f, 0.4f, 0, 0.12f), 2200), 0);
         b.add(tone(Wave::Sine, 880, 860, 0.3f, env(0.001f, 0.02f, 0.4f, 0, 0.3f)), 0);
         b.add(hiss(0.5f, env(0.001f, 0.02f, 0.2f, 0, 0.05f), 4000), 0);
         return finish(std::move(b));
     }},
    {"coin",
     [] {
         Buffer b(0.4f);
         Voice a = tone(Wave::Square, 988, 0, 0.35f, env(0.001f, 0.02f, 0.8f, 0.04f, 0.01f), 6000);
         Voice c = tone(Wave::Square, 1319, 0, 0.35f, env(0.001f, 0.05f, 0.6f, 0.05f, 0.2f), 6000);
         b.add(a, 0);
         // The first note lasts 0.071 s, so the second takes over just as it ends, with almost no
         // overlap.
         b.add(c, 0.07f);
         return finish(std::move(b), -13.0f);
     }},
    {"click",
     [] {
         Buffer b(0.05f);
         b.add(tone(Wave::Sine, 1600, 1200, 0.7f, env(0.001f, 0.01f, 0.3f, 0, 0.02f)), 0);
         b.add(hiss(0.2f, env(0.001f, 0.004f, 0.2f, 0, 0.006f), 8000), 0);
         return finish(std::move(b), -13.0f);
     }},
    {"tick",
     [] {
         Buffer b = ticks(1, 0.1f, 0.1f, 0.06f);
         return finish(std::move(b), -13.0f);
     }},
    {"spin",
     [] {
         // Four seconds of ticks slowing down, the length of a wheel turn.
         Buffer b = ticks(60, 0.03f, 0.16f, 4.0f);
         return finish(std::move(b), -13.0f);
     }},
    {"star",
     [] {
         Buffer b(0.7f);
         b.add(tone(Wave::Sine, 1568, 0, 0.4f, env(0.001f, 0.05f, 0.4f, 0, 0.5f)), 0);
         b.add(tone(Wave::Sine, 2093, 0, 0.3f, env(0.001f, 0.05f, 0.4f, 0, 0.5f)), 0.06f);
         b.add(tone(Wave::Triangle, 3136, 0, 0.1f, env(0.001f, 0.05f, 0.4f, 0, 0.4f)), 0.1f);
         return finish(std::move(b), -10.0f);
     }},
    {"reward",
     [] {
         Buffer b(1.1f);
         melody(b, Wave::Square,
                {{72, 0, 0.1f},
                 {76, 0.09f, 0.1f},
                 {79, 0.18f, 0.1f},
                 {84, 0.27f, 0.1f},
                 {88, 0.36f, 0.5f}},
                0.2f, 3500);
         for (int i = 0; i < 5; ++i)
             b.add(tone(Wave::Sine, midi(96 + i % 3 * 4), 0, 0.12f,
                        env(0.001f, 0.05f, 0.3f, 0, 0.2f)),
                   0.4f + i * 0.1f);
         return finish(std::move(b), -9.0f);
     }},
    {"win",
     [] {
         Buffer b(1.6f);
         melody(b, Wave::Square,
                {{67, 0, 0.15f},
                 {72, 0.15f, 0.15f},
                 {76, 0.3f, 0.15f},
                 {79, 0.45f, 0.3f},
                 {76, 0.75f, 0.15f},
                 {79, 0.9f, 0.6f}},
                0.22f, 3000);
         melody(b, Wave::Triangle, {{48, 0, 0.45f}, {55, 0.45f, 0.45f}, {60, 0.9f, 0.6f}}, 0.35f);
         return finish(std::move(b), -9.0f);
     }},
    {"lose",
     [] {
         Buffer b(1.8f);
         melody(b, Wave::Saw, {{67, 0, 0.3f}, {66, 0.3f, 0.3f}, {65, 0.6f, 0.3f}}, 0.3f, 1500);
         Voice last =
             tone(Wave::Saw, midi(64), midi(62), 0.3f, env(0.01f, 0.1f, 0.7f, 0.5f, 0.3f), 1500);
         last.vibratoHz = 6;
         last.vibratoDepth = 0.02f;
         // The phrase sinks by semitones, 67 to 64, and this last note slides on down to 62. It
         // would run until 1.81 s; the 1.8 s buffer drops the end of its release, and the fade in
         // finish brings the level to zero by then.
         b.add(last, 0.9f);
         return finish(std::move(b), -10.0f);
     }},
    {"clang",
     [] {
         // Metal on metal: two inharmonic rings over a sharp tick.
         Buffer b(0.5f);
         b.add(tone(Wave::Sine, 1870, 1820, 0.4f, env(0.001f, 0.02f, 0.5f, 0, 0.4f)), 0);
         b.add(tone(Wave::Sine, 2730, 2700, 0.25f, env(0.001f, 0.02f, 0.4f, 0, 0.3f)), 0);
         b.add(tone(Wave::Triangle, 640, 600, 0.3f, env(0.001f, 0.02f, 0.4f, 0, 0.15f)), 0);
         b.add(hiss(0.5f, env(0.001f, 0.01f, 0.2f, 0, 0.03f), 8000), 0);
         return finish(std::move(b), -9.0f);
     }},
    {"thud", [] { return thump(120, 45, 0.22f, 900); }},
    {"buy",
     [] {
         Buffer b(0.6f);
         b.add(hiss(0.3f, env(0.001f, 0.02f, 0.3f, 0, 0.05f), 6000), 0);
         melody(b, Wave::Square, {{84, 0.03f, 0.08f}, {88, 0.1f, 0.08f}, {91, 0.17f, 0.3f}}, 0.22f,
                5000);
         return finish(std::move(b), -10.0f);
     }},
    {"upgrade",
     [] {
         Buffer b(0.8f);
         for (int i = 0; i < 6; ++i)
             b.add(tone(Wave::Triangle, midi(67 + i * 3), midi(67 + i * 3) * 1.02f, 0.35f,
                        env(0.002f, 0.04f, 0.5f, 0.02f, 0.12f)),
                   i * 0.06f);
         b.add(tone(Wave::Sine, midi(91), 0, 0.2f, env(0.005f, 0.1f, 0.5f, 0.1f, 0.25f)), 0.36f);
         return finish(std::move(b), -9.0f);
     }},
    {"error",
     [] {
         // A short low double buzz: "not possible".
         Buffer b(0.35f);
         // Each buzz lasts 0.122 s, so starts 0.16 s apart leave about 0.04 s of silence between
         // them; that gap is what makes it two.
         for (float at : {0.0f, 0.16f}) {
             Voice v =
                 tone(Wave::Square, 150, 140, 0.4f, env(0.002f, 0.02f, 0.7f, 0.06f, 0.04f), 1800);
             b.add(v, at);
         }
         return finish(std::move(b), -13.0f);
     }},
    {"ori", theme},
};

}  // namespace

// Returns the table itself, which lives until the program ends, so callers may keep the reference.
// It is filled during static initialisation and must not be read from another file's static
// initialisers, whose order is not fixed.
const std::vector<SoundRecipe>& library() {
    return kSounds;
}

}  // namespace snd
