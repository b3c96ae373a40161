// The base folders of the XDG Base Directory rules, as the program's files are kept in them.
#pragma once

#include <filesystem>

// The folder an XDG variable names (`value`, as getenv gives it); `home` joined with
// `underHome` (".config", ".local/share") when the variable is unset, empty or not an
// absolute path. Empty when neither gives a folder.
std::filesystem::path xdgFolder(const char* value, const char* home, const std::filesystem::path& underHome);
