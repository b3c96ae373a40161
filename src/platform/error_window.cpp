/*
 * Lays out a message with an OK button, composes it once into a frame, then runs a small event
 * loop of its own until the user answers, an end is requested or the display is lost.
 * reportError() prints the message and goes on to showErrorWindow(), which catches the standard
 * exceptions runErrorWindow() lets out, so the caller carries on without a window. Layout reckons
 * in pixels and hands twips to the controls; the pixel rectangle that places the button also
 * decides whether a click hit it. Events meant for the rest of the program are set aside during
 * the wait and queued again afterwards.
 */
#include "platform/error_window.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <vector>

#include "input/button_words.h"
#include "platform/answer_wait.h"
#include "platform/display_loss.h"
#include "platform/ending_signals.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "ui/compositor.h"
#include "ui/control.h"

namespace platform {

// The Japanese UI face covers Latin text too, so a message naming a Japanese file or title
// shows whole.
ui::Font errorWindowFont() { return ui::Font{"ＭＳ Ｐゴシック", 9, false, ui::Charset::Japanese}; }

namespace {

// Wrapping, measuring and drawing share this one font; with different ones the measured sizes
// would not fit the drawn text.
const ui::Font kMessageFont = errorWindowFont();

// All in pixels of the composed frame, before any turning or magnifying. Text is held to 420, so
// the frame is between 240 and 420 + 2 * 16 = 452 wide.
constexpr int kMargin = 16;
constexpr int kMaxTextWidth = 420;
constexpr int kMinWidth = 240;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

constexpr ui::Rgb kFace{240, 240, 240};
constexpr ui::Rgb kInk{0, 0, 0};
constexpr ui::Rgb kButtonEdge{112, 112, 112};
constexpr ui::Rgb kButtonFace{225, 225, 225};

float twips(int pixels) { return float(pixels * ui::kTwipsPerPixel); }

// The window's controls, laid out for one message.
struct Layout {
    // `closing`: a line under the message naming the keys and buttons that close the window,
    // or "".
    Layout(ui::TextRasterizer& text, const std::string& message, const std::string& closing) {
        std::vector<std::string> lines = ui::wrapText(text, kMessageFont, message, kMaxTextWidth);
        // An empty message still takes up one line, so the button keeps its distance from the top
        // edge.
        if (lines.empty()) lines.emplace_back();
        int textWidth = 0;
        for (const std::string& line : lines) textWidth = std::max(textWidth, text.measure(kMessageFont, line));
        // A line that could not be broken may measure wider than the limit; it must not widen the
        // window.
        textWidth = std::min(textWidth, kMaxTextWidth);
        const int lineHeight = text.lineHeight(kMessageFont);
        const int textHeight = int(lines.size()) * lineHeight;
        const std::vector<std::string> closingLines =
            closing.empty() ? std::vector<std::string>{} : ui::wrapText(text, kMessageFont, closing, kMaxTextWidth);
        int closingWidth = 0;
        for (const std::string& line : closingLines) closingWidth = std::max(closingWidth, text.measure(kMessageFont, line));
        closingWidth = std::min(closingWidth, kMaxTextWidth);
        const int closingHeight = int(closingLines.size()) * lineHeight;
        // The half-line gap is added only when there is a closing text, so without one the button
        // follows the message directly.
        const int closingTop = kMargin + textHeight + (closingLines.empty() ? 0 : lineHeight / 2);
        width = std::max({kMinWidth, textWidth + 2 * kMargin, closingWidth + 2 * kMargin});
        // With a line height of 12, a one-line message 100 wide and no closing text, closingTop is
        // 16 + 12 = 28 and the width is the minimum, 240. The button then spans x 76 to 164 and y
        // 44 to 70, and the height is 86.
        button = ui::Rect{(width - kButtonWidth) / 2, closingTop + closingHeight + kMargin, 0, 0};
        button.x1 = button.x0 + kButtonWidth;
        button.y1 = button.y0 + kButtonHeight;
        height = button.y1 + kMargin;

        root = std::make_unique<ui::PictureBox>(damage, 0.0f, 0.0f, twips(width), twips(height), true, kFace, nullptr);
        // The message keeps the width it was wrapped to, so the compositor breaks it the same way.
        messageLabel = std::make_unique<ui::Label>(damage, twips(kMargin), twips(kMargin), twips(std::max(textWidth, 1)),
                                                   twips(textHeight), true, message, kMessageFont, kInk, ui::Align::Left);
        buttonEdge = std::make_unique<ui::PictureBox>(damage, twips(button.x0), twips(button.y0), twips(kButtonWidth),
                                                      twips(kButtonHeight), true, kButtonEdge, nullptr);
        // Placed relative to the edge box that holds it: inset by one pixel and two smaller each
        // way, it leaves a one-pixel border showing.
        buttonFace = std::make_unique<ui::PictureBox>(damage, twips(1), twips(1), twips(kButtonWidth - 2),
                                                      twips(kButtonHeight - 2), true, kButtonFace, nullptr);
        // Centres the label in the 24 pixels inside the border: a line height of 12 gives 6. A
        // font taller than that starts at the top instead of above it.
        const int labelTop = std::max(0, (kButtonHeight - 2 - lineHeight) / 2);
        okLabel = std::make_unique<ui::Label>(damage, 0.0f, twips(labelTop), twips(kButtonWidth - 2), twips(lineHeight),
                                              true, "OK", kMessageFont, kInk, ui::Align::Center);
        root->items.push_back(messageLabel.get());
        if (!closingLines.empty()) {
            closingLabel = std::make_unique<ui::Label>(damage, twips(kMargin), twips(closingTop),
                                                       twips(std::max(closingWidth, 1)), twips(closingHeight), true,
                                                       closing, kMessageFont, kInk, ui::Align::Left);
            root->items.push_back(closingLabel.get());
        }
        // The lists hold plain pointers, while Layout owns the controls through its unique_ptr
        // members, so a Layout must outlive every use of its root.
        root->boxes.push_back(buttonEdge.get());
        buttonEdge->boxes.push_back(buttonFace.get());
        buttonFace->items.push_back(okLabel.get());
    }

