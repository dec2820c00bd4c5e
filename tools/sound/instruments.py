"""Chip instruments for the music loops.

An instrument is a function (pitch, seconds, velocity) -> samples; pitch is
a MIDI number, or a kit letter for drums.  The returned samples include the
release tail, which the sequencer wraps round the loop.
"""

import math
import random

from synth import (
    n_of, const, sweep_exp, vibrato, square, triangle, noise_white,
    env_adsr, env_decay, lowpass, highpass, bandpass, mul, mix, gain, midi_freq,
)


def lead(duty=0.25, lp=3200, vib=0.004, attack=0.008, decay=0.12,
         sustain=0.6, release=0.12, gate=0.9):
    def play(pitch, dur, vel):
        f = midi_freq(pitch)
        n = n_of(dur + release)
        freqs = vibrato(const(f, n), 5.2, vib, delay=0.18) if vib else const(f, n)
        env = env_adsr(n, attack, decay, sustain, dur * gate, release)
        return gain(lowpass(mul(square(freqs, duty), env), lp), vel)
    return play


def soft_lead(vib=0.005, release=0.18, gate=0.92):
    """Triangle lead with a faint pulse edge, for the calmer worlds."""
    def play(pitch, dur, vel):
        f = midi_freq(pitch)
        n = n_of(dur + release)
        freqs = vibrato(const(f, n), 4.8, vib, delay=0.2)
        env = env_adsr(n, 0.012, 0.15, 0.7, dur * gate, release)
        body = mul(triangle(freqs), env)
        edge = lowpass(mul(square(freqs, 0.125), env), 2400)
        return gain(mix((body, 0.85), (edge, 0.2)), vel)
    return play


def bass(release=0.06, gate=0.85, levels=16):
    def play(pitch, dur, vel):
        n = n_of(dur + release)
        env = env_adsr(n, 0.004, 0.1, 0.75, dur * gate, release)
        wave = triangle(const(midi_freq(pitch), n), levels)
        return gain(lowpass(mul(wave, env), 1800), vel)
    return play


def pluck(duty=0.5, tau=0.12, lp=2200):
    def play(pitch, dur, vel):
        n = n_of(max(dur, tau * 4))
        env = env_decay(n, 0.003, tau)
        tail = n_of(0.01)
        for i in range(tail):
            env[n - 1 - i] *= i / tail
        return gain(lowpass(mul(square(const(midi_freq(pitch), n), duty), env), lp), vel)
    return play


def bell(tau=0.35):
    def play(pitch, dur, vel):
        f = midi_freq(pitch)
        n = n_of(tau * 5)
        env = env_decay(n, 0.002, tau)
        tail = n_of(0.02)
        for i in range(tail):
            env[n - 1 - i] *= i / tail
        body = mul(triangle(const(f, n)), env)
        shine = lowpass(mul(square(const(f * 2, n), 0.125), env_decay(n, 0.001, tau / 3)), 6000)
        return gain(mix((body, 0.8), (shine, 0.25)), vel)
    return play


def pad(attack=0.3, release=0.5, detune=0.003):
    def play(pitch, dur, vel):
        f = midi_freq(pitch)
        n = n_of(dur + release)
        env = env_adsr(n, attack, 0.2, 0.8, dur, release)
        a = triangle(const(f * (1 - detune), n))
        b = triangle(const(f * (1 + detune), n))
        return gain(lowpass(mul(mix((a, 0.5), (b, 0.5)), env), 1500), vel)
    return play


def drum_kit(seed, tone=1.0):
    """Soft chip kit: k kick, s snare, r rim, h hat, o open hat, c shaker."""
    rng = random.Random(seed)

    def kick(vel):
        n = n_of(0.16)
        body = triangle(sweep_exp(150 * tone, 42, n))
        return gain(mul(body, env_decay(n, 0.002, 0.05)), vel)

    def snare(vel):
        n = n_of(0.14)
        rattle = bandpass(noise_white(n, rng), 1900, 0.8)
        knock = triangle(sweep_exp(210 * tone, 150, n))
        return gain(mix((mul(rattle, env_decay(n, 0.001, 0.045)), 0.9),
                        (mul(knock, env_decay(n, 0.001, 0.025)), 0.5)), vel)

    def rim(vel):
        n = n_of(0.05)
        click = lowpass(square(const(820 * tone, n), 0.5), 3000)
        return gain(mul(click, env_decay(n, 0.001, 0.01)), vel)

    def hat(vel, tau=0.01):
        n = n_of(tau * 5)
        hiss = highpass(noise_white(n, rng), 6000)
        return gain(mul(hiss, env_decay(n, 0.0005, tau)), vel)

    def shaker(vel):
        n = n_of(0.06)
        hiss = highpass(noise_white(n, rng), 4500)
        env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
        return gain(mul(hiss, env), vel)

    pieces = {"k": kick, "s": snare, "r": rim, "h": hat,
              "o": lambda v: hat(v, 0.05), "c": shaker}

    def play(pitch, dur, vel):
        return pieces[pitch](vel)
    return play
