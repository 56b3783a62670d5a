#include "CProjectFile.h"

#include "xmlparser.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <QXmlInputSource>
#include <QXmlSimpleReader>

namespace vlm {

namespace {

// Runs one parse with the handler as content and error handler; the input
// source opens the file itself when the reader first asks for data.
bool parseInto(const QString &strProjectPath, xmlparser &handler)
{
    QFile file(strProjectPath);
    QXmlInputSource source(&file);
    QXmlSimpleReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    return reader.parse(&source);
}

// What follows the entry's last '/' or '\\': project files written on Windows
// name their folders with backslashes, which QFileInfo takes for part of a
// name on this platform.
QString fileNamePart(const QString &strEntry)
{
    const int nSeparator = std::max(strEntry.lastIndexOf('/'), strEntry.lastIndexOf('\\'));
    return strEntry.mid(nSeparator + 1);
}

} // namespace

bool readProjectFile(const QString &strProjectPath, QString &strRoiPath, QString &strLineagePath)
{
    xmlparser handler;
    if (!parseInto(strProjectPath, handler))
        return false;
    // Only the file-name part of an entry counts; the data files always sit
    // beside the project file, whatever folder an entry names.
    const QString strFolder = QFileInfo(strProjectPath).path();
    strRoiPath = strFolder + "/" + fileNamePart(handler.strRoiFile);
    strLineagePath = strFolder + "/" + fileNamePart(handler.strLineageFile);
    return true;
}

} // namespace vlm

#pragma GCC diagnostic pop
