#include "platform/audio/AudioSynth.h"

#include "platform/audio/SynthRecipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {
namespace {

constexpr double kWidestDelay = 0.02; // seconds the right side may trail the left
constexpr double kEndFade = 0.004;    // seconds: a clip cut while it still rings ends without a click
constexpr double kEchoFloor = 0.01;   // an echo this much quieter than the sound is dropped

using Channel = std::vector<double>;

// The step a naive square or saw takes at its edge, smoothed over one sample (polyBLEP), which keeps
// high notes from folding back as harsh aliases.
double EdgeCorrection(double cycle, double step) {
    if (cycle < step) {
        const double t = cycle / step;
        return t + t - t * t - 1;
    }
    if (cycle > 1 - step) {
        const double t = (cycle - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double Sample(Wave wave, double phase, double step, uint32_t& noise) {
    const double cycle = phase - std::floor(phase); // [0, 1)
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi * cycle);
    case Wave::Square: {
        const double half = cycle < 0.5 ? cycle + 0.5 : cycle - 0.5;
        return (cycle < 0.5 ? 1 : -1) + EdgeCorrection(cycle, step) - EdgeCorrection(half, step);
    }
    case Wave::Triangle:
        return 4 * std::abs(cycle - 0.5) - 1;
    case Wave::Saw:
        return 2 * cycle - 1 - EdgeCorrection(cycle, step);
    case Wave::Noise:
        noise = noise * 1664525u + 1013904223u; // a fixed sequence: the same clip every build
        return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1;
    }
    return 0;
}

// Sweeps are exponential, as pitch is heard.
double Sweep(double from, double to, double u) {
    return to > 0 ? from * std::pow(to / from, u) : from;
}

// How far a one-pole low-pass moves toward its input each sample.
double PoleCoefficient(double cutoff, int sampleRate) {
    return 1 - std::exp(-2 * std::numbers::pi * std::min(cutoff, 0.45 * sampleRate) / sampleRate);
}

// One side of a voice: `cents` off its pitch, at `gain`.
void RenderSide(const SynthVoice& v, int sampleRate, double cents, double gain, Channel& out) {
    if (gain <= 0) return;
    const size_t first = static_cast<size_t>(std::lround(v.start * sampleRate));
    const size_t count = static_cast<size_t>(std::lround(v.length * sampleRate));
    const double tune = std::pow(2.0, cents / 1200);
    const bool filtered = v.filter.type != SynthFilter::Type::None;
    const double fixedPole = PoleCoefficient(v.filter.cutoff, sampleRate);
    double phase = 0, low = 0;
    uint32_t noise = v.seed;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double u = v.length > 0 ? t / v.length : 0;
        const double step = Sweep(v.frequency, v.frequencyEnd, u) * tune / sampleRate;
        double s = Sample(v.wave, phase, std::min(step, 0.5), noise);
        if (filtered) {
            const double pole =
                v.filter.cutoffEnd > 0
                    ? PoleCoefficient(Sweep(v.filter.cutoff, v.filter.cutoffEnd, u), sampleRate)
                    : fixedPole;
            low += pole * (s - low);
            s = v.filter.type == SynthFilter::Type::LowPass ? low : s - low;
        }
        out[first + i] += gain * v.volume * v.envelope.Gain(t, v.length) * s;
        phase += step;
    }
}

// Centre plays at full gain on both sides; a pan takes the far side down toward silence.
void RenderVoice(const SynthVoice& v, int sampleRate, Channel& left, Channel& right) {
    RenderSide(v, sampleRate, -v.detune / 2, std::min(1.0, 1 - v.pan), left);
    RenderSide(v, sampleRate, v.detune / 2, std::min(1.0, 1 + v.pan), right);
}

void AddEcho(const SynthEcho& echo, int sampleRate, Channel& left, Channel& right) {
    const size_t d = static_cast<size_t>(std::lround(echo.time * sampleRate));
    if (d == 0 || echo.mix == 0) return;
    Channel wetLeft(left.size(), 0.0), wetRight(right.size(), 0.0);
    for (size_t i = d; i < left.size(); ++i) {
        if (echo.pingPong) {
            wetLeft[i] = 0.5 * (left[i - d] + right[i - d]) + echo.feedback * wetRight[i - d];
            wetRight[i] = echo.feedback * wetLeft[i - d];
        } else {
            wetLeft[i] = left[i - d] + echo.feedback * wetLeft[i - d];
            wetRight[i] = right[i - d] + echo.feedback * wetRight[i - d];
        }
    }
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] += echo.mix * wetLeft[i];
        right[i] += echo.mix * wetRight[i];
    }
}

