/*
 * Shows one dataset time point in a fixed 600-pixel OpenGL view: mouse drags change a quaternion
 * rotation, a pan offset and a camera distance, and the wheel asks for the neighbouring time
 * point. paintGL rebuilds the model-view matrix from those values on every repaint, and drawScene
 * sorts the shown cells far to near from the eye before handing them to the cell painter according
 * to the four display switches and the dataset's flags. The font texture is made once the GL
 * context exists and shared with the painter, while the view deletes it.
 */
#include "CQViewer3D.h"

#include "CQuaternion.h"
#include "FontAtlas.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vlm {

namespace {

constexpr int nViewSize = 600;
constexpr double dTwoPi = 6.2831853;
// Pointer pixels per model unit of panning and per unit of camera distance.
constexpr float fPixelsPerUnit = 20.0f;

} // namespace

CQViewer3D::CQViewer3D(QWidget *parent)
    : QGLWidget(parent, nullptr, Qt::WindowFlags()),
      nCurrentTimePoint(0),
      nMouseX(0), nMouseY(0), nPrevMouseX(0), nPrevMouseY(0),
      pDataSet(nullptr),
      nFontTexture(0)
{
    setMouseTracking(true);
    setFixedSize(nViewSize, nViewSize);
    // Sets every switch off and the default view; the font texture waits for initializeGL, which
    // has a context.
    initialize();
}

CQViewer3D::~CQViewer3D()
{
    if (nFontTexture != 0) {
        makeCurrent(); // the texture belongs to this view's context
        deleteTexture(nFontTexture);
        nFontTexture = 0;
    }
}

void CQViewer3D::initialize()
{
    bLeftButton = bMidButton = bRightButton = false;
    pDataSet = nullptr;
    bViewOutline = bViewName = bViewTrace = bViewCenter = false;
    resetView();
}

void CQViewer3D::resetView()
{
    fCamera[0] = 0.0f;
    fCamera[1] = 0.0f;
    fCamera[2] = 10.0f;
    CQuaternion::fromAxisAngle(1.0f, 0.0f, 0.0f, 0.5, fQuaternion);
    updateRotation();
    std::fill(fScale, fScale + 3, 0.08f);
    fTranslate[0] = 0.0f;
    fTranslate[1] = 0.0f;
    // drawScene subtracts fTranslate and drawnCentre negates z, so this brings depth -fMeanZ to
    // the origin; without data it stays 0.
    fTranslate[2] = pDataSet ? -pDataSet->fMeanZ : 0.0f;
}

void CQViewer3D::updateRotation()
{
    CQuaternion::toRotationMatrix(fQuaternion, fRotation);
}

void CQViewer3D::setSwitch(bool &bSwitch, bool bEnabled)
{
    bSwitch = bEnabled;
    // repaint draws at once, so a toggled switch shows immediately.
    repaint();
}

void CQViewer3D::slotActionViewOutline_toggled(bool bEnabled) { setSwitch(bViewOutline, bEnabled); }
void CQViewer3D::slotActionViewName_toggled(bool bEnabled) { setSwitch(bViewName, bEnabled); }
void CQViewer3D::slotActionViewTrace_toggled(bool bEnabled) { setSwitch(bViewTrace, bEnabled); }
void CQViewer3D::slotActionViewCenter_toggled(bool bEnabled) { setSwitch(bViewCenter, bEnabled); }

void CQViewer3D::slotTimePointChanged(int nTimePoint)
{
    // An unchanged value neither re-emits nor repaints, so a value coming back through a signal
    // loop stops here.
    if (nTimePoint == nCurrentTimePoint)
        return;
    nCurrentTimePoint = nTimePoint;
    emit timePointChanged(nTimePoint);
    repaint();
}

void CQViewer3D::slotResetView()
{
    resetView();
    repaint();
}

void CQViewer3D::storeMousePosition(const QMouseEvent *event)
{
    nMouseX = event->pos().x();
    nMouseY = event->pos().y();
}

void CQViewer3D::mousePressEvent(QMouseEvent *event)
{
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) {
        bLeftButton = true;
        storeMousePosition(event);
    }
    if (buttons & Qt::MiddleButton) {
        bMidButton = true;
        storeMousePosition(event);
    }
    if (buttons & Qt::RightButton) {
        bRightButton = true;
        storeMousePosition(event);
    }
}

