#!/usr/bin/env python3
"""Writes the game's sounds into Content/Audio, all synthesised here.

Effects (16-bit mono WAV): a short click for buttons, footsteps on a path and
the chime of a notice card. Music: a short looping theme (WAV and Ogg), and
three loops of about twelve seconds as Ogg Vorbis only: the title, the
village by day and the evening. Ogg needs a C compiler and the system's
libvorbisenc (tools/wav_to_ogg.c); without them the music is written as WAV.
The output is the same on every run. Run from anywhere:
python3 tools/make_sounds.py
"""
import math
import random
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
    shown = path.relative_to(ROOT.parent.parent) if path.is_relative_to(ROOT.parent.parent) else path.name
    print(f"{shown}: {path.stat().st_size} bytes, {len(samples) / RATE:.2f} s")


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


PITCH = {}
for octave in range(1, 8):
    for i, name in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]):
        PITCH[f"{name}{octave}"] = 440.0 * 2 ** ((12 * (octave + 1) + i - 69) / 12)


def mix_into(track, start_seconds, samples):
    start = int(start_seconds * RATE)
    for i, value in enumerate(samples):
        if start + i < len(track):
            track[start + i] += value


def pluck(frequency, seconds, volume):
    # A plucked string: bright at the attack, fading away exponentially.
    count = int(seconds * RATE)
    return [volume * min(1.0, i / 40) * math.exp(-3.0 * i / count) *
            (math.sin(2 * math.pi * frequency * i / RATE) + 0.3 * math.sin(6 * math.pi * frequency * i / RATE))
            for i in range(count)]


