#pragma once

// Helpers for reader tests: files in a temporary folder, standard error
// captured, and a text dump of a loader's result to compare with fixtures.

#include "CDataLoader.h"
#include "CerrCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sstream>

namespace testfiles {

// Writes text to dir/name and returns the 8-bit path.
inline QByteArray write(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text);
    return QFile::encodeName(path);
}

// The loader's whole visible state as text; strPath in messages becomes <path>.
inline std::string dump(bool bResult, const vlm::CDataLoader &loader, const std::string &strStderr)
{
    std::ostringstream out;
    const vlm::CDataSet &d = loader.dataSet;
    out << "result " << (bResult ? "true" : "false") << "\n";
    out << "error " << loader.strError << "\n";
    out << "flags lineage=" << d.bLineage << " name=" << d.bName << " outline=" << d.bOutline << "\n";
    out << "meanz " << d.fMeanZ << "\n";
    for (const vlm::CCell &c : d.lstCell) {
        out << "cell t=" << c.nTimePoint << " id=" << c.nId << " parent=" << c.nParentId << " x=" << c.fX
            << " y=" << c.fY << " z=" << c.fZ << " name=\"" << c.strName << "\"";
        for (const vlm::CCellOutline &o : c.vecOutline)
            out << " [" << o.nX << "," << o.nY << "," << o.nZ << ",\"" << o.strChainCode << "\"]";
        out << "\n";
    }
    for (int t = 1; t <= d.timePointCount(); ++t) {
        out << "slot " << t << ":";
        for (const vlm::CCell *p : d.cellsAt(t))
            out << " " << p->nId;
        out << "\n";
    }
    std::istringstream lines(strStderr);
    std::string strLine;
    out << "stderr";
    while (std::getline(lines, strLine))
        out << " " << strLine;
    out << "\n";
    return out.str();
}

} // namespace testfiles
