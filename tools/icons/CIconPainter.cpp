#include "CIconPainter.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace vlm {

namespace {

const QColor colOutline(20, 30, 50);
const QColor colStep(45, 100, 185);
const QColor colPlay(35, 155, 65);

using DrawFunction = void (*)(QPainter &);

struct IconRecipe
{
    const char *pFileName;
    int nSize;
    QImage::Format format;
    DrawFunction pDraw;
};

// A shape filled top-light to bottom-dark, with a thin dark edge.
void fillShaded(QPainter &painter, const QPainterPath &path, const QColor &colour)
{
    const QRectF box = path.boundingRect();
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0.0, colour.lighter(150));
    gradient.setColorAt(1.0, colour.darker(130));
    painter.setPen(QPen(colOutline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(gradient);
    painter.drawPath(path);
}

QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// Unit vector at fAngleDeg degrees, counted counter-clockwise from +x as the
// eye sees it (screen y grows downwards).
QPointF direction(double fAngleDeg)
{
    const double fRad = fAngleDeg * 3.14159265358979323846 / 180.0;
    return QPointF(std::cos(fRad), -std::sin(fRad));
}

// A filled arrow head whose tip is at tip, pointing along fAngleDeg.
QPainterPath arrowHead(const QPointF &tip, double fAngleDeg, double fLength)
{
    const QPointF back = direction(fAngleDeg) * -fLength;
    const QPointF side(-back.y() * 0.55, back.x() * 0.55);
    return polygonPath({tip, tip + back + side, tip + back - side});
}

void strokeLine(QPainter &painter, const QColor &colour, double fWidth,
                const QPointF &from, const QPointF &to)
{
    painter.setPen(QPen(colour, fWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
}

// Draws with a left-right mirror over the 32 pixel wide picture.
void drawMirrored(QPainter &painter, DrawFunction pDraw)
{
    painter.save();
    painter.translate(32.0, 0.0);
    painter.scale(-1.0, 1.0);
    pDraw(painter);
    painter.restore();
}

// One step back: a single triangle pointing left.
void drawBackward(QPainter &painter)
{
    fillShaded(painter, polygonPath({{23.5, 5.5}, {23.5, 26.5}, {7.5, 16.0}}), colStep);
}

// Jump to the first time point: a bar, then a triangle pointing at it.
void drawBackwardEnd(QPainter &painter)
{
    QPainterPath bar;
    bar.addRect(QRectF(5.5, 5.5, 4.0, 21.0));
    fillShaded(painter, bar, colStep);
    fillShaded(painter, polygonPath({{26.5, 5.5}, {26.5, 26.5}, {11.0, 16.0}}), colStep);
}

void drawForward(QPainter &painter) { drawMirrored(painter, drawBackward); }
void drawForwardEnd(QPainter &painter) { drawMirrored(painter, drawBackwardEnd); }

// The play triangle shared by both play buttons, in the upper middle.
void drawPlayTriangle(QPainter &painter)
{
    fillShaded(painter, polygonPath({{11.5, 4.5}, {11.5, 19.5}, {23.5, 12.0}}), colPlay);
}

// Play once: the play triangle over one straight pass that ends at a bar.
void drawPlayOnce(QPainter &painter)
{
    drawPlayTriangle(painter);
    strokeLine(painter, colOutline, 2.0, {4.0, 26.0}, {22.0, 26.0});
    painter.setPen(Qt::NoPen);
    painter.setBrush(colOutline);
    painter.drawPath(arrowHead({26.0, 26.0}, 0.0, 6.0));
    strokeLine(painter, colOutline, 2.0, {28.5, 21.5}, {28.5, 30.0});
}

// Play in a loop: the play triangle inside a circular arrow.
void drawPlayLoop(QPainter &painter)
{
    const QRectF ring(2.5, 2.5, 27.0, 27.0);
    painter.setPen(QPen(colOutline, 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(ring, 110 * 16, 300 * 16);
    // The arc runs counter-clockwise and ends at 50 degrees; the head goes on
    // along its tangent there (50 + 90 degrees) into the gap.
    const QPointF end = QPointF(16.0, 16.0) + direction(50.0) * 13.5;
    const double fTangent = 140.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colOutline);
    painter.drawPath(arrowHead(end + direction(fTangent) * 4.0, fTangent, 6.5));
    painter.translate(0.0, 4.0);
    drawPlayTriangle(painter);
}

// Float the panel: a small window with an arrow leaving it to the top right.
void drawFloat(QPainter &painter)
{
    painter.setPen(QPen(colOutline, 1.0));
    painter.setBrush(QColor(235, 240, 250));
    painter.drawRect(QRectF(0.5, 3.5, 6.0, 6.0));
    strokeLine(painter, colStep, 1.2, {3.5, 6.5}, {8.0, 2.0});
    painter.setPen(Qt::NoPen);
    painter.setBrush(colStep);
    painter.drawPath(polygonPath({{9.8, 0.2}, {9.8, 4.8}, {5.2, 0.2}}));
}

// A shaded ball: the look of a cell nucleus in the view.
void drawBall(QPainter &painter, const QPointF &centre, double fRadius, const QColor &colour)
{
    QRadialGradient gradient(centre, fRadius, centre - QPointF(fRadius, fRadius) * 0.4);
    gradient.setColorAt(0.0, colour.lighter(180));
    gradient.setColorAt(1.0, colour.darker(160));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, fRadius, fRadius);
}

// The program: an egg-shaped embryo holding four nuclei.
void drawProgram(QPainter &painter)
{
    const QRectF egg(2.0, 5.0, 28.0, 22.0);
    QRadialGradient shell(egg.center(), 15.0, egg.center() - QPointF(4.0, 4.0));
    shell.setColorAt(0.0, QColor(255, 246, 225));
    shell.setColorAt(0.8, QColor(236, 196, 140));
    shell.setColorAt(1.0, QColor(190, 130, 70));
    painter.setPen(QPen(QColor(120, 70, 30), 1.0));
    painter.setBrush(shell);
    painter.drawEllipse(egg);
    const QColor colNucleus(110, 60, 170);
    drawBall(painter, {10.5, 12.5}, 4.0, colNucleus);
    drawBall(painter, {21.0, 12.0}, 4.0, colNucleus);
    drawBall(painter, {11.0, 20.5}, 4.0, colNucleus);
    drawBall(painter, {21.5, 20.0}, 4.0, colNucleus);
}

// Open a file: a folder whose front flap is tilted open.
void drawFileOpen(QPainter &painter)
{
    const QColor colFolder(225, 170, 40);
    fillShaded(painter, polygonPath({{2.5, 7.5}, {11.5, 7.5}, {14.5, 10.5}, {27.5, 10.5},
                                     {27.5, 26.5}, {2.5, 26.5}}), colFolder.darker(115));
    QPainterPath sheet;
    sheet.addRect(QRectF(6.5, 4.5, 18.0, 14.0));
    painter.setPen(QPen(colOutline, 1.0));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    fillShaded(painter, polygonPath({{7.5, 14.5}, {31.0, 14.5}, {26.5, 26.5}, {2.5, 26.5}}), colFolder);
}

// Outlines: a closed contour made of pixel steps, as a chain code draws it.
void drawOutline(QPainter &painter)
{
    const QPolygonF steps(QVector<QPointF>{
        {12.5, 3.5}, {20.5, 3.5}, {20.5, 6.5}, {25.5, 6.5}, {25.5, 11.5}, {28.5, 11.5},
        {28.5, 20.5}, {25.5, 20.5}, {25.5, 25.5}, {19.5, 25.5}, {19.5, 28.5}, {10.5, 28.5},
        {10.5, 25.5}, {6.5, 25.5}, {6.5, 20.5}, {3.5, 20.5}, {3.5, 10.5}, {7.5, 10.5},
        {7.5, 6.5}, {12.5, 6.5}});
    painter.setPen(QPen(QColor(230, 130, 20), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(QColor(230, 130, 20, 50));
    painter.drawPolygon(steps);
}

// Cell names: a nucleus with a leader line to a label holding two text lines.
void drawCellName(QPainter &painter)
{
    strokeLine(painter, colOutline, 1.0, {9.0, 22.0}, {15.0, 14.0});
    drawBall(painter, {8.0, 24.0}, 5.5, colStep);
    painter.setPen(QPen(colOutline, 1.0));
    painter.setBrush(QColor(255, 250, 205));
    painter.drawRoundedRect(QRectF(12.5, 3.5, 18.0, 12.0), 2.5, 2.5);
    strokeLine(painter, colOutline, 2.0, {16.0, 7.5}, {27.0, 7.5});
    strokeLine(painter, colOutline, 2.0, {16.0, 11.5}, {23.0, 11.5});
}

// Traces: a lineage tree, one cell dividing into two and then four.
void drawTrace(QPainter &painter)
{
    const QColor colTube(200, 50, 50);
    const QPointF root(16.0, 29.0), split(16.0, 20.0), left(8.0, 12.0), right(24.0, 12.0);
    strokeLine(painter, colTube, 3.0, root, split);
    strokeLine(painter, colTube, 3.0, split, left);
    strokeLine(painter, colTube, 3.0, split, right);
    for (const QPointF &leaf : {QPointF(4.0, 3.0), QPointF(12.0, 3.0)})
        strokeLine(painter, colTube, 2.0, left, leaf);
    for (const QPointF &leaf : {QPointF(20.0, 3.0), QPointF(28.0, 3.0)})
        strokeLine(painter, colTube, 2.0, right, leaf);
    for (const QPointF &node : {split, left, right})
        drawBall(painter, node, 2.5, colTube);
}

// Cell centres: one shaded ball with a cross marking its centre.
void drawCellCenter(QPainter &painter)
{
    drawBall(painter, {16.0, 16.0}, 12.0, colStep);
    strokeLine(painter, Qt::white, 1.5, {16.0, 12.0}, {16.0, 20.0});
    strokeLine(painter, Qt::white, 1.5, {12.0, 16.0}, {20.0, 16.0});
}

// Reset view: the three axes of the starting camera, x red, y green, z blue.
void drawAxis(QPainter &painter)
{
    const QPointF origin(11.0, 21.0);
    struct Axis { QPointF tip; double fAngle; QColor colour; };
    const Axis axes[] = {{{29.0, 21.0}, 0.0, QColor(210, 40, 40)},
                         {{11.0, 3.0}, 90.0, QColor(40, 160, 40)},
                         {{3.0, 29.0}, 225.0, QColor(40, 70, 210)}};
    for (const Axis &axis : axes) {
        const QPointF shaftEnd = axis.tip - direction(axis.fAngle) * 4.0;
        strokeLine(painter, axis.colour, 2.0, origin, shaftEnd);
        painter.setPen(Qt::NoPen);
        painter.setBrush(axis.colour);
        painter.drawPath(arrowHead(axis.tip, axis.fAngle, 6.0));
    }
    drawBall(painter, origin, 2.5, QColor(90, 90, 90));
}

const IconRecipe recipes[] = {
    {"backward.png", 32, QImage::Format_ARGB32, drawBackward},
    {"backwardEnd.png", 32, QImage::Format_ARGB32, drawBackwardEnd},
    {"forward.png", 32, QImage::Format_ARGB32, drawForward},
    {"forwardEnd.png", 32, QImage::Format_ARGB32, drawForwardEnd},
    {"playloop.png", 32, QImage::Format_ARGB32, drawPlayLoop},
    {"playonce.png", 32, QImage::Format_ARGB32, drawPlayOnce},
    {"float_icon.png", 10, QImage::Format_ARGB32, drawFloat},
    {"vlm_icon.png", 32, QImage::Format_RGBA64, drawProgram},
    {"fileopen.png", 32, QImage::Format_ARGB32, drawFileOpen},
    {"outline.png", 32, QImage::Format_ARGB32, drawOutline},
    {"cellname.png", 32, QImage::Format_ARGB32, drawCellName},
    {"trace.png", 32, QImage::Format_ARGB32, drawTrace},
    {"cellcenter.png", 32, QImage::Format_ARGB32, drawCellCenter},
    {"axis.png", 32, QImage::Format_ARGB32, drawAxis},
};

// Paints on a premultiplied image (what the raster engine draws fastest and
// most exactly), then converts to the stored straight-alpha format.
QImage render(const IconRecipe &recipe)
{
    const QImage::Format paintFormat = recipe.format == QImage::Format_RGBA64
        ? QImage::Format_RGBA64_Premultiplied : QImage::Format_ARGB32_Premultiplied;
    QImage image(recipe.nSize, recipe.nSize, paintFormat);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    recipe.pDraw(painter);
    painter.end();
    return image.convertToFormat(recipe.format);
}

} // namespace

QStringList CIconPainter::iconNames()
{
    QStringList names;
    for (const IconRecipe &recipe : recipes)
        names << QString::fromLatin1(recipe.pFileName);
    return names;
}

QImage CIconPainter::paint(const QString &strFileName)
{
    for (const IconRecipe &recipe : recipes) {
        if (strFileName == QLatin1String(recipe.pFileName))
            return render(recipe);
    }
    return QImage();
}

bool CIconPainter::writeAll(const QString &strDir, QString *pFailedPath)
{
    const QDir dir(strDir);
    for (const QString &strName : iconNames()) {
        const QString strPath = dir.filePath(strName);
        if (!paint(strName).save(strPath, "PNG")) {
            if (pFailedPath)
                *pFailedPath = strPath;
            return false;
        }
    }
    return true;
}

} // namespace vlm
