// The controls of a window: picture boxes, images, labels and timers, with twip geometry.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "ui/painted_picture.h"
#include "ui/picture.h"
#include "ui/text.h"

namespace ui {

constexpr int kTwipsPerPixel = 15;

// Positions round toward minus infinity and sizes are cut to whole pixels, so Left -240 is
// pixel -16 and a width of 800 twips shows 53 pixels.
inline int twipsToPixels(float twips) { return int(std::floor(twips / kTwipsPerPixel)); }

// Records that something on screen changed since the last frame was drawn.
class Damage {
public:
    void mark() { pending_ = true; }
    bool pending() const { return pending_; }
    void clear() { pending_ = false; }

private:
    bool pending_ = true;  // the first frame is always drawn
};

// What every control has: a place and size in twips within its container, and visibility.
// Setters mark the window's damage only when a value really changes.
class Control {
public:
    Control(Damage& damage, float left, float top, float width, float height, bool visible)
        : damage_(&damage), left_(left), top_(top), width_(width), height_(height), visible_(visible) {}

    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    bool visible() const { return visible_; }
    // Goes up by one whenever anything of this control that shows on screen changes.
    std::uint32_t revision() const { return revision_; }

    void setLeft(float v) { assign(left_, v); }
    void setTop(float v) { assign(top_, v); }
    // A size is never negative; a negative value gives 0.
    void setWidth(float v) { assign(width_, v < 0 ? 0.0f : v); }
    void setHeight(float v) { assign(height_, v < 0 ? 0.0f : v); }
    void setVisible(bool v) { assign(visible_, v); }

protected:
    void markDamage() {
        ++revision_;
        damage_->mark();
    }

    template <class T>
    void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        markDamage();
    }

private:
    Damage* damage_;
    std::uint32_t revision_ = 0;
    float left_, top_, width_, height_;
    bool visible_;
};

enum class Align { Left, Right, Center };

struct TextLayoutCache;  // the compositor's rendering of a label's text, kept until it changes

// A label draws only its text (transparent background, no border), with a fixed size.
class Label : public Control {
public:
    Label(Damage& damage, float left, float top, float width, float height, bool visible,
          std::string text, Font font, Rgb color, Align align)
        : Control(damage, left, top, width, height, visible),
          text_(std::move(text)),
          font_(std::move(font)),
          color_(color),
          align_(align) {}

    const std::string& text() const { return text_; }
    const Font& font() const { return font_; }
    Rgb color() const { return color_; }
    Align align() const { return align_; }

    void setText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        cache.reset();
        markDamage();
    }
    void setColor(Rgb c) { assign(color_, c); }

    mutable std::shared_ptr<const TextLayoutCache> cache;

private:
    std::string text_;
    Font font_;
    Rgb color_;
    Align align_;
};

// An image draws its picture unscaled with its top-left corner at its Left and Top; the
// transparent pixels of the picture let whatever lies beneath show through.
class Image : public Control {
public:
    Image(Damage& damage, float left, float top, float width, float height, bool visible,
          const Picture* picture = nullptr)
        : Control(damage, left, top, width, height, visible), picture_(picture) {}

    const Picture* picture() const { return picture_; }
    void setPicture(const Picture* p) { assign(picture_, p); }
    // The picture's pixels changed where it is: it is drawn again.
    void pictureChanged() { markDamage(); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }  // draws nothing different

private:
    const Picture* picture_;
    bool enabled_ = true;
};

class PictureBox;
using Item = std::variant<Label*, Image*>;

// A picture box fills itself with its background colour, shows its picture unscaled at its
// top-left corner, then its labels and images, then its child picture boxes; everything
// is cut off at its current size.
class PictureBox : public Control {
public:
    PictureBox(Damage& damage, float left, float top, float width, float height, bool visible,
               Rgb back, const Picture* picture)
        : Control(damage, left, top, width, height, visible), back_(back), picture_(picture) {}
    // A box whose picture is painted when the box is first drawn.
    PictureBox(Damage& damage, float left, float top, float width, float height, bool visible,
               Rgb back, const PaintedPicture& picture)
        : Control(damage, left, top, width, height, visible), back_(back), painted_(&picture) {}

    Rgb backColor() const { return back_; }
    const Picture* picture() const { return painted_ ? &painted_->get() : picture_; }
    void setPicture(const Picture* p) {
        painted_ = nullptr;
        assign(picture_, p);
    }

    // Stacking order, back first. Child boxes always lie over the labels and images.
    std::vector<Item> items;
    std::vector<PictureBox*> boxes;

private:
    Rgb back_;
    const Picture* picture_ = nullptr;
    const PaintedPicture* painted_ = nullptr;
};

// A periodic timer: an interval in milliseconds, 0 stops it. Every assignment restarts the
// period (the event loop watches `generation`), even with the same interval.
class Timer {
public:
    explicit Timer(int interval) : interval_(interval) {}
    int interval() const { return interval_; }
    void setInterval(int ms) {
        interval_ = ms < 0 ? 0 : ms;
        ++generation_;
    }
    std::uint64_t generation() const { return generation_; }

private:
    int interval_;
    std::uint64_t generation_ = 0;
};

}  // namespace ui
