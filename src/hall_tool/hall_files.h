// The three files of a hall folder, by the names keldora looks for.
#pragma once

namespace hall_tool {
inline constexpr const char* kMapFile = "KELDORA.MAP";
inline constexpr const char* kGameListFile = "KELDORA.dat";
inline constexpr const char* kEmulatorFile = "mame32p.exe";
}  // namespace hall_tool
