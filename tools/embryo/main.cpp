// Writes the sample embryo into the folder named on the command line.
#include "CEmbryoGenerator.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    if (!vlm::CEmbryoGenerator().writeFiles(argv[1])) {
        std::fprintf(stderr, "cannot write the sample files into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
