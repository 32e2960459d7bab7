// Fuzz target for the --input script parser: any bytes parse or fail with a
// message naming the line, and what parses can be fed into Input.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "app/InputScript.h"
#include "engine/platform/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rg::app::InputScript script;
    std::string error;
    if (rg::app::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), script,
                                    &error)) {
        rg::Input::BeginFrame();
        script.Feed(std::numeric_limits<int>::max(), std::numeric_limits<double>::max());
        rg::Input::BeginFrame();
    } else if (error.rfind("line ", 0) != 0) {
        __builtin_trap();  // a refusal always names its line
    }
    return 0;
}
