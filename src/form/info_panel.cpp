#include "form/info_panel.h"

#include <algorithm>
#include <cmath>

namespace info_panel {

namespace {

void open(HallScene& form, HallState& hall) {
    form.walkTimer.setInterval(0);
    form.panelTimer.setInterval(HallScene::kPanelTickMs);
    form.picinfo.setVisible(true);
    form.picinfo.setWidth(0);
    form.picinfo.setHeight(kStrip);
    hall.panelState = PanelState::Widen;
}

}  // namespace

void showGamePicture(HallScene& form, const ui::Picture* picture) {
    form.gameImage.setPicture(picture);
    form.gameImage.setVisible(picture != nullptr);
    if (!picture) return;
    // Centred in the free middle, whole pixels from its corner.
    const float pixel = ui::kTwipsPerPixel;
    form.gameImage.setLeft(panel_picture::kLeft +
                           std::floor((panel_picture::kWidth / pixel - float(picture->width())) / 2) * pixel);
    form.gameImage.setTop(panel_picture::kTop +
                          std::floor((panel_picture::kHeight / pixel - float(picture->height())) / 2) * pixel);
}

void showGameTitle(HallScene& form, HallState& hall, const GameEntry& game) {
    hall.noGameShown = !game.isGame();
    form.lblgamename.setText(game.title);
}

void openForGame(HallScene& form, HallState& hall, const GameEntry& game) {
    showGameTitle(form, hall, game);
    showGamePicture(form, game.isGame() ? form.gamePictures.panelPicture(game.shortName) : nullptr);
    form.pictitle.setVisible(false);
    open(form, hall);
}

void openForTitleCard(HallScene& form, HallState& hall) {
    showGamePicture(form, nullptr);
    form.pictitle.setVisible(true);
    open(form, hall);
}

void close(HallScene& form) {
    form.picinfo.setVisible(false);
    form.panelTimer.setInterval(0);
    form.walkTimer.setInterval(HallScene::kWalkTickMs);
    form.lblPLAYDISP[0].setColor(panel_lines::kOffered);
    form.lblPLAYDISP[1].setText(form.cancelText);
}

bool widen(ui::Control& panel, float step) {
    constexpr float kFull = HallScene::kPanelWidth;
    panel.setWidth(std::min(panel.width() + step, kFull));
    return panel.width() >= kFull - kStrip;
}

bool heighten(ui::Control& panel, float step) {
    constexpr float kFull = HallScene::kPanelHeight;
    panel.setHeight(std::min(panel.height() + step, kFull));
    return panel.height() >= kFull - kStrip;
}

bool lower(ui::Control& panel, float step) {
    panel.setHeight(panel.height() - step);
    if (panel.height() > kStrip) return false;
    panel.setHeight(kStrip);
    return true;
}

bool narrow(ui::Control& panel, float step) {
    panel.setWidth(std::max(panel.width() - step, 0.0f));
    return panel.width() <= kStrip;
}

}  // namespace info_panel
