// The config pack writer, run by the build.
#include <iostream>
#include <string_view>
#include <vector>

#include "support/pack/PackTool.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return PackTool::Run(args, std::cerr);
}
