// The hall scene: what the window shows, as data: every control of its layout with its design values, the
// window-level walk state, and the two timers. Code changes only the properties that the
// hall's rules change; it creates no controls but the hall's tiles.
//
// The controls keep the short names of the layout, so each can be found in it:
//   hallBox      the hall (the picture box everything else stands on)
//   picinfo      the info panel that unfolds in front of a machine or the title board
//   pictitle     the title card inside the panel
//   lbljoymdl    the input module's title and credit on the title card
//   lblversion   the version line on the title card
//   lblPLAYDISP  the panel's two lines: [0] how to start the game, [1] how to cancel
//   lblgamename  the faced game's title on the panel
//   lblplayed    under the title: the favourite mark and how often and when it was played
//   lblchr       readout: the code of the faced cell
//   lblxy        readout: position, cell, cell code and buttons
//   imgmy        the figure
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "form/game_pictures.h"
#include "form/picture_stores.h"
#include "hall/facing.h"
#include "hall/hall_layout.h"
#include "ui/control.h"
#include "ui/painted_picture.h"
#include "ui/picture.h"

// The panel's two lines: how to start the game, and how to cancel (or, after a game, to
// close), with the colours of the start line while a game can be started and while not.
namespace panel_lines {
inline constexpr const char* kExecute = "Execution is JOY1 button or [Z] button.";
inline constexpr const char* kCancel = "Cancellation is JOY2 button or [X] button.";
inline constexpr const char* kClose = "Close is JOY2 button or [X] button.";
inline constexpr ui::Rgb kOffered{255, 255, 0};
inline constexpr ui::Rgb kDimmed{80, 80, 80};
}  // namespace panel_lines

struct HallScene {
    HallScene();
    HallScene(const HallScene&) = delete;
    HallScene& operator=(const HallScene&) = delete;

    // Set when something that shows on screen changed; the event loop redraws and clears it.
    ui::Damage damage;

    std::string caption = "KELDORA   Version 0.02β";
    // The cancel line's two texts, naming the keys that work (lblPLAYDISP[0] holds the execute
    // line's one text).
    std::string cancelText = panel_lines::kCancel;
    std::string closeText = panel_lines::kClose;

    // The pictures the layout itself holds: those the first frame shows are painted when the
    // window is created, the panel and the title card when they first show.
    ui::Picture hallPicture;          // hallBox
    ui::PaintedPicture panelPicture;  // picinfo
    ui::PaintedPicture titlePicture;  // pictitle
    ui::Picture icon;          // the window icon
    ui::Picture figurePicture; // imgmy's design picture, the same as pose 0 of my2

    ui::PictureBox hallBox;   // the hall
    ui::PictureBox picinfo;   // the panel
    ui::PictureBox pictitle;  // the title card

    ui::Label lbljoymdl;                   // input module's title and credit (title card)
    ui::Label lblversion;                  // version line (title card)
    std::array<ui::Label, 2> lblPLAYDISP;  // 0: execute line, 1: cancel line
    ui::Label lblgamename;                 // game title
    ui::Label lblplayed;                   // favourite mark, times played and when last
    ui::Label lblchr;                      // facing code
    ui::Label lblxy;                       // status readout

    // Element 0 is the layout's template (no picture); tiles 1, 2, … are added by addTile.
    // A deque keeps every element where it is while the array grows.
    std::deque<ui::Image> tiles;
    ui::Image imgmy;  // the figure
    // The open panel's picture of its game (hidden when the game has none), and the games'
    // pictures of the hall shown, when its folder has them.
    ui::Image gameImage;
    GamePictures gamePictures;

    // The panel's layout size: it unfolds to it from a strip.
    static constexpr float kPanelWidth = 5625;
    static constexpr float kPanelHeight = 3465;

    // The timers' periods in milliseconds while they run; one runs at a time.
    static constexpr int kWalkTickMs = 40;
    static constexpr int kPanelTickMs = 20;

    ui::Timer walkTimer{kWalkTickMs};  // the walk tick
    ui::Timer panelTimer{0};           // the panel tick

    // Whether the panel is open: from the walk tick handing the ticks over to the panel until
    // the panel has folded away and handed them back, a running game included.
    bool panelOpen() const { return walkTimer.interval() == 0; }

    // Window-level walk state: the way the figure faces and steps left in a move.
    Facing facing = Facing::None;
    std::int16_t stepsLeft = 0;

    // A new tile made from the template (its size and settings), placed
    // under the figure and both readouts. Returns the new element.
    ui::Image& addTile(float left, float top, const ui::Picture* picture);

    // A tile for each placement, in order, at its cell with its palette entry's picture.
    void placeTiles(const std::vector<TilePlacement>& tiles, TilePalette& palette);
    // A tile with `picture` in cell (column, row), in front of the tiles placed so far.
    ui::Image& addTileAt(int column, int row, const ui::Picture* picture);
    // Takes away every tile added, leaving the template: the hall is left for another.
    void removeTiles();
    // The figure standing at rest on cell (column, row).
    void standFigureOn(int column, int row);

    // Whether a point of the client area, in pixels, lies on the hall and not on the open
    // panel: a double-click there ends the program.
    bool onHall(int x, int y) const;
};
