#include "form/directory_view.h"

#include "art/art.h"
#include "ui/panel_colours.h"

namespace {

// The box, its lines and its margins, in twips (15 a pixel).
constexpr float kLeft = 600, kTop = 420, kWidth = 10800, kHeight = 8220;
constexpr float kMargin = 180;
constexpr float kLineHeight = 375;
constexpr float kListTop = 1140;
constexpr float kHallWidth = 3000;

constexpr ui::Rgb kHeadingColour{255, 255, 255};

ui::Font listFont() { return ui::Font{"ＭＳ Ｐゴシック", 9, true, ui::Charset::Japanese}; }

ui::Picture frame() { return art::panelFrame(ui::twipsToPixels(kWidth), ui::twipsToPixels(kHeight)); }

ui::Picture filled(int width, int height, ui::Rgb colour) {
    ui::Picture p(width, height, ui::Picture::Kind::Opaque, "directory bar");
    p.fill(0, 0, width, height, colour);
    return p;
}

}  // namespace

DirectoryView::DirectoryView(HallScene& form)
    : framePicture(frame),
      barPicture(filled(ui::twipsToPixels(kWidth - 2 * kMargin), ui::twipsToPixels(kLineHeight), ui::kPanelYellow)),
      box(form.damage, kLeft, kTop, kWidth, kHeight, false, ui::kPanelNavy, framePicture),
      bar(form.damage, kMargin, kListTop, kWidth - 2 * kMargin, kLineHeight, false, &barPicture),
      heading(form.damage, kMargin, 150, kWidth - 2 * kMargin, kLineHeight, true, "", listFont(), ui::kPanelYellow,
              ui::Align::Center),
      typed(form.damage, kMargin, 150 + kLineHeight + 60, kWidth - 2 * kMargin, kLineHeight, true, "", listFont(),
            ui::kPanelYellow, ui::Align::Left),
      help(form.damage, kMargin, kHeight - kMargin - kLineHeight - 60, kWidth - 2 * kMargin, kLineHeight, true,
           "Up/Down: choose   Left/Right: letter   JOY1 or [Return]: go there   JOY2, JOY3 or [Esc]: close",
           listFont(), ui::kPanelYellow, ui::Align::Center) {
    box.items = {&bar, &heading, &typed, &help};
    titles.reserve(kRows);
    halls.reserve(kRows);
    for (std::size_t r = 0; r < kRows; ++r) {
        const float top = kListTop + float(r) * kLineHeight + 45;
        titles.emplace_back(form.damage, kMargin + 90, top, kWidth - 2 * kMargin - kHallWidth - 180, kLineHeight, true,
                            "", listFont(), ui::kPanelYellow, ui::Align::Left);
        halls.emplace_back(form.damage, kWidth - kMargin - kHallWidth - 90, top, kHallWidth, kLineHeight, true, "",
                           listFont(), ui::kPanelYellow, ui::Align::Right);
    }
    for (std::size_t r = 0; r < kRows; ++r) {
        box.items.push_back(&titles[r]);
        box.items.push_back(&halls[r]);
    }
    form.hallBox.boxes.push_back(&box);
}

void DirectoryView::show(GameDirectory& directory, const std::string& note) {
    const std::size_t games = directory.gameCount();
    std::string head = "Directory: " + std::to_string(games) + (games == 1 ? " game" : " games");
    if (!note.empty()) head += "  (" + note + ")";
    heading.setText(head);
    typed.setText(directory.filter().empty() ? "Type to search by title or short name"
                                             : "Search: " + directory.filter() + "_");
    const std::vector<GameDirectory::Line>& lines = directory.lines();
    const std::size_t first = directory.firstShown(kRows);
    bar.setVisible(false);
    for (std::size_t r = 0; r < kRows; ++r) {
        const std::size_t at = first + r;
        const GameDirectory::Line* line = at < lines.size() ? &lines[at] : nullptr;
        const bool chosen = at == directory.chosen() && line && line->game;
        if (chosen) {
            bar.setTop(kListTop + float(r) * kLineHeight);
            bar.setVisible(true);
        }
        const ui::Rgb colour = chosen ? ui::kPanelNavy : line && !line->game ? kHeadingColour : ui::kPanelYellow;
        titles[r].setColor(colour);
        halls[r].setColor(colour);
        if (!line) {
            titles[r].setText(r == 0 && directory.filter().empty() ? "No game in the building" : r == 0 ? "No game found" : "");
            halls[r].setText("");
        } else if (!line->game) {
            titles[r].setText("- " + line->heading + " -");
            halls[r].setText("");
        } else {
            titles[r].setText(line->game->title);
            halls[r].setText(line->game->hallLabel);
        }
    }
    box.setVisible(true);
}

std::vector<std::string> DirectoryView::shownTitles(GameDirectory& directory, std::size_t most) const {
    std::vector<std::string> shown;
    const std::vector<GameDirectory::Line>& lines = directory.lines();
    for (std::size_t at = directory.firstShown(kRows); at < lines.size() && shown.size() < most; ++at)
        shown.push_back(lines[at].game ? lines[at].game->title : "[" + lines[at].heading + "]");
    return shown;
}
