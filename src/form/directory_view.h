// The directory over the hall, drawn as the panel is: yellow letters on navy in a raised
// yellow frame. A heading with how many games there are, the words typed, a page of the list
// with the chosen line lit, each game with its hall, and what the buttons do.
#pragma once

#include <vector>
#include <cstddef>
#include <string>

#include "form/hall_scene.h"
#include "hall/game_directory.h"
#include "ui/control.h"
#include "ui/painted_picture.h"
#include "ui/picture.h"

class DirectoryView {
public:
    static constexpr std::size_t kRows = 16;  // list lines on a page

    // Its box stands in front of everything in `form`'s hall, hidden.
    explicit DirectoryView(HallScene& form);
    DirectoryView(const DirectoryView&) = delete;
    DirectoryView& operator=(const DirectoryView&) = delete;

    // Shows the directory as it is now; `note` (may be "") under the heading, e.g. that the
    // other halls are still being read.
    void show(GameDirectory& directory, const std::string& note);
    void hide() { box.setVisible(false); }
    bool visible() const { return box.visible(); }

    // The texts of the list lines shown, top first (a heading as "[Favourites]"); for the trace.
    std::vector<std::string> shownTitles(GameDirectory& directory, std::size_t most) const;

    ui::PaintedPicture framePicture;  // painted when it first shows
    ui::Picture barPicture;
    ui::PictureBox box;
    ui::Image bar;  // behind the chosen line
    ui::Label heading;
    ui::Label typed;
    ui::Label help;
    std::vector<ui::Label> titles;  // kRows each, made once
    std::vector<ui::Label> halls;
};
