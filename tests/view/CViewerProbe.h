#pragma once

#include "CQViewer3D.h"

#include <QImage>

// The view with its camera state opened to the tests, a count of painted
// frames and the last frame read back from GL before the buffer swap.
class CViewerProbe : public vlm::CQViewer3D
{
public:
    using vlm::CQViewer3D::CQViewer3D;
    using vlm::CQViewer3D::bLeftButton;
    using vlm::CQViewer3D::bMidButton;
    using vlm::CQViewer3D::bRightButton;
    using vlm::CQViewer3D::bViewCenter;
    using vlm::CQViewer3D::bViewName;
    using vlm::CQViewer3D::bViewOutline;
    using vlm::CQViewer3D::bViewTrace;
    using vlm::CQViewer3D::fCamera;
    using vlm::CQViewer3D::fQuaternion;
    using vlm::CQViewer3D::fRotation;
    using vlm::CQViewer3D::fScale;
    using vlm::CQViewer3D::fTranslate;
    using vlm::CQViewer3D::nCurrentTimePoint;
    using vlm::CQViewer3D::nFontTexture;
    using vlm::CQViewer3D::sortByDistance;

    int nPaints = 0;
    QImage imgFrame;

protected:
    void paintGL() override
    {
        vlm::CQViewer3D::paintGL();
        ++nPaints;
        imgFrame = QImage(width(), height(), QImage::Format_RGBA8888);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, imgFrame.bits());
        imgFrame = imgFrame.mirrored(); // GL rows start at the bottom
    }
};