    // Half-open, as the rectangle is: a button from 76 to 164 is hit at x 76 and 163, but not at
    // 164.
    bool onButton(int x, int y) const { return x >= button.x0 && x < button.x1 && y >= button.y0 && y < button.y1; }

    int width = 0;
    int height = 0;
    ui::Rect button;
    // Declared before the controls that are constructed with it, so it exists before them and is
    // destroyed after them. Keep this order.
    ui::Damage damage;
    std::unique_ptr<ui::PictureBox> root, buttonEdge, buttonFace;
    std::unique_ptr<ui::Label> messageLabel, closingLabel, okLabel;
};

// Relies on SDL numbering its event types in groups: keyboard, mouse, joystick, controller, touch
// and gesture events lie in this range, while quit and window events lie below it.
bool isInput(Uint32 type) { return type >= SDL_KEYDOWN && type <= SDL_MULTIGESTURE; }

// Whether a point of the window shows the OK button.
bool onButton(const Layout& layout, const Window& box, int x, int y) {
    // Mouse events carry window coordinates, which turning and magnifying make differ from the
    // frame's. A point with no place in the frame counts as a miss.
    const std::optional<ui::Point> at = box.toFrame(x, y);
    return at && layout.onButton(at->x, at->y);
}

}  // namespace

namespace {

void runErrorWindow(Window* parent, ui::TextRasterizer& text, const std::string& message, const ButtonMap& buttons) {
    Layout layout(text, message, closingWords(buttons));
    // The contents never change while the window is up, so this one picture serves for each later
    // exposure.
    ui::Frame frame(layout.width, layout.height);
    ui::compose(*layout.root, text, frame);

    // Turned as the hall is, for a monitor on its side.
    Window box(layout.width, layout.height, 1, parent ? parent->turns() : ui::QuarterTurns{});
    box.setCaption("KELDORA");
    // Over a hall in full screen, as large as the hall's pixels are there.
    if (parent && parent->fullScreen()) {
        const ui::FramePlacement hall = parent->fullScreenPlacement();
        box.magnify(hall.scale, hall.divisor);
    }
    if (parent && (SDL_GetWindowFlags(parent->sdl()) & SDL_WINDOW_SHOWN)) box.setModalFor(*parent);
    // The devices' buttons come as events while it waits.
    const OpenDevices devices;
    // What was pressed before the window came up is not an answer to it.
    SDL_PumpEvents();
    // Set aside rather than pushed back at once: SDL_PollEvent would hand a returned event out
    // again, and the draining loop below would never finish.
    std::vector<SDL_Event> kept;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!isInput(e.type)) kept.push_back(e);
    box.showCentredOver(parent);
    box.raiseAndFocus();

