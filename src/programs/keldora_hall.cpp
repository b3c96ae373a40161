// keldora-hall: checks, previews and makes hall folders for keldora. Opens no window.
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "hall_tool/commands.h"
#include "platform/font_rasterizer.h"
#include "platform/png_file.h"
#include "platform/program_runner.h"
#include "platform/xml_machine_list.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const std::vector<std::string> args(argv + 1, argv + argc);
    hall_tool::Platform platform;
    platform.text = [] { return std::make_unique<platform::FontRasterizer>(); };
    platform.programs = [] { return std::make_unique<platform::PosixProgramRunner>(); };
    platform.machineList = platform::readMachineList;
    platform.png = {platform::png_file::writeRows, platform::png_file::writeIndexedRows};
    try {
        return hall_tool::runCommand(args, platform);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keldora-hall: %s\n", e.what());
        return 2;
    }
}
