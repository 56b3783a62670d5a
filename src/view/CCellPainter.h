#pragma once

#include "CCell.h"

#include <array>
#include <string>
#include <vector>

struct GLUquadric;

namespace vlm {

// Draws the items of one cell record (centre sphere, trace segment, outline
// contours, name label) into the current GL context, in model coordinates.
// The pure layout functions need no GL context.
class CCellPainter
{
public:
    using Vertex = std::array<float, 3>;
    // Texture coordinates of one glyph: left, bottom, right, top.
    using GlyphRect = std::array<float, 4>;
    // One glyph of a label: character position (units to the right) and glyph index.
    struct LabelGlyph
    {
        int nPosition;
        int nGlyph;
    };

    static constexpr int nGlyphCount = 64;

    CCellPainter();
    CCellPainter(const CCellPainter &) = delete;
    CCellPainter &operator=(const CCellPainter &) = delete;
    // Releases the quadric, if one was made.
    ~CCellPainter();

    // Lit red sphere at the cell's drawn centre. False (nothing drawn) when no
    // GLU quadric could be made; the next call tries again.
    bool drawCenter(const CCell &cell);

    // Grey tube from the parent's drawn centre to the child's. Draws nothing
    // when the two centres coincide. Always true; the matrix is restored.
    bool drawTraceSegment(const CCell &parent, const CCell &child);

    // Yellow line loops of the cell's contours; writes "1: name" and one
    // "2: name" per contour to standard error. Always true; lighting left off.
    bool drawOutline(const CCell &cell);

    // Textured label of the cell's name facing the viewer; fBillboard undoes
    // the scene rotation (glMultMatrixf order). Always true.
    bool drawName(const CCell &cell, const float fBillboard[16]);

    // Position of a cell in model coordinates: x, y and z with y and z reversed.
    static Vertex drawnCentre(const CCell &cell);

    // The vertices of one contour's line loop: the start pixel, then one per
    // non-zero chain-code step. The walk ends at the first character outside
    // "0".."3", keeping the vertices found so far.
    static std::vector<Vertex> outlineVertices(const CCellOutline &outline);

    // Index of ch in the glyph order string, or -1 when it has no glyph.
    static int glyphIndex(char ch);

    // Texture rectangle of glyph nGlyph (0..63); the two blanks give all zeros.
    static GlyphRect glyphRect(int nGlyph);

    // The glyphs a name draws, in order; a character without a glyph is left
    // out but still takes its position.
    static std::vector<LabelGlyph> labelGlyphs(const std::string &strName);

    GLUquadric *pQuadric = nullptr;
    unsigned int nFontTexture = 0; // not owned: the view deletes the texture
};

} // namespace vlm
