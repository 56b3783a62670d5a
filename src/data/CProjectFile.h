#pragma once

#include <QString>

namespace vlm {

// Parses the ".vlm" project file at strProjectPath and yields the paths of its
// two data files: the project file's folder + "/" + the file-name part of each
// entry (folder + "/" alone for a type without entry). Returns false, leaving
// both outputs untouched, when the file cannot be opened or is not well-formed.
bool readProjectFile(const QString &strProjectPath, QString &strRoiPath, QString &strLineagePath);

} // namespace vlm
