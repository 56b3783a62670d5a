// Rewrites the program's icons into the folder given as the only argument.
#include "CIconPainter.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString strDir = QString::fromLocal8Bit(argv[1]);
    QString strFailed;
    if (!vlm::CIconPainter::writeAll(strDir, &strFailed)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(strFailed));
        return 1;
    }
    return 0;
}
