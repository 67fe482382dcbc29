#pragma once

#include <cstddef>
#include <cstdint>

// The entry point each fuzz target defines: libFuzzer calls it with every
// input, the replay with every file of the corpus and the crashers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
