// keldora_replay TRACE: runs a recorded trace's polls and launch results through the hall's
// logic without a display and checks every tick against the record. Exit status 0 when the
// replay matches, 1 naming the first tick and field that differ, 2 when the file is unusable.
#include <fstream>
#include <iostream>

#include "app/replay.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: keldora_replay TRACE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "keldora_replay: cannot read " << argv[1] << "\n";
        return 2;
    }
    const replay::Outcome outcome = replay::run(in);
    if (outcome.matches) {
        std::cout << argv[1] << ": " << outcome.message << "\n";
        return 0;
    }
    std::cerr << argv[1] << ": " << outcome.message << "\n";
    return outcome.field.empty() ? 2 : 1;
}
