#include "ui/fitted_picture.h"

#include <algorithm>

#include "ui/coverage_table.h"

namespace ui {

PictureSize fittedSize(int width, int height, PictureSize box) {
    if (width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0) return {};
    // Width-bound when the picture is at least as wide, for its height, as the box.
    if (std::int64_t(width) * box.height >= std::int64_t(height) * box.width)
        return {box.width, int(std::max<std::int64_t>(1, (std::int64_t(height) * box.width + width / 2) / width))};
    return {int(std::max<std::int64_t>(1, (std::int64_t(width) * box.height + height / 2) / height)), box.height};
}

Picture scaledByArea(const RgbPixels& source, PictureSize size) {
    Picture out(size.width, size.height, Picture::Kind::Opaque);
    if (size.width <= 0 || size.height <= 0 || source.width <= 0 || source.height <= 0) return out;
    const std::vector<Shares> across = shareTable(size.width, source.width, source.width, 0, size.width);
    const std::vector<Shares> down = shareTable(size.height, source.height, source.height, 0, size.height);
    // Across first, each source row once: sums of colour × share, kFullCoverage to a pixel.
    std::vector<std::uint32_t> rows(std::size_t(size.width) * source.height * 3);
    for (int y = 0; y < source.height; ++y) {
        std::uint32_t* d = rows.data() + std::size_t(y) * size.width * 3;
        for (const Shares& s : across) {
            std::uint32_t sum[3] = {0, 0, 0};
            for (std::size_t k = 0; k < s.weights.size(); ++k) {
                const std::uint8_t* p = source.at(s.first + int(k), y);
                for (int c = 0; c < 3; ++c) sum[c] += std::uint32_t(p[c]) * s.weights[k];
            }
            for (int c = 0; c < 3; ++c) *d++ = sum[c];
        }
    }
    for (int y = 0; y < size.height; ++y) {
        const Shares& s = down[std::size_t(y)];
        for (int x = 0; x < size.width; ++x) {
            std::uint64_t sum[3] = {0, 0, 0};
            for (std::size_t k = 0; k < s.weights.size(); ++k) {
                const std::uint32_t* p = rows.data() + (std::size_t(s.first + int(k)) * size.width + x) * 3;
                for (int c = 0; c < 3; ++c) sum[c] += std::uint64_t(p[c]) * s.weights[k];
            }
            constexpr std::uint64_t kWhole = std::uint64_t(kFullCoverage) * kFullCoverage;
            out.set(x, y, Rgb{std::uint8_t((sum[0] + kWhole / 2) / kWhole), std::uint8_t((sum[1] + kWhole / 2) / kWhole),
                              std::uint8_t((sum[2] + kWhole / 2) / kWhole)});
        }
    }
    return out;
}

Picture fitted(const RgbPixels& source, PictureSize box) {
    return scaledByArea(source, fittedSize(source.width, source.height, box));
}

RgbPixels pixelsOf(const Picture& picture) {
    RgbPixels p{picture.width(), picture.height(), {}};
    p.bytes.reserve(std::size_t(p.width) * p.height * 3);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = picture.rgb(x, y);
            p.bytes.insert(p.bytes.end(), {c.r, c.g, c.b});
        }
    return p;
}

}  // namespace ui
