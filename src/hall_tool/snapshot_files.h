// A game's picture as files: where the emulator keeps one (its snapshot folder) and where a hall
// keeps one (snap/<short name>.png in the hall folder).
#pragma once

#include <cstddef>
#include <string>

namespace hall_tool {

// The hall folder's folder of pictures.
inline constexpr const char* kHallPictures = "snap";

// The largest picture copied into a hall, in bytes: a snapshot of the biggest screens is a few
// hundred kilobytes.
inline constexpr std::size_t kLargestPicture = 16u << 20;

// The picture of the set `set` (a checked short name) in the emulator's snapshot folder
// `folder`: <folder>/<set>.png, or else the first by name of the .png files in <folder>/<set>/
// (where the emulator's snapshot key puts them); "" when there is neither.
std::string pictureIn(const std::string& folder, const std::string& set);

// Copies the picture `from` to <hall>/snap/<set>.png (snap/ made when missing), replacing what
// is there: written under a temporary name beside it and renamed, so the picture is there whole
// or not at all. Only a regular file of at most kLargestPicture bytes that begins as a PNG is
// taken. Returns why it could not be copied, or "".
std::string putPicture(const std::string& from, const std::string& hall, const std::string& set);

// Removes from <hall>/snap/ the temporary files of a run that was killed while it wrote them.
void removeUnfinishedPictures(const std::string& hall);

}  // namespace hall_tool