def pad(frequencies, seconds, volume):
    # A soft held chord that swells in and out, slightly detuned for warmth.
    count = int(seconds * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        envelope = math.sin(math.pi * i / count) ** 2
        value = sum(math.sin(2 * math.pi * f * t) + 0.5 * math.sin(2 * math.pi * f * 1.003 * t) for f in frequencies)
        out.append(volume * envelope * value / (1.5 * len(frequencies)))
    return out


def song(seconds, beat, melody, chords, lead, chord_volume, bass_volume):
    """`melody`: (note or None, beats); `chords`: (notes, beats) with the bass one octave under the first note."""
    track = [0.0] * int(seconds * RATE)
    at = 0.0
    for note, beats in melody:
        if note:
            mix_into(track, at, lead(PITCH[note], beats * beat))
        at += beats * beat
    at = 0.0
    for notes, beats in chords:
        mix_into(track, at, pad([PITCH[n] for n in notes], beats * beat, chord_volume))
        root = PITCH[notes[0]] / 2
        mix_into(track, at, tone(root, beats * beat, volume=bass_volume, attack=0.03, release=0.3))
        at += beats * beat
    peak = max(abs(v) for v in track) or 1.0
    return [0.85 * v / peak for v in track]


def title_music():
    # Slow and open: a pentatonic line over C, A minor, F and G.
    melody = [("E5", 2), ("G5", 1), ("A5", 1), ("G5", 2), ("E5", 2), ("D5", 2), ("C5", 1), ("D5", 1), ("E5", 4),
              ("G5", 2), ("A5", 1), ("C6", 1), ("A5", 2), ("G5", 2), ("E5", 2), ("D5", 2), ("C5", 4)]
    chords = [(["C4", "E4", "G4"], 4), (["A3", "C4", "E4"], 4), (["F3", "A3", "C4"], 4), (["G3", "B3", "D4"], 4)] * 2
    return song(16 * 0.75 * 2, 0.75, melody, chords, lambda f, s: pluck(f, s, 0.3), 0.22, 0.12)


def village_day_music():
    # Bright and walking: a dotted tune in G over G, C, D, G.
    melody = [("D5", 1), ("G5", 1), ("B5", 1), ("A5", 1), ("G5", 1.5), ("E5", 0.5), ("D5", 2),
              ("E5", 1), ("G5", 1), ("A5", 1), ("B5", 1), ("A5", 3), (None, 1),
              ("B5", 1), ("D6", 1), ("B5", 1), ("A5", 1), ("G5", 1.5), ("E5", 0.5), ("D5", 2),
              ("E5", 1), ("D5", 1), ("B4", 1), ("A4", 1), ("G4", 3), (None, 1)]
    chords = [(["G3", "B3", "D4"], 4), (["C4", "E4", "G4"], 4), (["D4", "F#4", "A4"], 4), (["G3", "B3", "D4"], 4)] * 2
    return song(32 * 0.4, 0.4, melody, chords, lambda f, s: pluck(f, s * 1.6, 0.32), 0.16, 0.14)


def evening_music():
    # Quiet and low: a minor lullaby over A minor, F, C and E minor.
    melody = [("A4", 3), ("C5", 1), ("E5", 4), ("D5", 3), ("C5", 1), ("B4", 4),
              ("C5", 3), ("E5", 1), ("A5", 2), ("G5", 2), ("E5", 6), (None, 2)]
    chords = [(["A3", "C4", "E4"], 8), (["F3", "A3", "C4"], 8), (["C4", "E4", "G4"], 8), (["E3", "G3", "B3"], 8)]
    return song(32 * 0.45, 0.45, melody, chords,
                lambda f, s: tone(f, s, volume=0.3, attack=0.08, release=0.4), 0.25, 0.1)


def footsteps():
    # Two soft steps on a dirt path in 0.8 s: filtered noise with a low thump.
    noise = random.Random(7)
    track = [0.0] * int(0.8 * RATE)
    for at in (0.0, 0.4):
        count = int(0.12 * RATE)
        smooth = 0.0
        step = []
        for i in range(count):
            smooth += 0.25 * (noise.uniform(-1, 1) - smooth)
            thump = math.sin(2 * math.pi * 90 * i / RATE)
            step.append(math.exp(-i / (0.025 * RATE)) * (0.7 * smooth + 0.5 * thump))
        mix_into(track, at, step)
    return track


def card_chime():
    # The notice card: two bell notes a fourth apart.
    track = [0.0] * int(0.7 * RATE)
    for at, note in ((0.0, "E6"), (0.12, "A6")):
        count = int(0.55 * RATE)
        f = PITCH[note]
        mix_into(track, at, [0.35 * math.exp(-i / (0.12 * RATE)) *
                             (math.sin(2 * math.pi * f * i / RATE) + 0.2 * math.sin(2 * math.pi * 2.76 * f * i / RATE))
                             for i in range(count)])
    return track


def farm_sounds():
    """The pump's stroke and release, running water, chopping wood and digging clay."""
    noise = random.Random(25)

    def burst(seconds, smoothing, volume, decay, pitch=0.0):
        out, smooth = [], 0.0
        for i in range(int(seconds * RATE)):
            smooth += smoothing * (noise.uniform(-1, 1) - smooth)
            body = math.sin(2 * math.pi * pitch * i / RATE) if pitch else 0.0
            out.append(volume * math.exp(-i / (decay * RATE)) * (smooth + 0.6 * body))
        return out

    stroke = [0.0] * int(0.6 * RATE)
    mix_into(stroke, 0.0, burst(0.35, 0.08, 0.6, 0.12, pitch=140))
    mix_into(stroke, 0.45, burst(0.12, 0.3, 0.4, 0.03, pitch=320))
    release = burst(0.3, 0.2, 0.5, 0.05, pitch=220)
    water = [0.0] * int(2.0 * RATE)
    smooth = 0.0
    for i in range(len(water)):
        smooth += 0.45 * (noise.uniform(-1, 1) - smooth)
        water[i] = 0.35 * smooth * (0.8 + 0.2 * math.sin(2 * math.pi * 3 * i / RATE))
    chop = [0.0] * int(1.0 * RATE)
    for at in (0.0, 0.5):
        mix_into(chop, at, burst(0.18, 0.5, 0.8, 0.03, pitch=110))
    dig = [0.0] * int(1.0 * RATE)
    for at in (0.0, 0.45):
        mix_into(dig, at, burst(0.3, 0.12, 0.6, 0.08, pitch=70))
    return {"PumpStroke": stroke, "PumpRelease": release, "WaterRunning": water, "Chopping": chop, "Digging": dig}


def write_music(name, samples):
    """Ogg only where it can be made, so the large WAV stays out of the content."""
    ogg = ROOT / "Music" / f"{name}.ogg"
    with tempfile.TemporaryDirectory() as folder:
        wav = Path(folder) / f"{name}.wav"
        write_wav(wav, samples)
        if not encode_ogg(wav, ogg):
            shutil.copy(wav, ROOT / "Music" / f"{name}.wav")
            print(f"{name}: written as WAV; content expects {ogg.name}")


def encode_ogg(wav_path, ogg_path):
    compiler = shutil.which("cc") or shutil.which("gcc")
    if not compiler:
        print("no C compiler: Ogg skipped")
        return False
    source = Path(__file__).resolve().parent / "wav_to_ogg.c"
    with tempfile.TemporaryDirectory() as folder:
        encoder = Path(folder) / "wav_to_ogg"
        built = subprocess.run([compiler, "-O2", "-o", str(encoder), str(source), "-lvorbisenc", "-lvorbis", "-logg",
                                "-lm"], capture_output=True, text=True)
        if built.returncode != 0:
            print("libvorbisenc not usable: Ogg skipped\n" + built.stderr)
            return False
        subprocess.run([str(encoder), str(wav_path), str(ogg_path)], check=True)
    print(f"{ogg_path.relative_to(ROOT.parent.parent)}: {ogg_path.stat().st_size} bytes")
    return True


if __name__ == "__main__":
    write_wav(ROOT / "Sfx" / "Click.wav", click())
    write_wav(ROOT / "Music" / "Theme.wav", theme())
    encode_ogg(ROOT / "Music" / "Theme.wav", ROOT / "Music" / "Theme.ogg")
    write_wav(ROOT / "Sfx" / "Footsteps.wav", footsteps())
    write_wav(ROOT / "Sfx" / "CardChime.wav", card_chime())
    for name, samples in farm_sounds().items():
        write_wav(ROOT / "Sfx" / f"{name}.wav", samples)
    write_music("Title", title_music())
    write_music("VillageDay", village_day_music())
    write_music("Evening", evening_music())
