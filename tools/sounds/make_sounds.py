#!/usr/bin/env python3
"""Writes the game's sound set as small synthesized WAV files (16-bit mono, 22050 Hz).

Deterministic: the same script always writes the same bytes. From the repository root:
    python3 tools/sounds/make_sounds.py            # into assets/GameRes/Audio/
    python3 tools/sounds/make_sounds.py --out DIR
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050

# name: list of (kind, start s, length s, frequency from, frequency to, volume)
# kinds: "tone" (sine with a short attack and a decay), "noise" (filtered clicks), "square"
SOUNDS = {
    "buttonSound": [("tone", 0.0, 0.07, 1200, 900, 0.6)],
    "buttonSoundSpread": [("tone", 0.0, 0.09, 700, 1400, 0.55)],
    "levelFailed": [("tone", 0.0, 0.25, 440, 392, 0.5), ("tone", 0.25, 0.25, 370, 330, 0.5),
                    ("tone", 0.5, 0.5, 311, 220, 0.5)],
    "tileClickBlocked": [("square", 0.0, 0.12, 180, 140, 0.35)],
    "iceCrackSound": [("noise", 0.0, 0.15, 6000, 2500, 0.5), ("tone", 0.0, 0.1, 2400, 1800, 0.25)],
    "crateCrackSound": [("noise", 0.0, 0.2, 1500, 400, 0.6)],
    "rubberSound": [("tone", 0.0, 0.18, 300, 700, 0.5)],
    "CVAmazing": [("tone", 0.0, 0.12, 523, 523, 0.5), ("tone", 0.12, 0.2, 784, 784, 0.5)],
    "CVAwesome": [("tone", 0.0, 0.12, 587, 587, 0.5), ("tone", 0.12, 0.2, 880, 880, 0.5)],
    "CVExcellent": [("tone", 0.0, 0.1, 659, 659, 0.5), ("tone", 0.1, 0.1, 784, 784, 0.5),
                    ("tone", 0.2, 0.2, 1047, 1047, 0.5)],
    "CVGreate": [("tone", 0.0, 0.15, 494, 494, 0.5), ("tone", 0.15, 0.2, 659, 659, 0.5)],
    "CVPerfect": [("tone", 0.0, 0.1, 523, 523, 0.5), ("tone", 0.1, 0.1, 659, 659, 0.5),
                  ("tone", 0.2, 0.1, 784, 784, 0.5), ("tone", 0.3, 0.25, 1047, 1047, 0.5)],
    "CVPerfectCollect": [("tone", 0.0, 0.1, 784, 784, 0.5), ("tone", 0.1, 0.1, 988, 988, 0.5),
                         ("tone", 0.2, 0.3, 1175, 1175, 0.5)],
    "perfectCollectPanel": [("tone", 0.0, 0.4, 523, 1047, 0.45), ("noise", 0.0, 0.4, 9000, 7000, 0.1)],
    "coinAdd": [("tone", 0.0, 0.06, 1319, 1319, 0.5), ("tone", 0.06, 0.14, 1760, 1760, 0.5)],
    "rewardGet": [("tone", 0.0, 0.1, 659, 659, 0.5), ("tone", 0.1, 0.1, 880, 880, 0.5),
                  ("tone", 0.2, 0.3, 1319, 1319, 0.5)],
    "circleRotation": [("noise", 0.0, 0.03, 4000, 3000, 0.4)],
    "rankUp": [("tone", 0.0, 0.35, 440, 880, 0.5)],
    "mj_doorOpen": [("noise", 0.0, 0.5, 300, 900, 0.4), ("tone", 0.0, 0.5, 110, 165, 0.3)],
    "mj_doorClose": [("noise", 0.0, 0.4, 900, 250, 0.4), ("tone", 0.3, 0.15, 90, 60, 0.5)],
    "mj_shuffle": [("noise", 0.0, 0.08, 3000, 1500, 0.45)],
    "mj_choose": [("tone", 0.0, 0.06, 980, 1100, 0.5)],
    "mj_clear": [("tone", 0.0, 0.08, 880, 880, 0.45), ("tone", 0.05, 0.15, 1320, 1320, 0.4)],
    "mj_winning": [("tone", 0.0, 0.15, 523, 523, 0.5), ("tone", 0.15, 0.15, 659, 659, 0.5),
                   ("tone", 0.3, 0.15, 784, 784, 0.5), ("tone", 0.45, 0.45, 1047, 1047, 0.5)],
    "mj_shinning": [("tone", 0.0, 0.3, 2093, 2637, 0.3), ("noise", 0.0, 0.3, 10000, 8000, 0.08)],
}

# A quiet four-bar loop for the music source.
MUSIC = {"music_main": [("tone", i * 0.5, 0.48, f, f, 0.25)
                        for i, f in enumerate([262, 330, 392, 330, 294, 349, 440, 349])]}


def render(parts, rng):
    length = max(start + dur for _, start, dur, _, _, _ in parts) + 0.02
    samples = [0.0] * int(length * RATE)
    for kind, start, dur, f0, f1, vol in parts:
        first = int(start * RATE)
        count = int(dur * RATE)
        phase = 0.0
        low = 0.0
        for i in range(count):
            t = i / RATE
            frac = i / max(count - 1, 1)
            freq = f0 + (f1 - f0) * frac
            env = min(1.0, t / 0.005) * (1.0 - frac) ** 2
            phase += 2.0 * math.pi * freq / RATE
            if kind == "tone":
                value = math.sin(phase)
            elif kind == "square":
                value = 1.0 if math.sin(phase) >= 0 else -1.0
            else:
                # White noise through a one-pole low-pass whose cut-off follows the frequency.
                alpha = min(1.0, 2.0 * math.pi * freq / RATE)
                low += alpha * (rng.uniform(-1.0, 1.0) - low)
                value = low * 2.0
            samples[first + i] += value * env * vol
    return samples


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "GameRes", "Audio"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, parts in {**SOUNDS, **MUSIC}.items():
        rng = random.Random(name)  # one fixed noise per sound
        write_wav(os.path.join(args.out, name + ".wav"), render(parts, rng))
    print(f"wrote {len(SOUNDS) + len(MUSIC)} sounds to {args.out}")


if __name__ == "__main__":
    main()
