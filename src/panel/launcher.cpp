#include "panel/launcher.h"

#include <utility>

#include "panel/parameter_text.h"

LaunchRequest launchRequest(std::string file, std::string params, std::string directory) {
    std::vector<std::string> args = splitParameterText(params);
    return {std::move(file), std::move(params), std::move(args), std::move(directory)};
}
