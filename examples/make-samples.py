#!/usr/bin/env python3
"""Writes the sample files of the example projects: small photos with their date in the name and in EXIF, a
phone's short clip with the moment it was taken in its QuickTime creation date, short silent MP3 files with
ID3v2 tags, and a few text documents. The files are kept in the tree; run this again only to change them (it
needs ImageMagick's convert for the pictures, ffmpeg and exiftool for the clip)."""
import os
import struct
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))

PHOTOS = [  # file name, EXIF date, two colours of the picture
    ("IMG_20240501_093012.jpg", "2024:05:01 09:30:12", "#f4b860", "#2a6f97"),
    ("IMG_20240501_174455.jpg", "2024:05:01 17:44:55", "#e76f51", "#264653"),
    ("IMG_20240502_110203.jpg", "2024:05:02 11:02:03", "#a8dadc", "#1d3557"),
    ("IMG_20240503_083921.JPG", "2024:05:03 08:39:21", "#ffd166", "#06d6a0"),
    ("IMG_20240503_201507.jpg", "2024:05:03 20:15:07", "#3d405b", "#f2cc8f"),
]

# file name, the moment it was taken with its zone (the clock time is kept), the same moment in UTC
VIDEOS = [("clip_0007.mp4", "2024:05:02 15:33:10+02:00", "2024-05-02T13:33:10Z")]

SONGS = [  # file name, artist, album, track, title, year
    ("track01.mp3", "The Lanterns", "Night Trains", "1", "Platform Nine", "2021"),
    ("Track 2.mp3", "The Lanterns", "Night Trains", "2", "Sleeper Car", "2021"),
    ("AUDIO_0003.mp3", "The Lanterns", "Night Trains", "3", "Last Stop", "2021"),
    ("new song.mp3", "Mira Holt", "Paper Boats", "1", "Harbour Lights", "2023"),
    ("mira-2.mp3", "Mira Holt", "Paper Boats", "2", "Low Tide", "2023"),
]

DOCUMENTS = {
    "Meeting Notes March.TXT": "Notes of the March meeting.\n",
    "todo list.txt": "- buy tickets\n- pack\n",
    "Budget DRAFT 2024.txt": "Travel 800\nHotel 1200\n",
}


def exif_segment(date):
    """An APP1 segment with a little-endian TIFF header, IFD0 pointing to an Exif IFD holding DateTimeOriginal."""
    value = date.encode() + b"\0"
    ifd0_offset = 8
    exif_ifd_offset = ifd0_offset + 2 + 12 + 4
    data_offset = exif_ifd_offset + 2 + 12 + 4
    tiff = b"II*\0" + struct.pack("<I", ifd0_offset)
    tiff += struct.pack("<H", 1) + struct.pack("<HHII", 0x8769, 4, 1, exif_ifd_offset) + struct.pack("<I", 0)
    tiff += struct.pack("<H", 1) + struct.pack("<HHII", 0x9003, 2, len(value), data_offset) + struct.pack("<I", 0)
    tiff += value
    payload = b"Exif\0\0" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload


def write_photo(folder, name, date, top, bottom):
    path = os.path.join(folder, name)
    subprocess.run(["convert", "-size", "96x64", f"gradient:{top}-{bottom}", "-strip", "-quality", "70",
                    "jpg:" + path], check=True)
    with open(path, "rb") as f:
        jpeg = f.read()
    with open(path, "wb") as f:
        f.write(jpeg[:2] + exif_segment(date) + jpeg[2:])


def write_video(folder, name, taken, taken_utc):
    path = os.path.join(folder, name)
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                    "testsrc=duration=1:size=96x64:rate=5", "-c:v", "libx264", "-crf", "40", "-pix_fmt", "yuv420p",
                    "-movflags", "+faststart", "-metadata", "creation_time=" + taken_utc, path], check=True)
    subprocess.run(["exiftool", "-q", "-overwrite_original", "-Keys:CreationDate=" + taken,
                    "-Keys:Make=Phone Maker", "-Keys:Model=Phone 7", path], check=True)


def synchsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def write_song(folder, name, artist, album, track, title, year):
    frames = b""
    for frame_id, text in (("TPE1", artist), ("TALB", album), ("TRCK", track), ("TIT2", title),
                           ("TYER", year)):
        data = b"\0" + text.encode("latin-1")
        frames += frame_id.encode() + struct.pack(">I", len(data)) + b"\0\0" + data
    tag = b"ID3\x03\x00\x00" + synchsafe(len(frames)) + frames
    # A quarter of a second of silence: MPEG-1 layer III frames, 128 kbit/s, 44.1 kHz, 417 bytes each.
    silence = (b"\xff\xfb\x90\x64" + bytes(413)) * 10
    with open(os.path.join(folder, name), "wb") as f:
        f.write(tag + silence)


def main():
    photos = os.path.join(HERE, "photos")
    music = os.path.join(HERE, "music")
    documents = os.path.join(HERE, "documents")
    for folder in (photos, music, documents):
        os.makedirs(folder, exist_ok=True)
    for photo in PHOTOS:
        write_photo(photos, *photo)
    for video in VIDEOS:
        write_video(photos, *video)
    for song in SONGS:
        write_song(music, *song)
    for name, text in DOCUMENTS.items():
        with open(os.path.join(documents, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
