// A picture held in memory: 24-bit colour, optionally with a 1-bit transparency mask.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const Rgb&) const = default;
    constexpr std::uint32_t argb() const {
        return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
    }
};

// Pixels are 0xAARRGGBB with AA either 0xFF (drawn) or 0x00 (transparent). A transparent
// pixel stores black, so a masked picture is exactly "colour + 1-bit mask"; black pixels
// that are drawn (outlines) stay opaque.
class Picture {
public:
    static constexpr std::uint32_t kTransparent = 0x00000000u;

    enum class Kind { Opaque, Masked };

    Picture() = default;
    // A new picture is all opaque black (Opaque) or all transparent (Masked).
    Picture(int width, int height, Kind kind, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }
    bool transparent(int x, int y) const { return (at(x, y) >> 24) == 0; }
    Rgb rgb(int x, int y) const;

    // Writes outside the picture are ignored, so drawing code may clip by itself.
    void set(int x, int y, Rgb c);
    // Fills the rectangle x0 <= x < x1, y0 <= y < y1 (cut to the picture) with one colour.
    void fill(int x0, int y0, int x1, int y1, Rgb c);
    // Makes a pixel transparent (only in a masked picture; an opaque one turns it black).
    void clear(int x, int y);
    // Copies the drawn pixels of `src` with its top-left corner at (dx, dy); what falls
    // outside this picture is dropped.
    void copyDrawn(const Picture& src, int dx, int dy);

    const std::uint32_t* row(int y) const {
        return pixels_.data() + (sharedRows_.empty() ? std::size_t(y) * width_ : sharedRows_[std::size_t(y)]);
    }

    // Keeps each distinct row once, rows equal to an earlier one sharing its pixels: a picture
    // of few distinct rows (the hall's striped wall and tiled floor) then takes a fraction of
    // its memory. Any later change gives every row its own pixels again.
    void shareEqualRows();
    // How many pixels are stored: width × height, or fewer when rows are shared.
    std::size_t storedPixels() const { return pixels_.size(); }

    // The drawn pixels of each row as runs [x0, x1), row by row (rowStart(y) .. rowStart(y+1)
    // index runs()), so drawing a masked picture copies runs instead of testing pixels.
    struct Run {
        int x0, x1;
    };
    const std::vector<Run>& runs() const;
    std::size_t rowStart(int y) const {
        runs();
        return rowStarts_[std::size_t(y)];
    }
    bool samePixels(const Picture& o) const;

private:
    int width_ = 0;
    int height_ = 0;
    Kind kind_ = Kind::Opaque;
    std::string name_;
    void unshareRows();

    std::vector<std::uint32_t> pixels_;
    std::vector<std::size_t> sharedRows_;         // where each row starts; empty: at y × width
    mutable std::vector<Run> runs_;               // rebuilt after any change
    mutable std::vector<std::size_t> rowStarts_;  // height + 1 entries once built
};

}  // namespace ui
