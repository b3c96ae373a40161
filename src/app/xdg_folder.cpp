#include "app/xdg_folder.h"

std::filesystem::path xdgFolder(const char* value, const char* home, const std::filesystem::path& underHome) {
    if (value && std::filesystem::path(value).is_absolute()) return value;
    if (home && *home) return std::filesystem::path(home) / underHome;
    return {};
}
