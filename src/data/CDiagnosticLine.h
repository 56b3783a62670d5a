#pragma once

#include <string_view>

namespace vlm {

// Hands strLine, line end included, to std::cerr in a single call. std::cerr
// is unit-buffered, so the line is flushed at once and, through stdio, goes
// out in one write: it stays whole when other output interleaves. Reports no
// failure; the caller keeps the text.
void writeDiagnosticLine(std::string_view strLine);

} // namespace vlm
