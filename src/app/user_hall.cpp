#include "app/user_hall.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "app/xdg_folder.h"
#include "hall/hall_folder.h"

namespace fs = std::filesystem;

fs::path userHallFolder(const char* xdgDataHome, const char* home) {
    const fs::path data = xdgFolder(xdgDataHome, home, fs::path(".local") / "share");
    return data.empty() ? data : data / "keldora" / "hall";
}

fs::path besideProgram(const std::string& fromProgram) {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (program.parent_path() / fromProgram).lexically_normal();
}

namespace {

// Writes `text` as the executable file `path`, in place of what is there.
void writeScript(const fs::path& path, const std::string& text, std::error_code& ec) {
    fs::remove(path, ec);
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        // The failing write or close left its reason (a full disk) in errno.
        ec = errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(std::errc::io_error);
        return;
    }
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec, ec);
}

}  // namespace

Seeding seedHall(const fs::path& folder, const fs::path& example, const std::string& emulatorScript) {
    Seeding result;
    std::error_code ec;
    if (fs::symlink_status(folder, ec).type() != fs::file_type::not_found) return result;
    if (!fs::is_directory(example, ec)) {
        result.error = "the example hall " + example.string() + " is not installed";
        return result;
    }
    fs::create_directories(folder.parent_path(), ec);
    if (ec) {
        result.error = "cannot make the folder " + folder.parent_path().string() + ": " + ec.message();
        return result;
    }
    const fs::path temporary = folder.parent_path() / (".hall-" + std::to_string(getpid()));
    fs::remove_all(temporary, ec);
    fs::copy(example, temporary, fs::copy_options::recursive, ec);
    if (!ec && !emulatorScript.empty()) writeScript(temporary / HallFolder::kEmulatorFile, emulatorScript, ec);
    if (!ec) fs::rename(temporary, folder, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
        // Another start made the folder in the meantime: it is the user's now.
        if (fs::is_directory(folder, ignored)) return result;
        result.error = "cannot copy the example hall " + example.string() + " to " + folder.string() + ": " +
                       ec.message();
        return result;
    }
    result.copied = true;
    return result;
}