void CQViewer3D::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButtons buttons = event->buttons();
    // buttons() on a release lists the buttons still held, so each flag stays true only while its
    // button remains down.
    bLeftButton = bLeftButton && (buttons & Qt::LeftButton);
    bMidButton = bMidButton && (buttons & Qt::MiddleButton);
    bRightButton = bRightButton && (buttons & Qt::RightButton);
}

void CQViewer3D::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking delivers moves without buttons too, so the previous position stays current
    // and a drag's first delta is measured from the press.
    nPrevMouseX = nMouseX;
    nPrevMouseY = nMouseY;
    storeMousePosition(event);
    if (bLeftButton)
        rotateByMouse();
    if (bMidButton)
        translateByMouse();
    if (bRightButton)
        zoomByMouse();
}

void CQViewer3D::rotateByMouse()
{
    // A drag across the whole 600-pixel view gives 2π, 30 pixels about 0.314; moving left or up
    // gives positive values.
    const float fAzimuth = static_cast<float>((nPrevMouseX - nMouseX) * dTwoPi / nViewSize);
    const float fElevation = static_cast<float>((nPrevMouseY - nMouseY) * dTwoPi / nViewSize);
    float fAboutZ[4];
    float fAboutX[4];
    CQuaternion::fromAxisAngle(0.0f, 0.0f, 1.0f, fAzimuth, fAboutZ);
    CQuaternion::fromAxisAngle(1.0f, 0.0f, 0.0f, fElevation, fAboutX);
    // Azimuth multiplies from the left and elevation from the right; since quaternion products do
    // not commute, swapping sides changes the turn.
    CQuaternion::multiply(fAboutZ, fQuaternion, fQuaternion);
    CQuaternion::multiply(fQuaternion, fAboutX, fQuaternion);
    // The repaint reads only fRotation, so it must be rebuilt first.
    updateRotation();
    repaint();
}

void CQViewer3D::translateByMouse()
{
    const float fDx = (nMouseX - nPrevMouseX) / fPixelsPerUnit;
    const float fDy = (nPrevMouseY - nMouseY) / fPixelsPerUnit;
    // fRotation is R(q), rebuilt whenever the quaternion changes.
    for (int i = 0; i < 3; ++i)
        fTranslate[i] -= fRotation[4 * i] * fDx + fRotation[4 * i + 1] * fDy;
    repaint();
}

void CQViewer3D::zoomByMouse()
{
    // Only horizontal motion counts: 20 pixels to the right bring the camera one unit closer.
    fCamera[2] -= (nMouseX - nPrevMouseX) / fPixelsPerUnit;
    char buffer[64]; // "%f" of any float fits: at most 39 digits, the point and six decimals
    std::snprintf(buffer, sizeof buffer, "%f", fCamera[2]);
    emit showMessage(QStringLiteral("distance: ") + QString::fromLatin1(buffer), 10000);
    repaint();
}

void CQViewer3D::wheelEvent(QWheelEvent *event)
{
    if (!pDataSet)
        return;
    // Qt sends both axes at once: the turn is along the larger one, so that a
    // sideways wheel or swipe steps as well (left like up, right like down),
    // and a touchpad's scroll phase without any delta steps not at all.
    const QPoint angle = event->angleDelta();
    const int nDelta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    if (nDelta > 0) {
        // Steps stop at 1 and at timePointCount; nCurrentTimePoint itself changes only when
        // slotTimePointChanged receives the new value.
        if (nCurrentTimePoint > 1)
            emit timePointChanged(nCurrentTimePoint - 1);
    } else if (nDelta < 0 && nCurrentTimePoint < pDataSet->timePointCount()) {
        emit timePointChanged(nCurrentTimePoint + 1);
    }
    repaint();
}

void CQViewer3D::initializeGL()
{
    qglClearColor(QColor(0, 0, 0, 255));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    // Given once under the identity: the light stays fixed relative to the viewer.
    const GLfloat fLightPosition[4] = {10.0f, 10.0f, 200.0f, 1.0f};
    const GLfloat fLightDiffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, fLightPosition);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, fLightDiffuse);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 0.1f);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.05f);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    // Sets the projection now for the widget's current size.
    resizeGL(width(), height());
    // Binding needs the context that is current here.
    createFontTexture();
}

