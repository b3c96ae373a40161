#include "ui/picture.h"

#include <algorithm>

namespace ui {

Picture::Picture(int width, int height, Kind kind, std::string name)
    : width_(width),
      height_(height),
      kind_(kind),
      name_(std::move(name)),
      pixels_(std::size_t(width) * height, kind == Kind::Masked ? kTransparent : 0xFF000000u) {}

Rgb Picture::rgb(int x, int y) const {
    const std::uint32_t p = at(x, y);
    return Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
}

void Picture::set(int x, int y, Rgb c) {
    if (!contains(x, y)) return;
    unshareRows();
    pixels_[std::size_t(y) * width_ + x] = c.argb();
    rowStarts_.clear();
}

void Picture::fill(int x0, int y0, int x1, int y1, Rgb c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1) return;
    unshareRows();
    for (int y = y0; y < y1; ++y) std::fill(pixels_.begin() + std::ptrdiff_t(y) * width_ + x0,
                                            pixels_.begin() + std::ptrdiff_t(y) * width_ + x1, c.argb());
    rowStarts_.clear();
}

void Picture::clear(int x, int y) {
    if (!contains(x, y)) return;
    unshareRows();
    rowStarts_.clear();
    pixels_[std::size_t(y) * width_ + x] = kind_ == Kind::Masked ? kTransparent : 0xFF000000u;
}

void Picture::copyDrawn(const Picture& src, int dx, int dy) {
    const int x0 = std::max(0, -dx), x1 = std::min(src.width_, width_ - dx);
    const int y0 = std::max(0, -dy), y1 = std::min(src.height_, height_ - dy);
    if (x0 >= x1 || y0 >= y1) return;
    unshareRows();
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* from = src.row(y);
        std::uint32_t* to = pixels_.data() + std::size_t(y + dy) * width_;
        for (int x = x0; x < x1; ++x)
            if ((from[x] >> 24) != 0) to[x + dx] = from[x];
    }
    rowStarts_.clear();
}

void Picture::shareEqualRows() {
    if (!sharedRows_.empty()) return;
    const std::size_t w = std::size_t(width_);
    std::vector<std::uint32_t> kept;
    std::vector<std::size_t> starts(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* r = pixels_.data() + std::size_t(y) * w;
        std::size_t found = kept.size();
        // The row before first: equal rows mostly come in runs.
        if (y > 0 && std::equal(r, r + w, kept.data() + starts[std::size_t(y) - 1]))
            found = starts[std::size_t(y) - 1];
        for (std::size_t start = 0; found == kept.size() && start < kept.size(); start += w)
            if (std::equal(r, r + w, kept.data() + start)) found = start;
        if (found == kept.size()) kept.insert(kept.end(), r, r + w);
        starts[std::size_t(y)] = found;
    }
    kept.shrink_to_fit();
    pixels_ = std::move(kept);
    sharedRows_ = std::move(starts);
}

void Picture::unshareRows() {
    if (sharedRows_.empty()) return;
    std::vector<std::uint32_t> whole(std::size_t(width_) * height_);
    for (int y = 0; y < height_; ++y) std::copy(row(y), row(y) + width_, whole.begin() + std::ptrdiff_t(y) * width_);
    pixels_ = std::move(whole);
    sharedRows_.clear();
}

bool Picture::samePixels(const Picture& o) const {
    if (width_ != o.width_ || height_ != o.height_) return false;
    for (int y = 0; y < height_; ++y)
        if (!std::equal(row(y), row(y) + width_, o.row(y))) return false;
    return true;
}

const std::vector<Picture::Run>& Picture::runs() const {
    if (!rowStarts_.empty()) return runs_;
    runs_.clear();
    rowStarts_.reserve(std::size_t(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        rowStarts_.push_back(runs_.size());
        const std::uint32_t* r = row(y);
        for (int x = 0; x < width_;) {
            while (x < width_ && (r[x] >> 24) == 0) ++x;
            const int start = x;
            while (x < width_ && (r[x] >> 24) != 0) ++x;
            if (x > start) runs_.push_back(Run{start, x});
        }
    }
    rowStarts_.push_back(runs_.size());
    return runs_;
}

}  // namespace ui
