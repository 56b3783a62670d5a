/*
 * Hands one diagnostic line to std::cerr in a single write.
 */
#include "CDiagnosticLine.h"

#include <iostream>

namespace vlm {

void writeDiagnosticLine(std::string_view strLine)
{
    std::cerr.write(strLine.data(), static_cast<std::streamsize>(strLine.size()));
}

} // namespace vlm
