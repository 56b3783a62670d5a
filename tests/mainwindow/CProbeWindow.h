#pragma once

// A real main window whose inner members the tests may read, plus the small
// helpers every main-window test needs: data files in a temporary folder and
// a record of the status messages.

#include "frmVelmora.h"

#include "CDataSet.h"
#include "CQViewer3D.h"
#include "dlgControlPanel.h"
#include "wdtControlPanel.h"

#include "GlDriverPin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Reads the view's protected state from outside the view.
struct CViewState : vlm::CQViewer3D
{
    static int timePoint(const vlm::CQViewer3D &view) { return view.*(&CViewState::nCurrentTimePoint); }
    static bool outline(const vlm::CQViewer3D &view) { return view.*(&CViewState::bViewOutline); }
    static bool name(const vlm::CQViewer3D &view) { return view.*(&CViewState::bViewName); }
    static bool trace(const vlm::CQViewer3D &view) { return view.*(&CViewState::bViewTrace); }
    static bool center(const vlm::CQViewer3D &view) { return view.*(&CViewState::bViewCenter); }
};

class CProbeWindow : public vlm::frmVelmora
{
public:
    using vlm::frmVelmora::bControlPanelDocked;
    using vlm::frmVelmora::bToolBarDragging;
    using vlm::frmVelmora::nCurrentTimePoint;
    using vlm::frmVelmora::pDataSet;
    using vlm::frmVelmora::pDlgControlPanel;
    using vlm::frmVelmora::pFloatingControlPanel;
    using vlm::frmVelmora::pViewer3D;
};

namespace probe {

// Ten time points, one cell each, with outlines: the ".roi" side.
inline QByteArray roiText(int nTimePoints = 10)
{
    QByteArray text;
    for (int n = 1; n <= nTimePoints; ++n) {
        text += "G " + QByteArray::number(n) + ' ' + QByteArray::number(n - 1) + ' '
                + QByteArray::number(n) + " 1 2 " + QByteArray::number(n) + '\n';
        text += "R 10 20 " + QByteArray::number(n) + " 0 0123\n";
    }
    return text;
}

// The lineage rows matching roiText, named with the given prefix (none for
// an empty prefix).
inline QByteArray lineageText(const QByteArray &baPrefix, int nTimePoints = 10)
{
    QByteArray text;
    for (int n = 1; n <= nTimePoints; ++n) {
        text += QByteArray::number(n) + ' ' + QByteArray::number(n - 1) + ' ' + QByteArray::number(n)
                + " 1 2 " + QByteArray::number(n);
        if (!baPrefix.isEmpty())
            text += ' ' + baPrefix + QByteArray::number(n);
        text += '\n';
    }
    return text;
}

// Writes text to dir/name (creating folders) and returns the path.
inline QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString strPath = dir.filePath(name);
    QDir().mkpath(QFileInfo(strPath).path());
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(strPath));
    file.write(text);
    return strPath;
}

// Copies the example's data files to dir/strBase.roi and .nlng (creating
// folders) and writes dir/strBase.vlm naming the copies; returns that path.
inline QString copyExample(const QTemporaryDir &dir, const QString &strBase)
{
    const QString strName = QFileInfo(strBase).fileName();
    for (const char *pExtension : {".roi", ".nlng"}) {
        const QString strTarget = dir.filePath(strBase + pExtension);
        QDir().mkpath(QFileInfo(strTarget).path());
        if (!QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/examples/embryo") + pExtension, strTarget))
            qFatal("cannot copy to %s", qPrintable(strTarget));
    }
    return write(dir, strBase + ".vlm",
                 ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n  <file type=\"roi\">" + strName
                  + ".roi</file>\n  <file type=\"lineage\">" + strName + ".nlng</file>\n</project>\n").toUtf8());
}

// Shows window as the program does and waits until the window system has
// exposed it; from then on the GL driver stays loaded. False if never exposed.
inline bool showExposed(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    pinGlDriver();
    return true;
}

// Name of the first cell of time point 1, or "-" when there is none.
inline std::string firstName(const vlm::CDataSet &dataSet)
{
    const auto &cells = dataSet.cellsAt(1);
    return cells.empty() ? std::string("-") : cells.front()->strName;
}

} // namespace probe
