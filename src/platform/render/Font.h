#pragma once
// Font: the game's typeface at one pixel size, through SDL_ttf. Font files live in assets/fonts/
// and are named in data; an empty or unknown name falls back to the single font file there (the
// first by name if there are several), because one Latin-plus-CJK font serves every text.
// Text is rendered white on transparent so labels tint it with their colour for free.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _TTF_Font;

namespace engine {

class Texture;

enum class TextAlign { Left, Center, Right };

class Font {
public:
    // The font file `fileName` (in assets/fonts/) at `pixelSize`, drawn with an outline of
    // `outline` pixels (0: plain), opened once and shared. Null when no font file can be opened;
    // the reason is logged once.
    static std::shared_ptr<Font> Get(const std::string& fileName, int pixelSize, int outline = 0);
    // Closes every cached font (after the asset root changed, or between tests).
    static void ClearCache();

    // `bytes`: the font file's contents, which `font` reads from for as long as it is open.
    Font(_TTF_Font* font, std::shared_ptr<const std::string> bytes, std::string file, int outline);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // `utf8` as white pixels on transparent; lines break at '\n' and, if `wrapWidth` > 0, at
    // spaces to fit that many pixels, each line aligned by `align`. Null for an empty text.
    // Characters the font lacks are logged once per text.
    std::shared_ptr<Texture> Render(const std::string& utf8, int wrapWidth, TextAlign align) const;
    // The code points of `utf8` this font cannot draw (SDL_ttf has no fallback font).
    std::vector<uint32_t> MissingGlyphs(const std::string& utf8) const;
    // Pixels from one baseline to the next.
    int LineHeight() const;
    int Outline() const { return outline_; }
    const std::string& File() const { return file_; }

private:
    _TTF_Font* font_;
    std::shared_ptr<const std::string> bytes_;
    std::string file_;
    int outline_;
};

}  // namespace engine
