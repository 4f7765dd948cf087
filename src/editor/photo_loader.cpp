/*
 * Turns a folder and a photo number into a pixmap ready for a canvas, then draws it.
 * loadPreparedPhoto filters the folder listing, picks a file with choosePhoto, reads it and scales
 * it to preparedPhotoSize. paintPhoto centres that pixmap with centredOffset. A null pixmap from
 * the loader means there is nothing to draw, and the painter then clears the canvas.
 */
#include "editor/photo_loader.h"

#include "editor/photo_choice.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <string>
#include <vector>

namespace tb {

QPixmap loadPreparedPhoto(const QString& folder, int sought, QSize canvas)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // A name without a leading number would otherwise count as photo 0.
    std::vector<std::string> listing;
    // QDir::Name sorts the listing, which is what makes the first match in name order win.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Readable, QDir::Name))
        if (!name.isEmpty() && name.front().isDigit())
            listing.push_back(name.toStdString());
    const auto chosen = choosePhoto(listing, sought);
    if (!chosen)
        return {};
    const QImage image(dir.filePath(QString::fromStdString(*chosen)));
    if (image.isNull())
        return {};
    const PhotoSize size = preparedPhotoSize({image.width(), image.height()}, {canvas.width(), canvas.height()});
    // A very thin photo can round to zero pixels in one direction; no image is made then.
    if (size.width <= 0 || size.height <= 0)
        return {};
    // Drawing into a transparent premultiplied image with smooth transform gives a filtered scale,
    // not nearest-pixel sampling.
    QImage prepared(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    prepared.fill(Qt::transparent);
    QPainter p(&prepared);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, size.width, size.height), image);
    p.end();
    return QPixmap::fromImage(prepared);
}

void paintPhoto(QWidget* canvas, QPainter& g, const QPixmap& photo)
{
    if (photo.isNull()) {
        // Painting the palette's window colour keeps an earlier photo from staying visible.
        g.fillRect(canvas->rect(), canvas->palette().window());
        return;
    }
    const PhotoSize at = centredOffset({photo.width(), photo.height()}, {canvas->width(), canvas->height()});
    g.drawPixmap(at.width, at.height, photo);
}

} // namespace tb
