#include <fstream>
#include <iostream>

#include "scenario_runner.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: netcost-scenario [FILE]\n";
        return 2;
    }
    if (argc == 2) {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "netcost-scenario: cannot read " << argv[1] << '\n';
            return 2;
        }
        return netcost::scenario::runScenario(file, std::cout, std::cerr);
    }
    return netcost::scenario::runScenario(std::cin, std::cout, std::cerr);
}
