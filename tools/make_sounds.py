#!/usr/bin/env python3
"""Writes the demo sounds of Content/Audio: a short click and a looping theme.

Both are 16-bit mono WAV files made from sine tones, so the content needs no
recorded audio. When a C compiler and the system's libvorbisenc are there, the
theme is also encoded as Ogg Vorbis (tools/wav_to_ogg.c). Run from anywhere:
python3 tools/make_sounds.py
"""
import math
import shutil
import struct
import subprocess
import tempfile
import wave
from pathlib import Path

RATE = 22050
ROOT = Path(__file__).resolve().parent.parent / "Content" / "Audio"


def write_wav(path, samples):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples)
        out.writeframes(frames)
    print(f"{path.relative_to(ROOT.parent.parent)}: {path.stat().st_size} bytes, {len(samples) / RATE:.2f} s")


def tone(frequency, seconds, volume=0.5, attack=0.005, release=0.05):
    count = int(seconds * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / attack) * min(1.0, (seconds - t) / release)
        # A touch of the octave gives the sine a softer, rounder colour.
        value = math.sin(2 * math.pi * frequency * t) + 0.25 * math.sin(4 * math.pi * frequency * t)
        out.append(volume * envelope * value / 1.25)
    return out


def click():
    # A quick falling blip: a high tone that decays within 60 ms.
    count = int(0.06 * RATE)
    return [0.7 * math.exp(-i / (0.012 * RATE)) * math.sin(2 * math.pi * (1800 - 8000 * i / RATE) * i / RATE)
            for i in range(count)]


def theme():
    # Four bars of a gentle pentatonic tune, 4 seconds, that loops cleanly.
    notes = [("E5", 0.25), ("G5", 0.25), ("A5", 0.5), ("G5", 0.25), ("E5", 0.25), ("D5", 0.5),
             ("C5", 0.25), ("D5", 0.25), ("E5", 0.5), ("G5", 0.5), ("E5", 0.5)]
    pitch = {"C5": 523.25, "D5": 587.33, "E5": 659.25, "G5": 783.99, "A5": 880.00}
    melody = []
    for name, seconds in notes:
        melody += tone(pitch[name], seconds, volume=0.35, release=0.08)
    total = int(4.0 * RATE)
    melody = (melody + [0.0] * total)[:total]
    bass = []
    for root in (130.81, 174.61, 196.00, 130.81):
        bass += tone(root, 1.0, volume=0.2, attack=0.02, release=0.2)
    return [m + b for m, b in zip(melody, bass)]


def encode_ogg(wav_path, ogg_path):
    compiler = shutil.which("cc") or shutil.which("gcc")
    if not compiler:
        print("no C compiler: Ogg skipped")
        return
    source = Path(__file__).resolve().parent / "wav_to_ogg.c"
    with tempfile.TemporaryDirectory() as folder:
        encoder = Path(folder) / "wav_to_ogg"
        built = subprocess.run([compiler, "-O2", "-o", str(encoder), str(source), "-lvorbisenc", "-lvorbis", "-logg",
                                "-lm"], capture_output=True, text=True)
        if built.returncode != 0:
            print("libvorbisenc not usable: Ogg skipped\n" + built.stderr)
            return
        subprocess.run([str(encoder), str(wav_path), str(ogg_path)], check=True)
    print(f"{ogg_path.relative_to(ROOT.parent.parent)}: {ogg_path.stat().st_size} bytes")


if __name__ == "__main__":
    write_wav(ROOT / "Sfx" / "Click.wav", click())
    write_wav(ROOT / "Music" / "Theme.wav", theme())
    encode_ogg(ROOT / "Music" / "Theme.wav", ROOT / "Music" / "Theme.ogg")
