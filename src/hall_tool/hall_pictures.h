// The games' pictures of a hall or a building of halls: copied from the emulator's snapshot
// folder into each hall's snap/, and, when asked, made by running the emulator for each set
// that has none. Nothing but snap/ is touched.
#pragma once

#include <chrono>
#include <string>

#include "hall_tool/progress_line.h"
#include "services/program_run.h"

namespace hall_tool {

struct PictureOptions {
    bool all = false;   // every game's picture again, replacing those in snap/; else only the missing
    bool make = false;  // run the emulator for each set whose picture is nowhere
    int seconds = 30;   // emulated seconds before the emulator writes its last frame
    std::chrono::milliseconds timeLimit{std::chrono::seconds(120)};  // for each run of the emulator
    unsigned jobs = 0;  // emulators run at once; 0: one for each processor
};

struct PicturesResult {
    std::string error;   // non-empty: no picture was looked for (the hall cannot be read)
    std::string report;  // what was copied, made and is missing
    bool stopped = false;  // a signal ended the run: the pictures finished by then stay
};

// Places the pictures of the games of the hall `hub` and of every hall reachable through its
// doors. The emulator is each hall's own (its mame32p.exe, which hands on what it is given):
// asked once for its snapshot folder (-showconfig's snapshot_directory, "$HOME" expanded), and,
// with `make`, run for each set without a window or sound, several at once, each into a
// temporary folder of its own and under the time limit (a run that hangs is ended with its
// process group and its set named as missing).
PicturesResult placePictures(const std::string& hub, const PictureOptions& options, ProgramRunner& runner,
                             Progress& progress);

}  // namespace hall_tool
