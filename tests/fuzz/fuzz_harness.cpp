// libFuzzer harness, built once per reader: VELMORA_FUZZ_RUN names the
// CFuzzInput member that takes the input (runRoi, runLineage, runProject).
#include "CFuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    static CFuzzInput input;
    if (!input.isValid())
        std::abort();
    input.VELMORA_FUZZ_RUN(pData, nSize);
    return 0;
}
