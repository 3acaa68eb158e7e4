/*
 * Keeps one journal for the whole process and registers the test components that content files
 * name.
 */
#include "Tests/Engine/Core/Recorder.h"

namespace core_tests {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace core_tests

using core_tests::Quiet;
using core_tests::Recorder;
TEATIME_COMPONENT(Recorder);
TEATIME_COMPONENT(Quiet);
using core_tests::Switch;
TEATIME_COMPONENT(Switch);
