"""Writes 16-bit signed mono PCM WAV files, the only format the engine loads."""

import array
import os
import sys
import wave

from synth import SR


def to_pcm16(samples):
    """Float samples to little-endian int16 bytes; clips rather than wraps."""
    ints = array.array("h")
    for v in samples:
        s = int(round(v * 32767.0))
        if s > 32767:
            s = 32767
        elif s < -32768:
            s = -32768
        ints.append(s)
    if sys.byteorder == "big":
        ints.byteswap()
    return ints.tobytes()


def write_wav(path, samples, rate=SR):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(to_pcm16(samples))
    os.replace(tmp, path)
