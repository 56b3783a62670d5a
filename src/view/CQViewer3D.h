#pragma once

#include "CCellPainter.h"
#include "CDataSet.h"
#include "CTraceWalk.h"

#include <QGLWidget>
#include <QImage>
#include <QString>

#include <array>
#include <vector>

namespace vlm {

// The 600 x 600 OpenGL view of one time point of a dataset: camera held as a
// quaternion, scale, translation and distance; rotate (left), pan (middle)
// and zoom (right) by mouse drag; the wheel asks for the previous or next time
// point. Every change repaints at once.
class CQViewer3D : public QGLWidget
{
    Q_OBJECT

public:
    // Constructs the view in its state without data; parent owns it.
    explicit CQViewer3D(QWidget *parent = nullptr);
    // Releases the font texture; the dataset is not touched.
    ~CQViewer3D() override;

    // Puts the camera back to its start, centred on the dataset's mean depth.
    // Does not repaint.
    void resetView();
    // Drops the dataset pointer, switches every kind of item off and resets
    // the camera; the time point and the font texture stay. Does not repaint.
    void initialize();

    // The model point seen from the camera, in model coordinates.
    static std::array<float, 3> eyePoint(const float fTranslate[3], const float fRotation[16],
                                         const float fCamera[3], const float fScale[3]);

signals:
    // A status text for timeout milliseconds (0 = until the next one); sent by the zoom drag.
    void showMessage(const QString &message, int timeout = 0);
    // The shown time point changed, or (from the wheel) a request for a neighbouring one.
    void timePointChanged(int nTimePoint);

public slots:
    // Each switches one kind of item on or off and repaints, also when unchanged.
    void slotActionViewOutline_toggled(bool bEnabled);
    void slotActionViewName_toggled(bool bEnabled);
    void slotActionViewTrace_toggled(bool bEnabled);
    void slotActionViewCenter_toggled(bool bEnabled);
    // Shows nTimePoint (no range check: one the dataset lacks shows nothing),
    // emits timePointChanged and repaints; an unchanged value does nothing.
    void slotTimePointChanged(int nTimePoint);
    // resetView, then repaint.
    void slotResetView();

protected:
    // Left rotates, middle pans, right zooms; each held button works on every move.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

    void rotateByMouse();
    void translateByMouse();
    void zoomByMouse();
    // Builds imgFont from the built-in atlas and binds it as the label texture
    // (owned by the view, released by the destructor). Needs the GL context current.
    void createFontTexture();
    // Centres, traces and outlines farthest first, then the labels farthest first.
    void drawScene();
    // The cells in drawing order: farthest from the eye first, ties in the given order.
    std::vector<const CCell *> sortByDistance(const std::vector<CCell *> &vecCell) const;
    // Draws the trace segments of cell's walk in this frame.
    void drawTrace(const CCell &cell, CTraceWalk &traceWalk);

    int nCurrentTimePoint;
    int nMouseX, nMouseY;
    int nPrevMouseX, nPrevMouseY;
    bool bLeftButton, bMidButton, bRightButton;
    bool bViewOutline, bViewName, bViewTrace, bViewCenter;
    float fCamera[3];
    float fRotation[16];
    float fQuaternion[4];
    float fScale[3];
    float fTranslate[3];

public:
    // The dataset shown; not owned, null when none.
    CDataSet *pDataSet;

protected:
    CCellPainter cellPainter;
    QImage imgFont;
    unsigned int nFontTexture;

private:
    // Stores a display switch and repaints, also when the value is unchanged.
    void setSwitch(bool &bSwitch, bool bEnabled);
    // Rebuilds fRotation from fQuaternion.
    void updateRotation();
    void storeMousePosition(const QMouseEvent *event);
};

} // namespace vlm
