/*
 * Collects a string's grapheme boundaries, 0 first, through Qt's boundary finder.
 */
#include "GraphemeBoundaries.h"

#include <QTextBoundaryFinder>

namespace vlm {

QVector<int> graphemeBoundaries(const QString &str)
{
    QVector<int> boundaries{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, str);
    // Ends when the finder returns -1, past the string's last boundary.
    for (int nAt = finder.toNextBoundary(); nAt > 0; nAt = finder.toNextBoundary())
        boundaries.append(nAt);
    return boundaries;
}

} // namespace vlm