// Seconds that may ring past the clip's end: the voices' own overhang, the width's delay and the echoes.
double Overhang(const SynthRecipe& recipe, double widthDelay) {
    double overhang = widthDelay;
    for (const SynthVoice& v : recipe.voices)
        overhang = std::max(overhang, v.start + v.length - recipe.duration + widthDelay);
    if (recipe.echo.time > 0 && recipe.echo.mix > 0) {
        const double repeats =
            recipe.echo.feedback > 0 ? std::ceil(std::log(kEchoFloor) / std::log(recipe.echo.feedback)) : 1;
        overhang += recipe.echo.time * (repeats + 1);
    }
    return overhang;
}

size_t Frames(const SynthRecipe& recipe) {
    return static_cast<size_t>(std::lround(recipe.duration * recipe.sampleRate));
}

// The recipe with every frequency scaled by `pitch`.
AudioClip::Sides RenderClip(const SynthRecipe& recipe, double pitch) {
    const int rate = recipe.sampleRate;
    const size_t length = Frames(recipe);
    const double widthDelay = recipe.width * kWidestDelay;
    // A loop is rendered with what rings past its end, which is then folded back onto its start.
    const size_t rendered =
        length + (recipe.loop ? static_cast<size_t>(std::ceil(Overhang(recipe, widthDelay) * rate)) : 0);
    Channel left(rendered, 0.0), right(rendered, 0.0);
    for (SynthVoice v : recipe.voices) {
        v.frequency *= pitch;
        v.frequencyEnd *= pitch;
        RenderVoice(v, rate, left, right);
    }
    // Width: the right side comes a few milliseconds late, which the ear hears as space, not echo.
    const size_t delay = static_cast<size_t>(std::lround(widthDelay * rate));
    if (delay > 0 && delay < rendered) {
        std::copy_backward(right.begin(), right.end() - static_cast<std::ptrdiff_t>(delay), right.end());
        std::fill(right.begin(), right.begin() + static_cast<std::ptrdiff_t>(delay), 0.0);
    }
    AddEcho(recipe.echo, rate, left, right);
    for (Channel* side : {&left, &right}) {
        if (recipe.loop) {
            for (size_t i = length; i < rendered; ++i)
                (*side)[i % length] += (*side)[i];
            side->resize(length);
        } else {
            const size_t fade = std::min(length, static_cast<size_t>(std::lround(kEndFade * rate)));
            for (size_t i = 0; i < fade; ++i)
                (*side)[length - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
        }
    }
    double peak = 0;
    for (const Channel* side : {&left, &right})
        for (double s : *side)
            peak = std::max(peak, std::abs(s));
    // Layers may add up past full scale: the whole clip is scaled rather than clipped.
    double scale = peak > 1 ? 1 / peak : 1;
    if (recipe.peak > 0 && peak > 0) scale = recipe.peak / peak;
    AudioClip::Sides sides;
    for (auto [side, out] : {std::pair{&left, &sides.left}, std::pair{&right, &sides.right}}) {
        out->reserve(length);
        for (double s : *side)
            out->push_back(static_cast<int16_t>(std::clamp(std::lround(s * scale * 32767), -32767L, 32767L)));
    }
    return sides;
}

AudioClip PlannedClip(const std::shared_ptr<const SynthRecipe>& recipe, double pitch) {
    AudioClip clip(Frames(*recipe), [recipe, pitch] { return RenderClip(*recipe, pitch); });
    clip.sampleRate = recipe->sampleRate;
    return clip;
}

} // namespace

std::optional<AudioClip> SynthesiseClip(std::string_view text, std::string_view source, std::string& error) {
    auto recipe = std::make_shared<SynthRecipe>();
    if (!ReadSynthRecipe(text, source, *recipe, error)) return std::nullopt;
    AudioClip clip = PlannedClip(recipe, recipe->pitches.front());
    for (size_t i = 1; i < recipe->pitches.size(); ++i)
        clip.variants.push_back(std::make_shared<const AudioClip>(PlannedClip(recipe, recipe->pitches[i])));
    return clip;
}

} // namespace platform
