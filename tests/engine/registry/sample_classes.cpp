/*
 * Gives the samples' static log pointer and load counter their storage.
 */
#include "engine/registry/sample_classes.h"

namespace sample {
std::vector<std::string>* Probe::log = nullptr;
int Tuning::loads = 0;
}  // namespace sample
