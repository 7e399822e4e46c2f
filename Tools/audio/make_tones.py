#!/usr/bin/env python3
"""Writes the game's sounds as short PCM WAV files synthesised from tones.

Usage: make_tones.py OUTPUT_DIR [--check]

Every sound is a sum of sine partials under a short attack and a decay, at
11025 Hz, 16-bit mono, so the files stay small. The output is deterministic:
--check compares the files in OUTPUT_DIR with what would be written and
exits with 1 naming each one that differs.
"""
import io
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 11025

# name: (seconds, [(start seconds, frequency Hz, length seconds, level)])
SOUNDS = {
    "ButtonClick": (0.08, [(0.0, 1320.0, 0.08, 0.5)]),
    "ButtonClickError": (0.2, [(0.0, 220.0, 0.09, 0.5), (0.1, 196.0, 0.1, 0.5)]),
    "WindowOpened": (0.25, [(0.0, 523.25, 0.12, 0.4), (0.1, 783.99, 0.15, 0.4)]),
    "WindowClosed": (0.25, [(0.0, 783.99, 0.12, 0.4), (0.1, 523.25, 0.15, 0.4)]),
    "PlayerWin": (1.0, [(0.0, 523.25, 0.25, 0.4), (0.2, 659.25, 0.25, 0.4),
                        (0.4, 783.99, 0.25, 0.4), (0.6, 1046.5, 0.4, 0.4)]),
    "PlayerLose": (1.0, [(0.0, 392.0, 0.3, 0.4), (0.3, 349.23, 0.3, 0.4), (0.6, 261.63, 0.4, 0.4)]),
    "UltimateAttack": (0.6, [(0.0, 110.0, 0.6, 0.5), (0.0, 220.0, 0.4, 0.3), (0.05, 880.0, 0.2, 0.2)]),
    # A four-bar loop of a simple arpeggio.
    "Music": (4.0, [(bar * 1.0 + step * 0.25, freq, 0.3, 0.25)
                    for bar, chord in enumerate([(261.63, 329.63, 392.0, 523.25),
                                                 (220.0, 261.63, 329.63, 440.0),
                                                 (174.61, 220.0, 261.63, 349.23),
                                                 (196.0, 246.94, 293.66, 392.0)])
                    for step, freq in enumerate(chord)]),
}


def envelope(t, length):
    attack = 0.005
    if t < attack:
        return t / attack
    return max(0.0, 1.0 - (t - attack) / max(length - attack, 1e-6)) ** 2


def render(seconds, notes):
    count = int(seconds * RATE)
    samples = [0.0] * count
    for start, freq, length, level in notes:
        first = int(start * RATE)
        for i in range(int(length * RATE)):
            at = first + i
            if at >= count:
                break
            t = i / RATE
            samples[at] += level * envelope(t, length) * math.sin(2.0 * math.pi * freq * t)
    out = io.BytesIO()
    with wave.open(out, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))
    return out.getvalue()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = Path(argv[1])
    check = "--check" in argv[2:]
    stale = []
    for name, (seconds, notes) in SOUNDS.items():
        data = render(seconds, notes)
        path = folder / f"{name}.wav"
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(str(path))
        else:
            folder.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    for path in stale:
        print(f"{path}: differs from what {Path(__file__).name} writes", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
