// libFuzzer target for the form description text: see FuzzDescription.h.

#include "FuzzDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzOneDescription(data, size);
    return 0;
}