    const Uint32 id = SDL_GetWindowID(box.sdl());
    // May be -1 when the request pipe could not be made; poll() passes over a negative descriptor,
    // so the wait then watches the display alone.
    const int signalFd = ending_signals::fd();
    bool pressedOnButton = false;
    // Starts true so that the first pass draws the window without waiting for an exposure event.
    bool exposed = true;
    for (bool done = false; !done;) {
        // Stops at the first answer, so later events stay queued for whoever reads next, and the
        // plain assignments to `done` below cannot turn a true back into false.
        while (!done && SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_WINDOWEVENT:
                    if (e.window.windowID != id) {
                        // What the box uncovers of the hall shows again at once.
                        if (parent && e.window.event == SDL_WINDOWEVENT_EXPOSED &&
                            e.window.windowID == SDL_GetWindowID(parent->sdl()))
                            parent->repaint();
                        kept.push_back(e);  // the hall's close, exposure… are the event loop's
                    } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                        done = true;
                    } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        exposed = true;
                    }
                    break;
                case SDL_KEYDOWN:
                    // A key of button 1 or 2 still held from the hall repeats: no answer.
                    done = e.key.windowID == id &&
                           (answerKey(e.key.keysym.sym) || (!e.key.repeat && hallButtonPressed(e, buttons)));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // A click needs both its press and its release on the button. A left press
                    // elsewhere in the window clears the flag, so dragging onto OK from outside
                    // does not answer.
                    if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT)
                        pressedOnButton = onButton(layout, box, e.button.x, e.button.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT)
                        done = pressedOnButton && onButton(layout, box, e.button.x, e.button.y);
                    break;
                case SDL_JOYBUTTONDOWN:
                case SDL_CONTROLLERBUTTONDOWN:
                    // Device buttons belong to no window, so there is no window id to compare
                    // here, unlike for keys and the mouse.
                    done = hallButtonPressed(e, buttons);
                    break;
                case SDL_QUIT:
                    // Closes this window and is kept as well, so the event loop still learns that
                    // the program was asked to quit.
                    kept.push_back(e);
                    done = true;
                    break;
                default:
                    // Input without a case of its own, such as pointer motion or key releases, is
                    // dropped here; everything else is kept for later.
                    if (!isInput(e.type)) kept.push_back(e);
                    break;
            }
        }
        // Checked before drawing, so nothing is presented to a display that has gone.
        if (done || display_loss::happened()) break;
        if (exposed) {
            box.present(frame, {ui::Rect{0, 0, frame.width, frame.height}});
            exposed = false;
        }
        // Events may already have been read off the connection, during presenting for instance.
        // The descriptor would not become readable for those, and the endless poll() below would
        // sleep on them.
        if (box.eventsQueued()) continue;
        // revents start at 0, so a poll() interrupted by a signal handler merely leads round the
        // loop again.
        pollfd fds[2] = {{box.displayFd(), POLLIN, 0}, {signalFd, POLLIN, 0}};
        poll(fds, 2, -1);
        // The request stays: the event loop (or whoever waits next) sees it and ends.
        if (fds[1].revents & POLLIN) break;
    }
    // Reached by each way out of the loop. The events go back in the order they came, behind
    // whatever is still queued.
    for (SDL_Event& k : kept) SDL_PushEvent(&k);
}

}  // namespace

void showErrorWindow(Window* parent, ui::TextRasterizer& text, const std::string& message, const ButtonMap& buttons) {
    if (display_loss::happened()) return;  // nowhere to show it
    try {
        runErrorWindow(parent, text, message, buttons);
    } catch (const std::exception& e) {
        std::cerr << "keldora: the error window cannot be shown: " << e.what() << std::endl;
    }
}

void reportError(Window* parent, ui::TextRasterizer& text, const std::string& message, const ButtonMap& buttons) {
    // Printed and flushed before the window opens, so the message is on record during the wait and
    // even when no window can be shown.
    std::cerr << "keldora: " << message << std::endl;
    showErrorWindow(parent, text, message, buttons);
}

}  // namespace platform
