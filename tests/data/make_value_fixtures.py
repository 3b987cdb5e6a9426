#!/usr/bin/env python3
"""Writes the value-file fixtures byte by byte, independently of the program's own encoder."""
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent


def record(title, tail, unused1, unused2, whole, doubles):
    encoded = title.encode("cp1252")
    assert len(encoded) <= 100
    title_bytes = (encoded + tail)[:100].ljust(100, b"\0")
    # length, title, 3 unused, pinion, sprocket, rim, width, aspect, 4 unused, 7 doubles
    data = (bytes([len(encoded)]) + title_bytes + unused1 + struct.pack("<5i", *whole) + unused2
            + struct.pack("<7d", *doubles))
    assert len(data) == 184
    return data


# Saved from the main window's defaults: every unused byte is zero.
(HERE / "defaults.kvt").write_bytes(record(
    "Übersetzungsdiagramm von .........", b"", b"\0" * 3, b"\0" * 4,
    (17, 38, 17, 190, 50), (1.84, 2.67, 1.93, 1.50, 1.23, 1.09, 1.00)))

# A foreign file: an earlier title's tail and junk in the unused bytes, which readers ignore.
(HERE / "handmade.kvt").write_bytes(record(
    "Größe – „Kette“ 5 €", b"TAIL OF AN OLDER TITLE", b"\xaa\xbb\xcc", b"\xde\xad\xbe\xef",
    (15, -3, 18, 130, 80), (1.84, 3.0, 1.5e20, 0.00002, -1.25, 1.0 / 3.0, 123456.789)))
