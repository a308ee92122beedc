#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/core/AssetPath.h"
#include "platform/core/RegularFile.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

using FontKey = std::tuple<std::string, int, int>;

// Every window size brings new pixel sizes; past this many open fonts the cache starts afresh
// rather than growing while a window is dragged bigger and smaller.
constexpr size_t kMaxOpenFonts = 48;

std::map<FontKey, std::shared_ptr<Font>>& Cache() {
    static std::map<FontKey, std::shared_ptr<Font>> cache;
    return cache;
}

// The font files' bytes, read once: every size opens from memory, and FreeType's reads of glyphs
// while text is drawn are copies, not a seek and a read of the file each.
std::map<std::filesystem::path, std::shared_ptr<const std::string>>& FileBytes() {
    static std::map<std::filesystem::path, std::shared_ptr<const std::string>> bytes;
    return bytes;
}

// Null, with `error` set, when the file cannot be read whole.
std::shared_ptr<const std::string> ReadFontFile(const std::filesystem::path& file, std::string& error) {
    auto& cache = FileBytes();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        error = "cannot read it";
        return nullptr;
    }
    auto kept = std::make_shared<const std::string>(std::move(bytes));
    cache.emplace(file, kept);
    return kept;
}

// Keyed by the whole line, so the same fault met at another pixel size stays silent when the
// message does not mention the size. Font::ClearCache does not reset this memory.
void ReportOnce(const std::string& line) {
    static std::set<std::string> reported;
    if (reported.insert(line).second) Log::Error(line);
}

// The font file to open for `fileName`, or empty when the folder has none.
std::filesystem::path ResolveFontFile(const std::string& fileName) {
    const std::filesystem::path folder = AssetPath::Resolve("fonts");
    std::error_code ec;
    if (!fileName.empty() && std::filesystem::is_regular_file(folder / fileName, ec))
        return folder / fileName;
    std::vector<std::filesystem::path> files;
    // With the error code passed in, a missing folder yields no entries instead of throwing, and
    // ends in the "no font file" report below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (entry.is_regular_file() && (ext == ".ttf" || ext == ".otf" || ext == ".ttc"))
            files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting makes the fallback the same on each run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        ReportOnce("render: no font file (.ttf, .otf or .ttc) in " + folder.string());
        return {};
    }
    if (!fileName.empty()) {
        ReportOnce("render: no font \"" + fileName + "\" in " + folder.string() + "; using " +
                   files.front().filename().string());
    }
    return files.front();
}

// The code points of a UTF-8 text; malformed bytes are skipped.
std::vector<uint32_t> CodePoints(const std::string& utf8) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // A stray continuation byte, or a sequence cut short by the end of the text, costs one
        // byte and decoding resumes at the next.
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: for two bytes 0x7F >> 2 is 0x1F. Bytes C3
        // A9 give 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

}  // namespace

std::shared_ptr<Font> Font::Get(const std::string& fileName, int pixelSize, int outline) {
    pixelSize = std::max(pixelSize, 1);
    outline = std::max(outline, 0);
    FontKey key{fileName, pixelSize, outline};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= kMaxOpenFonts) cache.clear();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        ReportOnce(std::string("render: cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> font;
    const std::filesystem::path file = ResolveFontFile(fileName);
    if (!file.empty() && !WhyNotARegularFile(file).empty()) {
        ReportOnce("render: " + file.string() + ": cannot open the font (" + WhyNotARegularFile(file) + ")");
    } else if (!file.empty()) {
        std::string error;
        std::shared_ptr<const std::string> bytes = ReadFontFile(file, error);
        TTF_Font* opened =
            bytes ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                                   pixelSize)
                  : nullptr;
        if (opened) {
            TTF_SetFontOutline(opened, outline);
            font = std::make_shared<Font>(opened, std::move(bytes), file.string(), outline);
        } else {
            if (error.empty()) error = TTF_GetError();
            ReportOnce("render: " + file.string() + ": cannot open the font (" + error + ")");
        }
    }
    cache.emplace(key, font);
    return font;
}

void Font::ClearCache() {
    Cache().clear();
    FileBytes().clear();
}

Font::Font(_TTF_Font* font, std::shared_ptr<const std::string> bytes, std::string file, int outline)
    : font_(font), bytes_(std::move(bytes)), file_(std::move(file)), outline_(outline) {}

Font::~Font() {
    // TTF_Quit may already have run when the static cache is destroyed at exit, and fonts must not
    // be closed after it.
    if (TTF_WasInit()) TTF_CloseFont(font_);
}

std::shared_ptr<Texture> Font::Render(const std::string& utf8, int wrapWidth, TextAlign align) const {
    if (utf8.empty()) return nullptr;
    // A missing glyph is reported but does not stop the drawing. Only the first is named, padded
    // to four digits, such as U+00E9.
    if (const auto missing = MissingGlyphs(utf8); !missing.empty()) {
        char code[16];
        SDL_snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing.front()));
        ReportOnce("render: " + file_ + " has no glyph for " + code + " in \"" + utf8 + "\"");
    }
    const int wrapAlign = align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                          : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_LEFT;
    // Alignment is state on the shared font, so it is set before each drawing; another label may
    // have left a different one.
    TTF_SetFontWrappedAlign(font_, wrapAlign);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                          std::max(wrapWidth, 0));
    if (!surface) {
        ReportOnce("render: cannot draw the text \"" + utf8 + "\" (" + TTF_GetError() + ")");
        return nullptr;
    }
    return std::make_shared<Texture>(surface, "text \"" + utf8 + "\"");
}

std::vector<uint32_t> Font::MissingGlyphs(const std::string& utf8) const {
    std::vector<uint32_t> missing;
    for (uint32_t code : CodePoints(utf8)) {
        // A newline breaks the line and needs no glyph. A character that occurs twice is listed
        // twice.
        if (code != '\n' && !TTF_GlyphIsProvided32(font_, code)) missing.push_back(code);
    }
    return missing;
}

int Font::LineHeight() const {
    return TTF_FontLineSkip(font_);
}

}  // namespace engine
