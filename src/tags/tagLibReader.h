// The eleven tag values from TagLib's generic properties, for the audio files the own readers find no tag
// in: FLAC, Ogg Vorbis, Opus, Speex, MP4/M4A, ASF/WMA, AIFF, WavPack, Musepack, TrueAudio and more.
#pragma once

#include "platform/fileOpen.h"
#include "tags/audioTagValues.h"

#include <QString>

// Reads the file's tag through TagLib. True when the library knows the file and its tag holds at least one
// of the eleven values; values then holds them, and source says which container and tag they came from
// ("FLAC file, Vorbis comment"). Only the tags are read, never the audio properties.
// open: the file already opened by an earlier reader, else it is opened here.
bool ReadTagLibValues(const QString& fileName, TTagValues& values, QString& source,
                      Platform::TReadOnlyFile* open = nullptr);
