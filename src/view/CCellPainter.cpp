/*
 * Turns cell records into immediate-mode OpenGL: each draw call places one item at the point
 * drawnCentre derives from the cell, with its own colour and lighting state. Contour shapes come
 * from outlineVertices, which walks a chain code across a pixel grid, and labels from labelGlyphs
 * and glyphRect, which map a name onto a 12-column glyph atlas; these layout helpers use no GL.
 * The lit items push a matrix on entry and pop it before returning, while drawOutline and drawName
 * leave lighting off, so the next lit item switches it back on.
 */
#include "CCellPainter.h"

#include "CDiagnosticLine.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vlm {

namespace {

// 31.5 - 2^-19: the largest float below 31.5; shifts the data's pixel grid so
// that its middle lands at the model origin.
constexpr float fCentreOffset = 31.499998f;
constexpr float fPixelSize = 0.105f;
constexpr float fSliceStep = -0.5f;
constexpr double dDegreesPerRadian = 57.29577957855229;
constexpr double dPi = 3.14159265;

const char *const pGlyphOrder =
    "0123456789  abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Chain-code steps, indexed previous digit + 4 * current digit.
constexpr float s = fPixelSize;
// For example the code "0" starts with previous 0 and current 0, picks entry 0 and adds one vertex
// 0.105 above the start; any pair whose entry is {0, 0} adds no vertex.
const float fChainStep[16][2] = {
    {0, s},  {-s, s}, {0, 0},  {0, 0},  // current 0
    {0, 0},  {-s, 0}, {-s, -s}, {0, 0}, // current 1
    {0, 0},  {0, 0},  {0, -s}, {s, -s}, // current 2
    {s, s},  {0, 0},  {0, 0},  {s, 0},  // current 3
};

int chainDigit(char ch)
{
    return ch >= '0' && ch <= '3' ? ch - '0' : -1;
}

void setDiffuse(float fRed, float fGreen, float fBlue)
{
    const GLfloat fColour[4] = {fRed, fGreen, fBlue, 1.0f};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, fColour);
}

// Both lit operations start the same way: own matrix, lighting and culling on.
void beginLitItem()
{
    glPushMatrix();
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
}

// An open six-sided prism of radius 0.1 along y, centred on the origin; seven vertex pairs let the
// last pair close the strip on the first, each with an outward normal for lighting.
void drawTube(float fLength)
{
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 6; ++i) {
        const float fTheta = static_cast<float>(i * 2 * dPi / 6);
        const float fCos = std::cos(fTheta);
        const float fSin = std::sin(fTheta);
        glNormal3f(fCos, 0.0f, fSin);
        glVertex3f(0.1f * fCos, -fLength / 2, 0.1f * fSin);
        glVertex3f(0.1f * fCos, fLength / 2, 0.1f * fSin);
    }
    glEnd();
}

} // namespace

CCellPainter::CCellPainter() = default;

CCellPainter::~CCellPainter()
{
    if (pQuadric)
        gluDeleteQuadric(pQuadric);
}

CCellPainter::Vertex CCellPainter::drawnCentre(const CCell &cell)
{
    // A cell at (31.499998, 31.499998, 2) lands at (0, 0, -2).
    return {cell.fX - fCentreOffset, fCentreOffset - cell.fY, -cell.fZ};
}

bool CCellPainter::drawCenter(const CCell &cell)
{
    beginLitItem();
    const Vertex centre = drawnCentre(cell);
    glTranslatef(centre[0], centre[1], centre[2]);
    setDiffuse(0.8f, 0.2f, 0.2f);
    if (!pQuadric)
        pQuadric = gluNewQuadric();
    // The pop balances the push in beginLitItem, so a failed quadric leaves the matrix stack as it
    // was.
    if (!pQuadric) {
        glPopMatrix();
        return false;
    }
    gluQuadricDrawStyle(pQuadric, GLU_FILL);
    gluQuadricNormals(pQuadric, GLU_SMOOTH);
    gluSphere(pQuadric, 0.6, 20, 20);
    glPopMatrix();
    return true;
}

bool CCellPainter::drawTraceSegment(const CCell &parent, const CCell &child)
{
    beginLitItem();
    const Vertex p = drawnCentre(parent);
    const Vertex c = drawnCentre(child);
    const float dx = c[0] - p[0], dy = c[1] - p[1], dz = c[2] - p[2];
    const float fLength = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (fLength > 0.0f) {
        // The quotient may round above 1 for a horizontal segment; asin needs <= 1.
        const double dRatio = std::min(1.0, std::sqrt(dx * dx + dz * dz) / double(fLength));
        // The tilt from vertical: for dx = 3, dy = 4, dz = 0 the length is 5, the ratio 0.6 and
        // the angle 36.87 degrees, negated because dy is positive.
        float fAngle = static_cast<float>(std::asin(dRatio) * dDegreesPerRadian);
        if (dy > 0)
            fAngle = -fAngle;
        glTranslatef((p[0] + c[0]) / 2, (p[1] + c[1]) / 2, (p[2] + c[2]) / 2);
        if (dx != 0.0f || dz != 0.0f) // a vertical segment needs no turn (and has no axis)
            glRotatef(fAngle, -dz, 0.0f, dx);
        setDiffuse(0.9f, 0.9f, 0.9f);
        drawTube(fLength);
    }
    glPopMatrix();
    return true;
}