void CQViewer3D::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A 30-degree vertical field, drawing depths between 1 and 200 units from the eye.
    gluPerspective(30.0, static_cast<double>(width) / height, 1.0, 200.0);
}

void CQViewer3D::paintGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    drawScene();
}

void CQViewer3D::createFontTexture()
{
    imgFont = QImage(nFontAtlasSize, nFontAtlasSize, QImage::Format_ARGB32);
    for (int y = 0; y < nFontAtlasSize; ++y) {
        for (int x = 0; x < nFontAtlasSize; ++x) {
            // Two bytes per atlas pixel: the first becomes alpha and the second green, with red
            // and blue zero.
            const unsigned char *pPixel = arrFontAtlas + 2 * (y * nFontAtlasSize + x);
            imgFont.setPixel(x, y, (uint(pPixel[0]) << 24) | (uint(pPixel[1]) << 8));
        }
    }
    nFontTexture = bindTexture(imgFont, GL_TEXTURE_2D, GL_RGBA);
    // The painter keeps only the id; the destructor deletes the texture.
    cellPainter.nFontTexture = nFontTexture;
}

std::array<float, 3> CQViewer3D::eyePoint(const float fTranslate[3], const float fRotation[16],
                                          const float fCamera[3], const float fScale[3])
{
    std::array<float, 3> eye;
    for (int i = 0; i < 3; ++i)
        eye[i] = fTranslate[i] + (fRotation[4 * i] * fCamera[0] + fRotation[4 * i + 1] * fCamera[1]
                                  + fRotation[4 * i + 2] * fCamera[2]) / fScale[i];
    return eye;
}

std::vector<const CCell *> CQViewer3D::sortByDistance(const std::vector<CCell *> &vecCell) const
{
    const std::array<float, 3> eye = eyePoint(fTranslate, fRotation, fCamera, fScale);
    std::vector<std::pair<float, const CCell *>> vecByDistance;
    vecByDistance.reserve(vecCell.size());
    for (const CCell *pCell : vecCell) {
        const CCellPainter::Vertex p = CCellPainter::drawnCentre(*pCell);
        const float dx = p[0] - eye[0], dy = p[1] - eye[1], dz = p[2] - eye[2];
        vecByDistance.emplace_back(std::sqrt(dx * dx + dy * dy + dz * dz), pCell);
    }
    // Farthest first, so blended items near the eye draw over those behind; stable_sort keeps
    // equal distances in input order.
    std::stable_sort(vecByDistance.begin(), vecByDistance.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<const CCell *> vecSorted;
    vecSorted.reserve(vecByDistance.size());
    for (const auto &entry : vecByDistance)
        vecSorted.push_back(entry.second);
    return vecSorted;
}

void CQViewer3D::drawTrace(const CCell &cell, CTraceWalk &traceWalk)
{
    for (const CTraceWalk::Segment &segment : traceWalk.walk(cell))
        cellPainter.drawTraceSegment(*segment.first, *segment.second);
}

void CQViewer3D::drawScene()
{
    glPushMatrix();
    glTranslatef(-fCamera[0], -fCamera[1], -fCamera[2]);
    glMultMatrixf(fRotation);
    glScalef(fScale[0], fScale[1], fScale[2]);
    glTranslatef(-fTranslate[0], -fTranslate[1], -fTranslate[2]);
    if (pDataSet) {
        float fBillboard[16];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                fBillboard[4 * i + j] = fRotation[4 * j + i];
        CTraceWalk traceWalk(*pDataSet);
        const std::vector<const CCell *> vecSorted = sortByDistance(pDataSet->cellsAt(nCurrentTimePoint));
        for (const CCell *pCell : vecSorted) {
            // Centres and traces need lineage data; outlines and names have their own flags.
            if (pDataSet->bLineage) {
                if (bViewCenter)
                    cellPainter.drawCenter(*pCell);
                if (bViewTrace)
                    drawTrace(*pCell, traceWalk);
            }
            if (pDataSet->bOutline && bViewOutline)
                cellPainter.drawOutline(*pCell);
        }
        // Names come in a second pass after every cell's geometry, in the same far-to-near order.
        if (pDataSet->bName && bViewName) {
            for (const CCell *pCell : vecSorted)
                cellPainter.drawName(*pCell, fBillboard);
        }
    }
    glFlush();
    glPopMatrix();
}

} // namespace vlm
