/*
 * Passes every argument after the program name to the probe and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "probe.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return zeph::probe::RunProbe(args, std::cout, std::cerr);
}
