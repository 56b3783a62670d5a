#pragma once

#include <QString>
#include <QVector>

namespace vlm {

// The positions between str's characters as the user sees them, from 0 to
// its length: a text cut or broken there never splits a surrogate pair or
// parts an accent, an emoji sequence or a syllable from its letters. Cannot
// fail.
QVector<int> graphemeBoundaries(const QString &str);

} // namespace vlm
