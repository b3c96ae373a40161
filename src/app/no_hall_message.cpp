#include "app/no_hall_message.h"

#include <system_error>

#include "hall/game_list.h"

std::string startUpMessage(const std::string& error, const std::filesystem::path& folder) {
    std::error_code failed;
    const std::filesystem::path gameList = folder.empty() ? std::filesystem::path(kGameListFile) : folder / kGameListFile;
    if (std::filesystem::symlink_status(gameList, failed).type() != std::filesystem::file_type::not_found) return error;
    return error + ". There is no hall in " + (folder.empty() ? std::string("the working directory") : folder.string()) +
           ": start keldora in a hall folder or name one with -C DIR, open your own hall with "
           "keldora --user-hall, or make a hall of your emulator's games with "
           "keldora-hall new DIR --emulator mame";
}

std::filesystem::path workingFolder() {
    std::error_code failed;
    std::filesystem::path folder = std::filesystem::current_path(failed);
    return failed ? std::filesystem::path() : folder;
}
