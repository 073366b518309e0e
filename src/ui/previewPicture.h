// TPreviewPicture, which reads the picture of the preview window's file on a worker thread: decoded at the
// size it is shown at, turned upright, and only the last request counting.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <memory>

// The picture in `path`, decoded to fit in `box` (never larger than it is), turned by its Exif orientation;
// a null image when the file holds no picture Qt can read.
QImage ReadFittedPicture(const QString& path, const QSize& box);

class TPreviewPicture : public QObject {
    Q_OBJECT

public:
    explicit TPreviewPicture(QObject* parent = nullptr);
    // Waits for a picture being decoded; one that waits is dropped.
    ~TPreviewPicture() override;

    // Starts reading `path` to fit `box` (device pixels); an earlier request still waiting is dropped, and
    // the answer of one already being decoded is never given.
    void Request(const QString& path, const QSize& box);
    bool Pending() const { return FPending; }

Q_SIGNALS:
    // The answer to the last request: the picture, or a null image when the file holds none.
    void Read(const QString& path, const QImage& picture);

private:
    QThreadPool FPool;
    // The number of the last request, read by the worker to skip work that nobody waits for any more.
    std::shared_ptr<std::atomic<quint64>> FLatest = std::make_shared<std::atomic<quint64>>(0);
    bool FPending = false;
};
