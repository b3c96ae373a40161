// The hall folder the program is in, held open by its identity: when it is moved (or a folder
// above it) while the program is in it, it is found again under its new name, so that its
// doors and games still lead where they did.
#pragma once

#include "hall/hall_folder.h"

class HeldFolder {
public:
    HeldFolder() = default;
    // Holds the folder `folder` names now (nothing when it names none).
    explicit HeldFolder(const HallFolder& folder);
    ~HeldFolder();
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // `folder` as it is to be named now: unchanged while its path still leads to the folder
    // held; else the held folder's path from the root as it is now, unless it was removed.
    HallFolder now(const HallFolder& folder) const;

private:
    int fd_ = -1;
};
