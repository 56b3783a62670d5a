#pragma once

namespace vlm {

// The built-in label glyph atlas: 128 x 128 pixels, top row first, two bytes
// per pixel (alpha = coverage, then green). Glyph i of the order string
// "0123456789  a..zA..Z" fills the 10 x 16 cell at (10 * (i % 12), 16 * (i / 12))
// but for the cell's outermost rows and columns, which have alpha 0: linear
// filtering reads them at the edges of a neighbouring glyph's quad.
constexpr int nFontAtlasSize = 128;
constexpr int nFontAtlasBytes = nFontAtlasSize * nFontAtlasSize * 2;
extern const unsigned char arrFontAtlas[nFontAtlasBytes];

} // namespace vlm
