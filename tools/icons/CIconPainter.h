#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace vlm {

// Draws the program's icons from geometry alone (no fonts, no files), so the
// same build always yields the same pixels.
class CIconPainter
{
public:
    // File names of all icons ("backward.png", ...), in a fixed order.
    static QStringList iconNames();

    // The picture stored under strFileName: 32 x 32 (float_icon.png 10 x 10),
    // RGBA with 8 bits per channel, vlm_icon.png with 16. A null image for an
    // unknown name. The caller owns the image.
    static QImage paint(const QString &strFileName);

    // Writes every icon as PNG into the existing folder strDir. Returns false
    // at the first file that cannot be written, with its path in *pFailedPath
    // when that pointer is given.
    static bool writeAll(const QString &strDir, QString *pFailedPath = nullptr);
};

} // namespace vlm
