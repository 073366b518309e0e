// Which reader answers for a file, told by its first bytes, and the facts as rules get them.
#include "meta/mediaFacts.h"

#include "base/tobrixError.h"
#include "meta/imageMetadata.h"
#include "meta/imageSignature.h"
#include "meta/jpegExifDate.h"
#include "meta/metaStrings.h"
#include "meta/videoHeaders.h"
#include "platform/fileOpen.h"

using namespace MetaStrings;

namespace {
constexpr const char* NumberKeys[] = {"Duration", "Width", "Height", "FrameRate"};
constexpr const char* TextKeys[] = {"VideoCodec", "AudioCodec", "Make", "Model"};

struct TOpened {
    std::unique_ptr<Meta::TFileBytes> Bytes;
    QByteArray Head;
};

TOpened Open(const QString& fileName) {
    Platform::TFileError error;
    std::unique_ptr<Platform::TReadOnlyFile> file = Platform::TReadOnlyFile::Open(fileName, &error);
    if (!file)
        throw ETobrixError(MsgCannotOpen.arg(fileName, error.Reason));
    file->SetReadLimit(Platform::MetadataReadLimit);
    QByteArray head = file->ReadAt(0, Meta::ImageHeadBytes);
    return TOpened{std::make_unique<Meta::TFileBytes>(std::move(file)), std::move(head)};
}

// The facts of a video or sound file, or nothing when the file is in no container the readers know.
std::optional<Meta::TVideoFacts> VideoFacts(TOpened& opened, const QString& fileName) {
    const Meta::TVideoContainer container = Meta::VideoContainerOf(opened.Head);
    if (container == Meta::TVideoContainer::None || container == Meta::TVideoContainer::MpegTransport)
        return std::nullopt;
    std::optional<Meta::TVideoFacts> facts = Meta::ReadVideoFacts(*opened.Bytes, fileName, opened.Head);
    // Headers read up to the limit may lack what lies beyond it: none of them is trusted.
    if (opened.Bytes->LimitReached())
        throw ETobrixError(MsgVideoDamaged.arg(fileName));
    return facts;
}
} // namespace

namespace Meta {
Platform::TDateTimeValue ReadDateTakenOfAny(const QString& fileName) {
    TOpened opened = Open(fileName);
    std::optional<Platform::TDateTimeValue> taken;
    if (IsImageHead(opened.Head)) {
        // Most photos are JPEG files the own reader takes from the bytes in hand; the others go to the photo
        // reader, which opens them again.
        taken = JpegExifDateTakenOfOpen(opened.Bytes->File(), opened.Head);
        if (!taken) {
            opened.Bytes.reset();
            taken = FindDateTaken(fileName);
        }
    } else if (const std::optional<TVideoFacts> facts = VideoFacts(opened, fileName)) {
        taken = facts->Taken;
    } else if (VideoContainerOf(opened.Head) == TVideoContainer::MpegTransport) {
        // A camera's AVCHD clip is a video all the same: its moment is just not where headers are.
    } else {
        throw ETobrixError(MsgNotPhotoOrVideo.arg(fileName));
    }
    if (!taken)
        throw ETobrixError(MsgNoDateTakenOfAny.arg(fileName));
    return *taken;
}

bool IsMediaKey(const QString& key) {
    for (const char* name : NumberKeys) {
        if (key == QLatin1String(name))
            return true;
    }
    for (const char* name : TextKeys) {
        if (key == QLatin1String(name))
            return true;
    }
    return false;
}

TMediaValue ReadMediaValue(const QString& fileName, const QString& key) {
    if (!IsMediaKey(key))
        throw ETobrixError(MsgInvalidMediaKey.arg(key));
    TOpened opened = Open(fileName);
    const std::optional<TVideoFacts> facts = VideoFacts(opened, fileName);
    if (!facts)
        throw ETobrixError(MsgNotVideo.arg(fileName));
    const auto number = [](const auto& value) {
        return value ? TMediaValue{true, double(*value), QString()} : TMediaValue{};
    };
    if (key == u"Duration")
        return number(facts->Duration);
    if (key == u"Width")
        return number(facts->Width);
    if (key == u"Height")
        return number(facts->Height);
    if (key == u"FrameRate")
        return number(facts->FrameRate);
    if (key == u"VideoCodec")
        return TMediaValue{false, 0, facts->VideoCodec};
    if (key == u"AudioCodec")
        return TMediaValue{false, 0, facts->AudioCodec};
    if (key == u"Make")
        return TMediaValue{false, 0, facts->Make};
    return TMediaValue{false, 0, facts->Model};
}
} // namespace Meta
