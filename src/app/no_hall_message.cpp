/*
 * Words a start-up error for the player: where a game list is present the error stands as it is,
 * and where there is none, advice on getting a hall is added to it.
 */
#include "app/no_hall_message.h"

#include <system_error>

#include "hall/hall_folder.h"

std::string startUpMessage(const std::string& error, const std::filesystem::path& folder, bool userHall) {
    std::error_code failed;
    const std::filesystem::path gameList = HallFolder{folder.string()}.gameListFile();
    // The link itself is looked at, so a game list that is a dangling link counts as present. A
    // lookup that fails otherwise, as for want of permission, is not `not_found` either and keeps
    // the plain error.
    if (std::filesystem::symlink_status(gameList, failed).type() != std::filesystem::file_type::not_found) return error;
    if (userHall && !folder.empty())
        return error + ". Your own hall in " + folder.string() +
               " is not whole (a first start that was stopped may have left it half-made): move that folder "
               "aside (for instance to " + folder.string() + ".old) and start keldora --user-hall "
               "again, and your hall is made anew";
    return error + ". There is no hall in " + (folder.empty() ? std::string("the working directory") : folder.string()) +
           ": start keldora in a hall folder or name one with -C DIR, open your own hall with "
           "keldora --user-hall, or make a hall of your emulator's games with "
           "keldora-hall new DIR --emulator mame";
}

std::filesystem::path folderFromRoot(const HallFolder& folder) {
    std::error_code failed;
    // canonical needs a folder that exists; on failure the result is empty, which startUpMessage
    // words as the working directory.
    std::filesystem::path full = std::filesystem::canonical(folder.path.empty() ? "." : folder.path, failed);
    return failed ? std::filesystem::path() : full;
}
