#!/usr/bin/env python3
"""Writes the game's two sounds into art/sounds/: the click "button.wav" and the background
music "bgsound.wav". Both are mono, 22050 Hz, 16-bit. The music loops seamlessly: every note
that rings past the end of the loop is mixed back into its beginning.

The music is also encoded as "bgsound.ogg" (oggenc, from vorbis-tools), which the Android
package carries in place of the WAV to keep it small.

Usage: tools/make_sounds.py [ART_FOLDER]   (default: the art folder next to this script)
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import wave

RATE = 22050

# Click: a short, soft wooden tap.
CLICK_MS = 100

# Music: I - vi - IV - V in C major, one bar of four beats a chord; at 120 beats a minute the
# loop lasts 8 s, which keeps the file small (mono 16-bit: 44 KB a second).
BEATS_PER_MINUTE = 120
BEATS_PER_BAR = 4
CHORDS = [  # MIDI notes: bass root, then the chord tones the pad and the arpeggio use
    (48, [60, 64, 67]),  # C
    (45, [57, 60, 64]),  # Am
    (41, [57, 60, 65]),  # F
    (43, [59, 62, 67]),  # G
]
# Arpeggio, in eighth notes, as indexes into the chord tones; 3 is the top tone an octave up.
ARPEGGIO = [0, 1, 2, 3, 2, 1, 0, 1]

BEAT_S = 60.0 / BEATS_PER_MINUTE
BAR_S = BEAT_S * BEATS_PER_BAR
LOOP_S = BAR_S * len(CHORDS)


def frequency(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def triangle(phase):
    """A triangle wave of period 1 in phase, between -1 and 1."""
    p = phase % 1.0
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


def add_note(buffer, start_s, length_s, freq, volume, attack_s, release_s, voice, wrap):
    """Mixes one note into buffer. voice(phase_seconds) gives the raw wave. The envelope rises
    over attack_s, holds, then falls exponentially; after length_s it fades out over release_s.
    With wrap, samples past the end go round to the beginning (a seamless loop)."""
    total = len(buffer)
    first = int(round(start_s * RATE))
    count = int((length_s + release_s) * RATE)
    for i in range(count):
        t = i / RATE
        if t < attack_s:
            env = t / attack_s
        else:
            env = math.exp(-(t - attack_s) * 1.8 / max(length_s, 1e-3))
        if t > length_s:
            env *= max(0.0, 1.0 - (t - length_s) / release_s)
        # Smooth start so that no note clicks in.
        env *= 0.5 - 0.5 * math.cos(math.pi * min(1.0, t / max(attack_s, 1e-3)))
        j = first + i
        if j >= total:
            if not wrap:
                break
            j %= total
        buffer[j] += volume * env * voice(freq, t)


def sine_voice(freq, t):
    return math.sin(2 * math.pi * freq * t) + 0.15 * math.sin(4 * math.pi * freq * t)


def pad_voice(freq, t):
    # Two slightly detuned soft triangles give a gentle chorus.
    return 0.5 * (triangle(freq * t) + triangle(freq * 1.003 * t))


def bass_voice(freq, t):
    return math.sin(2 * math.pi * freq * t)


def music():
    buffer = [0.0] * int(round(LOOP_S * RATE))
    eighth = BEAT_S / 2
    for bar, (root, tones) in enumerate(CHORDS):
        bar_start = bar * BAR_S
        add_note(buffer, bar_start, BAR_S * 0.9, frequency(root), 0.30, 0.05, 0.4, bass_voice, True)
        for tone in tones:
            add_note(buffer, bar_start, BAR_S, frequency(tone), 0.09, 0.6, 0.8, pad_voice, True)
        notes = tones + [tones[0] + 12]
        for step, index in enumerate(ARPEGGIO):
            add_note(buffer, bar_start + step * eighth, eighth * 1.6, frequency(notes[index] + 12),
                     0.16, 0.008, 0.25, sine_voice, True)
    return buffer


def click():
    buffer = [0.0] * int(RATE * CLICK_MS / 1000)
    for i in range(len(buffer)):
        t = i / RATE
        body = math.sin(2 * math.pi * 900 * t) * math.exp(-t * 70)
        knock = math.sin(2 * math.pi * 1800 * t) * math.exp(-t * 160) * 0.4
        attack = min(1.0, t / 0.002)
        buffer[i] = (body + knock) * attack
    # Fade the last 10 ms to silence so the clip ends without a tick.
    fade = int(RATE * 0.010)
    for k in range(fade):
        buffer[-1 - k] *= k / fade
    return buffer


def write_wav(path, samples, peak):
    """Writes samples scaled so that the loudest one reaches peak (0..1 of full scale)."""
    loudest = max(abs(s) for s in samples) or 1.0
    scale = peak * 32767 / loudest
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return len(samples) * 1000 // RATE


def main():
    art = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "art")
    folder = os.path.join(art, "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, samples, peak in (("button.wav", click(), 0.45), ("bgsound.wav", music(), 0.5)):
        path = os.path.join(folder, name)
        ms = write_wav(path, samples, peak)
        print(f"{os.path.normpath(path)}: {ms} ms, {os.path.getsize(path)} bytes")
    wav, ogg = os.path.join(folder, "bgsound.wav"), os.path.join(folder, "bgsound.ogg")
    if not shutil.which("oggenc"):
        print("oggenc is missing (vorbis-tools): bgsound.ogg left as it was", file=sys.stderr)
        return 1
    subprocess.run(["oggenc", "--quiet", "-q", "3", "-o", ogg, wav], check=True)
    print(f"{os.path.normpath(ogg)}: {os.path.getsize(ogg)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
