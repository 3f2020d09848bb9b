#!/usr/bin/env python3
"""Writes every clip the sound manager names as a small WAV under content/sounds/.

Synthesised here with the standard library only (no samples, nothing downloaded), with fixed
random seeds, so running it again writes the same bytes. 22 050 Hz, mono, 16-bit PCM. The music,
by far the longest clip, is written as Ogg Vorbis instead (oggenc from vorbis-tools, with a fixed
stream serial so the bytes repeat too): a fifteenth of the WAV's size, for the browser's download.

Usage: make_sounds.py [OUT_DIR]   (OUT_DIR defaults to content/sounds of this repository)
"""

import math
import random
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

RATE = 22050


def note(name: str) -> float:
    """Frequency of a note name like 'A4' or 'C#5'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2,
             "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def silence(seconds: float) -> list:
    return [0.0] * int(seconds * RATE)


def envelope(i: int, n: int, attack: float, release: float) -> float:
    """Linear attack from 0, exponential-ish release to 0 at the end."""
    a = int(attack * RATE)
    if a and i < a:
        return i / a
    r = int(release * RATE)
    if r and i > n - r:
        return max(0.0, (n - i) / r) ** 2
    return 1.0


def tone(freq: float, seconds: float, level: float = 0.5, attack: float = 0.005,
         release: float = 0.08, harmonics=(1.0, 0.3, 0.1), glide: float = 0.0) -> list:
    """A soft bell-like tone: a few harmonics, an attack and a decaying release."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq * (1 + glide * i / n)
        phase += 2 * math.pi * f / RATE
        s = sum(h * math.sin(phase * (k + 1)) for k, h in enumerate(harmonics))
        decay = math.exp(-3.0 * i / n)
        out.append(level * s / sum(harmonics) * decay * envelope(i, n, attack, release))
    return out


def mix(*tracks, offsets=None) -> list:
    offsets = offsets or [0.0] * len(tracks)
    length = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * length
    for track, offset in zip(tracks, offsets):
        start = int(offset * RATE)
        for i, s in enumerate(track):
            out[start + i] += s
    return out


def button() -> list:
    return tone(note("E6"), 0.06, 0.45, attack=0.001, release=0.04, harmonics=(1.0, 0.2))


def popup() -> list:
    return tone(note("G5"), 0.16, 0.4, glide=0.5, harmonics=(1.0, 0.4))


def win() -> list:
    """A rising three-note chime, the last note held."""
    return mix(tone(note("C5"), 0.25, 0.4), tone(note("E5"), 0.25, 0.4),
               tone(note("G5"), 0.7, 0.45, release=0.4), offsets=[0.0, 0.12, 0.24])


def wrong() -> list:
    """A low two-note buzz, falling."""
    buzz = (1.0, 0.6, 0.45, 0.3)
    return mix(tone(note("D3"), 0.18, 0.45, harmonics=buzz),
               tone(note("A2"), 0.3, 0.45, harmonics=buzz), offsets=[0.0, 0.16])


def found() -> list:
    """Two quick rising notes: one right part found, more to go (lighter than the win)."""
    return mix(tone(note("G5"), 0.14, 0.38), tone(note("C6"), 0.3, 0.4, release=0.2),
               offsets=[0.0, 0.09])


def reward() -> list:
    """A bright arpeggio with a sparkle on top."""
    notes = ["C5", "E5", "G5", "C6"]
    tracks = [tone(note(n), 0.4, 0.32) for n in notes]
    tracks.append(tone(note("E7"), 0.3, 0.12, harmonics=(1.0,)))
    return mix(*tracks, offsets=[0.0, 0.07, 0.14, 0.21, 0.3])


def no_internet() -> list:
    """Two soft falling notes: something is missing."""
    return mix(tone(note("A4"), 0.22, 0.4), tone(note("E4"), 0.35, 0.4), offsets=[0.0, 0.18])


def erasing() -> list:
    """A gentle rub: low-passed noise with a slow wobble, one second that loops seamlessly."""
    rng = random.Random(7)
    n = RATE
    raw = [rng.uniform(-1, 1) for _ in range(n)]
    # Two passes of a one-pole low-pass, run round the loop so its end meets its start.
    out = raw[:]
    for _ in range(2):
        y = 0.0
        for _ in range(2):  # the second lap starts from the loop's steady state
            for i in range(n):
                y += 0.12 * (out[i] - y)
                out[i] = y
    peak = max(abs(s) for s in out)
    return [0.35 * s / peak * (0.8 + 0.2 * math.sin(2 * math.pi * 4 * i / n))
            for i, s in enumerate(out)]


def wheel() -> list:
    """Ticks that slow down, one per slot passing the pointer."""
    out = silence(2.6)
    t = 0.0
    gap = 0.06
    while t < 2.4:
        tick = tone(note("A6"), 0.03, 0.35, attack=0.0005, release=0.02, harmonics=(1.0, 0.5))
        start = int(t * RATE)
        for i, s in enumerate(tick):
            if start + i < len(out):
                out[start + i] += s
        t += gap
        gap *= 1.06
    return out


def music() -> list:
    """Eight bars of a light pentatonic melody over a bass, looping seamlessly."""
    beat = 0.3
    melody = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5",
              "E5", "G5", "A5", "C6", "A5", "G5", "E5", "G5",
              "A5", "G5", "E5", "D5", "C5", "D5", "E5", "D5",
              "C5", "D5", "E5", "G5", "E5", "D5", "C5", None]
    bass = ["C3", "A2", "F2", "G2", "C3", "A2", "F2", "G2"]
    length = int(len(melody) * beat * RATE)
    out = [0.0] * length
    for k, name in enumerate(melody):
        if name:
            t = tone(note(name), beat * 1.5, 0.22, release=0.15)
            start = int(k * beat * RATE)
            for i, s in enumerate(t):
                out[(start + i) % length] += s  # a tail past the end wraps to the start
    for k, name in enumerate(bass):
        t = tone(note(name), beat * 4, 0.2, release=0.3, harmonics=(1.0, 0.5, 0.2))
        start = int(k * beat * 4 * RATE)
        for i, s in enumerate(t):
            out[(start + i) % length] += s
    return out


CLIPS = {
    "music": music,
    "button": button,
    "win": win,
    "wrong": wrong,
    "found": found,
    "erasing": erasing,
    "wheel": wheel,
    "no_internet": no_internet,
    "popup": popup,
    "reward": reward,
}


def write(path: Path, samples: list) -> None:
    peak = max(1.0, max(abs(s) for s in samples))
    frames = b"".join(struct.pack("<h", int(round(32767 * s / peak))) for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


# Clips written as Ogg Vorbis (quality 4: no audible loss on these soft synthesised tones).
VORBIS = {"music"}


def write_vorbis(path: Path, samples: list) -> None:
    with tempfile.TemporaryDirectory() as work:
        wav = Path(work) / "clip.wav"
        write(wav, samples)
        subprocess.run(["oggenc", "-Q", "-q", "4", "--serial", "1", "-o", str(path), str(wav)],
                       check=True)


def main() -> int:
    root = Path(__file__).resolve().parents[2]
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "content" / "sounds"
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, make in CLIPS.items():
        if name in VORBIS:
            write_vorbis(out_dir / f"{name}.ogg", make())
        else:
            write(out_dir / f"{name}.wav", make())
    return 0


if __name__ == "__main__":
    sys.exit(main())
