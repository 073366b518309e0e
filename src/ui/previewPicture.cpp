// Reading a picture scaled as it is decoded (libjpeg decodes straight to a fraction of the size), off the
// window's thread, so that stepping through large photos stays quick.
#include "ui/previewPicture.h"

#include <QImageIOHandler>
#include <QImageReader>

QImage ReadFittedPicture(const QString& path, const QSize& box) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    const QSize stored = reader.size();
    if (stored.isValid() && box.isValid()) {
        // The scaled size is the stored picture's; the turn comes after it.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize upright = turned ? stored.transposed() : stored;
        const QSize fitted =
            upright.scaled(box.boundedTo(upright), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        if (fitted != upright)
            reader.setScaledSize(turned ? fitted.transposed() : fitted);
    }
    return reader.read();
}

TPreviewPicture::TPreviewPicture(QObject* parent)
    : QObject(parent) {
    FPool.setMaxThreadCount(1);
}

TPreviewPicture::~TPreviewPicture() {
    FPool.clear();
    FPool.waitForDone();
}

void TPreviewPicture::Request(const QString& path, const QSize& box) {
    FPending = true;
    const quint64 number = ++*FLatest;
    FPool.clear();
    FPool.start([this, latest = FLatest, number, path, box] {
        if (latest->load() != number)
            return;
        const QImage picture = ReadFittedPicture(path, box);
        // Queued to the window's thread; the destructor waits for this task, so `this` is still there.
        QMetaObject::invokeMethod(
            this,
            [this, latest, number, path, picture] {
                if (latest->load() != number)
                    return;
                FPending = false;
                Q_EMIT Read(path, picture);
            },
            Qt::QueuedConnection);
    });
}