std::vector<CCellPainter::Vertex> CCellPainter::outlineVertices(const CCellOutline &outline)
{
    float x = outline.nX * fPixelSize - fCentreOffset;
    float y = fCentreOffset - outline.nY * fPixelSize;
    const float z = outline.nZ * fSliceStep;
    // The start pixel is always first, so an empty code yields that single vertex.
    std::vector<Vertex> vecVertex{{x, y, z}};
    const std::string &strCode = outline.strChainCode;
    // The first step pairs the first digit with itself; a bad first character gives -1 here, but
    // the loop breaks on it before the table is indexed.
    int nPrevious = strCode.empty() ? 0 : chainDigit(strCode[0]);
    for (const char ch : strCode) {
        const int nCurrent = chainDigit(ch);
        if (nCurrent < 0)
            break;
        const float *pStep = fChainStep[nPrevious + 4 * nCurrent];
        if (pStep[0] != 0.0f || pStep[1] != 0.0f) {
            x += pStep[0];
            y += pStep[1];
            vecVertex.push_back({x, y, z});
        }
        nPrevious = nCurrent;
    }
    return vecVertex;
}

bool CCellPainter::drawOutline(const CCell &cell)
{
    writeDiagnosticLine("1: " + cell.strName + "\n");
    glDisable(GL_LIGHTING);
    // With lighting off the line colour comes from glColor3f, not from the material.
    glColor3f(0.8f, 0.8f, 0.2f);
    const std::string strContourLine = "2: " + cell.strName + "\n";
    for (const CCellOutline &outline : cell.vecOutline) {
        writeDiagnosticLine(strContourLine);
        glBegin(GL_LINE_LOOP);
        for (const Vertex &v : outlineVertices(outline))
            glVertex3f(v[0], v[1], v[2]);
        glEnd();
    }
    return true;
}

int CCellPainter::glyphIndex(char ch)
{
    if (ch == '\0')
        return -1; // strchr would find the terminator
    const char *pFound = std::strchr(pGlyphOrder, ch);
    return pFound ? static_cast<int>(pFound - pGlyphOrder) : -1;
}

CCellPainter::GlyphRect CCellPainter::glyphRect(int nGlyph)
{
    // Indices 10 and 11 are the two blanks of the glyph order, so a space draws a quad textured
    // from the single point (0, 0).
    if (nGlyph == 10 || nGlyph == 11)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const int c = nGlyph % 12;
    const int r = nGlyph / 12;
    // Glyphs are 10 by 16 texels, 12 to a row, on a 128-texel texture with rows counted from the
    // top; glyph 13 (column 1, row 1) gives left 0.078, bottom 0.75, right 0.156, top 0.875.
    return {10.0f * c / 128, 1.0f - 16.0f * (r + 1) / 128, 10.0f * (c + 1) / 128,
            1.0f - 16.0f * r / 128};
}

std::vector<CCellPainter::LabelGlyph> CCellPainter::labelGlyphs(const std::string &strName)
{
    std::vector<LabelGlyph> vecGlyph;
    for (size_t k = 0; k < strName.size(); ++k) {
        const int nGlyph = glyphIndex(strName[k]);
        // k counts every character, so "a?b" puts b at position 2 and leaves a gap where "?" was.
        if (nGlyph >= 0)
            vecGlyph.push_back({static_cast<int>(k), nGlyph});
    }
    return vecGlyph;
}

bool CCellPainter::drawName(const CCell &cell, const float fBillboard[16])
{
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    const Vertex centre = drawnCentre(cell);
    glTranslatef(centre[0], centre[1], centre[2]);
    glMultMatrixf(fBillboard);
    // After the billboard turn this offset lies in the label's plane, moving the label up and
    // right of the centre.
    glTranslatef(2.0f, 2.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, nFontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (const LabelGlyph &glyph : labelGlyphs(cell.strName)) {
        const GlyphRect rect = glyphRect(glyph.nGlyph);
        const float fLeft = static_cast<float>(glyph.nPosition);
        // Each glyph is a quad one unit wide and 1.5 high at its position, corners given
        // bottom-left, bottom-right, top-left, top-right as the strip needs.
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(rect[0], rect[1]);
        glVertex3f(fLeft, 0.0f, 0.0f);
        glTexCoord2f(rect[2], rect[1]);
        glVertex3f(fLeft + 1, 0.0f, 0.0f);
        glTexCoord2f(rect[0], rect[3]);
        glVertex3f(fLeft, 1.5f, 0.0f);
        glTexCoord2f(rect[2], rect[3]);
        glVertex3f(fLeft + 1, 1.5f, 0.0f);
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    return true;
}

} // namespace vlm
