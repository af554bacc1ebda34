// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <fstream>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tools/scenario_runner.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    // Transcripts end their lines with a line feed on every platform.
    _setmode(_fileno(stdin), _O_BINARY);
    // In text mode Windows would write each line feed as a carriage return and a line feed.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // Has to come before the first use of the streams.
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: netcost-scenario [FILE]\n";
        return 2;
    }
    if (argc == 2) {
        // Binary, so that a file gives the same bytes as standard input does.
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "netcost-scenario: cannot read " << argv[1] << '\n';
            return 2;
        }
        // The runner's result becomes the exit status; 2 is also returned for wrong usage or an
        // unreadable file.
        return netcost::scenario::runScenario(file, std::cout, std::cerr);
    }
    return netcost::scenario::runScenario(std::cin, std::cout, std::cerr);
}
