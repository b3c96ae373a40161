#include "platform/font_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

struct Match {
    std::string file;
    int index = 0;
    bool bold = false;
};

// Asks fontconfig for `family`; returns nothing when what it offers is another family.
std::optional<Match> findFamily(const std::string& family, bool bold, bool exactFamily) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<Match> found;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    FcBool embolden = FcFalse;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        bool sameFamily = !exactFamily;
        for (int i = 0; exactFamily && FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
            if (family == reinterpret_cast<const char*>(matchedFamily)) sameFamily = true;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // A family without a bold face is offered at the bold weight asked for, with
        // "embolden" set: the face itself is regular and the renderer has to make it bold.
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        if (sameFamily)
            found = Match{reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_BOLD && !embolden};
    }
    FcPatternDestroy(match);
    return found;
}

std::string key(const ui::Font& f) {
    return f.face + '\x1f' + std::to_string(f.points) + (f.bold ? "b" : "r") +
           (f.charset == ui::Charset::Japanese ? "j" : "w");
}

}  // namespace

struct FontRasterizer::Face {
    TTF_Font* font = nullptr;
    std::string file;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

FontRasterizer::FontRasterizer() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
    FcInit();
}

FontRasterizer::~FontRasterizer() { faces_.clear(); }

FontRasterizer::Face& FontRasterizer::face(const ui::Font& font) {
    auto& slot = faces_[key(font)];
    if (slot) return *slot;

    const bool japanese = font.charset == ui::Charset::Japanese;
    std::optional<Match> m = findFamily(font.face, font.bold, true);
    if (!m) m = findFamily(japanese ? "IPAPGothic" : "DejaVu Sans", font.bold, true);
    if (!m) m = findFamily(japanese ? "sans-serif:lang=ja" : "sans-serif", font.bold, false);
    if (!m)
        throw std::runtime_error("no usable font: fontconfig finds neither \"" + font.face +
                                 "\" nor any font to stand in for it");

    auto face = std::make_unique<Face>();
    face->file = m->file;
    face->font = TTF_OpenFontIndex(m->file.c_str(), font.pixelSize(), m->index);
    if (!face->font)
        throw std::runtime_error("cannot open the font file " + m->file + ": " + TTF_GetError());
    if (font.bold && !m->bold) TTF_SetFontStyle(face->font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
    slot = std::move(face);
    return *slot;
}

std::string FontRasterizer::fileFor(const ui::Font& font) { return face(font).file; }

int FontRasterizer::lineHeight(const ui::Font& font) { return TTF_FontLineSkip(face(font).font); }

int FontRasterizer::measure(const ui::Font& font, std::string_view utf8) {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    std::string text(utf8);
    if (TTF_SizeUTF8(face(font).font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

ui::GlyphRun FontRasterizer::render(const ui::Font& font, std::string_view utf8) {
    ui::GlyphRun run;
    if (utf8.empty()) return run;
    std::string text(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(face(font).font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return run;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return run;
    run.width = argb->w;
    run.height = argb->h;
    run.coverage.resize(std::size_t(run.width) * run.height);
    for (int y = 0; y < run.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < run.width; ++x) run.coverage[std::size_t(y) * run.width + x] = std::uint8_t(row[x] >> 24);
    }
    SDL_FreeSurface(argb);
    return run;
}

}  // namespace platform
